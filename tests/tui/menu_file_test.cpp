/*
 * Checks that load_menu_file fills a Ui's menu tables and help settings from a binary menu file,
 * and that write_menu_tables produces bytes which read_menu_tables takes back. The loader tests
 * describe menus as FileMenu and FileItem values, lay them out with menu_file_bytes, write the
 * result to the scratch directory and load it from there. Comparing dump's text from before and
 * after a load shows that a refused file changed nothing. The writer tests need no Ui and work on
 * a string in memory.
 */
#include "tui/menu_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dossvc/screen.h"
#include "platform/clock.h"
#include "platform/files/dos_files.h"
#include "platform/terminal/headless_console.h"
#include "platform/printers/printer_ports.h"
#include "platform/random_source.h"
#include "support/failing_files.h"
#include "support/scratch_dir.h"
#include "tui/tui_fixture.h"
#include "tui/menu_file_format.h"
#include "winkit/window_kit.h"

namespace bingo::tui {
namespace {

struct FileItem {
  std::string text;
  std::uint8_t status = 129;
  char hot_key = ' ';
  std::int16_t topic = 0;
};

struct FileMenu {
  std::uint8_t text_width = 0;
  std::vector<FileItem> items;  // item 0 (the title) first; item_count = size - 1
};

// Low byte first, so 0x0717 becomes the bytes 17 07.
std::string le16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

// Lays a menu file out byte by byte, with junk where the loader must not look, so that
// a test does not lean on the writer it may be checking.
std::string menu_file_bytes(const std::vector<FileMenu>& menus, std::uint8_t bar_menus) {
  // Bytes 0 to 53 are filler that must not reach the tables. The 16 held bytes follow at 54, the
  // colour words at 70 and the two counts at 92.
  std::string bytes(54, '\x55');
  for (int k = 0; k < 16; ++k) bytes.push_back(static_cast<char>(0xA0 + k));
  for (int word = 0; word < 11; ++word) bytes += le16(0x0100 * word + 0x10 + word);
  bytes.push_back(static_cast<char>(menus.size()));
  bytes.push_back(static_cast<char>(bar_menus));
  for (const FileMenu& menu : menus) {
    bytes.push_back(static_cast<char>(menu.text_width));
    // The title is not counted, so three records give 2. The vector must hold at least the title:
    // for an empty one the subtraction wraps and the byte becomes 255.
    bytes.push_back(static_cast<char>(menu.items.size() - 1));
    bytes.push_back('\xEE');  // not read
  }
  // Records start behind the last three-byte menu entry, at 94 + 3n, and no offsets are stored:
  // the next one lies 5 bytes plus the text length further on. With four menus the first is at
  // 106, and its 19 characters put the second at 130.
  for (const FileMenu& menu : menus) {
    for (const FileItem& item : menu.items) {
      bytes.push_back(static_cast<char>(item.text.size()));
      bytes.push_back(static_cast<char>(item.status));
      bytes.push_back(item.hot_key);
      bytes += le16(static_cast<std::uint16_t>(item.topic));
      bytes += item.text;
    }
  }
  return bytes;
}

// Menu 0 carries settings: its item 2 is the help file name and its item 3 the topic extension. In
// the other menus text_width is the length of the longest item below the title, such as 24 for
// "First Time Configuration".
std::vector<FileMenu> bingo_menus() {
  return {
      {0, {{"Bingo Configuration", 129, ' ', 0}, {"", 32, ' ', 0}, {"Bingo.Hlp", 32, ' ', 0}, {".SUP", 32, ' ', 0}}},
      {12, {{"All about Bingo", 129, 'A', 1}, {"Introduction", 129, 'I', 23}, {"Support", 129, 'S', 24}}},
      {24, {{"Configure", 129, 'C', 2}, {"First Time Configuration", 129, 'F', 25}, {"Edit Configuration", 129, 'E', 26}}},
      {14, {{"Quit", 129, 'Q', 3}, {"Save and Exit", 129, 'S', 27}, {"Exit and Abort", 129, 'x', 28}}},
  };
}

// Everything the tables hold, as text, so that two states compare in one assertion.
std::string dump(const MenuTables& t) {
  std::ostringstream out;
  out << "bar " << t.bar_menu_count << " last " << t.last_menu << "\n";
  for (int m = 0; m < kMenuCount; ++m) {
    out << m << ": " << t.menus[m].item_count << "/" << t.menus[m].text_width << "\n";
    for (int i = 0; i < kItemCount; ++i) {
      const MenuItem& item = t.items[m][i];
      // int{} makes the one-byte fields print as numbers instead of characters. hot_key goes
      // through uint8_t first, so that a code above 127 does not turn negative where char is
      // signed.
      out << " " << int{item.status} << "," << int{static_cast<std::uint8_t>(item.hot_key)} << "," << item.topic
          << "," << item.text;
    }
    out << "\n";
  }
  return out.str();
}

class MenuFileTest : public ::testing::Test, protected testing::ScratchPc<platform::HeadlessConsole> {
 protected:
  MenuFileTest() {
    ui.help.help_file_name = "Bingo.Hlp   ";
    ui.help.topic_extension = ".SUP";
    clear_menus(ui.menus, 1);
  }

