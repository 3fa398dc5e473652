#pragma once
// The configuration files are written under the game directory's lock, held shared: a
// nightly run holds it alone while it reads and writes the game, so the editor never
// writes a configuration file while a night runs, and a night that starts meanwhile
// waits the moment out. The lock is taken only around each write, never while the sysop
// answers a prompt, so that an editor left open never keeps a night from running.

#include <cstdint>
#include <string>
#include <string_view>

#include "cfgedit/editor.h"
#include "platform/files/directory_lock.h"

namespace bingo::cfgedit {

inline constexpr std::string_view kNightHoldsDirectory = "The nightly run is using this directory.";
inline constexpr std::string_view kWaitingForNight = "Waiting for it to end";

// How a writer waits while a night holds the lock: on the screen a window and Esc, from
// a script a line on standard error.
class NightWait {
 public:
  virtual ~NightWait() = default;
  // The night was found holding the lock.
  virtual void begin() = 0;
  // Waits a moment before the next try; false gives up.
  virtual bool go_on() = 0;
  // The wait is over, taken or given up.
  virtual void end() = 0;
};

// The screen's wait: a window that says what is waited for, Esc to give up.
class WindowWait : public NightWait {
 public:
  explicit WindowWait(Editor& editor) : editor_(editor) {}
  void begin() override;
  bool go_on() override;
  void end() override;

 private:
  Editor& editor_;
};

// Takes the lock on `directory`; while a night holds it, waits as `wait` says. A directory
// whose file system gives no lock is not waited for: CannotLock at once, and `lock.error()`
// says why.
enum class ConfigLock { Taken, GaveUp, CannotLock };
ConfigLock take_config_lock(const std::string& directory, platform::DirectoryLock& lock, NightWait& wait);

// One configuration file replaced whole under the lock of the current directory.
struct ConfigWrite {
  enum class Result { Written, NightHeld, CannotLock, Failed };
  Result result = Result::Written;
  std::int16_t error = 0;  // for Failed, the DOS error code
  std::string cannot_lock;  // for CannotLock, "cfgedit cannot lock DIR: REASON"
};
ConfigWrite write_config_file(platform::DosFileSystem& files, NightWait& wait, std::string_view name,
                              std::string_view bytes);

// What a write that did not happen is called: the file ("Can't write Bingo2.CFG"), and why.
struct WriteFailure {
  std::string what;
  std::string reason;
};
WriteFailure write_failure(const ConfigWrite& write, std::string_view name);

}  // namespace bingo::cfgedit
