/*
 * Plays a scripted queue of input against a virtual clock. Each way of feeding keeps keys_ sorted
 * by due time, so the readers need to look only at its front. The clock now_ moves in pause(),
 * delay() and next_input(), and queued input falls due as it passes.
 */
#include "platform/terminal/headless_console.h"

#include <algorithm>

namespace bingo::platform {

void HeadlessConsole::feed(Key key) { feed_input(key); }

void HeadlessConsole::feed(MouseEvent event) { feed_input(event); }

void HeadlessConsole::feed_click(int row, int column) {
  feed(MouseEvent::click(row, column));
  feed(MouseEvent{MouseButton::Left, MouseAction::Release, row, column});
}

void HeadlessConsole::feed_input(const Input& input) {
  // Never earlier than the last entry, so appending keeps the order: with now_ at 0 and a key due
  // at 500 ms, the new input is due at 500 ms too.
  std::chrono::milliseconds at = keys_.empty() ? now_ : std::max(now_, keys_.back().at);
  keys_.push_back({at, input});
}

void HeadlessConsole::drop_non_clicks(std::chrono::milliseconds until) {
  while (!keys_.empty() && keys_.front().at <= until && !is_key_or_click(keys_.front().input)) keys_.pop_front();
}

void HeadlessConsole::feed_text(std::string_view text) {
  for (char c : text) feed(Key::character(static_cast<std::uint8_t>(c)));
}

void HeadlessConsole::feed_at(std::chrono::milliseconds after, const Input& input) {
  Timed timed{now_ + after, input};
  // upper_bound goes past entries of equal time, so inputs due together come out in the order they
  // were fed.
  auto pos = std::upper_bound(keys_.begin(), keys_.end(), timed.at,
                              [](std::chrono::milliseconds at, const Timed& t) { return at < t.at; });
  keys_.insert(pos, timed);
}

bool HeadlessConsole::key_waiting() {
  drop_non_clicks(now_);
  return !keys_.empty() && keys_.front().at <= now_;
}

bool HeadlessConsole::pause(std::chrono::milliseconds duration) {
  present();
  drop_non_clicks(now_ + duration);
  Pause record{duration, duration, false};
  // A key due exactly at the end does not cut the pause short. The key that does stays queued for
  // next_input().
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

Input HeadlessConsole::next_input() {
  if (keys_.empty()) throw HeadlessStop("the key script ran out");
  Timed timed = keys_.front();
  keys_.pop_front();
  now_ = std::max(now_, timed.at);
  return timed.input;
}

void HeadlessConsole::stop_program(std::string_view message) {
  stop_message_ = std::string(message);
  throw HeadlessStop(stop_message_);
}

}  // namespace bingo::platform
