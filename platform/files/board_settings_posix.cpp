/*
 * Finds the settings file, opens it once and makes every check on that open descriptor, so the
 * file judged is the file read. A missing default file gives empty settings without a problem,
 * while a failed check fills in the problem and skips the parse. Bytes that pass go to
 * board_settings_read.
 */
#include "platform/files/board_settings.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/shown_text.h"
#include "platform/host/read_all.h"

namespace bingo::platform {

namespace {

constexpr std::size_t kMostBytes = 64 * 1024;

std::string read_error(const std::string& path, int error_number) {
  return shown_host_text(path) + " cannot be read: " + std::strerror(error_number);
}

}  // namespace

BoardSettings read_board_settings(const EnvironmentLookup& environment) {
  BoardSettings board;
  const char* named = environment ? environment("BINGO_BOARD") : nullptr;
  // An empty BINGO_BOARD counts as unset, so the default path applies and may be missing.
  const bool chosen = named != nullptr && named[0] != '\0';
  const std::string path = chosen ? std::string(named) : std::string(kBoardSettingsPath);
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // Only the default file may be missing; one that cannot be read is no missing file.
    if (errno != ENOENT || chosen) board.problem = read_error(path, errno);
    return board;
  }
  struct stat info {};
  std::string bytes;
  if (::fstat(fd, &info) != 0) {
    board.problem = read_error(path, errno);
  } else if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMostBytes) {
    board.problem = shown_host_text(path) + " is no settings file (not a regular file, or too large)";
  } else if (::geteuid() == 0 && (info.st_uid != 0 || (info.st_mode & 022) != 0)) {
    board.problem = shown_host_text(path) + " can be written by another account than root, so root does not read it";
  } else {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // A read that fails part-way ends the file there, as its end does.
    read_all(fd, bytes.data(), bytes.size(), got);
    bytes.resize(got);
  }
  ::close(fd);
  if (!board.problem.empty()) return board;
  return board_settings_read(path, bytes);
}

}  // namespace bingo::platform
