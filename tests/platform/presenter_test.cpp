#include "platform/terminal/presenter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace bingo::platform {
namespace {

// A terminal that shows a blank screen (grey on black) with the cursor at the top left.
class PresenterTest : public ::testing::Test {
 protected:
  std::string change(const TerminalCapabilities& caps = {}) {
    PresentedFrame frame = present_frame(shown_, video_, caps);
    shown_ = frame.shown;
    return frame.bytes;
  }
  void SetUp() override { change(); }

  VideoMemory video_;
  std::optional<ShownScreen> shown_;
};

TEST_F(PresenterTest, TheFirstFrameClearsAndPaintsEveryCell) {
  video_.put(25, 80, Cell{'Z', 0x07});
  shown_.reset();
  const std::string bytes = change();
  std::string expected = "\x1b[0m\x1b[H\x1b[2J\x1b[0;37;40m";
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row > 1) expected += "\x1b[" + std::to_string(row) + "H";
    expected += std::string(row == kScreenRows ? 79 : 80, ' ');
  }
  expected += "Z\x1b[4 q\x1b[H\x1b[?25h";
  EXPECT_EQ(bytes, expected);
}

TEST_F(PresenterTest, NothingChangedSendsNothing) { EXPECT_EQ(change(), ""); }

TEST_F(PresenterTest, OneCellChangeIsAMoveTheGlyphAndTheMoveBack) {
  video_.put(12, 40, Cell{'X', 0x07});
  const std::string bytes = change();
  EXPECT_EQ(bytes, "\x1b[12;40HX\x1b[H");
  EXPECT_LE(bytes.size(), 20u);
}

TEST_F(PresenterTest, AColourChangeIsOneSgrAndTheNextCellFollowsWithoutAMove) {
  video_.put(3, 5, Cell{'A', 0x1E});  // yellow on blue
  video_.put(3, 6, Cell{'B', 0x1C});  // light red on blue: only the foreground changes
  EXPECT_EQ(change(), "\x1b[3;5H\x1b[93;44mA\x1b[91mB\x1b[H");
}

TEST_F(PresenterTest, UnchangedCellsInARowAreSkippedWithAColumnMove) {
  video_.put(5, 10, Cell{'a', 0x07});
  video_.put(5, 20, Cell{'b', 0x07});
  video_.put(6, 1, Cell{'c', 0x07});
  EXPECT_EQ(change(), "\x1b[5;10Ha\x1b[20Gb\x1b[6Hc\x1b[H");
}

TEST_F(PresenterTest, ACursorMoveOnTheSameRowIsAColumnMove) {
  video_.set_cursor(1, 30);
  EXPECT_EQ(change(), "\x1b[30G");
  video_.set_cursor(7, 30);
  EXPECT_EQ(change(), "\x1b[7;30H");
}

TEST_F(PresenterTest, ControlBytesAndEscInACellAreSentAsTheirGlyphs) {
  video_.put(2, 4, Cell{'x', 0x07});
  change();
  video_.put(2, 2, Cell{0x01, 0x07});  // smiley
  video_.put(2, 3, Cell{0x1B, 0x07});  // left arrow: an ESC byte in a player's name
  video_.put(2, 4, Cell{0x00, 0x07});  // blank
  EXPECT_EQ(change(), "\x1b[2;2H\xE2\x98\xBA\xE2\x86\x90 \x1b[H");
}

TEST_F(PresenterTest, NoCellByteEverReachesTheTerminalRaw) {
  for (int i = 0; i < 256; ++i) video_.put_index(i, Cell{static_cast<std::uint8_t>(i), 0x07});
  for (Charset charset : {Charset::Utf8, Charset::Ascii}) {
    shown_.reset();
    const std::string bytes = change(TerminalCapabilities{charset, ColourMode::Ansi16});
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<std::uint8_t>(bytes[i]);
      if (b == 0x1B) {
        ASSERT_LT(i + 1, bytes.size());
        EXPECT_EQ(bytes[i + 1], '[') << "an ESC that starts no CSI at " << i;
      } else {
        EXPECT_FALSE(b < 0x20 || b == 0x7F) << "control byte " << int(b) << " at " << i;
        if (charset == Charset::Ascii) {
          EXPECT_LT(b, 0x80) << "at " << i;
        }
      }
    }
  }
}

TEST_F(PresenterTest, TheAsciiCharsetDrawsFramesWithStandIns) {
  const std::string frame = "\xC9\xCD\xBB\xB3\xB1\x82";
  for (std::size_t i = 0; i < frame.size(); ++i) {
    video_.put(1, 1 + static_cast<int>(i), Cell{static_cast<std::uint8_t>(frame[i]), 0x07});
  }
  EXPECT_EQ(change(TerminalCapabilities{Charset::Ascii, ColourMode::Ansi16}), "+-+|#e\x1b[H");
}

