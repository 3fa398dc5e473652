/*
 * Plays a terminal in memory, so that bytes sent to it can be compared with the video memory they
 * should show. feed() splits the bytes into glyphs, which print() stores with the current pen, and
 * control sequences, which control() applies to the pen, cursor, margins or cells. Input outside
 * the small set understood here is recorded as an error instead of being ignored. differences()
 * then lists those errors together with each cell or cursor mismatch, up to a limit, and an empty
 * list means that the picture matches.
 */
#include "terminal_model.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/terminal/cp437.h"

namespace bingo::testing {

using platform::Cell;
using platform::ColourMode;
using platform::kScreenColumns;
using platform::kScreenRows;
using platform::TerminalCapabilities;

namespace {

// The VGA text palette in PC colour order (brown is AA5500).
constexpr std::array<std::uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// ANSI numbers red 1, green 2, blue 4; the PC blue 1, green 2, red 4.
std::uint32_t ansi_index(int pc) { return static_cast<std::uint32_t>(((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2)); }

ModelColour indexed(std::uint32_t n) { return {ModelColour::Kind::Indexed, n}; }
ModelColour rgb(std::uint32_t value) { return {ModelColour::Kind::Rgb, value}; }

// Printable ASCII stays as it is and other bytes become \xNN, so ESC reads \x1B and an error
// message cannot drive the terminal it is printed on.
std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      text += "\\x";
      text += digits[c >> 4];
      text += digits[c & 15];
    }
  }
  return text;
}

// One UTF-8 character from the front of `bytes`; 0 and nothing taken when malformed.
char32_t take_utf8(std::string_view& bytes) {
  // The caller must pass at least one byte. The leading bits give the length, and a continuation
  // byte standing first gives 0.
  const auto first = static_cast<unsigned char>(bytes[0]);
  int length = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || bytes.size() < static_cast<std::size_t>(length)) return 0;
  // The mask drops the length bits of the first byte. For E2 82 AC it leaves 2, then six bits from
  // each further byte make 0x82 and finally 0x20AC.
  char32_t code = length == 1 ? first : first & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Bytes are taken only once the whole character has passed, so on a failure the caller still
  // sees them and decides how far to skip.
  bytes.remove_prefix(static_cast<std::size_t>(length));
  return code;
}

// Splits at semicolons and keeps omitted values as -1: "10;5" gives 10 and 5, "5;" gives 5 and -1,
// and an empty string gives a single -1. The result therefore has at least one element, which
// control() relies on when it reads values[0].
std::vector<int> numbers(std::string_view params, bool& ok) {
  std::vector<int> values;
  ok = true;
  std::size_t start = 0;
  while (start <= params.size()) {
    std::size_t end = params.find(';', start);
    if (end == std::string_view::npos) end = params.size();
    int value = -1;  // omitted
    if (end > start) {
      auto [ptr, ec] = std::from_chars(params.data() + start, params.data() + end, value);
      // A number must fill its whole field; "1:2" stops at the colon and clears ok.
      if (ec != std::errc() || ptr != params.data() + end) ok = false;
    }
    values.push_back(value);
    start = end + 1;
  }
  return values;
}

// Only an omitted value takes the fallback. An explicit 0 is returned as 0, so callers that count
// from 1 raise it themselves.
int first_or(const std::vector<int>& values, int fallback) {
  return values.empty() || values[0] < 0 ? fallback : values[0];
}

}  // namespace

// The flag selects the dialect: which cursor shape sequence is accepted, and how much of the pen
// an erased cell takes.
TerminalModel::TerminalModel(bool linux_console)
    : linux_console_(linux_console), cells_(static_cast<std::size_t>(platform::kScreenCells)) {}

// Rows and columns count from 1 and must lie on the screen. On 80 columns, row 25, column 80 is
// index 24 * 80 + 79 = 1999.
const ModelCell& TerminalModel::cell(int row, int column) const {
  return cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))];
}

