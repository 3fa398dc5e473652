/*
 * Tells temporaries from other directory entries by name alone.
 */
#include "platform/files/replacement_files.h"

namespace bingo::platform {

bool is_temporary_name(std::string_view leaf) {
  constexpr std::string_view kPrefix = ".bingo-";
  constexpr std::string_view kSuffix = ".tmp";
  // Strictly longer, so ".bingo-.tmp", 11 characters with nothing between, is refused.
  return leaf.size() > kPrefix.size() + kSuffix.size() && leaf.starts_with(kPrefix) && leaf.ends_with(kSuffix);
}

}  // namespace bingo::platform
