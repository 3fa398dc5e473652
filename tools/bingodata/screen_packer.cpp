/*
 * Run-length packs one half of a screen, taking the longest run at each position from left to
 * right.
 */
#include "tools/bingodata/screen_packer.h"

#include <algorithm>

namespace bingo::bingodata {

namespace {
constexpr std::size_t kShortestRun = 4;  // a run record is 4 bytes: shorter runs are cheaper as they are
// The most a 16-bit count can hold; a longer run is split.
constexpr std::size_t kLongestRun = 0xFFFF;
}  // namespace

std::string pack_half(std::string_view bytes, std::uint8_t marker) {
  std::string packed;
  for (std::size_t at = 0; at < bytes.size();) {
    const char value = bytes[at];
    std::size_t run = 1;
    while (at + run < bytes.size() && bytes[at + run] == value && run < kLongestRun) ++run;
    // A single marker byte also takes a full record: 1A becomes 1A 1A 01 00.
    if (run >= kShortestRun || static_cast<std::uint8_t>(value) == marker) {
      packed.push_back(static_cast<char>(marker));
      packed.push_back(value);
      packed.push_back(static_cast<char>(run & 0xFF));
      packed.push_back(static_cast<char>(run >> 8));
    } else {
      packed.append(run, value);
    }
    at += run;
  }
  return packed;
}

}  // namespace bingo::bingodata