  Ui ui{pc, screen, kit, block_files};
};

TEST_F(MenuFileTest, LoadsEveryFieldFromItsOffset) {
  const std::string bytes = menu_file_bytes(bingo_menus(), 3);
  ASSERT_EQ(bytes[106], static_cast<char>(19)) << "with n = 4 the first item record starts at 106";
  // The name is written in one case and loaded in another, so the test passes only if the lookup
  // ignores case.
  dir.write("bingo.MNU", bytes);
  ui.ui_status = 0;
  load_menu_file(ui, "BINGO.mnu");
  EXPECT_EQ(ui.ui_status, 0);

  const MenuTables& t = ui.menus;
  EXPECT_EQ(t.last_menu, 3);
  EXPECT_EQ(t.bar_menu_count, 3);
  EXPECT_EQ(t.items[0][0].text, "Bingo Configuration");
  EXPECT_EQ(t.menus[2].item_count, 2);
  EXPECT_EQ(t.menus[2].text_width, 24);
  EXPECT_EQ(t.items[2][1].text, "First Time Configuration");
  EXPECT_EQ(t.items[2][1].hot_key, 'F');
  EXPECT_EQ(t.items[2][1].topic, 25);
  EXPECT_EQ(t.items[3][2].text, "Exit and Abort");
  EXPECT_EQ(t.items[3][2].hot_key, 'x');
  EXPECT_EQ(t.items[3][2].status, 129);
  EXPECT_EQ(t.items[0][1].status, 32);
  EXPECT_EQ(t.items[3][0].topic, 3);
  EXPECT_EQ(t.colours.bar_colour, 0x0010);
  EXPECT_EQ(t.colours.box_frame, 0x0717);
  EXPECT_EQ(t.colours.box_shadow, 0x0A1A);
  EXPECT_EQ(t.held[0], 0xA0);
  EXPECT_EQ(t.held[15], 0xAF);
  EXPECT_EQ(ui.help.help_file_name, "Bingo.Hlp   ");
  EXPECT_EQ(ui.help.topic_extension, ".SUP");
}

TEST_F(MenuFileTest, SuccessLeavesUiStatusAsItWas) {
  dir.write("bingo.MNU", menu_file_bytes(bingo_menus(), 3));
  // Any nonzero value shows the rule: a caller must clear ui_status before a load to tell success
  // from an older failure.
  ui.ui_status = 27;
  load_menu_file(ui, "bingo.MNU");
  EXPECT_EQ(ui.ui_status, 27);
}

TEST_F(MenuFileTest, FileWithoutMenus) {
  // A menu count of 0 gives last_menu -1, while the bar count is still taken from the file.
  dir.write("bingo.MNU", menu_file_bytes({}, 3));
  load_menu_file(ui, "bingo.MNU");
  EXPECT_EQ(ui.ui_status, 0);
  EXPECT_EQ(ui.menus.last_menu, -1);
  EXPECT_EQ(ui.menus.bar_menu_count, 3);
  EXPECT_EQ(ui.help.help_file_name, std::string(12, ' ')) << "no menu 0: F1 finds no help file";
  EXPECT_EQ(ui.help.topic_extension, std::string(4, ' '));
}

TEST_F(MenuFileTest, HelpSettingsComeFromMenuZeroCutOrPadded) {
  struct Case {
    std::vector<FileItem> menu0;
    const char* file_name;
    const char* extension;
  };
  // A missing item gives blanks, a short text is padded and a long one is cut: the file name has
  // 12 places, so "AVeryLongName.HLP" ends after "Nam", and the extension has 4.
  const std::vector<Case> cases = {
      {{{"Title"}, {""}}, "            ", "    "},
      {{{"Title"}, {""}, {"Help.Hlp"}}, "Help.Hlp    ", "    "},
      {{{"Title"}, {""}, {"AVeryLongName.HLP"}, {".SUPPORT"}}, "AVeryLongNam", ".SUP"},
      {{{"Title"}, {""}, {"B.H"}, {".S"}}, "B.H         ", ".S  "},
  };
  for (const Case& c : cases) {
    clear_menus(ui.menus, 1);
    std::vector<FileMenu> menus = bingo_menus();
    menus[0].items = c.menu0;
    dir.write("bingo.MNU", menu_file_bytes(menus, 3));
    load_menu_file(ui, "bingo.MNU");
    EXPECT_EQ(ui.ui_status, 0);
    EXPECT_EQ(ui.help.help_file_name, c.file_name);
    EXPECT_EQ(ui.help.topic_extension, c.extension);
  }
}

TEST_F(MenuFileTest, UnopenableFileLeavesEverythingAlone) {
  const std::string before = dump(ui.menus);
  load_menu_file(ui, "bingo.MNU");
  EXPECT_EQ(ui.ui_status, -platform::dos_error::kFileNotFound);
  EXPECT_EQ(dump(ui.menus), before);
  EXPECT_EQ(ui.help.help_file_name, "Bingo.Hlp   ");
}

// A menu file that is there but cannot be read gives the host's cause, not "not found"
// nor "damaged": the list of places below "Menu loading error" tells it.
TEST_F(MenuFileTest, AFileThatCannotBeReadGivesTheHostsCause) {
  using bingo::testing::Unreadable;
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
  const std::string before = dump(ui.menus);
  for (const auto& c : kCases) {
    SCOPED_TRACE(bingo::testing::name_of(c.way));
    // The case before may have left a directory or a link under this name. remove_all takes away a
    // link itself without following it, and a missing name is no error.
    std::filesystem::remove_all(dir.path() / "bingo.MNU");
    bingo::testing::make_unreadable(dir.path() / "bingo.MNU", c.way);
    ui.ui_status = 0;
    load_menu_file(ui, "bingo.MNU");
    EXPECT_EQ(ui.ui_status, c.status);
    EXPECT_EQ(dump(ui.menus), before);
  }
}

TEST_F(MenuFileTest, FilesBeyondTheTablesOrCutShortAreRefused) {
  const std::string good = menu_file_bytes(bingo_menus(), 3);
  std::vector<FileMenu> too_many_items = bingo_menus();
  too_many_items[1].items.resize(32, FileItem{"x"});
  std::vector<FileMenu> too_many_menus(32, FileMenu{1, {{"T"}, {"x"}}});
  struct Case {
    const char* title;
    std::string bytes;
  };
  // The cuts follow the layout for four menus: the colours fill 70 to 91, so 80 ends inside them
  // and 92 just before the counts; 100 falls in the menu entries at 94 to 105, and 108 in the
  // five-byte record header that starts at 106.
  const std::vector<Case> cases = {
      {"32 menus", menu_file_bytes(too_many_menus, 3)},
      {"11 bar menus", menu_file_bytes(bingo_menus(), 11)},
      {"an item count of 31", menu_file_bytes(too_many_items, 3)},
      {"empty file", ""},
      {"cut in the colours", good.substr(0, 80)},
      {"cut before the counts", good.substr(0, 92)},
      {"cut in the menu entries", good.substr(0, 100)},
      {"cut in a record header", good.substr(0, 108)},
      {"cut in the last text", good.substr(0, good.size() - 1)},
  };
  // What the tables and settings held before a refused file is what they hold after it.
  set_menu_item(ui.menus, 1, 1, 1, "Earlier");
  const std::string before = dump(ui.menus);
  for (const Case& c : cases) {
    dir.write("bingo.MNU", c.bytes);
    ui.ui_status = 0;
    load_menu_file(ui, "bingo.MNU");
    EXPECT_EQ(ui.ui_status, kDamagedMenuFile) << c.title;
    EXPECT_EQ(dump(ui.menus), before) << c.title;
    EXPECT_EQ(ui.help.help_file_name, "Bingo.Hlp   ") << c.title;
    EXPECT_EQ(ui.help.topic_extension, ".SUP") << c.title;
  }
  // The limits themselves load.
  std::vector<FileMenu> full(31, FileMenu{1, std::vector<FileItem>(31, FileItem{"x"})});
  // 31 menus of 31 records each, titles included, make last_menu and item_count both 30, one below
  // the refused 31.
  dir.write("bingo.MNU", menu_file_bytes(full, 10));
  ui.ui_status = 0;
  load_menu_file(ui, "bingo.MNU");
  EXPECT_EQ(ui.ui_status, 0);
  EXPECT_EQ(ui.menus.last_menu, 30);
  EXPECT_EQ(ui.menus.menus[30].item_count, 30);
  EXPECT_EQ(ui.menus.bar_menu_count, 10);
}

TEST(MenuFileWriter, WritesTheBytesTheLoaderReads) {
  MenuTables tables;
  set_menu_item(tables, 0, 0, 1, "Bingo Configuration");
  set_menu_item(tables, 0, 2, 1, "Bingo.Hlp");
  set_menu_item(tables, 1, 0, 1, "Quit");
  set_menu_item(tables, 1, 1, -3, "");
  // The two trailing blanks count towards the width: 13 + 2 gives the 15 (0x0F) expected below,
  // and the later call with "S" does not reduce it.
  set_menu_item(tables, 1, 2, 1, "Save and Exit  ");
  set_menu_item(tables, 1, 2, 5, "S");
  tables.items[1][2].topic = -7;
  tables.colours.box_shadow = 2;
  tables.held[3] = 9;

  std::string bytes;
  ASSERT_TRUE(write_menu_tables(tables, bytes));
  EXPECT_EQ(bytes.substr(92, 2), std::string("\x02\x01", 2));
  // Width, item count and a zero byte for each menu. Menu 0 gets 9 from "Bingo.Hlp", not 19 from
  // its title. The length argument keeps the expected string from ending at its first zero byte.
  EXPECT_EQ(bytes.substr(94, 6), std::string("\x09\x02\x00\x0F\x02\x00", 6));
  EXPECT_EQ(bytes.substr(0, 54), std::string(54, '\0'));

  const ReadAt from_bytes = [&bytes](std::uint32_t offset, std::span<std::uint8_t> out) {
    // The offset has to be tested first: past the end, size - offset would wrap to a huge number
    // and let the copy run out of the string.
    if (offset > bytes.size() || out.size() > bytes.size() - offset) return false;
    std::copy_n(bytes.begin() + offset, out.size(), out.begin());
    return true;
  };
  MenuTables read_back;
  ASSERT_EQ(read_menu_tables(from_bytes, read_back), 0);
  EXPECT_EQ(dump(read_back), dump(tables));
  // dump prints neither the held bytes nor the colours, so they are compared on their own.
  EXPECT_EQ(read_back.held, tables.held);
  EXPECT_EQ(read_back.colours.box_shadow, 2);
}

TEST(MenuFileWriter, RefusesWhatTheFileCannotHold) {
  struct Case {
    const char* title;
    void (*spoil)(MenuTables&);
  };
  const Case cases[] = {
      {"text over 255", [](MenuTables& t) { t.items[1][1].text = std::string(256, 'x'); }},
      {"item count 31", [](MenuTables& t) { t.menus[1].item_count = 31; }},
      {"11 bar menus", [](MenuTables& t) { t.bar_menu_count = 11; }},
      {"32 menus", [](MenuTables& t) { t.last_menu = 31; }},
      {"width over 255", [](MenuTables& t) { t.menus[1].text_width = 256; }},
  };
  for (const Case& c : cases) {
    MenuTables tables;
    set_menu_item(tables, 1, 1, 1, "Item");
    std::string bytes = "old";
    // The unspoilt tables must be accepted first, or the refusal below could have another cause.
    // This also leaves a full image in bytes for the failed write to clear.
    ASSERT_TRUE(write_menu_tables(tables, bytes)) << c.title;
    c.spoil(tables);
    EXPECT_FALSE(write_menu_tables(tables, bytes)) << c.title;
    EXPECT_TRUE(bytes.empty()) << c.title;
  }
}

}  // namespace
}  // namespace bingo::tui
