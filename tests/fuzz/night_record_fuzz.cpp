// The record of the last night, read back from the state directory (which the door's
// account owns when root's run became it). Never a crash, and what reads as a record
// writes out as one that reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "numdraw/keeping/night_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<bingo::numdraw::NightRecord> record = bingo::numdraw::parse_night_record(bytes);
  if (!record) return 0;
  record->version = 2;  // written always as the newest
  if (bingo::numdraw::parse_night_record(bingo::numdraw::night_record_bytes(*record)) != record) {
    std::fprintf(stderr, "night record: what was read does not read back the same once written\n");
    std::abort();
  }
  return 0;
}
