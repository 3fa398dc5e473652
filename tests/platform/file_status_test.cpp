/*
 * Checks the calls that tell host files apart: status by path or by descriptor, directory listing,
 * path resolution and the comparison of two descriptors. The tests build real files, links and
 * pipes and hold the answers against each other, with the identity from file_status as the
 * yardstick for descriptors and listed inodes. Each test makes its own scratch directory, so none
 * relies on what another left behind.
 */
#include "platform/files/file_status.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/directory_listing.h"
#include "platform/files/dos_files.h"
#include "platform/files/resolved_path.h"
#include "platform/files/standard_streams.h"
#include "support/failing_files.h"
#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

namespace fs = std::filesystem;

// A file, a hard link to it and a symbolic link to it: the night tells them apart by
// identity, so a wrong device or inode, or a link followed where it should not be,
// would let a bulletin be written over a game file.
TEST(FileStatus, TellsOneFileByEveryNameAndALinkByItself) {
  bingo::testing::ScratchDir dir;
  bingo::testing::write_host_file(dir.path() / "BINGO.000", "12345");
  fs::create_hard_link(dir.path() / "BINGO.000", dir.path() / "hard");
  // The link text is relative, so it resolves from the scratch directory and not from the working
  // directory.
  fs::create_symlink("BINGO.000", dir.path() / "soft");
  const std::string file = (dir.path() / "BINGO.000").string();

  const FileStatus original = file_status(file, Links::Own);
  ASSERT_TRUE(original.exists);
  EXPECT_EQ(original.size, 5u);
  EXPECT_EQ(file_status((dir.path() / "hard").string(), Links::Own).identity, original.identity);
  EXPECT_EQ(file_status((dir.path() / "soft").string(), Links::Follow).identity, original.identity);
  const FileStatus link = file_status((dir.path() / "soft").string(), Links::Own);
  ASSERT_TRUE(link.exists);
  EXPECT_NE(link.identity, original.identity);

  const int descriptor = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  EXPECT_EQ(descriptor_status(descriptor).identity, original.identity);
  ::close(descriptor);

  const FileStatus missing = file_status((dir.path() / "none").string(), Links::Follow);
  EXPECT_FALSE(missing.exists);
  // A missing file has the default identity, so two missing files would compare equal: exists must
  // be checked before identities are compared.
  EXPECT_EQ(missing.identity, DeviceInode{});
  // The link's target is never created, so Follow finds nothing while Own still finds the link
  // itself.
  fs::create_symlink("none", dir.path() / "dangling");
  EXPECT_FALSE(file_status((dir.path() / "dangling").string(), Links::Follow).exists);
  EXPECT_TRUE(file_status((dir.path() / "dangling").string(), Links::Own).exists);
  EXPECT_FALSE(descriptor_status(-1).exists);
}

TEST(DirectoryListing, GivesEverySpellingWithItsInode) {
  bingo::testing::ScratchDir dir;
  bingo::testing::write_host_file(dir.path() / "BINGO.001", "a");
  // Needs a case-sensitive file system; elsewhere this write would land in the first file and
  // leave one entry too few.
  bingo::testing::write_host_file(dir.path() / "bingo.001", "b");
  fs::create_directory(dir.path() / "sub");
  const std::vector<ListedEntry> entries = list_directory(dir.str());
  for (const char* name : {"BINGO.001", "bingo.001", "sub", ".", ".."}) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const ListedEntry& e) { return e.name == name; });
    ASSERT_NE(found, entries.end()) << name;
    // The parent lies outside the scratch directory, so only its name is checked and not its
    // inode.
    if (std::string_view(name) != "..") {
      EXPECT_EQ(found->inode, file_status((dir.path() / name).string(), Links::Own).identity.inode) << name;
    }
  }
  // Two files, sub, "." and ".." make five, so nothing else was listed.
  EXPECT_EQ(entries.size(), 5u);
  EXPECT_TRUE(list_directory((dir.path() / "none").string()).empty());
  EXPECT_TRUE(list_directory((dir.path() / "BINGO.001").string()).empty());
}

// A directory that cannot be listed is told from one that holds nothing.
TEST(DirectoryListing, TellsWhyADirectoryCouldNotBeListed) {
  bingo::testing::ScratchDir dir;
  bingo::testing::write_host_file(dir.path() / "BINGO.001", "a");
  // Starts with a stale entry, so the empty check below proves that a failed call clears the
  // vector.
  std::vector<ListedEntry> entries{{"stale", 1}};
  EXPECT_EQ(list_directory((dir.path() / "none").string(), entries), -dos_error::kFileNotFound);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(list_directory((dir.path() / "BINGO.001").string(), entries), -dos_error::kPathNotFound);
  std::int16_t crowded_result = 0;
  {
    // Only the listing runs while crowded lives; the same call after the block succeeds.
    bingo::testing::NoFreeDescriptor crowded;
    crowded_result = list_directory(dir.str(), entries);
  }
  EXPECT_EQ(crowded_result, -dos_error::kTooManyOpenFiles);
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(list_directory(dir.str(), entries), 0);
  EXPECT_EQ(entries.size(), 3u);
}

TEST(ResolvedPath, FollowsLinksAndDotsAndLeavesAPathThatLeadsNowhere) {
  bingo::testing::ScratchDir dir;
  fs::create_directory(dir.path() / "real");
  fs::create_directory_symlink("real", dir.path() / "link");
  // The scratch path may itself pass through a link, so the expected value is made canonical too.
  const std::string real = fs::canonical(dir.path() / "real").string();
  EXPECT_EQ(resolved_path((dir.path() / "link").string()), real);
  EXPECT_EQ(resolved_path((dir.path() / "real" / ".." / "link" / ".").string()), real);
  const std::string nowhere = (dir.path() / "link" / "none").string();
  // Nothing is resolved in part: link exists, yet the path comes back with link and not real in
  // it.
  EXPECT_EQ(resolved_path(nowhere), nowhere);
}

// Two descriptors of one pipe are one stream; another pipe, or a file and the pipe, are
// not, and a closed descriptor is never the same as anything.
TEST(StandardStreams, TellDescriptorsOpenOnOneFile) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const int copy = ::dup(ends[1]);
  ASSERT_GE(copy, 0);
  EXPECT_TRUE(same_open_file(ends[1], copy));
  int other[2];
  ASSERT_EQ(::pipe(other), 0);
  EXPECT_FALSE(same_open_file(other[1], copy));
  ::close(other[0]);
  ::close(other[1]);
  bingo::testing::ScratchDir dir;
  bingo::testing::write_host_file(dir.path() / "log", "");
  const int log = ::open((dir.path() / "log").c_str(), O_WRONLY);
  ASSERT_GE(log, 0);
  EXPECT_FALSE(same_open_file(log, copy));
  ::close(copy);
  // Equal numbers are not enough once closed. Nothing may be opened between the close and this
  // check, as the number could be reused.
  EXPECT_FALSE(same_open_file(copy, copy));
  ::close(log);
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace bingo::platform
