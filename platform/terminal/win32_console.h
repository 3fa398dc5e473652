#pragma once
// The console on Windows: video memory shown as the console's own cells, keys, clicks and
// resizes read as its input records. The program draws on a screen buffer of its own, so
// that the one it was started from comes back as it was; the input modes and the cursor
// are put back too, on every way out: the end of the console, stop_program, and Ctrl+C,
// Ctrl+Break or the window closed (a console control handler, which Windows runs on a
// thread of its own). Windows only.

#include <chrono>
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/terminal/console.h"
#include "platform/terminal/console_records.h"
#include "platform/terminal/mouse_reports.h"
#include "platform/terminal/video_memory.h"

namespace bingo::platform {

class Win32Console : public Console {
 public:
  // `input` and `output` are the console's handles (HANDLE); `mouse` asks for its reports.
  Win32Console(void* input, void* output, MouseReports mouse);
  ~Win32Console() override;
  Win32Console(const Win32Console&) = delete;
  Win32Console& operator=(const Win32Console&) = delete;

  bool key_waiting() override;
  bool pause(std::chrono::milliseconds duration) override;
  void delay(std::chrono::milliseconds duration) override;
  void present() override;
  void sound(Sound sound) override;
  bool is_watched() const override { return true; }
  bool has_keyboard() const override { return true; }
  bool video_mode_supported() const override { return true; }
  [[noreturn]] void stop_program(std::string_view message) override;

  // Back to the console as it was; safe to call more than once, and from the control
  // handler's thread.
  void restore() noexcept;

 protected:
  Input next_input() override;

 private:
  // Takes the records waiting (waits for one when `wait`), keeping what is a key or a
  // mouse event in pending_; a resize asks for the whole screen again.
  void read_records(bool wait);

  void* input_;
  void* output_;
  void* screen_ = nullptr;  // the program's own screen buffer
  MouseReports mouse_;
  std::uint32_t saved_input_mode_ = 0;
  bool saved_ = false;
  std::uint32_t held_buttons_ = 0;
  std::deque<Input> pending_;
  VideoMemory shown_{};
  bool shown_valid_ = false;
  volatile long restored_ = 0;
};

}  // namespace bingo::platform
