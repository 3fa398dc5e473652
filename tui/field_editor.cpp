#include "tui/field_editor.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "dossvc/lock_keys.h"
#include "dossvc/video.h"
#include "platform/terminal/key.h"
#include "tui/click_keys.h"
#include "tui/help_viewer.h"

namespace bingo::tui {

namespace {

using platform::Key;
namespace ascii = platform::ascii;
namespace scan = platform::scan;

constexpr int kMaxWidth = static_cast<int>(kLongestField);
// The value followed by spaces; position width + 1 always holds a space, which is what
// Backspace pulls into the field's last position.
constexpr int kBufferSize = 132;
// NUL bytes of the value are blanked within the first 81 positions, all a field can hold.
constexpr int kBlankedPositions = 81;

// Positions count from 1, as the cursor does. A field wider than a screen row (only a
// scrolled one) gets a buffer to match, with the same one space behind it.
class EditBuffer {
 public:
  explicit EditBuffer(int width)
      : width_(width), cells_(static_cast<std::size_t>(std::max(kBufferSize, width + 1)), ' ') {}

  void fill_from(const std::string& value) {
    clear();
    const std::size_t count = std::min(value.size(), cells_.size());
    std::copy_n(value.begin(), count, cells_.begin());
    for (int i = 0; i < std::max(kBlankedPositions, width_); ++i) {
      if (cells_[static_cast<std::size_t>(i)] == '\0') cells_[static_cast<std::size_t>(i)] = ' ';
    }
  }
  void clear() { std::fill(cells_.begin(), cells_.end(), ' '); }

  // Length without trailing spaces.
  int used() const {
    int length = static_cast<int>(cells_.size());
    while (length > 0 && at(length) == ' ') --length;
    return length;
  }
  bool full() const { return used() >= width_; }

  std::string field() const { return std::string(cells_.begin(), cells_.begin() + width_); }

  // Backspace: positions pos + 1 .. width + 1 move one place left.
  void pull_left_through_end(int pos) {
    for (int i = pos; i <= width_; ++i) at(i) = at(i + 1);
  }
  // Delete: positions pos + 1 .. width move one place left; position width becomes a space.
  void pull_left(int pos) {
    for (int i = pos; i < width_; ++i) at(i) = at(i + 1);
    at(width_) = ' ';
  }
  // Insert: positions pos .. width - 1 move one place right, the last one is dropped.
  void open_gap(int pos) {
    for (int i = width_; i > pos; --i) at(i) = at(i - 1);
  }
  void put(int pos, char c) { at(pos) = c; }

 private:
  char& at(int pos) { return cells_[static_cast<std::size_t>(pos - 1)]; }
  char at(int pos) const { return cells_[static_cast<std::size_t>(pos - 1)]; }

  int width_;
  std::vector<char> cells_;
};

// The part of a field a view shows: its first position (from 0) moves only as far as
// keeps the cursor in sight.
int scrolled_start(int start, int pos, int view) {
  if (pos - 1 < start) return pos - 1;
  if (pos - 1 >= start + view) return pos - view;
  return start;
}

int start_position(const EditBuffer& buffer, std::int16_t edited) {
  return edited == field_start::kReplace ? 1 : buffer.used() + 1;
}

// Cursor keys that move within the field and so do not end a form edit.
bool stays_in_field(std::int16_t scan_code) {
  switch (scan_code) {
    case scan::Home:
    case scan::Left:
    case scan::Right:
    case scan::End:
    case scan::Insert:
    case scan::Delete: return true;
    default: return false;
  }
}

// One edit of a value: the buffer over it, the cursor position, the part of the field
// the window shows, and the caller's `edited` flag.
struct Edit {
  Edit(const std::string& entry_value, std::int16_t& edited_flag, int view_columns)
      : value(entry_value),
        width(static_cast<int>(entry_value.size())),
        view(view_columns),
        buffer(width),
        edited(edited_flag) {
    start_over();
  }
  // The buffer as the value was on entry, the cursor where an edit starts.
  void start_over() {
    buffer.fill_from(value);
    pos = start_position(buffer, edited);
  }

