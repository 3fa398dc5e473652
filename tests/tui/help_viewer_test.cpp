/*
 * Packs small help files in memory, writes them to a scratch directory that stands as drive C's
 * root, and checks what show_help makes of them. A test sets the fixture's settings, writes the
 * file, feeds keys, calls show_help, and then reads the return value, ui_status, the kit's window
 * count and the cells of video memory. Keys must be queued before the call, because the headless
 * console ends a wait with no key left by throwing. In these tests a shown static page returns 0,
 * a shown scrollable one 1 and a refused one -1. The screen and settings last from call to call
 * within a test, so loops that compare cells refill the screen where leftovers could mislead.
 */
#include "tui/help_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dossvc/screen.h"
#include "platform/clock.h"
#include "platform/files/dos_files.h"
#include "platform/terminal/headless_console.h"
#include "platform/terminal/key.h"
#include "platform/printers/printer_ports.h"
#include "platform/random_source.h"
#include "support/failing_files.h"
#include "support/scratch_dir.h"
#include "tui/tui_fixture.h"
#include "tui/help_page.h"
#include "winkit/window_kit.h"

namespace bingo::tui {
namespace {

using platform::Key;
namespace scan = platform::scan;

constexpr Key kEsc = Key::character(platform::ascii::Esc);

// One page: its header fields and its text lines, packed the simplest valid way (one
// attribute run, the characters literally).
struct Page {
  HelpLayout layout;
  // White on blue: the high digit is the background and the low digit the foreground.
  std::uint8_t colour = 0x1F;
  // Place and size of the text, not of the window. With a frame and a key line the window starts
  // one row and column earlier, at 4,9, and measures 14 by 62.
  std::uint8_t row = 5, column = 10, height = 10, width = 60;
  // The count may differ from `height`, which is how a test gets a text longer or shorter than its
  // view. The header keeps it in one byte, so at most 255 lines.
  std::vector<std::string> lines;
};

// Low byte first, as the page header and the index table store their words: 9001 is 2329h and
// gives 29h 23h. Bits above the sixteenth are dropped.
std::string le16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

// Joins the 14-byte header, the attribute stream and the character stream, in that order. The
// lines must not hold 1Ah, which the unpacker takes as the start of a run record in the character
// stream.
std::string page_bytes(const Page& page) {
  const unsigned cells = static_cast<unsigned>(page.lines.size()) * page.width;
  std::string characters;
  for (const std::string& line : page.lines) {
    std::string cell_line = line;
    // Pads or cuts each line to exactly the page's width, so that the characters come to lines
    // times width, the same number of cells as the attribute run covers.
    cell_line.resize(page.width, ' ');
    characters += cell_line;
  }
  // A run record is the marker 08h, the value and a 16-bit count. Ten lines of 60 cells give 08h,
  // 1Fh and 600: four bytes to colour the whole image.
  std::string attributes = std::string{'\x08', static_cast<char>(page.colour)} + le16(cells);
  HelpPageHeader header;
  header.layout = join_layout(page.layout);
  header.colour = page.colour;
  header.text_row = page.row;
  header.text_column = page.column;
  header.visible_rows = page.height;
  header.width = page.width;
  header.line_count = static_cast<std::uint8_t>(page.lines.size());
  header.attribute_length = static_cast<std::uint16_t>(attributes.size());
  header.character_length = static_cast<std::uint16_t>(characters.size());
  const auto head = encode_page_header(header);
  return std::string(head.begin(), head.end()) + attributes + characters;
}

// An indexed help file holding the pages for topics 0 to pages.size() - 1.
std::string help_file(const std::vector<std::string>& pages) {
  // The first word is the highest topic number, not the number of pages, so at least one page is
  // needed; with none the subtraction would wrap round.
  std::string table = le16(static_cast<unsigned>(pages.size() - 1));
  // Offsets count from the start of the file, and the first page follows the table: one page gives
  // 2 + 4 = 6, thirteen give 2 + 52 = 54.
  std::uint32_t at = 2 + 4 * static_cast<std::uint32_t>(pages.size());
  std::string body;
  for (const std::string& page : pages) {
    // A 32-bit offset stored as two words, the low word first.
    table += le16(at & 0xFFFF) + le16(at >> 16);
    at += static_cast<std::uint32_t>(page.size());
    body += page;
  }
  return table + body;
}

std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
  return lines;
}

// Frame style 1 and a key line are the common case; tests change the layout afterwards. The frame
// and the two rows for separator and key line make the window four rows taller than the view.
Page static_page(std::vector<std::string> lines, std::int16_t kind = page_kind::kStatic) {
  Page page;
  page.layout.frame_style = 1;
  page.layout.kind = kind;
  page.layout.key_line = 1;
  page.lines = std::move(lines);
  return page;
}

// Inside bingo::tui a plain `testing::` means bingo::testing, so GoogleTest's own names need the
// leading colons. The PC is a base class and is therefore built before `ui`, which is made from
// its screen, kit and files.
class HelpViewerTest : public ::testing::Test, protected testing::ScratchPc<platform::HeadlessConsole> {
 protected:
  HelpViewerTest() {
    settings.use_kit_window = 0;
    // Name and directory are padded with blanks to 12 and 52 characters, so each test that opens
    // this file also shows that trailing blanks are ignored.
    settings.help_file_name = "Bingo.Hlp   ";
    settings.help_directory = "C:\\" + std::string(49, ' ');
    settings.topic_extension = ".SUP";
  }

