// A game directory on FAT, as a board that shares a DOS partition or a USB stick with its
// DOS side has it: a file system (here through FUSE, Debian's fusefat on an image made by
// mkfs.vfat) that keeps no owner and no mode, and refuses fchmod and fchown. Every night
// of a game there must leave the bytes a night on the host's own file system leaves, and a
// night killed after its commit must be finished there by the next run.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "reliability/program_run.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;
using bingo::testing::ScratchDir;

constexpr long kFuseSuperMagic = 0x65735546;

// mkfs.vfat lies in /usr/sbin, which an account's PATH may leave out.
constexpr const char* kPath = "PATH=\"$PATH:/usr/sbin:/sbin\" ";

bool have(const char* program) {
  return std::system((std::string(kPath) + "command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A FAT image mounted through fusefat for as long as the object lives; `reason` says why
// not when it could not be.
class FatDirectory {
 public:
  FatDirectory() {
    if (!have("mkfs.vfat") || !have("fusefat") || !have("fusermount")) {
      reason_ = "mkfs.vfat, fusefat or fusermount is not installed (apt-get install dosfstools fusefat)";
      return;
    }
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) {
      reason_ = "/dev/fuse cannot be opened here (a container without FUSE?)";
      return;
    }
    ::close(fuse);
    const std::string image = (scratch_.path() / "fat.img").string();
    fs::create_directory(mount_point());
    const std::string make = "truncate -s 32M '" + image + "' && " + kPath + "mkfs.vfat '" + image + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
      reason_ = "mkfs.vfat could not make an image";
      return;
    }
    const std::string mount = "fusefat -o rw+ '" + image + "' '" + mount_point().string() + "' >/dev/null 2>&1";
    struct statfs info {};
    if (std::system(mount.c_str()) != 0 || ::statfs(mount_point().c_str(), &info) != 0 || info.f_type != kFuseSuperMagic) {
      reason_ = "fusefat could not mount the image (no FUSE for this account?)";
      return;
    }
    mounted_ = true;
  }
  ~FatDirectory() {
    if (!mounted_) return;
    // Left mounted, the image could not be removed with the scratch directory.
    if (std::system(("fusermount -u '" + mount_point().string() + "' >/dev/null 2>&1").c_str()) != 0) {
      std::fprintf(stderr, "could not unmount %s\n", mount_point().c_str());
    }
  }
  FatDirectory(const FatDirectory&) = delete;
  FatDirectory& operator=(const FatDirectory&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  // A fresh empty directory on the FAT file system.
  fs::path game_directory(const std::string& name) const {
    const fs::path dir = mount_point() / name;
    fs::create_directory(dir);
    return dir;
  }

 private:
  fs::path mount_point() const { return scratch_.path() / "fat"; }
  ScratchDir scratch_;
  std::string reason_;
  bool mounted_ = false;
};

std::vector<std::string> night_command() { return {seeded_numdraw_program().string(), "Bingo.CFG", "EVENT"}; }

TEST(FatDirectory, EveryNightOfAGameLeavesTheBytesOfANightOnTheHostsOwnFiles) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  FatDirectory fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.reason();
  // From the first call, and from the first bingos through the countdown and the last night
  // to the reset, which leaves no Bingo.000.
  struct Game {
    BigNight start;
    int most_nights;
  };
  const Game kGames[] = {{BigNight::FirstCalling, 2}, {BigNight::Confirming, 6}};
  for (const Game& game : kGames) {
    ScratchDir host;
    const fs::path on_fat = fat.game_directory(game.start == BigNight::FirstCalling ? "first" : "bingos");
    write_big_game(host.path(), game.start);
    write_big_game(on_fat, game.start);
    for (int night = 1; night <= game.most_nights; ++night) {
      SCOPED_TRACE(std::string(name_of(game.start)) + ", night " + std::to_string(night));
      const ProgramRun expected = run_program_in(host.path(), night_command());
      const ProgramRun run = run_program_in(on_fat, night_command());
      ASSERT_EQ(expected.status, 0) << expected.err;
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(tree_differences(file_tree(host.path()), file_tree(on_fat)), std::vector<std::string>{});
      if (!fs::exists(host.path() / "Bingo.000")) break;
    }
    if (game.start == BigNight::Confirming) {
      EXPECT_FALSE(fs::exists(on_fat / "Bingo.000")) << "the game was not reset";
    }
  }
}

TEST(FatDirectory, ANightKilledAfterItsCommitIsFinishedThere) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: no kill can be put at an exact call";
  FatDirectory fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.reason();
  ScratchDir host;
  write_big_game(host.path(), BigNight::Confirming);
  ASSERT_EQ(run_program_in(host.path(), night_command()).status, 0);
  const fs::path on_fat = fat.game_directory("killed");
  write_big_game(on_fat, BigNight::Confirming);
  ASSERT_EQ(run_program_in(on_fat, under_strace("rename", "signal=SIGKILL:when=2", night_command())).status, 128 + SIGKILL);
  EXPECT_TRUE(fs::exists(on_fat / ".bingo-night.journal"));
  const ProgramRun next = run_program_in(on_fat, night_command());
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_NE(next.out.find("Message: Tonight's run was interrupted; it has now been completed."), std::string::npos)
      << next.out;
  EXPECT_EQ(tree_differences(file_tree(host.path()), file_tree(on_fat)), std::vector<std::string>{});
}

}  // namespace
}  // namespace bingo::reliability
