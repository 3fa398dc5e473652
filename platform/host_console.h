#pragma once
// The console the programs open: the real terminal when there is one to draw on,
// otherwise the no-terminal console (cron, a pipe, a file, TERM unset or dumb).

#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/presenter.h"
#include "platform/terminal_family.h"

namespace bingo::platform {

// What the choice depends on, as read from the process's environment.
struct HostEnvironment {
  bool stdout_is_terminal = false;
  std::optional<std::string> term;       // TERM
  std::optional<std::string> colorterm;  // COLORTERM
  std::string codeset;                   // nl_langinfo(CODESET) in the user's LC_CTYPE
  TerminalHints hints{};                 // what tells terminals of one TERM apart
};

struct HostChoice {
  bool terminal = false;
  TerminalCapabilities caps;
  friend bool operator==(const HostChoice&, const HostChoice&) = default;
};

HostChoice choose_host_console(const HostEnvironment& env);
// The environment of this process (the locale is read and put back as it was).
HostEnvironment current_host_environment();

std::unique_ptr<Console> open_host_console();

}  // namespace bingo::platform
