#pragma once
// Code page 437 as a terminal shows it: every byte of a screen cell becomes a glyph,
// the control range 00h-1Fh and 7Fh included (the PC's character ROM draws smileys,
// card suits and arrows there), so a cell byte never reaches the terminal raw.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bingo::platform {

// What the terminal's locale can show: UTF-8, or plain ASCII stand-ins.
enum class Charset : std::uint8_t { Utf8, Ascii };

// The Unicode code point of a CP437 byte (00h is a blank, FFh a no-break space).
char32_t cp437_code_point(std::uint8_t byte);

// The bytes to send for a CP437 byte: its UTF-8 form, or in the ASCII charset a
// printable ASCII stand-in (+ - | # for lines and blocks, '?' where none fits).
std::string_view cp437_glyph(std::uint8_t byte, Charset charset);

// The CP437 byte of a typed character: the byte itself below 80h, the upper half by
// its glyph; nothing for a code point the code page lacks.
std::optional<std::uint8_t> cp437_from_code_point(char32_t code_point);

// A UTF-8 text (one cleaned for showing) as a terminal of `charset` takes it: unchanged in
// UTF-8; in ASCII each character above 7Fh becomes the stand-in of its PC glyph, or '?'
// where the code page has none, so that no byte above 7Fh goes out (a terminal that takes
// 8-bit controls would read 9Bh, the second byte of a box line's UTF-8, as CSI).
std::string text_in_charset(std::string_view utf8_text, Charset charset);

}  // namespace bingo::platform
