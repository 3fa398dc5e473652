#pragma once
// The pieces the readable sources of the data files are made of: text in UTF-8 that
// stands for code page 437 bytes, quoted strings, key=value tokens and colour names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::bingodata {

// A CP437 text as source: printable ASCII as itself (a backslash too, as in DOS paths),
// the upper half as its glyph in UTF-8, \xHH for the control range and for a backslash
// that would otherwise read as an escape; in a quoted string \" for a double quote.
std::string cp437_to_source(std::string_view bytes, bool quoted);
// The reverse. False, with a message, for malformed UTF-8 or a glyph CP437 lacks.
bool source_to_cp437(std::string_view source, bool quoted, std::string& bytes, std::string& error);

// One token of a source line: a word, key=value, or a quoted string (value only).
struct Token {
  std::string key;    // empty for a plain word or a bare quoted string
  std::string value;  // the word, the value or the string's text as written (unescaped later)
  bool quoted = false;
};
// Splits a line; a '#' outside quotes starts a comment. False with a message on an
// unterminated string.
bool split_tokens(std::string_view line, std::vector<Token>& tokens, std::string& error);
// A token's value as CP437 bytes (quoted or plain).
bool token_bytes(const Token& token, std::string& bytes, std::string& error);

// A decimal or 0x-hexadecimal integer within [low, high].
bool parse_number(std::string_view text, long low, long high, long& value);

// Colours: "white on blue" (foreground name or 0-15, background name or 0-7; "blinking"
// in front sets bit 7) or a plain attribute number.
bool parse_colour(std::string_view text, long& attribute);
// The readable form of an attribute (a number when it is not one of 0 to 255).
std::string colour_text(long attribute);

}  // namespace bingo::bingodata
