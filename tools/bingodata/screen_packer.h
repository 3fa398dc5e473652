#pragma once
// Packing a screen image for the help file: each half (attributes, then characters) as
// bytes with run records (marker, value, 16-bit little-endian count) for runs of 4 or
// more equal bytes and for every byte equal to the marker, which cannot stand for itself.

#include <cstdint>
#include <string>
#include <string_view>

namespace bingo::bingodata {

inline constexpr std::uint8_t kAttributeRunMarker = 0x08;
inline constexpr std::uint8_t kCharacterRunMarker = 0x1A;

std::string pack_half(std::string_view bytes, std::uint8_t marker);

}  // namespace bingo::bingodata
