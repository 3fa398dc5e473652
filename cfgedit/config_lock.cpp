/*
 * Replaces a configuration file while holding a lock on its directory, and words the failure when
 * that cannot be done. write_config_file takes the lock through take_config_lock, which tries once
 * and then, if the directory is held, polls under a NightWait that decides how long to go on.
 * WindowWait is the wait shown on the editor's screen, ended by Esc. write_failure turns an
 * unsuccessful result into two lines of text.
 */
#include "cfgedit/config_lock.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"
#include "platform/files/dos_error_text.h"
#include "platform/terminal/key.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;

namespace {

using Result = platform::DirectoryLock::Result;

// Taken, or CannotLock for a directory whose file system gives no lock; GaveUp stands for
// "held by a night" until the wait gives up.
ConfigLock try_lock(const std::string& directory, platform::DirectoryLock& lock) {
  // A wait of zero leaves the waiting to the loop in take_config_lock, where the NightWait gets
  // its turn between tries.
  const Result result = lock.take(directory, platform::DirectoryLock::Mode::Shared, std::chrono::milliseconds(0));
  if (result == Result::Taken) return ConfigLock::Taken;
  if (result == Result::Failed || result == Result::Unavailable) return ConfigLock::CannotLock;
  return ConfigLock::GaveUp;
}

// "cfgedit cannot lock DIR: REASON", the directory cut from the left to fit the window's
// line, so that the reason is always seen.
std::string cannot_lock(const std::string& directory, int error) {
  constexpr std::size_t kWidth = 58;
  const std::string reason = std::string(": ") + std::strerror(error);
  constexpr std::string_view kStart = "cfgedit cannot lock ";
  const std::size_t fixed = kStart.size() + reason.size();
  std::string shown = directory;
  if (fixed + shown.size() > kWidth) {
    // With ": Permission denied" fixed is 20 + 19 = 39, so a directory of 30 characters keeps its
    // last 58 - 39 - 3 = 16 and the line is 58 wide. The test on fixed + 4 keeps the unsigned
    // subtraction from wrapping when the reason is long, and min covers an empty directory.
    const std::size_t room = std::min(shown.size(), fixed + 4 < kWidth ? kWidth - fixed - 3 : std::size_t{1});
    shown = "..." + shown.substr(shown.size() - room);
  }
  return std::string(kStart) + shown + reason;
}

}  // namespace

ConfigLock take_config_lock(const std::string& directory, platform::DirectoryLock& lock, NightWait& wait) {
  // The first try comes before wait.begin, so no window opens when the directory is free or cannot
  // be locked. Once begin has run, both ways out of the loop reach wait.end.
  ConfigLock first = try_lock(directory, lock);
  if (first != ConfigLock::GaveUp) return first;
  wait.begin();
  ConfigLock outcome = ConfigLock::GaveUp;
  for (;;) {
    outcome = try_lock(directory, lock);
    if (outcome != ConfigLock::GaveUp || !wait.go_on()) break;
  }
  wait.end();
  return outcome;
}

void WindowWait::begin() {
  winkit::WindowKit& kit = editor_.kit();
  kit.open_window(10, 10, 4, 60, dossvc::make_attribute(kBrightWhite, kBlue), winkit::frame::kDoubleLine,
                  winkit::shadow::kBottomLeft, winkit::opening::kAtOnce);
  kit.window_print(1, kNightHoldsDirectory);
  kit.window_print(2, std::string(kWaitingForNight) + " -- Esc gives up");
}

// A key or a click ended the pause; only Esc gives up.
bool WindowWait::go_on() {
  // The pause must be tested first: wait_key_or_click is called just when input has ended the
  // pause, to fetch it. A key other than Esc is used up and leads straight to the next try.
  return !(editor_.console().pause(std::chrono::milliseconds(200)) &&
           editor_.console().wait_key_or_click() == platform::Input(platform::Key::character(platform::ascii::Esc)));
}

void WindowWait::end() { editor_.kit().close_window(); }

ConfigWrite write_config_file(platform::DosFileSystem& files, NightWait& wait, std::string_view name,
                              std::string_view bytes) {
  platform::DirectoryLock lock;
  switch (take_config_lock(files.host_directory(), lock, wait)) {
    case ConfigLock::Taken: break;
    case ConfigLock::GaveUp: return {ConfigWrite::Result::NightHeld, 0, {}};
    case ConfigLock::CannotLock:
      // This error goes through strerror, whereas the one from replace_file is a DOS error for
      // dos_error_title; the two numberings must not be mixed.
      return {ConfigWrite::Result::CannotLock, 0, cannot_lock(files.host_directory(), lock.error())};
  }
  // The lock is held across the whole replacement and released before the result is looked at, so
  // a failed write gives it up too.
  const std::int16_t error = files.replace_file(name, bytes);
  lock.release();
  if (error != 0) return {ConfigWrite::Result::Failed, error, {}};
  return {};
}

// Meant for unsuccessful writes: whatever is neither NightHeld nor CannotLock is worded as a DOS
// error.
WriteFailure write_failure(const ConfigWrite& write, std::string_view name) {
  if (write.result == ConfigWrite::Result::NightHeld) {
    return {"Did not write " + std::string(name), "The nightly run held the directory"};
  }
  if (write.result == ConfigWrite::Result::CannotLock) return {"Did not write " + std::string(name), write.cannot_lock};
  return {"Can't write " + std::string(name), platform::dos_error_title(write.error)};
}

}  // namespace bingo::cfgedit
