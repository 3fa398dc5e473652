// A command-line value in the terminal's character set: never a crash; a value taken
// whole is exactly what the key decoder gives for the same bytes typed; a refusal names
// a place inside the value; a value taken goes back to the same bytes through the glyphs.
//
// Input: byte 0 picks the charset (bit 0); the rest is the value.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cfgedit/terminal_text.h"
#include "platform/terminal/key_decoder.h"

using bingo::platform::Charset;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Charset charset = (data[0] & 1) != 0 ? Charset::Ascii : Charset::Utf8;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bingo::cfgedit::Cp437Value value = bingo::cfgedit::cp437_from_terminal(text, charset);
  if (value.problem != bingo::cfgedit::Cp437Value::Problem::None) {
    if (value.position == 0 || value.position > text.size()) std::abort();
    return 0;
  }
  bingo::platform::KeyDecoder decoder(charset);
  decoder.feed(text, std::chrono::seconds(0));
  std::string typed;
  while (const auto key = decoder.take(std::chrono::seconds(1))) {
    if (key->is_extended()) std::abort();
    typed.push_back(static_cast<char>(key->ch));
  }
  if (typed != value.bytes) std::abort();
  if (charset == Charset::Utf8 &&
      bingo::cfgedit::cp437_from_terminal(bingo::cfgedit::terminal_from_cp437(value.bytes, charset), charset).bytes !=
          value.bytes) {
    std::abort();
  }
  return 0;
}
