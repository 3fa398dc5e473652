#include "tui/menu_driver.h"

#include <algorithm>
#include <array>
#include <string>

#include "dossvc/video.h"
#include "dostext/ascii_upper.h"
#include "platform/terminal/key.h"
#include "tui/click_keys.h"
#include "tui/help_viewer.h"
#include "tui/menu_item_display.h"

namespace bingo::tui {

namespace {

namespace scan = platform::scan;
namespace frame = winkit::frame;
namespace opening = winkit::opening;
namespace shadow = winkit::shadow;

constexpr int kBarTop = 1;   // the bar window always fits at row 1, column 1
constexpr int kBarLeft = 1;
constexpr int kBarColumns = 80;
constexpr int kMaxSteps = 30;

struct MenuKey {
  bool extended = false;
  std::uint8_t code = 0;  // the upper-cased character, or the scan code
  bool is(std::uint8_t scan_code) const { return extended && code == scan_code; }
  bool is_char(char c) const { return !extended && code == static_cast<std::uint8_t>(c); }
};

bool not_selectable(std::uint8_t status) {
  return status == item_status::kSeparator || status == item_status::kShaded || status == item_status::kBlank ||
         status == item_status::kDisabled;
}

enum class Next { Bar, Box, Return };

// One call of run_menu: the current menu and item, the title offsets and both hot-key
// lists. The state that outlives the call is ui.driver.
class MenuRun {
 public:
  MenuRun(Ui& ui, const MenuColours& colours, std::int16_t hot_key_chooses, std::int16_t keep_open)
      : ui_(ui),
        colours_(colours),
        hot_key_chooses_(hot_key_chooses != menu_hot_key::kHighlights),
        keep_open_(keep_open != menu_after_choice::kClose) {
    // The tables hold at most 10 bar menus; a larger count shows the first 10.
    bar_count_ = std::clamp<int>(ui_.menus.bar_menu_count, 0, kMaxBarMenus);
    offsets_[1] = 2;
    for (int m = 2; m <= bar_count_; ++m) {
      offsets_[static_cast<std::size_t>(m)] =
          offsets_[static_cast<std::size_t>(m - 1)] + static_cast<int>(title(m - 1).text.size()) + 2;
    }
    for (int m = 1; m <= bar_count_; ++m) bar_keys_ += title(m).hot_key;
  }

  std::int16_t run(std::int16_t choice) {
    menu_ = choice / 100;
    item_ = choice % 100;
    if (menu_ == 0) menu_ = 1;
    if (item_ < 0) item_ = 0;
    // A start outside the bar (not a result run_menu gives) is brought onto it.
    wrap_menu();

    Next next = Next::Bar;
    switch (ui_.driver.menu_state) {
      case MenuState::kBar: next = Next::Bar; break;
      case MenuState::kBarAndBox:
        prepare_box();
        next = Next::Box;
        break;
      case MenuState::kNothingShown:
        draw_bar();
        if (item_ != 0 && bar_count_ > 0) {
          open_box();
          next = Next::Box;
        }
        break;
    }
    while (next != Next::Return) next = next == Next::Bar ? bar_loop() : box_loop();
    return result_;
  }

 private:
  const MenuItem& item(int menu, int i) const {
    return ui_.menus.items[static_cast<std::size_t>(menu)][static_cast<std::size_t>(i)];
  }
  const MenuItem& title(int menu) const { return item(menu, 0); }
  int item_count(int menu) const {
    return std::clamp<int>(ui_.menus.menus[static_cast<std::size_t>(menu)].item_count, 0, kItemCount - 1);
  }
  int items() const { return item_count(menu_); }
  bool selectable(int i) const { return i >= 1 && i <= items() && !not_selectable(item(menu_, i).status); }

  void wrap_menu() {
    if (menu_ > bar_count_) menu_ = 1;
    if (menu_ < 1) menu_ = bar_count_;
  }

  // The next key, or the keys a click stands for; `box_open` says which loop asks.
  MenuKey read_key(bool box_open) {
    const platform::Key key = clicks_.next(ui_.pc.console, [&](const platform::MouseEvent& event, ClickKeys& keys) {
      if (!event.is_click()) return;
      if (box_open) {
        keys_for_box_click(event, keys);
      } else {
        keys_for_bar_click(event, keys);
      }
    });
    if (key.is_extended()) return {true, key.scan};
    return {false, static_cast<std::uint8_t>(dostext::ascii_upper(static_cast<char>(key.ch)))};
  }

  // --- clicks ---

