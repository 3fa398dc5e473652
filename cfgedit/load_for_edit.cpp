#include "cfgedit/load_for_edit.h"

#include <string>
#include <string_view>

#include "cfgedit/dos_error_text.h"
#include "cfgedit/message_windows.h"
#include "dossvc/queries.h"

namespace bingo::cfgedit {

namespace {

// The DOS call takes the name with a NUL after it.
bool can_open(const Editor& editor, std::string_view name) {
  std::string terminated(name);
  terminated.push_back('\0');
  return dossvc::file_open_error(editor.ui.pc.files, terminated) == 0;
}

}  // namespace

void load_for_edit(Editor& editor) {
  std::string_view name;
  if (can_open(editor, "Bingo.Cfg")) {
    name = "Bingo.Cfg";
  } else if (can_open(editor, "Bingo1.Cfg")) {
    name = "Bingo1.Cfg";
  } else {
    show_no_config_file(editor.kit(), editor.console());
    return;
  }
  std::string bytes;
  if (const std::int16_t error = editor.files().read_file(name, bytes); error != 0) {
    show_file_failure(editor.kit(), editor.console(), "Can't read " + std::string(name), dos_error_text(error));
    return;
  }
  editor.config = gamefiles::read_config(bytes);
  editor.config_loaded = true;
}

}  // namespace bingo::cfgedit
