/*
 * Types bytes into video memory as cells in the current attribute, reading the cursor from there
 * and storing it back each time; control bytes such as LF are drawn, not obeyed.
 */
#include "platform/terminal/text_output.h"

namespace bingo::platform {

void TextOutput::write(std::string_view text) {
  for (char c : text) {
    int row = video_.cursor_row();
    int column = video_.cursor_column();
    video_.put(row, column, Cell{static_cast<std::uint8_t>(c), attr_});
    if (column < kScreenColumns) {
      video_.set_cursor(row, column + 1);
    } else {
      // Wraps at once, so filling row 25 to its last column already scrolls.
      new_line();
    }
  }
}

void TextOutput::new_line() {
  int row = video_.cursor_row();
  if (row >= kScreenRows) {
    video_.scroll_up(1, kScreenRows, attr_);
    video_.set_cursor(kScreenRows, 1);
  } else {
    video_.set_cursor(row + 1, 1);
  }
}

void TextOutput::clear_screen() {
  video_.fill(Cell{0x20, attr_});
  video_.set_cursor(1, 1);
}

}  // namespace bingo::platform
