// The packed screen image of a help page, unpacked into a destination of any size at any
// offset: nothing is written outside the destination (the sanitizer watches its edges),
// and nothing before the destination offset changes.
//
// Input: attribute length (2 bytes), character length (2), destination size in cells (1),
// source offset (1), destination offset (2), then the packed streams.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "dossvc/video.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const auto attribute_length = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  const auto character_length = static_cast<std::uint16_t>(data[2] | (data[3] << 8));
  const std::size_t destination_cells = std::size_t{data[4]} * 20;
  const std::uint32_t source_offset = data[5];
  const std::uint32_t destination_offset = static_cast<std::uint32_t>(data[6] | (data[7] << 8));
  // Exactly the source bytes, so that a read past them is seen.
  const std::vector<std::uint8_t> source(data + 8, data + size);
  std::vector<std::uint8_t> destination(destination_cells * 2, 0xA5);

  (void)bingo::dossvc::unpack_screen(source, source_offset, destination, destination_offset, attribute_length,
                                     character_length);
  for (std::size_t i = 0; i < destination.size() && i < destination_offset; ++i) {
    if (destination[i] != 0xA5) std::abort();
  }
  return 0;
}
