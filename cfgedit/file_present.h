#pragma once
// Whether a file of the current directory (or of a DOS path) can be opened, asked the
// way DOS is asked: the name followed by a NUL.

#include <string_view>

#include "platform/files/dos_files.h"

namespace bingo::cfgedit {

bool file_present(const platform::DosFileSystem& files, std::string_view name);

}  // namespace bingo::cfgedit
