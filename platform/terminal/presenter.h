#pragma once
// The screen writer: turns video memory into the bytes a terminal needs to show it.
// A pure function of what the terminal shows now, the new frame and what the
// terminal can do; it sends only what changed, so a one-cell change costs a cursor
// move, perhaps a colour change, the glyph and the move back to the text cursor.
// Where the terminal allows, runs of blanks are erased (EL, ECH), runs of one glyph
// repeated (REP) and scrolled rows moved instead of written cell by cell, whichever
// is shortest. This is the planner that makes those choices per frame; the sequences it
// writes are in terminal_sequences.h.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_sequences.h"
#include "platform/terminal/video_memory.h"

namespace bingo::platform {

struct TerminalCapabilities {
  Charset charset = Charset::Utf8;
  ColourMode colour = ColourMode::Ansi16;
  // EL, ECH and ED leave blanks in the pen's background colour (terminfo "bce");
  // where they leave the terminal's default colours instead, blanks are written.
  // The Linux console also keeps the pen's foreground and blink, but not bold.
  bool erase_in_pen_colour = false;
  // CSI n b repeats the ASCII glyph written just before it (no sequence between).
  bool repeat_ascii = false;
  // A scrolling region (DECSTBM) and deleting and inserting lines in it (DL, IL), as
  // every VT102 has: rows a window scrolled are moved rather than written again.
  bool scroll_region = false;
  friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

// What the terminal shows after a frame: the cells, the colour in effect (the
// "pen"), where the terminal's cursor stands and how it looks. A cell stands for
// what it looks like: a blank that an erase left may lack its foreground colour,
// which no blank shows.
struct ShownScreen {
  VideoMemory video;
  std::uint8_t pen = 0x07;
  // 0 when the position is not known (after a glyph in column 80 with autowrap off).
  int cursor_row = 0;
  int cursor_column = 0;
  CursorShape cursor_shape = kUnderlineCursor;
  bool cursor_visible = true;
};

struct PresentedFrame {
  std::string bytes;
  ShownScreen shown;
};

// The bytes that bring the terminal from `last` to `next`. Without `last` (the first
// frame, or after the terminal was disturbed) the screen is cleared and painted whole.
PresentedFrame present_frame(const std::optional<ShownScreen>& last, const VideoMemory& next,
                             const TerminalCapabilities& caps);

}  // namespace bingo::platform
