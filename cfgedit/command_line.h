#pragma once
// cfgedit's command line. The editor itself takes no arguments; the options only say
// what the program is and how to use it.

#include <span>
#include <string>
#include <string_view>

namespace bingo::cfgedit {

inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutputLost = 4;  // --help or --version could not be written

enum class CommandAction { Run, Help, Version, Wrong };

struct CommandLine {
  CommandAction action = CommandAction::Run;
  // For Wrong: what was wrong, in a line of its own ("unknown option '--bogus'").
  std::string complaint;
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
