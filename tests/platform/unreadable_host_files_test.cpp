// The DOS file system's readers tell a file that is not there from one they could not
// read: only "no such file" (or "no such directory") comes back as file or path not
// found; a directory, a link loop, a failing read, a full descriptor table and a
// directory that cannot be listed each give their own error.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/dos_error_text.h"
#include "platform/files/dos_files.h"
#include "support/failing_files.h"
#include "support/scratch_dir.h"
#include "support/scratch_pc.h"

namespace bingo::platform {
namespace {

namespace fs = std::filesystem;
using testing::NoFreeDescriptor;
using testing::Unreadable;

// What each reader gives for the name.
struct Answers {
  std::int16_t read = 0;        // read_file
  std::int16_t opens = 0;       // open_error
  std::int16_t handle_read = 0; // open, then read: the open's error, or the read's
};

Answers answers_for(DosFileSystem& files, std::string_view name) {
  Answers answers;
  std::string bytes;
  answers.read = files.read_file(name, bytes);
  answers.opens = files.open_error(name);
  const std::int16_t handle = files.open(name, 0);
  if (handle < 0) {
    answers.handle_read = handle;
  } else {
    std::uint8_t buffer[16];
    const std::int32_t got = files.read(handle, buffer, sizeof buffer);
    answers.handle_read = static_cast<std::int16_t>(got < 0 ? got : 0);
    files.close(handle);
  }
  return answers;
}

constexpr std::int16_t kNotFound = -dos_error::kFileNotFound;
constexpr std::int16_t kDenied = -dos_error::kAccessDenied;
constexpr std::int16_t kLoop = -dos_error::kLinkLoop;
constexpr std::int16_t kFailed = -dos_error::kInputOutput;

TEST(UnreadableHostFiles, OnlyAFileThatIsNotThereIsNotFound) {
  const struct {
    Unreadable way;
    Answers expected;
  } kCases[] = {
      {Unreadable::NotThere, {kNotFound, kNotFound, kNotFound}},
      {Unreadable::Dangling, {kNotFound, kNotFound, kNotFound}},
      {Unreadable::Directory, {kDenied, kDenied, kDenied}},
      {Unreadable::LinkLoop, {kLoop, kLoop, kLoop}},
      // It opens; its bytes cannot be read.
      {Unreadable::FailingReads, {kFailed, 0, kFailed}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::name_of(c.way));
    testing::ScratchDir dir;
    testing::make_unreadable(dir.path() / "Winners", c.way);
    DosFileSystem files(testing::drive_c_at(dir.str()), dir.str());
    const Answers got = answers_for(files, "Winners");
    EXPECT_EQ(got.read, c.expected.read);
    EXPECT_EQ(got.opens, c.expected.opens);
    EXPECT_EQ(got.handle_read, c.expected.handle_read);
  }
}

// With no descriptor to spare, neither the file nor its directory's listing (where the
// name is spelled otherwise on the host) can be opened: that is no missing file.
TEST(UnreadableHostFiles, NoFreeDescriptorIsTooManyOpenFilesAlsoForAnotherSpelling) {
  testing::ScratchDir dir;
  dir.write("Winners", "Ellen Price, 315 \r\n");
  dir.write("BINGO.000", "5\r\n");
  DosFileSystem files(testing::drive_c_at(dir.str()), dir.str());
  constexpr std::int16_t kTooMany = -dos_error::kTooManyOpenFiles;
  for (const char* name : {"Winners", "Bingo.000"}) {
    SCOPED_TRACE(name);
    Answers got;
    {
      NoFreeDescriptor crowded;
      got = answers_for(files, name);
    }
    EXPECT_EQ(got.read, kTooMany);
    EXPECT_EQ(got.opens, kTooMany);
    EXPECT_EQ(got.handle_read, kTooMany);
  }
}

TEST(UnreadableHostFiles, OnlyANameThatIsNotThereMeansNotThere) {
  EXPECT_TRUE(means_not_there(-dos_error::kFileNotFound));
  EXPECT_TRUE(means_not_there(-dos_error::kPathNotFound));
  for (std::int16_t code : {dos_error::kAccessDenied, dos_error::kTooManyOpenFiles, dos_error::kLinkLoop,
                            dos_error::kInputOutput, dos_error::kGoneSinceFound, dos_error::kNotAFile}) {
    EXPECT_FALSE(means_not_there(static_cast<std::int16_t>(-code))) << code;
  }
  // A second look that finds nothing: the file went away after the first found it.
  EXPECT_EQ(error_since_found(-dos_error::kFileNotFound), -dos_error::kGoneSinceFound);
  EXPECT_EQ(error_since_found(-dos_error::kPathNotFound), -dos_error::kGoneSinceFound);
  EXPECT_EQ(error_since_found(-dos_error::kAccessDenied), -dos_error::kAccessDenied);
  EXPECT_EQ(dos_error_phrase(-dos_error::kGoneSinceFound), "removed or renamed since it was first found");
  EXPECT_EQ(dos_error_phrase(dos_error_from_errno(EIO)), "input/output error (the disk or its file system failed)");
}

}  // namespace
}  // namespace bingo::platform
