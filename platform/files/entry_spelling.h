#pragma once
// How the host spells an entry found under a spelling of the caller's: on Linux, where a
// name matches only itself, that spelling; on Windows, whose file systems match names
// without regard to case, the spelling the directory holds ("BINGO.HLP" found as
// "Bingo.Hlp"), so that a file replaced keeps its name as it was.

#include <string>
#include <string_view>

namespace bingo::platform {

std::string entry_spelling(const std::string& path, std::string_view asked);

}  // namespace bingo::platform
