#pragma once
// What the Windows console gives and takes, as the PC's keys, mouse and cells: its input
// records (ReadConsoleInputW) turned into PC keys and mouse events, and video memory's
// cells turned into its CHAR_INFO cells (WriteConsoleOutputW). Pure, so that the
// translation is tested on any host; the numbers are the console's own (wincon.h), which
// are fixed by its binary interface.

#include <cstdint>
#include <optional>

#include "platform/terminal/key.h"
#include "platform/terminal/mouse.h"
#include "platform/terminal/video_memory.h"

namespace bingo::platform {

namespace console_key_state {
inline constexpr std::uint32_t kShift = 0x0010;  // SHIFT_PRESSED
}  // namespace console_key_state

// A KEY_EVENT_RECORD pressed down: the virtual key, and the character typed (0: none).
struct ConsoleKeyRecord {
  std::uint16_t virtual_key = 0;
  char16_t character = 0;
  std::uint32_t control_state = 0;
};

// The PC key the BIOS gives for it: a character of code page 437 (Enter, Backspace, Esc,
// the Ctrl letters among them), an extended key by its scan code (the arrows, the editing
// keys, F1 to F12, Shift+Tab), or nothing (a Shift, Ctrl or Alt alone, a character the
// code page lacks).
std::optional<Key> pc_key_from_console(const ConsoleKeyRecord& record);

// A MOUSE_EVENT_RECORD: the cell from the buffer's top left (0, 0), the buttons held now,
// and the event's flags.
struct ConsoleMouseRecord {
  int x = 0;
  int y = 0;
  std::uint32_t button_state = 0;
  std::uint32_t event_flags = 0;
};

// The console tells which buttons are held after the event, not which one changed, so the
// caller keeps the last state in `held`. Nothing for a double click's second report (the
// press came before it) or a change no button made.
std::optional<MouseEvent> pc_mouse_from_console(const ConsoleMouseRecord& record, std::uint32_t& held);

// A CHAR_INFO cell: the glyph as UTF-16 and the attribute word. The PC's attribute byte is
// the console's own, foreground blue, green, red and intensity in the low nibble and the
// background's three colours above, but for its top bit: the PC blinks the cell there
// (as the terminal back end shows it), where the console would brighten the background.
// The console has no blink, so the bit is left out and the background stays as the PC
// shows it.
struct ConsoleCell {
  char16_t glyph = u' ';
  std::uint16_t attributes = 0x07;
  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};
ConsoleCell console_cell(Cell cell);

// CONSOLE_CURSOR_INFO's size: the percentage of the cell the cursor fills.
int console_cursor_percent(CursorShape shape);

}  // namespace bingo::platform
