#include "cfgedit/program.h"

#include "cfgedit/config_form.h"
#include "cfgedit/file_present.h"
#include "cfgedit/generation.h"
#include "cfgedit/info_screens.h"
#include "cfgedit/load_for_edit.h"
#include "cfgedit/start_directory.h"
#include "cfgedit/text_values.h"
#include "dossvc/pc_colours.h"
#include "tui/menu_driver.h"
#include "tui/menu_file.h"
#include "tui/menu_tables.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;

namespace {

constexpr std::string_view kMenuFileName = "bingo.MNU";

// The choices the main loop acts on, as run_menu returns them (menu x 100 + item).
namespace main_menu {
constexpr std::int16_t kLeftTheBar = 0;
constexpr std::int16_t kIntroduction = 101;
constexpr std::int16_t kSupport = 102;
constexpr std::int16_t kFirstTimeConfiguration = 201;
constexpr std::int16_t kEditConfiguration = 202;
// From here on every choice ends the editor: the Quit menu's "Save and Exit" and "Exit and
// Abort" alike, and the items of any menu after it.
constexpr std::int16_t kQuit = 300;
}  // namespace main_menu

void fill_help_settings(tui::HelpSettings& help, const std::string& directory) {
  help.use_kit_window = 1;
  help.per_topic_files = 0;
  help.help_file_name = filled_out("Bingo.Hlp", 12);
  // A directory longer than the field is kept whole: cut, it would lead nowhere.
  help.help_directory = filled_out(directory, 52);
  help.topic_extension = filled_out(".SUP", 4);
}

void run_form_and_generate(Editor& editor) {
  run_config_form(editor);
  if (!editor.form_abandoned) generate_config_files(editor);
}

void say_goodbye(Editor& editor) {
  editor.clear_screen(kLightGrey, kBlack);
  editor.text.write("GoodBye....");
  editor.text.new_line();
}

}  // namespace

bool start_up(Editor& editor, const StartOptions& options, MenuSearch* search) {
  editor.clear_screen(kBrightWhite, kBlue);
  MenuSearch found;
  std::string menu_name(kMenuFileName);
  std::string help_directory = start_directory(editor.files());
  // The first place that holds a menu file serves; the help file is then taken from
  // beside it. With none, the current directory's (missing) one gives the error. A menu
  // file that is there but cannot be opened ends the search too: passed over, a menu file
  // further on would serve while the sysop's own one stood unread.
  FilePresence look;
  for (const DataPlace& place : options.places) {
    ++found.places_looked;
    if (!place.reachable()) continue;
    const std::string name = place.dos_directory + std::string(kMenuFileName);
    look = file_presence(editor.files(), name);
    if (look.presence != Presence::NotThere) {
      found.found = true;
      menu_name = name;
      if (place.kind != PlaceKind::Current) help_directory = place.dos_directory;
      break;
    }
  }
  fill_help_settings(editor.ui.help, help_directory);
  tui::clear_menus(editor.ui.menus, 1);
  if (look.presence == Presence::CannotTell) {
    editor.ui.ui_status = look.error;
  } else {
    tui::load_menu_file(editor.ui, menu_name);
    // Found by the look and gone at the load: no menu file that is not there.
    if (found.found) editor.ui.ui_status = platform::error_since_found(editor.ui.ui_status);
  }
  found.status = editor.ui.ui_status;
  if (search != nullptr) *search = found;
  if (editor.ui.ui_status != tui::ui_status::kAccepted) {
    editor.text.write("Menu loading error");
    editor.text.new_line();
    return false;
  }
  return true;
}

void run_main_loop(Editor& editor) {
  for (;;) {
    tui::run_menu(editor.ui, editor.choice, tui::menu_hot_key::kHighlights, tui::menu_after_choice::kClose,
                  editor.ui.menus.colours);
    const std::int16_t code = editor.choice;
    if (code == main_menu::kLeftTheBar) return;
    if (code >= main_menu::kQuit) {
      say_goodbye(editor);
      return;
    }
    switch (code) {
      case main_menu::kIntroduction: show_introduction(editor.kit(), editor.console()); break;
      case main_menu::kSupport: show_support(editor.kit(), editor.console()); break;
      case main_menu::kFirstTimeConfiguration: run_form_and_generate(editor); break;
      case main_menu::kEditConfiguration:
        load_for_edit(editor);
        if (editor.config_loaded) run_form_and_generate(editor);
        break;
      default: break;
    }
  }
}

int run_cfgedit(Editor& editor, const StartOptions& options, MenuSearch* search) {
  int status = 0;
  if (start_up(editor, options, search)) {
    run_main_loop(editor);
  } else {
    status = kExitMenuLoadingError;
  }
  editor.console().present();
  return status;
}

}  // namespace bingo::cfgedit
