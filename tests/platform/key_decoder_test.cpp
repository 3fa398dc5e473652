/*
 * Feeds terminal bytes to a KeyDecoder and compares the keys that come out with PC key codes. Time
 * is an argument of each call, so the tests step through the wait after an Esc without sleeping.
 * Bytes go in through feed, finished keys come out through take, and deadline tells when a pending
 * Esc or sequence will be decided. Tables of sequences, grouped by terminal, run through one
 * shared test that feeds each entry whole at 0 ms; separate tests cover the 50 ms wait and the
 * ASCII character set.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace bingo::platform {
namespace {

using namespace std::chrono_literals;
using Time = KeyDecoder::Time;

// Keys come in two kinds that may share a number: ext(15) is Shift+Tab, while chr(15) would be a
// character. These short forms keep the tables readable.
constexpr Key ext(std::uint8_t code) { return Key::extended(code); }
constexpr Key chr(std::uint8_t c) { return Key::character(c); }

// Takes keys at one fixed moment until none is ready, keeping their order. Bytes still waiting for
// their timeout stay in the decoder, so a later call with a later time can yield more.
std::vector<Key> take_all(KeyDecoder& decoder, Time now) {
  std::vector<Key> keys;
  while (auto key = decoder.take(now)) keys.push_back(*key);
  return keys;
}

// Bytes that arrive at once must give their keys at once, with nothing left over.
struct Sequence {
  // A label only: it goes into the test's name and the failure message, and the decoder never sees
  // it.
  const char* terminal;
  // A std::string carries its length, which the NUL case needs: a C string would end before its
  // first byte.
  std::string bytes;
  std::vector<Key> keys;
};

// What a test's name shows of its case: a stable text, not the bytes of its pointers.
void PrintTo(const Sequence& s, std::ostream* out) { *out << s.terminal; }

// Each INSTANTIATE_TEST_SUITE_P below adds a table to this one suite, so a new sequence needs just
// a table entry.
class TerminalSequences : public ::testing::TestWithParam<Sequence> {};

// The second Esc shows that the first began no sequence, so the first is a key at 0 ms. The second
// may still begin one itself and is held until 50 ms.
TEST(KeyDecoderEsc, EscEscGivesOneEscAtOnceAndTheSecondAfterTheWait) {
  KeyDecoder decoder;
  decoder.feed("\x1b\x1b", 0ms);
  EXPECT_EQ(take_all(decoder, 0ms), std::vector<Key>{chr(27)});
  EXPECT_EQ(take_all(decoder, 50ms), std::vector<Key>{chr(27)});
}

// The keys must be there at the very time the bytes were fed. The last take, a second later, makes
// sure that no stray Esc or leftover byte turns into a key once the wait is over.
TEST_P(TerminalSequences, DecodeToThePcKeys) {
  const Sequence& s = GetParam();
  KeyDecoder decoder;
  decoder.feed(s.bytes, 0ms);
  EXPECT_EQ(take_all(decoder, 0ms), s.keys) << s.terminal;
  EXPECT_FALSE(decoder.deadline().has_value()) << "a finished sequence leaves nothing pending";
  EXPECT_TRUE(take_all(decoder, 1s).empty());
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique.
// Other characters become underscores and the index keeps similar labels apart: "Shift+Up", at
// index 7 of its table, becomes "Shift_Up_7".
std::string name_of(const ::testing::TestParamInfo<Sequence>& info) {
  std::string name = info.param.terminal;
  for (char& c : name) {
    // isalnum is undefined for a negative char, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name + "_" + std::to_string(info.index);
}

// Different bytes fold into one key here: CR and LF both give 13, BS and DEL both give 8. Broken
// UTF-8 must not take the next key with it, so the 'a' after a lone C3 survives. Some literals are
// split before the 'a' because a hex escape takes in every hex digit that follows.
INSTANTIATE_TEST_SUITE_P(
    OrdinaryKeys, TerminalSequences,
    ::testing::Values(Sequence{"letters", "aZ9 ", {chr('a'), chr('Z'), chr('9'), chr(' ')}},
                      Sequence{"CR is Enter", "\r", {chr(13)}},
                      Sequence{"LF is Enter", "\n", {chr(13)}},
                      Sequence{"BS is Backspace", "\x08", {chr(8)}},
                      Sequence{"DEL is Backspace", "\x7F", {chr(8)}},
                      Sequence{"Tab", "\t", {chr(9)}},
                      Sequence{"Ctrl U and Ctrl Y", "\x15\x19", {chr(21), chr(25)}},
                      Sequence{"Esc at once before an arrow that follows it", "\x1b\x1b[C", {chr(27), ext(77)}},
                      Sequence{"UTF-8 e acute is CP437 82h", "\xC3\xA9", {chr(0x82)}},
                      Sequence{"UTF-8 box line is CP437 C4h", "\xE2\x94\x80", {chr(0xC4)}},
                      Sequence{"UTF-8 outside CP437 is dropped", "\xE2\x82\xAC" "a", {chr('a')}},
                      Sequence{"broken UTF-8 is dropped", "\xC3" "a", {chr('a')}},
                      Sequence{"NUL is no key", std::string("\0b", 2), {chr('b')}}),
    name_of);

// Modifiers are accepted and ignored: "1;2A" is plain Up and "3;5~" plain Delete. The numbers for
// F5 to F12 have gaps, with no 16 or 22, so they can't be computed by counting up from 15.
INSTANTIATE_TEST_SUITE_P(
    XtermAndVte, TerminalSequences,
    ::testing::Values(Sequence{"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D",
                               {ext(scan::Up), ext(scan::Down), ext(scan::Right), ext(scan::Left)}},
                      Sequence{"xterm application arrows", "\x1bOA\x1bOB\x1bOC\x1bOD",
                               {ext(scan::Up), ext(scan::Down), ext(scan::Right), ext(scan::Left)}},
                      Sequence{"xterm Home End", "\x1b[H\x1b[F", {ext(scan::Home), ext(scan::End)}},
                      Sequence{"xterm application Home End", "\x1bOH\x1bOF",
                               {ext(scan::Home), ext(scan::End)}},
                      Sequence{"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS",
                               {ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4)}},
                      Sequence{"xterm F5-F12",
                               "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
                               {ext(scan::F5), ext(scan::F6), ext(scan::F7), ext(scan::F8),
                                ext(scan::F9), ext(scan::F10), ext(133), ext(134)}},
                      Sequence{"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
                               {ext(scan::Insert), ext(scan::Delete), ext(scan::PgUp),
                                ext(scan::PgDn)}},
                      Sequence{"Shift+Up", "\x1b[1;2A", {ext(scan::Up)}},
                      Sequence{"Ctrl+End", "\x1b[1;5F", {ext(scan::End)}},
                      Sequence{"Shift+F1", "\x1b[1;2P", {ext(scan::F1)}},
                      Sequence{"Ctrl+Delete", "\x1b[3;5~", {ext(scan::Delete)}},
                      Sequence{"Ctrl+Shift+F12", "\x1b[24;6~", {ext(134)}},
                      Sequence{"old xterm Shift+F1 in SS3", "\x1bO2P", {ext(scan::F1)}},
                      Sequence{"Shift+Tab", "\x1b[Z", {ext(15)}},
                      Sequence{"keypad Enter in application mode", "\x1bOM", {chr(13)}}),
    name_of);

// The same key arrives in several forms: Home is 1 or 7, End is 4 or 8. rxvt marks modifiers by
// the final byte, '$' or '^' instead of '~', or a lower-case letter for arrows. On the Linux
// console the second '[' matters: "\x1b[[A" is F1, where "\x1b[A" is Up.
INSTANTIATE_TEST_SUITE_P(
    RxvtLinuxTmuxScreen, TerminalSequences,
    ::testing::Values(Sequence{"tmux and screen Home End", "\x1b[1~\x1b[4~",
                               {ext(scan::Home), ext(scan::End)}},
                      Sequence{"rxvt Home End", "\x1b[7~\x1b[8~", {ext(scan::Home), ext(scan::End)}},
                      Sequence{"rxvt F1-F5", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
                               {ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4),
                                ext(scan::F5)}},
                      Sequence{"rxvt Shift+Home", "\x1b[7$", {ext(scan::Home)}},
                      Sequence{"rxvt Ctrl+Delete", "\x1b[3^", {ext(scan::Delete)}},
                      Sequence{"rxvt Shift+arrows", "\x1b[a\x1b[d", {ext(scan::Up), ext(scan::Left)}},
                      Sequence{"rxvt Ctrl+arrows", "\x1bOb\x1bOc", {ext(scan::Down), ext(scan::Right)}},
                      Sequence{"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
                               {ext(scan::F1), ext(scan::F2), ext(scan::F3), ext(scan::F4),
                                ext(scan::F5)}}),
    name_of);

// Sequences that are no key of ours are swallowed whole: none of their bytes may be
// typed into a field.
INSTANTIATE_TEST_SUITE_P(
    Swallowed, TerminalSequences,
    ::testing::Values(Sequence{"unknown CSI n ~", "\x1b[99~x", {chr('x')}},
                      Sequence{"unknown final", "\x1b[5q" "y", {chr('y')}},
                      Sequence{"private parameters", "\x1b[?1;2c" "z", {chr('z')}},
                      Sequence{"keypad 5", "\x1b[E" "a", {chr('a')}},
                      Sequence{"Alt with a letter", "\x1bx" "a", {chr('a')}},
                      Sequence{"a control byte garbles it", "\x1b[1;\x03" "a", {chr('a')}},
                      Sequence{"a new Esc restarts", "\x1b[1;" "\x1b[A", {ext(scan::Up)}},
                      Sequence{"unknown Linux console key", "\x1b[[Z" "b", {chr('b')}},
                      Sequence{"endless parameters", "\x1b[" + std::string(100, '1') + "~c",
                               {chr('c')}}),
    name_of);

// Starting at 1000 ms shows that the deadline counts from the Esc's arrival: 1050 ms. One
// millisecond earlier no key is ready; at the deadline itself the Esc is.
TEST(KeyDecoderEsc, ALoneEscIsDecidedAfterFiftyMilliseconds) {
  KeyDecoder decoder;
  decoder.feed("\x1b", 1000ms);
  EXPECT_EQ(decoder.deadline(), Time{1050ms});
  EXPECT_FALSE(decoder.key_waiting(1049ms));  // still the start of a sequence
  EXPECT_EQ(decoder.take(1050ms), chr(27));
  EXPECT_FALSE(decoder.deadline().has_value());
}

// Every piece starts the wait again. The gaps are 49, 41 and 40 ms, and although the whole takes
// 130 ms, the bytes still join into "\x1b[1~", which is Home.
TEST(KeyDecoderEsc, ASequenceThatComesInPiecesWithinTheTimeoutIsOneKey) {
  KeyDecoder decoder;
  decoder.feed("\x1b", 0ms);
  decoder.feed("[", 49ms);
  decoder.feed("1", 90ms);  // each gap is shorter than the timeout
  decoder.feed("~", 130ms);
  EXPECT_EQ(take_all(decoder, 130ms), std::vector<Key>{ext(scan::Home)});
}

// No take comes between the two feeds, so feed itself must act on the expired wait before it adds
// the 'a'. Otherwise the pair would look like Alt with a letter and be swallowed.
TEST(KeyDecoderEsc, BytesAfterTheTimeoutFollowAnEsc) {
  KeyDecoder decoder;
  decoder.feed("\x1b", 0ms);
  decoder.feed("a", 50ms);
  EXPECT_EQ(take_all(decoder, 50ms), (std::vector<Key>{chr(27), chr('a')}));
}

// Unlike a lone Esc, a sequence that has begun gives no key when its time runs out, not even the
// Esc.
TEST(KeyDecoderEsc, AnUnfinishedSequenceIsSwallowedWhenTheTimeoutEnds) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1;", 0ms);
  EXPECT_TRUE(take_all(decoder, 49ms).empty());
  EXPECT_TRUE(take_all(decoder, 50ms).empty());
  EXPECT_FALSE(decoder.deadline().has_value());
  decoder.feed("5", 60ms);  // the rest of it, late: ordinary keys again
  EXPECT_EQ(take_all(decoder, 60ms), std::vector<Key>{chr('5')});
}

// The same two bytes give 82h under the default character set. Here both are dropped, and the 'e'
// after them must still come through.
TEST(KeyDecoderCharset, AsciiTerminalsDropBytesOf80hAndAbove) {
  KeyDecoder decoder(Charset::Ascii);
  decoder.feed("\xC3\xA9" "e", 0ms);
  EXPECT_EQ(take_all(decoder, 0ms), std::vector<Key>{chr('e')});
}

}  // namespace
}  // namespace bingo::platform
