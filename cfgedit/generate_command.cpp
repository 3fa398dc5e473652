/*
 * Runs the file generation from command-line answers in two stages. The current configuration is
 * read and the answers are converted, then generate_files runs with ArgumentQuestions in place of
 * the prompts and a sink that keeps each file's text in memory. Refusals are noted along the way
 * without stopping the run, so one call can report several. Only when none was noted are the kept
 * texts written, in node order.
 */
#include "cfgedit/generate_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cfgedit/generation.h"

namespace bingo::cfgedit {

namespace {

// A node's answers in CP437, and whether the run asked its port.
struct NodeAnswers {
  int node = 0;
  // Empty means no path was given, and the node keeps the path of the file before.
  std::string path;
  std::optional<std::string> port;
  // Set by com_port during the run and read by run_generate afterwards, which is why
  // ArgumentQuestions holds the answers by a reference it can change.
  bool port_asked = false;
};

std::string where_path(int node) { return "node " + std::to_string(node) + ", PCBOARD.SYS path"; }
std::string where_port(int node) { return "node " + std::to_string(node) + ", com port"; }

// The prompts answered from --node: each answer as the prompt would take it typed, at
// most as long as the prompt's box allows.
class ArgumentQuestions : public NodeQuestions {
 public:
  ArgumentQuestions(const ScriptContext& context, std::vector<NodeAnswers>& answers)
      : context_(context), answers_(answers) {}

  void path(int node, std::string& value) override {
    NodeAnswers* answers = find(node);
    if (answers == nullptr || answers->path.empty()) return;
    answer(where_path(node), node_path_title(node), answers->path, value);
  }
  void com_port(int node, std::string& value) override {
    NodeAnswers* answers = find(node);
    if (answers == nullptr || !answers->port) return;
    // Marked before the length is checked, so a port that is too long is not also reported as
    // never asked.
    answers->port_asked = true;
    answer(where_port(node), node_port_title(node), *answers->port, value);
  }
  bool all_taken() const { return all_taken_; }

 private:
  NodeAnswers* find(int node) {
    const auto found = std::find_if(answers_.begin(), answers_.end(), [node](const NodeAnswers& a) { return a.node == node; });
    return found == answers_.end() ? nullptr : &*found;
  }
  void answer(const std::string& where, const std::string& title, const std::string& given, std::string& value) {
    // "Which Com Port for CFG number 2" has 31 characters, so that prompt takes up to 31, or more
    // if the value it opens with is longer.
    const std::size_t width = std::max(title.size(), value.size());
    if (given.size() > width) {
      context_.say(where + ": " + shown_value(context_, given) + ": longer than the prompt's " + std::to_string(width) +
                   " characters");
      all_taken_ = false;
      return;
    }
    value = given;
  }

  const ScriptContext& context_;
  std::vector<NodeAnswers>& answers_;
  bool all_taken_ = true;
};

// The answers of --node in CP437; false after naming a character that has none.
bool convert_answers(const ScriptContext& context, const CommandLine& command, std::vector<NodeAnswers>& answers) {
  bool all_converted = true;
  for (const NodeSetting& setting : command.nodes) {
    NodeAnswers node{setting.node, {}, std::nullopt, false};
    const std::optional<std::string> path = cp437_argument(context, where_path(setting.node), setting.path);
    if (path) node.path = *path;
    // The loop goes on after a failed conversion, so the remaining answers are still checked and
    // named.
    all_converted = all_converted && path.has_value();
    if (setting.has_port) {
      node.port = cp437_argument(context, where_port(setting.node), setting.port);
      all_converted = all_converted && node.port.has_value();
    }
    answers.push_back(std::move(node));
  }
  return all_converted;
}

// The files the run writes, for a message: "Bingo.CFG", or "Bingo1.CFG to Bingo3.CFG".
std::string files_written(int file_count) {
  if (file_count == 1) return std::string(gamefiles::kSingleConfigName);
  return gamefiles::node_config_name(1) + " to " + gamefiles::node_config_name(file_count);
}

}  // namespace

int run_generate(const ScriptContext& context, const CommandLine& command) {
  std::string source;
  gamefiles::Config config;
  if (!read_named_config(context, source, config, files_written(command.file_count))) return kExitRefused;
  std::vector<NodeAnswers> answers;
  if (!convert_answers(context, command, answers)) {
    context.say("nothing was written");
    return kExitRefused;
  }

  // The whole run first, on the side; only a run that took every answer is written.
  ArgumentQuestions questions(context, answers);
  std::vector<std::pair<std::string, std::string>> files;
  generate_files(config, command.file_count, questions, [&files](const std::string& name, const gamefiles::Config& values) {
    // The text is made at once because generate_files goes on changing the same Config for later
    // nodes. The sink returns true each time, so the run reaches its last file.
    files.emplace_back(name, gamefiles::write_config(values));
    return true;
  });
  bool all_taken = questions.all_taken();
  for (const NodeAnswers& node : answers) {
    // A port given but not asked for would be dropped silently, so it counts as a refusal. If node
    // 2 sets the port to 0, a port given for node 3 ends up here.
    if (!node.port || node.port_asked) continue;
    context.say(where_port(node.node) + ": " + shown_value(context, *node.port) +
                ": not asked -- the com port in use is 0 (line 14), and every later node gets 0");
    all_taken = false;
  }
  if (!all_taken) {
    context.say("nothing was written");
    return kExitRefused;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Files written before a failure stay on disk, so the messages name them. A failure at i = 3
    // names the first to the third, and one at i = 0 has none to name.
    if (!write_named_config(context, files[i].first, files[i].second)) {
      if (i == 1) context.say("written before it: " + files.front().first);
      if (i > 1) context.say("written before it: " + files.front().first + " to " + files[i - 1].first);
      return kExitRefused;
    }
  }
  return kExitDone;
}

}  // namespace bingo::cfgedit
