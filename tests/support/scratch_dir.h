#pragma once
// A fresh empty directory of its own for a test, a fuzz target or a benchmark, removed with
// everything in it when the object goes. Header-only, as the whole support library is: a
// fuzz target is built from its own source file alone.

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "support/host_files.h"

namespace bingo::testing {

class ScratchDir {
 public:
  // Under the system's temporary directory.
  ScratchDir() : ScratchDir(std::filesystem::temp_directory_path()) {}
  // Under `base`.
  explicit ScratchDir(const std::filesystem::path& base) {
#ifdef _WIN32
    // No mkdtemp: a new name until one can be made. Forward slashes, as the programs keep
    // host paths on Windows.
    for (unsigned attempt = 0;; ++attempt) {
      std::string pattern = (base / "bingo-test-XXXXXX").generic_string();
      if (_mktemp_s(pattern.data(), pattern.size() + 1) == 0 && std::filesystem::create_directory(pattern)) {
        path_ = pattern;
        break;
      }
      if (attempt > 100) throw std::runtime_error("no scratch directory under " + base.string());
    }
#else
    std::string pattern = (base / "bingo-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed under " + base.string());
    path_ = pattern;
#endif
  }
  ~ScratchDir() {
    std::error_code ignored;
    // A test may have made the directory read-only; give it back its rights first.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

  // Writes bytes to a file in the directory; reads one back ("" when missing).
  void write(const std::string& name, const std::string& bytes) const { write_host_file(path_ / name, bytes); }
  std::string read(const std::string& name) const { return read_host_file(path_ / name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

  // Empties the directory, for the next input of a fuzz target.
  void clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
      std::error_code ignored;
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }

 private:
  std::filesystem::path path_;
};

// A scratch directory in memory (/dev/shm) where the system has one to write in, for the
// fuzz targets and the season, which write files by the thousand (and a night syncs each
// file it replaces); elsewhere under the temporary directory.
class MemoryScratchDir : public ScratchDir {
 public:
  MemoryScratchDir() : ScratchDir(memory_or_temporary()) {}

 private:
  static std::filesystem::path memory_or_temporary() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }
};

}  // namespace bingo::testing
