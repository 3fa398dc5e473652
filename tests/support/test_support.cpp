/*
 * Makes a scratch directory for a test and moves whole files in and out of it as raw bytes. The
 * constructor settles path_, which the file calls join names to, and the destructor removes that
 * directory with whatever is left in it.
 */
#include "support/test_support.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace bingo::testing {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bingo-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the six X's in the string's own buffer, so path_ has to
  // be taken from pattern after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // A test may have made the directory read-only; give it back its rights first.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

bool ScratchDir::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

}  // namespace bingo::testing
