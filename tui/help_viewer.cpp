/*
 * Puts one stored help page on the screen and, where the page calls for it, handles keys until the
 * reader closes it. The whole page is read into memory, and the file closed, before anything is
 * drawn, so a bad page never leaves a half-drawn window. One geometry, worked out from the page
 * header, then serves the window, the key line and the mouse hit test, so these stay in step.
 * Wheel turns and clicks become queued keys, which the scrolling and closing code cannot tell from
 * the keyboard.
 */
#include "tui/help_viewer.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dossvc/attributes.h"
#include "dossvc/video.h"
#include "platform/files/dos_files.h"
#include "platform/terminal/key.h"
#include "tui/click_keys.h"
#include "tui/help_page.h"

namespace bingo::tui {

namespace {

// A page that does not hold together (its table entry or streams lie past the end of the
// file, its streams or image overrun the buffers, a run record is broken) is refused as
// DOS "invalid data" and shows nothing, like a missing file.
constexpr std::int16_t kDamagedPage = -platform::dos_error::kInvalidData;
constexpr std::int16_t kReadOnly = 0;
constexpr std::uint8_t kSeparatorCharacter = 196;
constexpr std::string_view kCancelText = "ESC - Cancel";
constexpr int kWheelLines = 3;

// The result is a view into `text` and must not outlive it. Text of nothing but spaces gives an
// empty view.
std::string_view without_trailing_spaces(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// With per-topic files, topic 12 and extension ".HLP" give "12.HLP". A name that holds a backslash
// is taken as a path already; otherwise the directory goes in front as it stands, so it must bring
// its own closing backslash. A blank name comes back empty, and show_help then tries no open.
std::string help_file_path(std::int16_t topic, const HelpSettings& settings) {
  std::string name;
  if (settings.per_topic_files != 0) {
    name = std::to_string(topic) + settings.topic_extension.substr(0, 4);
  } else {
    name = settings.help_file_name;
  }
  // The view points into `name` itself, so it is copied into a new string before `name` is
  // assigned.
  name = std::string(without_trailing_spaces(name));
  if (name.empty()) return name;
  if (name.find('\\') == std::string::npos) {
    name = std::string(without_trailing_spaces(settings.help_directory)) + name;
  }
  return name;
}

struct LoadedPage {
  HelpPageHeader header;
  HelpLayout layout;
  std::vector<std::uint8_t> cells;  // kMaxImageCells cells of character and attribute bytes
};

// The open help file. A read that fails is the disk's trouble, not a damaged page: the
// DOS error of the first one is kept.
struct HelpFile {
  dossvc::BlockFiles& files;
  std::int16_t handle;
  std::int16_t read_error = 0;

  // Exactly bytes.size() bytes at the absolute position, or false.
  bool read_at(std::uint32_t position, std::span<std::uint8_t> bytes) {
    if (files.seek_file(handle, static_cast<std::int32_t>(position), 0) < 0) return false;
    if (bytes.empty()) return true;
    const std::int16_t got = files.read_block(handle, static_cast<std::uint16_t>(bytes.size()), bytes);
    if (got < 0 && read_error == 0) read_error = got;
    // A short read, as at the end of the file, is false with read_error still 0, which show_help
    // reports as a damaged page.
    return got == static_cast<std::int16_t>(bytes.size());
  }
};

// The file starts with the highest topic number, low byte first, followed by one 4-byte offset per
// topic from 0 up. Topic 3 has its entry at 2 + 4 * 3 = 14. When `ok` comes back false the
// returned offset means nothing.
std::uint32_t page_offset_of(HelpFile& file, std::int16_t topic, bool& ok) {
  std::array<std::uint8_t, 2> highest{};
  ok = file.read_at(0, highest);
  if (!ok) return 0;
  const int n = highest[0] | (highest[1] << 8);
  // Topics without a page of their own, negative ones included, show topic 0.
  const int t = (topic < 0 || topic > n) ? 0 : topic;
  std::array<std::uint8_t, 4> entry{};
  ok = file.read_at(page_table_entry_offset(static_cast<std::uint32_t>(t)), entry);
  return std::uint32_t{entry[0]} | (std::uint32_t{entry[1]} << 8) | (std::uint32_t{entry[2]} << 16) |
         (std::uint32_t{entry[3]} << 24);
}

// The upper bound on `at` leaves room for the header and the longest streams, so at + 14 cannot
// wrap or turn negative in read_at's signed position.
bool read_page(HelpFile& file, std::uint32_t at, LoadedPage& page) {
  std::array<std::uint8_t, kHelpHeaderSize> header_bytes{};
  // Positions are 32-bit signed on DOS; an entry beyond that points outside any file.
  if (at > 0x7FFFFFFFu - kHelpHeaderSize - kMaxPackedBytes) return false;
  if (!file.read_at(at, header_bytes)) return false;
  page.header = decode_page_header(header_bytes);
  page.layout = split_layout(page.header.layout);
  // Must come before the lengths are used: the image size below is cut out of the fixed cell
  // buffer with no further check. Kind has two bits, so a stored 3 is possible and is refused
  // here.
  if (!page_fits_buffers(page.header) || page.layout.kind > page_kind::kBordered) return false;

  std::vector<std::uint8_t> packed(std::size_t{page.header.attribute_length} + page.header.character_length);
  if (!file.read_at(at + kHelpHeaderSize, packed)) return false;

  // Cells the streams leave out show as blanks in the page colour.
  page.cells.assign(std::size_t{kMaxImageCells} * 2, 0);
  for (std::size_t k = 0; k < page.cells.size(); k += 2) {
    page.cells[k] = ' ';
    page.cells[k + 1] = page.header.colour;
  }
  const std::size_t image_bytes = std::size_t{page.header.line_count} * page.header.width * 2;
  return dossvc::unpack_screen(packed, 0, std::span(page.cells).first(image_bytes), 0,
                               page.header.attribute_length, page.header.character_length);
}

struct Geometry {
  std::int16_t top, left, rows, columns, frame_style;
};

// The outer rectangle of the window. Text at row 5, column 10, 12 rows by 40 columns, with a
// viewer's frame and a key line, gives row 4, column 9, 16 rows by 42 columns.
Geometry window_geometry(const LoadedPage& page) {
  Geometry g{page.header.text_row, page.header.text_column, page.header.visible_rows, page.header.width,
             page.layout.frame_style};
  if (page.layout.kind == page_kind::kBordered) {
    g.frame_style = winkit::frame::kNone;
  } else {
    g.top -= 1;
    g.left -= 1;
    g.rows += 2;
    g.columns += 2;
  }
  if (page.layout.key_line != 0) g.rows += 2;
  return g;
}

void draw_key_line(Ui& ui, const LoadedPage& page, const Geometry& g) {
  const std::int16_t width = page.header.width;
  // These styles keep their side columns, so the separator runs between them; for the others on an
  // unbordered page it covers the full width + 2.
  const bool framed_style = (g.frame_style >= 1 && g.frame_style <= 8) || g.frame_style >= 13;
  std::int16_t start = g.left;
  std::int16_t length = width;
  if (framed_style) {
    start = static_cast<std::int16_t>(g.left + 1);
  } else if (page.layout.kind != page_kind::kBordered) {
    length = static_cast<std::int16_t>(width + 2);
  }
  // The page's background in its bright form on itself (make_attribute_ex turns 8 into 7).
  const std::int16_t background = dossvc::split_attribute(page.header.colour).background;
  const std::int16_t separator_colour = dossvc::make_attribute_ex(background, background, 1, 0);
  // In a framed window of 16 rows at row 4, the separator is on row 17, the key line on 18 and the
  // frame's bottom on 19.
  const auto separator_row = static_cast<std::int16_t>(g.top + g.rows - 3);
  dossvc::fill_rect(ui.screen, separator_row, start, 1, length, separator_colour, kSeparatorCharacter);

  const auto key_row = static_cast<std::int16_t>(g.top + g.rows - 2);
  dossvc::print_at(ui.screen, key_row, static_cast<std::int16_t>(g.left + 3), page.header.colour, kCancelText);
  if (page.layout.kind == page_kind::kScrollable) {
    const std::string hint = std::string("\x18, \x19") + ", PgUp, PgDn";
    // The hint is 16 characters long, so starting 19 before the right end leaves three columns
    // after it, as many as stand before the cancel text.
    dossvc::print_at(ui.screen, key_row, static_cast<std::int16_t>(g.left + g.columns - 19), page.header.colour,
                     hint);
  }
}

void show_lines(Ui& ui, const LoadedPage& page, int offset) {
  for (int i = 1; i <= page.header.visible_rows; ++i) {
    dossvc::restore_rect_from(ui.screen, page.header.text_row, static_cast<std::int16_t>(i + offset),
                              static_cast<std::int16_t>(i), page.header.text_column, page.header.width,
                              page.cells, 0);
  }
}

// What the mouse does on a page: the wheel is Up or Down three times, a click on
// "ESC - Cancel" (where the page has its key line) is Esc.

void keys_for_mouse(const LoadedPage& page, const Geometry& g, const platform::MouseEvent& event, ClickKeys& keys) {
  if (event.is_wheel()) {
    const bool up = event.button == platform::MouseButton::WheelUp;
    keys.add(platform::Key::extended(up ? platform::scan::Up : platform::scan::Down), kWheelLines);
    return;
  }
  if (!event.is_click() || page.layout.key_line == 0) return;
  // Must match the row and column where draw_key_line prints the cancel text.
  if (lands_in(event, g.top + g.rows - 2, g.left + 3, 1, static_cast<int>(kCancelText.size()))) {
    keys.add(platform::Key::character(platform::ascii::Esc));
  }
}

// `clicks` belongs to the caller and must last from call to call: one wheel turn queues three
// keys, and each call returns one.
platform::Key next_key(Ui& ui, const LoadedPage& page, const Geometry& g, ClickKeys& clicks) {
  return clicks.next(ui.pc.console, [&](const platform::MouseEvent& event, ClickKeys& keys) {
    keys_for_mouse(page, g, event, keys);
  });
}

bool closes_page(platform::Key key) {
  return (!key.is_extended() && key.ch == platform::ascii::Esc) || key.is_scan(platform::scan::F1);
}

// `offset` counts the lines above the window and stays within 0 .. last_offset. For 40 lines in 12
// rows last_offset is 28, and PgDn goes 0, 12, 24, 28. A page that fits has last_offset 0 and does
// not move.
void scroll_page(Ui& ui, const LoadedPage& page, const Geometry& g) {
  const int height = page.header.visible_rows;
  const int last_offset = std::max(0, page.header.line_count - height);
  int offset = 0;
  ClickKeys clicks;
  for (;;) {
    const platform::Key key = next_key(ui, page, g, clicks);
    if (closes_page(key)) return;
    if (!key.is_extended()) continue;
    switch (key.scan) {
      case platform::scan::Up:
        if (offset > 0) offset -= 1;
        break;
      case platform::scan::Down:
        if (offset < last_offset) offset += 1;
        break;
      case platform::scan::PgUp:
        if (offset > 0) offset = std::max(0, offset - height);
        break;
      case platform::scan::PgDn:
        if (offset < last_offset) offset = std::min(last_offset, offset + height);
        break;
      case platform::scan::Home:
        offset = 0;
        break;
      case platform::scan::End:
        offset = last_offset;
        break;
      default:
        // Continues the outer loop, so a key without meaning here causes no redraw.
        continue;
    }
    show_lines(ui, page, offset);
  }
}

}  // namespace

std::int16_t show_help(Ui& ui, std::int16_t topic, const HelpSettings& settings) {
  const std::string path = help_file_path(topic, settings);
  if (path.empty()) {
    ui.ui_status = static_cast<std::int16_t>(-platform::dos_error::kFileNotFound);
    return -1;
  }
  dossvc::BlockFiles& files = ui.block_files;
  const std::int16_t handle = files.open_file(path, kReadOnly);
  if (handle < 0) {
    ui.ui_status = handle;
    return -1;
  }
  LoadedPage page;
  HelpFile file{files, handle};
  bool ok = true;
  // A per-topic file has no page table; its single page starts at byte 0.
  const std::uint32_t at = settings.per_topic_files != 0 ? 0 : page_offset_of(file, topic, ok);
  ok = ok && read_page(file, at, page);
  // Closed before `ok` is looked at, so failed reads give the handle back too.
  files.close_file(handle);
  if (!ok) {
    ui.ui_status = file.read_error != 0 ? file.read_error : kDamagedPage;
    return -1;
  }

  const Geometry g = window_geometry(page);
  const bool kit_window = settings.use_kit_window != 0;
  // A kit window is closed again below; one drawn straight on the screen is left standing for the
  // caller.
  if (kit_window) {
    ui.kit.open_window(g.top, g.left, g.rows, g.columns, page.header.colour, g.frame_style, page.layout.shadow,
                       page.layout.opening);
  } else {
    dossvc::draw_window(ui.screen, g.top, g.left, g.rows, g.columns, page.header.colour, g.frame_style,
                        page.layout.shadow, page.layout.opening);
  }
  if (page.layout.key_line != 0) draw_key_line(ui, page, g);
  show_lines(ui, page, 0);

  std::int16_t result = 0;
  if (page.layout.kind == page_kind::kScrollable) {
    scroll_page(ui, page, g);
    result = 1;
  } else if (kit_window) {
    // Without this wait the close below would take a static page away at once. A static page drawn
    // without the kit returns immediately.
    ClickKeys clicks;
    while (!closes_page(next_key(ui, page, g, clicks))) {
    }
  }
  if (kit_window) ui.kit.close_window();
  // Leaving with Esc counts as accepted too, so a caller does not mistake closing the help for a
  // cancel of its own.
  ui.ui_status = ui_status::kAccepted;
  return result;
}

}  // namespace bingo::tui
