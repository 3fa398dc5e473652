#include "platform/terminal/presenter.h"

#include <array>
#include <string_view>

namespace bingo::platform {

namespace {

bool is_blank(std::string_view glyph) { return glyph == " "; }

// Whether two cells look the same on the terminal. A blank shows only its
// background and blink; on the Linux console also its foreground, which colours
// the cursor when it stands on the blank (VGA text mode draws it so).
bool shows_alike(Cell a, Cell b, const TerminalCapabilities& caps) {
  if (a == b) return true;
  const std::string_view glyph = cp437_glyph(a.ch, caps.charset);
  if (glyph != cp437_glyph(b.ch, caps.charset)) return false;
  if (!is_blank(glyph) || caps.colour == ColourMode::LinuxConsole) return a.attr == b.attr;
  return (a.attr & 0xF0) == (b.attr & 0xF0);
}

// The cell an erase leaves with `pen`. xterm, VTE and tmux keep only the background;
// the Linux console blanks in the pen's colours and blink at normal intensity (its
// erase character is the pen without bold: drivers/tty/vt/vt.c, update_attr).
Cell erased_cell(std::uint8_t pen, const TerminalCapabilities& caps) {
  if (caps.colour == ColourMode::LinuxConsole) return Cell{' ', static_cast<std::uint8_t>(pen & 0xF7)};
  return Cell{' ', static_cast<std::uint8_t>(pen & 0x70)};
}

bool repeatable(std::string_view glyph) {
  // tmux and xterm repeat only a one-byte character (tmux 3.3 drops REP after a
  // UTF-8 glyph, xterm after a character above 255).
  return glyph.size() == 1 && glyph[0] >= 0x20 && glyph[0] < 0x7F;
}

// The colour that the whole screen is cleared in: the one most blank cells can be
// erased to, so that they cost nothing.
std::uint8_t clearing_pen(const VideoMemory& next, const TerminalCapabilities& caps) {
  std::array<int, 256> blanks{};
  std::array<int, 256> cells{};
  for (const Cell& cell : next.cells()) {
    ++cells[cell.attr];
    const Cell erased = erased_cell(cell.attr, caps);
    if (shows_alike(erased, cell, caps)) ++blanks[erased.attr];
  }
  int best = 0;
  for (int key = 1; key < 256; ++key) {
    if (blanks[key] > blanks[best]) best = key;
  }
  // Of the pens that erase to that cell, the one most cells are written in.
  int pen = -1;
  for (int attr = 0; attr < 256; ++attr) {
    const auto candidate = static_cast<std::uint8_t>(attr);
    if (erased_cell(candidate, caps).attr != best) continue;
    if (pen < 0 || cells[attr] > cells[pen]) pen = attr;
  }
  return static_cast<std::uint8_t>(pen);
}

// Writes one frame's cells row by row, keeping track of the pen and the cursor.
class FrameWriter {
 public:
  FrameWriter(const TerminalCapabilities& caps, std::string& out, std::optional<std::uint8_t> pen,
              int row, int column)
      : caps_(caps), out_(out), pen_(pen), row_at_(row), column_at_(column) {}

  std::optional<std::uint8_t> pen() const { return pen_; }
  int row_at() const { return row_at_; }
  int column_at() const { return column_at_; }

  // Brings the row's cells from `shown` (nullptr: nothing known) to `next`: the changed
  // cells from the first to the last, runs of one glyph together, and between them the
  // unchanged cells written again where that is shorter than moving over them.
  void paint_row(int row, const Cell* shown, const Cell* next) {
    const RowChanges changes = row_changes(shown, next);
    const std::array<bool, kScreenColumns>& need = changes.need;
    const int last = changes.last;
    int i = changes.first;
    while (i >= 0 && i <= last) {
      if (!need[i]) {
        int j = i;
        while (!need[j]) ++j;
        if (cheaper_to_rewrite(row, next, i, j)) {
          for (int k = i; k < j; ++k) write_cells(row, k, next[k], 1);
        }
        i = j;
        continue;
      }
      const Cell cell = next[i];
      const std::string_view glyph = cp437_glyph(cell.ch, caps_.charset);
      int end = i + 1;
      if (is_blank(glyph)) {
        while (end <= last && shows_alike(next[end], cell, caps_)) ++end;
        if (paint_blanks(row, next, i, end, need, last)) return;
      } else {
        while (end <= last && next[end] == cell) ++end;
        write_cells(row, i, cell, end - i);
      }
      i = end;
    }
  }

  void move(int row, int column) {
    out_ += move_sequence(row_at_, column_at_, row, column);
    row_at_ = row;
    column_at_ = column;
  }

