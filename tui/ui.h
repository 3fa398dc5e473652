#pragma once
// The run-wide state of the text user-interface modules, handed to every operation, by
// kind: what they run on (the PC, the screen and window kit, block file access), what
// was read (the help settings, the menu tables), how the last one ended (ui_status) and
// what the menus leave on the screen between calls.

#include <cstdint>

#include "dossvc/block_files.h"
#include "dossvc/screen.h"
#include "platform/pc.h"
#include "tui/help_settings.h"
#include "tui/menu_tables.h"
#include "winkit/window_kit.h"

namespace bingo::tui {

// What an operation leaves in ui_status, besides the scan code of a key that ended a form
// edit and a negated DOS error code for a menu or help file that could not be read.
namespace ui_status {
inline constexpr std::int16_t kAccepted = 0;
inline constexpr std::int16_t kEscaped = 27;  // left with Esc
inline constexpr std::int16_t kRefused = -1;  // nothing to edit or choose: nothing was shown
}  // namespace ui_status

// What of the menus stays on the screen between calls of run_menu (only with keep_open).
enum class MenuState : std::int16_t { kNothingShown = 0, kBar = 1, kBarAndBox = 2 };

struct MenuDriverState {
  MenuState menu_state = MenuState::kNothingShown;
  std::int16_t bar_text_row = 0;    // titles' row inside the bar window
  std::int16_t box_has_choice = 0;  // the open box holds a selectable item
};

struct Ui {
  Ui(platform::Pc& pc_ref, dossvc::Screen& screen_ref, winkit::WindowKit& kit_ref,
     dossvc::BlockFiles& block_files_ref)
      : pc(pc_ref), screen(screen_ref), kit(kit_ref), block_files(block_files_ref) {}

  // What the operations run on.
  platform::Pc& pc;
  dossvc::Screen& screen;
  winkit::WindowKit& kit;
  dossvc::BlockFiles& block_files;

  // What was set up and read at start-up: where help comes from, the menu file's tables.
  HelpSettings help;
  MenuTables menus;

  // How the last operation ended, and whether a field is edited as part of a form.
  std::int16_t ui_status = ui_status::kAccepted;
  std::int16_t form_mode = 0;

  // What the menus leave on the screen between calls of run_menu.
  MenuDriverState driver;
};

}  // namespace bingo::tui
