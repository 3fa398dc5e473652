/*
 * Turns amounts, ball numbers, dates and times into bulletin text. short_single rounds through
 * scientific notation and then places the decimal point itself; the others choose a tag or fill a
 * fixed format.
 */
#include "numdraw/steps/number_forms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bingo::numdraw {

std::string short_single(float value) {
  double v = value;
  if (std::isnan(v)) return " 0";
  // Infinity becomes the largest finite single: printed as "inf" it would have no 'e', and the
  // scan for one below would run past the buffer's text.
  if (std::isinf(v)) v = v < 0 ? -3.4028235e38 : 3.4028235e38;
  std::string sign = std::signbit(v) && v != 0.0 ? "-" : " ";
  if (v == 0.0) return " 0";

  // Seven significant digits, then written out in positional form: a money amount never
  // shows an exponent, however large the pool grows.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", std::fabs(v));
  std::string mantissa;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa += *p;
  }
  int exponent = std::atoi(p + 1);

  std::string whole;
  std::string fraction;
  // 7.5 prints as 7.500000e+00, so the point falls after one digit and the trimmed result is "
  // 7.5". 0.05 has exponent -2, so point is -1 and one zero goes before the digits: " .05".
  int point = exponent + 1;  // digits of the mantissa before the point
  if (point <= 0) {
    fraction = std::string(static_cast<std::size_t>(-point), '0') + mantissa;
  } else if (point >= static_cast<int>(mantissa.size())) {
    whole = mantissa + std::string(static_cast<std::size_t>(point) - mantissa.size(), '0');
  } else {
    whole = mantissa.substr(0, static_cast<std::size_t>(point));
    fraction = mantissa.substr(static_cast<std::size_t>(point));
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? sign + whole : sign + whole + "." + fraction;
}

std::string letter_tag(long value) {
  if (value > 60) return "O-";
  if (value > 45) return "G-";
  if (value > 30) return "N-";
  if (value > 15) return "I-";
  return "B-";
}

std::string date_text(const platform::LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", time.month, time.day, time.year);
  return text;
}

std::string time_text(const platform::LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  return text;
}

}  // namespace bingo::numdraw
