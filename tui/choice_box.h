#pragma once
// The two-word choice box (No/Yes and the other word pairs).

#include <cstdint>
#include <string_view>

#include "tui/ui.h"

namespace bingo::tui {

// The value choose_word leaves after Esc: neither word, so that a caller looking only at
// the value does not take it as an answer.
inline constexpr std::int16_t kNoAnswer = 257;

// The pairs of words the box offers, the word for 0 first.
namespace word_pair {
inline constexpr std::int16_t kNoYes = 0;
inline constexpr std::int16_t kFalseTrue = 1;
inline constexpr std::int16_t kOffOn = 2;
inline constexpr std::int16_t kBadGood = 3;
inline constexpr std::int16_t kDownUp = 4;
inline constexpr std::int16_t kOutIn = 5;
inline constexpr std::int16_t kLowHigh = 6;
inline constexpr std::int16_t kUnderOver = 7;
inline constexpr std::int16_t kRightLeft = 8;
inline constexpr std::int16_t kBackFront = 9;
inline constexpr std::int16_t kSmallLarge = 10;
inline constexpr std::int16_t kCloseOpen = 11;
inline constexpr std::int16_t kColRow = 12;
inline constexpr std::int16_t kResetSet = 13;
inline constexpr std::int16_t kCount = 14;
}  // namespace word_pair

// `pair` is a word_pair value. value in: the word that starts highlighted; out: 1 or 0 (ui_status kAccepted), or
// kNoAnswer after Esc (ui_status kEscaped).
void choose_word(Ui& ui, std::int16_t row, std::int16_t column, std::int16_t pair, std::string_view prompt,
                 std::int16_t& value, std::int16_t colour, std::int16_t highlight_colour,
                 std::int16_t frame_style, std::int16_t shadow);

}  // namespace bingo::tui
