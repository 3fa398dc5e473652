/*
 * Builds the waiting calls on the back end's next_input, showing the screen first and keeping the
 * Insert toggle in step.
 */
#include "platform/terminal/console.h"

#include <variant>

namespace bingo::platform {

Key Console::wait_key() {
  present();
  for (;;) {
    const Input input = next_input();
    if (const Key* key = std::get_if<Key>(&input)) {
      // Switched before the key is returned, so insert_on() already gives the new state to the
      // caller.
      if (key->is_scan(scan::Insert)) insert_on_ = !insert_on_;
      return *key;
    }
  }
}

Input Console::wait_input() {
  present();
  const Input input = next_input();
  if (const Key* key = std::get_if<Key>(&input); key != nullptr && key->is_scan(scan::Insert)) {
    insert_on_ = !insert_on_;
  }
  return input;
}

Input Console::wait_key_or_click() {
  for (;;) {
    Input input = wait_input();
    if (is_key_or_click(input)) return input;
  }
}

}  // namespace bingo::platform
