#include "platform/terminal/console_records.h"

#include "platform/terminal/cp437.h"

namespace bingo::platform {

namespace {

// The virtual keys of wincon.h / winuser.h that are extended PC keys.
std::optional<std::uint8_t> extended_scan(std::uint16_t virtual_key) {
  constexpr std::uint16_t kF1 = 0x70;   // VK_F1 .. VK_F10 are 70h .. 79h
  constexpr std::uint16_t kF11 = 0x7A;  // VK_F11, VK_F12
  if (virtual_key >= kF1 && virtual_key < kF1 + 10) return static_cast<std::uint8_t>(scan::F1 + (virtual_key - kF1));
  switch (virtual_key) {
    case kF11: return scan::F11;
    case kF11 + 1: return scan::F12;
    case 0x21: return scan::PgUp;    // VK_PRIOR
    case 0x22: return scan::PgDn;    // VK_NEXT
    case 0x23: return scan::End;     // VK_END
    case 0x24: return scan::Home;    // VK_HOME
    case 0x25: return scan::Left;    // VK_LEFT
    case 0x26: return scan::Up;      // VK_UP
    case 0x27: return scan::Right;   // VK_RIGHT
    case 0x28: return scan::Down;    // VK_DOWN
    case 0x2D: return scan::Insert;  // VK_INSERT
    case 0x2E: return scan::Delete;  // VK_DELETE
    default: return std::nullopt;
  }
}

// DOS gives Shift+Tab as the extended key 15.
constexpr std::uint8_t kShiftTabScan = 15;

// MOUSE_EVENT_RECORD's buttons and flags.
constexpr std::uint32_t kLeftButton = 0x0001;    // FROM_LEFT_1ST_BUTTON_PRESSED
constexpr std::uint32_t kRightButton = 0x0002;   // RIGHTMOST_BUTTON_PRESSED
constexpr std::uint32_t kMiddleButton = 0x0004;  // FROM_LEFT_2ND_BUTTON_PRESSED
constexpr std::uint32_t kButtons = kLeftButton | kRightButton | kMiddleButton;
constexpr std::uint32_t kMoved = 0x0001;         // MOUSE_MOVED
constexpr std::uint32_t kDoubleClick = 0x0002;   // DOUBLE_CLICK
constexpr std::uint32_t kWheeled = 0x0004;       // MOUSE_WHEELED
constexpr std::uint32_t kHorizontalWheeled = 0x0008;  // MOUSE_HWHEELED

MouseButton button_of(std::uint32_t bit) {
  if (bit == kLeftButton) return MouseButton::Left;
  if (bit == kMiddleButton) return MouseButton::Middle;
  return MouseButton::Right;
}

}  // namespace

std::optional<Key> pc_key_from_console(const ConsoleKeyRecord& record) {
  // The editing keys and the keypad's give no character; a character comes first, so
  // that the keypad's digits with Num Lock on are digits.
  if (record.character == 0) {
    if (auto code = extended_scan(record.virtual_key)) return Key::extended(*code);
    return std::nullopt;
  }
  if (record.character == u'\t' && (record.control_state & console_key_state::kShift) != 0) {
    return Key::extended(kShiftTabScan);
  }
  // Ctrl+Backspace types DEL (7Fh), which the PC keyboard gives as a Backspace too.
  if (record.character == 0x7F) return Key::character(ascii::Backspace);
  // Ctrl+Enter types a line feed; the PC's Enter is CR either way.
  if (record.character == u'\n') return Key::character(ascii::Enter);
  if (record.character < 0x80) return Key::character(static_cast<std::uint8_t>(record.character));
  if (auto byte = cp437_from_code_point(record.character)) return Key::character(*byte);
  return std::nullopt;
}

std::optional<MouseEvent> pc_mouse_from_console(const ConsoleMouseRecord& record, std::uint32_t& held) {
  MouseEvent event;
  event.row = record.y + 1;
  event.column = record.x + 1;
  if ((record.event_flags & (kWheeled | kHorizontalWheeled)) != 0) {
    // The high word is the wheel's turn, signed: positive away from the user (up), or right.
    const auto turn = static_cast<std::int16_t>(record.button_state >> 16);
    const bool vertical = (record.event_flags & kWheeled) != 0;
    event.button = vertical ? (turn > 0 ? MouseButton::WheelUp : MouseButton::WheelDown)
                            : (turn > 0 ? MouseButton::WheelRight : MouseButton::WheelLeft);
    event.action = MouseAction::Press;
    return event;
  }
  const std::uint32_t now = record.button_state & kButtons;
  if ((record.event_flags & kDoubleClick) != 0) {
    held = now;
    return std::nullopt;
  }
  const std::uint32_t pressed = now & ~held;
  const std::uint32_t released = held & ~now;
  if (pressed != 0 || released != 0) {
    // One change a report; the lowest button first should two change at once.
    const std::uint32_t changed = pressed != 0 ? pressed & (~pressed + 1) : released & (~released + 1);
    held ^= changed;
    event.button = button_of(changed);
    event.action = pressed != 0 ? MouseAction::Press : MouseAction::Release;
    return event;
  }
  if ((record.event_flags & kMoved) != 0) {
    event.button = now == 0 ? MouseButton::None : button_of(now & (~now + 1));
    event.action = MouseAction::Motion;
    return event;
  }
  return std::nullopt;
}

ConsoleCell console_cell(Cell cell) {
  constexpr std::uint8_t kBlink = 0x80;
  return ConsoleCell{static_cast<char16_t>(cp437_code_point(cell.ch)), static_cast<std::uint16_t>(cell.attr & ~kBlink)};
}

int console_cursor_percent(CursorShape shape) {
  // Eight scan lines a cell; the console takes 1 to 100.
  const int lines = shape.end_line >= shape.start_line ? shape.end_line - shape.start_line + 1 : 8;
  const int percent = lines * 100 / 8;
  return percent < 1 ? 1 : percent > 100 ? 100 : percent;
}

}  // namespace bingo::platform
