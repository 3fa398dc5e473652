/*
 * Checks the words given for a failed file call, first from the error code alone and then with the
 * host path, which can give a closer reason. The codes go in negated, as the file calls return
 * them.
 */
#include "platform/files/dos_error_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

// Each cause the host can give is named in words; DOS's number never stands alone where
// the cause is known.
TEST(DosErrorText, NamesTheHostsCause) {
  const struct {
    int error_number;
    const char* phrase;
  } kCases[] = {
      {EMFILE, "too many open files (see ulimit -n)"},
      {EFBIG, "larger than the file-size limit allows (see ulimit -f)"},
      {ENOSPC, "disk full"},
      {EACCES, "access denied"},
  };
  for (const auto& k : kCases) EXPECT_EQ(dos_error_phrase(dos_error_from_errno(k.error_number)), k.phrase) << k.error_number;
}

TEST(DosErrorText, AccessDeniedOnADirectorySaysSo) {
  testing::ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "Bingo.Bul");
  dir.write("Winners", "");
  const std::int16_t denied = -dos_error::kAccessDenied;
  EXPECT_EQ(host_error_phrase(denied, (dir.path() / "Bingo.Bul").string()), "it is a directory, not a file");
  EXPECT_EQ(host_error_phrase(denied, (dir.path() / "Winners").string()), "access denied");
  // Without a path there is nothing to look up, so the general phrase stays.
  EXPECT_EQ(host_error_phrase(denied, ""), "access denied");
  // The path names a directory here too, but only an access error is put down to that; a full disk
  // keeps its own words.
  EXPECT_EQ(host_error_phrase(-dos_error::kDiskFull, (dir.path() / "Bingo.Bul").string()), "disk full");
}

}  // namespace
}  // namespace bingo::platform
