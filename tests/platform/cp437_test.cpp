#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bingo::platform {
namespace {

// Encodes the expected code point apart from the code under test. Three bytes are the longest form
// here, so it holds for code points below 0x10000: 0x263A becomes E2 98 BA.
std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

TEST(Cp437, KnownGlyphs) {
  struct Case {
    std::uint8_t byte;
    char32_t code_point;
  };
  for (Case c : {Case{0x00, 0x0020}, Case{0x01, 0x263A}, Case{0x03, 0x2665}, Case{0x07, 0x2022},
                 Case{0x0A, 0x25D9}, Case{0x1B, 0x2190}, Case{0x1F, 0x25BC}, Case{0x41, 'A'},
                 Case{0x7E, '~'}, Case{0x7F, 0x2302}, Case{0x80, 0x00C7}, Case{0x9E, 0x20A7},
                 Case{0xB0, 0x2591}, Case{0xB3, 0x2502}, Case{0xC4, 0x2500}, Case{0xC9, 0x2554},
                 Case{0xDB, 0x2588}, Case{0xE1, 0x00DF}, Case{0xE6, 0x00B5}, Case{0xFE, 0x25A0},
                 Case{0xFF, 0x00A0}}) {
    EXPECT_EQ(cp437_code_point(c.byte), c.code_point) << std::hex << int(c.byte);
    EXPECT_EQ(cp437_glyph(c.byte, Charset::Utf8), utf8(c.code_point)) << std::hex << int(c.byte);
  }
}

// Each byte has its own glyph (a slip in the table shows as a duplicate), and typing
// a glyph of the upper half gives its byte back.
TEST(Cp437, EveryByteHasItsOwnGlyphAndTheUpperHalfRoundTrips) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0x00 shows as a space like byte 0x20 and would count as a duplicate.
  // insert gives second as false when the code point was there already.
  for (int b = 1; b < 256; ++b) {
    EXPECT_TRUE(seen.insert(cp437_code_point(static_cast<std::uint8_t>(b))).second) << b;
  }
  for (int b = 0x80; b < 256; ++b) {
    EXPECT_EQ(cp437_from_code_point(cp437_code_point(static_cast<std::uint8_t>(b))), b);
  }
  EXPECT_EQ(cp437_from_code_point('q'), 'q');
  EXPECT_FALSE(cp437_from_code_point(0x20AC).has_value());  // the euro sign
}

TEST(Cp437, AsciiStandInsArePrintableAndDrawLinesAndBlocks) {
  for (int b = 0; b < 256; ++b) {
    std::string_view g = cp437_glyph(static_cast<std::uint8_t>(b), Charset::Ascii);
    // One character for each byte keeps the columns of a screen in place. It is an ASSERT because
    // the next line reads g[0].
    ASSERT_EQ(g.size(), 1u) << b;
    EXPECT_TRUE(g[0] >= 0x20 && g[0] < 0x7F) << b;
  }
  struct Case {
    std::uint8_t byte;
    char ascii;
  };
  for (Case c : {Case{0xC4, '-'}, Case{0xCD, '-'}, Case{0xB3, '|'}, Case{0xBA, '|'},
                 Case{0xDA, '+'}, Case{0xBC, '+'}, Case{0xC5, '+'}, Case{0xB1, '#'},
                 Case{0xDB, '#'}, Case{0x82, 'e'}, Case{0x00, ' '}, Case{0xFF, ' '},
                 Case{0xE3, '?'}, Case{'x', 'x'}}) {
    EXPECT_EQ(cp437_glyph(c.byte, Charset::Ascii), std::string(1, c.ascii)) << std::hex << int(c.byte);
  }
}

// A text shown in UTF-8 goes out in ASCII as the screens draw it there: each glyph of the
// code page as its stand-in, any other character and any broken byte as '?'.
TEST(Cp437, ATextInAsciiTakesTheStandInsOfItsGlyphs) {
  for (int b = 0x80; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(text_in_charset(cp437_glyph(byte, Charset::Utf8), Charset::Ascii), cp437_glyph(byte, Charset::Ascii)) << b;
  }
  const struct {
    const char* what;
    std::string utf8;
    std::string ascii;
  } kCases[] = {
      {"ASCII as it is", "Run: numdraw in /srv/bbs", "Run: numdraw in /srv/bbs"},
      {"a box line and a letter", "Ren\u00e9 \u2554\u2550\u2557", "Rene +-+"},
      {"a glyph of the control range", "\u263a\u2190", "o<"},
      {"a character the code page lacks", "\u4e2d/\U0001F600x", "?/?x"},
      {"a lead byte cut short at the end", "ab\xe2\x95", "ab??"},
      {"a continuation byte alone", "a\x9b[2J", "a?[2J"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(text_in_charset(c.utf8, Charset::Ascii), c.ascii) << c.what;
    // Asking for UTF-8 returns the text byte for byte, the broken sequences included.
    EXPECT_EQ(text_in_charset(c.utf8, Charset::Utf8), c.utf8) << c.what;
  }
}

}  // namespace
}  // namespace bingo::platform