// An erased cell takes the pen's background, so the colour set before an erase matters. On the
// Linux console it takes the pen's foreground and blink as well.
ModelCell TerminalModel::erased() const {
  ModelCell blank;
  blank.glyph = U' ';
  blank.bg = pen_.bg;
  if (linux_console_) {
    blank.fg = pen_.fg;
    blank.blink = pen_.blink;
  }
  return blank;
}

// Both ends are included and the right edge clips the range, so a count that runs past the last
// column does not spill into the next row. The cursor stays where it is.
void TerminalModel::erase(int row, int from, int to) {
  for (int column = from; column <= to && column <= kScreenColumns; ++column) {
    cells_[static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1))] = erased();
  }
}

// Rows from `row` to the bottom margin move up by `count` (down when negative); the
// rows that come in are erased.
void TerminalModel::shift_lines(int row, int count) {
  auto line = [this](int r) { return cells_.begin() + (r - 1) * kScreenColumns; };
  // Working from the top down reads each source row before it is overwritten. With row 5, bottom
  // margin 10 and count 2, rows 5 to 8 take rows 7 to 10, and rows 9 and 10 are erased.
  if (count > 0) {
    for (int r = row; r <= bottom_; ++r) {
      if (r + count <= bottom_) {
        std::copy(line(r + count), line(r + count) + kScreenColumns, line(r));
      } else {
        erase(r, 1, kScreenColumns);
      }
    }
  } else {
    // Moving down needs the opposite order. With the same rows and count -2, rows 10 to 7 take
    // rows 8 to 5, then rows 6 and 5 are erased.
    for (int r = bottom_; r >= row; --r) {
      if (r + count >= row) {
        std::copy(line(r + count), line(r + count) + kScreenColumns, line(r));
      } else {
        erase(r, 1, kScreenColumns);
      }
    }
  }
}

// No partial input is kept between calls, so each call must end on a whole character or sequence.
void TerminalModel::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    if (byte == 0x1B) {
      // The shortest CSI is ESC, a bracket and a final byte. For anything else the end of the
      // sequence is unknown, so the rest of this input is dropped after the error.
      if (bytes.size() < 3 || bytes[1] != '[') {
        errors_.push_back("an ESC that starts no CSI: " + hex(bytes.substr(0, 8)));
        return;
      }
      // Parameter bytes (30h to 3Fh) come first, then intermediates (20h to 2Fh), then one final
      // byte. "2 q" after the bracket splits into "2", a space and 'q'.
      std::size_t i = 2;
      while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x30 &&
             static_cast<unsigned char>(bytes[i]) <= 0x3F) {
        ++i;
      }
      const std::size_t params_end = i;
      while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20 &&
             static_cast<unsigned char>(bytes[i]) <= 0x2F) {
        ++i;
      }
      if (i >= bytes.size()) {
        errors_.push_back("a CSI cut short: " + hex(bytes));
        return;
      }
      control(bytes.substr(2, params_end - 2), bytes.substr(params_end, i - params_end), bytes[i]);
      bytes.remove_prefix(i + 1);
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      errors_.push_back("a control byte: " + hex(bytes.substr(0, 1)));
      bytes.remove_prefix(1);
      last_glyph_ = 0;
      continue;
    }
    const char32_t glyph = take_utf8(bytes);
    if (glyph == 0) {
      errors_.push_back("malformed UTF-8: " + hex(bytes.substr(0, 4)));
      // Skipping a single byte lets decoding resume at the next one: C3h followed by 'z' gives an
      // error and then prints the z.
      bytes.remove_prefix(1);
      continue;
    }
    print(glyph);
  }
}

void TerminalModel::print(char32_t glyph) {
  if (column_ > kScreenColumns) column_ = kScreenColumns;
  ModelCell& target = cells_[static_cast<std::size_t>((row_ - 1) * kScreenColumns + (column_ - 1))];
  // The whole pen is copied first, attributes included, so the glyph has to be set after it.
  target = pen_;
  target.glyph = glyph;
  // With autowrap off the cursor stays on the last column.
  if (column_ < kScreenColumns) ++column_;
  last_glyph_ = glyph;
}

