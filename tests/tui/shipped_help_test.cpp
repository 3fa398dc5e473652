// The help file that comes with the editor, shown by the viewer: its text stays off the
// window's frame on every page and at every scroll position.

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "support/host_files.h"
#include "tui/help_page.h"
#include "tui/help_viewer.h"
#include "tui/tui_fixture.h"

namespace bingo::tui {
namespace {

std::string shipped_help_file() {
  return bingo::testing::read_host_file(std::string(BINGO_BUILD_DIR) + "/Bingo.Hlp");
}

unsigned byte_at(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); }

TEST(ShippedHelpPages, TextKeepsABlankColumnOnEitherSideInsideTheFrame) {
  const std::string bytes = shipped_help_file();
  ASSERT_GE(bytes.size(), 2u) << "Bingo.Hlp is built with the project";
  const unsigned highest = byte_at(bytes, 0) | (byte_at(bytes, 1) << 8);
  for (unsigned topic = 0; topic <= highest; ++topic) {
    const std::size_t entry = page_table_entry_offset(topic);
    const std::size_t at = byte_at(bytes, entry) | (byte_at(bytes, entry + 1) << 8) |
                           (byte_at(bytes, entry + 2) << 16) | (byte_at(bytes, entry + 3) << 24);
    ASSERT_LE(at + kHelpHeaderSize, bytes.size()) << topic;
    const auto* head = reinterpret_cast<const std::uint8_t*>(bytes.data() + at);
    const HelpPageHeader header = decode_page_header(std::span<const std::uint8_t, kHelpHeaderSize>(head, kHelpHeaderSize));
    // A bordered page draws its own frame into the image; the others are framed around it.
    if (split_layout(header.layout).kind == page_kind::kBordered) continue;

    testing::TuiFixture f;
    f.dir.write("Bingo.Hlp", bytes);
    f.ui.help.use_kit_window = 1;
    f.ui.help.help_file_name = "Bingo.Hlp   ";
    f.ui.help.help_directory = "C:\\" + std::string(49, ' ');
    // Every scroll position of the longest page, then Esc.
    for (int k = 0; k < header.line_count; ++k) f.console.feed(testing::scan_key(platform::scan::Down));
    f.console.feed(testing::kEsc);
    show_help(f.ui, static_cast<std::int16_t>(topic), f.ui.help);
    ASSERT_EQ(f.ui.ui_status, 0) << topic;
    ASSERT_FALSE(f.console.screens.empty()) << topic;
    const int first = header.text_column;
    const int last = header.text_column + header.width - 1;
    std::set<std::string> touching;  // the lines that reach the frame, each once
    for (const platform::VideoMemory& screen : f.console.screens) {
      for (int row = header.text_row; row < header.text_row + header.visible_rows; ++row) {
        if (screen.get(row, first).ch != ' ' || screen.get(row, last).ch != ' ') {
          touching.insert(screen.text_at(row, first, header.width));
        }
      }
    }
    EXPECT_TRUE(touching.empty()) << "topic " << topic << ": " << touching.size() << " lines, the first \""
                                  << (touching.empty() ? std::string() : *touching.begin()) << "\"";
  }
}

// A static page of the shipped file as the viewer shows it: its text rows joined into one
// line, with every run of blanks (line ends included) as one blank.
std::string shown_text(std::int16_t topic) {
  testing::TuiFixture f;
  f.dir.write("Bingo.Hlp", shipped_help_file());
  f.ui.help.use_kit_window = 1;
  f.ui.help.help_file_name = "Bingo.Hlp   ";
  f.ui.help.help_directory = "C:\\" + std::string(49, ' ');
  f.console.feed(testing::kEsc);
  show_help(f.ui, topic, f.ui.help);
  if (f.console.screens.empty()) return {};
  const platform::VideoMemory& page = f.console.screens.front();
  std::string joined;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (char c : page.text_at(row, 1, platform::kScreenColumns)) {
      const bool blank = c == ' ' || static_cast<unsigned char>(c) == 0xB3 || static_cast<unsigned char>(c) == 0xBA;
      if (!blank) joined += c;
      else if (!joined.empty() && joined.back() != ' ') joined += ' ';
    }
    if (!joined.empty() && joined.back() != ' ') joined += ' ';
  }
  return joined;
}

// The form tests a number field by the number its text begins with and keeps the text as
// typed (2.5, 100abc and xyz pass wherever their number is in range): the pages say so,
// with the field's range, and none claims that anything else is refused.
TEST(ShippedHelpPages, NumberFieldPagesSayOnlyTheLeadingNumberIsTested) {
  const struct {
    std::int16_t topic;
    const char* range;
  } cases[] = {{10, "from 50 to 999"}, {11, "from 1 to 10"}, {12, "from 2 to 100"}, {13, "from 1 to 30"},
               {14, "from 1 to 30"},   {15, "from 1 to 7"},  {16, "from 1 to 50"},  {18, "from 0 to 2"},
               {20, "from 0 to 22"}};
  for (const auto& c : cases) {
    const std::string text = shown_text(c.topic);
    EXPECT_NE(text.find(c.range), std::string::npos) << c.topic << ": " << text;
    EXPECT_NE(text.find("Only the number at the start of the text is tested"), std::string::npos) << c.topic;
    EXPECT_NE(text.find("kept as typed"), std::string::npos) << c.topic;
    EXPECT_EQ(text.find("Anything else is refused"), std::string::npos) << c.topic;
  }
}

// The pages of the Introduction and Support items stand in the viewer, which closes on Esc
// or F1 only; the screens they describe close on any key.
TEST(ShippedHelpPages, ItemPagesSayHowTheHelpPageCloses) {
  for (std::int16_t topic : {23, 24}) {
    const std::string text = shown_text(topic);
    EXPECT_NE(text.find("This help page closes with Esc or F1."), std::string::npos) << topic << ": " << text;
    EXPECT_EQ(text.find("Press any key to close"), std::string::npos) << topic;
  }
}

// The per-node prompts open with the cursor behind the old value once the sysop has typed
// in one: the pages of both say so and how to empty the field first.
TEST(ShippedHelpPages, NodePromptPagesSayHowToClearTheOldValue) {
  for (std::int16_t topic : {5, 18}) {
    const std::string text = shown_text(topic);
    EXPECT_NE(text.find("the cursor behind the old"), std::string::npos) << topic << ": " << text;
    EXPECT_NE(text.find("press Home, then Delete until the field is empty"), std::string::npos) << topic << ": " << text;
  }
}

}  // namespace
}  // namespace bingo::tui
