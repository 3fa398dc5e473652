#pragma once
// A directory as the editor hands it to the help viewer and names its data places: the
// drive letter, ":\", the directories below the root and a final "\" ("C:\" for the root
// itself), so that a file name can follow it directly.

#include <string>
#include <string_view>

namespace bingo::cfgedit {

// `drive` 0 is A; `below_root` is the path under the drive's root with backslashes, empty
// for the root.
std::string dos_directory_text(int drive, std::string_view below_root);

}  // namespace bingo::cfgedit