TEST_F(PresenterTest, AGlyphInColumnEightyLeavesThePositionUnknown) {
  video_.put(4, 80, Cell{'a', 0x07});
  video_.put(5, 1, Cell{'b', 0x07});
  video_.set_cursor(4, 80);
  // Without autowrap the terminal may keep the cursor on column 80; the next row and
  // the text cursor are reached by absolute moves.
  EXPECT_EQ(change(), "\x1b[4;80Ha\x1b[5Hb\x1b[4;80H");
}

TEST_F(PresenterTest, AHiddenCursorIsNotMovedBack) {
  video_.set_cursor_visible(false);
  video_.put(9, 9, Cell{'h', 0x07});
  EXPECT_EQ(change(), "\x1b[9;9Hh\x1b[?25l");
  video_.set_cursor(20, 20);
  EXPECT_EQ(change(), "");
  video_.set_cursor_visible(true);
  EXPECT_EQ(change(), "\x1b[20;20H\x1b[?25h");
}

TEST_F(PresenterTest, CursorShapeIsSetWhenItChanges) {
  video_.set_cursor_shape(kBlockCursor);
  EXPECT_EQ(change(), "\x1b[2 q");
  video_.set_cursor_shape(kUnderlineCursor);
  EXPECT_EQ(change(TerminalCapabilities{Charset::Utf8, ColourMode::LinuxConsole}), "\x1b[?2c");
}

struct AttributeCase {
  ColourMode mode;
  std::optional<std::uint8_t> from;
  std::uint8_t to;
  const char* sgr;
};

// What a test's name shows of its case: a stable text, not its bytes with their padding.
void PrintTo(const AttributeCase& c, std::ostream* out) {
  *out << "mode " << static_cast<int>(c.mode) << ", from " << (c.from ? std::to_string(*c.from) : "none") << " to "
       << static_cast<int>(c.to);
}

class AttributeSequence : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeSequence, SendsTheChangeInOneSgr) {
  const AttributeCase& c = GetParam();
  EXPECT_EQ(attribute_sequence(c.from, c.to, c.mode), c.sgr);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, AttributeSequence,
    ::testing::Values(
        // PC colours are BGR, ANSI RGB: blue 1 is ANSI 4, red 4 is ANSI 1, brown 6 is ANSI 3.
        AttributeCase{ColourMode::Ansi16, std::nullopt, 0x41, "\x1b[0;34;41m"},
        AttributeCase{ColourMode::Ansi16, std::nullopt, 0x06, "\x1b[0;33;40m"},
        AttributeCase{ColourMode::Ansi16, 0x07, 0x07, ""},
        AttributeCase{ColourMode::Ansi16, 0x07, 0x0F, "\x1b[97m"},
        AttributeCase{ColourMode::Ansi16, 0x07, 0x37, "\x1b[46m"},
        AttributeCase{ColourMode::Ansi16, 0x07, 0x9F, "\x1b[97;44;5m"},
        // Blink off needs a reset and all the colours again.
        AttributeCase{ColourMode::Ansi16, 0x9F, 0x1F, "\x1b[0;97;44m"},
        // The Linux console: bright is bold, and bold off is a reset.
        AttributeCase{ColourMode::LinuxConsole, std::nullopt, 0x1E, "\x1b[0;1;33;44m"},
        AttributeCase{ColourMode::LinuxConsole, 0x07, 0x0F, "\x1b[1m"},
        AttributeCase{ColourMode::LinuxConsole, 0x0E, 0x0C, "\x1b[31m"},
        AttributeCase{ColourMode::LinuxConsole, 0x0F, 0x07, "\x1b[0;37;40m"},
        // 24-bit colour: the VGA palette, brown AA5500.
        AttributeCase{ColourMode::TrueColour, std::nullopt, 0x16,
                      "\x1b[0;38;2;170;85;0;48;2;0;0;170m"},
        AttributeCase{ColourMode::TrueColour, 0x16, 0x1E, "\x1b[38;2;255;255;85m"}));


// Runs of cells sent the short way, each from a blank screen (grey on black) with the
// cursor home. xterm: erases in the pen's colour and REP (a blank and REP are as short
// as ECH and leave the cursor after the run); the Linux console erases too, but keeps
// the pen's foreground and blink and drops its bold.
struct ShortWayCase {
  const char* what;
  TerminalCapabilities caps;
  void (*draw)(VideoMemory&);
  const char* bytes;
};

void PrintTo(const ShortWayCase& c, std::ostream* out) { *out << c.what; }

const TerminalCapabilities kXterm{Charset::Utf8, ColourMode::Ansi16, true, true, true};
const TerminalCapabilities kErasing{Charset::Utf8, ColourMode::Ansi16, true, false, true};
const TerminalCapabilities kLinux{Charset::Utf8, ColourMode::LinuxConsole, true, false, true};