  std::string row_text(int row, int column, int length) const {
    return console.video().text_at(row, column, length);
  }
  platform::Cell cell(int row, int column) const { return console.video().get(row, column); }

  Ui ui{pc, screen, kit, block_files};
  HelpSettings settings;
};

TEST_F(HelpViewerTest, StaticPageWithKeyLineFramesTheTextAndDrawsTheKeyLine) {
  dir.write("Bingo.Hlp", help_file({page_bytes(static_page(numbered_lines(10)))}));
  EXPECT_EQ(show_help(ui, 0, settings), 0);
  EXPECT_EQ(ui.ui_status, 0);

  // Window at row 4, column 9, 14 rows by 62 columns, single frame.
  EXPECT_EQ(cell(4, 9).ch, 0xDA);
  EXPECT_EQ(cell(4, 70).ch, 0xBF);
  EXPECT_EQ(cell(17, 9).ch, 0xC0);
  EXPECT_EQ(cell(17, 70).ch, 0xD9);
  // Lines 1 to 10 on rows 5 to 14 from column 10.
  for (int line = 1; line <= 10; ++line) {
    EXPECT_EQ(row_text(4 + line, 10, 60), ("Line " + std::to_string(line)).append(60 - 5 - (line < 10 ? 1 : 2), ' '))
        << "line " << line;
  }
  // Separator along row 15, columns 10 to 69, between the frame's sides.
  EXPECT_EQ(row_text(15, 10, 60), std::string(60, '\xC4'));
  EXPECT_EQ(cell(15, 9).ch, 0xB3);
  EXPECT_EQ(cell(15, 70).ch, 0xB3);
  EXPECT_EQ(cell(15, 10).attr, 0x19) << "bright blue on blue for a page in white on blue";
  EXPECT_EQ(row_text(16, 12, 12), "ESC - Cancel");
  EXPECT_EQ(cell(16, 12).attr, 0x1F);
  EXPECT_EQ(row_text(16, 52, 17), std::string(17, ' ')) << "no scroll hint on a static page";
  EXPECT_EQ(kit.open_count(), 0) << "drawn straight onto the screen and left there";
}

TEST_F(HelpViewerTest, SeparatorColourIsThePagesBackgroundBrightOnItself) {
  struct Case {
    std::uint8_t colour;
    std::uint8_t separator;
  };
  // The separator takes the page's background, and the same colour plus 8 as its foreground: 4Eh
  // has background 4 and gives 4Ch. The top bit is dropped, so 9Fh gives 19h like 1Fh. Black is
  // the exception, with 07h where the rule would give 08h.
  const Case cases[] = {{0x1F, 0x19}, {0x70, 0x7F}, {0x4E, 0x4C}, {0x0F, 0x07}, {0x9F, 0x19}};
  for (const Case& c : cases) {
    Page page = static_page(numbered_lines(10));
    page.colour = c.colour;
    dir.write("Bingo.Hlp", help_file({page_bytes(page)}));
    ASSERT_EQ(show_help(ui, 0, settings), 0);
    EXPECT_EQ(cell(15, 10).attr, c.separator) << "page colour " << int{c.colour};
  }
}

TEST_F(HelpViewerTest, SeparatorPlacementFollowsFrameStyleAndKind) {
  struct Case {
    std::int16_t frame_style;
    std::int16_t kind;
    int first_column;
    int length;
  };
  // Text at column 10, 60 cells wide; the window's left edge is 9 for kinds 0 and 1.
  const Case cases[] = {
      {1, page_kind::kStatic, 10, 60},     {8, page_kind::kStatic, 10, 60}, {13, page_kind::kStatic, 10, 60},
      {0, page_kind::kStatic, 9, 62},      {11, page_kind::kStatic, 9, 62}, {1, page_kind::kScrollable, 10, 60},
      {12, page_kind::kScrollable, 9, 62},
  };
  for (const Case& c : cases) {
    // Wipes the case before; its separator may have reached further than this one's and would
    // upset the checks of the neighbouring cells.
    console.video().fill(platform::Cell{});
    Page page = static_page(numbered_lines(10), c.kind);
    page.layout.frame_style = c.frame_style;
    dir.write("Bingo.Hlp", help_file({page_bytes(page)}));
    // The scrollable cases wait for a key and would throw without one. The static ones, drawn
    // without a kit window, return without waiting.
    console.feed(kEsc);
    ASSERT_GE(show_help(ui, 0, settings), 0);
    const int row = 15;  // top 4 + rows 14 - 3
    EXPECT_EQ(row_text(row, c.first_column, c.length), std::string(c.length, '\xC4'))
        << "style " << c.frame_style << " kind " << c.kind;
    // The cells on either side must not belong to the line, which pins its exact extent and not
    // merely its least length.
    EXPECT_NE(cell(row, c.first_column - 1).ch, 0xC4) << "style " << c.frame_style << " kind " << c.kind;
    EXPECT_NE(cell(row, c.first_column + c.length).ch, 0xC4) << "style " << c.frame_style << " kind " << c.kind;
  }
}

TEST_F(HelpViewerTest, BorderedPageIsDrawnWithoutAFrameAtTheTextsOwnPlace) {
  Page page = static_page(numbered_lines(10), page_kind::kBordered);
  page.layout.frame_style = 2;
  page.lines[0] = std::string(60, '\xCD');
  page.lines[9] = std::string(60, '\xCD');
  dir.write("Bingo.Hlp", help_file({page_bytes(page)}));
  // Dots mark the cells that the viewer has not touched. Without a frame the window is rows 5 to
  // 16 from column 10, so the dots around it must survive.
  console.video().fill(platform::Cell{'.', 0x07});
  ASSERT_EQ(show_help(ui, 0, settings), 0);
  EXPECT_EQ(row_text(5, 10, 60), std::string(60, '\xCD')) << "the page's own border";
  // The separator falls on the text's last row, where the page's own bottom edge stands.
  EXPECT_EQ(row_text(14, 10, 60), std::string(60, '\xCD'));
  EXPECT_EQ(row_text(15, 13, 12), "ESC - Cancel") << "key line below the text, at left + 3";
  EXPECT_EQ(row_text(16, 10, 60), std::string(60, ' ')) << "the window's last row";
  EXPECT_EQ(cell(4, 9).ch, '.') << "nothing drawn around the text";
  EXPECT_EQ(cell(4, 10).ch, '.');
  EXPECT_EQ(cell(5, 9).ch, '.');
  EXPECT_EQ(cell(5, 70).ch, '.');
  EXPECT_EQ(cell(17, 10).ch, '.');
}

TEST_F(HelpViewerTest, ScrollablePageShowsTheScrollHint) {
  dir.write("Bingo.Hlp", help_file({page_bytes(static_page(numbered_lines(30), page_kind::kScrollable))}));
  console.feed(kEsc);
  EXPECT_EQ(show_help(ui, 0, settings), 1);
  EXPECT_EQ(ui.ui_status, 0);
  EXPECT_EQ(row_text(16, 52, 16), "\x18, \x19, PgUp, PgDn");
  EXPECT_EQ(cell(16, 52).attr, 0x1F);
  EXPECT_EQ(row_text(16, 12, 12), "ESC - Cancel");
}

TEST_F(HelpViewerTest, ScrollKeysStayWithinTheText) {
  const Key up = Key::extended(scan::Up), down = Key::extended(scan::Down), pgup = Key::extended(scan::PgUp),
            pgdn = Key::extended(scan::PgDn), home = Key::extended(scan::Home), end = Key::extended(scan::End);
  struct Case {
    const char* title;
    int lines;
    std::vector<Key> keys;
    int first_line_shown;
  };
  // With 30 lines and 10 visible rows the last position is 30 - 10 = 20. In the PgDn case the keys
  // lead to 10, then 15, and the last PgDn would reach 25 but stops at 20. PgUp from 5 stops at 0
  // in the same way.
  const std::vector<Case> cases = {
      {"End shows the last H lines", 30, {end}, 21},
      {"PgUp from 5 goes to 0", 30, {down, down, down, down, down, pgup}, 1},
      {"PgDn from 15 goes to 20", 30, {pgdn, down, down, down, down, down, pgdn}, 21},
      {"Down at 20 does nothing", 30, {end, down}, 21},
      {"PgDn at 20 does nothing", 30, {end, pgdn}, 21},
      {"Up at 0 does nothing", 30, {up, pgup}, 1},
      {"Home goes back to the start", 30, {end, up, home}, 1},
      {"Up after End", 30, {end, up}, 20},
      {"other keys are ignored", 30, {down, Key::character('x'), Key::extended(scan::Left)}, 2},
      {"a text shorter than the view never moves", 8, {end, down, pgdn, up}, 1},
  };
  for (const Case& c : cases) {
    dir.write("Bingo.Hlp", help_file({page_bytes(static_page(numbered_lines(c.lines), page_kind::kScrollable))}));
    for (const Key& key : c.keys) console.feed(key);
    // Closes the page after the case's own keys. No key may then be left, which shows that none of
    // the earlier ones ended the view.
    console.feed(Key::extended(scan::F1));
    EXPECT_EQ(show_help(ui, 0, settings), 1) << c.title;
    EXPECT_EQ(console.keys_left(), 0u) << c.title;
    EXPECT_EQ(row_text(5, 10, 8), ("Line " + std::to_string(c.first_line_shown)).append(8, ' ').substr(0, 8))
        << c.title;
    if (c.lines >= 10) {
      const int last = c.first_line_shown + 9;
      EXPECT_EQ(row_text(14, 10, 8), ("Line " + std::to_string(last)).append(8, ' ').substr(0, 8)) << c.title;
    } else {
      // Eight lines fill rows 5 to 12, so row 13 is the first one past the text; it still takes
      // the page's colour.
      EXPECT_EQ(row_text(13, 10, 60), std::string(60, ' ')) << c.title << ": rows past the text are blank";
      EXPECT_EQ(cell(13, 10).attr, 0x1F) << c.title;
    }
  }
}

TEST_F(HelpViewerTest, KitWindowWaitsForEscOrF1AndGivesTheScreenBack) {
  settings.use_kit_window = 1;
  dir.write("Bingo.Hlp", help_file({page_bytes(static_page(numbered_lines(10)))}));
  for (const Key closing : {kEsc, Key::extended(scan::F1)}) {
    console.video().fill(platform::Cell{'#', 0x4E});
    // A copy of the whole screen, taken before the call, so the later comparison covers cells and
    // cursor state as far as VideoMemory's equality does.
    const platform::VideoMemory before = console.video();
    // Neither of these keys may close or scroll a static page; they have to be read and passed
    // over before the closing key.
    console.feed(Key::character('q'));
    console.feed(Key::extended(scan::Down));
    console.feed(closing);
    EXPECT_EQ(show_help(ui, 0, settings), 0);
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_EQ(kit.open_count(), 0);
    EXPECT_TRUE(console.video() == before) << "the kit restores what lay beneath";
  }
}

TEST_F(HelpViewerTest, KitWindowShowsThePageWhileItWaits) {
  settings.use_kit_window = 1;
  dir.write("Bingo.Hlp", help_file({page_bytes(static_page(numbered_lines(10)))}));
  // With no key to come the console stops the run at the wait, with the page on the screen.
  EXPECT_THROW(show_help(ui, 0, settings), platform::HeadlessStop);
  EXPECT_EQ(kit.open_count(), 1);
  EXPECT_EQ(kit.top(), 4);
  EXPECT_EQ(kit.left(), 9);
  EXPECT_EQ(kit.rows(), 14);
  EXPECT_EQ(kit.columns(), 62);
  EXPECT_EQ(row_text(5, 10, 6), "Line 1");
}

TEST_F(HelpViewerTest, TopicsWithoutAPageShowTopicZero) {
  std::vector<std::string> pages;
  // Topics 0 to 12 have pages. Each page carries its own number, so the text on the screen tells
  // which one was chosen.
  for (int t = 0; t <= 12; ++t) pages.push_back(page_bytes(static_page({"Topic " + std::to_string(t)})));
  dir.write("Bingo.Hlp", help_file(pages));
  struct Case {
    std::int16_t topic;
    const char* shown;
  };
  // Topic 12 is the last in the table and 13 the first beyond it. Numbers past the end and
  // negative ones fall back to topic 0, and the call still counts as a success.
  const Case cases[] = {{0, "Topic 0 "}, {7, "Topic 7 "}, {12, "Topic 12"}, {13, "Topic 0 "},
                        {300, "Topic 0 "}, {-1, "Topic 0 "}, {-32768, "Topic 0 "}};
  for (const Case& c : cases) {
    ASSERT_EQ(show_help(ui, c.topic, settings), 0) << c.topic;
    EXPECT_EQ(row_text(5, 10, 8), c.shown) << c.topic;
  }
}

TEST_F(HelpViewerTest, PerTopicFilesAreNamedByTopicInTheHelpDirectory) {
  std::filesystem::create_directory(dir.path() / "help");
  // A per-topic file is one bare page without an index table, named by the signed decimal topic
  // number and the extension.
  dir.write("help/7.SUP", page_bytes(static_page({"Seven"})));
  dir.write("help/-2.SUP", page_bytes(static_page({"Minus two"})));
  // A decoy in drive C's current directory: a viewer that left out the help directory would show
  // this text instead.
  dir.write("7.SUP", page_bytes(static_page({"Wrong directory"})));
  settings.per_topic_files = 1;
  settings.help_directory = "C:\\HELP\\" + std::string(44, ' ');

  ASSERT_EQ(show_help(ui, 7, settings), 0);
  EXPECT_EQ(row_text(5, 10, 5), "Seven");
  ASSERT_EQ(show_help(ui, -2, settings), 0);
  EXPECT_EQ(row_text(5, 10, 9), "Minus two");

  // There is no falling back to topic 0 here; a topic without its file is an error.
  EXPECT_EQ(show_help(ui, 8, settings), -1);
  EXPECT_EQ(ui.ui_status, -platform::dos_error::kFileNotFound);
}

// The help directory is the directory cfgedit started in, which on this host may be far
// longer than a DOS name: directory and file name together still open the help file.
TEST_F(HelpViewerTest, HelpOpensFromADirectoryOfAnyLength) {
  const std::string deep = std::string(50, 'a') + "/" + std::string(50, 'b');
  std::filesystem::create_directories(dir.path() / deep);
  dir.write(deep + "/Bingo.Hlp", help_file({page_bytes(static_page({"Far down"}))}));
  // The directory alone is 3 + 50 + 1 + 50 + 1 = 105 characters. The upper-case DOS names must
  // also find the lower-case host directories.
  settings.help_directory = "C:\\" + std::string(50, 'A') + "\\" + std::string(50, 'B') + "\\";
  ASSERT_EQ(show_help(ui, 0, settings), 0);
  EXPECT_EQ(ui.ui_status, 0);
  EXPECT_EQ(row_text(5, 10, 8), "Far down");
}

TEST_F(HelpViewerTest, NameWithABackslashIsTakenAsItIs) {
  std::filesystem::create_directory(dir.path() / "other");
  dir.write("other/P.Hlp", help_file({page_bytes(static_page({"Elsewhere"}))}));
  settings.help_file_name = "\\OTHER\\P.HLP";
  // This directory does not exist, so the page can appear only if the help directory is not put in
  // front of the name.
  settings.help_directory = "C:\\NOWHERE\\";
  ASSERT_EQ(show_help(ui, 0, settings), 0);
  EXPECT_EQ(row_text(5, 10, 9), "Elsewhere");
}

TEST_F(HelpViewerTest, MissingFileShowsNothing) {
  console.video().fill(platform::Cell{'.', 0x07});
  const platform::VideoMemory before = console.video();
  settings.use_kit_window = 1;
  EXPECT_EQ(show_help(ui, 3, settings), -1);
  EXPECT_EQ(ui.ui_status, -platform::dos_error::kFileNotFound);
  settings.help_file_name = std::string(12, ' ');  // a menu file without the name
  EXPECT_EQ(show_help(ui, 3, settings), -1);
  EXPECT_LT(ui.ui_status, 0);
  EXPECT_TRUE(console.video() == before);
  EXPECT_EQ(kit.open_count(), 0);
}

// A help file that is there but cannot be read shows nothing, as a missing one, and
// ui_status tells the host's cause.
TEST_F(HelpViewerTest, AFileThatCannotBeReadGivesTheHostsCause) {
  using bingo::testing::Unreadable;
  // A dangling link counts as a missing file, while a directory, a link loop and failing reads
  // each keep a cause of their own.
  const struct {
    Unreadable way;
    std::int16_t status;
  } kCases[] = {
      {Unreadable::NotThere, -platform::dos_error::kFileNotFound},
      {Unreadable::Dangling, -platform::dos_error::kFileNotFound},
      {Unreadable::Directory, -platform::dos_error::kAccessDenied},
      {Unreadable::LinkLoop, -platform::dos_error::kLinkLoop},
      {Unreadable::FailingReads, -platform::dos_error::kInputOutput},
  };
  console.video().fill(platform::Cell{'.', 0x07});
  const platform::VideoMemory before = console.video();
  settings.use_kit_window = 1;
  for (const auto& c : kCases) {
    SCOPED_TRACE(bingo::testing::name_of(c.way));
    // Clears what the case before left under the name, which may be a directory or a link and not
    // a plain file.
    std::filesystem::remove_all(dir.path() / "Bingo.Hlp");
    bingo::testing::make_unreadable(dir.path() / "Bingo.Hlp", c.way);
    EXPECT_EQ(show_help(ui, 0, settings), -1);
    EXPECT_EQ(ui.ui_status, c.status);
    EXPECT_TRUE(console.video() == before);
    EXPECT_EQ(kit.open_count(), 0);
  }
}

TEST_F(HelpViewerTest, DamagedPagesAreRefusedAndShowNothing) {
  const std::string good = page_bytes(static_page(numbered_lines(10)));
  const std::string good_file = help_file({good});
  // `at` counts from the start of the page: 0 is the layout, 12 the character stream's length, and
  // 14 the first byte after the header, so 14 + 2 is the count in the attribute run.
  auto with_header_word = [&](std::size_t at, unsigned value) {
    std::string page = good;
    page.replace(at, 2, le16(value));
    return help_file({page});
  };
  // Byte 7 holds the visible rows and byte 9 the line count.
  auto with_page_byte = [&](std::size_t at, char value) {
    std::string page = good;
    page[at] = value;
    return help_file({page});
  };
  struct Case {
    const char* title;
    std::string file;
  };
  // Each case breaks one rule, several by a single step. A character length of 9001 plus 4
  // attribute bytes makes 9005, one over the limit, and a run of 601 is one more than the 600
  // cells. The missing table entry has three of its four bytes. Strings with zero bytes need their
  // length given, or they would end at the first zero.
  const std::vector<Case> cases = {
      {"file shorter than N", std::string("\x01", 1)},
      {"table entry missing", std::string("\x05\x00\x06\x00\x00", 5)},
      {"table entry past the end", std::string("\x00\x00", 2) + le16(0xF000) + le16(0)},
      {"streams cut short", good_file.substr(0, good_file.size() - 1)},
      {"streams over 9004 bytes", with_header_word(12, 9001)},
      {"image over 4502 cells", with_page_byte(9, static_cast<char>(76))},  // 76 x 60 = 4560
      {"attribute run past the image", with_header_word(14 + 2, 601)},
      {"attribute run of count 0", with_header_word(14 + 2, 0)},
      {"no visible rows", with_page_byte(7, 0)},
      {"page kind 3", with_header_word(0, join_layout(HelpLayout{1, 0, 0, 3, 1}))},
  };
  console.video().fill(platform::Cell{'.', 0x07});
  const platform::VideoMemory before = console.video();
  for (const Case& c : cases) {
    // Both ways of drawing must refuse the page before they touch the screen or open a window.
    for (std::int16_t kit_window : {0, 1}) {
      settings.use_kit_window = kit_window;
      dir.write("Bingo.Hlp", c.file);
      // A value other than the expected one, so that -13 must come from this call and not from the
      // case before.
      ui.ui_status = 5;
      EXPECT_EQ(show_help(ui, 0, settings), -1) << c.title;
      EXPECT_EQ(ui.ui_status, -13) << c.title;
      EXPECT_TRUE(console.video() == before) << c.title;
      EXPECT_EQ(kit.open_count(), 0) << c.title;
    }
  }
}

TEST_F(HelpViewerTest, RunRecordsAndLiteralCellsUnpackIntoTheImage) {
  // Attributes: two literal cells, then a run; characters: a run of 1Ah stored as a record.
  HelpPageHeader header;
  header.layout = join_layout(HelpLayout{1, 0, 0, page_kind::kStatic, 0});
  header.colour = 0x1F;
  header.text_row = 5;
  header.text_column = 10;
  header.visible_rows = 1;
  header.width = 6;
  header.line_count = 1;
  // 4Eh stands for itself, then marker 08h, value 08h and count 5: 1 + 5 = 6 cells. The value
  // equals the marker, so it has to be stored as a record.
  const std::string attributes = std::string("\x4E\x08\x08\x05\x00", 5);
  // "A", two of 1Ah, "Z", two of 07h: 1 + 2 + 1 + 2 = 6 cells from ten bytes. A plain 1Ah would be
  // taken for a marker, so that character needs a record too.
  const std::string characters = std::string("A\x1A\x1A\x02\x00Z\x1A\x07\x02\x00", 10);
  header.attribute_length = static_cast<std::uint16_t>(attributes.size());
  header.character_length = static_cast<std::uint16_t>(characters.size());
  const auto head = encode_page_header(header);
  dir.write("Bingo.Hlp", help_file({std::string(head.begin(), head.end()) + attributes + characters}));
  ASSERT_EQ(show_help(ui, 0, settings), 0);
  EXPECT_EQ(row_text(5, 10, 6), std::string("A\x1A\x1AZ\x07\x07"));
  EXPECT_EQ(cell(5, 10).attr, 0x4E);
  for (int column = 11; column <= 15; ++column) EXPECT_EQ(cell(5, column).attr, 0x08) << column;
}

}  // namespace
}  // namespace bingo::tui
