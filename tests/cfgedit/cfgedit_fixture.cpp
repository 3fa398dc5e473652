/*
 * Builds the bytes and key sequences the editor tests run on. A menu file is put together in
 * memory, first a zeroed header, then a short entry per menu, then the item records, and the
 * constructor writes it to the scratch directory. The key helpers only queue input, so call them
 * before the code that reads it.
 */
#include "cfgedit/cfgedit_fixture.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace bingo::cfgedit::testing {

namespace {

// Low byte first. The string must already reach offset + 1, since indexing does not grow it.
void put_word(std::string& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>(value >> 8);
}

struct TestItem {
  std::string_view text;
  char hot_key;
  std::int16_t topic;
};

// The length takes one byte, so a text may hold at most 255 characters; an empty one still yields
// the five leading bytes.
void add_record(std::string& bytes, const TestItem& item) {
  bytes += static_cast<char>(item.text.size());
  bytes += static_cast<char>(129);  // an item
  bytes += item.hot_key;
  bytes += static_cast<char>(item.topic & 0xFF);
  bytes += static_cast<char>(item.topic >> 8);
  bytes += item.text;
}

}  // namespace

std::string test_menu_file() {
  const std::array<std::array<TestItem, 3>, 4> menus = {{
      {{{"Bingo", ' ', 0}, {"", ' ', 0}, {"Bingo.Hlp", ' ', 0}}},
      {{{"All about Bingo", 'A', 1}, {"Introduction", 'I', 2}, {"Support", 'S', 3}}},
      {{{"Configure", 'C', 1}, {"First Time Configuration", 'F', 2}, {"Edit Configuration", 'E', 3}}},
      {{{"Quit", 'Q', 1}, {"Save and Exit", 'S', 2}, {"Exit and Abort", 'E', 3}}},
  }};
  std::string bytes(94, '\0');
  const std::array<std::uint16_t, 11> colours = {0x70, 0x1F, 0x74, 0, 0x70, 0x1F, 0x74, 1, 0x70, 0x70, 0};
  for (std::size_t i = 0; i < colours.size(); ++i) put_word(bytes, 70 + 2 * i, colours[i]);
  bytes[92] = 4;  // menus 0 to 3
  bytes[93] = 3;  // on the bar
  // Menu 0 also holds item 3, the per-topic extension.
  const std::array<std::uint8_t, 4> widths = {9, 12, 24, 14};
  for (std::size_t m = 0; m < 4; ++m) {
    // The longest item text, title not counted: menu 1 has 12 for "Introduction" though its title
    // has 15 characters.
    bytes += static_cast<char>(widths[m]);
    // The number of the last item, with the title as 0, so 2 means three records.
    bytes += static_cast<char>(m == 0 ? 3 : 2);
    bytes += '\0';
  }
  for (std::size_t m = 0; m < 4; ++m) {
    for (const TestItem& item : menus[m]) add_record(bytes, item);
    if (m == 0) add_record(bytes, {".SUP", ' ', 0});
  }
  return bytes;
}

EditorFixture::EditorFixture(bool with_menu_file, const std::string& subdirectory)
    : ScratchPc(subdirectory) {
  if (with_menu_file) {
    std::ofstream out(std::filesystem::path(current) / "bingo.MNU", std::ios::binary);
    const std::string bytes = test_menu_file();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

// A code is menu * 100 + item. From 0 to 203, Down opens box 1, Right moves to box 2, two Downs
// reach item 3 and Enter picks it. Within one menu only Down is fed, so code must not lie above
// from.
void EditorFixture::pick(std::int16_t& from, std::int16_t code) {
  int menu = from / 100;
  int item = from % 100;
  if (menu == 0) menu = 1;
  if (item == 0) {
    console.feed(kDown);  // opens the box of the selected title at its first item
    item = 1;
  }
  // Must be 1 to 3: the loop below cycles through these and would never meet another value.
  const int target_menu = code / 100;
  const int target_item = code % 100;
  if (target_menu != menu) {
    // Right moves to the next menu's box, at its first item.
    for (int m = menu; m != target_menu; m = m % 3 + 1) console.feed(kRight);
    item = 1;
  }
  for (; item < target_item; ++item) console.feed(kDown);
  console.feed(kEnter);
  from = code;
}

void EditorFixture::accept_form(std::string_view count, bool ansi_line_asked) {
  for (int line = 1; line <= (ansi_line_asked ? 18 : 17); ++line) console.feed(kEnter);
  console.feed(kEnter);  // "Is this Correct?" starts on Yes
  console.type_line(count);
}

std::string default_config_bytes() {
  return "C:\\PCB\\PCBOARD.SYS\r\n\r\n\r\n\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n3\r\n10\r\nN\r\n0\r\nN\r\n0\r\n"
         "No Bulletins\r\nNo Bulletins\r\n";
}

// Two values are followed by 16 blank lines; more than 18 are not cut.
std::string config_bytes(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  int count = 0;
  for (std::string_view line : lines) {
    bytes += line;
    bytes += "\r\n";
    ++count;
  }
  for (; count < 18; ++count) bytes += "\r\n";
  return bytes;
}

}  // namespace bingo::cfgedit::testing
