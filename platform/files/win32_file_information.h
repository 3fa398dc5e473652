#pragma once
// What Windows tells of the file at a path, read through a handle opened for no access at
// all (so that no sharing mode of another program's stands in the way), a final link
// followed or not: the volume and the file's index on it, which together name one file as
// st_dev and st_ino do on Linux (a hard link shares them), its size and its last write.
// Windows only.

#include <cstdint>
#include <string>

namespace bingo::platform {

struct Win32FileInformation {
  bool present = false;
  bool directory = false;
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  std::uint64_t size = 0;
  std::uint64_t written = 0;  // the last write, in 100 ns ticks since 1601 (FILETIME)
};

Win32FileInformation win32_file_information(const std::string& path, bool follow = false);
// The same of an open handle (HANDLE); nothing present for one that is no disk file.
Win32FileInformation win32_handle_information(void* handle);

}  // namespace bingo::platform
