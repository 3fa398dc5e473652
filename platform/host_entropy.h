#pragma once
// 64 bits from the host to seed the draw with: on Linux the clocks' nanoseconds, on
// Windows the system's random source. Never fails and never waits.

#include <cstdint>

namespace bingo::platform {

std::uint64_t host_entropy();

}  // namespace bingo::platform
