#include "numdraw/night/transcript.h"

#include <gtest/gtest.h>

namespace bingo::numdraw {
namespace {

TEST(Transcript, LinesAreUtf8WithoutControlBytesAndReachTheSink) {
  Transcript transcript;
  std::vector<std::string> sent;
  transcript.set_sink([&](std::string_view line) { sent.emplace_back(line); });
  // An ESC, a bell and CP437 letters in a player's name.
  transcript.add("Player", "J\x1B[2J\x07\x8E\x94RG \xE1");
  ASSERT_EQ(transcript.lines().size(), 1u);
  EXPECT_EQ(transcript.lines()[0], "Player: J\u2190[2J\u2022\u00C4\u00F6RG \u00DF");
  EXPECT_EQ(sent, transcript.lines());
  for (unsigned char c : transcript.lines()[0]) EXPECT_GE(c, 0x20);
}

}  // namespace
}  // namespace bingo::numdraw
