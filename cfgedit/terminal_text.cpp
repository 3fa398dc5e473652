#include "cfgedit/terminal_text.h"

#include <cstdint>
#include <optional>

#include "platform/terminal/host_console.h"

namespace bingo::cfgedit {

namespace {

bool is_control(std::uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

// The code point of the UTF-8 character at `at`, and how many bytes it took; nothing for
// bytes that begin no character (the one byte is then skipped).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  length = 1;
  if (lead < 0x80) return lead;
  // 80h to BFh only continue a character, C0h and C1h could only begin overlong forms, and leads
  // above F4h lie beyond U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return std::nullopt;
  const std::size_t follow = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The mask strips the lead's length bits. For E2 82 AC it leaves 2; the loop then makes 82h and
  // 20ACh.
  char32_t code_point = lead & (lead >= 0xF0 ? 0x07 : lead >= 0xE0 ? 0x0F : 0x1F);
  for (std::size_t i = 1; i <= follow; ++i) {
    if (at + i >= text.size() || (static_cast<std::uint8_t>(text[at + i]) & 0xC0) != 0x80) {
      // Counts only the bytes before the one that broke the sequence, so that byte is still
      // examined as a possible start.
      length = i;
      return std::nullopt;
    }
    code_point = (code_point << 6) | (static_cast<std::uint8_t>(text[at + i]) & 0x3F);
  }
  length = follow + 1;
  // An overlong form of an ASCII character is no typed character.
  if (code_point < 0x80) return std::nullopt;
  return code_point;
}

}  // namespace

// The host console's own answer: the locale's on Linux, Unicode on Windows.
platform::Charset locale_charset() { return platform::locale_charset(); }

Cp437Value cp437_from_terminal(std::string_view text, platform::Charset charset) {
  Cp437Value value;
  std::size_t position = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Counts characters, not bytes: a tab after one two-byte character is reported at 2.
    ++position;
    std::size_t length = 1;
    std::optional<std::uint8_t> byte;
    if (charset == platform::Charset::Utf8) {
      if (const std::optional<char32_t> code_point = next_code_point(text, at, length)) {
        byte = *code_point < 0x80 ? static_cast<std::uint8_t>(*code_point) : platform::cp437_from_code_point(*code_point);
      }
    } else if (static_cast<std::uint8_t>(text[at]) < 0x80) {
      byte = static_cast<std::uint8_t>(text[at]);
    }
    at += length;
    const auto problem = !byte ? Cp437Value::Problem::NotInCodePage
                         : is_control(*byte) ? Cp437Value::Problem::Control
                                             : Cp437Value::Problem::None;
    if (problem != Cp437Value::Problem::None) {
      value.problem = problem;
      value.position = position;
      // bytes still holds the characters converted before the problem, so problem must be checked
      // before bytes is used.
      return value;
    }
    value.bytes.push_back(static_cast<char>(*byte));
  }
  return value;
}

std::string terminal_from_cp437(std::string_view bytes, platform::Charset charset) {
  std::string text;
  for (char c : bytes) text += platform::cp437_glyph(static_cast<std::uint8_t>(c), charset);
  return text;
}

}  // namespace bingo::cfgedit
