#include "cfgedit/data_directory.h"

#include "platform/drive_map.h"

namespace bingo::cfgedit {

std::string dos_directory_of(const platform::DriveMap& drives, std::string_view host_directory) {
  std::string rest;
  const int drive = platform::drive_of_host_path(drives, platform::tidy_host_path(host_directory), rest);
  if (drive < 0) return {};
  std::string path;
  path.push_back(static_cast<char>('A' + drive));
  path += ":\\";
  for (char c : rest) path.push_back(c == '/' ? '\\' : c);
  if (!rest.empty()) path.push_back('\\');
  return path;
}

}  // namespace bingo::cfgedit
