/*
 * Reads a line by keeping the typed text in one string and repainting the whole field before each
 * wait for a key. A key either changes the string or ends the loop, so no case in read_line has to
 * touch the screen itself.
 */
#include "cfgedit/line_input.h"

#include "platform/terminal/key.h"

namespace bingo::cfgedit {

namespace {

void show(platform::VideoMemory& video, int row, int column, std::uint8_t attr, std::string_view underlay,
          const std::string& typed) {
  // The underlay goes down first, so a character taken back uncovers its cell again: over "____",
  // typed "AB" shows "AB__", and after Backspace "A___". Only cells the underlay covers are
  // restored this way.
  for (std::size_t i = 0; i < underlay.size(); ++i) {
    video.put(row, column + static_cast<int>(i), platform::Cell{static_cast<std::uint8_t>(underlay[i]), attr});
  }
  for (std::size_t i = 0; i < typed.size(); ++i) {
    video.put(row, column + static_cast<int>(i), platform::Cell{static_cast<std::uint8_t>(typed[i]), attr});
  }
  // The cursor stands just after the last character; with max_length characters typed, that is one
  // cell beyond the field.
  video.set_cursor(row, column + static_cast<int>(typed.size()));
}

}  // namespace

std::string read_line(platform::Console& console, int row, int column, std::uint8_t attr,
                      std::string_view underlay, std::size_t max_length) {
  platform::VideoMemory& video = console.video();
  std::string typed;
  video.set_cursor_visible(true);
  for (;;) {
    show(video, row, column, attr, underlay, typed);
    const platform::Key key = console.wait_key();
    if (key.is_extended()) continue;
    switch (key.ch) {
      case platform::ascii::Enter:
        return typed;
      case platform::ascii::Backspace:
        if (!typed.empty()) typed.pop_back();
        break;
      case platform::ascii::Esc:
        typed.clear();
        break;
      default:
        // Control characters are not text; the field has room for max_length.
        if (key.ch >= 0x20 && typed.size() < max_length) typed.push_back(static_cast<char>(key.ch));
        break;
    }
  }
}

}  // namespace bingo::cfgedit
