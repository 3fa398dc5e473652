#pragma once
// The installed data directory (menu and help files) named as a DOS directory through
// the drive mapping, so that the menu loader and the help viewer can reach it.

#include <string>
#include <string_view>

#include "platform/dos_files.h"

namespace bingo::cfgedit {

// "C:\USR\SHARE\BINGO\" style: drive letter, ":\", the components joined by "\", a final
// "\". Empty when no drive holds the directory.
std::string dos_directory_of(const platform::DriveMap& drives, std::string_view host_directory);

}  // namespace bingo::cfgedit
