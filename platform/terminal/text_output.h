#pragma once
// The console's teletype output, as DOS programs print: text at the cursor in the
// current colour, the cursor moving on, a line end going to column 1 of the next
// row and scrolling the screen up when it passes row 25.

#include <cstdint>
#include <string_view>

#include "platform/terminal/video_memory.h"

namespace bingo::platform {

class TextOutput {
 public:
  explicit TextOutput(VideoMemory& video) : video_(video) {}

  void set_attribute(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t attribute() const { return attr_; }
  // Places the cursor (rows and columns count from 1).
  void locate(int row, int column) { video_.set_cursor(row, column); }
  // Writes the bytes at the cursor; a byte past column 80 goes on at the next row.
  void write(std::string_view text);
  // Column 1 of the next row; past row 25 the screen scrolls up one row.
  void new_line();
  // Fills the screen with blanks in the current colour and homes the cursor.
  void clear_screen();

 private:
  VideoMemory& video_;
  std::uint8_t attr_ = 0x07;
};

}  // namespace bingo::platform
