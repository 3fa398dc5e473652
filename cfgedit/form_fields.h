#pragma once
// The 18 fields of the configuration form: each line's box title, help topic, width and
// start mode, and the rule a value is put to when the field is left. The form on the
// screen and the command line's --set both take them from here, so a value is accepted
// or refused the same way whichever way it comes in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bingo::cfgedit {

inline constexpr std::int16_t kReplace = 0;  // the first character typed replaces the value
inline constexpr std::int16_t kAtEnd = 1;    // the cursor starts behind the text

enum class FieldRule {
  None,          // kept as typed
  UpperCase,     // upper-cased, never refused
  Number,        // the numeric value must lie from low to high
  YesNo,         // a yes/no word
  TextBulletin,  // line 17: a path in upper case, or "No Bulletins"
  AnsiBulletin,  // line 18: a path in upper case, never empty
};

struct FormField {
  int line;
  std::string_view title;
  std::int16_t topic;
  std::size_t width;  // what the value is filled out to before editing (0: not filled)
  std::int16_t start_mode;
  FieldRule rule;
  double low = 0;
  double high = 0;
};

inline constexpr std::string_view kNoBulletins = "No Bulletins";

// The field of line 1 to 18.
const FormField& form_field(int line);

// How wide the field stands on the form: its box title or the width its value is filled
// out to, whichever is the longer.
std::size_t field_width(const FormField& field);
// How wide the field's box is when it holds `value`: the field's width, or the value's
// when that is longer (a hand-edited file). A value typed into it can be no longer.
std::size_t edit_width(const FormField& field, std::string_view value);

// The rule of the field, on the value as the field editor gives it back (filled out with
// spaces): the value as the rule leaves it, and whether it passes. A refused value is
// what the field opens with again.
bool apply_field_rule(const FormField& field, std::string& value);

// Line 17 left empty, or anything that begins with N, means no news bulletins; the value
// is then the exact mixed-case words the nightly run and the door look for.
std::string text_bulletin_rule(std::string_view value);
// A bulletin line that holds a path: neither empty nor the "No Bulletins" words.
bool names_a_path(std::string_view value);

}  // namespace bingo::cfgedit
