/*
 * Sets the attribute before clearing, because the clear fills the screen with the attribute in
 * force.
 */
#include "cfgedit/editor.h"

#include "dossvc/attributes.h"

namespace bingo::cfgedit {

void Editor::clear_screen(std::int16_t foreground, std::int16_t background) {
  text.set_attribute(static_cast<std::uint8_t>(dossvc::make_attribute(foreground, background)));
  text.clear_screen();
}

}  // namespace bingo::cfgedit
