#pragma once
// The editor's short message windows: each sounds the kit's tone sweep, stands for a few
// seconds or until a key is pressed or a click made (it stays for whatever reads next), and
// closes.

#include <string_view>

#include "platform/terminal/console.h"
#include "winkit/window_kit.h"

namespace bingo::cfgedit {

// The messages' words, which the command line says too.
inline constexpr std::string_view kIllegalEntry = "Illegal Entry";
inline constexpr std::string_view kNoConfigFile = "Can't find Bingo.CFG or Bingo1.cfg";
inline constexpr std::string_view kRunFirstTime = "Run First Time Configuration";

// A rejected field value: 2 seconds.
void show_illegal_entry(winkit::WindowKit& kit, platform::Console& console);
// "Edit Configuration" found no configuration file: 3 seconds.
void show_no_config_file(winkit::WindowKit& kit, platform::Console& console);
// A configuration file that could not be read or written: the first line names the file,
// the second the reason. It stays until a key is pressed, and takes that key.
void show_file_failure(winkit::WindowKit& kit, platform::Console& console, std::string_view what,
                       std::string_view reason);

}  // namespace bingo::cfgedit
