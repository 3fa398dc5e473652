/*
 * Joins a drive number and a path into a directory name without checking either: 2 and "BINGO"
 * give "C:\BINGO\".
 */
#include "cfgedit/dos_directory.h"

namespace bingo::cfgedit {

std::string dos_directory_text(int drive, std::string_view below_root) {
  std::string path;
  path.push_back(static_cast<char>('A' + drive));
  path += ":\\";
  if (!below_root.empty()) {
    path += below_root;
    path.push_back('\\');
  }
  return path;
}

}  // namespace bingo::cfgedit
