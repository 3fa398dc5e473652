#pragma once
// The host path of the running program's own file, links followed ("" when the host does
// not tell): on Linux /proc/self/exe, on Windows the module's file name.

#include <string>

namespace bingo::platform {

std::string program_path();

}  // namespace bingo::platform
