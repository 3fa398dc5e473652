/*
 * Lists a directory with the Win32 find calls and looks up each entry's file index by its path. A
 * search that stops for any reason but the end of the names gives an error and an empty list,
 * never a partial one.
 */
#include "platform/files/directory_listing.h"

#include <windows.h>

#include "platform/host/wide_text.h"
#include "platform/host/win32_errors.h"
#include "platform/files/win32_file_information.h"

namespace bingo::platform {

std::vector<ListedEntry> list_directory(const std::string& directory) {
  std::vector<ListedEntry> entries;
  list_directory(directory, entries);
  return entries;
}

// FindFirstFileW lists the names; each entry's file index (Windows' inode) is read from
// the entry itself, since the listing gives none.
std::int16_t list_directory(const std::string& directory, std::vector<ListedEntry>& entries) {
  entries.clear();
  std::string prefix = directory;
  if (prefix.empty() || prefix.back() != '/') prefix.push_back('/');
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(wide_text(prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return dos_error_from_win32(::GetLastError());
  // The loop tests at its end because FindFirstFileW has already filled in the first entry.
  do {
    const std::string name = utf8_text(found.cFileName);
    entries.push_back({name, win32_file_information(prefix + name).index});
  } while (::FindNextFileW(search, &found));
  // FindNextFileW returns false at the end as well as on failure, so the last error decides; it is
  // read before FindClose can change it.
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  if (error == ERROR_NO_MORE_FILES) return 0;
  entries.clear();
  return dos_error_from_win32(error);
}

}  // namespace bingo::platform