  // The menu whose title is on the clicked cell, 0 for none.
  int title_at(const platform::MouseEvent& event) const {
    if (event.row != kBarTop + ui_.driver.bar_text_row) return 0;
    const int last = kBarLeft + kBarColumns - 1 - ui_.driver.bar_text_row;
    for (int m = 1; m <= bar_count_; ++m) {
      const int first = kBarLeft + offsets_[static_cast<std::size_t>(m)];
      const int end = std::min(last, first + static_cast<int>(title(m).text.size()) - 1);
      if (event.column >= first && event.column <= end) return m;
    }
    return 0;
  }

  // Right as often as it takes from the menu now highlighted to `menu`.
  void add_moves_to_title(int menu, ClickKeys& keys) const {
    keys.add(platform::Key::extended(scan::Right), (menu - menu_ + bar_count_) % bar_count_);
  }

  // A title on the bar: moving to it and Enter.
  void keys_for_bar_click(const platform::MouseEvent& event, ClickKeys& keys) const {
    const int menu = title_at(event);
    if (menu == 0) return;
    add_moves_to_title(menu, keys);
    keys.add(platform::Key::character(platform::ascii::Enter));
  }

  // With a box open: another title switches to its box (Right, as from box to box); an
  // item that can be chosen, Down to it and Enter; the box's own title or any place
  // outside the box closes it as Esc. Anything else in the box is no key's.
  void keys_for_box_click(const platform::MouseEvent& event, ClickKeys& keys) const {
    const platform::Key esc = platform::Key::character(platform::ascii::Esc);
    if (const int menu = title_at(event); menu != 0) {
      if (menu == menu_) {
        keys.add(esc);
      } else {
        add_moves_to_title(menu, keys);
      }
      return;
    }
    if (!lands_in(event, ui_.kit.top(), ui_.kit.left(), ui_.kit.rows(), ui_.kit.columns())) {
      keys.add(esc);
      return;
    }
    const int i = event.row - ui_.kit.top();
    if (ui_.driver.box_has_choice != 1 || !selectable(i)) return;
    keys.add(platform::Key::extended(scan::Down), downs_to(i));
    keys.add(platform::Key::character(platform::ascii::Enter));
  }

  // How many Down keys take the highlight from the item now highlighted to item i.
  int downs_to(int i) const {
    int downs = 0;
    for (int at = item_; at != i && downs <= kItemCount; at = forward_from(at)) ++downs;
    return downs;
  }

  // --- the bar ---

  void draw_bar() {
    if (colours_.bar_frame != frame::kNone) {
      ui_.kit.open_window(kBarTop, kBarLeft, 3, kBarColumns, colours_.bar_colour, colours_.bar_frame, shadow::kNone,
                          opening::kAtOnce);
      ui_.kit.window_title(winkit::title::kTopCentre, title(0).text);
      ui_.driver.bar_text_row = 1;
    } else {
      ui_.kit.open_window(kBarTop, kBarLeft, 1, kBarColumns, colours_.bar_colour, frame::kNone, shadow::kNone,
                          opening::kAtOnce);
      ui_.driver.bar_text_row = 0;
    }
    for (int m = 1; m <= bar_count_; ++m) show_title(m, false);
  }

  // Titles that would run past the bar's last inside column are cut there.
  void print_on_bar(int m, std::int16_t colour, std::string_view text) {
    const int column = kBarLeft + offsets_[static_cast<std::size_t>(m)];
    const int last = kBarLeft + kBarColumns - 1 - ui_.driver.bar_text_row;
    if (column > last) return;
    const auto room = static_cast<std::size_t>(last - column + 1);
    dossvc::print_at(ui_.screen, static_cast<std::int16_t>(kBarTop + ui_.driver.bar_text_row),
                     static_cast<std::int16_t>(column), colour, text.substr(0, room));
  }

  void show_title(int m, bool selected) {
    if (m < 1 || m > bar_count_) return;
    const std::string& text = title(m).text;
    if (selected) {
      print_on_bar(m, colours_.bar_selected_colour, text);
      return;
    }
    print_on_bar(m, colours_.bar_colour, text);
    if (!text.empty()) print_on_bar(m, colours_.bar_hot_colour, std::string_view(text).substr(0, 1));
  }

  void close_bar() {
    ui_.driver.menu_state = MenuState::kNothingShown;
    ui_.kit.close_window();
  }

