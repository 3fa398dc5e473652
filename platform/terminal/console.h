#pragma once
// The console as the programs see the PC: video memory to write, a keyboard to
// read, pauses and delays, and the speaker. Three back ends: the real terminal, the
// headless console of the tests and the no-terminal console of a run nobody watches.
// Nothing above this layer knows a terminal exists.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/terminal/key.h"
#include "platform/terminal/mouse.h"
#include "platform/terminal/video_memory.h"

namespace bingo::platform {

enum class Sound : std::uint8_t { Click, Beep, RisingSweep, FallingSweep };

class Console {
 public:
  virtual ~Console() = default;

  VideoMemory& video() { return video_; }
  const VideoMemory& video() const { return video_; }

  // Waits for a key and takes it; mouse events before it are dropped. The Insert key also
  // switches the Insert toggle. Shows what changed on the screen before waiting.
  Key wait_key();
  // wait_key for a program that answers the mouse too: the next key or mouse event.
  // Mouse events come only from a terminal that was asked to report them.
  Input wait_input();
  // What "press any key" takes: the next key or click (other mouse events are dropped).
  Input wait_key_or_click();
  // Whether a key or a click is waiting, without taking it.
  virtual bool key_waiting() = 0;
  // Waits for `duration`, or until a key or a click is waiting (it stays unread).
  // Returns true when a key ended the pause. Shows the screen first.
  virtual bool pause(std::chrono::milliseconds duration) = 0;
  // Waits without looking at the keyboard (the window kit paces its openings with it).
  virtual void delay(std::chrono::milliseconds duration) = 0;
  // Shows what changed in video memory since the last update.
  virtual void present() = 0;
  virtual void sound(Sound sound) = 0;

  // Someone sees the screen, so animations are worth their time.
  virtual bool is_watched() const = 0;
  // A keyboard can be read at all (a program that needs one checks at start-up).
  virtual bool has_keyboard() const = 0;
  // The screen is an 80-column, 25-row text mode.
  virtual bool video_mode_supported() const = 0;

  // Ends the program with a message on the console (the window kit's stops).
  [[noreturn]] virtual void stop_program(std::string_view message) = 0;

  // The keyboard's Insert toggle; it starts off, as the BIOS leaves it at boot.
  bool insert_on() const { return insert_on_; }

 protected:
  // Takes the next key or mouse event; the back end waits as long as it takes.
  virtual Input next_input() = 0;

 private:
  VideoMemory video_;
  bool insert_on_ = false;
};

}  // namespace bingo::platform
