#pragma once
// The text-window kit: a stack of up to 30 framed windows, each saving the screen
// beneath it and giving it back byte for byte when it closes.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dossvc/screen.h"
#include "platform/terminal/video_memory.h"

namespace bingo::winkit {

// What the kit sounds as a window opens and closes (WindowKit::window_sound).
namespace window_sound {
inline constexpr std::int16_t kSilent = 0;
inline constexpr std::int16_t kClick = 1;
inline constexpr std::int16_t kBeep = 2;
inline constexpr std::int16_t kToneSweep = 3;  // rising as it opens, falling as it closes
}  // namespace window_sound

// The frame styles, shadows and openings that the programs' windows use, of those
// draw_window knows.
namespace frame {
inline constexpr std::int16_t kNone = 0;
inline constexpr std::int16_t kSingleLine = 1;
inline constexpr std::int16_t kDoubleLine = 2;
inline constexpr std::int16_t kSidesOnly = 13;
inline constexpr std::int16_t kSingleWithTriangle = 15;  // a left-pointing triangle in the top-left corner
}  // namespace frame
namespace shadow {
inline constexpr std::int16_t kNone = 0;
inline constexpr std::int16_t kBottomLeft = 1;
inline constexpr std::int16_t kBottomRight = 2;
}  // namespace shadow
namespace opening {
inline constexpr std::int16_t kAtOnce = 0;
inline constexpr std::int16_t kFromCentre = 1;
inline constexpr std::int16_t kFromTopLeft = 2;
inline constexpr std::int16_t kDownward = 3;
}  // namespace opening

// Where window_title puts its text on the frame.
namespace title {
inline constexpr std::int16_t kTopLeft = 1;
inline constexpr std::int16_t kTopCentre = 2;
inline constexpr std::int16_t kTopRight = 3;
inline constexpr std::int16_t kBottomLeft = 4;
inline constexpr std::int16_t kBottomCentre = 5;
inline constexpr std::int16_t kBottomRight = 6;
inline constexpr std::int16_t kLeftSide = 7;
inline constexpr std::int16_t kRightSide = 8;
}  // namespace title

class WindowKit {
 public:
  static constexpr int kCapacity = 30;

  // Stops the program with "Not a supported video mode." when the screen is not 80 x 25 text.
  explicit WindowKit(dossvc::Screen& screen);

  void open_window(std::int16_t top, std::int16_t left, std::int16_t rows, std::int16_t columns,
                   std::int16_t attribute, std::int16_t frame_style, std::int16_t shadow,
                   std::int16_t opening);
  void close_window();
  void window_title(std::int16_t position, std::string_view text);
  void window_print(std::int16_t line, std::string_view text);
  void window_clear();
  void window_print_at(std::int16_t row, std::int16_t column, std::int16_t attribute, std::string_view text);
  void window_print_centred(std::int16_t line, std::int16_t attribute, std::string_view text);

  // One of window_sound::kSilent ... kToneSweep.
  std::int16_t window_sound = window_sound::kSilent;
  // A terminal has no speaker for the tone sweeps, so they are silent there. With this
  // set, the rising sweep also rings the bell once, so that a refusal is heard by a sysop
  // who is not looking at the screen. cfgedit sets it; the nightly run's windows stay quiet.
  bool bell_with_sweep = false;

  // The current window, as the kit placed it (frame included).
  std::int16_t top() const;
  std::int16_t left() const;
  std::int16_t rows() const;
  std::int16_t columns() const;
  std::int16_t colour() const;
  std::int16_t frame_style() const;
  void set_colour(std::int16_t attribute);
  int open_count() const { return static_cast<int>(windows_.size()); }

  dossvc::Screen& screen() { return screen_; }

 private:
  struct Window {
    std::int16_t top, left, rows, columns, attribute, frame_style, shadow;
    // The screen beneath: the saved rectangle and its cells.
    std::int16_t saved_top, saved_left, saved_rows, saved_columns;
    std::vector<platform::Cell> beneath;
  };
  // With no window open, the whole screen in grey on black, unframed, stands as the
  // current window, so the queries and prints have a window to work on.
  const Window& current() const { return windows_.empty() ? screen_window_ : windows_.back(); }
  Window& current() { return windows_.empty() ? screen_window_ : windows_.back(); }
  void sound_for(bool opening);

  dossvc::Screen& screen_;
  std::vector<Window> windows_;
  Window screen_window_{1, 1, 25, 80, 0x07, 0, 0, 1, 1, 25, 80, {}};
};

}  // namespace bingo::winkit
