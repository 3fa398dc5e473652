#pragma once
// cfgedit's command line. Without arguments the editor runs on its screens; --show,
// --set and --generate do what the screens do, from a script, and -h and -V say what
// the program is and how to use it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::cfgedit {

inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutputLost = 4;  // --help or --version could not be written

enum class CommandAction { Run, Help, Version, Show, Set, Generate, Wrong };

// N=VALUE of --set, the value as typed (bytes in the terminal's character set).
struct LineSetting {
  int line = 0;
  std::string value;
};

// --node K=PATH[,PORT] of --generate. An empty PATH, or no PORT, leaves the node the
// previous node's value, as a prompt left untouched does.
struct NodeSetting {
  int node = 0;
  std::string path;
  bool has_port = false;
  std::string port;
};

struct CommandLine {
  CommandAction action = CommandAction::Run;
  // For Wrong: what was wrong, in a line of its own ("unknown option '--bogus'").
  std::string complaint;
  // Show and Set: the file named, a name in the current directory; empty for the one
  // "Edit Configuration" loads.
  std::string file;
  std::vector<LineSetting> settings;  // Set, in the order given
  std::int16_t file_count = 1;        // Generate
  std::vector<NodeSetting> nodes;     // Generate, in the order given
};

// args: the arguments after the program's name. The first option decides.
CommandLine parse_command_line(std::span<const char* const> args);

// The usage, for --help and below a complaint.
std::string usage_text();
// --help: the usage, the options, the settings the editor reads, the exit statuses.
std::string help_text();
// --version in the GNU form: "cfgedit (package) release", the copyright and the licence.
std::string version_text();

}  // namespace bingo::cfgedit
