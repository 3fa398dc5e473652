#include "platform/terminal/background_job.h"

namespace bingo::platform {

// A Windows console has no foreground job: every program attached to it may read and
// write it, and none is stopped for it.
bool in_background_of_terminal() { return false; }

struct TerminalOutputStopsIgnored::Previous {};

TerminalOutputStopsIgnored::TerminalOutputStopsIgnored() = default;
TerminalOutputStopsIgnored::~TerminalOutputStopsIgnored() = default;

}  // namespace bingo::platform
