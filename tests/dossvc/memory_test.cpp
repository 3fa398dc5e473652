/*
 * Copies blocks within and between byte buffers in both directions, then reads and writes single
 * bytes, with offsets inside and outside the bounds. The last argument of move_memory chooses the
 * direction and also how the offsets are read: a backward move takes blocks that start one byte
 * before them. data_segment gives these routines a string's own bytes to work on.
 */
#include "dossvc/memory.h"

#include <gtest/gtest.h>

#include <array>

namespace bingo::dossvc {
namespace {

using Bytes = std::array<std::uint8_t, 20>;

Bytes counting() {
  Bytes bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

TEST(MoveMemory, BackwardMovesTheBlockOneBeforeTheOffsets) {
  Bytes bytes = counting();
  // Bytes 11 to 14 lie in both blocks, so a copy from the low end would overwrite them before
  // reading them.
  move_memory(bytes, 11, bytes, 12, 5, 1);
  // Bytes 10 to 14 go to 11 to 15: a gap opens at 10, which keeps its old value.
  EXPECT_EQ(bytes, (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 11, 12, 13, 14, 16, 17, 18, 19}));
}

TEST(MoveMemory, ForwardCopiesUpwardByteByByte) {
  Bytes bytes = counting();
  move_memory(bytes, 2, bytes, 10, 3, 0);
  EXPECT_EQ(bytes[10], 2);
  EXPECT_EQ(bytes[12], 4);
  EXPECT_EQ(bytes[13], 13);

  Bytes overlapping = counting();
  move_memory(overlapping, 4, overlapping, 5, 4, 0);  // upward over itself repeats byte 4
  EXPECT_EQ(overlapping, (Bytes{0, 1, 2, 3, 4, 4, 4, 4, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

// Bytes are dropped one by one at the edges, not the whole move. In "backward destination before
// the start" source bytes 0 to 2 go to -1 to 1: the first is lost, and the values 2 and 3 land at
// 0 and 1.
TEST(MoveMemory, BetweenBuffersAndNothingOutsideThem) {
  struct Case {
    const char* title;
    std::int32_t source_offset;
    std::int32_t destination_offset;
    std::int16_t count;
    std::int16_t backward;
    std::array<std::uint8_t, 6> destination;
  };
  const std::array<std::uint8_t, 4> source{1, 2, 3, 4};
  const Case cases[] = {
      {"count 0", 0, 0, 0, 0, {9, 9, 9, 9, 9, 9}},
      {"negative count", 0, 0, -3, 1, {9, 9, 9, 9, 9, 9}},
      {"whole source", 0, 1, 4, 0, {9, 1, 2, 3, 4, 9}},
      {"source runs out", 2, 0, 4, 0, {3, 4, 9, 9, 9, 9}},
      {"destination runs out", 0, 4, 4, 0, {9, 9, 9, 9, 1, 2}},
      {"backward from offset 0 skips byte -1", 0, 1, 3, 1, {9, 1, 2, 9, 9, 9}},
      {"backward destination before the start", 1, 0, 3, 1, {2, 3, 9, 9, 9, 9}},
      {"far outside", 30000, -30000, 100, 0, {9, 9, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 6> destination;
    destination.fill(9);
    move_memory(source, c.source_offset, destination, c.destination_offset, c.count, c.backward);
    EXPECT_EQ(destination, c.destination) << c.title;
  }
}

TEST(PeekPoke, InsideAndOutsideTheSegment) {
  std::array<std::uint8_t, 3> segment{0x00, 0xFF, 0x7F};
  EXPECT_EQ(peek_byte(segment, 1), 255);
  EXPECT_EQ(peek_byte(segment, 3), 0);
  EXPECT_EQ(peek_byte(segment, -1), 0);
  poke_byte(segment, 0, 0x141);  // the low byte
  // Writes outside the segment are ignored, as the final comparison shows.
  poke_byte(segment, 3, 1);
  poke_byte(segment, -1, 1);
  EXPECT_EQ(segment, (std::array<std::uint8_t, 3>{0x41, 0xFF, 0x7F}));
}

TEST(DataSegment, IsTheTextItself) {
  std::string text = "Bingo";
  // "Bing" moves up by one over the o, giving "BBing", and the poke then turns the second B into
  // r.
  move_memory(data_segment(text), 1, data_segment(text), 2, 4, 1);  // a gap after the B
  poke_byte(data_segment(text), 1, 'r');
  EXPECT_EQ(text, "Bring");
  EXPECT_EQ(data_segment(text).size(), 5u);
}

}  // namespace
}  // namespace bingo::dossvc
