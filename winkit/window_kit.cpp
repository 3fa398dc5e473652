#include "winkit/window_kit.h"

#include <algorithm>

#include "dossvc/video.h"
#include "winkit/centring.h"

namespace bingo::winkit {

namespace {

using platform::kScreenColumns;
using platform::kScreenRows;

struct Placement {
  int top, left;
};

// Moves a window that would not fit the screen, rule by rule in this order; the last
// line keeps a window taller or wider than the screen from starting above or left of it.
Placement place(int top, int left, int rows, int columns, int shadow) {
  if (top < 1) top = 1;
  if (left < 1) left = 1;
  if (top + rows > 26) top = 25 - rows;
  if (left + columns > 81) left = 80 - columns;
  if (shadow != 0) {
    if (left == 1) left = 2;
    if (top + rows > 25) top = 25 - rows;
  }
  return {std::max(top, 1), std::max(left, 1)};
}

// The rectangle the window and its shadow cover, clipped to the screen (bottom and
// right inclusive).
struct Area {
  int top, left, bottom, right;
};

// Shadows 1 to 4 widen the rectangle by one row and one column on the shadowed sides. For example,
// 4 x 20 at row 5, column 10 with shadow 1 covers rows 5 to 9 and columns 9 to 29.
Area covered(int top, int left, int rows, int columns, int shadow) {
  Area area{top, left, top + rows - 1, left + columns - 1};
  if (shadow >= 1 && shadow <= 4) {
    const bool below = shadow == 1 || shadow == 2;
    const bool on_left = shadow == 1 || shadow == 3;
    if (below) area.bottom += 1; else area.top -= 1;
    if (on_left) area.left -= 1; else area.right += 1;
  }
  return {std::max(area.top, 1), std::max(area.left, 1), std::min(area.bottom, kScreenRows),
          std::min(area.right, kScreenColumns)};
}

}  // namespace

WindowKit::WindowKit(dossvc::Screen& screen) : screen_(screen) {
  if (!screen_.console.video_mode_supported()) screen_.console.stop_program("Not a supported video mode.");
  // Room for the full capacity is taken once, so a push never reallocates and references to open
  // windows stay valid.
  windows_.reserve(kCapacity);
}

void WindowKit::open_window(std::int16_t top, std::int16_t left, std::int16_t rows, std::int16_t columns,
                            std::int16_t attribute, std::int16_t frame_style, std::int16_t shadow,
                            std::int16_t opening) {
  if (open_count() >= kCapacity) screen_.console.stop_program("Too many windows.");
  const Placement at = place(top, left, rows, columns, shadow);
  Window window{static_cast<std::int16_t>(at.top), static_cast<std::int16_t>(at.left), rows, columns,
                attribute, frame_style, shadow, 0, 0, 0, 0, {}};

  const Area area = covered(at.top, at.left, rows, columns, shadow);
  // An empty area, such as zero rows without a shadow, leaves the saved size at 0; the window
  // still takes a place on the stack, and closing it restores nothing.
  if (area.bottom >= area.top && area.right >= area.left) {
    window.saved_top = static_cast<std::int16_t>(area.top);
    window.saved_left = static_cast<std::int16_t>(area.left);
    window.saved_rows = static_cast<std::int16_t>(area.bottom - area.top + 1);
    window.saved_columns = static_cast<std::int16_t>(area.right - area.left + 1);
    window.beneath.reserve(static_cast<std::size_t>(window.saved_rows) * window.saved_columns);
    // The copy must come before draw_window, and its row-by-row order must match the loop in
    // close_window.
    for (int row = area.top; row <= area.bottom; ++row) {
      for (int column = area.left; column <= area.right; ++column) {
        window.beneath.push_back(screen_.video().get(row, column));
      }
    }
  }
  windows_.push_back(std::move(window));

  sound_for(true);
  dossvc::draw_window(screen_, static_cast<std::int16_t>(at.top), static_cast<std::int16_t>(at.left), rows,
                      columns, attribute, frame_style, shadow, opening);
}

void WindowKit::close_window() {
  if (windows_.empty()) screen_.console.stop_program("No window to remove.");
  const Window& window = windows_.back();
  std::size_t i = 0;
  for (int r = 0; r < window.saved_rows; ++r) {
    for (int c = 0; c < window.saved_columns; ++c) {
      screen_.video().put(window.saved_top + r, window.saved_left + c, window.beneath[i++]);
    }
  }
  // The record goes last because window refers to it throughout the restore.
  windows_.pop_back();
  sound_for(false);
}

void WindowKit::sound_for(bool opening) {
  switch (window_sound) {
    case window_sound::kClick: screen_.console.sound(platform::Sound::Click); break;
    case window_sound::kBeep: screen_.console.sound(platform::Sound::Beep); break;
    case window_sound::kToneSweep:
      screen_.console.sound(opening ? platform::Sound::RisingSweep : platform::Sound::FallingSweep);
      if (opening && bell_with_sweep) screen_.console.sound(platform::Sound::Beep);
      break;
    default: break;
  }
}

void WindowKit::window_title(std::int16_t position, std::string_view text) {
  const Window& w = current();
  const int length = static_cast<int>(std::min<std::size_t>(text.size(), 0x7FFF));
  const int right = w.left + w.columns - 1;
  const int bottom = w.top + w.rows - 1;
  int row = w.top;
  // Relies on the three bottom positions having consecutive values.
  if (position >= title::kBottomLeft && position <= title::kBottomRight) row = bottom;
  switch (position) {
    case title::kTopLeft:
    case title::kBottomLeft:
      dossvc::print_at(screen_, static_cast<std::int16_t>(row), static_cast<std::int16_t>(w.left + 2),
                       w.attribute, text);
      return;
    case title::kTopCentre:
    case title::kBottomCentre:
      dossvc::print_at(screen_, static_cast<std::int16_t>(row), centred_start(w.left, w.columns, text.size()),
                       w.attribute, text);
      return;
    case title::kTopRight:
    case title::kBottomRight:
      // The last character lands two columns before the right-hand corner.
      dossvc::print_at(screen_, static_cast<std::int16_t>(row), static_cast<std::int16_t>(right - 2 - length + 1),
                       w.attribute, text);
      return;
    case title::kLeftSide:
    case title::kRightSide: {
      // Down the side, one character a row, centred on the rows as a title is on the columns.
      const int column = position == title::kLeftSide ? w.left : right;
      const int first = centred_start(w.top, w.rows, text.size());
      for (int i = 0; i < length; ++i) {
        screen_.video().put(first + i, column,
                            platform::Cell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]),
                                           static_cast<std::uint8_t>(w.attribute & 0xFF)});
      }
      return;
    }
    default: return;
  }
}

