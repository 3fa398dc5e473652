/*
 * Opens, seeks, reads and closes DOS-style file handles on a scratch directory and checks the
 * result of each call together with the state it leaves in last_dos_error and last_count. The
 * handle from open_file goes through seek_file and read_block to close_file, and a read goes on
 * from where the last one ended. The error field belongs to the latest call, so it has to be
 * checked before the next one.
 */
#include "dossvc/block_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "support/scratch_dir.h"

namespace bingo::dossvc {
namespace {

namespace fs = std::filesystem;

// A 100-byte file of the bytes 0 to 99 in the current directory.
class BlockFilesTest : public ::testing::Test {
 protected:
  // The members are initialised in the order they are declared, scratch, files, blocks, and each
  // is built from the one before. Each byte of the file equals its offset, so a value read shows
  // where it came from.
  BlockFilesTest() : files(drives_for(scratch), fs::canonical(scratch.path()).string()), blocks(files) {
    std::string bytes;
    for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<char>(i));
    scratch.write("BINGO.HLP", bytes);
  }
  static platform::DriveMap drives_for(const testing::ScratchDir& dir) {
    platform::DriveMap drives;
    drives.roots[platform::kDriveC] = fs::canonical(dir.path()).string();
    return drives;
  }
  testing::ScratchDir scratch;
  platform::DosFileSystem files;
  BlockFiles blocks;
};

TEST_F(BlockFilesTest, ReadsBlocksAtOffsets) {
  std::int16_t handle = blocks.open_file("Bingo.Hlp", 0);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(blocks.last_dos_error, 0);
  EXPECT_EQ(blocks.seek_file(handle, 40, 0), 40);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_EQ(blocks.read_block(handle, 4, buffer), 4);
  EXPECT_EQ(blocks.last_count, 4);
  EXPECT_EQ(blocks.last_dos_error, 0);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{40, 41, 42, 43}));
  // Origin 2 counts from the end: 100 - 2 is 98.
  EXPECT_EQ(blocks.seek_file(handle, -2, 2), 98);
  EXPECT_EQ(blocks.close_file(handle), 0);
  EXPECT_EQ(blocks.last_dos_error, 0);
}

TEST_F(BlockFilesTest, ShortReadAndEndOfFileSet99) {
  std::int16_t handle = blocks.open_file("BINGO.HLP", 0);
  ASSERT_GT(handle, 0);
  std::array<std::uint8_t, 16> buffer{};
  blocks.seek_file(handle, 95, 0);
  // From offset 95 of 100 only 5 bytes are left of the 16 asked for.
  EXPECT_EQ(blocks.read_block(handle, 16, buffer), 5);
  EXPECT_EQ(blocks.last_count, 5);
  EXPECT_EQ(blocks.last_dos_error, 99);
  EXPECT_EQ(blocks.read_block(handle, 16, buffer), 0);
  EXPECT_EQ(blocks.last_count, 0);
  EXPECT_EQ(blocks.last_dos_error, 99);
  EXPECT_EQ(blocks.seek_file(handle, 0, 0), 0);  // the next routine clears it
  EXPECT_EQ(blocks.last_dos_error, 0);
  blocks.close_file(handle);
}

TEST_F(BlockFilesTest, NeverWritesPastTheBuffer) {
  std::int16_t handle = blocks.open_file("Bingo.Hlp", 0);
  ASSERT_GT(handle, 0);
  std::array<std::uint8_t, 12> memory;
  memory.fill(0xEE);
  std::span<std::uint8_t> buffer(memory.data() + 2, 8);  // guard bytes on both sides
  // 10 bytes asked for at offset 5 of an 8-byte buffer: 8 - 5 leaves room for 3. They land in
  // memory[7] to memory[9], as the span begins at memory[2].
  EXPECT_EQ(blocks.read_block(handle, 10, buffer, 5), 3);
  EXPECT_EQ(blocks.last_dos_error, 99);
  EXPECT_EQ(memory, (std::array<std::uint8_t, 12>{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0, 1, 2, 0xEE, 0xEE}));
  EXPECT_EQ(blocks.read_block(handle, 10, buffer, 8), 0);
  EXPECT_EQ(blocks.read_block(handle, 10, buffer, 4000000000u), 0);
  EXPECT_EQ(blocks.last_dos_error, 99);
  blocks.close_file(handle);
}

// The failing forms differ: a seek returns -1 and sets -1, while open, read and close return the
// DOS code negated and store it positive, 6 for an invalid handle and 2 for a file not found.
TEST_F(BlockFilesTest, ErrorsOnClosedAndMissing) {
  std::int16_t handle = blocks.open_file("Bingo.Hlp", 0);
  ASSERT_GT(handle, 0);
  ASSERT_EQ(blocks.close_file(handle), 0);
  EXPECT_EQ(blocks.seek_file(handle, 0, 0), -1);
  EXPECT_EQ(blocks.last_dos_error, -1);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_EQ(blocks.read_block(handle, 4, buffer), -6);
  EXPECT_EQ(blocks.last_dos_error, 6);
  EXPECT_EQ(blocks.last_count, 0);
  EXPECT_EQ(blocks.close_file(handle), -6);
  EXPECT_EQ(blocks.last_dos_error, 6);
  EXPECT_EQ(blocks.open_file("Bingo.Mnu", 0), -2);
  EXPECT_EQ(blocks.last_dos_error, 2);
}

// A host directory may lie deeper than DOS's 80-character names reach: every name opens
// the file it names, whole, never one that a cut name would lead to.
TEST_F(BlockFilesTest, NamesOfAnyLengthOpenTheFileTheyName) {
  // A name cut to 80 characters would turn the second file's name into the first's and read 'x'
  // instead of 'y'.
  const std::string eighty(80, 'n');
  const std::string deep = std::string(60, 'd') + "/" + std::string(60, 'e');
  fs::create_directories(scratch.path() / deep);
  scratch.write(eighty, "x");
  scratch.write(eighty + "X", "y");
  scratch.write(deep + "/BINGO.HLP", "z");
  const struct {
    std::string name;
    // Tells the files apart; 0 is the first byte of the fixture's BINGO.HLP.
    char first;
  } cases[] = {
      {eighty, 'x'},
      {eighty + "X", 'y'},
      {"C:\\" + std::string(60, 'd') + "\\" + std::string(60, 'e') + "\\Bingo.Hlp", 'z'},
      {std::string("Bingo.Hlp\0ignored", 18), 0},  // read up to the NUL
  };
  for (const auto& c : cases) {
    const std::int16_t handle = blocks.open_file(c.name, 0);
    ASSERT_GT(handle, 0) << c.name.size() << " characters";
    EXPECT_EQ(blocks.last_dos_error, 0);
    std::array<std::uint8_t, 1> first{};
    EXPECT_EQ(blocks.read_block(handle, 1, first), 1);
    EXPECT_EQ(first[0], static_cast<std::uint8_t>(c.first)) << c.name.size() << " characters";
    blocks.close_file(handle);
  }
}

}  // namespace
}  // namespace bingo::dossvc
