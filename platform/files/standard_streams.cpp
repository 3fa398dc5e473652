/*
 * Compares two descriptors by the identity descriptor_status reports, answering false when either
 * has no file, and ties the header's stream numbers to those of unistd.h.
 */
#include "platform/files/standard_streams.h"

#include <unistd.h>

#include "platform/files/file_status.h"

namespace bingo::platform {

static_assert(kStandardInput == STDIN_FILENO && kStandardOutput == STDOUT_FILENO && kStandardError == STDERR_FILENO);

bool same_open_file(int first, int second) {
  const FileStatus a = descriptor_status(first);
  const FileStatus b = descriptor_status(second);
  return a.exists && b.exists && a.identity == b.identity;
}

}  // namespace bingo::platform
