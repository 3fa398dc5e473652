#pragma once
// What a first look finds of a file of the current directory (or of a DOS path), asked
// the way DOS is asked: the name followed by a NUL. Only "no such file" or "no such
// directory" is a file that is not there. Any other failure (no permission, a link loop,
// a directory of that name, no descriptor to spare) leaves it unknown: a caller that went
// on as for a missing file would write defaults over what it could not read.

#include <cstdint>
#include <string_view>

#include "platform/files/dos_files.h"

namespace bingo::cfgedit {

enum class Presence : std::uint8_t { There, NotThere, CannotTell };

struct FilePresence {
  Presence presence = Presence::NotThere;
  std::int16_t error = 0;  // the open's negative DOS error when the file is not There
};

FilePresence file_presence(const platform::DosFileSystem& files, std::string_view name);

}  // namespace bingo::cfgedit
