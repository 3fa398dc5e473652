#pragma once
// A model terminal for the screen writer's tests: an 80 x 25 grid that takes exactly
// the sequences the writer sends (CUP, CHA, SGR, EL, ECH, REP, ED, DECSTBM, DL, IL,
// DECAWM, DECTCEM, DECSCUSR and the Linux console's cursor shape) the way the terminal families do,
// and calls anything else an error. Erases blank in the pen's background, or on the
// Linux console in its colours and blink without bold; REP repeats an ASCII glyph
// only straight after it, as tmux 3.3 and xterm do.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/presenter.h"
#include "platform/terminal/video_memory.h"

namespace bingo::testing {

// A colour as a terminal keeps it: its default, one of the 16 indexed, or 24-bit.
struct ModelColour {
  enum class Kind : std::uint8_t { Default, Indexed, Rgb } kind = Kind::Default;
  std::uint32_t value = 0;
  friend bool operator==(const ModelColour&, const ModelColour&) = default;
};

struct ModelCell {
  char32_t glyph = U'?';
  ModelColour fg;
  ModelColour bg;
  bool bold = false;
  bool blink = false;
  friend bool operator==(const ModelCell&, const ModelCell&) = default;
};

class TerminalModel {
 public:
  // `linux_console`: erases keep the pen's colours and blink, as that console's do.
  explicit TerminalModel(bool linux_console = false);

  void feed(std::string_view bytes);

  const ModelCell& cell(int row, int column) const;
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool autowrap() const { return autowrap_; }
  // "underline", "block", "default" or "" before any shape was set.
  const std::string& cursor_shape() const { return cursor_shape_; }
  // Every sequence or byte the model does not take, in the order met.
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void print(char32_t glyph);
  void control(std::string_view params, std::string_view intermediates, char final_byte);
  void select_graphic_rendition(const std::vector<int>& params);
  void erase(int row, int from, int to);
  void shift_lines(int row, int count);
  ModelCell erased() const;

  bool linux_console_;
  std::vector<ModelCell> cells_;
  ModelCell pen_;
  int row_ = 1;
  int column_ = 1;
  int top_ = 1;  // the scrolling region
  int bottom_ = platform::kScreenRows;
  bool autowrap_ = true;
  bool cursor_visible_ = true;
  std::string cursor_shape_;
  // The glyph REP repeats; 0 when something other than a glyph came last.
  char32_t last_glyph_ = 0;
  std::vector<std::string> errors_;
};

// The model cell a PC cell should look like through the writer with `caps`.
ModelCell expected_cell(platform::Cell cell, const platform::TerminalCapabilities& caps);

// Whether the model's cell looks like the PC cell: the same glyph and colours, and
// for a blank only its background and blink (on the Linux console all its colours).
bool looks_like(const ModelCell& shown, platform::Cell cell, const platform::TerminalCapabilities& caps);

// The cells (and the cursor, when shown) where the model differs from video memory,
// described for a test's message; at most `limit` of them.
std::vector<std::string> differences(const TerminalModel& model, const platform::VideoMemory& video,
                                     const platform::TerminalCapabilities& caps, std::size_t limit = 5);

}  // namespace bingo::testing