void TerminalModel::control(std::string_view params, std::string_view intermediates, char final_byte) {
  const std::string text = "CSI " + hex(params) + hex(intermediates) + final_byte;
  // The last glyph is forgotten at every sequence, so a colour change or cursor move between a
  // glyph and a REP leaves nothing to repeat. The copy serves the REP case below, whose print()
  // calls set it again.
  const char32_t last = last_glyph_;
  last_glyph_ = 0;
  bool ok = true;
  const bool is_private = !params.empty() && params[0] == '?';
  // The '?' is cut off first because it would make the first field fail as a number.
  const std::vector<int> values = numbers(is_private ? params.substr(1) : params, ok);
  if (!ok) {
    errors_.push_back("parameters not numbers: " + text);
    return;
  }
  if (is_private) {
    if (!intermediates.empty() || values.size() != 1) {
      errors_.push_back("not taken: " + text);
    } else if (final_byte == 'h' || final_byte == 'l') {
      if (values[0] == 7) {
        autowrap_ = final_byte == 'h';
      } else if (values[0] == 25) {
        cursor_visible_ = final_byte == 'h';
      } else {
        errors_.push_back("mode not taken: " + text);
      }
    } else if (final_byte == 'c' && linux_console_ && (values[0] == 0 || values[0] == 2 || values[0] == 6)) {
      // The Linux console has its own cursor sequence, in which 2 is an underline and 6 a block;
      // in the form handled below, 2 is the block and 4 the underline.
      cursor_shape_ = values[0] == 0 ? "default" : values[0] == 2 ? "underline" : "block";
    } else {
      errors_.push_back("not taken: " + text);
    }
    return;
  }
  if (intermediates == " " && final_byte == 'q' && !linux_console_ && values.size() == 1) {
    // Other shapes fall through to the intermediates check and are reported there.
    const int shape = first_or(values, 0);
    if (shape == 0 || shape == 2 || shape == 4) {
      cursor_shape_ = shape == 0 ? "default" : shape == 2 ? "block" : "underline";
      return;
    }
  }
  if (!intermediates.empty()) {
    errors_.push_back("not taken: " + text);
    return;
  }
  switch (final_byte) {
    case 'm':
      select_graphic_rendition(values);
      return;
    case 'H':
      if (values.size() <= 2) {
        // Omitted or zero coordinates become 1 and large ones stop at the edge, so "4H" goes to
        // row 4, column 1.
        row_ = std::min(std::max(first_or(values, 1), 1), kScreenRows);
        column_ = std::min(std::max(values.size() == 2 && values[1] > 0 ? values[1] : 1, 1), kScreenColumns);
        return;
      }
      break;
    case 'G':
      if (values.size() == 1) {
        column_ = std::min(std::max(first_or(values, 1), 1), kScreenColumns);
        return;
      }
      break;
    case 'K':
      if (values.size() == 1 && first_or(values, 0) == 0) {
        erase(row_, column_, kScreenColumns);
        return;
      }
      break;
    case 'X':
      if (values.size() == 1) {
        // A count of 0 acts as 1. The end column is inclusive, hence the -1: three cells from
        // column 10 are 10 to 12.
        const int count = std::max(first_or(values, 1), 1);
        erase(row_, column_, column_ + count - 1);
        return;
      }
      break;
    case 'J':
      if (values.size() == 1 && first_or(values, 0) == 2) {
        // Clears the cells without moving the cursor, and in the pen's background, so the pen has
        // to be reset beforehand for a default-coloured screen.
        for (int row = 1; row <= kScreenRows; ++row) erase(row, 1, kScreenColumns);
        return;
      }
      break;
    case 'r':
      // No parameters arrive as a single -1, which restores the full screen as the scrolling
      // region. A pair must name at least two rows, top before bottom.
      if (values.size() == 1 && values[0] < 0) {
        top_ = 1;
        bottom_ = kScreenRows;
      } else if (values.size() == 2 && values[0] >= 1 && values[0] < values[1] && values[1] <= kScreenRows) {
        top_ = values[0];
        bottom_ = values[1];
      } else {
        break;
      }
      row_ = 1;  // DECSTBM puts the cursor home
      column_ = 1;
      return;
    case 'M':
    case 'L':
      // Line deletes and inserts count only inside the margins; with the cursor outside them they
      // are reported as errors.
      if (values.size() == 1 && row_ >= top_ && row_ <= bottom_) {
        // The count is limited to the rows left above the bottom margin: at row 18 with the margin
        // at 20, a count of 5 becomes 3.
        const int count = std::min(std::max(first_or(values, 1), 1), bottom_ - row_ + 1);
        shift_lines(row_, final_byte == 'M' ? count : -count);
        column_ = 1;
        return;
      }
      break;
    case 'b':
      if (values.size() == 1) {
        // Only straight after an ASCII glyph; tmux and xterm ignore any other REP.
        if (last != 0 && last < 0x80) {
          // Each repeat goes through print(), so it uses the current pen and advances the cursor,
          // and at the last column it keeps writing the same cell.
          for (int count = std::max(first_or(values, 1), 1); count > 0; --count) print(last);
        }
        return;
      }
      break;
    default:
      break;
  }
  // Cases that break out of the switch end here, so a known final byte with unexpected parameters
  // is reported like an unknown one.
  errors_.push_back("not taken: " + text);
}

