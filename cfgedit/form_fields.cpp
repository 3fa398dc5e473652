/*
 * Holds the table that describes the form's lines and puts an edited value to the rule of its
 * line. A caller fetches a field with form_field, sizes its box with the width functions and
 * passes the value to apply_field_rule, which may rewrite it in place. The two bulletin rules
 * differ on an empty line: one supplies fixed words, the other refuses.
 */
#include "cfgedit/form_fields.h"

#include <algorithm>
#include <array>

#include "cfgedit/text_values.h"
#include "cfgedit/value_rules.h"
#include "dostext/ascii_upper.h"

namespace bingo::cfgedit {

namespace {

constexpr std::size_t kBulletinWidth = 45;

// form_field finds a row by its position, not by its line member, so the rows must stay in line
// order. Only the Number rows give the two limits.
constexpr std::array<FormField, 18> kFields = {{
    {1, "Location of PCBoard.sys", 5, 25, kAtEnd, FieldRule::UpperCase},
    {2, "BBS Name", 6, 50, kAtEnd, FieldRule::None},
    {3, "Sysop First Name", 7, 25, kAtEnd, FieldRule::None},
    {4, "Sysop Last Name", 8, 25, kAtEnd, FieldRule::None},
    {5, "Serial Number", 9, 25, kReplace, FieldRule::None},
    {6, "Max Sell", 10, 0, kReplace, FieldRule::Number, 50, 999},
    {7, "Max Buy", 11, 0, kReplace, FieldRule::Number, 1, 10},
    {8, "Winning Percentage", 12, 0, kReplace, FieldRule::Number, 2, 100},
    {9, "Game Start", 13, 0, kReplace, FieldRule::Number, 1, 30},
    {10, "Game Pass", 14, 0, kReplace, FieldRule::Number, 1, 30},
    {11, "Night Pick", 15, 0, kReplace, FieldRule::Number, 1, 7},
    {12, "Card Cost", 16, 0, kReplace, FieldRule::Number, 1, 50},
    {13, "Downloadable Cards", 17, 0, kReplace, FieldRule::YesNo},
    {14, "Com Port", 18, 0, kReplace, FieldRule::Number, 0, 2},
    {15, "Printer", 19, 0, kReplace, FieldRule::YesNo},
    {16, "Game Style", 20, 0, kReplace, FieldRule::Number, 0, 22},
    {17, "Bulletin (Text Version)", 21, kBulletinWidth, kReplace, FieldRule::TextBulletin},
    {18, "Bulletin (ANSI Version)", 22, kBulletinWidth, kAtEnd, FieldRule::AnsiBulletin},
}};

}  // namespace

const FormField& form_field(int line) { return kFields.at(static_cast<std::size_t>(line - 1)); }

std::size_t field_width(const FormField& field) { return std::max(field.title.size(), field.width); }

std::size_t edit_width(const FormField& field, std::string_view value) {
  return std::max(field_width(field), value.size());
}

bool apply_field_rule(const FormField& field, std::string& value) {
  switch (field.rule) {
    case FieldRule::None: return true;
    case FieldRule::UpperCase: value = dostext::ascii_upper(value); return true;
    case FieldRule::Number: return number_in_range(value, field.low, field.high);
    case FieldRule::YesNo: return yes_no_word(value);
    case FieldRule::TextBulletin: value = text_bulletin_rule(value); return true;
    case FieldRule::AnsiBulletin: {
      // A first character that is a blank (the line left empty) is no path: Illegal Entry.
      if (value.empty() || value.front() == ' ') return false;
      value = dostext::ascii_upper(trimmed(value));
      return true;
    }
  }
  return true;
}

std::string text_bulletin_rule(std::string_view value) {
  // A first character that is a blank means the line was left empty: no bulletins.
  if (value.empty() || value.front() == ' ') return std::string(kNoBulletins);
  std::string path = dostext::ascii_upper(trimmed(value));
  // The text is already in upper case, so "none" and "No" both end here, and so does a path such
  // as "news.txt".
  if (path.empty() || path[0] == 'N') return std::string(kNoBulletins);
  return path;
}

bool names_a_path(std::string_view value) {
  const std::string text = trimmed(value);
  return !text.empty() && dostext::ascii_upper(text) != dostext::ascii_upper(kNoBulletins);
}

}  // namespace bingo::cfgedit
