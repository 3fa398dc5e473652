#include "cfgedit/program.h"

#include "cfgedit/config_form.h"
#include "cfgedit/file_opening.h"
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

namespace {

// The menu tables from the menu file `name`, the help settings from `help_directory`; the
// menu's ui_status.
std::int16_t load_menus(Editor& editor, const std::string& name, const FileOpening& look, bool found,
                        const std::string& help_directory) {
  fill_help_settings(editor.ui.help, help_directory);
  tui::clear_menus(editor.ui.menus, 1);
  // A load that succeeds leaves the status as it found it: a copy tried after a failed one
  // starts from none.
  editor.ui.ui_status = tui::ui_status::kAccepted;
  if (look.opening == Opening::CannotTell) {
    editor.ui.ui_status = look.error;
  } else {
    tui::load_menu_file(editor.ui, name);
    // Found by the look and gone at the load: no menu file that is not there.
    if (found) editor.ui.ui_status = platform::error_since_found(editor.ui.ui_status);
  }
  return editor.ui.ui_status;
}

// The help file of the current directory, when it is there but cannot be opened: the first
// place after it that holds one serves instead (the door's account may make the game
// directory's copy unreadable, and the sysop would be left without help).
void help_from_installed_copy(Editor& editor, const StartOptions& options, MenuSearch& found) {
  const tui::HelpSettings& help = editor.ui.help;
  const auto trimmed = [](const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); };
  const std::string file = trimmed(help.help_file_name);
  if (file.empty() || help.per_topic_files != 0) return;
  const std::string own = file.find('\\') == std::string::npos ? trimmed(help.help_directory) + file : file;
  const FileOpening look = file_opening(editor.files(), own);
  if (look.opening != Opening::CannotTell) return;
  const std::string name = own.substr(own.find_last_of('\\') + 1);
  for (std::size_t i = 0; i < options.places.size(); ++i) {
    const DataPlace& place = options.places[i];
    if (place.kind == PlaceKind::Current || !place.reachable()) continue;
    if (file_opening(editor.files(), place.dos_directory + name).opening != Opening::Opens) continue;
    editor.ui.help.help_directory = filled_out(place.dos_directory, 52);
    found.help_passed_over = true;
    found.help_status = look.error;
    found.help_place = i;
    return;
  }
}

}  // namespace

bool start_up(Editor& editor, const StartOptions& options, MenuSearch* search) {
  editor.clear_screen(kBrightWhite, kBlue);
  MenuSearch found;
  std::string menu_name(kMenuFileName);
  std::string help_directory = start_directory(editor.files());
  const std::string own_help_directory = help_directory;
  // The first place that holds a menu file serves; the help file is then taken from
  // beside it. With none, the current directory's (missing) one gives the error. A menu
  // file of an installed place that is there but cannot be opened ends the search too:
  // passed over, a menu file further on would serve while the sysop's own one stood
  // unread. The game directory's own copy is the door's to damage: one that cannot be
  // loaded gives way to the installed copy, and the sysop is told.
  FileOpening look;
  bool loaded = false;
  std::size_t own_place = 0;
  FileOpening own_look;
  for (std::size_t i = 0; i < options.places.size(); ++i) {
    const DataPlace& place = options.places[i];
    ++found.places_looked;
    if (!place.reachable()) continue;
    const std::string name = place.dos_directory + std::string(kMenuFileName);
    look = file_opening(editor.files(), name);
    if (look.opening == Opening::NotThere) continue;
    found.found = true;
    menu_name = name;
    if (place.kind != PlaceKind::Current) {
      help_directory = place.dos_directory;
      break;
    }
    if (i + 1 == options.places.size() ||
        load_menus(editor, name, look, true, help_directory) == tui::ui_status::kAccepted) {
      loaded = i + 1 != options.places.size();
      break;
    }
    found.menu_passed_over = true;
    found.menu_status = editor.ui.ui_status;
    found.found = false;
    own_place = i;
    own_look = look;
  }
  if (found.menu_passed_over && !found.found) {
    // No other copy: the game directory's own stands, as it failed.
    found.menu_passed_over = false;
    found.found = true;
    found.places_looked = own_place + 1;
    menu_name = options.places[own_place].dos_directory + std::string(kMenuFileName);
    look = own_look;
    help_directory = own_help_directory;
  }
  if (!loaded) load_menus(editor, menu_name, look, found.found, help_directory);
  if (found.menu_passed_over) found.menu_place = found.places_looked - 1;
  if (editor.ui.ui_status == tui::ui_status::kAccepted && help_directory == own_help_directory) {
    help_from_installed_copy(editor, options, found);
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
