#include "platform/terminal/key_decoder.h"

#include <variant>

namespace bingo::platform {

namespace {

// Longer parameter strings than this are no key of any terminal.
constexpr std::size_t kMaxParams = 16;
// DOS gives Shift+Tab as the extended key 15.
constexpr std::uint8_t kShiftTabScan = 15;

// The first numeric parameter (0 when there is none) and whether the parameters
// are plain digits and semicolons (no private marker such as ? or >).
struct Params {
  int first = 0;
  bool plain = true;
};

Params parse_params(const std::string& params) {
  Params p;
  for (char c : params) {
    if (c == ';') break;
    if (c < '0' || c > '9') {
      p.plain = false;
      break;
    }
    if (p.first < 1000) p.first = p.first * 10 + (c - '0');  // no key numbers above 99
  }
  for (char c : params) {
    if ((c < '0' || c > '9') && c != ';') p.plain = false;
  }
  return p;
}

std::optional<std::uint8_t> letter_key(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A': case 'a': return scan::Up;
    case 'B': case 'b': return scan::Down;
    case 'C': case 'c': return scan::Right;
    case 'D': case 'd': return scan::Left;
    case 'H': return scan::Home;
    case 'F': return scan::End;
    case 'P': return scan::F1;
    case 'Q': return scan::F2;
    case 'R': return scan::F3;
    case 'S': return scan::F4;
    default: return std::nullopt;
  }
}

// The CSI n ~ keys (VT220 numbering; 7 and 8 are rxvt's Home and End).
std::optional<std::uint8_t> tilde_key(int n) {
  switch (n) {
    case 1: case 7: return scan::Home;
    case 2: return scan::Insert;
    case 3: return scan::Delete;
    case 4: case 8: return scan::End;
    case 5: return scan::PgUp;
    case 6: return scan::PgDn;
    case 11: return scan::F1;
    case 12: return scan::F2;
    case 13: return scan::F3;
    case 14: return scan::F4;
    case 15: return scan::F5;
    case 17: return scan::F6;
    case 18: return scan::F7;
    case 19: return scan::F8;
    case 20: return scan::F9;
    case 21: return scan::F10;
    case 23: return scan::F11;
    case 24: return scan::F12;
    default: return std::nullopt;
  }
}

// The three numbers of an SGR mouse report (button code, column, row), each kept below
// kMaxReportNumber; nullopt when the parameters are not exactly three numbers.
constexpr int kMaxReportNumber = 100000;
struct ReportNumbers {
  int code = 0, column = 0, row = 0;
};

std::optional<ReportNumbers> parse_report(const std::string& params) {
  int numbers[3] = {0, 0, 0};
  int count = 0;
  bool digits = false;
  for (char c : params) {
    if (c == ';') {
      if (!digits || ++count == 3) return std::nullopt;
      digits = false;
      continue;
    }
    int& n = numbers[count];
    if (n >= kMaxReportNumber / 10) return std::nullopt;
    n = n * 10 + (c - '0');
    digits = true;
  }
  if (!digits || count != 2) return std::nullopt;
  return ReportNumbers{numbers[0], numbers[1], numbers[2]};
}

// The button code's low bits and its wheel (64) and extra-button (128) bits; 4, 8 and 16
// are Shift, Meta and Ctrl, ignored as the keys' modifiers are; 32 is a motion.
MouseButton button_of(int code) {
  const int low = code & 3;
  if (code & 128) return MouseButton::Other;
  if (code & 64) {
    constexpr MouseButton wheel[] = {MouseButton::WheelUp, MouseButton::WheelDown, MouseButton::WheelLeft,
                                     MouseButton::WheelRight};
    return wheel[low];
  }
  constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right, MouseButton::None};
  return buttons[low];
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Time now) {
  for (char c : bytes) {
    settle(now);
    feed_byte(static_cast<std::uint8_t>(c));
    last_byte_ = now;
  }
}

std::optional<Key> KeyDecoder::take(Time now) {
  while (std::optional<Input> input = take_input(now)) {
    if (const Key* key = std::get_if<Key>(&*input)) return *key;
  }
  return std::nullopt;
}

std::optional<Input> KeyDecoder::take_input(Time now) {
  settle(now);
  if (keys_.empty()) return std::nullopt;
  Input input = keys_.front();
  keys_.pop_front();
  return input;
}

bool KeyDecoder::key_waiting(Time now) {
  settle(now);
  while (!keys_.empty() && !is_key_or_click(keys_.front())) keys_.pop_front();
  return !keys_.empty();
}

std::chrono::milliseconds KeyDecoder::timeout_of(State state) {
  return state == State::MouseReport || state == State::OldMouseReport ? kMouseReportTimeout : kEscTimeout;
}

std::optional<KeyDecoder::Time> KeyDecoder::deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return last_byte_ + timeout_of(state_);
}

void KeyDecoder::settle(Time now) {
  if (state_ == State::Ground) return;
  if (now - last_byte_ < timeout_of(state_)) return;
  // A lone Esc is the Esc key; anything longer that stopped half-way is no key.
  if (state_ == State::Escape) keys_.push_back(Key::character(ascii::Esc));
  state_ = State::Ground;
}

void KeyDecoder::feed_byte(std::uint8_t byte) {
  switch (state_) {
    case State::Ground: ground_byte(byte); return;
    case State::Utf8: utf8_byte(byte); return;
    case State::Escape: escape_byte(byte); return;
    case State::Csi: csi_byte(byte); return;
    case State::CsiBracket: csi_bracket_byte(byte); return;
    case State::Ss3: ss3_byte(byte); return;
    case State::MouseReport: mouse_byte(byte); return;
    case State::OldMouseReport:
      if (--old_report_left_ == 0) state_ = State::Ground;
      return;
  }
}

