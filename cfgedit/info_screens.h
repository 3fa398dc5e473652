#pragma once
// The two screens of the menu "All about Bingo": what the editor is for, and where to
// read more about it. Each closes on any key or a click and gives the screen beneath back unchanged.

#include "winkit/window_kit.h"
#include "platform/terminal/console.h"

namespace bingo::cfgedit {

void show_introduction(winkit::WindowKit& kit, platform::Console& console);
void show_support(winkit::WindowKit& kit, platform::Console& console);

}  // namespace bingo::cfgedit
