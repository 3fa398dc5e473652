#pragma once
// The mouse as the terminal reports it (SGR reports, xterm's mode 1006): which button
// did what on which cell. What the keyboard and the mouse give together is an Input.

#include <cstdint>
#include <variant>

#include "platform/terminal/key.h"

namespace bingo::platform {

enum class MouseButton : std::uint8_t {
  Left,
  Middle,
  Right,
  WheelUp,
  WheelDown,
  WheelLeft,
  WheelRight,
  None,   // a motion with no button held
  Other,  // the extra buttons 8 to 11
};

enum class MouseAction : std::uint8_t { Press, Release, Motion };

// Row and column of the cell, from 1 as the screen counts them (they may lie beyond the
// 80 x 25 screen on a larger terminal).
struct MouseEvent {
  MouseButton button = MouseButton::Left;
  MouseAction action = MouseAction::Press;
  int row = 1;
  int column = 1;

  static constexpr MouseEvent click(int row, int column) {
    return MouseEvent{MouseButton::Left, MouseAction::Press, row, column};
  }
  // A click is the left button pressed: what the programs answer as they answer a key.
  constexpr bool is_click() const { return button == MouseButton::Left && action == MouseAction::Press; }
  constexpr bool is_wheel() const {
    return action == MouseAction::Press && (button == MouseButton::WheelUp || button == MouseButton::WheelDown);
  }
  friend constexpr bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

using Input = std::variant<Key, MouseEvent>;

// What a program waiting for a key takes as one: a key or a click (a turn of the wheel, a
// release or a motion is not).
constexpr bool is_key_or_click(const Input& input) {
  if (const MouseEvent* mouse = std::get_if<MouseEvent>(&input)) return mouse->is_click();
  return true;
}

}  // namespace bingo::platform
