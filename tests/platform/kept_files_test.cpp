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

// lstat reports on a link itself rather than on its target. The mask drops the file type bits, so
// a regular file's 0100600 comes back as 0600. A path that can't be examined gives 0, which fails
// every comparison here, as they all expect a non-zero mode.
mode_t mode_of(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// None of the directories below the scratch root exist yet, so one call has to make the whole
// chain. The mode is checked on the state directory as well as on the leaf, whose "%2F" must reach
// the disk as those three characters.
TEST(KeptFiles, TheDirectoryIsCreatedWithItsParentsForThisAccountAlone) {
  ScratchDir root;
  const fs::path state = root.path() / "home" / ".local" / "state" / "bingo";
  DirectoryHandle directory;
  std::string failed;
  ASSERT_EQ(open_private_directory(state.string(), "srv%2Fbingo", true, directory, failed), 0) << failed;
  EXPECT_EQ(mode_of(state), 0700u);
  EXPECT_EQ(mode_of(state / "srv%2Fbingo"), 0700u);
  DirectoryHandle again;
  // With the create flag false, an existing directory still opens, while a name that isn't there
  // comes back as a negated DOS error.
  EXPECT_EQ(open_private_directory(state.string(), "srv%2Fbingo", false, again, failed), 0);
  DirectoryHandle missing;
  EXPECT_EQ(open_private_directory(state.string(), "other", false, missing, failed), -dos_error::kFileNotFound);
}

// Each leaf is tried with creation allowed, so the refusal must come from what already stands
// under the name: a link to a directory, a directory with group access, or a plain file.
TEST(KeptFiles, ALinkOrADirectoryOthersMayEnterIsRefused) {
  ScratchDir root;
  ScratchDir elsewhere;
  fs::create_directory_symlink(elsewhere.path(), root.path() / "planted");
  // The mode create_directory gives is cut by the umask, so the chmod after it sets the group bits
  // explicitly.
  fs::create_directory(root.path() / "open");
  ::chmod((root.path() / "open").c_str(), 0770);
  write_host_file(root.path() / "file", "");
  for (const char* leaf : {"planted", "open", "file"}) {
    DirectoryHandle directory;
    std::string failed;
    EXPECT_EQ(open_private_directory(root.str(), leaf, true, directory, failed), -dos_error::kAccessDenied) << leaf;
    EXPECT_FALSE(directory.open()) << leaf;
  }
  // Had the link been followed, whatever was created through it would show up in this directory.
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// The branches share one directory and one KeptFile, so each call must set the result fields
// afresh. The numbers "1" to "4" are the names given to the kept files.
TEST(KeptFiles, AnOldFileIsKeptAsALinkAndOtherwiseAsACopyWithItsMode) {
  ScratchDir root;
  DirectoryHandle directory;
  std::string failed;
  ASSERT_EQ(open_private_directory(root.str(), "kept", true, directory, failed), 0);
  write_host_file(root.path() / "Bingo.000", "old stats");
  ::chmod((root.path() / "Bingo.000").c_str(), 0640);
  KeptFile kept;
  ASSERT_EQ(keep_file(directory, "1", (root.path() / "Bingo.000").string(), 1000, kept), 0);
  EXPECT_TRUE(kept.linked);
  EXPECT_FALSE(kept.absent);
  EXPECT_EQ(kept.mode & 07777, 0640u);
  EXPECT_EQ(kept.owner, ::geteuid());
  // Two names now lead to the same inode: the original and "1" in the kept directory. A copy would
  // leave the count at 1.
  EXPECT_EQ(fs::hard_link_count(root.path() / "Bingo.000"), 2u);
  EXPECT_EQ(kept.bytes, "old stats");

  // Nothing there keeps nothing; a link, a directory or a file over the bound is refused
  // and leaves nothing behind.
  ASSERT_EQ(keep_file(directory, "3", (root.path() / "Bingo.Win").string(), 1000, kept), 0);
  EXPECT_TRUE(kept.absent);
  fs::create_symlink(root.path() / "Bingo.000", root.path() / "Bingo.Bul");
  fs::create_directory(root.path() / "Bingo.001");
  // The bound here is 4 bytes. "old stats" has 9, so Bingo.000, which was kept without trouble
  // under a bound of 1000, is now refused for its length.
  for (const char* leaf : {"Bingo.Bul", "Bingo.001", "Bingo.000"}) {
    EXPECT_NE(keep_file(directory, "4", (root.path() / leaf).string(), 4, kept), 0) << leaf;
    // symlink_status doesn't follow links, so even a dangling link left under the name "4" would
    // be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root.path() / "kept" / "4"))) << leaf;
  }

  // A file of another file system cannot be linked: it is copied.
  const fs::path other = "/dev/shm";
  struct stat here {};
  struct stat there {};
  // Equal device numbers mean a hard link could succeed and the copy would go untested. The skip
  // ends the test here, after the link and refusal checks have run.
  if (::stat(root.path().c_str(), &here) != 0 || ::stat(other.c_str(), &there) != 0 || here.st_dev == there.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm to copy from";
  }
  ScratchDir foreign(other);
  write_host_file(foreign.path() / "Winners", "old scores");
  ::chmod((foreign.path() / "Winners").c_str(), 0604);
  ASSERT_EQ(keep_file(directory, "2", (foreign.path() / "Winners").string(), 1000, kept), 0);
  EXPECT_FALSE(kept.linked);
  EXPECT_EQ(kept.bytes, "old scores");
  EXPECT_EQ(read_host_file(root.path() / "kept" / "2"), "old scores");
  // 0604 differs from the 0600 of a private file, so the mode must have come from the source.
  EXPECT_EQ(mode_of(root.path() / "kept" / "2"), 0604u);
}

// The record goes through its whole life under one name: absent, created, partly overwritten,
// rewritten shorter, removed, and finally replaced by a link.
TEST(KeptFiles, AFileRewrittenInPlaceKeepsItsInodeAndTakesTheNewLength) {
  ScratchDir root;
  DirectoryHandle directory;
  std::string failed;
  ASSERT_EQ(open_private_directory(root.str(), "kept", true, directory, failed), 0);
  const fs::path record = root.path() / "kept" / "night.record";
  EXPECT_EQ(overwrite_start_at(directory, "night.record", "void\n"), 0) << "nothing there is left so";
  EXPECT_FALSE(fs::exists(record));
  ASSERT_EQ(rewrite_file_at(directory, "night.record", "a longer first record"), 0);
  EXPECT_EQ(mode_of(record), 0600u);
  struct stat before {};
  ASSERT_EQ(::stat(record.c_str(), &before), 0);
  ASSERT_EQ(overwrite_start_at(directory, "night.record", "void\n"), 0);
  // Only the first five bytes change: "void\n" covers "a lon" and the other 16 of the 21 bytes
  // stay.
  EXPECT_EQ(read_host_file(record), "void\nger first record");
  // Six bytes replace 21, so the file must also be cut; without that it would read "seconder first
  // record".
  ASSERT_EQ(rewrite_file_at(directory, "night.record", "second"), 0);
  EXPECT_EQ(read_host_file(record), "second");
  struct stat after {};
  ASSERT_EQ(::stat(record.c_str(), &after), 0);
  // The same inode shows that the file was written in place, not replaced by a new one renamed
  // over it.
  EXPECT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(remove_file_at(directory, "night.record"), 0);
  EXPECT_EQ(remove_file_at(directory, "night.record"), 0) << "a file already gone is no failure";
  // A link planted in its place is neither followed nor written through.
  write_host_file(root.path() / "elsewhere", "theirs");
  // The record was removed above, which frees its name; create_symlink fails on a name that
  // exists.
  fs::create_symlink(root.path() / "elsewhere", record);
  EXPECT_NE(rewrite_file_at(directory, "night.record", "mine"), 0);
  EXPECT_NE(overwrite_start_at(directory, "night.record", "void\n"), 0);
  EXPECT_EQ(read_host_file(root.path() / "elsewhere"), "theirs");
}

// Each variant differs from the original in one way: a byte added, a byte lost, two bytes swapped,
// one bit flipped, the first eight bytes moved to the end, or everything gone.
TEST(KeptFiles, TheWordSumTellsEveryKindOfChange) {
  const std::string file = "Player Number 7\r\n  5 \r\n  0 \r\n 12  25  33  51  70 \r\n";
  std::string swapped = file;
  // 'P' and 'u', eight bytes apart, trade places. The length and the total of the bytes stay the
  // same, so a plain byte sum would miss it.
  std::swap(swapped[0], swapped[8]);
  std::string flipped = file;
  // The third byte from the end is the space before "\r\n"; flipping its lowest bit turns 0x20
  // into 0x21.
  flipped[file.size() - 3] ^= 0x01;
  const std::string cases[] = {file + '\0', file.substr(0, file.size() - 1), swapped, flipped,
                               file.substr(8) + file.substr(0, 8), std::string()};
  for (const std::string& other : cases) EXPECT_NE(word_checksum(other), word_checksum(file)) << other;
  // Zero bytes add nothing to a plain sum, so the length has to affect the result too.
  EXPECT_NE(word_checksum(std::string(1, '\0')), word_checksum(""));
  EXPECT_NE(word_checksum(std::string(8, '\0')), word_checksum(std::string(16, '\0')));
}

}  // namespace
}  // namespace bingo::platform