  Next bar_loop() {
    for (;;) {
      if (keep_open_) ui_.driver.menu_state = MenuState::kBar;
      show_title(menu_, true);
      const MenuKey key = read_key(false);

      if (key.is_char('\r')) {
        // With no menu on the bar there is nothing to choose.
        if (bar_count_ == 0) continue;
        ui_.ui_status = ui_status::kAccepted;
        return choose_title();
      }
      if (key.is_char('\x1B')) {
        ui_.ui_status = ui_status::kEscaped;
        result_ = 0;
        close_bar();
        return Next::Return;
      }
      if (key.is(scan::F1)) {
        if (bar_count_ > 0) show_help(ui_, title(menu_).topic, ui_.help);
        continue;
      }
      if (bar_count_ == 0) continue;
      if (key.is(scan::Down)) {
        item_ = 1;
        open_box();
        return Next::Box;
      }
      if (key.is(scan::Left) || key.is(scan::Right) || key.is_char(' ') || key.is(scan::Home) ||
          key.is(scan::End)) {
        show_title(menu_, false);
        if (key.is(scan::Left)) --menu_;
        else if (key.is(scan::Home)) menu_ = 1;
        else if (key.is(scan::End)) menu_ = bar_count_;
        else ++menu_;
        wrap_menu();
        continue;
      }
      if (!key.extended) {
        const std::size_t at = bar_keys_.find(static_cast<char>(key.code));
        if (at != std::string::npos) {
          ui_.ui_status = ui_status::kAccepted;
          show_title(menu_, false);
          menu_ = static_cast<int>(at) + 1;
          show_title(menu_, true);
          return choose_title();
        }
      }
    }
  }

  // Enter or the hot key on title r: its box, or the menu itself when it has no items.
  Next choose_title() {
    if (items() > 0) {
      open_box();
      return Next::Box;
    }
    result_ = static_cast<std::int16_t>(menu_ * 100);
    if (!keep_open_) close_bar();
    return Next::Return;
  }

  // --- the box ---

  void open_box() {
    show_title(menu_, true);
    const int count = items();
    const std::int16_t bar_row = ui_.driver.bar_text_row;
    if (count == 0) {
      // An empty window keeps the count of open windows the same as with a box.
      ui_.kit.open_window(static_cast<std::int16_t>(bar_row + 1), static_cast<std::int16_t>(79 - bar_row), 1, 2,
                          colours_.bar_colour, frame::kNone, shadow::kNone, opening::kAtOnce);
      ui_.driver.box_has_choice = 0;
      box_keys_.clear();
      return;
    }
    const int width = ui_.menus.menus[static_cast<std::size_t>(menu_)].text_width + 4;
    ui_.kit.open_window(static_cast<std::int16_t>(bar_row + 2),
                        static_cast<std::int16_t>(offsets_[static_cast<std::size_t>(menu_)] + 1),
                        static_cast<std::int16_t>(count + 2), static_cast<std::int16_t>(width), colours_.box_colour,
                        colours_.box_frame, colours_.box_shadow, opening::kAtOnce);
    for (int i = 1; i <= count; ++i) draw_unselected(i);
    if (item_ == 0 || item_ > count) item_ = 1;
    prepare_box();
  }

  void prepare_box() {
    const int count = items();
    box_keys_.clear();
    if (count == 0) {
      ui_.driver.box_has_choice = 0;
      return;
    }
    if (item_ < 1 || item_ > count) item_ = 1;
    int steps = 0;
    while (!selectable(item_) && steps < kMaxSteps) {
      ++item_;
      if (item_ > count) item_ = 1;
      ++steps;
    }
    ui_.driver.box_has_choice = steps == kMaxSteps ? 0 : 1;
    for (int i = 1; i <= count; ++i) {
      const MenuItem& entry = item(menu_, i);
      char key = '\0';
      if (entry.status == item_status::kItem || entry.status == item_status::kChecked) {
        key = dostext::ascii_upper(entry.hot_key);
      }
      box_keys_ += key;
    }
  }

  void draw_unselected(int i) {
    draw_menu_item(ui_, static_cast<std::int16_t>(menu_), static_cast<std::int16_t>(i), 0, colours_.box_frame,
                   colours_.box_colour, colours_.box_hot_colour, colours_.separator_colour);
  }

  void draw_selected() {
    if (ui_.driver.box_has_choice != 1) return;
    draw_menu_item(ui_, static_cast<std::int16_t>(menu_), static_cast<std::int16_t>(item_), 0, colours_.box_frame,
                   colours_.box_selected_colour, colours_.box_selected_colour, colours_.separator_colour);
    const std::int16_t box_frame = colours_.box_frame;
    if (box_frame == frame::kNone || (box_frame >= 9 && box_frame <= 12)) {
      dossvc::print_at(ui_.screen, static_cast<std::int16_t>(ui_.kit.top() + item_),
                       static_cast<std::int16_t>(ui_.kit.left() + 1), colours_.pointer_colour, "\x10");
    }
  }

