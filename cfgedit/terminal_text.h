#pragma once
// Text between the command line and code page 437: a value given as an argument is bytes
// in the terminal's character set and becomes the CP437 bytes the same characters typed
// into a field would give; a value shown goes out as the screens show it.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/terminal/cp437.h"

namespace bingo::cfgedit {

// The character set of the environment's locale (LC_ALL, LC_CTYPE, LANG), the one the
// screens would draw in; the program's own locale is left as it was.
platform::Charset locale_charset();

struct Cp437Value {
  enum class Problem {
    None,
    NotInCodePage,  // a character code page 437 has no byte for, or bytes that are no character
    Control,        // a control character: it would be a key, or break the file's lines
  };
  std::string bytes;
  Problem problem = Problem::None;
  std::size_t position = 0;  // for a problem, the character's place in the value, from 1
};

// In the UTF-8 character set each character becomes its CP437 byte (ASCII as itself, the
// upper half by its glyph); in the ASCII set only bytes below 80h are characters.
Cp437Value cp437_from_terminal(std::string_view text, platform::Charset charset);

// CP437 bytes as the screens show them: UTF-8 glyphs, or ASCII stand-ins.
std::string terminal_from_cp437(std::string_view bytes, platform::Charset charset);

}  // namespace bingo::cfgedit
