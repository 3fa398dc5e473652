#pragma once
// Writing the configuration files of a completed form: "Bingo.CFG" for one file, or
// "Bingo1.CFG" and on, one per node, asking each later node's PCBOARD.SYS path and,
// while the com port in use is not 0, its com port. The configuration is left holding
// the last file's values.

#include <functional>
#include <string>

#include "cfgedit/editor.h"
#include "gamefiles/config_file.h"

namespace bingo::cfgedit {

// Where a later node's path and com port come from: the prompts on the screen, or the
// command line. Each is handed the value of the file before and leaves it as it is
// when nothing was given for the node.
class NodeQuestions {
 public:
  virtual ~NodeQuestions() = default;
  virtual void path(int node, std::string& value) = 0;
  virtual void com_port(int node, std::string& value) = 0;
};

// The box titles of the two prompts for node n.
std::string node_path_title(int node);
std::string node_port_title(int node);

// Takes each file as soon as its values are known; false stops the run there.
using ConfigFileSink = std::function<bool(const std::string& name, const gamefiles::Config& config)>;

// The run itself: the values trimmed, then file after file with the later nodes' answers.
// false when the sink stopped it.
bool generate_files(gamefiles::Config& config, int file_count, NodeQuestions& questions, const ConfigFileSink& sink);

// The run on the screen. false when a file could not be written: the sysop has been told
// which and why, the files before it stay written and no later file is begun.
bool generate_config_files(Editor& editor);

}  // namespace bingo::cfgedit
