#pragma once
// The keyboard's lock-key flags, each as its masked bit of the BIOS flag byte.

#include <cstdint>

#include "platform/terminal/console.h"

namespace bingo::dossvc {

struct LockKeys {
  std::int16_t scroll = 0;  // 10h when on
  std::int16_t num = 0;     // 20h
  std::int16_t caps = 0;    // 40h
  std::int16_t insert = 0;  // 80h
};

// Only the Insert toggle is kept on this host; the other three read as off.
LockKeys get_lock_keys(const platform::Console& console);

}  // namespace bingo::dossvc
