/*
 * Tests for a file by opening it, on a copy, since a string_view need not end in NUL.
 */
#include "cfgedit/file_present.h"

#include <string>

#include "dossvc/queries.h"

namespace bingo::cfgedit {

bool file_present(const platform::DosFileSystem& files, std::string_view name) {
  std::string terminated(name);
  terminated.push_back('\0');
  return dossvc::file_open_error(files, terminated) == 0;
}

}  // namespace bingo::cfgedit
