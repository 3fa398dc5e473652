#include "cfgedit/config_form.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "cfgedit/line_input.h"
#include "cfgedit/message_windows.h"
#include "cfgedit/text_values.h"
#include "cfgedit/value_tests.h"
#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"
#include "dossvc/video.h"
#include "gamefiles/text_forms.h"
#include "platform/ascii.h"
#include "platform/terminal/video_memory.h"
#include "tui/choice_box.h"
#include "tui/field_editor.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;
namespace frame = winkit::frame;
namespace opening = winkit::opening;
namespace shadow = winkit::shadow;

namespace {

constexpr std::int16_t kReplace = tui::field_start::kReplace;
constexpr std::int16_t kAtEnd = tui::field_start::kCursorAtEnd;

constexpr std::int16_t kBoxRow = 22;
constexpr std::int16_t kValueColumn = 14;

enum class Rule { None, UpperCase, Number, YesNo };

struct Field {
  int line;
  std::string_view title;
  std::int16_t topic;
  std::size_t width;  // what the value is filled out to before editing (0: not filled)
  std::int16_t start_mode;
  Rule rule;
  double low = 0;
  double high = 0;
};

// Lines 1 to 16; the two bulletin lines follow their own rule.
constexpr std::array<Field, 16> kFields = {{
    {1, "Location of PCBoard.sys", 5, 25, kAtEnd, Rule::UpperCase},
    {2, "BBS Name", 6, 50, kAtEnd, Rule::None},
    {3, "Sysop First Name", 7, 25, kAtEnd, Rule::None},
    {4, "Sysop Last Name", 8, 25, kAtEnd, Rule::None},
    {5, "Serial Number", 9, 25, kReplace, Rule::None},
    {6, "Max Sell", 10, 0, kReplace, Rule::Number, 50, 999},
    {7, "Max Buy", 11, 0, kReplace, Rule::Number, 1, 10},
    {8, "Winning Percentage", 12, 0, kReplace, Rule::Number, 2, 100},
    {9, "Game Start", 13, 0, kReplace, Rule::Number, 1, 30},
    {10, "Game Pass", 14, 0, kReplace, Rule::Number, 1, 30},
    {11, "Night Pick", 15, 0, kReplace, Rule::Number, 1, 7},
    {12, "Card Cost", 16, 0, kReplace, Rule::Number, 1, 50},
    {13, "Downloadable Cards", 17, 0, kReplace, Rule::YesNo},
    {14, "Com Port", 18, 0, kReplace, Rule::Number, 0, 2},
    {15, "Printer", 19, 0, kReplace, Rule::YesNo},
    {16, "Game Style", 20, 0, kReplace, Rule::Number, 0, 22},
}};

constexpr std::string_view kTextBulletinTitle = "Bulletin (Text Version)";
constexpr std::string_view kAnsiBulletinTitle = "Bulletin (ANSI Version)";
constexpr std::size_t kBulletinWidth = 45;
constexpr std::string_view kNoBulletins = "No Bulletins";

enum class Outcome { Next, Escaped };

std::int16_t colour(std::int16_t foreground, std::int16_t background) {
  return dossvc::make_attribute(foreground, background);
}

void print(Editor& editor, int row, int column, std::int16_t attribute, std::string_view text) {
  dossvc::print_at(editor.ui.screen, static_cast<std::int16_t>(row), static_cast<std::int16_t>(column), attribute,
                   text);
}

// The width a field is edited in: its box title or the width its value is filled out to.
std::size_t field_width(std::string_view title, std::size_t fill_width) { return std::max(title.size(), fill_width); }

// An accepted value in its place of the list, as wide as its field so that a shorter
// value covers what an earlier pass showed there ("No Bulletins" over a long path), and
// never past the row's end, where it would run over the next line's label.
void show_value(Editor& editor, int line, std::size_t width) {
  constexpr std::size_t kRoom = platform::kScreenColumns - kValueColumn + 1;
  const std::string shown = filled_out(editor.config.line(line), width).substr(0, kRoom);
  print(editor, line + 2, kValueColumn, colour(kRed, kLightGrey), shown);
}

void draw_screen(Editor& editor) {
  const std::int16_t black = colour(kBlack, kLightGrey);
  print(editor, 1, 27, black, "Bingo Configuration Editor");
  for (int n = 1; n <= gamefiles::kConfigLines; ++n) {
    print(editor, n + 2, 5, black, "Line " + gamefiles::number_text(n) + ": ");
  }
  print(editor, 22, 64, black, "Press F1 for Help");
  print(editor, 24, 64, black, "ESC to Exit");
}

// One edit in the field box; false when it was left with Esc. A value too wide for a box
// on the screen (only a hand-edited file holds one) is kept whole and scrolls in the
// widest box there is; every other field is edited as it always was.
bool edit_in_box(Editor& editor, std::string_view title, std::string& value, std::int16_t start_mode) {
  std::int16_t edited = start_mode;
  const tui::FieldBox box{.row = kBoxRow,
                          .column = kValueColumn,
                          .title = title,
                          .colour = colour(kBlue, kLightGrey),
                          .frame_style = frame::kSingleLine,
                          .shadow = shadow::kNone,
                          .opening = opening::kAtOnce,
                          .view_width = tui::kWidestBoxedView};
  tui::edit_field_scrolled(editor.ui, box, value, edited);
  return editor.ui.ui_status != tui::ui_status::kEscaped;
}

bool passes(const Field& field, std::string& value) {
  switch (field.rule) {
    case Rule::None: return true;
    case Rule::UpperCase: value = platform::ascii_upper(value); return true;
    case Rule::Number: return number_in_range(value, field.low, field.high);
    case Rule::YesNo: return yes_no_word(value);
  }
  return true;
}

Outcome edit_field_until_valid(Editor& editor, const Field& field) {
  std::string& value = editor.config.line(field.line);
  editor.ui.help.help_topic = field.topic;
  for (;;) {
    if (!edit_in_box(editor, field.title, value, field.start_mode)) return Outcome::Escaped;
    if (passes(field, value)) break;
    show_illegal_entry(editor.kit(), editor.console());
  }
  show_value(editor, field.line, field_width(field.title, field.width));
  return Outcome::Next;
}

// Line 17 left empty, or anything that begins with N, means no news bulletins; the value
// is then the exact mixed-case words the nightly run and the door look for.
std::string text_bulletin_rule(const std::string& value) {
  std::string path = platform::ascii_upper(trimmed(value));
  if (path.empty() || path[0] == 'N') return std::string(kNoBulletins);
  return path;
}

// A bulletin line that holds a path: neither empty nor the "No Bulletins" words.
bool names_a_path(std::string_view value) {
  const std::string text = trimmed(value);
  return !text.empty() && platform::ascii_upper(text) != platform::ascii_upper(kNoBulletins);
}

Outcome edit_bulletins(Editor& editor) {
  gamefiles::Config& config = editor.config;
  const std::int16_t erase = colour(kBrightWhite, kLightGrey);
  print(editor, 19, kValueColumn, erase, std::string(50, ' '));
  editor.ui.help.help_topic = 21;
  if (!edit_in_box(editor, kTextBulletinTitle, config.text_bulletin_path, kReplace)) return Outcome::Escaped;
  config.text_bulletin_path = text_bulletin_rule(config.text_bulletin_path);
  show_value(editor, 17, field_width(kTextBulletinTitle, kBulletinWidth));

  if (config.text_bulletin_path == kNoBulletins) {
    config.ansi_bulletin_path = std::string(kNoBulletins);
    show_value(editor, 18, field_width(kAnsiBulletinTitle, kBulletinWidth));
    return Outcome::Next;
  }
  for (;;) {
    print(editor, 20, kValueColumn, erase, std::string(50, ' '));
    // A path already in line 18 (read from the file, or accepted on an earlier pass) is
    // the ANSI bulletin's own and opens as it is: Enter through the form must not put
    // line 17's path over it. Only a line with nothing to keep starts from line 17.
    if (!names_a_path(config.ansi_bulletin_path)) {
      config.ansi_bulletin_path = filled_out(config.text_bulletin_path, kBulletinWidth);
    }
    editor.ui.help.help_topic = 22;
    if (!edit_in_box(editor, kAnsiBulletinTitle, config.ansi_bulletin_path, kAtEnd)) return Outcome::Escaped;
    const std::string path = platform::ascii_upper(trimmed(config.ansi_bulletin_path));
    if (!path.empty()) {
      config.ansi_bulletin_path = path;
      break;
    }
    show_illegal_entry(editor.kit(), editor.console());
  }
  show_value(editor, 18, field_width(kAnsiBulletinTitle, kBulletinWidth));
  return Outcome::Next;
}

// The values are held filled out to their field widths while the form runs; a value set
// by a rule (a yes/no word, "No Bulletins") is filled out again on the next pass, so the
// field keeps its full width when the sysop answers No.
void fill_out_values(gamefiles::Config& config) {
  for (const Field& field : kFields) {
    if (field.width > 0) config.line(field.line) = filled_out(config.line(field.line), field.width);
  }
  config.text_bulletin_path = filled_out(config.text_bulletin_path, kBulletinWidth);
  config.ansi_bulletin_path = filled_out(config.ansi_bulletin_path, kBulletinWidth);
}

Outcome edit_all_fields(Editor& editor) {
  fill_out_values(editor.config);
  for (const Field& field : kFields) {
    if (edit_field_until_valid(editor, field) == Outcome::Escaped) return Outcome::Escaped;
  }
  return edit_bulletins(editor);
}

enum class Answer { Yes, No, Escaped };

Answer ask_correct(Editor& editor) {
  std::int16_t value = 1;
  tui::choose_word(editor.ui, kBoxRow, kValueColumn, tui::word_pair::kNoYes, "Is this Correct?", value,
                   colour(kBlack, kLightGrey), colour(kRed, kBlack), frame::kNone, shadow::kNone);
  if (editor.ui.ui_status == tui::ui_status::kEscaped) return Answer::Escaped;
  return value == 1 ? Answer::Yes : Answer::No;
}

std::int16_t ask_file_count(Editor& editor) {
  const std::int16_t white = colour(kBrightWhite, kBlue);
  winkit::WindowKit& kit = editor.kit();
  kit.open_window(21, 20, 3, 40, white, frame::kDoubleLine, shadow::kNone, opening::kAtOnce);
  kit.window_print_at(1, 2, white, "How many .CFG files to generate [1 ]");
  editor.text.set_attribute(static_cast<std::uint8_t>(white));
  double count = 0;
  do {
    // The typed text stands on the "1" between the brackets, up to the frame.
    std::string typed = read_line(editor.console(), 22, 55, editor.text.attribute(), "1 ] ", 4);
    if (trimmed(typed).empty()) typed = "1";
    count = numeric_value(typed);
  } while (count < 1 || count > 99);
  kit.close_window();
  return round_half_even(count);
}

void leave(Editor& editor) { editor.clear_screen(kBrightWhite, kBlue); }

}  // namespace

void run_config_form(Editor& editor) {
  editor.form_abandoned = false;
  editor.clear_screen(kBlack, kLightGrey);
  if (!editor.config_loaded) {
    const gamefiles::Config defaults = gamefiles::Config::defaults();
    editor.config.line(1) = defaults.line(1);
    for (int line = 5; line <= 16; ++line) editor.config.line(line) = defaults.line(line);
  }
  draw_screen(editor);
  for (;;) {
    if (edit_all_fields(editor) == Outcome::Escaped) break;
    const Answer answer = ask_correct(editor);
    if (answer == Answer::Escaped) break;
    if (answer == Answer::Yes) {
      editor.file_count = ask_file_count(editor);
      leave(editor);
      return;
    }
  }
  editor.form_abandoned = true;
  leave(editor);
}

}  // namespace bingo::cfgedit
