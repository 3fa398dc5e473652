/*
 * Splits a program's arguments into options and plain words, and turns words into one upper-case,
 * blank-separated tail from which the file name and the event choice are read. The two tail
 * readers count on that form: they split at the first blank, so a word that itself holds a blank
 * is divided there too.
 */
#include "numdraw/command_line.h"

#include <algorithm>

#include "dostext/ascii_upper.h"

namespace bingo::numdraw {

std::string normalised_tail(std::string_view raw_tail) {
  std::size_t first = raw_tail.find_first_not_of(' ');
  std::string tail(first == std::string_view::npos ? std::string_view() : raw_tail.substr(first));
  return dostext::ascii_upper(tail);
}

std::string command_tail(const std::vector<std::string>& words) {
  std::string raw;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) raw += ' ';
    raw += words[i];
  }
  return normalised_tail(raw);
}

std::string command_tail(int argc, const char* const* argv) {
  // With argc 0 the minimum makes both ends equal, giving an empty range rather than one that runs
  // backwards.
  return command_tail(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

ProgramOptions parse_program_options(int argc, const char* const* argv) {
  ProgramOptions options;
  // Options may stand anywhere (cron lines are written either way round); "--" ends
  // them, and a word that starts with "-" after it is the file's name or the tail's.
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_end && arg == "--") {
      options_end = true;
      continue;
    }
    // An empty argument or a lone "-" is kept as a word.
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      options.words.emplace_back(arg);
      continue;
    }
    if (arg == "-h" || arg == "--help") options.help = true;
    else if (arg == "-V" || arg == "--version") options.version = true;
    else if (arg == "-q" || arg == "--quiet") options.quiet = true;
    else if (arg == "--check") options.check = true;
    else if (arg == "--recover") options.recover = true;
    else if (arg == "--undo") options.undo = true;
    else if (arg == "--discard-interrupted") options.discard_interrupted = true;
    else if (options.unknown.empty()) options.unknown = std::string(arg);
  }
  return options;
}

// Expects a normalised tail, since a leading blank would pass for the end of the name and "event"
// would not match. For "GAME.CFG  EVENT " the split at 8 leaves " EVENT ", whose positions 1 to 5
// match, giving 0.
std::int16_t parse_event_option(std::string_view tail) {
  if (tail.empty()) return 0;
  std::size_t blank = tail.find(' ');
  if (blank == std::string_view::npos) return 2;
  std::string_view rest = tail.substr(blank + 1);
  std::size_t first = rest.find_first_not_of(' ');
  if (first == std::string_view::npos) return 2;
  std::size_t last = rest.find_last_not_of(' ');
  return rest.substr(first, last - first + 1) == "EVENT" ? 0 : 2;
}

// Without a blank, find gives npos and substr takes the whole tail.
std::string config_file_name(std::string_view tail) { return std::string(tail.substr(0, tail.find(' '))); }

}  // namespace bingo::numdraw