  const std::string& value;  // untouched until the edit is accepted
  int width;
  int view;
  EditBuffer buffer;
  std::int16_t& edited;
  int pos = 1;
  int view_start = 0;  // the first position the window shows, from 0
};

// What a key leaves to do: wait for the next key; take it as a key with no meaning of its
// own here (it ends a form's edit, or else it is typed); accept the buffer; or leave the
// value as it was.
enum class Then { NextKey, OrdinaryKey, Accept, Leave };

// The field as far as the window shows it, and the cursor in it: the underline cursor
// shows Insert mode, the full block overtyping.
void show_field(Ui& ui, std::int16_t row, std::int16_t column, Edit& edit, bool insert) {
  edit.pos = std::min(edit.pos, edit.width);
  edit.view_start = scrolled_start(edit.view_start, edit.pos, edit.view);
  dossvc::print_at(ui.screen, ui.kit.top(), ui.kit.left(), ui.kit.colour(),
                   edit.buffer.field().substr(static_cast<std::size_t>(edit.view_start),
                                              static_cast<std::size_t>(edit.view)));
  platform::VideoMemory& video = ui.screen.video();
  video.set_cursor_shape(insert ? platform::kUnderlineCursor : platform::kBlockCursor);
  video.set_cursor(row, column + edit.pos - edit.view_start - 1);
  video.set_cursor_visible(true);
}

// ui_status is the scan code of an extended key, which also counts as touching the field.
void note_key(Ui& ui, Edit& edit, Key key) {
  ui.ui_status = ui_status::kAccepted;
  if (key.is_extended()) {
    ui.ui_status = key.scan;
    edit.edited = field_start::kCursorAtEnd;
  }
}

Then act_on_extended_key(Ui& ui, Edit& edit, std::uint8_t scan_code) {
  switch (scan_code) {
    case scan::F1: show_help(ui, ui.help.help_topic, ui.help); return Then::NextKey;
    case scan::Delete: edit.buffer.pull_left(edit.pos); return Then::NextKey;
    case scan::Home: edit.pos = 1; return Then::NextKey;
    case scan::Left:
      if (edit.pos > 1) --edit.pos;
      return Then::OrdinaryKey;
    case scan::Right:
      if (edit.pos < edit.width) ++edit.pos;
      return Then::OrdinaryKey;
    case scan::End: edit.pos = edit.buffer.used() + 1; return Then::OrdinaryKey;
    default: return Then::OrdinaryKey;
  }
}

// Only these characters have meanings of their own; every other one is typed.
Then act_on_character(Edit& edit, std::uint8_t ch) {
  switch (ch) {
    case ascii::CtrlU: edit.start_over(); return Then::NextKey;
    case ascii::CtrlY:
      edit.buffer.clear();
      edit.pos = 1;
      return Then::NextKey;
    case ascii::Esc: return Then::Leave;
    case ascii::Enter: return Then::Accept;
    case ascii::Backspace:
      if (edit.pos > 1) {
        --edit.pos;
        edit.buffer.pull_left_through_end(edit.pos);
      }
      return Then::NextKey;
    default: return Then::OrdinaryKey;
  }
}

// In a form any extended key but the cursor keys ends the edit and keeps what was typed;
// otherwise the key is typed, unless it is an extended key or the field is full. The first
// character typed on an untouched field replaces the whole value.
Then take_ordinary_key(Ui& ui, Edit& edit, Key key, bool insert) {
  const bool scan_code = ui.ui_status != ui_status::kAccepted;
  if (ui.form_mode != 0 && scan_code) return stays_in_field(ui.ui_status) ? Then::NextKey : Then::Accept;
  if (edit.edited == field_start::kReplace && edit.pos == 1) edit.buffer.clear();
  if (edit.buffer.full() || scan_code) return Then::NextKey;
  if (insert) edit.buffer.open_gap(edit.pos);
  edit.buffer.put(edit.pos, static_cast<char>(key.ch));
  edit.edited = field_start::kCursorAtEnd;
  if (edit.pos < edit.width) ++edit.pos;
  return Then::NextKey;
}

// A click on the field: Left or Right as often as it takes the cursor to that column.
void keys_for_click(const platform::MouseEvent& event, std::int16_t row, std::int16_t column, const Edit& edit,
                    ClickKeys& keys) {
  if (!event.is_click() || !lands_in(event, row, column, 1, edit.view)) return;
  const int target = edit.view_start + (event.column - column) + 1;
  if (target > edit.pos) keys.add(Key::extended(scan::Right), target - edit.pos);
  if (target < edit.pos) keys.add(Key::extended(scan::Left), edit.pos - target);
}

// The editing itself, on a window of `view` columns over the value (view = the value's
// length shows it whole, as edit_line does).
void edit_in_view(Ui& ui, std::int16_t row, std::int16_t column, std::int16_t colour, std::string& value,
                  std::int16_t& edited, int view) {
  ui.kit.open_window(row, column, 1, static_cast<std::int16_t>(view), colour, winkit::frame::kNone,
                     winkit::shadow::kNone, winkit::opening::kAtOnce);
  Edit edit(value, edited, view);
  ClickKeys clicks;
  for (;;) {
    // The keyboard keeps the Insert toggle; the editor only reads it.
    const bool insert = dossvc::get_lock_keys(ui.pc.console).insert != 0;
    show_field(ui, row, column, edit, insert);
    const Key key = clicks.next(ui.pc.console, [&](const platform::MouseEvent& event, ClickKeys& keys) {
      keys_for_click(event, row, column, edit, keys);
    });
    note_key(ui, edit, key);
    Then then = key.is_extended() ? act_on_extended_key(ui, edit, key.scan) : act_on_character(edit, key.ch);
    if (then == Then::OrdinaryKey) then = take_ordinary_key(ui, edit, key, insert);
    switch (then) {
      case Then::NextKey:
      case Then::OrdinaryKey: continue;
      case Then::Accept:
        // The field's width of the buffer, trailing spaces kept.
        value = edit.buffer.field();
        ui.kit.close_window();
        return;
      case Then::Leave:
        ui.kit.close_window();
        ui.ui_status = ui_status::kEscaped;
        return;
    }
  }
}

}  // namespace

void edit_line(Ui& ui, std::int16_t row, std::int16_t column, std::int16_t colour, std::string& value,
               std::int16_t& edited) {
  const int width = static_cast<int>(std::min<std::size_t>(value.size(), kMaxWidth + 1));
  if (width == 0 || width > kMaxWidth) {
    ui.ui_status = ui_status::kRefused;
    return;
  }
  edit_in_view(ui, row, column, colour, value, edited, width);
}

namespace {

// edit_field's steps, with the field shown in at most `view_width` columns.
void edit_field_in_view(Ui& ui, std::int16_t row, std::int16_t column, std::string_view title, std::string& value,
                        std::int16_t& edited, std::int16_t colour, std::int16_t frame_style, std::int16_t shadow,
                        std::int16_t opening, std::size_t width, std::size_t view_width) {
  value.resize(width, ' ');
  const auto view = static_cast<int>(std::min(width, view_width));
  if (frame_style != winkit::frame::kNone) {
    ui.kit.open_window(row, column, 3, static_cast<std::int16_t>(view + 2), colour, frame_style, shadow, opening);
    ui.kit.window_title(winkit::title::kTopCentre, title);
    edit_in_view(ui, static_cast<std::int16_t>(ui.kit.top() + 1), static_cast<std::int16_t>(ui.kit.left() + 1),
                 colour, value, edited, view);
    ui.kit.close_window();
  } else {
    edit_in_view(ui, row, column, colour, value, edited, view);
  }
}

}  // namespace

void edit_field(Ui& ui, std::int16_t row, std::int16_t column, std::string_view title, std::string& value,
                std::int16_t& edited, std::int16_t colour, std::int16_t frame_style, std::int16_t shadow,
                std::int16_t opening) {
  ui.form_mode = 1;
  const std::size_t width = std::max(title.size(), value.size());
  // A field wider than a screen row is refused before the value is touched, and a refused
  // field leaves form_mode off like any other return.
  if (width < 1 || width > static_cast<std::size_t>(kMaxWidth)) {
    ui.ui_status = ui_status::kRefused;
    ui.form_mode = 0;
    return;
  }
  edit_field_in_view(ui, row, column, title, value, edited, colour, frame_style, shadow, opening, width, width);
  ui.form_mode = 0;
}

void edit_field_scrolled(Ui& ui, const FieldBox& box, std::string& value, std::int16_t& edited) {
  ui.form_mode = 1;
  const std::size_t width = std::max(box.title.size(), value.size());
  if (width < 1 || box.view_width < 1) {
    ui.ui_status = ui_status::kRefused;
    ui.form_mode = 0;
    return;
  }
  edit_field_in_view(ui, box.row, box.column, box.title, value, edited, box.colour, box.frame_style, box.shadow,
                     box.opening, width, std::min(box.view_width, kLongestField));
  ui.form_mode = 0;
}

}  // namespace bingo::tui
