#include "tui/choice_box.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "dossvc/video.h"
#include "dostext/ascii_upper.h"
#include "platform/terminal/key.h"
#include "tui/click_keys.h"

namespace bingo::tui {

namespace {

// Fourteen pairs of two words, each word padded to 5 characters: the first word of a pair
// stands for 0, the second for 1.
constexpr std::string_view kWordPairs =
    "No   Yes  FalseTrue Off  On   Bad  Good Down Up   Out  In   Low  High UnderOver RightLeft Back "
    "FrontSmallLargeCloseOpen Col  Row  ResetSet  ";
static_assert(kWordPairs.size() == 10 * word_pair::kCount);
constexpr std::size_t kWordLength = 5;

std::string_view first_word(std::int16_t pair) {
  return kWordPairs.substr(10 * static_cast<std::size_t>(pair), kWordLength);
}
std::string_view second_word(std::int16_t pair) {
  return kWordPairs.substr(10 * static_cast<std::size_t>(pair) + kWordLength, kWordLength);
}

// sel 0 is the left word (the second of the pair, value 1), sel 1 the right word.
std::string_view word_of(std::int16_t pair, int sel) { return sel == 0 ? second_word(pair) : first_word(pair); }

// A prompt of fewer than 16 characters gets the width of a longer one and then some.
std::int16_t box_width(std::string_view prompt) {
  const int width = static_cast<int>(std::min<std::size_t>(prompt.size(), 76)) + 4;
  return static_cast<std::int16_t>(width < 20 ? 25 : width);
}

// The open box: the prompt on its first row, the two words side by side on its second.
class WordBox {
 public:
  WordBox(Ui& ui, std::int16_t pair, std::int16_t highlight_colour)
      : ui_(ui), pair_(pair), top_(ui.kit.top()), left_(ui.kit.left()), colour_(ui.kit.colour()),
        highlight_colour_(highlight_colour) {}

  void show_prompt_and_words(std::string_view prompt) const {
    dossvc::print_at(ui_.screen, static_cast<std::int16_t>(top_ + 1), static_cast<std::int16_t>(left_ + 2), colour_,
                     prompt);
    show_word(0, false);
    show_word(1, false);
  }
  // The word on the clicked cell (its sel), if any.
  std::optional<int> word_at(const platform::MouseEvent& event) const {
    for (int sel = 0; sel <= 1; ++sel) {
      if (lands_in(event, top_ + 2, left_ + 2 + 7 * sel, 1, static_cast<int>(kWordLength))) return sel;
    }
    return std::nullopt;
  }
  void show_word(int sel, bool highlighted) const {
    dossvc::print_at(ui_.screen, static_cast<std::int16_t>(top_ + 2), static_cast<std::int16_t>(left_ + 2 + 7 * sel),
                     highlighted ? highlight_colour_ : colour_, word_of(pair_, sel));
  }

 private:
  Ui& ui_;
  std::int16_t pair_;
  std::int16_t top_, left_, colour_, highlight_colour_;
};

// Where a key moves the selection: the arrows, Home and End, the same keys of the numeric
// keypad as digits while Num Lock is on, and Space to switch. nullopt for any other key.
std::optional<int> moved_selection(platform::Key key, int sel) {
  if (key.is_extended()) {
    if (key.scan == platform::scan::Left || key.scan == platform::scan::Home) return 0;
    if (key.scan == platform::scan::Right || key.scan == platform::scan::End) return 1;
    return sel;
  }
  switch (key.ch) {
    case '4':
    case '7': return 0;
    case '6':
    case '1': return 1;
    case ' ': return 1 - sel;
    default: return std::nullopt;
  }
}

// The word a typed letter chooses. The letters are looked up second word first, so a
// shared initial picks the left word.
std::optional<int> word_by_letter(std::int16_t pair, char letter) {
  if (letter == second_word(pair)[0]) return 0;
  if (letter == first_word(pair)[0]) return 1;
  return std::nullopt;
}

void close_with(Ui& ui, std::int16_t& value, std::int16_t answer, std::int16_t status) {
  value = answer;
  ui.kit.close_window();
  ui.ui_status = status;
}

}  // namespace

void choose_word(Ui& ui, std::int16_t row, std::int16_t column, std::int16_t pair, std::string_view prompt,
                 std::int16_t& value, std::int16_t colour, std::int16_t highlight_colour,
                 std::int16_t frame_style, std::int16_t shadow) {
  // A pair outside the table has no words to show: no answer, and no window.
  if (pair < 0 || pair >= word_pair::kCount) {
    value = kNoAnswer;
    ui.ui_status = ui_status::kRefused;
    return;
  }
  ui.kit.open_window(row, column, 4, box_width(prompt), colour, frame_style, shadow, winkit::opening::kAtOnce);
  const WordBox box(ui, pair, highlight_colour);
  box.show_prompt_and_words(prompt);

  int sel = (value % 2 != 0) ? 0 : 1;
  ClickKeys clicks;
  for (;;) {
    box.show_word(sel, true);
    // A click on a word: moving to it (Left for the left word, Right for the right one) and Enter.
    const platform::Key key = clicks.next(ui.pc.console, [&](const platform::MouseEvent& event, ClickKeys& keys) {
      const std::optional<int> word = event.is_click() ? box.word_at(event) : std::nullopt;
      if (!word) return;
      keys.add(platform::Key::extended(*word == 0 ? platform::scan::Left : platform::scan::Right));
      keys.add(platform::Key::character(platform::ascii::Enter));
    });
    box.show_word(sel, false);
    if (const std::optional<int> moved = moved_selection(key, sel)) {
      sel = *moved;
      continue;
    }
    const char c = dostext::ascii_upper(static_cast<char>(key.ch));
    if (c == '\r') {
      close_with(ui, value, static_cast<std::int16_t>(1 - sel), ui_status::kAccepted);
      return;
    }
    if (c == '\x1B') {
      close_with(ui, value, kNoAnswer, ui_status::kEscaped);
      return;
    }
    if (const std::optional<int> chosen = word_by_letter(pair, c)) {
      box.show_word(*chosen, true);
      close_with(ui, value, static_cast<std::int16_t>(1 - *chosen), ui_status::kAccepted);
      return;
    }
  }
}

}  // namespace bingo::tui
