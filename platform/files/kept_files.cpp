#include "platform/files/kept_files.h"

namespace bingo::platform {

namespace {

// Up to eight bytes as one number, the first the lowest, whatever the machine's order.
std::uint64_t little_endian_word(std::string_view bytes) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return word;
}

}  // namespace

std::uint64_t word_checksum(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t sum = 0xcbf29ce484222325ULL ^ (bytes.size() * kMultiplier);
  auto mix = [&sum](std::uint64_t word) {
    sum = (sum ^ word) * kMultiplier;
    sum ^= sum >> 32;
  };
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    mix(little_endian_word(bytes.substr(at, 8)));
  }
  if (at < bytes.size()) mix(little_endian_word(bytes.substr(at)));
  // The last words reach every bit of the sum.
  sum ^= sum >> 33;
  sum *= 0xff51afd7ed558ccdULL;
  sum ^= sum >> 33;
  return sum;
}

std::uint64_t content_checksum(std::string_view bytes) {
  std::uint64_t sum = 0xcbf29ce484222325ULL;
  for (char c : bytes) {
    // The cast keeps a byte such as 0xFF from being sign-extended over the upper bits where char
    // is signed. XOR comes before the multiplication; swapping them would change every sum.
    sum ^= static_cast<unsigned char>(c);
    sum *= 0x100000001b3ULL;
  }
  return sum;
}

}  // namespace bingo::platform
