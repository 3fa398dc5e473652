/*
 * Hands back the asked spelling without looking at the disk.
 */
#include "platform/files/entry_spelling.h"

namespace bingo::platform {

std::string entry_spelling(const std::string& /*path*/, std::string_view asked) { return std::string(asked); }

}  // namespace bingo::platform
