#include "platform/files/shown_text.h"

#include <gtest/gtest.h>

namespace bingo::platform {
namespace {

TEST(ShownHostText, BlanksEveryControlAndEveryByteOutsideUtf8) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"/srv/bbs/bingo", "/srv/bbs/bingo"},
      {"/srv/caf\xC3\xA9/\xE2\x82\xAC/\xF0\x9F\x8E\xB2", "/srv/caf\xC3\xA9/\xE2\x82\xAC/\xF0\x9F\x8E\xB2"},
      {"a\x1B]0;title\x07z", "a ]0;title z"},          // an OSC title, ended by BEL
      {"a\x1B[2Jz", "a [2Jz"},                          // a CSI sequence
      {std::string("a\0b", 3), "a b"},                  // NUL
      {"a\x7Fz", "a z"},                                // DEL
      {"a\x9B" "2Jz", "a 2Jz"},                         // the 8-bit CSI, a byte alone
      {"a\xC2\x9D" "0;t\xC2\x9Cz", "a 0;t z"},          // OSC and ST as UTF-8 characters
      {"\xC5\x9B\xC4\x9B", "\xC5\x9B\xC4\x9B"},         // letters whose second byte is 9Bh pass
      {"a\xC3z", "a z"},                                // a character cut short
      {"a\xC0\xAFz", "a  z"},                           // an overlong "/"
      {"a\xED\xA0\x80z", "a   z"},                      // a surrogate
      {"a\xF4\x90\x80\x80z", "a    z"},                 // past U+10FFFF
      {"\xE9t\xE9", " t "},                             // Latin-1 bytes
  };
  for (const Case& c : cases) EXPECT_EQ(shown_host_text(c.text), c.shown) << c.text;
}

TEST(ShownName, BlanksCp437ControlsByteForByte) {
  // 80h to 9Ah are letters in code page 437 (a name's accents); only 9Bh is taken for CSI.
  EXPECT_EQ(shown_name("J\x1B]0;x\x07\x81\x9B\x7F\x01z"), "J ]0;x \x81   z");
}

}  // namespace
}  // namespace bingo::platform
