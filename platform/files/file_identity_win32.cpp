#include "platform/files/transaction_journal.h"

#include "platform/files/win32_file_information.h"

namespace bingo::platform {

// The volume's serial number and the file's index name the file as st_dev and st_ino do;
// the last write, kept in 100 ns ticks since 1601, is given from 1970 as on Linux.
FileIdentity identity_at(const std::string& path) {
  FileIdentity identity;
  const Win32FileInformation info = win32_file_information(path);
  if (!info.present) return identity;
  constexpr std::int64_t kTicksTo1970 = 116444736000000000LL;
  const auto since_1970 = static_cast<std::int64_t>(info.written) - kTicksTo1970;
  identity.present = true;
  identity.device = info.volume;
  identity.inode = info.index;
  identity.size = info.size;
  identity.modified_seconds = since_1970 / 10000000;
  identity.modified_nanoseconds = since_1970 % 10000000 * 100;
  return identity;
}

}  // namespace bingo::platform
