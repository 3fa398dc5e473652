/*
 * Turns the arguments after the program's name into one CommandLine value, and supplies the usage,
 * help and version texts. The first argument picks the parser, which gets the remaining ones and
 * either fills in a whole command or gives up at the first mistake with a Wrong command carrying
 * one complaint. Only the form of the arguments is tested here: numbers, ranges, repeats and plain
 * file names. Values and paths are passed on as typed, and no file is opened.
 */
#include "cfgedit/command_line.h"

#include <algorithm>
#include <optional>

#include "cfgedit/value_rules.h"
#include "gamefiles/config_file.h"

#include "bingo_release.h"

#ifndef BINGO_VERSION
#define BINGO_VERSION "unknown"
#endif

namespace bingo::cfgedit {

namespace {

// Filled by position, so a member added to or moved within CommandLine must be matched here and in
// the Help and Version returns below. The empty braces make file_count 0, not its default of 1.
// Because each parser returns this fresh value, settings gathered before the mistake never reach
// the caller.
CommandLine wrong(std::string complaint) { return {CommandAction::Wrong, std::move(complaint), {}, {}, {}, {}}; }

std::string quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

// A whole number of digits only, up to 99; nothing for anything else.
std::optional<int> small_number(std::string_view text) {
  // Two digits at most also means the sum below cannot overflow. A leading zero is accepted: "07"
  // goes 0, then 0 * 10 + 7 = 7, while "007" is refused for its length.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The editor works in the current directory, and locks that one while it writes.
bool plain_file_name(std::string_view name) {
  // The colon is refused as well as the slashes, because "C:Bingo.CFG" names another place without
  // holding any slash.
  return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos;
}

CommandLine parse_show(std::span<const char* const> args) {
  CommandLine command;
  command.action = CommandAction::Show;
  if (args.size() > 1) return wrong("--show takes at most one file (" + quoted(args[1]) + ")");
  if (!args.empty()) {
    if (!plain_file_name(args[0])) return wrong("not a file of the current directory: " + quoted(args[0]));
    command.file = args[0];
  }
  return command;
}

CommandLine parse_set(std::span<const char* const> args) {
  CommandLine command;
  command.action = CommandAction::Set;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view word = args[i];
    const std::size_t equals = word.find('=');
    const std::optional<int> line = equals == std::string_view::npos ? std::nullopt : small_number(word.substr(0, equals));
    if (!line) {
      // What is not N=VALUE is the file, the last argument.
      if (i + 1 != args.size()) return wrong("--set takes N=VALUE, not " + quoted(word));
      if (!plain_file_name(word)) return wrong("not a file of the current directory: " + quoted(word));
      command.file = word;
      break;
    }
    // small_number lets 0 and 19 to 99 through, so the range is tested here. The "1 to 18" in the
    // message is written out by hand and has to follow kConfigLines.
    if (*line < 1 || *line > gamefiles::kConfigLines) {
      return wrong("no line " + std::to_string(*line) + " in the configuration (1 to 18): " + quoted(word));
    }
    const bool twice = std::any_of(command.settings.begin(), command.settings.end(),
                                   [&](const LineSetting& s) { return s.line == *line; });
    if (twice) return wrong("line " + std::to_string(*line) + " is given twice");
    command.settings.push_back({*line, std::string(word.substr(equals + 1))});
  }
  // Reached with nothing set when --set stands alone or is followed by just a file name.
  if (command.settings.empty()) return wrong("--set needs at least one N=VALUE");
  return command;
}

// Takes the word apart without judging the node's number, since the range depends on the file
// count that only parse_generate knows. "2=C:\PCB,1" gives node 2, path "C:\PCB" and port "1";
// "2=,1" gives an empty path with a port.
std::optional<NodeSetting> node_setting(std::string_view word) {
  const std::size_t equals = word.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::optional<int> node = small_number(word.substr(0, equals));
  if (!node) return std::nullopt;
  NodeSetting setting;
  setting.node = *node;
  std::string_view rest = word.substr(equals + 1);
  // A DOS path holds no comma, so the last one parts the path from the port.
  if (const std::size_t comma = rest.rfind(','); comma != std::string_view::npos) {
    // Set by the comma itself, so "2=C:\PCB," has a port that is empty, which differs from no port
    // at all.
    setting.has_port = true;
    setting.port = rest.substr(comma + 1);
    rest = rest.substr(0, comma);
  }
  setting.path = rest;
  return setting;
}

// COUNT has to come first, because the nodes that follow are checked against it.
CommandLine parse_generate(std::span<const char* const> args) {
  CommandLine command;
  command.action = CommandAction::Generate;
  if (args.empty()) return wrong("--generate needs the number of files (1 to 99)");
  const std::string_view count = args[0];
  // The count the form would take, typed the same.
  const std::optional<std::int16_t> file_count = count.empty() ? std::nullopt : file_count_of(count);
  if (!file_count) return wrong("not a number of files from 1 to 99: " + quoted(count));
  command.file_count = *file_count;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view word = args[i];
    if (word != "--node") return wrong("--generate takes --node K=PATH[,PORT], not " + quoted(word));
    // Must come before the ++i below, which would otherwise read past the end of args.
    if (i + 1 == args.size()) return wrong("--node needs K=PATH[,PORT]");
    const std::optional<NodeSetting> node = node_setting(args[++i]);
    if (!node) return wrong("not K=PATH[,PORT]: " + quoted(args[i]));
    // With a COUNT of 1 no node fits this range, so any --node is refused then.
    if (node->node < 2 || node->node > command.file_count) {
      return wrong("no node " + std::to_string(node->node) + " asked among " + std::to_string(command.file_count) +
                   " files (--node is for nodes 2 to the number of files)");
    }
    const bool twice = std::any_of(command.nodes.begin(), command.nodes.end(),
                                   [&](const NodeSetting& s) { return s.node == node->node; });
    if (twice) return wrong("node " + std::to_string(node->node) + " is given twice");
    command.nodes.push_back(*node);
  }
  return command;
}

}  // namespace

