/*
 * Checks which locks on one directory can be held together, how a failure is reported, and that
 * locking leaves the directory's contents alone. Each test makes its own scratch directory, so no
 * lock outside the test can meet these.
 */
#include "platform/files/directory_lock.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

using Mode = DirectoryLock::Mode;
using Result = DirectoryLock::Result;
constexpr std::chrono::milliseconds kNoWait{0};

// Each lock is an open file description of its own, so two locks of one process meet as
// two programs' would.
TEST(DirectoryLock, ANightExcludesEveryoneAndEditorsExcludeOnlyANight) {
  bingo::testing::ScratchDir dir;
  const struct {
    Mode first, second;
    Result second_gets;
  } kCases[] = {
      {Mode::Exclusive, Mode::Exclusive, Result::Busy},
      {Mode::Exclusive, Mode::Shared, Result::Busy},
      {Mode::Shared, Mode::Exclusive, Result::Busy},
      {Mode::Shared, Mode::Shared, Result::Taken},
  };
  for (const auto& c : kCases) {
    DirectoryLock first;
    DirectoryLock second;
    ASSERT_EQ(first.take(dir.str(), c.first, kNoWait), Result::Taken);
    // The wait of 60 ms gives Busy a second meaning to prove: the call also gives up when the
    // first lock is still held at the end.
    EXPECT_EQ(second.take(dir.str(), c.second, std::chrono::milliseconds(60)), c.second_gets);
    EXPECT_EQ(DirectoryLock::held_exclusively(dir.str()), c.first == Mode::Exclusive);
    first.release();
    // Of the four rows only Shared after Shared is Taken, so false is expected here each time.
    EXPECT_EQ(DirectoryLock::held_exclusively(dir.str()), c.second_gets == Result::Taken && c.second == Mode::Exclusive);
  }
  DirectoryLock none;
  EXPECT_EQ(none.take((dir.path() / "missing").string(), Mode::Exclusive, kNoWait), Result::Failed);
  EXPECT_EQ(none.error(), ENOENT) << "the reason is kept for the message";
}

TEST(DirectoryLock, LeavesNothingInTheDirectory) {
  bingo::testing::ScratchDir dir;
  {
    DirectoryLock lock;
    ASSERT_EQ(lock.take(dir.str(), Mode::Exclusive, kNoWait), Result::Taken);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
  // The lock went out of scope without release(), so its destructor has to give it up.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_FALSE(DirectoryLock::held_exclusively(dir.str()));
}

}  // namespace
}  // namespace bingo::platform
