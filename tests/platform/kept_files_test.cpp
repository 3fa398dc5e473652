// The state directory of a game and the files kept in it: created private, never reached
// through a link or a directory others may enter, and an old file kept as a link where the
// file system allows it, else as a copy with its mode.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "platform/files/kept_files.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

namespace fs = std::filesystem;
using bingo::testing::read_host_file;
using bingo::testing::ScratchDir;
using bingo::testing::write_host_file;

// Reads the link itself, not what it points to. The mask drops the file type and keeps the
// permission, setuid, setgid and sticky bits. A path that cannot be examined gives 0, which
// matches no mode expected in these tests.
mode_t mode_of(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(KeptFiles, TheDirectoryIsCreatedWithItsParentsForThisAccountAlone) {
  ScratchDir root;
  const fs::path state = root.path() / "home" / ".local" / "state" / "bingo";
  DirectoryHandle directory;
  std::string failed;
  ASSERT_EQ(open_private_directory(state.string(), "srv%2Fbingo", true, directory, failed), 0) << failed;
  EXPECT_EQ(mode_of(state), 0700u);
  // The percent sign is ordinary text in the leaf: were %2F turned into a slash, this path would
  // not exist.
  EXPECT_EQ(mode_of(state / "srv%2Fbingo"), 0700u);
  DirectoryHandle again;
  // With creation switched off, a directory that is already there still opens, while a missing one
  // is reported and not made.
  EXPECT_EQ(open_private_directory(state.string(), "srv%2Fbingo", false, again, failed), 0);
  DirectoryHandle missing;
  EXPECT_EQ(open_private_directory(state.string(), "other", false, missing, failed), -dos_error::kFileNotFound);
}

TEST(KeptFiles, ALinkOrADirectoryOthersMayEnterIsRefused) {
  ScratchDir root;
  ScratchDir elsewhere;
  fs::create_directory_symlink(elsewhere.path(), root.path() / "planted");
  fs::create_directory(root.path() / "open");
  ::chmod((root.path() / "open").c_str(), 0770);
  write_host_file(root.path() / "file", "");
  // Creation is asked for, yet each name is already taken by something unfit: a link, a directory
  // its group may enter, and a plain file. None may be accepted or replaced, and the handle must
  // stay closed.
  for (const char* leaf : {"planted", "open", "file"}) {
    DirectoryHandle directory;
    std::string failed;
    EXPECT_EQ(open_private_directory(root.str(), leaf, true, directory, failed), -dos_error::kAccessDenied) << leaf;
    EXPECT_FALSE(directory.open()) << leaf;
  }
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST(KeptFiles, AnOldFileIsKeptAsALinkAndOtherwiseAsACopyWithItsMode) {
  ScratchDir root;
  DirectoryHandle directory;
  std::string failed;
  ASSERT_EQ(open_private_directory(root.str(), "kept", true, directory, failed), 0);
  write_host_file(root.path() / "Bingo.000", "old stats");
  ::chmod((root.path() / "Bingo.000").c_str(), 0640);
  bool linked = false;
  ASSERT_EQ(keep_file(directory, "1", (root.path() / "Bingo.000").string(), linked), 0);
  EXPECT_TRUE(linked);
  // Two names now lead to the same inode, the game's own and the kept one, so no bytes were
  // copied.
  EXPECT_EQ(fs::hard_link_count(root.path() / "Bingo.000"), 2u);

  // A file of another file system cannot be linked: it is copied.
  const fs::path other = "/dev/shm";
  struct stat here {};
  struct stat there {};
  // Equal device numbers mean one file system, where a link could succeed and the copy would go
  // untested. The link checks above have already run by the time this skips.
  if (::stat(root.path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm to copy from";
  }
  ScratchDir foreign(other);
  write_host_file(foreign.path() / "Winners", "old scores");
  ::chmod((foreign.path() / "Winners").c_str(), 0604);
  ASSERT_EQ(keep_file(directory, "2", (foreign.path() / "Winners").string(), linked), 0);
  EXPECT_FALSE(linked);
  EXPECT_EQ(read_host_file(root.path() / "kept" / "2"), "old scores");
  // 0604 differs from the 0600 that replace_file_at gives its files, so this shows the mode came
  // from the source.
  EXPECT_EQ(mode_of(root.path() / "kept" / "2"), 0604u);
}

TEST(KeptFiles, AFileReplacedWholeLeavesNoTemporary) {
  ScratchDir root;
  DirectoryHandle directory;
  std::string failed;
  ASSERT_EQ(open_private_directory(root.str(), "kept", true, directory, failed), 0);
  ASSERT_EQ(replace_file_at(directory, "night.record", "first"), 0);
  // The second call finds the name taken and must replace the whole content, not fail or append.
  ASSERT_EQ(replace_file_at(directory, "night.record", "second"), 0);
  EXPECT_EQ(read_host_file(root.path() / "kept" / "night.record"), "second");
  EXPECT_EQ(mode_of(root.path() / "kept" / "night.record"), 0600u);
  // The neighbouring .new name must be free again after both replacements.
  EXPECT_FALSE(fs::exists(root.path() / "kept" / "night.record.new"));
  ASSERT_EQ(remove_file_at(directory, "night.record"), 0);
  EXPECT_EQ(remove_file_at(directory, "night.record"), 0) << "a file already gone is no failure";
}

}  // namespace
}  // namespace bingo::platform
