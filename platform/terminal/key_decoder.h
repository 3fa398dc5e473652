#pragma once
// The terminal's keyboard as the PC's: bytes from the terminal in, keys out, the
// way the BIOS gave them (an ordinary key as its character, an extended key by its
// scan code). Pure: bytes and the time they arrived go in, nothing else is read.
//
// Recognised: the CSI, SS3 and CSI n ~ forms of xterm, VTE terminals, rxvt, the Linux
// console, tmux and screen, the Linux console's ESC [ [ A..E, and all of them with a
// modifier parameter (ESC [ 1 ; m X, ESC [ n ; m ~), the modifier ignored.
//
// Where the terminal was asked to report the mouse, SGR reports (ESC [ < b ; x ; y M for a
// press or a motion, m for a release) are mouse events; otherwise they are swallowed like
// any sequence that is no key. A report cut off or broken is dropped, and a byte that cannot
// belong to it is taken afresh, so no key around it is lost. A terminal that knows only
// the old report form (ESC [ M and three bytes) has its reports dropped whole.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/cp437.h"
#include "platform/terminal/key.h"
#include "platform/terminal/mouse.h"

namespace bingo::platform {

class KeyDecoder {
 public:
  using Time = std::chrono::steady_clock::duration;
  // A lone Esc is a key once this long has passed with no byte after it.
  static constexpr std::chrono::milliseconds kEscTimeout{50};

  // In the UTF-8 charset typed characters are decoded to their CP437 bytes; in the
  // ASCII charset bytes of 80h and above are dropped (their meaning is unknown).
  // A mouse report that has begun (ESC [ <) is waited for this long: it is no Esc and no
  // key, so a report split by a slow line is not lost, and a key typed after a cut one
  // breaks it off at once.
  static constexpr std::chrono::milliseconds kMouseReportTimeout{250};

  explicit KeyDecoder(Charset charset = Charset::Utf8, bool mouse_reports = false)
      : charset_(charset), mouse_reports_(mouse_reports) {}

  void feed(std::string_view bytes, Time now);
  // Takes the next key that is decided by `now`, if any; mouse events before it are dropped.
  std::optional<Key> take(Time now);
  // Takes the next key or mouse event that is decided by `now`, if any.
  std::optional<Input> take_input(Time now);
  // Whether a key or a click is waiting; other mouse events before it are dropped.
  bool key_waiting(Time now);
  // When a pending Esc or sequence will be decided without more bytes; nullopt when
  // nothing is pending.
  std::optional<Time> deadline() const;

 private:
  enum class State : std::uint8_t { Ground, Escape, Csi, CsiBracket, Ss3, Utf8, MouseReport, OldMouseReport };
  // A byte in the state the bytes before it left, and each state's step.
  void feed_byte(std::uint8_t byte);
  void ground_byte(std::uint8_t byte);
  void utf8_byte(std::uint8_t byte);
  void escape_byte(std::uint8_t byte);
  void csi_byte(std::uint8_t byte);
  void csi_bracket_byte(std::uint8_t byte);
  void ss3_byte(std::uint8_t byte);
  void mouse_byte(std::uint8_t byte);
  void finish_mouse(std::uint8_t final_byte);
  // A parameter byte of a sequence, kept while there is room.
  void keep_param(std::uint8_t byte);
  // A byte that has no place in the sequence begun.
  void break_off(std::uint8_t byte);
  void finish_csi(std::uint8_t final_byte);
  void finish_ss3(std::uint8_t final_byte);
  void settle(Time now);
  static std::chrono::milliseconds timeout_of(State state);
  void swallow() { state_ = State::Ground; }

  Charset charset_;
  bool mouse_reports_;
  State state_ = State::Ground;
  Time last_byte_{};
  std::string params_;   // the parameter bytes of a CSI or SS3 sequence, bounded
  bool overlong_ = false;
  char32_t code_point_ = 0;
  int utf8_left_ = 0;
  int old_report_left_ = 0;  // bytes still to come of an old-form report (ESC [ M b x y)
  std::deque<Input> keys_;
};

}  // namespace bingo::platform
