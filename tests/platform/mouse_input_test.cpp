/*
 * Follows mouse reports from terminal bytes to the readers that may or may not want them. Bytes
 * enter a KeyDecoder through feed with a time, take_input hands out finished keys and mouse events
 * in order, and deadline shows whether an unfinished sequence is still held. Time is an argument
 * throughout the decoder tests, so timeouts are reached without sleeping. The last two tests cover
 * a scripted console fed with clicks, and the choice of whether a terminal is asked for reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/headless_console.h"
#include "platform/terminal/host_console.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_family.h"

namespace bingo::platform {
namespace {

using namespace std::chrono_literals;
using Time = KeyDecoder::Time;

constexpr Input chr(std::uint8_t c) { return Key::character(c); }
constexpr Input ext(std::uint8_t code) { return Key::extended(code); }
// Row comes first here but column comes first in the report, so ESC [ < 0;10;5 M is press(left, 5,
// 10).
constexpr Input press(MouseButton button, int row, int column) {
  return MouseEvent{button, MouseAction::Press, row, column};
}
constexpr Input release(MouseButton button, int row, int column) {
  return MouseEvent{button, MouseAction::Release, row, column};
}

// Draining stops at the first empty answer; `now` stays fixed meanwhile, so no timeout can pass
// between two inputs.
std::vector<Input> take_all(KeyDecoder& decoder, Time now) {
  std::vector<Input> inputs;
  while (auto input = decoder.take_input(now)) inputs.push_back(*input);
  return inputs;
}

// `inputs` is the complete list expected from `bytes`, in order, so an extra or missing event
// fails as well as a wrong one.
struct Report {
  const char* what;
  std::string bytes;
  std::vector<Input> inputs;
};

// SGR reports: ESC [ < button ; column ; row, M for a press (or a motion), m for a release.
TEST(MouseReports, DecodeToMouseEventsAmongTheKeys) {
  const MouseButton left = MouseButton::Left;
  // Button codes are sums: 32 marks motion, 64 the wheel, and 4, 8 and 16 the modifiers, so 35 is
  // 32 + 3, a motion with no button. The malformed rows end in a key to show where dropping stops:
  // with two numbers, everything up to M goes and q survives, while in "0;12xy" the x cannot
  // belong to a report, so it ends the report and still counts as a key.
  const Report reports[] = {
      {"left press", "\x1b[<0;10;5M", {press(left, 5, 10)}},
      {"left release", "\x1b[<0;10;5m", {release(left, 5, 10)}},
      {"middle", "\x1b[<1;1;1M", {press(MouseButton::Middle, 1, 1)}},
      {"right", "\x1b[<2;80;25M", {press(MouseButton::Right, 25, 80)}},
      {"wheel up", "\x1b[<64;3;4M", {press(MouseButton::WheelUp, 4, 3)}},
      {"wheel down", "\x1b[<65;3;4M", {press(MouseButton::WheelDown, 4, 3)}},
      {"wheel left and right", "\x1b[<66;3;4M\x1b[<67;3;4M",
       {press(MouseButton::WheelLeft, 4, 3), press(MouseButton::WheelRight, 4, 3)}},
      {"an extra button", "\x1b[<128;3;4M", {press(MouseButton::Other, 4, 3)}},
      {"a drag", "\x1b[<32;7;2M", {MouseEvent{left, MouseAction::Motion, 2, 7}}},
      {"a motion with no button", "\x1b[<35;7;2M", {MouseEvent{MouseButton::None, MouseAction::Motion, 2, 7}}},
      {"Shift, Meta and Ctrl ignored", "\x1b[<4;2;2M\x1b[<8;2;2M\x1b[<16;2;2M",
       {press(left, 2, 2), press(left, 2, 2), press(left, 2, 2)}},
      {"columns beyond 223", "\x1b[<0;224;30M\x1b[<0;1000;300M", {press(left, 30, 224), press(left, 300, 1000)}},
      {"between keys", "a\x1b[<0;2;3Mb\x1b[A", {chr('a'), press(left, 3, 2), chr('b'), ext(scan::Up)}},
      {"a press and its release", "\x1b[<0;5;6M\x1b[<0;5;6m", {press(left, 6, 5), release(left, 6, 5)}},
      {"cut off by a key", "\x1b[<0;12xy", {chr('x'), chr('y')}},
      {"cut off by the next sequence", "\x1b[<0;1\x1b[B", {ext(scan::Down)}},
      {"cut off by the next report", "\x1b[<0;1\x1b[<0;2;3M", {press(left, 3, 2)}},
      {"two numbers", "\x1b[<0;12Mq", {chr('q')}},
      {"four numbers", "\x1b[<0;1;2;3Mq", {chr('q')}},
      {"an empty number", "\x1b[<0;;3Mq", {chr('q')}},
      {"column 0", "\x1b[<0;0;3Mq", {chr('q')}},
      {"numbers too long", "\x1b[<0;123456789;3Mq", {chr('q')}},
      {"the old report form dropped whole", "\x1b[M !!z", {chr('z')}},
  };
  for (const Report& r : reports) {
    // A new decoder for each row keeps a half-read sequence from spilling into the next one;
    // `true` asks for mouse events.
    KeyDecoder decoder(Charset::Utf8, true);
    decoder.feed(r.bytes, 0ms);
    EXPECT_EQ(take_all(decoder, 0ms), r.inputs) << r.what;
    // Feeding and draining both happen at 0 ms, so a broken report must be finished with by its
    // bytes alone, not by waiting for the timeout.
    EXPECT_FALSE(decoder.deadline().has_value()) << r.what << ": nothing left pending";
  }
}

TEST(MouseReports, AReportSplitAcrossReadsIsOneEvent) {
  KeyDecoder decoder(Charset::Utf8, true);
  // The cuts fall inside the numbers: "4" and "0" must join to column 40, then "2" and "0" to row
  // 20.
  decoder.feed("\x1b[<0;4", 0ms);
  EXPECT_TRUE(take_all(decoder, 0ms).empty());
  // Longer than a lone Esc waits: a report begun is no key and not given up so soon.
  decoder.feed("0;2", 120ms);
  decoder.feed("0M", 240ms);
  EXPECT_EQ(take_all(decoder, 240ms), std::vector<Input>{press(MouseButton::Left, 20, 40)});
}

TEST(MouseReports, ATruncatedReportIsDroppedAndTheKeyAfterItKept) {
  KeyDecoder decoder(Charset::Utf8, true);
  decoder.feed("\x1b[<0;4", 0ms);
  // Fed at 0 ms, the report's deadline is exactly the timeout.
  EXPECT_EQ(decoder.deadline(), Time(KeyDecoder::kMouseReportTimeout));
  EXPECT_TRUE(take_all(decoder, KeyDecoder::kMouseReportTimeout - 1ms).empty());
  // The limit is inclusive: at the timeout itself the report is dropped. Both drains come back
  // empty, so only the cleared deadline reveals the drop.
  EXPECT_TRUE(take_all(decoder, KeyDecoder::kMouseReportTimeout).empty());
  EXPECT_FALSE(decoder.deadline().has_value());
  // A digit is the telling key here: had the report still been open, "5" would have extended its
  // "4" to 45 instead of coming out as a key.
  decoder.feed("5", 300ms);
  EXPECT_EQ(take_all(decoder, 300ms), std::vector<Input>{chr('5')});
}

// A terminal not asked for reports may still send them (a program before left them on):
// they are swallowed as today, and the keys-only reader never sees a mouse event.
TEST(MouseReports, WithoutReportsAskedForTheyAreNoKeysAndTheKeyReaderSkipsThem) {
  KeyDecoder off;
  off.feed("\x1b[<0;10;5Ma\x1b[<0;10;5m", 0ms);
  EXPECT_EQ(take_all(off, 0ms), std::vector<Input>{chr('a')});

  KeyDecoder on(Charset::Utf8, true);
  on.feed("\x1b[<0;10;5Ma", 0ms);
  // The click is ahead of the 'a' in the queue, so take must discard it to reach the key.
  EXPECT_EQ(on.take(0ms), Key::character('a'));
  EXPECT_FALSE(on.take(0ms).has_value());
}

// A pause ends on a key or a click, not on a release, a motion or the wheel.
TEST(MouseReports, OnlyAKeyOrAClickIsWaiting) {
  KeyDecoder decoder(Charset::Utf8, true);
  // In order: a left release, a wheel-down step and a drag.
  decoder.feed("\x1b[<0;10;5m\x1b[<65;1;1M\x1b[<32;1;1M", 0ms);
  EXPECT_FALSE(decoder.key_waiting(0ms));
  decoder.feed("\x1b[<0;10;5M", 1ms);
  EXPECT_TRUE(decoder.key_waiting(1ms));
  // Only the press is left: key_waiting threw away the three events before it but did not consume
  // the one that made it true.
  EXPECT_EQ(take_all(decoder, 1ms), std::vector<Input>{press(MouseButton::Left, 5, 10)});
}

// The scripted console: wait_key passes over the mouse, wait_input gives it, and a pause
// ends on a click (which stays unread) but not on its release.
TEST(HeadlessConsoleMouse, ClicksReachOnlyTheReadersThatTakeThem) {
  HeadlessConsole console;
  // One call queues a press and its release; wait_key has to remove both before it finds 'k',
  // which leaves the count at zero.
  console.feed_click(3, 4);
  console.feed(Key::character('k'));
  EXPECT_EQ(console.wait_key(), Key::character('k'));
  EXPECT_EQ(console.keys_left(), 0u);

  console.feed_click(3, 4);
  EXPECT_TRUE(console.pause(1000ms));
  EXPECT_EQ(console.wait_input(), Input(MouseEvent::click(3, 4)));
  // wait_input took just the press. The release still queued is discarded by this pause, as the
  // zero count afterwards shows.
  EXPECT_FALSE(console.pause(1000ms)) << "the release ends no pause";
  EXPECT_EQ(console.keys_left(), 0u);
}

TEST(MouseReports, AskedForOnlyWhereTheTerminalReportsThemAndNotTurnedOff) {
  struct Case {
    const char* what;
    std::string term;
    TerminalHints hints;
    std::optional<std::string> bingo_mouse;
    MouseUse use;
    MouseReports expected;
  };
  // Each set of hints below fills one field at most, so a row shows what that hint and the TERM
  // name decide together.
  const TerminalHints none{};
  const TerminalHints in_tmux{"/tmp/tmux-0/default,1,0", std::nullopt, std::nullopt, std::nullopt};
  const TerminalHints vte{std::nullopt, std::nullopt, "7600", std::nullopt};
  const TerminalHints xterm{std::nullopt, std::nullopt, std::nullopt, "XTerm(379)"};
  const TerminalHints screen{std::nullopt, "1234.pts-0", std::nullopt, std::nullopt};
  const auto on = MouseReports::On;
  const auto off = MouseReports::Off;
  const auto wanted = MouseUse::WhereReported;
  const Case cases[] = {
      {"xterm", "xterm-256color", xterm, std::nullopt, wanted, on},
      {"VTE", "xterm-256color", vte, std::nullopt, wanted, on},
      {"another xterm emulator", "xterm-256color", none, std::nullopt, wanted, on},
      {"tmux", "tmux-256color", in_tmux, std::nullopt, wanted, on},
      {"rxvt-unicode", "rxvt-unicode-256color", none, std::nullopt, wanted, on},
      {"the Linux console", "linux", none, std::nullopt, wanted, off},
      {"GNU screen", "screen", screen, std::nullopt, wanted, off},
      {"a terminal not known", "vt100", none, std::nullopt, wanted, off},
      {"BINGO_MOUSE=off", "xterm-256color", xterm, "off", wanted, off},
      {"BINGO_MOUSE=OFF", "tmux-256color", in_tmux, "OFF", wanted, off},
      {"BINGO_MOUSE=0", "xterm-256color", xterm, "0", wanted, off},
      {"BINGO_MOUSE=on", "xterm-256color", xterm, "on", wanted, on},
      {"a program that takes no mouse", "xterm-256color", xterm, std::nullopt, MouseUse::None, off},
  };
  for (const Case& c : cases) {
    // Only the TERM name, the hints and BINGO_MOUSE vary; the other fields stay fixed so that they
    // cannot explain a differing result.
    HostEnvironment env{true, c.term, std::nullopt, "UTF-8", false, 25, 80, c.hints, c.bingo_mouse};
    EXPECT_EQ(choose_host_console(env, c.use).mouse, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace bingo::platform
