#include "cfgedit/load_for_edit.h"

#include <string>
#include <string_view>

#include "cfgedit/dos_error_text.h"
#include "cfgedit/file_present.h"
#include "cfgedit/message_windows.h"

namespace bingo::cfgedit {

void load_for_edit(Editor& editor) {
  std::string_view name;
  if (file_present(editor.files(), "Bingo.Cfg")) {
    name = "Bingo.Cfg";
  } else if (file_present(editor.files(), "Bingo1.Cfg")) {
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
