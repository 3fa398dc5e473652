#pragma once
// The command tail: the configuration file name, then optionally "EVENT".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::numdraw {

// The words after the program name joined by blanks, as DOS hands a program its command
// tail, with the leading blanks dropped and the letters in upper case.
std::string command_tail(int argc, const char* const* argv);
// The same for a tail given whole.
std::string normalised_tail(std::string_view raw_tail);

// 0 when the tail is empty or its second word is exactly "EVENT" (blanks around it
// ignored); 2 otherwise, also when a third word follows EVENT.
std::int16_t parse_event_option(std::string_view tail);

// The first word of the tail: the configuration file's name.
std::string config_file_name(std::string_view tail);

// The options, which may stand anywhere among the words; "--" ends them.
struct ProgramOptions {
  bool help = false;      // -h, --help
  bool version = false;   // -V, --version
  bool quiet = false;     // -q, --quiet: nothing on standard output on a good night
  bool check = false;     // --check: tell what tonight would do, write nothing
  bool recover = false;   // --recover: finish or throw away an interrupted night, play none
  bool undo = false;      // --undo: take back the last night
  bool discard_interrupted = false;  // --discard-interrupted: throw an interrupted night away
  std::string unknown;    // the first option not known, when there is one
  std::vector<std::string> words;  // what follows the options: the command tail's words
};
ProgramOptions parse_program_options(int argc, const char* const* argv);
// The command tail of the words after the options, as command_tail makes it.
std::string command_tail(const std::vector<std::string>& words);

}  // namespace bingo::numdraw