 private:
  // The cells of a row that do not look as they must, and the first and last of them
  // (-1 when there is none).
  struct RowChanges {
    std::array<bool, kScreenColumns> need{};
    int first = -1;
    int last = -1;
  };
  RowChanges row_changes(const Cell* shown, const Cell* next) const {
    RowChanges changes;
    for (int i = 0; i < kScreenColumns; ++i) {
      changes.need[i] = shown == nullptr || !shows_alike(shown[i], next[i], caps_);
      if (changes.need[i]) {
        if (changes.first < 0) changes.first = i;
        changes.last = i;
      }
    }
    return changes;
  }

  std::size_t move_cost(int row, int column) const {
    return move_sequence(row_at_, column_at_, row, column).size();
  }
  std::size_t pen_cost(std::uint8_t to) const {
    return attribute_sequence(pen_, to, caps_.colour).size();
  }
  void set_pen(std::uint8_t to) {
    out_ += attribute_sequence(pen_, to, caps_.colour);
    pen_ = to;
  }
  // The pen a cell is written in: the pen in effect when the cell looks the same in it.
  std::uint8_t writing_pen(Cell cell) const {
    if (pen_ && shows_alike(Cell{cell.ch, *pen_}, cell, caps_)) return *pen_;
    return cell.attr;
  }
  // The pen that erases to a blank looking like `cell`, if there is one.
  std::optional<std::uint8_t> erasing_pen(Cell cell) const {
    if (!caps_.erase_in_pen_colour) return std::nullopt;
    if (pen_ && shows_alike(erased_cell(*pen_, caps_), cell, caps_)) return pen_;
    if (shows_alike(erased_cell(cell.attr, caps_), cell, caps_)) return cell.attr;
    return std::nullopt;
  }
  // With autowrap off the cursor stays on column 80 after the last glyph; where
  // terminals then put the next one differs, so the position counts as unknown.
  static int column_after(int index) { return index + 1 < kScreenColumns ? index + 2 : 0; }

  // `count` cells like `cell` from index `at`: the glyph, then REP or the glyph again.
  void write_cells(int row, int at, Cell cell, int count) {
    const std::string_view glyph = cp437_glyph(cell.ch, caps_.charset);
    move(row, at + 1);
    set_pen(writing_pen(cell));
    out_ += glyph;
    const int more = count - 1;
    if (more > 0 && caps_.repeat_ascii && repeatable(glyph) &&
        repeat_sequence(more).size() < static_cast<std::size_t>(more)) {
      out_ += repeat_sequence(more);
    } else {
      for (int k = 0; k < more; ++k) out_ += glyph;
    }
    column_at_ = column_after(at + count - 1);
  }

  // Unchanged cells from..to-1 between two changes: writing them again is cheaper
  // than the move over them when they are few and need no colour change.
  bool cheaper_to_rewrite(int row, const Cell* next, int from, int to) const {
    if (row_at_ != row || column_at_ != from + 1) return false;
    std::optional<std::uint8_t> pen = pen_;
    std::size_t cost = 0;
    for (int k = from; k < to; ++k) {
      const Cell cell = next[k];
      if (!pen || !shows_alike(Cell{cell.ch, *pen}, cell, caps_)) return false;
      cost += cp437_glyph(cell.ch, caps_.charset).size();
    }
    return cost < move_cost(row, to + 1);
  }

  // How a run of blanks is painted, and in which pen.
  enum class BlankWay { Blanks, Repeat, Erase, EraseLine };
  struct BlankPlan {
    BlankWay way;
    std::uint8_t pen;
  };

  // The first cell from `to` on that the row still needs written, -1 when there is none.
  static int next_needed(const std::array<bool, kScreenColumns>& need, int to, int last) {
    for (int k = to; k <= last; ++k) {
      if (need[k]) return k;
    }
    return -1;
  }

  // Whether a blank erased in `pen` looks right in every cell from `from` to the row's end.
  bool erased_to_row_end(std::uint8_t pen, const Cell* next, int from) const {
    const Cell erased = erased_cell(pen, caps_);
    for (int k = from; k < kScreenColumns; ++k) {
      if (!shows_alike(erased, next[k], caps_)) return false;
    }
    return true;
  }

