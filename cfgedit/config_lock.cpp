#include "cfgedit/config_lock.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>

#include "dossvc/attributes.h"
#include "dossvc/pc_colours.h"
#include "platform/terminal/key.h"

namespace bingo::cfgedit {

using namespace dossvc::pc_colour;

namespace {

using Result = platform::DirectoryLock::Result;

Result try_lock(Editor& editor, platform::DirectoryLock& lock) {
  return lock.take(editor.files().host_directory(), platform::DirectoryLock::Mode::Shared, std::chrono::milliseconds(0));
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
    const std::size_t room = std::min(shown.size(), fixed + 4 < kWidth ? kWidth - fixed - 3 : std::size_t{1});
    shown = "..." + shown.substr(shown.size() - room);
  }
  return std::string(kStart) + shown + reason;
}

}  // namespace

bool lock_for_writing(Editor& editor, platform::DirectoryLock& lock, std::string& why_not) {
  auto refused = [&](Result result) {
    if (result != Result::Failed && result != Result::Unavailable) return false;
    why_not = cannot_lock(editor.files().host_directory(), lock.error());
    return true;
  };
  const Result first = try_lock(editor, lock);
  if (first == Result::Taken) return true;
  if (refused(first)) return false;
  why_not = "The nightly run held the directory";
  winkit::WindowKit& kit = editor.kit();
  kit.open_window(10, 10, 4, 60, dossvc::make_attribute(kBrightWhite, kBlue), winkit::frame::kDoubleLine,
                  winkit::shadow::kBottomLeft, winkit::opening::kAtOnce);
  kit.window_print(1, "The nightly run is using this directory.");
  kit.window_print(2, "Waiting for it to end -- Esc gives up");
  bool taken = false;
  for (;;) {
    const Result result = try_lock(editor, lock);
    if (result == Result::Taken) {
      taken = true;
      break;
    }
    if (refused(result)) break;
    if (editor.console().pause(std::chrono::milliseconds(200)) &&
        editor.console().wait_key().ch == platform::ascii::Esc) {
      break;
    }
  }
  kit.close_window();
  return taken;
}

}  // namespace bingo::cfgedit