  // Both walks end: box_has_choice 1 means the box holds a selectable item.
  void step_forward() { item_ = forward_from(item_); }
  int forward_from(int at) const {
    const int count = items();
    for (int guard = 0; guard <= kItemCount; ++guard) {
      ++at;
      if (at > count) at = 1;
      if (selectable(at)) return at;
    }
    return at;
  }
  void step_backward() {
    const int count = items();
    for (int guard = 0; guard <= kItemCount; ++guard) {
      --item_;
      if (item_ < 1) item_ = count;
      if (selectable(item_)) return;
    }
  }

  void close_box_and_bar() {
    ui_.driver.menu_state = MenuState::kNothingShown;
    ui_.kit.close_window();
    ui_.kit.close_window();
  }

  Next box_loop() {
    for (;;) {
      if (keep_open_) ui_.driver.menu_state = MenuState::kBarAndBox;
      draw_selected();
      const MenuKey key = read_key(true);
      const bool has_choice = ui_.driver.box_has_choice == 1;

      if (key.is_char('\r')) {
        // A box whose items are all disabled or separators offers nothing to choose.
        if (items() > 0 && !has_choice) continue;
        ui_.ui_status = ui_status::kAccepted;
        return choose_item();
      }
      if (key.is_char('\x1B')) {
        ui_.ui_status = ui_status::kEscaped;
        ui_.kit.close_window();
        if (items() > 0) {
          item_ = 0;
          return Next::Bar;
        }
        result_ = 0;
        close_bar();
        return Next::Return;
      }
      if (key.is(scan::F1)) {
        show_help(ui_, has_choice ? item(menu_, item_).topic : title(menu_).topic, ui_.help);
        continue;
      }
      if (key.is(scan::Up) || key.is(scan::Down) || key.is_char(' ') || key.is(scan::Home) || key.is(scan::End)) {
        if (has_choice) move_highlight(key);
        continue;
      }
      if (key.is(scan::Left) || key.is(scan::Right)) {
        switch_box(menu_ + (key.is(scan::Left) ? -1 : 1));
        continue;
      }
      if (key.extended) continue;
      if (box_hot_key(static_cast<char>(key.code)) && hot_key_chooses_) return choose_item();
    }
  }

  // Up, Down, Space, Home or End in a box that holds a selectable item.
  void move_highlight(const MenuKey& key) {
    draw_unselected(item_);
    if (key.is(scan::Up)) {
      step_backward();
    } else if (key.is(scan::Home)) {
      item_ = 1;
      if (!selectable(item_)) step_forward();
    } else if (key.is(scan::End)) {
      item_ = items();
      if (!selectable(item_)) step_backward();
    } else {
      step_forward();
    }
  }

  // Closes the open box and opens the box of menu `menu` (wrapped onto the bar) at its first item.
  void switch_box(int menu) {
    ui_.kit.close_window();
    show_title(menu_, false);
    menu_ = menu;
    wrap_menu();
    item_ = 1;
    open_box();
  }

  // An ordinary key in a box: a title's hot key while the menu has no items, else an
  // item's hot key. True when it moved the highlight to an item by its hot key.
  bool box_hot_key(char c) {
    ui_.ui_status = ui_status::kAccepted;
    const std::size_t bar_at = bar_keys_.find(c);
    if (items() == 0 && bar_at != std::string::npos) {
      ui_.kit.close_window();
      show_title(menu_, false);
      menu_ = static_cast<int>(bar_at) + 1;
      open_box();
      return false;
    }
    if (box_keys_.find(c) == std::string::npos) return false;
    draw_unselected(item_);
    item_ = next_hot_key(box_keys_, c, static_cast<std::int16_t>(item_));
    draw_selected();
    return true;
  }

  Next choose_item() {
    result_ = static_cast<std::int16_t>(menu_ * 100 + item_);
    if (!keep_open_) close_box_and_bar();
    return Next::Return;
  }

  Ui& ui_;
  const MenuColours& colours_;
  bool hot_key_chooses_;
  bool keep_open_;
  int bar_count_ = 0;
  std::array<int, kMaxBarMenus + 1> offsets_{};
  std::string bar_keys_;
  std::string box_keys_;
  int menu_ = 1;  // the bar menu, from 1
  int item_ = 0;  // the item of its box, from 1; 0 on the bar, no item highlighted yet
  std::int16_t result_ = 0;
  ClickKeys clicks_;
};

}  // namespace

void run_menu(Ui& ui, std::int16_t& choice, std::int16_t hot_key_chooses, std::int16_t keep_open,
              const MenuColours& colours) {
  MenuRun run(ui, colours, hot_key_chooses, keep_open);
  choice = run.run(choice);
}

}  // namespace bingo::tui
