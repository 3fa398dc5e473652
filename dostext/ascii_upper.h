#pragma once
// Upper case as DOS makes it: the letters a to z only. Bytes above 7Fh are code page 437
// (or a host name's bytes) and stay as they are. Header-only and free of the host, so that
// the file formats and the host layer both use it without one depending on the other.

#include <string>
#include <string_view>

namespace bingo::dostext {

constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

}  // namespace bingo::dostext
