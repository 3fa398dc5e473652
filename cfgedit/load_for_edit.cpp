/*
 * Loads an existing configuration file into the editor or shows why it could not, leaving
 * editor.config as it was in either failure.
 */
#include "cfgedit/load_for_edit.h"

#include <string_view>

#include "cfgedit/config_reading.h"
#include "cfgedit/message_windows.h"

namespace bingo::cfgedit {

void load_for_edit(Editor& editor) {
  const std::string_view name = config_to_edit(editor.files());
  if (name.empty()) {
    show_no_config_file(editor.kit(), editor.console());
    return;
  }
  const ConfigRead file = read_config_file(editor.files(), name);
  if (!file.read) {
    show_file_failure(editor.kit(), editor.console(), file.what, file.reason);
    return;
  }
  editor.config = file.config;
  // Set only after a successful read, because run_main_loop opens the form when this is true.
  editor.config_loaded = true;
}

}  // namespace bingo::cfgedit
