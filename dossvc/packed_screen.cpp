#include <cstddef>

#include "dossvc/video.h"

namespace bingo::dossvc {

namespace {

constexpr std::uint8_t kAttributeRunMarker = 0x08;
constexpr std::uint8_t kCharacterRunMarker = 0x1A;
constexpr std::size_t kRunRecordLength = 4;  // marker, value, 16-bit little-endian count

// Expands one half of a packed image into every second byte of destination from `first`.
// Returns false for a damaged half; with `write` false it only checks.
bool expand_half(std::span<const std::uint8_t> source, std::size_t begin, std::size_t length,
                 std::uint8_t marker, std::span<std::uint8_t> destination, std::size_t first, bool write) {
  if (begin > source.size() || length > source.size() - begin) return false;
  const std::size_t end = begin + length;
  std::size_t out = first;
  for (std::size_t at = begin; at < end;) {
    std::uint8_t value = source[at];
    std::size_t count = 1;
    if (value == marker) {
      if (end - at < kRunRecordLength) return false;
      value = source[at + 1];
      count = source[at + 2] | (std::size_t{source[at + 3]} << 8);
      if (count == 0) return false;
      at += kRunRecordLength;
    } else {
      at += 1;
    }
    // The run's last byte lands at out + 2 * (count - 1); it must lie inside destination.
    if (out >= destination.size() || (destination.size() - 1 - out) / 2 < count - 1) return false;
    if (write) {
      for (std::size_t k = 0; k < count; ++k) destination[out + 2 * k] = value;
    }
    out += 2 * count;
  }
  return true;
}

}  // namespace

bool unpack_screen(std::span<const std::uint8_t> source, std::uint32_t source_offset,
                   std::span<std::uint8_t> destination, std::uint32_t destination_offset,
                   std::uint16_t attribute_length, std::uint16_t character_length) {
  // A cell is its character byte, then its attribute byte.
  const std::size_t attributes_at = source_offset;
  const std::size_t characters_at = attributes_at + attribute_length;
  const std::size_t first_attribute = std::size_t{destination_offset} + 1;
  const std::size_t first_character = destination_offset;
  // A damaged image leaves the destination untouched: check both halves, then write.
  for (const bool write : {false, true}) {
    if (!expand_half(source, attributes_at, attribute_length, kAttributeRunMarker, destination,
                     first_attribute, write) ||
        !expand_half(source, characters_at, character_length, kCharacterRunMarker, destination,
                     first_character, write)) {
      return false;
    }
  }
  return true;
}

}  // namespace bingo::dossvc
