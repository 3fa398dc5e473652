#pragma once
// Sleeping for a while, all of it: a signal that arrives meanwhile (the terminal's
// resize, a timer) does not cut the sleep short.

#include <chrono>

namespace bingo::platform {

void sleep_for(std::chrono::milliseconds duration);

}  // namespace bingo::platform
