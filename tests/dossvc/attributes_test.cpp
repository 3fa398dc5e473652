#include "dossvc/attributes.h"

#include <gtest/gtest.h>

namespace bingo::dossvc {
namespace {

TEST(MakeAttribute, CombinesForegroundAndBackgroundWithItsSpecialCases) {
  struct Case {
    std::int16_t foreground, background, expected;
  };
  const Case cases[] = {
      {15, 4, 0x4F},  // bright white on red
      {14, 3, 62},
      {0, 15, 112},   // the background is taken mod 8
      {0, 8, 0},
      {8, 0, 7},      // 8 is the packed image's run marker, so dark grey on black becomes 7
      {16, 0, 128},   // foregrounds 16 to 31 blink
      {31, 1, 159},
      {33, 2, 33},    // the foreground is taken mod 32
      {7, 0, 7},
      {-1, 0, -1},    // remainders keep the sign of the dividend
      {0, -1, -16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(make_attribute(c.foreground, c.background), c.expected)
        << "foreground " << c.foreground << ", background " << c.background;
  }
}

TEST(MakeAttribute, ExtendedFormTakesBrightAndBlinkFlags) {
  struct Case {
    std::int16_t foreground, background, bright, blink, expected;
  };
  const Case cases[] = {
      {7, 1, 1, 0, 0x1F},
      {4, 0, 0, 1, 0x84},
      {0, 0, 1, 0, 7},      // dark grey on black is turned into 7 here too
      {9, 2, 0, 0, 0x21},   // the foreground is taken mod 8
      {15, 9, 1, 1, 0x9F},  // any nonzero flag counts
      {3, 6, 5, -1, 0xEB},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(make_attribute_ex(c.foreground, c.background, c.bright, c.blink), c.expected)
        << c.foreground << "," << c.background << "," << c.bright << "," << c.blink;
  }
}

TEST(SplitAttribute, GivesTheFourFieldsAsSmallValues) {
  struct Case {
    std::int16_t attribute;
    AttributeParts expected;
  };
  const Case cases[] = {
      {0x9F, {7, 1, 1, 1}},
      {0x4E, {6, 4, 1, 0}},
      {0x07, {7, 0, 0, 0}},
      {0x70, {0, 7, 0, 0}},
      {0xF0, {0, 7, 0, 1}},
  };
  for (const Case& c : cases) {
    const AttributeParts parts = split_attribute(c.attribute);
    EXPECT_EQ(parts.foreground, c.expected.foreground) << c.attribute;
    EXPECT_EQ(parts.background, c.expected.background) << c.attribute;
    EXPECT_EQ(parts.bright, c.expected.bright) << c.attribute;
    EXPECT_EQ(parts.blink, c.expected.blink) << c.attribute;
  }
}

TEST(UnpackFields, SplitsTheWordAndIgnoresTheTopTwoBits) {
  struct Case {
    std::uint16_t word;
    PackedFields expected;
  };
  const Case cases[] = {
      {0x1234, {4, 3, 8, 0, 1}},
      {0xFFFF, {15, 3, 15, 3, 3}},
      {0xC000, {0, 0, 0, 0, 0}},
      {0x2C5A, {10, 1, 1, 3, 2}},
  };
  for (const Case& c : cases) {
    const PackedFields f = unpack_fields(c.word);
    EXPECT_EQ(f.bits_0_3, c.expected.bits_0_3) << std::hex << c.word;
    EXPECT_EQ(f.bits_4_5, c.expected.bits_4_5) << std::hex << c.word;
    EXPECT_EQ(f.bits_6_9, c.expected.bits_6_9) << std::hex << c.word;
    EXPECT_EQ(f.bits_10_11, c.expected.bits_10_11) << std::hex << c.word;
    EXPECT_EQ(f.bits_12_13, c.expected.bits_12_13) << std::hex << c.word;
  }
}

}  // namespace
}  // namespace bingo::dossvc
