#include "cfgedit/command_line.h"

namespace bingo::cfgedit {

CommandLine parse_command_line(std::span<const char* const> args) {
  for (const char* arg : args) {
    const std::string_view word = arg;
    if (word == "-h" || word == "--help") return {CommandAction::Help, {}};
    if (word == "-V" || word == "--version") return {CommandAction::Version, {}};
    if (word.size() > 1 && word.front() == '-') {
      return {CommandAction::Wrong, "unknown option '" + std::string(word) + "'"};
    }
    return {CommandAction::Wrong, "no arguments are taken ('" + std::string(word) + "')"};
  }
  return {};
}

std::string usage_text() {
  return "Usage: cfgedit\n"
         "       cfgedit -h|--help\n"
         "       cfgedit -V|--version\n";
}

std::string help_text() {
  return usage_text() +
         "Writes and edits the Bingo door's configuration files (Bingo.CFG, or\n"
         "Bingo1.CFG, Bingo2.CFG ... for a multi-node board) in the current directory,\n"
         "in a terminal of at least 80 x 25.\n"
         "\n"
         "Options:\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "\n"
         "Settings (environment):\n"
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
         "Exit status: 0 the sysop quit, 1 \"Menu loading error\", 2 a wrong command line,\n"
         "3 no terminal to read the keyboard from. See cfgedit(1).\n";
}

std::string version_text() { return "cfgedit " BINGO_VERSION "\n"; }

}  // namespace bingo::cfgedit