// Parameters apply from left to right. "0;97;44" resets the pen, then sets foreground 97 - 90 + 8
// = 15 and background 4. An omitted value counts as 0, so a bare "m" is a reset.
void TerminalModel::select_graphic_rendition(const std::vector<int>& params) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int p = params[i] < 0 ? 0 : params[i];
    if (p == 0) {
      pen_ = ModelCell{};
    } else if (p == 1) {
      pen_.bold = true;
    } else if (p == 22) {
      pen_.bold = false;
    } else if (p == 5) {
      pen_.blink = true;
    } else if (p == 25) {
      pen_.blink = false;
    } else if (p >= 30 && p <= 37) {
      pen_.fg = indexed(static_cast<std::uint32_t>(p - 30));
    } else if (p >= 90 && p <= 97) {
      pen_.fg = indexed(static_cast<std::uint32_t>(p - 90 + 8));
    } else if (p == 39) {
      pen_.fg = ModelColour{};
    } else if (p >= 40 && p <= 47) {
      pen_.bg = indexed(static_cast<std::uint32_t>(p - 40));
    } else if (p >= 100 && p <= 107) {
      pen_.bg = indexed(static_cast<std::uint32_t>(p - 100 + 8));
    } else if (p == 49) {
      pen_.bg = ModelColour{};
    } else if ((p == 38 || p == 48) && i + 1 < params.size()) {
      ModelColour colour;
      if (params[i + 1] == 2 && i + 4 < params.size()) {
        // 38;2;170;85;0 packs to AA5500. The index moves past the four extra values, so they are
        // not read as attributes of their own.
        colour = rgb(static_cast<std::uint32_t>((params[i + 2] << 16) | (params[i + 3] << 8) | params[i + 4]));
        i += 4;
      } else if (params[i + 1] == 5 && i + 2 < params.size() && params[i + 2] < 16) {
        colour = indexed(static_cast<std::uint32_t>(params[i + 2]));
        i += 2;
      } else {
        // How many values belong to an unknown colour form cannot be told, so the remaining
        // parameters are left unread.
        errors_.push_back("a colour not taken in an SGR");
        return;
      }
      (p == 38 ? pen_.fg : pen_.bg) = colour;
    } else {
      errors_.push_back("SGR " + std::to_string(p) + " not taken");
    }
  }
}

