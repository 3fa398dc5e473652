#pragma once
// The terminal's keyboard as the PC's: bytes from the terminal in, keys out, the
// way the BIOS gave them (an ordinary key as its character, an extended key by its
// scan code). Pure: bytes and the time they arrived go in, nothing else is read.
//
// Recognised: the CSI, SS3 and CSI n ~ forms of xterm, VTE terminals, rxvt, the Linux
// console, tmux and screen, the Linux console's ESC [ [ A..E, and all of them with a
// modifier parameter (ESC [ 1 ; m X, ESC [ n ; m ~), the modifier ignored.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/cp437.h"
#include "platform/terminal/key.h"

namespace bingo::platform {

class KeyDecoder {
 public:
  using Time = std::chrono::steady_clock::duration;
  // A lone Esc is a key once this long has passed with no byte after it.
  static constexpr std::chrono::milliseconds kEscTimeout{50};

  // In the UTF-8 charset typed characters are decoded to their CP437 bytes; in the
  // ASCII charset bytes of 80h and above are dropped (their meaning is unknown).
  explicit KeyDecoder(Charset charset = Charset::Utf8) : charset_(charset) {}

  void feed(std::string_view bytes, Time now);
  // Takes the next key that is decided by `now`, if any.
  std::optional<Key> take(Time now);
  bool key_waiting(Time now);
  // When a pending Esc or sequence will be decided without more bytes; nullopt when
  // nothing is pending.
  std::optional<Time> deadline() const;

 private:
  enum class State : std::uint8_t { Ground, Escape, Csi, CsiBracket, Ss3, Utf8 };
  // A byte in the state the bytes before it left, and each state's step.
  void feed_byte(std::uint8_t byte);
  void ground_byte(std::uint8_t byte);
  void utf8_byte(std::uint8_t byte);
  void escape_byte(std::uint8_t byte);
  void csi_byte(std::uint8_t byte);
  void csi_bracket_byte(std::uint8_t byte);
  void ss3_byte(std::uint8_t byte);
  // A parameter byte of a sequence, kept while there is room.
  void keep_param(std::uint8_t byte);
  // A byte that has no place in the sequence begun.
  void break_off(std::uint8_t byte);
  void finish_csi(std::uint8_t final_byte);
  void finish_ss3(std::uint8_t final_byte);
  void settle(Time now);
  void swallow() { state_ = State::Ground; }

  Charset charset_;
  State state_ = State::Ground;
  Time last_byte_{};
  std::string params_;   // the parameter bytes of a CSI or SS3 sequence, bounded
  bool overlong_ = false;
  char32_t code_point_ = 0;
  int utf8_left_ = 0;
  std::deque<Key> keys_;
};

}  // namespace bingo::platform
