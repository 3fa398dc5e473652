#include "cfgedit/config_reading.h"

#include <vector>

#include "cfgedit/file_opening.h"
#include "platform/files/dos_error_text.h"

namespace bingo::cfgedit {

namespace {

// Far more than 18 lines of at most a screen row each.
constexpr std::size_t kMostConfigBytes = 64 * 1024;

}  // namespace

ConfigRead read_config_file(const platform::DosFileSystem& files, std::string_view name) {
  ConfigRead result;
  result.name = std::string(name);
  result.what = "Can't read " + std::string(name);
  const FileOpening look = file_opening(files, name);
  if (look.opening == Opening::NotThere) {
    result.absent = true;
    return result;
  }
  // A directory that cannot be listed may hold a second spelling, and then there is no
  // telling which one the door reads.
  std::vector<std::string> spellings;
  if (const std::int16_t error = files.spellings(name, spellings); error != 0) {
    result.reason = platform::dos_error_title(platform::error_since_found(error));
    return result;
  }
  if (spellings.size() > 1) {
    for (std::size_t i = 0; i < spellings.size(); ++i) result.reason += (i == 0 ? "" : " and ") + spellings[i];
    result.reason += " are one DOS name";
    return result;
  }
  // Named as it is spelled on disk (Bingo.CFG for the DOS name Bingo.Cfg), as the sysop sees it.
  if (spellings.size() == 1) {
    result.name = spellings.front();
    result.what = "Can't read " + result.name;
  }
  if (look.opening == Opening::CannotTell) {
    result.reason = platform::dos_error_title(look.error);
    return result;
  }
  std::string bytes;
  if (const std::int16_t error = files.read_file(name, bytes, kMostConfigBytes); error != 0) {
    result.reason = platform::dos_error_title(platform::error_since_found(error));
    return result;
  }
  result.config = gamefiles::read_config(bytes);
  result.read = true;
  return result;
}

ConfigRead read_config_to_edit(const platform::DosFileSystem& files) {
  ConfigRead single = read_config_file(files, "Bingo.Cfg");
  if (!single.absent) return single;
  return read_config_file(files, "Bingo1.Cfg");
}

}  // namespace bingo::cfgedit
