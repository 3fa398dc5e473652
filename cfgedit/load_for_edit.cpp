/*
 * Copies the configuration read from disk into the editor and marks it loaded; when the read
 * fails, one window tells why and the editor's configuration and loaded mark stay as they were.
 */
#include "cfgedit/load_for_edit.h"

#include "cfgedit/config_reading.h"
#include "cfgedit/message_windows.h"

namespace bingo::cfgedit {

void load_for_edit(Editor& editor) {
  const ConfigRead file = read_config_to_edit(editor.files());
  if (file.absent) {
    show_no_config_file(editor.kit(), editor.console());
    return;
  }
  if (!file.read) {
    show_file_failure(editor.kit(), editor.console(), file.what, file.reason);
    return;
  }
  editor.config = file.config;
  editor.config_loaded = true;
}

}  // namespace bingo::cfgedit
