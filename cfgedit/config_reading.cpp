/*
 * Picks the configuration file to load and reads it into a Config. Failures come back as text in
 * the result and are not shown here, so a caller has to check `read` before it uses `config`.
 */
#include "cfgedit/config_reading.h"

#include <vector>

#include "cfgedit/file_present.h"
#include "platform/files/dos_error_text.h"

namespace bingo::cfgedit {

namespace {

// Far more than 18 lines of at most a screen row each.
constexpr std::size_t kMostConfigBytes = 64 * 1024;

}  // namespace

std::string_view config_to_edit(const platform::DosFileSystem& files) {
  if (file_present(files, "Bingo.Cfg")) return "Bingo.Cfg";
  if (file_present(files, "Bingo1.Cfg")) return "Bingo1.Cfg";
  return {};
}

ConfigRead read_config_file(const platform::DosFileSystem& files, std::string_view name) {
  ConfigRead result;
  result.what = "Can't read " + std::string(name);
  // Checked before the read, so that neither spelling is opened by chance. Host files X and Y give
  // the reason "X and Y are one DOS name".
  if (const std::vector<std::string> spellings = files.spellings(name); spellings.size() > 1) {
    for (std::size_t i = 0; i < spellings.size(); ++i) result.reason += (i == 0 ? "" : " and ") + spellings[i];
    result.reason += " are one DOS name";
    return result;
  }
  std::string bytes;
  if (const std::int16_t error = files.read_file(name, bytes, kMostConfigBytes); error != 0) {
    result.reason = platform::dos_error_title(error);
    return result;
  }
  // Reached only when the whole file was read; on every earlier return `config` still holds its
  // defaults.
  result.config = gamefiles::read_config(bytes);
  result.read = true;
  return result;
}

}  // namespace bingo::cfgedit
