// "Winners", the high-score table. Never a crash, and the rules of
// check_high_scores (tests/reliability/game_file_checks.h) hold for every input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reliability/game_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken =
      bingo::reliability::check_high_scores(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "check_high_scores: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
