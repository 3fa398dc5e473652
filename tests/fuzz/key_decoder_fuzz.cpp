// The terminal's bytes as the key decoder receives them, in chunks at chosen times: never
// a crash, never more keys or mouse events than bytes, and once the longest timeout has
// passed after the last byte nothing is left pending.
//
// Input: byte 0 picks the charset (bit 0) and mouse reports (bit 1); then chunks of
// [gap in ms][length][bytes].

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/terminal/key_decoder.h"

using bingo::platform::Charset;
using bingo::platform::Key;
using bingo::platform::KeyDecoder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  KeyDecoder decoder((data[0] & 1) != 0 ? Charset::Ascii : Charset::Utf8, (data[0] & 2) != 0);
  KeyDecoder::Time now{};
  std::size_t fed = 0;
  std::size_t keys = 0;
  std::size_t at = 1;
  while (at + 2 <= size) {
    now += std::chrono::milliseconds(data[at]);
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data + at + 2), length), now);
    fed += length;
    at += 2 + length;
    // Take some of the keys now, leave others for later, as a program between key waits.
    for (int taken = 0; taken < 3 && decoder.take_input(now); ++taken) ++keys;
  }
  if (std::optional<KeyDecoder::Time> deadline = decoder.deadline(); deadline && *deadline < now) {
    // A deadline already passed is decided by the next look at the keyboard.
    (void)decoder.key_waiting(now);
  }
  now += std::max(KeyDecoder::kEscTimeout, KeyDecoder::kMouseReportTimeout) + std::chrono::milliseconds(1);
  while (decoder.take_input(now)) ++keys;
  if (decoder.key_waiting(now) || decoder.deadline()) std::abort();
  if (keys > fed) std::abort();
  return 0;
}
