// One whole NUMDRAW night over game files made from the input (the layout is in
// tests/reliability/night_check.h): never a crash, and the rules of check_night hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reliability/night_check.h"
#include "support/scratch_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bingo::testing::MemoryScratchDir scratch;
  scratch.clear();
  const std::string broken =
      bingo::reliability::check_night(scratch.path(), std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "check_night: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