CommandLine parse_command_line(std::span<const char* const> args) {
  // The default CommandLine has the action Run, which starts the editor on its screens. Returning
  // here also makes args[0] and subspan(1) below valid.
  if (args.empty()) return {};
  const std::string_view word = args[0];
  const std::span<const char* const> rest = args.subspan(1);
  // Whatever follows -h or -V is ignored, not refused.
  if (word == "-h" || word == "--help") return {CommandAction::Help, {}, {}, {}, {}, {}};
  if (word == "-V" || word == "--version") return {CommandAction::Version, {}, {}, {}, {}, {}};
  if (word == "--show") return parse_show(rest);
  if (word == "--set") return parse_set(rest);
  if (word == "--generate") return parse_generate(rest);
  // The size test keeps front() away from an empty argument, and leaves a lone "-" to the last
  // complaint.
  if (word.size() > 1 && word.front() == '-') return wrong("unknown option " + quoted(word));
  return wrong("no arguments are taken (" + quoted(word) + ")");
}

std::string usage_text() {
  return "Usage: cfgedit\n"
         "       cfgedit --show [FILE]\n"
         "       cfgedit --set N=VALUE [N=VALUE ...] [FILE]\n"
         "       cfgedit --generate COUNT [--node K=PATH[,PORT] ...]\n"
         "       cfgedit -h|--help\n"
         "       cfgedit -V|--version\n";
}

// Starts with usage_text() so that the two cannot disagree. The limits and exit statuses are plain
// text: 2 and 4 must stay equal to kExitUsage and kExitOutputLost, and the option forms must
// follow the parsers above.
std::string help_text() {
  return usage_text() +
         "Writes and edits the Bingo door's configuration files (Bingo.CFG, or\n"
         "Bingo1.CFG, Bingo2.CFG ... for a multi-node board) in the current directory,\n"
         "in a terminal of at least 80 x 25, or from a script with the options below.\n"
         "\n"
         "Options:\n"
         "  --show [FILE]  the 18 values of FILE, one a line as N: label: value\n"
         "  --set N=VALUE [N=VALUE ...] [FILE]\n"
         "                 puts each VALUE into line N of FILE with the form's test for\n"
         "                 that line; a refused value is named and nothing is written.\n"
         "                 FILE is made from the defaults when it does not exist\n"
         "  --generate COUNT [--node K=PATH[,PORT] ...]\n"
         "                 writes Bingo.CFG (COUNT 1) or Bingo1.CFG to BingoCOUNT.CFG\n"
         "                 from the current values, as the form's last step does; node\n"
         "                 K (2 to COUNT) gets PATH as its PCBOARD.SYS and PORT as its\n"
         "                 com port, a node without --node those of the node before\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "Without FILE: Bingo.CFG, or Bingo1.CFG when there is no Bingo.CFG (for --set\n"
         "a new Bingo.CFG when there is neither). Values are in the terminal's\n"
         "character set and are written in code page 437.\n"
         "\n"
         "Settings (environment; the drives and BINGO_RUN_AS also as NAME=VALUE lines in\n"
         "/etc/bingo/board, or the file BINGO_BOARD names):\n"
         "  BINGO_DRIVE_A ... BINGO_DRIVE_Z  the host directory behind a DOS drive letter\n"
         "  BINGO_RUN_AS   the account to run as when started as root (default: the\n"
         "                 owner of the current directory)\n"
         "  BINGO_MOUSE    off: no clicks, the mouse left to the terminal\n"
         "  TERM, COLORTERM, LANG, LC_ALL, LC_CTYPE  the terminal, its colours and\n"
         "                 its character set\n"
         "\n"
         "The menu file bingo.MNU, and the help file Bingo.Hlp beside it, is looked for\n"
         "in the current directory, beside the program and in the installed data\n"
         "directory.\n"
         "\n"
         "Exit status: 0 the sysop quit, or the option did its work; 1 \"Menu loading\n"
         "error\", a refused value, or a file that could not be read or written; 2 a\n"
         "wrong command line; 3 no terminal to read the keyboard from; 4 standard output\n"
         "could not be written. See cfgedit(1).\n";
}

std::string version_text() { return release::version_text("cfgedit"); }

}  // namespace bingo::cfgedit
