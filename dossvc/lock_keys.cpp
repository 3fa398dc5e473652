/*
 * Passes on the console's insert state as a flag bit.
 */
#include "dossvc/lock_keys.h"

namespace bingo::dossvc {

LockKeys get_lock_keys(const platform::Console& console) {
  LockKeys keys;
  keys.insert = console.insert_on() ? 0x80 : 0;
  return keys;
}

}  // namespace bingo::dossvc
