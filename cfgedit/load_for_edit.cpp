#include "cfgedit/load_for_edit.h"

#include <string>
#include <string_view>
#include <vector>

#include "cfgedit/file_present.h"
#include "cfgedit/message_windows.h"
#include "platform/files/dos_error_text.h"

namespace bingo::cfgedit {

namespace {

// Far more than 18 lines of at most a screen row each.
constexpr std::size_t kMostConfigBytes = 64 * 1024;

}  // namespace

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
  // Two spellings of one name: which one the door reads is anyone's guess.
  if (const std::vector<std::string> spellings = editor.files().spellings(name); spellings.size() > 1) {
    std::string list;
    for (std::size_t i = 0; i < spellings.size(); ++i) list += (i == 0 ? "" : " and ") + spellings[i];
    show_file_failure(editor.kit(), editor.console(), "Can't read " + std::string(name),
                      list + " are one DOS name");
    return;
  }
  std::string bytes;
  if (const std::int16_t error = editor.files().read_file(name, bytes, kMostConfigBytes); error != 0) {
    show_file_failure(editor.kit(), editor.console(), "Can't read " + std::string(name), platform::dos_error_title(error));
    return;
  }
  editor.config = gamefiles::read_config(bytes);
  editor.config_loaded = true;
}

}  // namespace bingo::cfgedit
