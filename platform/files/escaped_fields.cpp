/*
 * Escapes a field so that it can stand in a tab-separated line, and turns it back. On reading,
 * tab_fields must cut the line before unescaped_field sees the pieces, or a restored tab would
 * split its field.
 */
#include "platform/files/escaped_fields.h"

namespace bingo::platform {

std::string escaped_field(std::string_view field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    // Where char is signed, bytes from 80h up would be negative and pass for control bytes without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> unescaped_field(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      if (static_cast<unsigned char>(field[i]) < 0x20) return std::nullopt;
      out += field[i];
      continue;
    }
    // Both digits must lie inside the field: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
    // 'A'.
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = hex_digit(field[i + 1]);
    const int low = hex_digit(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The views point into the caller's line, which must outlive them. An empty line gives one empty
// field, and "a" followed by a tab gives two.
std::vector<std::string_view> tab_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace bingo::platform
