#pragma once
// Bytes in memory by segment and offset, where a segment is a buffer of the program's
// own: moves, single bytes, and the buffer of a text variable. A byte outside its buffer
// is never read or written.

#include <cstdint>
#include <span>
#include <string>

namespace bingo::dossvc {

// Copies count bytes one at a time. Forward (backward 0): from the source offset upward
// to the destination offset. Backward (not 0): the block that begins one byte before
// each offset, from its highest byte downward, so source offset - 1 .. + count - 2 goes
// to destination offset - 1 .. + count - 2. The two segments may be the same buffer.
// A count of 0 or less copies nothing; a byte whose source or destination lies outside
// its buffer is skipped.
void move_memory(std::span<const std::uint8_t> source, std::int32_t source_offset,
                 std::span<std::uint8_t> destination, std::int32_t destination_offset, std::int16_t count,
                 std::int16_t backward);

// The byte at the offset, 0 to 255; an offset outside the buffer reads 0.
std::int16_t peek_byte(std::span<const std::uint8_t> segment, std::int32_t offset);
// Writes the low byte of value; an offset outside the buffer writes nothing.
void poke_byte(std::span<std::uint8_t> segment, std::int32_t offset, std::int16_t value);

// The segment that holds a text variable of the program: its bytes, to hand to
// read_block, move_memory, peek_byte and poke_byte.
std::span<std::uint8_t> data_segment(std::string& text);

}  // namespace bingo::dossvc
