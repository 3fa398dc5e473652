#include <algorithm>
#include <chrono>

#include "dossvc/video.h"

namespace bingo::dossvc {

namespace {

using std::chrono::milliseconds;

// The opening is paced so that a watching sysop sees it grow, yet a whole opening stays
// well under a tenth of a second: a few ms a step, fewer when there are many steps.
constexpr milliseconds kStepDelay{6};
constexpr milliseconds kOpeningBudget{60};

// bottom and right are exclusive.
struct Rect {
  int top, left, bottom, right;
  friend bool operator==(const Rect&, const Rect&) = default;
};

Rect start_rect(const Rect& full, int opening) {
  const int t = full.top, l = full.left, b = full.bottom, r = full.right;
  const int h = b - t, w = r - l;
  switch (opening) {
    case 0: return full;
    case 2: return {t, l, t, l};
    case 3: return {t, l, t, r};
    case 4: return {t, r, t, r};
    case 5: return {t, l, b, l};
    case 6: return {t, r, b, r};
    case 7: return {b, l, b, l};
    case 8: return {b, l, b, r};
    case 9: return {b, r, b, r};
    default: return {t + h / 2, l + w / 2, t + h - h / 2, l + w - w / 2};
  }
}

// Each side moves one step toward the full window without passing it.
Rect grow(const Rect& rect, const Rect& full, int step) {
  return {std::max(rect.top - 1, full.top), std::max(rect.left - step, full.left),
          std::min(rect.bottom + 1, full.bottom), std::min(rect.right + step, full.right)};
}

void draw_step(Screen& screen, const Rect& rect, std::int16_t attribute, std::int16_t frame_style,
               std::int16_t shadow) {
  const auto top = static_cast<std::int16_t>(rect.top);
  const auto left = static_cast<std::int16_t>(rect.left);
  const auto rows = static_cast<std::int16_t>(rect.bottom - rect.top);
  const auto columns = static_cast<std::int16_t>(rect.right - rect.left);
  if (frame_style != 0) {
    fill_rect(screen, static_cast<std::int16_t>(top + 1), static_cast<std::int16_t>(left + 1),
              static_cast<std::int16_t>(rows - 2), static_cast<std::int16_t>(columns - 2), attribute, 0x20);
  } else {
    fill_rect(screen, top, left, rows, columns, attribute, 0x20);
  }
  draw_frame(screen, top, left, rows, columns, attribute, frame_style);
  if (shadow != 0) draw_shadow(screen, top, left, rows, columns, shadow);
}

}  // namespace

void draw_window(Screen& screen, std::int16_t top, std::int16_t left, std::int16_t rows,
                 std::int16_t columns, std::int16_t attribute, std::int16_t frame_style,
                 std::int16_t shadow, std::int16_t opening) {
  // A window without rows or columns has nothing to draw (and no step width).
  if (rows < 1 || columns < 1) return;
  const Rect full{top, left, top + rows, left + columns};
  const int step = std::min(columns / rows + 1, 4);

  // Every intermediate rectangle lies inside the full window and its shadow inside the
  // full shadow, so when nobody watches, the last step alone leaves the same screen.
  if (!screen.console.is_watched()) {
    draw_step(screen, full, attribute, frame_style, shadow);
    return;
  }

  int steps = 0;
  for (Rect rect = start_rect(full, opening);;) {
    rect = grow(rect, full, step);
    ++steps;
    if (rect == full) break;
  }
  const milliseconds pace =
      steps > 1 ? std::min(kStepDelay, milliseconds{kOpeningBudget.count() / (steps - 1)}) : milliseconds{0};

  Rect rect = start_rect(full, opening);
  for (int i = 0; i < steps; ++i) {
    rect = grow(rect, full, step);
    draw_step(screen, rect, attribute, frame_style, shadow);
    // The retrace wait of old colour adapters took the place of the pause between steps.
    if (i + 1 < steps && screen.video_info.retrace_wait == 0 && pace.count() > 0) screen.console.delay(pace);
  }
}

}  // namespace bingo::dossvc
