#pragma once
// Whether a file of the current directory (or of a DOS path) can be opened for reading,
// asked the way DOS is asked: the name followed by a NUL. Only "no such file" or "no such
// directory" is a file that is not there. Any other failure (no permission, a link loop,
// a directory of that name, no descriptor to spare) leaves it unknown: a caller that went
// on as for a missing file would write defaults over what it could not read.

#include <cstdint>
#include <string_view>

#include "platform/files/dos_files.h"

namespace bingo::cfgedit {

enum class Opening : std::uint8_t { Opens, NotThere, CannotTell };

struct FileOpening {
  Opening opening = Opening::NotThere;
  std::int16_t error = 0;  // the open's negative DOS error when the file does not open
};

FileOpening file_opening(const platform::DosFileSystem& files, std::string_view name);

}  // namespace bingo::cfgedit
