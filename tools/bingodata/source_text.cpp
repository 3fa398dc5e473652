/*
 * Converts between UTF-8 source text and code page 437 bytes, cuts lines into tokens, and reads
 * and prints numbers and colours. split_tokens leaves escapes undecoded and records whether a
 * value was quoted; token_bytes later passes both to source_to_cp437, because the meaning of a
 * backslash depends on the quotes. The escaping in cp437_to_source is the exact counterpart of
 * that decoding, so the two must change together.
 */
#include "tools/bingodata/source_text.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "platform/terminal/cp437.h"

namespace bingo::bingodata {

namespace {

// The position is the colour number, so the order matters: yellow is 14. Only the first eight can
// be backgrounds.
constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",       "green",     "cyan",     "red",        "magenta",       "brown",  "lightgrey",
    "darkgrey",  "lightblue",  "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white"};

// Each byte after the first carries six bits: U+00E9 becomes C3 A9.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// One UTF-8 code point from text at `at`; false when malformed.
bool next_code_point(std::string_view text, std::size_t& at, char32_t& cp) {
  // The caller must ensure that at is inside the text.
  const auto lead = static_cast<unsigned char>(text[at]);
  int extra = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    extra = 2;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07;
    extra = 3;
  } else {
    return false;
  }
  // Refuses a sequence cut off by the end of the text before any of its later bytes are read.
  if (text.size() - at <= static_cast<std::size_t>(extra)) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3F);
  }
  // The position moves only on success.
  at += 1 + extra;
  return true;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes a name or a number up to high. With high at 7, "yellow" is refused: its index 14 is too
// large, and parse_number then fails on the letters.
bool colour_part(std::string_view word, long high, long& value) {
  for (std::size_t k = 0; k < kColourNames.size(); ++k) {
    if (word == kColourNames[k] && static_cast<long>(k) <= high) {
      value = static_cast<long>(k);
      return true;
    }
  }
  return parse_number(word, 0, high, value);
}

}  // namespace

// Writes bytes so that source_to_cp437 reads them back unchanged. Inside quotes, a backslash
// before a quote or at the end is written as \x5C, since it would otherwise escape the quote that
// follows.
std::string cp437_to_source(std::string_view bytes, bool quoted) {
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    const auto byte = static_cast<unsigned char>(c);
    // A backslash stands for itself, as in a DOS path, unless it would be read as an escape.
    const bool escape_backslash =
        c == '\\' && ((at + 3 < bytes.size() && bytes[at + 1] == 'x' && hex_digit(bytes[at + 2]) >= 0 &&
                        hex_digit(bytes[at + 3]) >= 0) ||
                       (quoted && (at + 1 == bytes.size() || bytes[at + 1] == '"')));
    if (quoted && c == '"') {
      out += "\\\"";
    } else if (byte >= 0x20 && byte < 0x7F && !escape_backslash) {
      out.push_back(c);
    } else if (byte >= 0x80) {
      append_utf8(out, platform::cp437_code_point(byte));
    } else {
      // Holds \x, two digits and the terminating null.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    }
  }
  return out;
}

// On failure, bytes holds what was decoded before the error.
bool source_to_cp437(std::string_view source, bool quoted, std::string& bytes, std::string& error) {
  bytes.clear();
  for (std::size_t at = 0; at < source.size();) {
    if (source[at] == '\\') {
      if (quoted && at + 1 < source.size() && source[at + 1] == '"') {
        bytes.push_back('"');
        at += 2;
        continue;
      }
      if (at + 3 < source.size() && source[at + 1] == 'x' && hex_digit(source[at + 2]) >= 0 &&
          hex_digit(source[at + 3]) >= 0) {
        bytes.push_back(static_cast<char>(hex_digit(source[at + 2]) * 16 + hex_digit(source[at + 3])));
        at += 4;
        continue;
      }
      // A backslash that starts no known escape is kept, so C:\BINGO needs no escaping.
      bytes.push_back('\\');
      ++at;
      continue;
    }
    char32_t cp = 0;
    if (!next_code_point(source, at, cp)) {
      error = "the text is not valid UTF-8";
      return false;
    }
    const auto byte = platform::cp437_from_code_point(cp);
    if (!byte) {
      error = "a character that code page 437 does not have";
      return false;
    }
    bytes.push_back(static_cast<char>(*byte));
  }
  return true;
}

// Splits a line at blanks into tokens with an optional key: width=12 gives key width and value 12.
// No blank may stand around the =, or the parts become separate tokens.
bool split_tokens(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  tokens.clear();
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
      ++at;
      continue;
    }
    // A # starts a remark only where a token would begin; inside a token it is an ordinary
    // character.
    if (line[at] == '#') break;
    Token token;
    // key= before a value (a quoted string never has a key inside it).
    if (line[at] != '"') {
      std::size_t end = at;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '=' && line[end] != '"') ++end;
      if (end < line.size() && line[end] == '=') {
        token.key = std::string(line.substr(at, end - at));
        at = end + 1;
      }
    }
    if (at < line.size() && line[at] == '"') {
      // Steps over a backslash together with the next character, so \" does not end the string.
      std::size_t end = at + 1;
      while (end < line.size() && line[end] != '"') end += (line[end] == '\\' && end + 1 < line.size()) ? 2 : 1;
      if (end >= line.size()) {
        error = "a string without its closing quote";
        return false;
      }
      token.value = std::string(line.substr(at + 1, end - at - 1));
      token.quoted = true;
      at = end + 1;
    } else {
      std::size_t end = at;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      token.value = std::string(line.substr(at, end - at));
      at = end;
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

bool token_bytes(const Token& token, std::string& bytes, std::string& error) {
  return source_to_cp437(token.value, token.quoted, bytes, error);
}

// The whole text must be a number in range, in decimal or with 0x, and the sign comes before the
// prefix: -0x10 is -16. On failure value is left unchanged, also for trailing characters as in
// 12a.
bool parse_number(std::string_view text, long low, long high, long& value) {
  int base = 10;
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  long parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) parsed = -parsed;
  if (parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

bool parse_colour(std::string_view text, long& attribute) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  // A single word is a raw number and may exceed one byte, which colour_text relies on when it
  // prints such values as numbers.
  if (words.size() == 1) return parse_number(words[0], 0, 0xFFFF, attribute);
  long blink = 0;
  if (!words.empty() && words[0] == "blinking") {
    blink = 0x80;
    words.erase(words.begin());
  }
  long foreground = 0, background = 0;
  // The background stops at 7 because bit 7 is the blink flag. "yellow on blue" gives 14 and 1, so
  // 0x1E; with "blinking" in front it becomes 0x9E.
  if (words.size() != 3 || words[1] != "on" || !colour_part(words[0], 15, foreground) ||
      !colour_part(words[2], 7, background)) {
    return false;
  }
  attribute = blink | (background << 4) | foreground;
  return true;
}

// Names are used only for values that fit one byte: 0x1E prints as "yellow on blue", while 300
// prints as a number.
std::string colour_text(long attribute) {
  if (attribute < 0 || attribute > 255) return std::to_string(attribute);
  std::string text = (attribute & 0x80) != 0 ? "blinking " : "";
  text += std::string(kColourNames[attribute & 0x0F]) + " on " + std::string(kColourNames[(attribute >> 4) & 7]);
  return text;
}

}  // namespace bingo::bingodata
