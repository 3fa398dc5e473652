#include "platform/host_entropy.h"

#include <windows.h>
#include <bcrypt.h>

namespace bingo::platform {

// BCryptGenRandom with the system's preferred generator (no algorithm handle to open).
// Should it ever fail, the clocks stand in, as on Linux: the wall clock in 100 ns ticks
// and the performance counter, turned half about.
std::uint64_t host_entropy() {
  std::uint64_t bits = 0;
  if (BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&bits), sizeof bits,
                                       BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return bits;
  }
  FILETIME wall{};
  ::GetSystemTimePreciseAsFileTime(&wall);
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  const std::uint64_t ticks = (std::uint64_t{wall.dwHighDateTime} << 32) | wall.dwLowDateTime;
  const auto count = static_cast<std::uint64_t>(counter.QuadPart);
  return ticks ^ (count << 32 | count >> 32);
}

}  // namespace bingo::platform
