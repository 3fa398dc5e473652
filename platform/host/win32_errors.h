#pragma once
// The negative DOS error code for a Win32 error (GetLastError). Win32 keeps DOS's own
// numbers for the errors DOS had (2 file not found, 5 access denied, 32 sharing
// violation, 80 file exists), so most pass through; the later ones that mean the same are
// folded onto them. Windows only.

#include <cstdint>

namespace bingo::platform {

std::int16_t dos_error_from_win32(unsigned long error);

}  // namespace bingo::platform
