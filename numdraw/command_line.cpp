#include "numdraw/command_line.h"

namespace bingo::numdraw {

std::string normalised_tail(std::string_view raw_tail) {
  std::size_t first = raw_tail.find_first_not_of(' ');
  std::string tail(first == std::string_view::npos ? std::string_view() : raw_tail.substr(first));
  // DOS upper-cases the letters a to z only; bytes above 7Fh stay as they are.
  for (char& c : tail) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return tail;
}

std::string command_tail(int argc, const char* const* argv) {
  std::string raw;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) raw += ' ';
    raw += argv[i];
  }
  return normalised_tail(raw);
}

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

std::string config_file_name(std::string_view tail) { return std::string(tail.substr(0, tail.find(' '))); }

}  // namespace bingo::numdraw
