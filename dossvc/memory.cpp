/*
 * Works on caller-owned buffers and checks each offset through inside before touching a byte, so a
 * bad offset skips that byte or reads 0 instead of failing. data_segment returns a view, not a
 * copy: writes change the string itself, and resizing the string can leave the view dangling.
 */
#include "dossvc/memory.h"

namespace bingo::dossvc {

namespace {

// The sign is tested first because the unsigned cast would turn -1 into a huge value.
bool inside(std::size_t size, std::int64_t offset) { return offset >= 0 && static_cast<std::uint64_t>(offset) < size; }

}  // namespace

void move_memory(std::span<const std::uint8_t> source, std::int32_t source_offset,
                 std::span<std::uint8_t> destination, std::int32_t destination_offset, std::int16_t count,
                 std::int16_t backward) {
  auto copy_byte = [&](std::int64_t from, std::int64_t to) {
    if (inside(source.size(), from) && inside(destination.size(), to)) {
      destination[static_cast<std::size_t>(to)] = source[static_cast<std::size_t>(from)];
    }
  };
  if (backward == 0) {
    // One byte at a time on purpose: an overlapping upward copy repeats bytes as the
    // DOS routine's did.
    for (std::int64_t i = 0; i < count; ++i) copy_byte(source_offset + i, destination_offset + i);
  } else {
    // Going downward keeps an overlapping upward move intact: source offset 1, destination offset
    // 2 and count 3 copy byte 2 to 3, 1 to 2, then 0 to 1.
    for (std::int64_t i = count - 1; i >= 0; --i) copy_byte(source_offset - 1 + i, destination_offset - 1 + i);
  }
}

std::int16_t peek_byte(std::span<const std::uint8_t> segment, std::int32_t offset) {
  return inside(segment.size(), offset) ? segment[static_cast<std::size_t>(offset)] : 0;
}

void poke_byte(std::span<std::uint8_t> segment, std::int32_t offset, std::int16_t value) {
  if (inside(segment.size(), offset)) segment[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
}

std::span<std::uint8_t> data_segment(std::string& text) {
  return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

}  // namespace bingo::dossvc
