/*
 * Checks the tools that turn menu and help sources into the packed files the text user interface
 * reads, from single functions up to the built files. Most groups work as round trips: a value is
 * printed or packed, read again and compared, so a printer and its parser must change together.
 * Tables of bad input pin the start or a part of each error message. The last two tests read
 * bingo.MNU and Bingo.Hlp from the build directory, so the project must be built before they can
 * pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dossvc/video.h"
#include "support/host_files.h"
#include "tools/bingodata/help_file_image.h"
#include "tools/bingodata/help_source.h"
#include "tools/bingodata/menu_source.h"
#include "tools/bingodata/screen_packer.h"
#include "tools/bingodata/source_text.h"
#include "tui/menu_file_format.h"

namespace bingo::bingodata {
namespace {

// Turns the tables into one string, so that a single EXPECT_EQ compares them and a failure shows
// both sides in full. It stops at last_menu and at each menu's item_count; a difference in the
// slots beyond these goes unnoticed.
std::string dump(const tui::MenuTables& t) {
  std::ostringstream out;
  out << "bar " << t.bar_menu_count << " last " << t.last_menu << " colours";
  for (const std::int16_t word : {t.colours.bar_colour, t.colours.bar_selected_colour, t.colours.bar_hot_colour,
                                  t.colours.bar_frame, t.colours.box_colour, t.colours.box_selected_colour,
                                  t.colours.box_hot_colour, t.colours.box_frame, t.colours.separator_colour,
                                  t.colours.pointer_colour, t.colours.box_shadow}) {
    out << " " << word;
  }
  // The braces widen each byte to int, since a stream would print a uint8_t as a character.
  for (const std::uint8_t byte : t.held) out << " " << int{byte};
  out << "\n";
  for (int m = 0; m <= t.last_menu; ++m) {
    out << m << ": " << t.menus[m].item_count << "/" << t.menus[m].text_width;
    // Slot 0 is the menu's title and the items start at 1, hence the <= here.
    for (int i = 0; i <= t.menus[m].item_count; ++i) {
      const tui::MenuItem& item = t.items[m][i];
      // The hot key is printed as an unsigned number, so a NUL or a quote stays visible and a byte
      // above 127 does not come out negative.
      out << " [" << int{item.status} << "," << int{static_cast<std::uint8_t>(item.hot_key)} << "," << item.topic
          << "," << item.text << "]";
    }
    out << "\n";
  }
  return out.str();
}

// Lets read_menu_tables read from a string as if it were a file. The reader keeps a reference to
// the bytes, so the string must outlive it; passing a temporary is fine only within the same full
// expression.
tui::ReadAt reader_of(const std::string& bytes) {
  return [&bytes](std::uint32_t offset, std::span<std::uint8_t> out) {
    // The offset is compared first so that the subtraction cannot wrap below zero. A read that
    // would pass the end fails whole, with nothing copied.
    if (offset > bytes.size() || out.size() > bytes.size() - offset) return false;
    std::copy_n(bytes.begin() + offset, out.size(), out.begin());
    return true;
  };
}

// --- the packer -------------------------------------------------------------------

TEST(PackHalf, RunsOfFourOrMoreAndMarkerBytesBecomeRunRecords) {
  struct Case {
    std::string bytes;
    std::uint8_t marker;
    std::string packed;
  };
  // A record is four bytes: marker, value, count low byte, count high byte. Three equal bytes are
  // therefore cheaper left alone, and 80 of 1E become 08 1E 50 00. A byte equal to the marker
  // needs a record even when single, or the unpacker would take it for the start of one; 08 is
  // ordinary data when the marker is 1A. The literals are split so that a hex escape does not
  // swallow the letter after it, and carry a length because they contain NULs.
  const std::vector<Case> cases = {
      {"", 0x08, ""},
      {"abc", 0x08, "abc"},
      {"aaab", 0x08, "aaab"},
      {"aaaab", 0x08, std::string("\x08" "a\x04\x00" "b", 5)},
      {std::string(80, '\x1E'), 0x08, std::string("\x08\x1E\x50\x00", 4)},
      {"a\x08" "b", 0x08, std::string("a\x08\x08\x01\x00" "b", 6)},
      {std::string("\x1A\x1A", 2), 0x1A, std::string("\x1A\x1A\x02\x00", 4)},
      {std::string("\x08\x08", 2), 0x1A, std::string("\x08\x08", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(pack_half(c.bytes, c.marker), c.packed) << c.bytes.size();

  // 70000 is more than a count can hold, so the run is split: 65535 (FF FF) and the remaining
  // 4465, which is 0x1171 and is stored as 71 11.
  const std::string packed = pack_half(std::string(70000, 'x'), 0x1A);
  EXPECT_EQ(packed, std::string("\x1Ax\xFF\xFF", 4) + std::string("\x1Ax\x71\x11", 4)) << "a count fits 16 bits";
}

// Packs both halves and lets the screen code's own unpacker judge the result, so packer and
// unpacker are held to one format.
TEST(PackHalf, UnpacksToTheSameCells) {
  std::string characters, attributes;
  for (int k = 0; k < 600; ++k) {
    // Marker bytes are strewn among short runs: cells 1 to 6 form a run of six between two single
    // markers. Around k = 338 to 350 the quotient is itself 0x1A, which gives a run of 13 marker
    // bytes.
    characters.push_back(static_cast<char>(k % 7 == 0 ? 0x1A : (k / 13) % 256));
    attributes.push_back(static_cast<char>(k % 11 == 0 ? 0x08 : 0x1F + (k / 50)));
  }
  // Each half has a marker of its own, and the attributes go before the characters; unpack_screen
  // is given the two packed sizes in that same order.
  const std::string a = pack_half(attributes, kAttributeRunMarker);
  const std::string c = pack_half(characters, kCharacterRunMarker);
  const std::string packed = a + c;
  std::vector<std::uint8_t> cells(1200);
  ASSERT_TRUE(dossvc::unpack_screen(std::span(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()), 0,
                                    cells, 0, static_cast<std::uint16_t>(a.size()), static_cast<std::uint16_t>(c.size())));
  // Unpacked cells are interleaved as in video memory, the character at the even index and its
  // attribute after it.
  for (int k = 0; k < 600; ++k) {
    ASSERT_EQ(cells[2 * k], static_cast<std::uint8_t>(characters[k])) << k;
    ASSERT_EQ(cells[2 * k + 1], static_cast<std::uint8_t>(attributes[k])) << k;
  }
}

// --- source text ------------------------------------------------------------------

TEST(SourceText, CodePageTextRoundTrips) {
  struct Case {
    std::string bytes;
    bool quoted;
    std::string source;
  };
  // A backslash stands for itself unless that would be misread: the four characters \x41 must be
  // written as \x5Cx41 or they would come back as the letter A, and inside quotes a final
  // backslash would escape the closing quote. Quotes are escaped only in quoted text, so the same
  // bytes have two spellings.
  const std::vector<Case> cases = {
      {"Plain text", false, "Plain text"},
      {"C:\\PCB\\GEN\\BLT5", false, "C:\\PCB\\GEN\\BLT5"},
      {"\xC9\xCD\xBB\xB3", false, "╔═╗│"},
      {std::string("\x18\x19\x00", 3), false, "\\x18\\x19\\x00"},
      {"\\x41", false, "\\x5Cx41"},
      {"say \"hi\"", true, "say \\\"hi\\\""},
      {"say \"hi\"", false, "say \"hi\""},
      {"C:\\", true, "C:\\x5C"},
  };
  // Every case is run both ways, with the same quoted flag for writing and reading.
  for (const Case& c : cases) {
    EXPECT_EQ(cp437_to_source(c.bytes, c.quoted), c.source) << c.source;
    std::string bytes, error;
    ASSERT_TRUE(source_to_cp437(c.source, c.quoted, bytes, error)) << c.source << ": " << error;
    EXPECT_EQ(bytes, c.bytes) << c.source;
  }
  std::string bytes, error;
  // FF never occurs in UTF-8, while the euro sign is well-formed but has no byte in the code page;
  // the two must fail for different reasons.
  EXPECT_FALSE(source_to_cp437("\xFF", false, bytes, error)) << "not UTF-8";
  EXPECT_FALSE(source_to_cp437("€", false, bytes, error)) << "not in code page 437";
}

TEST(SourceText, Colours) {
  struct Case {
    const char* text;
    long attribute;
  };
  // An attribute is foreground plus 16 times background, with 0x80 for blinking: white on blue is
  // 15 + 16 = 0x1F, and blinking red on black is 4 + 0x80 = 0x84. A colour may also be given by
  // number, and a plain 31 is decimal, the same 0x1F.
  const Case cases[] = {{"white on blue", 0x1F}, {"black on lightgrey", 0x70}, {"yellow on 1", 0x1E},
                        {"blinking red on black", 0x84}, {"0x4E", 0x4E}, {"31", 31}};
  for (const Case& c : cases) {
    long attribute = -1;
    ASSERT_TRUE(parse_colour(c.text, attribute)) << c.text;
    EXPECT_EQ(attribute, c.attribute) << c.text;
    // Only the meaning of colour_text's output is checked, not its wording: it has to parse back
    // to the same attribute.
    long again = -1;
    ASSERT_TRUE(parse_colour(colour_text(attribute), again)) << colour_text(attribute);
    EXPECT_EQ(again, attribute);
  }
  long attribute = 0;
  // Yellow is colour 14 and a background has room for 0 to 7 only, the next bit being the blink;
  // the others lack a part or use an unknown name.
  for (const char* bad : {"white on yellow", "white", "purple on blue", "white blue", ""}) {
    EXPECT_FALSE(parse_colour(bad, attribute)) << bad;
  }
}

// --- menu source ------------------------------------------------------------------

TEST(MenuSource, ComputesWidthsAndBarAndKeepsWhatIsGiven) {
  // The source leaves out what the parser has to work out itself: widths, the bar count, item 2 of
  // menu 1 and menus 3 to 11.
  tui::MenuTables tables;
  std::string error;
  ASSERT_TRUE(parse_menu_source(R"(
bar_colour = black on cyan
box_frame = 2
menu 0
  title "Top"
menu 1
  title hot="A" topic=1 "First"
  item 1 hot="x" topic=7 "Twelve chars"
  item 3 separator ""
  item 4 status=32 "Long item text here"   # a comment
menu 2 width=40
  title disabled "Second"
  item 1 checked "Tiny"
menu 12
  title "Hidden"
  item 1 "Beyond the bar"
)", tables, error)) << error;
  EXPECT_EQ(tables.last_menu, 12);
  EXPECT_EQ(tables.bar_menu_count, 2) << "menus above 10 are not on the bar";
  EXPECT_EQ(tables.colours.bar_colour, 0x30);
  EXPECT_EQ(tables.colours.box_frame, 2);
  // The count is the highest item number, not how many items are described: 1, 3 and 4 give 4.
  EXPECT_EQ(tables.menus[1].item_count, 4);
  // 19 is the length of "Long item text here", the longest item. Menu 2 shows the other case,
  // where a width that is given wins over the four letters of "Tiny".
  EXPECT_EQ(tables.menus[1].text_width, 19);
  EXPECT_EQ(tables.menus[2].text_width, 40);
  EXPECT_EQ(tables.items[1][0].hot_key, 'A');
  EXPECT_EQ(tables.items[1][1].hot_key, 'x');
  EXPECT_EQ(tables.items[1][1].topic, 7);
  // 129 is the status of an item with no kind named; below, separator gives 125, disabled 128 and
  // checked 130, while status=32 sets the number directly.
  EXPECT_EQ(tables.items[1][1].status, 129);
  EXPECT_EQ(tables.items[1][2].status, ' ') << "an item left out is a blank row";
  EXPECT_EQ(tables.items[1][3].status, 125);
  EXPECT_EQ(tables.items[1][4].status, 32);
  EXPECT_EQ(tables.items[2][0].status, 128);
  EXPECT_EQ(tables.items[2][1].status, 130);
  EXPECT_EQ(tables.menus[5].item_count, 0);

  tui::MenuTables again;
  ASSERT_TRUE(parse_menu_source(print_menu_source(tables), again, error)) << error;
  EXPECT_EQ(dump(again), dump(tables));
}

// Builds tables that no ordinary source would describe, to prove that printing loses nothing: the
// printed source must state any value that the parser would otherwise compute differently.
TEST(MenuSource, PrintedSourceGivesBackOddTables) {
  tui::MenuTables tables;
  tables.last_menu = 2;
  tables.bar_menu_count = 1;  // not what the items alone would give
  tables.held[4] = 0xAB;
  // Neither -1 nor 0x1234 fits in one attribute byte, so a pair of colour names cannot express
  // them, yet both must come back unchanged.
  tables.colours.box_shadow = -1;
  tables.colours.bar_colour = 0x1234;
  tables.menus[1].item_count = 2;
  tables.menus[1].text_width = 3;  // narrower than its texts
  // The text joins the characters that are hard to quote: a quote, a backslash that looks like an
  // escape, a code page byte, a control character and blanks at the end. The hot key is itself a
  // quote, and the next item has a NUL one.
  tables.items[1][1] = tui::MenuItem{200, -5, '"', "Quote \" and \\x41 and \xB0 and \x01  "};
  tables.items[1][2] = tui::MenuItem{129, 0, '\0', ""};
  tables.menus[2].item_count = 1;
  tables.items[2][1] = tui::MenuItem{129, 3, 'S', "Save"};

  tui::MenuTables again;
  std::string error;
  ASSERT_TRUE(parse_menu_source(print_menu_source(tables), again, error)) << error << "\n" << print_menu_source(tables);
  EXPECT_EQ(dump(again), dump(tables)) << print_menu_source(tables);
}

TEST(MenuSource, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    const char* message_start;
  };
  // Blank lines count towards the line number, as "\nmenu 31" shows. For a duplicate, the second
  // description is the one reported.
  const Case cases[] = {
      {"bar_colour = white on yellow", "line 1: not a colour"},
      {"frame_colour = 1", "line 1: unknown setting"},
      {"\nmenu 31", "line 2: menu takes"},
      {"menu 1\nitem 31 \"x\"", "line 2: item takes"},
      {"title \"x\"", "line 1: a title or item before"},
      {"menu 1\nitem 1 \"a\"\nitem 1 \"b\"", "line 3: item 1 of menu 1 is described twice"},
      {"menu 1\nmenu 1", "line 2: menu 1 is described twice"},
      {"menu 1\nitem 1 hot=\"ab\" \"x\"", "line 2: bad hot"},
      {"menu 1\nitem 1 topic=40000 \"x\"", "line 2: bad topic"},
      {"menu 1\nitem 1 bold \"x\"", "line 2: unknown item kind"},
      {"menu 1\nitem 1 topic=3", "line 2: a title or item needs its text"},
      {"menu 1\nitem 1 \"open", "line 2: a string without"},
      {"bar_menus = 11", "line 1: bar_menus"},
      {"just words", "line 1: expected a setting"},
  };
  // The tables and the error are new for each case, so nothing left by an earlier one can satisfy
  // or spoil the checks.
  for (const Case& c : cases) {
    tui::MenuTables tables;
    std::string error;
    EXPECT_FALSE(parse_menu_source(c.source, tables, error)) << c.source;
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the message may be reworded freely.
    EXPECT_EQ(error.rfind(c.message_start, 0), 0u) << c.source << " gave: " << error;
  }
}

// --- help source ------------------------------------------------------------------

const char* const kTwoPages = R"(
page 0
kind = bordered
frame = 0
shadow = 0
opening = 0
key_line = no
colour = white on red
paint A = yellow on red
row = 3
column = 5
width = 10
text
|╔════════╗
|║ C:\PCB ║
:  AA
|╚════════╝
end

page 4
kind = scrollable
frame = 2
shadow = 2
opening = 1
key_line = yes
colour = white on blue
text_colour = lightgrey on blue
paint A = yellow on blue
row = 5
column = 10
width = 20
height = 2
text
|Heading
:AAAAAAA
|one
|two
end
)";

// Parses the two sample pages, a bordered one whose frame is drawn in its text and a scrollable
// one with more lines than its window shows, and looks at single cells of the result.
TEST(HelpSource, BuildsPagesCellByCell) {
  std::vector<HelpPageImage> pages;
  std::string error;
  ASSERT_TRUE(parse_help_source(kTwoPages, pages, error)) << error;
  ASSERT_EQ(pages.size(), 2u);
  const HelpPageImage& border = pages[0];
  EXPECT_EQ(border.header.width, 10);
  EXPECT_EQ(border.header.visible_rows, 3) << "height defaults to the lines";
  EXPECT_EQ(border.characters.substr(0, 10), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(border.characters.substr(10, 10), "\xBA C:\\PCB \xBA");
  // This is row two, cells 10 to 14. The mask line has two blanks before AA, so cells 2 and 3 of
  // the row turn from white on red (4F) to yellow on red (4E).
  EXPECT_EQ(border.attributes.substr(10, 5), std::string("\x4F\x4F\x4E\x4E\x4F")) << "the mask paints C and :";

  const HelpPageImage& scroll = pages[1];
  const tui::HelpLayout layout = tui::split_layout(scroll.header.layout);
  EXPECT_EQ(layout.kind, tui::page_kind::kScrollable);
  EXPECT_EQ(layout.frame_style, 2);
  EXPECT_EQ(layout.shadow, 2);
  EXPECT_EQ(layout.opening, 1);
  EXPECT_EQ(layout.key_line, 1);
  EXPECT_EQ(scroll.header.colour, 0x1F);
  EXPECT_EQ(scroll.header.visible_rows, 2);
  // All three lines are kept, 3 times 20 cells, although height = 2 shows only two of them. Short
  // lines are filled with blanks to the width.
  EXPECT_EQ(scroll.characters.size(), 60u);
  EXPECT_EQ(scroll.characters.substr(20, 20), "one" + std::string(17, ' '));
  EXPECT_EQ(scroll.attributes[0], '\x1E');
  // The mask covers the seven letters of "Heading"; cell 7 is the first one after them and takes
  // text_colour, 17, not the page colour, 1F.
  EXPECT_EQ(scroll.attributes[7], '\x17');
  EXPECT_EQ(scroll.attributes[20], '\x17');
}

TEST(HelpSource, ErrorsNameTheLine) {
  const std::string page_head =
      "page 1\nkind = static\nframe = 1\nkey_line = yes\ncolour = white on blue\nrow = 5\ncolumn = 10\nwidth = 8\n";
  struct Case {
    std::string source;
    const char* message_start;
  };
  const std::vector<Case> cases = {
      {page_head + "text\n|123456789\nend\n", "line 10: a line of 9 cells"},
      {page_head + "text\n|ok\n:A\nend\n", "line 12: page 1: colour letter A"},
      {page_head + "text\n|ok\n", "line 10: the last page has no end"},
      {page_head + "kind = sideways\ntext\n|ok\nend\n", "line 9: kind must be"},
      {page_head + "text\nok\nend\n", "line 10: text lines start with |"},
      {page_head + "height = 19\ntext\n|ok\nend\n", "line 12: page 1: the window"},
      {"page 0\ncolour = white on blue\nrow = 1\ncolumn = 10\nwidth = 8\ntext\n|ok\nend\n", "line 8: page 0: the window"},
      {page_head + "text\n|ok\nend\n", "topic 0, the page"},
      {"page 0" + page_head.substr(6) + "text\n|a\nend\npage 0" + page_head.substr(6) + "text\n|b\nend\n",
       "topic 0 has two pages"},
      {"row = 5\n", "line 1: expected page N"},
  };
  for (const Case& c : cases) {
    std::vector<HelpPageImage> pages;
    std::string error;
    EXPECT_FALSE(parse_help_source(c.source, pages, error)) << c.source;
    EXPECT_EQ(error.rfind(c.message_start, 0), 0u) << c.source << " gave: " << error;
  }
}

TEST(HelpFile, TopicsWithoutAPagePointAtTopicZeroAndReadBack) {
  std::vector<HelpPageImage> pages;
  std::string error;
  ASSERT_TRUE(parse_help_source(kTwoPages, pages, error)) << error;
  std::string bytes;
  ASSERT_TRUE(write_help_file(pages, bytes, error)) << error;
  // The file starts with the highest topic number, low byte first, not with the number of pages.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x04\x00", 2));
  const std::string topic0 = bytes.substr(2, 4);
  // Two bytes of topic number and five entries of four bytes make 22, or 0x16. The entry of topic
  // t is at 2 + 4 * t, so topic 4's is at 18.
  EXPECT_EQ(topic0, std::string("\x16\x00\x00\x00", 4)) << "the first page follows the table of 5 entries";
  for (int t = 1; t <= 3; ++t) EXPECT_EQ(bytes.substr(2 + 4 * t, 4), topic0) << t;
  EXPECT_NE(bytes.substr(18, 4), topic0);

  std::vector<HelpPageImage> back;
  ASSERT_TRUE(read_help_file(bytes, back, error)) << error;
  // Topics 1 to 3 share topic 0's offset and must not come back as pages of their own, so two
  // pages are read and not five.
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].topic, 4);
  EXPECT_EQ(back[1].characters, pages[1].characters);
  EXPECT_EQ(back[1].attributes, pages[1].attributes);

  // Goes the whole way round, from file to source to file, and asks for identical bytes, which
  // also covers header fields not compared above.
  std::string source;
  ASSERT_TRUE(print_help_source(back, source, error)) << error;
  std::vector<HelpPageImage> again;
  ASSERT_TRUE(parse_help_source(source, again, error)) << error << "\n" << source;
  std::string bytes_again;
  ASSERT_TRUE(write_help_file(again, bytes_again, error)) << error;
  EXPECT_EQ(bytes_again, bytes) << source;
}

TEST(HelpFile, DamagedFilesAreReportedWithTheirTopic) {
  std::vector<HelpPageImage> pages;
  std::string error;
  ASSERT_TRUE(parse_help_source(kTwoPages, pages, error)) << error;
  std::string good;
  ASSERT_TRUE(write_help_file(pages, good, error)) << error;
  // Takes only the low byte of topic 4's table entry as the page offset; the next line makes sure
  // the upper three are zero. If the sample pages grow past offset 255, this has to read the whole
  // entry.
  const std::size_t page4 = static_cast<std::uint8_t>(good[18]);
  ASSERT_EQ(good.substr(19, 3), std::string(3, '\0'));
  struct Case {
    const char* title;
    std::string bytes;
    const char* message;
  };
  std::string zero_count = good;
  // The packed image follows 14 bytes of header, and its first record is marker, value, count: the
  // seven painted cells of "Heading". Both count bytes are cleared, giving a run of 0.
  zero_count[page4 + 14 + 2] = 0;  // the first attribute run of page 4
  zero_count[page4 + 14 + 3] = 0;
  std::string far_table = good;
  // This is the third byte of topic 4's entry, so 0x10 there adds 0x100000 to the offset, far
  // beyond this small file.
  far_table[18 + 2] = '\x10';
  // Ten bytes hold the topic number and only two of the five entries. Cutting the last byte of the
  // file hits topic 4, whose page is written last.
  const std::vector<Case> cases = {
      {"one byte", "\x01", "the file is too short"},
      {"cut table", good.substr(0, 10), "the page table runs past"},
      {"cut page", good.substr(0, good.size() - 1), "topic 4: the packed image runs past"},
      {"run of 0", zero_count, "topic 4: a run record is broken"},
      {"entry past the end", far_table, "topic 4: the page lies past"},
  };
  for (const Case& c : cases) {
    std::vector<HelpPageImage> back;
    EXPECT_FALSE(read_help_file(c.bytes, back, error)) << c.title;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.title << " gave: " << error;
  }
}

// --- the shipped files ----------------------------------------------------------------

TEST(ShippedMenuFile, HoldsTheMenusTheEditorActsOn) {
  // An unreadable file comes back as an empty string, so the check below also catches a missing
  // one.
  const std::string bytes = bingo::testing::read_host_file(std::string(BINGO_BUILD_DIR) + "/bingo.MNU");
  ASSERT_FALSE(bytes.empty()) << "bingo.MNU is built with the project";
  tui::MenuTables t;
  ASSERT_EQ(tui::read_menu_tables(reader_of(bytes), t), 0);
  EXPECT_EQ(t.bar_menu_count, 3);
  // Menu 0 is not drawn on the bar; its texts are the program's title and file names, which must
  // be exactly these.
  EXPECT_EQ(t.items[0][0].text, "Bingo Configuration");
  EXPECT_EQ(t.items[0][2].text, "Bingo.Hlp");
  EXPECT_EQ(t.items[0][3].text, ".SUP");
  // The first text of each row is the title, matching slot 0 of the menu.
  const std::vector<std::vector<std::string>> menus = {
      {"All about Bingo", "Introduction", "Support"},
      {"Configure", "First Time Configuration", "Edit Configuration"},
      {"Quit", "Save and Exit", "Exit and Abort"},
  };
  for (int m = 1; m <= 3; ++m) {
    ASSERT_EQ(t.menus[m].item_count, 2) << m;
    for (int i = 0; i <= 2; ++i) {
      const tui::MenuItem& item = t.items[m][i];
      EXPECT_EQ(item.text, menus[m - 1][i]) << m << "/" << i;
      EXPECT_EQ(item.status, tui::item_status::kItem) << m << "/" << i;
      EXPECT_NE(item.hot_key, ' ') << m << "/" << i;
      EXPECT_NE(item.text.find(item.hot_key), std::string::npos) << m << "/" << i << ": hot key in the text";
      // Topics 5 to 22 are kept apart from the menus; the help file test asks for pages for them
      // separately.
      EXPECT_TRUE(item.topic > 0 && (item.topic < 5 || item.topic > 22)) << m << "/" << i << ": topic " << item.topic;
    }
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(t.items[m][0].hot_key))) << "title hot keys in upper case";
    // The width counts the items and not the title: menu 1 is 12 wide for "Introduction", though
    // "All about Bingo" has 15 letters.
    EXPECT_EQ(t.menus[m].text_width, static_cast<std::int16_t>(std::max(menus[m - 1][1].size(), menus[m - 1][2].size())));
  }
}

TEST(ShippedHelpFile, HasAFittingPageForEveryTopicInUse) {
  const std::string bytes = bingo::testing::read_host_file(std::string(BINGO_BUILD_DIR) + "/Bingo.Hlp");
  ASSERT_FALSE(bytes.empty()) << "Bingo.Hlp is built with the project";
  std::vector<HelpPageImage> pages;
  std::string error;
  ASSERT_TRUE(read_help_file(bytes, pages, error)) << error;

  // Topic 0 is needed because topics without a page lead to it. The topics of the menus are read
  // from the built menu file, so a new menu item without a help page fails here.
  std::set<int> needed = {0};
  for (int t = 5; t <= 22; ++t) needed.insert(t);
  const std::string menu_bytes = bingo::testing::read_host_file(std::string(BINGO_BUILD_DIR) + "/bingo.MNU");
  tui::MenuTables menus;
  ASSERT_EQ(tui::read_menu_tables(reader_of(menu_bytes), menus), 0);
  for (int m = 1; m <= menus.bar_menu_count; ++m) {
    for (int i = 0; i <= menus.menus[m].item_count; ++i) needed.insert(menus.items[m][i].topic);
  }
  std::set<int> present;
  std::set<int> kinds;
  for (const HelpPageImage& page : pages) {
    present.insert(page.topic);
    const tui::HelpLayout layout = tui::split_layout(page.header.layout);
    kinds.insert(layout.kind);
    EXPECT_TRUE(tui::page_fits_buffers(page.header)) << page.topic;
    // Works out the outer edges of the window. A bordered page has its frame inside the text,
    // while the other kinds get one cell more on every side.
    int top = page.header.text_row, left = page.header.text_column;
    int rows = page.header.visible_rows, columns = page.header.width;
    if (layout.kind != tui::page_kind::kBordered) {
      top -= 1, left -= 1, rows += 2, columns += 2;
    }
    // A key line takes two more rows, and a shadow one row and one column at the far edges. The
    // scrollable sample page above (row 5, column 10, 20 by 2) would thus reach from row 4 to 10
    // and from column 9 to 31.
    if (layout.key_line != 0) rows += 2;
    EXPECT_GE(top, 1) << page.topic;
    EXPECT_GE(left, 1) << page.topic;
    EXPECT_LE(top + rows - 1 + (layout.shadow != 0 ? 1 : 0), 25) << page.topic;
    EXPECT_LE(left + columns - 1 + (layout.shadow != 0 ? 1 : 0), 80) << page.topic;
    // Not a blank page: some text on it.
    EXPECT_NE(page.characters.find_first_not_of(' '), std::string::npos) << page.topic;
  }
  for (const int topic : needed) EXPECT_EQ(present.count(topic), 1u) << "no page for topic " << topic;
  // kinds is a set, so this asks for at least one page of the kind, not exactly one.
  EXPECT_EQ(kinds.count(tui::page_kind::kScrollable), 1u);
  EXPECT_EQ(kinds.count(tui::page_kind::kBordered), 1u);
}

}  // namespace
}  // namespace bingo::bingodata
