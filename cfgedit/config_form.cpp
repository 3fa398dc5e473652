#include "cfgedit/config_form.h"

#include <optional>
#include <string>
#include <string_view>

#include "cfgedit/form_fields.h"
#include "cfgedit/line_input.h"
#include "cfgedit/message_windows.h"
#include "cfgedit/text_values.h"
#include "cfgedit/value_rules.h"
#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"
#include "dossvc/video.h"
#include "gamefiles/text_forms.h"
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

// Lines 1 to 16 are edited one by one; the two bulletin lines follow their own steps.
constexpr int kLastPlainLine = 16;
constexpr int kTextBulletinLine = 17;
constexpr int kAnsiBulletinLine = 18;

enum class Outcome { Next, Escaped };

std::int16_t colour(std::int16_t foreground, std::int16_t background) {
  return dossvc::make_attribute(foreground, background);
}

void print(Editor& editor, int row, int column, std::int16_t attribute, std::string_view text) {
  dossvc::print_at(editor.ui.screen, static_cast<std::int16_t>(row), static_cast<std::int16_t>(column), attribute,
                   text);
}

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

Outcome edit_field_until_valid(Editor& editor, const FormField& field) {
  std::string& value = editor.config.line(field.line);
  editor.ui.help.help_topic = field.topic;
  for (;;) {
    if (!edit_in_box(editor, field.title, value, field.start_mode)) return Outcome::Escaped;
    if (apply_field_rule(field, value)) break;
    show_illegal_entry(editor.kit(), editor.console());
  }
  show_value(editor, field.line, field_width(field));
  return Outcome::Next;
}

Outcome edit_bulletins(Editor& editor) {
  gamefiles::Config& config = editor.config;
  const FormField& text_line = form_field(kTextBulletinLine);
  const FormField& ansi_line = form_field(kAnsiBulletinLine);
  const std::int16_t erase = colour(kBrightWhite, kLightGrey);
  print(editor, 19, kValueColumn, erase, std::string(50, ' '));
  editor.ui.help.help_topic = text_line.topic;
  if (!edit_in_box(editor, text_line.title, config.text_bulletin_path, text_line.start_mode)) return Outcome::Escaped;
  apply_field_rule(text_line, config.text_bulletin_path);
  show_value(editor, kTextBulletinLine, field_width(text_line));

  if (config.text_bulletin_path == kNoBulletins) {
    config.ansi_bulletin_path = std::string(kNoBulletins);
    show_value(editor, kAnsiBulletinLine, field_width(ansi_line));
    return Outcome::Next;
  }
  for (;;) {
    print(editor, 20, kValueColumn, erase, std::string(50, ' '));
    // A path already in line 18 (read from the file, or accepted on an earlier pass) is
    // the ANSI bulletin's own and opens as it is: Enter through the form must not put
    // line 17's path over it. Only a line with nothing to keep starts from line 17.
    if (!names_a_path(config.ansi_bulletin_path)) {
      config.ansi_bulletin_path = filled_out(config.text_bulletin_path, ansi_line.width);
    }
    editor.ui.help.help_topic = ansi_line.topic;
    if (!edit_in_box(editor, ansi_line.title, config.ansi_bulletin_path, ansi_line.start_mode)) return Outcome::Escaped;
    if (apply_field_rule(ansi_line, config.ansi_bulletin_path)) break;
    show_illegal_entry(editor.kit(), editor.console());
  }
  show_value(editor, kAnsiBulletinLine, field_width(ansi_line));
  return Outcome::Next;
}

// The values are held filled out to their field widths while the form runs; a value set
// by a rule (a yes/no word, "No Bulletins") is filled out again on the next pass, so the
// field keeps its full width when the sysop answers No.
void fill_out_values(gamefiles::Config& config) {
  for (int line = 1; line <= gamefiles::kConfigLines; ++line) {
    const FormField& field = form_field(line);
    if (field.width > 0) config.line(line) = filled_out(config.line(line), field.width);
  }
}

Outcome edit_all_fields(Editor& editor) {
  fill_out_values(editor.config);
  for (int line = 1; line <= kLastPlainLine; ++line) {
    if (edit_field_until_valid(editor, form_field(line)) == Outcome::Escaped) return Outcome::Escaped;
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
  std::optional<std::int16_t> count;
  do {
    // The typed text stands on the "1" between the brackets, up to the frame.
    count = file_count_of(read_line(editor.console(), 22, 55, editor.text.attribute(), "1 ] ", 4));
  } while (!count);
  kit.close_window();
  return *count;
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