  // The shortest way to blanks looking like next[from] from `from` to `to`-1, the moves to
  // the run and on to `following` (the next cell written, -1: none) counted: blanks
  // written, a blank and REP, ECH (the cursor then stays), or EL when every cell to the
  // end of the row is such a blank.
  BlankPlan cheapest_blanks(int row, const Cell* next, int from, int to, int following) const {
    const int count = to - from;
    const std::size_t to_start = move_cost(row, from + 1);
    const auto on_to_following = [&](int column_now) -> std::size_t {
      if (following < 0) return 0;
      return move_sequence(row, column_now, row, following + 1).size();
    };

    const std::uint8_t write_pen = writing_pen(next[from]);
    const std::size_t write_start = to_start + pen_cost(write_pen);
    const std::size_t after_writing = on_to_following(column_after(to - 1));
    BlankPlan plan{BlankWay::Blanks, write_pen};
    std::size_t best = write_start + static_cast<std::size_t>(count) + after_writing;
    if (caps_.repeat_ascii && count > 1) {
      const std::size_t repeat = write_start + 1 + repeat_sequence(count - 1).size() + after_writing;
      if (repeat < best) {
        best = repeat;
        plan.way = BlankWay::Repeat;
      }
    }

    const std::optional<std::uint8_t> erase_pen = erasing_pen(next[from]);
    if (!erase_pen) return plan;
    const std::size_t erase_start = to_start + pen_cost(*erase_pen);
    const std::size_t erase = erase_start + erase_characters_sequence(count).size() + on_to_following(from + 1);
    if (erase < best) {
      best = erase;
      plan = {BlankWay::Erase, *erase_pen};
    }
    if (erase_start + 3 <= best && erased_to_row_end(*erase_pen, next, from)) plan = {BlankWay::EraseLine, *erase_pen};
    return plan;
  }

  // Blanks looking like next[from] from `from` to `to`-1, the shortest way. True when EL
  // finished the row.
  bool paint_blanks(int row, const Cell* next, int from, int to, const std::array<bool, kScreenColumns>& need,
                    int last) {
    const int count = to - from;
    const BlankPlan plan = cheapest_blanks(row, next, from, to, next_needed(need, to, last));
    switch (plan.way) {
      case BlankWay::Blanks:
      case BlankWay::Repeat:
        write_cells(row, from, Cell{next[from].ch, plan.pen}, count);
        return false;
      case BlankWay::Erase:
      case BlankWay::EraseLine:
        move(row, from + 1);
        set_pen(plan.pen);
        out_ += plan.way == BlankWay::Erase ? erase_characters_sequence(count) : erase_line_sequence();
        return plan.way == BlankWay::EraseLine;
    }
    return false;
  }

  const TerminalCapabilities& caps_;
  std::string& out_;
  std::optional<std::uint8_t> pen_;
  int row_at_;
  int column_at_;
};

// What the terminal shows before a frame's cells are painted: rows not known (after a
// clear in the default colours, or moved in by a scroll) are painted whole.
struct Before {
  VideoMemory cells;
  std::array<bool, kScreenRows> known{};
  std::optional<std::uint8_t> pen;
  int row_at = 1;
  int column_at = 1;
};

// One way to paint the frame: its opening (a clear, a scroll) and then every row. `last`
// is null for the first frame.
PresentedFrame paint(const Before& before, std::string opening, const ShownScreen* last, const VideoMemory& next,
                     const TerminalCapabilities& caps) {
  PresentedFrame frame;
  std::string& out = frame.bytes;
  out = std::move(opening);
  FrameWriter writer(caps, out, before.pen, before.row_at, before.column_at);
  for (int row = 1; row <= kScreenRows; ++row) {
    const int base = (row - 1) * kScreenColumns;
    writer.paint_row(row, before.known[row - 1] ? &before.cells.cells()[base] : nullptr, &next.cells()[base]);
  }
  const bool full = last == nullptr;
  if (full || last->cursor_shape != next.cursor_shape()) {
    out += cursor_shape_sequence(next.cursor_shape(), caps.colour);
  }
  if (next.cursor_visible()) writer.move(next.cursor_row(), next.cursor_column());
  if (full || last->cursor_visible != next.cursor_visible()) {
    out += cursor_visibility_sequence(next.cursor_visible());
  }
  frame.shown.video = next;
  frame.shown.pen = writer.pen().value_or(full ? 0x07 : last->pen);
  frame.shown.cursor_row = writer.row_at();
  frame.shown.cursor_column = writer.column_at();
  frame.shown.cursor_shape = next.cursor_shape();
  frame.shown.cursor_visible = next.cursor_visible();
  return frame;
}

// The screen cleared in the colour most blank cells have (ED erases in the pen's
// colour), so that only the other cells are written.
PresentedFrame paint_after_clear(const ShownScreen* last, const VideoMemory& next, const TerminalCapabilities& caps) {
  const std::uint8_t clear = clearing_pen(next, caps);
  Before before;
  before.cells.fill(erased_cell(clear, caps));
  before.known.fill(true);
  before.pen = clear;
  std::string opening = attribute_sequence(std::nullopt, clear, caps.colour) + clear_screen_sequence();
  return paint(before, std::move(opening), last, next, caps);
}

// Rows first..last of `next` that show the rows `shift` further down (up, when
// negative) of `shown`: a window's text scrolled by a line or a few.
struct Scroll {
  int shift = 0;
  int first = 0;
  int last = 0;
};

bool rows_equal(const VideoMemory& a, int row_a, const VideoMemory& b, int row_b) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    if (!(a.get(row_a, column) == b.get(row_b, column))) return false;
  }
  return true;
}

