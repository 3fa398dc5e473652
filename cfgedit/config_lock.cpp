#include "cfgedit/config_lock.h"

#include <chrono>

#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"
#include "platform/terminal/key.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;

namespace {

bool try_lock(Editor& editor, platform::DirectoryLock& lock) {
  return lock.take(editor.files().host_directory(), platform::DirectoryLock::Mode::Shared,
                   std::chrono::milliseconds(0)) == platform::DirectoryLock::Result::Taken;
}

}  // namespace

bool lock_for_writing(Editor& editor, platform::DirectoryLock& lock) {
  if (try_lock(editor, lock)) return true;
  winkit::WindowKit& kit = editor.kit();
  kit.open_window(10, 10, 4, 60, dossvc::make_attribute(kBrightWhite, kBlue), winkit::frame::kDoubleLine,
                  winkit::shadow::kBottomLeft, winkit::opening::kAtOnce);
  kit.window_print(1, "The nightly run is using this directory.");
  kit.window_print(2, "Waiting for it to end -- Esc gives up");
  bool taken = false;
  for (;;) {
    if (try_lock(editor, lock)) {
      taken = true;
      break;
    }
    // A key or a click ended the pause; only Esc gives up.
    if (editor.console().pause(std::chrono::milliseconds(200)) &&
        editor.console().wait_key_or_click() == platform::Input(platform::Key::character(platform::ascii::Esc))) {
      break;
    }
  }
  kit.close_window();
  return taken;
}

}  // namespace bingo::cfgedit
