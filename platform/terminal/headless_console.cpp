#include "platform/terminal/headless_console.h"

#include <algorithm>

namespace bingo::platform {

void HeadlessConsole::feed(Key key) {
  std::chrono::milliseconds at = keys_.empty() ? now_ : std::max(now_, keys_.back().at);
  keys_.push_back({at, key});
}

void HeadlessConsole::feed_text(std::string_view text) {
  for (char c : text) feed(Key::character(static_cast<std::uint8_t>(c)));
}

void HeadlessConsole::feed_at(std::chrono::milliseconds after, Key key) {
  Timed timed{now_ + after, key};
  auto pos = std::upper_bound(keys_.begin(), keys_.end(), timed.at,
                              [](std::chrono::milliseconds at, const Timed& t) { return at < t.at; });
  keys_.insert(pos, timed);
}

bool HeadlessConsole::key_waiting() { return !keys_.empty() && keys_.front().at <= now_; }

bool HeadlessConsole::pause(std::chrono::milliseconds duration) {
  present();
  Pause record{duration, duration, false};
  if (!keys_.empty() && keys_.front().at < now_ + duration) {
    record.waited = std::max(keys_.front().at - now_, std::chrono::milliseconds{0});
    record.ended_by_key = true;
  }
  now_ += record.waited;
  pauses_.push_back(record);
  return record.ended_by_key;
}

void HeadlessConsole::delay(std::chrono::milliseconds duration) {
  present();
  delays_.push_back(duration);
  now_ += duration;
}

Key HeadlessConsole::next_key() {
  if (keys_.empty()) throw HeadlessStop("the key script ran out");
  Timed timed = keys_.front();
  keys_.pop_front();
  now_ = std::max(now_, timed.at);
  return timed.key;
}

void HeadlessConsole::stop_program(std::string_view message) {
  stop_message_ = std::string(message);
  throw HeadlessStop(stop_message_);
}

}  // namespace bingo::platform
