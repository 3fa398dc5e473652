#include "cfgedit/config_lock.h"

#include <chrono>

#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"
#include "platform/files/dos_error_text.h"
#include "platform/terminal/key.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;

namespace {

bool try_lock(const std::string& directory, platform::DirectoryLock& lock) {
  return lock.take(directory, platform::DirectoryLock::Mode::Shared, std::chrono::milliseconds(0)) ==
         platform::DirectoryLock::Result::Taken;
}

}  // namespace

bool take_config_lock(const std::string& directory, platform::DirectoryLock& lock, NightWait& wait) {
  if (try_lock(directory, lock)) return true;
  wait.begin();
  bool taken = false;
  for (;;) {
    if (try_lock(directory, lock)) {
      taken = true;
      break;
    }
    if (!wait.go_on()) break;
  }
  wait.end();
  return taken;
}

void WindowWait::begin() {
  winkit::WindowKit& kit = editor_.kit();
  kit.open_window(10, 10, 4, 60, dossvc::make_attribute(kBrightWhite, kBlue), winkit::frame::kDoubleLine,
                  winkit::shadow::kBottomLeft, winkit::opening::kAtOnce);
  kit.window_print(1, kNightHoldsDirectory);
  kit.window_print(2, std::string(kWaitingForNight) + " -- Esc gives up");
}

bool WindowWait::go_on() {
  return !(editor_.console().pause(std::chrono::milliseconds(200)) &&
           editor_.console().wait_key().ch == platform::ascii::Esc);
}

void WindowWait::end() { editor_.kit().close_window(); }

bool lock_for_writing(Editor& editor, platform::DirectoryLock& lock) {
  WindowWait wait(editor);
  return take_config_lock(editor.files().host_directory(), lock, wait);
}

ConfigWrite write_config_file(platform::DosFileSystem& files, NightWait& wait, std::string_view name,
                              std::string_view bytes) {
  platform::DirectoryLock lock;
  if (!take_config_lock(files.host_directory(), lock, wait)) return {ConfigWrite::Result::NightHeld, 0};
  const std::int16_t error = files.replace_file(name, bytes);
  lock.release();
  if (error != 0) return {ConfigWrite::Result::Failed, error};
  return {};
}

WriteFailure write_failure(const ConfigWrite& write, std::string_view name) {
  if (write.result == ConfigWrite::Result::NightHeld) {
    return {"Did not write " + std::string(name), "The nightly run held the directory"};
  }
  return {"Can't write " + std::string(name), platform::dos_error_title(write.error)};
}

}  // namespace bingo::cfgedit
