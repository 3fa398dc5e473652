#pragma once
// Upper case as DOS makes it: the letters a to z only. Bytes above 7Fh are code page 437
// (or a host name's bytes) and stay as they are. Header-only, so that the file formats
// use it without the rest of the host layer.

#include <string>
#include <string_view>

namespace bingo::platform {

constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

}  // namespace bingo::platform
