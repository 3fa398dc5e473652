/*
 * Tries to open the named file and reports it as there, not there or unknown, keeping the DOS
 * error for the caller's message.
 */
#include "cfgedit/file_present.h"

#include <string>

#include "dossvc/queries.h"

namespace bingo::cfgedit {

FilePresence file_presence(const platform::DosFileSystem& files, std::string_view name) {
  std::string terminated(name);
  terminated.push_back('\0');
  const std::int16_t error = dossvc::file_open_error(files, terminated);
  if (error == 0) return {Presence::There, 0};
  return {platform::means_not_there(error) ? Presence::NotThere : Presence::CannotTell, error};
}

}  // namespace bingo::cfgedit
