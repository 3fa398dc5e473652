/*
 * Replaces control bytes with blanks by two different rules: shown_name works byte for byte and
 * keeps the length, while shown_host_text decodes UTF-8 and may shorten the text. For the latter,
 * utf8_length decides how far each step moves.
 */
#include "platform/files/shown_text.h"

#include <cstdint>

namespace bingo::platform {

std::string shown_name(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == 0x9B) c = ' ';
  }
  return shown;
}

namespace {

// The length of the well-formed UTF-8 character at the start of `text` (RFC 3629: no
// overlong form, no surrogate, nothing past U+10FFFF), or 0.
std::size_t utf8_length(std::string_view text, std::uint32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Needs a text that is not empty, which the loop in shown_host_text sees to.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead < 0x80) length = 1, code = lead;
  else if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1Fu;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0Fu;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07u;
  else return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // The leads C0 and C1 were refused above, so only the longer forms need this test: E0 80 80
  // decodes to 0 and is refused.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string shown_host_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::uint32_t code = 0;
    const std::size_t length = utf8_length(text, code);
    if (length == 0 || code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
      shown.push_back(' ');
      // A bad byte is skipped alone so that what follows is still read: C3 41 shows a blank and
      // "A", while C2 9B, one control character, becomes a single blank.
      text.remove_prefix(length == 0 ? 1 : length);
      continue;
    }
    shown.append(text.substr(0, length));
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace bingo::platform
