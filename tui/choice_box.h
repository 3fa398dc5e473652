#pragma once
// The two-word choice box (No/Yes and the other word pairs).

#include <cstdint>
#include <string_view>

#include "tui/ui.h"

namespace bingo::tui {

// value in: the word that starts highlighted; out: 1 or 0 (ui_status 0), or 257 after Esc
// (ui_status 27).
void choose_word(Ui& ui, std::int16_t row, std::int16_t column, std::int16_t pair, std::string_view prompt,
                 std::int16_t& value, std::int16_t colour, std::int16_t highlight_colour,
                 std::int16_t frame_style, std::int16_t shadow);

}  // namespace bingo::tui
