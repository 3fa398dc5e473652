// A game directory on FAT, as a board that shares a DOS partition or a USB stick with its
// DOS side has it: a file system (here through FUSE, Debian's fusefat on an image made by
// mkfs.vfat) that keeps no owner and no mode, and refuses fchmod and fchown. Every night
// of a game there must leave the bytes a night on the host's own file system leaves, and a
// night killed after its commit must be finished there by the next run, also when the
// volume was unmounted and came back with another device number, as a FUSE volume does
// when another was mounted in between.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/transaction_journal.h"
#include "reliability/big_game.h"
#include "reliability/program_run.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;
using bingo::testing::read_host_file;
using bingo::testing::ScratchDir;

constexpr long kFuseSuperMagic = 0x65735546;

// mkfs.vfat lies in /usr/sbin, which an account's PATH may leave out.
constexpr const char* kPath = "PATH=\"$PATH:/usr/sbin:/sbin\" ";

bool have(const char* program) {
  return std::system((std::string(kPath) + "command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A FAT image mounted through fusefat for as long as the object lives, or until unmount();
// `reason` says why not when it could not be.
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
    fs::create_directory(mount_point());
    const std::string make = "truncate -s 32M '" + image() + "' && " + kPath + "mkfs.vfat '" + image() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
      reason_ = "mkfs.vfat could not make an image";
      return;
    }
    mount();
  }
  ~FatDirectory() { unmount(); }
  FatDirectory(const FatDirectory&) = delete;
  FatDirectory& operator=(const FatDirectory&) = delete;

  // Mounts the image (again, after unmount()); false, with the reason, when it could not.
  bool mount() {
    if (mounted_) return true;
    // fusefat in the foreground, as a child of ours: unmount() waits for it to end, and
    // only then has it written to the image all that it holds.
    server_ = ::fork();
    if (server_ == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
      ::execlp("fusefat", "fusefat", "-f", "-o", "rw+", image().c_str(), mount_point().c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (server_ < 0) {
      reason_ = "no process for fusefat";
      return false;
    }
    // It mounts the image, then serves the volume: wait for the one or for its end.
    for (;;) {
      struct statfs info {};
      if (::statfs(mount_point().c_str(), &info) == 0 && info.f_type == kFuseSuperMagic) break;
      int status = 0;
      if (::waitpid(server_, &status, WNOHANG) == server_) {
        server_ = -1;
        reason_ = "fusefat could not mount the image (no FUSE for this account?)";
        return false;
      }
      ::usleep(10000);
    }
    mounted_ = true;
    return true;
  }
  // Unmounts the volume and waits for fusefat to end.
  void unmount() {
    if (!mounted_) return;
    mounted_ = false;
    const std::string point = "'" + mount_point().string() + "'";
    // Left mounted, the image could not be removed with the scratch directory: a busy
    // volume is detached, to go once nobody uses it.
    if (std::system(("fusermount -u " + point + " >/dev/null 2>&1").c_str()) != 0 &&
        std::system(("fusermount -u -z " + point + " >/dev/null 2>&1").c_str()) != 0) {
      std::fprintf(stderr, "could not unmount %s\n", mount_point().c_str());
      ::kill(server_, SIGKILL);
    }
    int status = 0;
    ::waitpid(server_, &status, 0);
    server_ = -1;
  }

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  // A fresh empty directory on the FAT file system.
  fs::path game_directory(const std::string& name) const {
    const fs::path dir = mount_point() / name;
    fs::create_directory(dir);
    return dir;
  }

 private:
  std::string image() const { return (scratch_.path() / "fat.img").string(); }
  fs::path mount_point() const { return scratch_.path() / "fat"; }
  ScratchDir scratch_;
  std::string reason_;
  pid_t server_ = -1;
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

// The device number of the file system a path is on.
dev_t device_of(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_dev : 0;
}

// What the night read must be proved by what the volume keeps: mounted again, it has
// another device number, and its inode numbers are handed out afresh (fusefat numbers
// files as they are looked up, the Linux FAT driver as it mounts), and the night must
// still be finished there. Killed at its first rename, the night has committed and put
// nothing in place.
TEST(FatDirectory, ANightKilledAtItsFirstRenameIsFinishedWhenTheVolumeComesBackWithAnotherDevice) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: no kill can be put at an exact call";
  FatDirectory fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.reason();
  ScratchDir host;
  write_big_game(host.path(), BigNight::Confirming);
  ASSERT_EQ(run_program_in(host.path(), night_command()).status, 0);
  const fs::path on_fat = fat.game_directory("remounted");
  write_big_game(on_fat, BigNight::Confirming);
  ASSERT_EQ(run_program_in(on_fat, under_strace("rename", "signal=SIGKILL:when=1", night_command())).status, 128 + SIGKILL);
  const std::optional<platform::Journal> journal = platform::parse_journal(read_host_file(on_fat / ".bingo-night.journal"));
  ASSERT_TRUE(journal.has_value() && journal->committed) << "the night was not killed after its commit";
  const dev_t device = device_of(on_fat);

  // Mounted meanwhile, another volume takes the device number the game's volume left; where
  // a mount elsewhere (a test beside this one) took a number meanwhile, once more, with one
  // more volume holding a number.
  std::vector<std::unique_ptr<FatDirectory>> others;
  dev_t device_now = device;
  for (int tries = 0; tries < 6 && device_now == device; ++tries) {
    fat.unmount();
    others.push_back(std::make_unique<FatDirectory>());
    ASSERT_TRUE(others.back()->mounted()) << others.back()->reason();
    ASSERT_TRUE(fat.mount()) << fat.reason();
    device_now = device_of(on_fat);
  }
  ASSERT_NE(device_now, 0u) << "the game directory is gone after the remount";
  if (device_now == device) {
    GTEST_SKIP() << "the volume came back with its device number " << device
                 << " although another was mounted first (a mount elsewhere took a number meanwhile?): nothing to show";
  }

  const ProgramRun next = run_program_in(on_fat, night_command());
  EXPECT_EQ(next.status, 0) << "device " << device << " is now " << device_now << "\n" << next.out << next.err;
  EXPECT_NE(next.out.find("Message: Tonight's run was interrupted; it has now been completed."), std::string::npos)
      << next.out;
  // As one uninterrupted night left them: each winner in Bingo.Win once, no journal and no
  // temporary left.
  EXPECT_EQ(tree_differences(file_tree(host.path()), file_tree(on_fat)), std::vector<std::string>{});
}

}  // namespace
}  // namespace bingo::reliability
