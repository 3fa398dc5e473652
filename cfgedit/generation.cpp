#include "cfgedit/generation.h"

#include <string>

#include "cfgedit/config_lock.h"
#include "cfgedit/message_windows.h"
#include "cfgedit/text_values.h"
#include "cfgedit/value_tests.h"
#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"
#include "platform/ascii.h"
#include "platform/files/dos_error_text.h"
#include "tui/field_editor.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;

namespace {

// A node's prompt; Esc keeps the value it had before.
void ask(Editor& editor, std::int16_t topic, const std::string& title, std::string& value, std::int16_t foreground,
         std::int16_t& edited) {
  editor.ui.help.help_topic = topic;
  std::string answer = value;
  const tui::FieldBox box{.row = 10,
                          .column = 17,
                          .title = title,
                          .colour = dossvc::make_attribute(foreground, kLightGrey),
                          .frame_style = winkit::frame::kSingleLine,
                          .shadow = winkit::shadow::kNone,
                          .opening = winkit::opening::kAtOnce,
                          .view_width = tui::kWidestBoxedView};
  tui::edit_field_scrolled(editor.ui, box, answer, edited);
  if (editor.ui.ui_status != tui::ui_status::kEscaped) value = answer;
}

void ask_node_values(Editor& editor, int node, std::int16_t& edited) {
  gamefiles::Config& config = editor.config;
  const std::string number = std::to_string(node);
  ask(editor, 5, "Location of the PCBoard.Sys for CFG number " + number, config.pcboard_sys_path, kBlue, edited);
  config.pcboard_sys_path = platform::ascii_upper(trimmed(config.pcboard_sys_path));
  // The port in use is the one of the file before; once it is 0 no node is asked again.
  if (numeric_value(config.com_port) > 0) {
    ask(editor, 18, "Which Com Port for CFG number " + number, config.com_port, kRed, edited);
    config.com_port = trimmed(config.com_port);
  }
}

}  // namespace

bool generate_config_files(Editor& editor) {
  gamefiles::Config& config = editor.config;
  for (int line = 1; line <= gamefiles::kConfigLines; ++line) config.line(line) = trimmed(config.line(line));
  editor.clear_screen(kLightGrey, kBlack);

  // One start mode for every prompt of the run: the first edit in any prompt moves
  // all later prompts to "cursor behind the text".
  std::int16_t edited = tui::field_start::kReplace;
  bool all_written = true;
  for (int node = 1; node <= editor.file_count; ++node) {
    const std::string name =
        editor.file_count == 1 ? std::string(gamefiles::kSingleConfigName) : gamefiles::node_config_name(node);
    if (node > 1) ask_node_values(editor, node, edited);
    // Written whole once its values are known, so a file is never left half written.
    platform::DirectoryLock lock;
    if (!lock_for_writing(editor, lock)) {
      show_file_failure(editor.kit(), editor.console(), "Did not write " + name, "The nightly run held the directory");
      all_written = false;
      break;
    }
    const std::int16_t error = editor.files().replace_file(name, gamefiles::write_config(config));
    lock.release();
    if (error != 0) {
      show_file_failure(editor.kit(), editor.console(), "Can't write " + name, platform::dos_error_title(error));
      all_written = false;
      break;
    }
  }
  editor.clear_screen(kBrightWhite, kBlue);
  return all_written;
}

}  // namespace bingo::cfgedit
