#include "cfgedit/program.h"

#include "cfgedit/config_form.h"
#include "cfgedit/file_present.h"
#include "cfgedit/generation.h"
#include "cfgedit/info_screens.h"
#include "cfgedit/load_for_edit.h"
#include "cfgedit/start_directory.h"
#include "cfgedit/text_values.h"
#include "tui/menu_driver.h"
#include "tui/menu_file.h"
#include "tui/menu_tables.h"

namespace bingo::cfgedit {

namespace {

constexpr std::string_view kMenuFileName = "bingo.MNU";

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
  editor.clear_screen(7, 0);
  editor.text.write("GoodBye....");
  editor.text.new_line();
}

}  // namespace

bool start_up(Editor& editor, const StartOptions& options, MenuSearch* search) {
  editor.clear_screen(15, 1);
  MenuSearch found;
  std::string menu_name(kMenuFileName);
  std::string help_directory = start_directory(editor.files());
  // The first place that holds a menu file serves; the help file is then taken from
  // beside it. With none, the current directory's (missing) one gives the error.
  for (const DataPlace& place : options.places) {
    ++found.places_looked;
    if (!place.reachable()) continue;
    const std::string name = place.dos_directory + std::string(kMenuFileName);
    if (file_present(editor.files(), name)) {
      found.found = true;
      menu_name = name;
      if (place.kind != PlaceKind::Current) help_directory = place.dos_directory;
      break;
    }
  }
  fill_help_settings(editor.ui.help, help_directory);
  tui::clear_menus(editor.ui.menus, 1);
  tui::load_menu_file(editor.ui, menu_name);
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
    tui::run_menu(editor.ui, editor.choice, 0, 0, editor.ui.menus.colours);
    const std::int16_t code = editor.choice;
    if (code == 0) return;
    if (code >= 300) {
      say_goodbye(editor);
      return;
    }
    switch (code) {
      case 101: show_introduction(editor.kit(), editor.console()); break;
      case 102: show_support(editor.kit(), editor.console()); break;
      case 201: run_form_and_generate(editor); break;
      case 202:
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
