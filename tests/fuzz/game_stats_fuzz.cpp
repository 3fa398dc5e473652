// Bingo.000 as the door or a sysop's editor may leave it. Never a crash, and the rules of
// check_game_stats (tests/reliability/game_file_checks.h) hold for every input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reliability/game_file_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken =
      bingo::reliability::check_game_stats(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "check_game_stats: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