void fill_row(VideoMemory& video, int row, int from, int to, Cell cell) {
  for (int column = from; column <= to; ++column) video.put(row, column, cell);
}

class ShortWays : public PresenterTest, public ::testing::WithParamInterface<ShortWayCase> {};

TEST_P(ShortWays, SendTheRunTheShortestExactWay) {
  const ShortWayCase& c = GetParam();
  c.draw(video_);
  EXPECT_EQ(change(c.caps), c.bytes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ShortWays,
    ::testing::Values(
        ShortWayCase{"blanks inside a row: ECH in their colour", kErasing,
                     [](VideoMemory& v) { fill_row(v, 3, 10, 19, Cell{' ', 0x17}); },
                     "\x1b[3;10H\x1b[44m\x1b[10X\x1b[H"},
        ShortWayCase{"blanks to the row's end: EL", kXterm,
                     [](VideoMemory& v) { fill_row(v, 4, 70, 80, Cell{' ', 0x1E}); },
                     "\x1b[4;70H\x1b[93;44m\x1b[K\x1b[H"},
        ShortWayCase{"blanks erased, then the text after them", kErasing,
                     [](VideoMemory& v) {
                       fill_row(v, 2, 1, 30, Cell{' ', 0x17});
                       v.put(2, 31, Cell{'x', 0x17});
                     },
                     "\x1b[2H\x1b[44m\x1b[30X\x1b[31Gx\x1b[H"},
        ShortWayCase{"a run of an ASCII glyph: REP straight after it", kXterm,
                     [](VideoMemory& v) { fill_row(v, 5, 1, 20, Cell{'-', 0x07}); }, "\x1b[5H-\x1b[19b\x1b[H"},
        ShortWayCase{"a run of a UTF-8 glyph is written out (REP would drop it)", kXterm,
                     [](VideoMemory& v) { fill_row(v, 5, 1, 4, Cell{0xCD, 0x07}); },
                     "\x1b[5H\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90\x1b[H"},
        ShortWayCase{"blinking blanks are written: xterm's erase drops blink", kXterm,
                     [](VideoMemory& v) { fill_row(v, 6, 11, 20, Cell{' ', 0x97}); },
                     "\x1b[6;11H\x1b[44;5m \x1b[9b\x1b[H"},
        ShortWayCase{"blanks whose foreground differs are the same blanks", kXterm,
                     [](VideoMemory& v) { fill_row(v, 7, 1, 80, Cell{' ', 0x0E}); }, ""},
        ShortWayCase{"the Linux console erases blinking blanks", kLinux,
                     [](VideoMemory& v) { fill_row(v, 6, 11, 20, Cell{' ', 0x97}); },
                     "\x1b[6;11H\x1b[44;5m\x1b[10X\x1b[H"},
        ShortWayCase{"but not bright ones: its erase is never bold", kLinux,
                     [](VideoMemory& v) { fill_row(v, 6, 11, 20, Cell{' ', 0x1F}); },
                     "\x1b[6;11H\x1b[1;44m          \x1b[H"},
        ShortWayCase{"without erases in the pen's colour, blanks are written", TerminalCapabilities{},
                     [](VideoMemory& v) { fill_row(v, 4, 75, 80, Cell{' ', 0x17}); },
                     "\x1b[4;75H\x1b[44m      \x1b[H"}));

TEST_F(PresenterTest, AWholeFrameIsClearedInTheColourOfMostBlanks) {
  video_.fill(Cell{' ', 0x17});
  video_.put(1, 1, Cell{'X', 0x1E});
  shown_.reset();
  EXPECT_EQ(change(kXterm), "\x1b[0;37;44m\x1b[H\x1b[2J\x1b[93mX\x1b[4 q\x1b[H\x1b[?25h");
}

TEST_F(PresenterTest, RowsAWindowScrolledAreMovedAndOnlyTheNewRowIsWritten) {
  for (int row = 5; row <= 11; ++row) video_.put(row, 3, Cell{static_cast<std::uint8_t>('a' + row), 0x07});
  change(kXterm);
  for (int row = 5; row <= 10; ++row) video_.put(row, 3, Cell{static_cast<std::uint8_t>('a' + row + 1), 0x07});
  video_.put(11, 3, Cell{'z', 0x07});
  // Rows 5 to 11 as a scrolling region, a line deleted at its top, the margins back;
  // the row that came in is painted whole.
  EXPECT_EQ(change(kXterm), "\x1b[5;11r\x1b[5H\x1b[M\x1b[r\x1b[11H  z\x1b[K\x1b[H");
}

}  // namespace
}  // namespace bingo::platform
