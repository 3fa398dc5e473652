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
void edit_field_scrolled(Ui& ui, std::int16_t row, std::int16_t column, std::string_view title,
                         std::string& value, std::int16_t& edited, std::int16_t colour, std::int16_t frame_style,
                         std::int16_t shadow, std::int16_t opening, std::size_t view_width);

}  // namespace bingo::tui
