#include "cfgedit/start_directory.h"

#include "cfgedit/dos_directory.h"
#include "cfgedit/text_values.h"
#include "dossvc/queries.h"

namespace bingo::cfgedit {

std::string start_directory(const platform::DosFileSystem& files) {
  const std::int16_t drive = dossvc::get_drive(files);
  if (drive < 0 || drive > 25) return {};
  std::string buffer(65, ' ');
  if (dossvc::get_directory(files, static_cast<std::int16_t>(drive + 1), buffer) != 0) return {};
  // The directory comes back ended by a NUL; what follows it is the buffer's filling.
  return dos_directory_text(drive, trimmed(buffer.substr(0, buffer.find('\0'))));
}

}  // namespace bingo::cfgedit
