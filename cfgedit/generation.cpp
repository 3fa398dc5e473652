#include "cfgedit/generation.h"

#include <string>

#include "cfgedit/config_lock.h"
#include "cfgedit/message_windows.h"
#include "cfgedit/text_values.h"
#include "cfgedit/value_rules.h"
#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"
#include "dostext/ascii_upper.h"
#include "tui/field_editor.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;

namespace {

constexpr std::int16_t kPathTopic = 5;
constexpr std::int16_t kPortTopic = 18;

// The prompts in their boxes. One start mode for every prompt of the run: the first edit
// in any prompt moves all later prompts to "cursor behind the text".
class ScreenQuestions : public NodeQuestions {
 public:
  explicit ScreenQuestions(Editor& editor) : editor_(editor) {}
  void path(int node, std::string& value) override { ask(kPathTopic, node_path_title(node), value, kBlue); }
  void com_port(int node, std::string& value) override { ask(kPortTopic, node_port_title(node), value, kRed); }

 private:
  // Esc keeps the value it had before.
  void ask(std::int16_t topic, const std::string& title, std::string& value, std::int16_t foreground) {
    editor_.ui.help.help_topic = topic;
    std::string answer = value;
    const tui::FieldBox box{.row = 10,
                            .column = 17,
                            .title = title,
                            .colour = dossvc::make_attribute(foreground, kLightGrey),
                            .frame_style = winkit::frame::kSingleLine,
                            .shadow = winkit::shadow::kNone,
                            .opening = winkit::opening::kAtOnce,
                            .view_width = tui::kWidestBoxedView};
    tui::edit_field_scrolled(editor_.ui, box, answer, edited_);
    if (editor_.ui.ui_status != tui::ui_status::kEscaped) value = answer;
  }

  Editor& editor_;
  std::int16_t edited_ = tui::field_start::kReplace;
};

void ask_node_values(gamefiles::Config& config, int node, NodeQuestions& questions) {
  questions.path(node, config.pcboard_sys_path);
  config.pcboard_sys_path = dostext::ascii_upper(trimmed(config.pcboard_sys_path));
  // The port in use is the one of the file before; once it is 0 no node is asked again.
  if (numeric_value(config.com_port) > 0) {
    questions.com_port(node, config.com_port);
    config.com_port = trimmed(config.com_port);
  }
}

}  // namespace

std::string node_path_title(int node) { return "Location of the PCBoard.Sys for CFG number " + std::to_string(node); }
std::string node_port_title(int node) { return "Which Com Port for CFG number " + std::to_string(node); }

bool generate_files(gamefiles::Config& config, int file_count, NodeQuestions& questions, const ConfigFileSink& sink) {
  for (int line = 1; line <= gamefiles::kConfigLines; ++line) config.line(line) = trimmed(config.line(line));
  for (int node = 1; node <= file_count; ++node) {
    const std::string name =
        file_count == 1 ? std::string(gamefiles::kSingleConfigName) : gamefiles::node_config_name(node);
    if (node > 1) ask_node_values(config, node, questions);
    // Written whole once its values are known, so a file is never left half written.
    if (!sink(name, config)) return false;
  }
  return true;
}

bool generate_config_files(Editor& editor) {
  editor.clear_screen(kLightGrey, kBlack);

  ScreenQuestions questions(editor);
  WindowWait wait(editor);
  const auto write = [&editor, &wait](const std::string& name, const gamefiles::Config& values) {
    const ConfigWrite written = write_config_file(editor.files(), wait, name, gamefiles::write_config(values));
    if (written.result == ConfigWrite::Result::Written) return true;
    const WriteFailure failure = write_failure(written, name);
    show_file_failure(editor.kit(), editor.console(), failure.what, failure.reason);
    return false;
  };
  const bool all_written = generate_files(editor.config, editor.file_count, questions, write);
  editor.clear_screen(kBrightWhite, kBlue);
  return all_written;
}

}  // namespace bingo::cfgedit
