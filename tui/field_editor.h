#pragma once
// The field editor: one text value edited in place, optionally in a framed box with a title.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/ui.h"

namespace bingo::tui {

// The widest value the editor takes: one screen row.
inline constexpr std::size_t kLongestField = 80;

// The `edited` flag of an edit. In: where the edit starts. Out: kCursorAtEnd once the field
// was touched (a key typed, the cursor moved), so that editing it again carries on.
namespace field_start {
// The cursor on position 1, and the first character typed replaces the whole value.
inline constexpr std::int16_t kReplace = 0;
// The cursor behind the value, and typing changes it where the cursor stands.
inline constexpr std::int16_t kCursorAtEnd = 1;
}  // namespace field_start

// Results in ui.ui_status: kAccepted after Enter, kEscaped (value unchanged), the scan code
// of the key that ended a form edit (form_mode only), kRefused for a value of length 0 or
// above 80.
void edit_line(Ui& ui, std::int16_t row, std::int16_t column, std::int16_t colour, std::string& value,
               std::int16_t& edited);
void edit_field(Ui& ui, std::int16_t row, std::int16_t column, std::string_view title, std::string& value,
                std::int16_t& edited, std::int16_t colour, std::int16_t frame_style, std::int16_t shadow,
                std::int16_t opening);

// The widest field a framed box on an 80-column screen shows whole.
inline constexpr std::size_t kWidestBoxedView = kLongestField - 2;

// edit_field for a value of any length (a hand-edited file may hold one wider than the
// screen): a field wider than `view_width` (at most a screen row) is edited in a window of
// that many columns, the box is that much plus its frame, and the text scrolls with the
// cursor. A field that fits is edited exactly as edit_field edits it.
struct FieldBox {
  std::int16_t row = 1;  // the box's top-left corner (the field's own without a frame)
  std::int16_t column = 1;
  std::string_view title;  // on the top side; the field is at least as wide
  std::int16_t colour = 0;
  std::int16_t frame_style = winkit::frame::kNone;
  std::int16_t shadow = winkit::shadow::kNone;
  std::int16_t opening = winkit::opening::kAtOnce;
  std::size_t view_width = kWidestBoxedView;  // the most columns of the field shown at once
};
void edit_field_scrolled(Ui& ui, const FieldBox& box, std::string& value, std::int16_t& edited);

}  // namespace bingo::tui