// Translates a PC cell into what the terminal should hold. Attribute bits 0 to 3 are the
// foreground, 4 to 6 the background and 7 is blink. With 16 ANSI colours 1Fh becomes foreground 15
// and background 4, since PC blue (1) is ANSI 4.
ModelCell expected_cell(Cell cell, const TerminalCapabilities& caps) {
  ModelCell shown;
  std::string_view glyph = platform::cp437_glyph(cell.ch, caps.charset);
  shown.glyph = take_utf8(glyph);
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  shown.blink = (cell.attr & 0x80) != 0;
  switch (caps.colour) {
    case ColourMode::Ansi16:
      shown.fg = indexed(ansi_index(fg & 7) + static_cast<std::uint32_t>(fg & 8));
      shown.bg = indexed(ansi_index(bg));
      break;
    case ColourMode::LinuxConsole:
      // Only eight foreground colours are used here and brightness travels as bold, so 1Fh expects
      // foreground 7 with bold set.
      shown.fg = indexed(ansi_index(fg & 7));
      shown.bold = (fg & 8) != 0;
      shown.bg = indexed(ansi_index(bg));
      break;
    case ColourMode::TrueColour:
      shown.fg = rgb(kVga[static_cast<std::size_t>(fg)]);
      shown.bg = rgb(kVga[static_cast<std::size_t>(bg)]);
      break;
  }
  return shown;
}

bool looks_like(const ModelCell& shown, Cell cell, const TerminalCapabilities& caps) {
  const ModelCell expected = expected_cell(cell, caps);
  if (shown.glyph != expected.glyph || shown.bg != expected.bg || shown.blink != expected.blink) return false;
  // A space shows no foreground, so its colour and bold may differ. Linux console mode still
  // compares them, and there erased() carries the pen's foreground into blanks too.
  if (expected.glyph == U' ' && caps.colour != ColourMode::LinuxConsole) return true;
  return shown.fg == expected.fg && shown.bold == expected.bold;
}

std::vector<std::string> differences(const TerminalModel& model, const platform::VideoMemory& video,
                                     const TerminalCapabilities& caps, std::size_t limit) {
  std::vector<std::string> found;
  // Model errors come first because a sequence that was not applied can be the cause of the cell
  // mismatches after it. The limit covers all entries together.
  for (const std::string& error : model.errors()) {
    if (found.size() < limit) found.push_back("model: " + error);
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = video.get(row, column);
      const ModelCell& shown = model.cell(row, column);
      if (looks_like(shown, cell, caps) || found.size() >= limit) continue;
      const ModelCell want = expected_cell(cell, caps);
      found.push_back("cell " + std::to_string(row) + "," + std::to_string(column) + ": shows U+" +
                      std::to_string(shown.glyph) + " fg " + std::to_string(shown.fg.value) + "/" +
                      std::to_string(static_cast<int>(shown.fg.kind)) + " bg " + std::to_string(shown.bg.value) +
                      "/" + std::to_string(static_cast<int>(shown.bg.kind)) + (shown.bold ? " bold" : "") +
                      (shown.blink ? " blink" : "") + ", wants U+" + std::to_string(want.glyph) + " attr " +
                      std::to_string(cell.attr));
    }
  }
  // A hidden cursor may rest anywhere, so its position is compared only while the video memory
  // shows it; visibility itself is checked separately.
  if (video.cursor_visible() && found.size() < limit &&
      (model.cursor_row() != video.cursor_row() || model.cursor_column() != video.cursor_column())) {
    found.push_back("cursor at " + std::to_string(model.cursor_row()) + "," +
                    std::to_string(model.cursor_column()) + ", wants " + std::to_string(video.cursor_row()) +
                    "," + std::to_string(video.cursor_column()));
  }
  if (model.cursor_visible() != video.cursor_visible() && found.size() < limit) {
    found.push_back("cursor visibility differs");
  }
  return found;
}

}  // namespace bingo::testing