// The longest run of changed rows that a scroll of the shown rows would bring.
std::optional<Scroll> find_scroll(const VideoMemory& shown, const VideoMemory& next) {
  std::optional<Scroll> best;
  for (int shift : {1, -1, 2, -2, 3, -3}) {
    int run_start = 0;
    for (int row = 1; row <= kScreenRows + 1; ++row) {
      const int from = row + shift;
      const bool moved = row <= kScreenRows && from >= 1 && from <= kScreenRows &&
                         rows_equal(next, row, shown, from) && !rows_equal(next, row, shown, row);
      if (moved && run_start == 0) run_start = row;
      if (!moved && run_start != 0) {
        const int length = row - run_start;
        if (length >= 2 && (!best || length > best->last - best->first + 1)) best = Scroll{shift, run_start, row - 1};
        run_start = 0;
      }
    }
  }
  return best;
}

// The rows moved inside a scrolling region (DECSTBM) by deleting or inserting lines
// at its top (DL, IL), then the margins reset (which puts the cursor home). The rows
// that come in are painted whole, so the colour a terminal fills them with is of no
// matter.
PresentedFrame paint_after_scroll(const ShownScreen& last, const Scroll& scroll, const VideoMemory& next,
                                  const TerminalCapabilities& caps) {
  const int count = scroll.shift > 0 ? scroll.shift : -scroll.shift;
  const int top = scroll.shift > 0 ? scroll.first : scroll.first + scroll.shift;
  const int bottom = scroll.shift > 0 ? scroll.last + scroll.shift : scroll.last;
  Before before;
  before.cells = last.video;
  before.known.fill(true);
  for (int row = top; row <= bottom; ++row) {
    const int from = row + scroll.shift;
    if (from < top || from > bottom) {
      before.known[row - 1] = false;
      continue;
    }
    for (int column = 1; column <= kScreenColumns; ++column) before.cells.put(row, column, last.video.get(from, column));
  }
  before.pen = last.pen;
  return paint(before, scroll_rows_sequence(top, bottom, count, scroll.shift > 0), &last, next, caps);
}

// Before the first frame nothing is known of the terminal: it is cleared and every cell
// is written, or where erasing takes the pen's colour, only the cells the clear left wrong.
PresentedFrame paint_first_frame(const VideoMemory& next, const TerminalCapabilities& caps) {
  if (caps.erase_in_pen_colour) return paint_after_clear(nullptr, next, caps);
  return paint(Before{}, attribute_reset_sequence() + clear_screen_sequence(), nullptr, next, caps);
}

// The cells that look different from what the terminal shows.
PresentedFrame paint_changes(const ShownScreen& last, const VideoMemory& next, const TerminalCapabilities& caps) {
  Before before;
  before.cells = last.video;
  before.known.fill(true);
  before.pen = last.pen;
  before.row_at = last.cursor_row;
  before.column_at = last.cursor_column;
  return paint(before, std::string(), &last, next, caps);
}

// A clear and a whole repaint is worked out only for a frame that changes much: for a
// small change it costs more time than it could save bytes.
constexpr std::size_t kClearWorthTrying = 200;

void keep_shorter(PresentedFrame& best, PresentedFrame other) {
  if (other.bytes.size() < best.bytes.size()) best = std::move(other);
}

}  // namespace

PresentedFrame present_frame(const std::optional<ShownScreen>& last, const VideoMemory& next,
                             const TerminalCapabilities& caps) {
  if (!last) return paint_first_frame(next, caps);
  PresentedFrame best = paint_changes(*last, next, caps);
  // Where most of the screen changed, a clear may be shorter; where a window's text
  // scrolled, moving its rows may be.
  if (caps.erase_in_pen_colour && best.bytes.size() > kClearWorthTrying) {
    keep_shorter(best, paint_after_clear(&*last, next, caps));
  }
  if (caps.scroll_region) {
    if (const std::optional<Scroll> scroll = find_scroll(last->video, next)) {
      keep_shorter(best, paint_after_scroll(*last, *scroll, next, caps));
    }
  }
  return best;
}

}  // namespace bingo::platform
