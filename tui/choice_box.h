#pragma once
// The two-word choice box (No/Yes and the other word pairs).

#include <cstdint>
#include <string_view>

#include "tui/ui.h"

namespace bingo::tui {

// The value choose_word leaves after Esc: neither word, so that a caller looking only at
// the value does not take it as an answer.
inline constexpr std::int16_t kNoAnswer = 257;

// value in: the word that starts highlighted; out: 1 or 0 (ui_status kAccepted), or
// kNoAnswer after Esc (ui_status kEscaped).
void choose_word(Ui& ui, std::int16_t row, std::int16_t column, std::int16_t pair, std::string_view prompt,
                 std::int16_t& value, std::int16_t colour, std::int16_t highlight_colour,
                 std::int16_t frame_style, std::int16_t shadow);

}  // namespace bingo::tui
