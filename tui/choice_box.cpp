#include "tui/choice_box.h"

#include <algorithm>
#include <string_view>

#include "dossvc/video.h"
#include "platform/ascii.h"
#include "platform/key.h"

namespace bingo::tui {

namespace {

// Fourteen pairs of two words, each word padded to 5 characters: the first word of a pair
// stands for 0, the second for 1.
constexpr std::string_view kWordPairs =
    "No   Yes  FalseTrue Off  On   Bad  Good Down Up   Out  In   Low  High UnderOver RightLeft Back "
    "FrontSmallLargeCloseOpen Col  Row  ResetSet  ";
static_assert(kWordPairs.size() == 140);
constexpr std::int16_t kPairCount = 14;
constexpr std::size_t kWordLength = 5;

std::string_view first_word(std::int16_t pair) { return kWordPairs.substr(10 * static_cast<std::size_t>(pair), kWordLength); }
std::string_view second_word(std::int16_t pair) {
  return kWordPairs.substr(10 * static_cast<std::size_t>(pair) + kWordLength, kWordLength);
}

// sel 0 is the left word (the second of the pair, value 1), sel 1 the right word.
std::string_view word_of(std::int16_t pair, int sel) { return sel == 0 ? second_word(pair) : first_word(pair); }

}  // namespace

void choose_word(Ui& ui, std::int16_t row, std::int16_t column, std::int16_t pair, std::string_view prompt,
                 std::int16_t& value, std::int16_t colour, std::int16_t highlight_colour,
                 std::int16_t frame_style, std::int16_t shadow) {
  // A pair outside the table has no words to show: no answer, and no window.
  if (pair < 0 || pair >= kPairCount) {
    value = kNoAnswer;
    ui.ui_status = ui_status::kRefused;
    return;
  }
  int width = static_cast<int>(std::min<std::size_t>(prompt.size(), 76)) + 4;
  if (width < 20) width = 25;

  winkit::WindowKit& kit = ui.kit;
  kit.open_window(row, column, 4, static_cast<std::int16_t>(width), colour, frame_style, shadow,
                  winkit::opening::kAtOnce);
  const auto top = kit.top();
  const auto left = kit.left();
  const auto window_colour = kit.colour();
  auto at_row = [top](int offset) { return static_cast<std::int16_t>(top + offset); };
  auto word_column = [left](int sel) { return static_cast<std::int16_t>(left + 2 + 7 * sel); };

  dossvc::print_at(ui.screen, at_row(1), static_cast<std::int16_t>(left + 2), window_colour, prompt);
  dossvc::print_at(ui.screen, at_row(2), word_column(0), window_colour, word_of(pair, 0));
  dossvc::print_at(ui.screen, at_row(2), word_column(1), window_colour, word_of(pair, 1));

  // The letters are looked up second word first, so a shared initial picks the left word.
  const char letters[2] = {second_word(pair)[0], first_word(pair)[0]};

  int sel = (value % 2 != 0) ? 0 : 1;
  for (;;) {
    dossvc::print_at(ui.screen, at_row(2), word_column(sel), highlight_colour, word_of(pair, sel));
    const platform::Key key = ui.pc.console.wait_key();
    dossvc::print_at(ui.screen, at_row(2), word_column(sel), window_colour, word_of(pair, sel));

    if (key.is_extended()) {
      if (key.scan == platform::scan::Left || key.scan == platform::scan::Home) sel = 0;
      if (key.scan == platform::scan::Right || key.scan == platform::scan::End) sel = 1;
      continue;
    }
    const char c = platform::ascii_upper(static_cast<char>(key.ch));
    switch (c) {
      // The keypad's arrows and Home and End give these digits while Num Lock is on.
      case '4':
      case '7': sel = 0; continue;
      case '6':
      case '1': sel = 1; continue;
      case ' ': sel = 1 - sel; continue;
      case '\r':
        value = static_cast<std::int16_t>(1 - sel);
        kit.close_window();
        ui.ui_status = ui_status::kAccepted;
        return;
      case '\x1B':
        value = kNoAnswer;
        kit.close_window();
        ui.ui_status = ui_status::kEscaped;
        return;
      default: break;
    }
    for (int k = 0; k < 2; ++k) {
      if (c == letters[k]) {
        sel = k;
        dossvc::print_at(ui.screen, at_row(2), word_column(sel), highlight_colour, word_of(pair, sel));
        value = static_cast<std::int16_t>(1 - sel);
        kit.close_window();
        ui.ui_status = ui_status::kAccepted;
        return;
      }
    }
  }
}

}  // namespace bingo::tui
