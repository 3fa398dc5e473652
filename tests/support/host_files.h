#pragma once
// Files of a host directory as the tests read and write them: whole, and by their DOS
// names, which match without regard to letter case (the programs may have respelled one).

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace bingo::testing {

// The file's bytes, "" when it cannot be read.
inline std::string read_host_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file made or replaced with exactly these bytes.
inline void write_host_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The entries of a directory that `keep` takes, by their names in lower case: a regular
// file with its bytes, any other entry (a directory, a FIFO) with none, never opened.
using FilesByDosName = std::map<std::string, std::string>;

template <class Keep>
FilesByDosName files_by_dos_name(const std::filesystem::path& dir, Keep keep) {
  FilesByDosName entries;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!keep(entry)) continue;
    std::string& bytes = entries[lower_case(entry.path().filename().string())];
    bytes = entry.is_regular_file() ? read_host_file(entry.path()) : std::string();
  }
  return entries;
}

inline FilesByDosName files_by_dos_name(const std::filesystem::path& dir) {
  return files_by_dos_name(dir, [](const std::filesystem::directory_entry&) { return true; });
}

// The entry of the directory that has `name` under any spelling, or dir / name when none
// has (where a new file of that name goes).
inline std::filesystem::path path_by_dos_name(const std::filesystem::path& dir, std::string_view name) {
  const std::string wanted = lower_case(std::string(name));
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (lower_case(entry.path().filename().string()) == wanted) return entry.path();
  }
  return dir / name;
}

// The bytes of the regular file that has `name` under any spelling; nothing when none has.
inline std::optional<std::string> read_dos_file(const std::filesystem::path& dir, std::string_view name) {
  const std::string wanted = lower_case(std::string(name));
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && lower_case(entry.path().filename().string()) == wanted) {
      return read_host_file(entry.path());
    }
  }
  return std::nullopt;
}

}  // namespace bingo::testing
