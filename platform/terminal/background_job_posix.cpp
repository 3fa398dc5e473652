/*
 * Compares process groups to detect a background run, and swaps the process-wide SIGTTOU
 * disposition for the lifetime of a guard object.
 */
#include "platform/terminal/background_job.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace bingo::platform {

bool in_background_of_terminal() {
  const int fd = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;  // no controlling terminal (cron, a service, setsid)
  const pid_t foreground = tcgetpgrp(fd);
  ::close(fd);
  // tcgetpgrp gives -1 when it fails, which counts as not being in the background.
  return foreground > 0 && foreground != getpgrp();
}

struct TerminalOutputStopsIgnored::Previous {
  struct sigaction action {};
};

TerminalOutputStopsIgnored::TerminalOutputStopsIgnored() : previous_(std::make_unique<Previous>()) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // The same call saves the old disposition for the destructor.
  sigaction(SIGTTOU, &ignore, &previous_->action);
}

TerminalOutputStopsIgnored::~TerminalOutputStopsIgnored() { sigaction(SIGTTOU, &previous_->action, nullptr); }

}  // namespace bingo::platform