void KeyDecoder::utf8_byte(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::Ground;  // a broken character is dropped; the byte starts afresh
    ground_byte(byte);
    return;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  if (--utf8_left_ != 0) return;
  state_ = State::Ground;
  auto cp437 = cp437_from_code_point(code_point_);
  if (code_point_ >= 0x80 && cp437) keys_.push_back(Key::character(*cp437));
}

void KeyDecoder::escape_byte(std::uint8_t byte) {
  params_.clear();
  overlong_ = false;
  if (byte == '[') {
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == ascii::Esc) {
    // The first Esc is the Esc key at once; the second may start a sequence, as tmux
    // sends Esc followed at once by an arrow key (ESC ESC [ C).
    keys_.push_back(Key::character(ascii::Esc));
  } else {
    swallow();  // Alt with a key: the PC gave these as keys the programs ignore
  }
}

void KeyDecoder::csi_byte(std::uint8_t byte) {
  if (byte == '[' && params_.empty()) {
    state_ = State::CsiBracket;
  } else if (byte == '<' && params_.empty() && mouse_reports_) {
    state_ = State::MouseReport;
  } else if (byte == 'M' && params_.empty() && mouse_reports_) {
    state_ = State::OldMouseReport;
    old_report_left_ = 3;
  } else if (byte == '$') {
    finish_csi(byte);  // rxvt ends shifted CSI n keys with $
  } else if (byte >= 0x20 && byte <= 0x3F) {
    keep_param(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    finish_csi(byte);
  } else {
    break_off(byte);
  }
}

void KeyDecoder::csi_bracket_byte(std::uint8_t byte) {
  // The Linux console's F1-F5: ESC [ [ A..E.
  if (byte >= 'A' && byte <= 'E') {
    keys_.push_back(Key::extended(static_cast<std::uint8_t>(scan::F1 + (byte - 'A'))));
    state_ = State::Ground;
  } else {
    break_off(byte);
  }
}

void KeyDecoder::ss3_byte(std::uint8_t byte) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    keep_param(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    finish_ss3(byte);
  } else {
    break_off(byte);
  }
}

void KeyDecoder::mouse_byte(std::uint8_t byte) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    keep_param(byte);
  } else if (byte == 'M' || byte == 'm') {
    finish_mouse(byte);
  } else if (byte == ascii::Esc) {
    state_ = State::Escape;  // a report cut off by the next sequence
  } else {
    // A report cut off by a key: the report is dropped, the key is kept.
    state_ = State::Ground;
    ground_byte(byte);
  }
}

void KeyDecoder::finish_mouse(std::uint8_t final_byte) {
  state_ = State::Ground;
  if (overlong_) return;
  const std::optional<ReportNumbers> numbers = parse_report(params_);
  if (!numbers || numbers->column < 1 || numbers->row < 1) return;
  MouseEvent event{button_of(numbers->code), MouseAction::Press, numbers->row, numbers->column};
  if (final_byte == 'm') {
    event.action = MouseAction::Release;
  } else if (numbers->code & 32) {
    event.action = MouseAction::Motion;
  }
  keys_.push_back(event);
}

void KeyDecoder::keep_param(std::uint8_t byte) {
  if (params_.size() < kMaxParams) {
    params_.push_back(static_cast<char>(byte));
  } else {
    overlong_ = true;
  }
}

void KeyDecoder::break_off(std::uint8_t byte) {
  // The broken sequence is dropped; an Esc starts a new one.
  if (byte == ascii::Esc) {
    state_ = State::Escape;
  } else {
    swallow();
  }
}

void KeyDecoder::ground_byte(std::uint8_t byte) {
  if (byte == ascii::Esc) {
    state_ = State::Escape;
  } else if (byte == '\r' || byte == '\n') {
    keys_.push_back(Key::character(ascii::Enter));
  } else if (byte == 0x7F || byte == 0x08) {
    // Terminals send DEL or BS for Backspace, depending on their settings.
    keys_.push_back(Key::character(ascii::Backspace));
  } else if (byte == 0x00) {
    // Ctrl+Space: no PC key gives a character 0 with scan code 0.
  } else if (byte < 0x80) {
    keys_.push_back(Key::character(byte));
  } else if (charset_ == Charset::Utf8 && byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::Utf8;
    utf8_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    code_point_ = byte & (byte >= 0xF0 ? 0x07 : byte >= 0xE0 ? 0x0F : 0x1F);
  }
}

void KeyDecoder::finish_csi(std::uint8_t final_byte) {
  state_ = State::Ground;
  const Params p = parse_params(params_);
  if (overlong_ || !p.plain) return;
  std::optional<std::uint8_t> code;
  if (final_byte == '~' || final_byte == '$' || final_byte == '^' || final_byte == '@') {
    code = tilde_key(p.first);
  } else if (final_byte == 'Z') {
    code = kShiftTabScan;
  } else {
    code = letter_key(final_byte);
  }
  if (code) keys_.push_back(Key::extended(*code));
}

void KeyDecoder::finish_ss3(std::uint8_t final_byte) {
  state_ = State::Ground;
  if (overlong_) return;
  if (auto code = letter_key(final_byte)) {
    keys_.push_back(Key::extended(*code));
    return;
  }
  // The keypad in application mode: ESC O M is Enter, ESC O j..y the keys * + , - . / 0-9.
  if (final_byte == 'M') {
    keys_.push_back(Key::character(ascii::Enter));
  } else if (final_byte >= 'j' && final_byte <= 'y') {
    keys_.push_back(Key::character(static_cast<std::uint8_t>('*' + (final_byte - 'j'))));
  }
}

}  // namespace bingo::platform
