/*
 * Reads typed form values leniently: text without a leading number counts as 0 and anything after
 * the number is ignored, so "12abc" is 12. The range test and the file count both build on
 * numeric_value, and no state is kept between calls.
 */
#include "cfgedit/value_rules.h"

#include "gamefiles/rounding.h"

#include <charconv>
#include <cmath>

#include "cfgedit/text_values.h"
#include "dostext/ascii_upper.h"

namespace bingo::cfgedit {

double numeric_value(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // The sign stays outside the parsed span because from_chars rejects a leading '+'; it is applied
  // at the end.
  const std::size_t start = pos;
  bool digits = false;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  // from_chars reads the same bytes whatever the locale's decimal separator is.
  double value = 0.0;
  const auto result = std::from_chars(text.data() + start, text.data() + pos, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) value = HUGE_VAL;
  return negative ? -value : value;
}

bool number_in_range(std::string_view text, double low, double high) {
  const double value = numeric_value(text);
  return value >= low && value <= high;
}

bool yes_no_word(std::string& value) {
  // The caller's string is changed even when the answer is false.
  value = dostext::ascii_upper(trimmed(value));
  return !value.empty() && value.size() <= 3 && (value[0] == 'Y' || value[0] == 'N');
}

std::int16_t round_half_even(double value) {
  const double rounded = gamefiles::round_half_even(value);
  // Clamped first, since casting an out-of-range double is undefined.
  if (rounded > 32767.0) return 32767;
  if (rounded < -32768.0) return -32768;
  return static_cast<std::int16_t>(rounded);
}

std::optional<std::int16_t> file_count_of(std::string_view typed) {
  const double count = trimmed(typed).empty() ? 1.0 : numeric_value(typed);
  // Tested before rounding: 0.6 and 99.4 are refused, while 2.5 passes and gives 2.
  if (count < 1 || count > 99) return std::nullopt;
  return round_half_even(count);
}

}  // namespace bingo::cfgedit
