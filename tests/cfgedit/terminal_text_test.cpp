// Values from the command line become the CP437 bytes the same characters give when
// typed into a field: the terminal's key decoder is the measure.

#include "cfgedit/terminal_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/terminal/key_decoder.h"

namespace bingo::cfgedit {
namespace {

using platform::Charset;

// The characters the key decoder gives for bytes typed at once, as CP437 bytes.
std::string typed_through_the_decoder(std::string_view bytes, Charset charset) {
  platform::KeyDecoder decoder(charset);
  decoder.feed(bytes, std::chrono::seconds(0));
  std::string typed;
  while (const auto key = decoder.take(std::chrono::seconds(1))) {
    if (!key->is_extended()) typed.push_back(static_cast<char>(key->ch));
  }
  return typed;
}

// Every character the screens can show, given as the terminal shows it, is the byte
// typing it gives; the control range is refused as a key would be no character.
TEST(TerminalText, EveryGlyphBecomesTheByteTypingItGives) {
  // 00h shows as a blank, which is the blank's own byte.
  for (int byte = 1; byte < 256; ++byte) {
    const auto cp437 = static_cast<std::uint8_t>(byte);
    const std::string glyph(platform::cp437_glyph(cp437, Charset::Utf8));
    const Cp437Value value = cp437_from_terminal(glyph, Charset::Utf8);
    if (byte < 0x20 || byte == 0x7F) {
      EXPECT_NE(value.problem, Cp437Value::Problem::None) << byte;
      EXPECT_EQ(value.position, 1u) << byte;
      continue;
    }
    ASSERT_EQ(value.problem, Cp437Value::Problem::None) << byte;
    EXPECT_EQ(value.bytes, std::string(1, static_cast<char>(cp437))) << byte;
    EXPECT_EQ(value.bytes, typed_through_the_decoder(glyph, Charset::Utf8)) << byte;
    EXPECT_EQ(terminal_from_cp437(value.bytes, Charset::Utf8), glyph) << byte;
  }
}

TEST(TerminalText, RefusesWhatTypingWouldNotGiveWithItsPlace) {
  const struct {
    const char* text;
    Charset charset;
    Cp437Value::Problem problem;
    std::size_t position;
  } cases[] = {
      {"Caf\xC3\xA9", Charset::Utf8, Cp437Value::Problem::None, 0},
      {"10 \xE2\x82\xAC", Charset::Utf8, Cp437Value::Problem::NotInCodePage, 4},       // the euro sign
      {"\xC3\xA9\xE2\x82\xAC", Charset::Utf8, Cp437Value::Problem::NotInCodePage, 2},  // places count characters
      {"ab\x80", Charset::Utf8, Cp437Value::Problem::NotInCodePage, 3},                // a lone continuation byte
      {"a\xC3", Charset::Utf8, Cp437Value::Problem::NotInCodePage, 2},                 // cut short
      {"a\xC3z", Charset::Utf8, Cp437Value::Problem::NotInCodePage, 2},
      {"\xC1\x81", Charset::Utf8, Cp437Value::Problem::NotInCodePage, 1},              // an overlong A
      {"\xE0\x81\x81", Charset::Utf8, Cp437Value::Problem::NotInCodePage, 1},
      {"\xF0\x9F\x98\x80", Charset::Utf8, Cp437Value::Problem::NotInCodePage, 1},      // an emoji
      {"a\tb", Charset::Utf8, Cp437Value::Problem::Control, 2},
      {"ab\n", Charset::Utf8, Cp437Value::Problem::Control, 3},
      {"\x1B[A", Charset::Utf8, Cp437Value::Problem::Control, 1},
      {"del\x7F", Charset::Utf8, Cp437Value::Problem::Control, 4},
      {"plain", Charset::Ascii, Cp437Value::Problem::None, 0},
      {"Caf\xC3\xA9", Charset::Ascii, Cp437Value::Problem::NotInCodePage, 4},
  };
  for (const auto& c : cases) {
    const Cp437Value value = cp437_from_terminal(c.text, c.charset);
    EXPECT_EQ(value.problem, c.problem) << c.text;
    EXPECT_EQ(value.position, c.position) << c.text;
    if (c.problem == Cp437Value::Problem::None) {
      EXPECT_EQ(value.bytes, typed_through_the_decoder(c.text, c.charset)) << c.text;
    }
  }
  EXPECT_EQ(cp437_from_terminal("Caf\xC3\xA9", Charset::Utf8).bytes, "Caf\x82");
  EXPECT_EQ(terminal_from_cp437("Caf\x82 \xC4", Charset::Ascii), "Cafe -");
}

}  // namespace
}  // namespace bingo::cfgedit
