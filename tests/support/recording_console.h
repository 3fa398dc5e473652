#pragma once
// The headless console that keeps the screen as it stood at every key wait, or at every
// pause, so that a test can look into windows that close again before a call returns.

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/terminal/headless_console.h"
#include "platform/terminal/key.h"
#include "platform/terminal/video_memory.h"

namespace bingo::testing {

class RecordingConsole : public platform::HeadlessConsole {
 public:
  enum class Keep { key_waits, pauses };
  explicit RecordingConsole(Keep keep = Keep::key_waits) : keep_(keep) {}

  // The screens kept, oldest first.
  std::vector<platform::VideoMemory> screens;

  void feed_keys(std::initializer_list<platform::Key> keys) {
    for (const platform::Key& key : keys) feed(key);
  }
  // Switches the keyboard's Insert toggle the way a key press does, without the key
  // reaching the program under test and without a screen kept for it.
  void toggle_insert() {
    const std::size_t kept = screens.size();
    feed(platform::Key::extended(platform::scan::Insert));
    (void)wait_key();
    screens.resize(kept);
  }

  bool pause(std::chrono::milliseconds duration) override {
    on_wait(true, duration);
    return HeadlessConsole::pause(duration);
  }

 protected:
  platform::Input next_input() override {
    on_wait(false, {});
    return HeadlessConsole::next_input();
  }
  // Comes before every key wait and every pause, the screen as the program left it.
  virtual void on_wait(bool at_pause, std::chrono::milliseconds /*pause_length*/) {
    if (at_pause == (keep_ == Keep::pauses)) screens.push_back(video());
  }

 private:
  Keep keep_;
};

}  // namespace bingo::testing
