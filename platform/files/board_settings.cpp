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

bool setting_name(std::string_view name) {
  if (!name.starts_with("BINGO_") || name.size() == 6) return false;
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A value in double or single quotes, as EnvironmentFile= allows, loses them.
std::string_view unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string read_error(const std::string& path, int error_number) {
  return shown_host_text(path) + " cannot be read: " + std::strerror(error_number);
}

}  // namespace

std::string parse_board_settings(std::string_view bytes, std::map<std::string, std::string>& values) {
  int number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = without_blanks(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const std::size_t equals = line.find('=');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos) return where + "no \"=\"";
    const std::string_view name = without_blanks(line.substr(0, equals));
    if (!setting_name(name)) return where + "\"" + shown_host_text(name) + "\" is no setting of numdraw or cfgedit";
    values[std::string(name)] = std::string(unquoted(without_blanks(line.substr(equals + 1))));
  }
  return "";
}

BoardSettings read_board_settings(const EnvironmentLookup& environment) {
  BoardSettings board;
  const char* named = environment ? environment("BINGO_BOARD") : nullptr;
  const bool chosen = named != nullptr && named[0] != '\0';
  const std::string path = chosen ? std::string(named) : std::string(kBoardSettingsPath);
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
  if (const std::string fault = parse_board_settings(bytes, board.values); !fault.empty()) {
    board.problem = shown_host_text(path) + ", " + fault;
    board.values.clear();
    return board;
  }
  board.path = path;
  return board;
}

EnvironmentLookup with_board_settings(const EnvironmentLookup& environment, const BoardSettings& board) {
  return [environment, &board](const char* name) -> const char* {
    if (const char* value = environment ? environment(name) : nullptr; value != nullptr) return value;
    const auto found = board.values.find(name);
    return found == board.values.end() ? nullptr : found->second.c_str();
  };
}

}  // namespace bingo::platform