void WindowKit::window_print(std::int16_t line, std::string_view text) {
  window_print_centred(line, current().attribute, text);
}

void WindowKit::window_clear() {
  const Window& w = current();
  if (w.frame_style == 0) {
    dossvc::fill_rect(screen_, w.top, w.left, w.rows, w.columns, w.attribute, 0x20);
  } else {
    // Any non-zero style counts as a border on all four sides, so 10 x 20 at row 5, column 5
    // clears 8 x 18 from row 6, column 6.
    dossvc::fill_rect(screen_, static_cast<std::int16_t>(w.top + 1), static_cast<std::int16_t>(w.left + 1),
                      static_cast<std::int16_t>(w.rows - 2), static_cast<std::int16_t>(w.columns - 2), w.attribute,
                      0x20);
  }
}

// Offsets count from 0 at the window's corner, frame included, so row 1, column 1 is the first
// cell inside a frame.
void WindowKit::window_print_at(std::int16_t row, std::int16_t column, std::int16_t attribute,
                                std::string_view text) {
  const Window& w = current();
  dossvc::print_at(screen_, static_cast<std::int16_t>(w.top + row), static_cast<std::int16_t>(w.left + column),
                   attribute, text);
}

void WindowKit::window_print_centred(std::int16_t line, std::int16_t attribute, std::string_view text) {
  const Window& w = current();
  // Centres over the full width, frame included: 5 characters in 20 columns from column 10 give
  // 17.5, which rounds to the even column 18.
  dossvc::print_at(screen_, static_cast<std::int16_t>(w.top + line), centred_start(w.left, w.columns, text.size()),
                   attribute, text);
}

std::int16_t WindowKit::top() const { return current().top; }
std::int16_t WindowKit::left() const { return current().left; }
std::int16_t WindowKit::rows() const { return current().rows; }
std::int16_t WindowKit::columns() const { return current().columns; }
std::int16_t WindowKit::colour() const { return current().attribute; }
std::int16_t WindowKit::frame_style() const { return current().frame_style; }
void WindowKit::set_colour(std::int16_t attribute) { current().attribute = attribute; }

}  // namespace bingo::winkit
