/*
 * Sorts the DOS error of a trial open into opens, not there or cannot tell, and hands the error
 * back with the answer.
 */
#include "cfgedit/file_opening.h"

#include <string>

#include "dossvc/queries.h"

namespace bingo::cfgedit {

FileOpening file_opening(const platform::DosFileSystem& files, std::string_view name) {
  std::string terminated(name);
  terminated.push_back('\0');
  const std::int16_t error = dossvc::file_open_error(files, terminated);
  if (error == 0) return {Opening::Opens, 0};
  return {platform::means_not_there(error) ? Opening::NotThere : Opening::CannotTell, error};
}

}  // namespace bingo::cfgedit
