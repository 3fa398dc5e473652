#pragma once
// The directory the editor starts in, as a DOS path: drive letter, ":\", the directory
// and a final "\" ("C:\" in a root directory).

#include <string>

#include "platform/files/dos_files.h"

namespace bingo::cfgedit {

// Empty when the DOS layer cannot name the current directory.
std::string start_directory(const platform::DosFileSystem& files);

}  // namespace bingo::cfgedit
