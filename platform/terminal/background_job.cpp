/*
 * Detects a run in the terminal's background and, for an object's lifetime, keeps SIGTTOU from
 * stopping the process.
 */
#include "platform/terminal/background_job.h"

#include <fcntl.h>
#include <unistd.h>

namespace bingo::platform {

bool in_background_of_terminal() {
  const int fd = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;  // no controlling terminal (cron, a service, setsid)
  const pid_t foreground = tcgetpgrp(fd);
  ::close(fd);
  // A failed tcgetpgrp gives -1, which counts as not in the background.
  return foreground > 0 && foreground != getpgrp();
}

TerminalOutputStopsIgnored::TerminalOutputStopsIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTTOU, &ignore, &previous_);
}

TerminalOutputStopsIgnored::~TerminalOutputStopsIgnored() { sigaction(SIGTTOU, &previous_, nullptr); }

}  // namespace bingo::platform
