#pragma once
// A click answered with the keys it stands for: each part of the interface turns a click
// on it into the very keys a sysop would press for the same thing (moving to a menu and
// Enter, Left or Right to a column, ...), and those keys are read before the next key or
// click. One path serves the keyboard and the mouse, so a click can do nothing no key does.

#include <deque>
#include <variant>

#include "platform/terminal/console.h"
#include "platform/terminal/key.h"
#include "platform/terminal/mouse.h"

namespace bingo::tui {

class ClickKeys {
 public:
  // The next key: one that a click stood for, or the next key from the console. A mouse
  // event goes to `keys_for(event, *this)`, which adds the keys it stands for (none: the
  // event is ignored).
  template <class KeysFor>
  platform::Key next(platform::Console& console, KeysFor&& keys_for) {
    for (;;) {
      if (!keys_.empty()) {
        const platform::Key key = keys_.front();
        keys_.pop_front();
        return key;
      }
      const platform::Input input = console.wait_input();
      if (const platform::Key* key = std::get_if<platform::Key>(&input)) return *key;
      keys_for(std::get<platform::MouseEvent>(input), *this);
    }
  }

  void add(platform::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) keys_.push_back(key);
  }

 private:
  std::deque<platform::Key> keys_;
};

// Whether the event's cell lies in the rectangle (rows and columns from 1).
constexpr bool lands_in(const platform::MouseEvent& event, int top, int left, int rows, int columns) {
  return event.row >= top && event.row < top + rows && event.column >= left && event.column < left + columns;
}

}  // namespace bingo::tui
