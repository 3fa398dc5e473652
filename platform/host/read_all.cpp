/*
 * Both forms loop over read(2), one into a buffer of fixed size, the other into a string that
 * grows until the end is found or the limit is passed.
 */
#include "platform/host/read_all.h"

#include <cerrno>

#include <unistd.h>

#include "platform/host/dos_error_codes.h"

namespace bingo::platform {

std::int16_t read_all(int fd, void* buffer, std::size_t count, std::size_t& got) {
  got = 0;
  char* const bytes = static_cast<char*>(buffer);
  while (got < count) {
    const ssize_t n = ::read(fd, bytes + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return dos_error_from_errno(errno);
    // The end of the file is no error: 0 is returned with `got` below `count`, so the caller must
    // compare the two.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

std::int16_t read_all(int fd, std::string& bytes, std::size_t expected, std::size_t most) {
  bytes.clear();
  std::size_t asked = expected + 1;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + asked);
    const ssize_t n = ::read(fd, bytes.data() + had, asked);
    // Cut back to what arrived before the result is judged, so neither a retry nor an error leaves
    // zero filler in `bytes`.
    bytes.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return dos_error_from_errno(errno);
    if (bytes.size() > most) return -dos_error::kFileTooLarge;
    if (static_cast<std::size_t>(n) < asked) return 0;
    // The file grew past the size it was expected to have: it is read on in blocks.
    asked = 65536;
  }
}

}  // namespace bingo::platform
