#pragma once
// The console of the tests: keys and mouse events come from a script, pauses and delays are recorded
// on a virtual clock instead of waited for, and the cells and cursor are open to
// inspection through video().

#include <chrono>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/console.h"

namespace bingo::platform {

// Thrown when a program waits for a key that the script does not have, or when
// the program is stopped; a test catches it where a real run would have ended.
struct HeadlessStop : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class HeadlessConsole : public Console {
 public:
  struct Pause {
    std::chrono::milliseconds requested{};
    std::chrono::milliseconds waited{};
    bool ended_by_key = false;
    friend bool operator==(const Pause&, const Pause&) = default;
  };

  // Queues a key that is waiting from the start (or after the keys queued before it).
  void feed(Key key);
  // Queues each byte of text as an ordinary key.
  void feed_text(std::string_view text);
  // Queues a key (or a mouse event) that comes once `after` of virtual time has passed since now.
  void feed_at(std::chrono::milliseconds after, const Input& input);
  // Queues a mouse event, as a terminal that reports the mouse gives it.
  void feed(MouseEvent event);
  // Queues a click of the left button on the cell, its press and its release.
  void feed_click(int row, int column);

  bool key_waiting() override;
  bool pause(std::chrono::milliseconds duration) override;
  void delay(std::chrono::milliseconds duration) override;
  void present() override { ++present_count_; }
  void sound(Sound sound) override { sounds_.push_back(sound); }
  bool is_watched() const override { return watched_; }
  bool has_keyboard() const override { return true; }
  bool video_mode_supported() const override { return video_mode_supported_; }
  [[noreturn]] void stop_program(std::string_view message) override;

  void set_watched(bool watched) { watched_ = watched; }
  void set_video_mode_supported(bool supported) { video_mode_supported_ = supported; }

  const std::vector<Pause>& pauses() const { return pauses_; }
  const std::vector<std::chrono::milliseconds>& delays() const { return delays_; }
  const std::vector<Sound>& sounds() const { return sounds_; }
  const std::string& stop_message() const { return stop_message_; }
  int present_count() const { return present_count_; }
  std::chrono::milliseconds now() const { return now_; }
  std::size_t keys_left() const { return keys_.size(); }

 protected:
  Input next_input() override;

 private:
  struct Timed {
    std::chrono::milliseconds at;
    Input input;
  };
  void feed_input(const Input& input);
  // Drops the mouse events that are neither a key nor a click and come by `until`: a
  // wait for a key does not end on them.
  void drop_non_clicks(std::chrono::milliseconds until);
  std::deque<Timed> keys_;
  std::chrono::milliseconds now_{0};
  std::vector<Pause> pauses_;
  std::vector<std::chrono::milliseconds> delays_;
  std::vector<Sound> sounds_;
  std::string stop_message_;
  int present_count_ = 0;
  bool watched_ = false;
  bool video_mode_supported_ = true;
};

}  // namespace bingo::platform
