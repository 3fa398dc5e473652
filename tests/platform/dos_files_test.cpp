/*
 * Checks the layer that lets a DOS program work on host files: DOS names are led through a drive
 * map to host paths, spelled in whatever case the disk has, and failures come back as negative DOS
 * error codes. The fixture builds two drives inside a scratch directory, and each test makes a
 * DosFileSystem whose current directory is one of its folders. Tests that write compare the whole
 * directory listing as well as the bytes, so a leftover temporary or a second spelling shows up.
 * The cases of a full disk run in a forked child with a file-size limit.
 */
#include "platform/files/dos_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

namespace fs = std::filesystem;

// Returns bare names in a set, since directory_iterator gives them in no fixed order. Comparing
// the whole set also catches files that should not be there.
std::set<std::string> entries(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

// Drive C is <scratch>/c, drive D is <scratch>/d; the program runs in C:\PCB\Game.
class DosFilesTest : public ::testing::Test {
 protected:
  // canonical resolves links in the path of the scratch directory, so that the host paths expected
  // below match as strings.
  DosFilesTest() : base(fs::canonical(scratch.path())) {
    fs::create_directories(base / "c/PCB/Game");
    fs::create_directories(base / "c/PCB/GEN");
    fs::create_directories(base / "d/Bulletins");
    // Roots are indexed by letter with A as 0, so C is 2 and D is 3. The other letters stay
    // unmapped, which the tests use for drive E.
    drives.roots[platform::kDriveC] = (base / "c").string();
    drives.roots[3] = (base / "d").string();
  }
  fs::path game() const { return base / "c/PCB/Game"; }
  void put(const fs::path& path, const std::string& bytes) const {
    // ScratchDir takes names relative to itself. fs::relative resolves links on both sides first,
    // so a path built from the canonical base still fits scratch.path().
    scratch.write(fs::relative(path, scratch.path()).string(), bytes);
  }
  std::string get(const fs::path& path) const { return scratch.read(fs::relative(path, scratch.path()).string()); }
  DosFileSystem files_in(const fs::path& directory) const { return DosFileSystem(drives, directory.string()); }

  // Must stay declared before base: members are initialised in this order, and base is computed
  // from scratch.path().
  testing::ScratchDir scratch;
  fs::path base;
  DriveMap drives;
};

TEST(DosErrorFromErrno, Table) {
  struct Case {
    int error_number;
    std::int16_t dos_error;
  };
  // Several errno values share a DOS code, as EACCES, EPERM and EISDIR all give -5. EINVAL gives
  // -31 and so does 0, so a failure whose errno was lost is not reported as success.
  const Case cases[] = {
      {ENOENT, -2},  {ENOTDIR, -3}, {EMFILE, -4}, {ENFILE, -4},  {EACCES, -5}, {EPERM, -5},
      {EISDIR, -5},  {EROFS, -19},  {EBADF, -6},  {ENOMEM, -8},  {ENOSPC, -39}, {EFBIG, -1003},
      {EDQUOT, -39}, {EEXIST, -80}, {EIO, -1005}, {ELOOP, -1004}, {EINVAL, -31}, {0, -31},
  };
  for (const Case& c : cases) EXPECT_EQ(dos_error_from_errno(c.error_number), c.dos_error) << c.error_number;
}

TEST(WriteAll, PipeWithoutReaderIsAnErrorNotASignal) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  // With the reading end closed, the write raises SIGPIPE, whose default action would end the test
  // process here; write_all has to hold it off and return the error instead.
  EXPECT_EQ(write_all(ends[1], "line\r\n"), -31);
  ::close(ends[1]);
  // A null new action makes sigaction just report the current one. The check below expects the
  // process to have started with the default handling, since an ignored SIGPIPE is inherited.
  struct sigaction now {};
  ::sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);  // put back as it was
}

TEST_F(DosFilesTest, ReadFindsAnySpelling) {
  put(game() / "BINGO.000", "upper");
  put(game() / "numbers.000", "lower");
  DosFileSystem files = files_in(game());
  std::string bytes;
  EXPECT_EQ(files.read_file("Bingo.000", bytes), 0);
  EXPECT_EQ(bytes, "upper");
  EXPECT_EQ(files.read_file("Numbers.000", bytes), 0);
  EXPECT_EQ(bytes, "lower");
  // open_error answers with the same codes as a read, 0 or -2, without handing over any bytes.
  EXPECT_EQ(files.open_error("NUMBERS.000"), 0);
  EXPECT_EQ(files.read_file("Bingo.001", bytes), -2);
  EXPECT_EQ(files.open_error("Bingo.001"), -2);
}

TEST_F(DosFilesTest, ReplaceKeepsTheExistingSpellingAndMode) {
  put(game() / "BINGO.000", "old");
  ::chmod((game() / "BINGO.000").c_str(), 0640);
  DosFileSystem files = files_in(game());
  ASSERT_EQ(files.replace_file("Bingo.000", "new bytes\r\n"), 0);
  // One entry proves two things: no second file in the program's spelling, and no temporary left
  // beside the old one.
  EXPECT_EQ(entries(game()), std::set<std::string>{"BINGO.000"});
  EXPECT_EQ(get(game() / "BINGO.000"), "new bytes\r\n");
  // 0640 differs from the usual mode of a new file, so it shows that the replacement took over the
  // old file's mode.
  EXPECT_EQ(fs::status(game() / "BINGO.000").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A sysop may link a bulletin into the board's directory: the link stays, its file changes.
TEST_F(DosFilesTest, ReplaceThroughASymlinkWritesTheLinkedFile) {
  put(base / "d/Bulletins/NEWS.TXT", "old");
  fs::create_symlink(base / "d/Bulletins/NEWS.TXT", game() / "NEWS.TXT");
  DosFileSystem files = files_in(game());
  ASSERT_EQ(files.replace_file("News.Txt", "new\r\n"), 0);
  // Renaming a new file over the link itself would turn the link into a plain file and leave the
  // bulletin with its old text.
  EXPECT_TRUE(fs::is_symlink(game() / "NEWS.TXT"));
  EXPECT_EQ(get(base / "d/Bulletins/NEWS.TXT"), "new\r\n");
  EXPECT_EQ(entries(base / "d/Bulletins"), std::set<std::string>{"NEWS.TXT"});
}

TEST_F(DosFilesTest, NewFileTakesTheProgramsSpelling) {
  DosFileSystem files = files_in(game());
  ASSERT_EQ(files.replace_file("Numbers.000", "5\r\n"), 0);
  ASSERT_EQ(files.append_file("Bingo.Win", "one\r\n"), 0);
  // The first append created Bingo.Win, so this other spelling must find that file and add to it.
  ASSERT_EQ(files.append_file("BINGO.WIN", "two\r\n"), 0);
  EXPECT_EQ(entries(game()), (std::set<std::string>{"Numbers.000", "Bingo.Win"}));
  EXPECT_EQ(get(game() / "Bingo.Win"), "one\r\ntwo\r\n");
}

// Needs a host file system that tells upper from lower case, since both spellings lie in one
// directory.
TEST_F(DosFilesTest, SeveralSpellingsExactWinsThenSmallest) {
  put(game() / "bingo.000", "lower");
  put(game() / "BINGO.000", "upper");
  DosFileSystem files = files_in(game());
  std::string bytes;
  ASSERT_EQ(files.read_file("bingo.000", bytes), 0);
  EXPECT_EQ(bytes, "lower");
  ASSERT_EQ(files.read_file("Bingo.000", bytes), 0);
  EXPECT_EQ(bytes, "upper");  // 'B' sorts before 'b'
  // Replace and delete must pick the same file that the read picked, or a program would read one
  // file and change another.
  ASSERT_EQ(files.replace_file("Bingo.000", "replaced"), 0);
  EXPECT_EQ(get(game() / "BINGO.000"), "replaced");
  EXPECT_EQ(get(game() / "bingo.000"), "lower");
  ASSERT_EQ(files.delete_file("Bingo.000"), 0);
  EXPECT_EQ(entries(game()), std::set<std::string>{"bingo.000"});
}

TEST_F(DosFilesTest, DeleteRemovesTheMatchingFile) {
  put(game() / "NUMBERS.000", "x");
  DosFileSystem files = files_in(game());
  EXPECT_EQ(files.delete_file("Numbers.000"), 0);
  EXPECT_FALSE(fs::exists(game() / "NUMBERS.000"));
  EXPECT_EQ(files.delete_file("Numbers.000"), -2);
  // A missing directory gives -3, where a missing file in a directory that exists gives -2.
  EXPECT_EQ(files.delete_file("C:\\NOPE\\Numbers.000"), -3);
}

TEST_F(DosFilesTest, PathsThroughTheDriveMap) {
  put(base / "c/PCB/GEN/NEWS.TXT", "news");
  put(game() / "Bingo.000", "stats");
  put(base / "d/Bulletins/news.txt", "d news");
  // Lies beside the two roots, so reaching it would mean that ".." had climbed out of a drive.
  put(base / "secret.txt", "outside every drive");
  DosFileSystem files = files_in(game());
  struct Case {
    const char* name;
    std::int16_t result;
    fs::path host;  // where the name leads (for result 0)
    fs::path shown{};  // where a message says it leads, when not `host`
  };
  // Result 0 means that the directories on the way exist; the file itself may be missing, as
  // Missing.Txt shows. Each ".." at a drive's root stays there: from C:\PCB\Game, the first two of
  // "..\..\..\.." reach the root and the other two change nothing. Parts found on disk take the
  // disk's spelling, and the rest stays as the program wrote it.
  const Case cases[] = {
      {"C:\\PCB\\GEN\\NEWS.TXT", 0, base / "c/PCB/GEN/NEWS.TXT"},
      {"c:/pcb/gen/news.txt", 0, base / "c/PCB/GEN/NEWS.TXT"},
      {"..\\gen\\News.Txt", 0, base / "c/PCB/GEN/NEWS.TXT"},
      {"\\Pcb\\.\\Gen\\..\\GEN\\NEWS.TXT", 0, base / "c/PCB/GEN/NEWS.TXT"},
      {"..\\..\\..\\..\\PCB\\GEN\\NEWS.TXT", 0, base / "c/PCB/GEN/NEWS.TXT"},
      {".\\BINGO.000", 0, game() / "Bingo.000"},
      {"C:BINGO.000", 0, game() / "Bingo.000"},
      {"D:\\BULLETINS\\NEWS.TXT", 0, base / "d/Bulletins/news.txt"},
      {"D:New.Txt", 0, base / "d/New.Txt"},  // D's current directory is its root
      {"Missing.Txt", 0, game() / "Missing.Txt"},
      {"C:\\..\\secret.txt", 0, base / "c/secret.txt"},  // not the file beside the root
      {"C:\\NOPE\\NEWS.TXT", -3, {}, base / "c/NOPE/NEWS.TXT"},  // where the directory would lie
      {"c:\\pcb\\nope\\news.txt", -3, {}, base / "c/PCB/nope/news.txt"},  // as written from there on
      {"E:\\NEWS.TXT", -3, {}, ""},  // on no drive
      {"C:\\PCB\\GEN\\NEWS.TXT\\X", -3, {}, base / "c/PCB/GEN/NEWS.TXT/X"},  // a file is no directory
  };
  for (const Case& c : cases) {
    std::string host = "untouched";
    EXPECT_EQ(files.host_path(c.name, host), c.result) << c.name;
    if (c.result == 0) {
      EXPECT_EQ(host, c.host.string()) << c.name;
    }
    // Unlike host_path, this gives a path for a message even when the directory is missing, and an
    // empty one when the drive has no root.
    EXPECT_EQ(files.shown_host_path(c.name), (c.result == 0 ? c.host : c.shown).string()) << c.name;
  }
  std::string bytes;
  // The name leads to c/secret.txt, which does not exist, so the answer is -2 although a
  // secret.txt lies one level higher.
  EXPECT_EQ(files.read_file("C:\\..\\..\\secret.txt", bytes), -2);
  EXPECT_EQ(files.read_file("D:\\BULLETINS\\NEWS.TXT", bytes), 0);
  EXPECT_EQ(bytes, "d news");
}

TEST_F(DosFilesTest, CurrentDirectoryKeepsHostSpelling) {
  DosFileSystem files = files_in(game());
  // Drives are counted in two ways here. current_drive starts with A as 0, so 2 is C;
  // current_directory takes 0 for the current drive and starts with A as 1, so C is 3 and D is 4.
  EXPECT_EQ(files.current_drive(), 2);
  std::string directory;
  EXPECT_EQ(files.current_directory(0, directory), 0);
  EXPECT_EQ(directory, "PCB\\Game");
  EXPECT_EQ(files.current_directory(3, directory), 0);
  EXPECT_EQ(directory, "PCB\\Game");
  EXPECT_EQ(files.current_directory(4, directory), 0);  // D: not holding the directory
  EXPECT_EQ(directory, "");
  EXPECT_EQ(files.current_directory(5, directory), -15);  // E: not mapped
  // 27 lies one past Z, which is 26 in this counting, and is refused like an unmapped drive.
  EXPECT_EQ(files.current_directory(27, directory), -15);

  DosFileSystem at_root = files_in(base / "d");
  EXPECT_EQ(at_root.current_drive(), 3);
  EXPECT_EQ(at_root.current_directory(0, directory), 0);
  EXPECT_EQ(directory, "");
}

TEST_F(DosFilesTest, DirectoryOffEveryDriveStillServesPlainNames) {
  // This directory is inside the scratch directory but under neither c nor d, so no drive letter
  // leads to it.
  fs::create_directories(base / "elsewhere");
  put(base / "elsewhere/WINNERS", "w");
  DosFileSystem files = files_in(base / "elsewhere");
  std::string bytes;
  EXPECT_EQ(files.read_file("Winners", bytes), 0);
  EXPECT_EQ(bytes, "w");
  EXPECT_EQ(files.read_file("..\\..\\Winners", bytes), 0);  // stays in the directory
  std::string directory;
  EXPECT_EQ(files.current_directory(0, directory), -3);
}

TEST_F(DosFilesTest, DeviceNamesAreNeverDiskFiles) {
  DosFileSystem files = files_in(game());
  // The names are devices in any case, with an extension or with text after a colon. Without this
  // rule, writing to "nul" or "CON.TXT" would create a file of that name.
  for (const char* name : {"LPT1", "Lpt1:Bin", "PRN", "nul", "CON.TXT", "COM1", "AUX"}) {
    EXPECT_EQ(files.replace_file(name, "x"), -5) << name;
    EXPECT_EQ(files.append_file(name, "x"), -5) << name;
  }
  EXPECT_TRUE(entries(game()).empty());
}

TEST_F(DosFilesTest, DirectoriesAreNotFiles) {
  // The current directory is the parent here, so "GAME" matches the directory Game in another
  // spelling.
  DosFileSystem files = files_in(base / "c/PCB");
  std::string bytes;
  EXPECT_EQ(files.read_file("GAME", bytes), -5);
  EXPECT_EQ(files.replace_file("game", "x"), -5);
  EXPECT_EQ(files.append_file("Game", "x"), -5);
  EXPECT_EQ(files.delete_file("GAME"), -5);
  EXPECT_EQ(files.open_error("GAME"), -5);
  EXPECT_TRUE(fs::is_directory(game()));
}

// The child process takes the file-size limit, so the test process itself is not limited.
// Its exit status is the negated result of the call.
template <typename Call>
int under_file_size_limit(rlim_t limit, Call call) {
  // The child must leave through _exit: a normal exit would run the test program's own exit work a
  // second time. The status is one byte, so a result of -5 arrives as 5 and one of -1003 as 235.
  pid_t child = ::fork();
  if (child == 0) {
    rlimit small{limit, limit};
    // The limit is a write's highest offset in a file, in bytes. A status of 255 tells that it
    // could not be set.
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(255);
    ::_exit(static_cast<unsigned char>(-call()));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // An exit status is at most 255, so a child ended by a signal stands out from 1000 up. A write
  // past the limit raises SIGXFSZ, which ends the process by default, so this is where a call that
  // does not hold the signal off would show.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

TEST_F(DosFilesTest, ReplaceThatRunsOutOfRoomLeavesTheOldFile) {
  put(game() / "WINNERS", "old table\r\n");
  DosFileSystem files = files_in(game());
  // 4096 bytes against a limit of 100 make the write fail after it has begun, so the old table
  // survives only if the new bytes go somewhere else first.
  const std::string big(4096, 'x');
  // The child's exit status keeps the low byte of the code.
  EXPECT_EQ(under_file_size_limit(100, [&] { return files.replace_file("Winners", big); }), dos_error::kFileSizeLimit & 0xFF);
  EXPECT_EQ(get(game() / "WINNERS"), "old table\r\n");
  EXPECT_EQ(entries(game()), std::set<std::string>{"WINNERS"});  // no temporary left over
}

TEST_F(DosFilesTest, AppendThatRunsOutOfRoomTakesItsPartBack) {
  put(game() / "Bingo.Win", "first\r\n");
  DosFileSystem files = files_in(game());
  // The file holds 7 bytes and the limit is 20, so 13 of the 100 new bytes fit before the write
  // fails. The append has to cut the file back to 7, or half a line would stay at its end.
  EXPECT_EQ(under_file_size_limit(20, [&] { return files.append_file("BINGO.WIN", std::string(100, 'y')); }),
            dos_error::kFileSizeLimit & 0xFF);
  EXPECT_EQ(get(game() / "Bingo.Win"), "first\r\n");
}

TEST_F(DosFilesTest, ReplaceInReadOnlyDirectoryOrOfReadOnlyFileFails) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes into read-only directories and files; the file-size limit test covers a failing replace";
  }
  put(game() / "Winners", "old");
  ::chmod(game().c_str(), 0555);
  DosFileSystem files = files_in(game());
  // The directory is closed to new entries, so the replacement cannot be made beside the old file.
  EXPECT_EQ(files.replace_file("Winners", "new"), -5);
  ::chmod(game().c_str(), 0755);
  EXPECT_EQ(get(game() / "Winners"), "old");
  EXPECT_EQ(entries(game()), std::set<std::string>{"Winners"});

  ::chmod((game() / "Winners").c_str(), 0444);  // a read-only file in a writable directory
  // A rename asks for write permission on the directory and not on the file it replaces, so the
  // file's own read-only mode has to be checked for this to fail.
  EXPECT_EQ(files.replace_file("WINNERS", "new"), -5);
  EXPECT_EQ(get(game() / "Winners"), "old");
}

// Called under the lock, when no run of ours writes one: every ".bingo-*.tmp" is stale,
// whichever process named it (its id may belong to a live process by now), and nothing
// else goes.
TEST_F(DosFilesTest, StaleTemporariesAreRemovedWhoeverMadeThemAndNothingElse) {
  // The parent process is certain to be running, so its id stands for a temporary whose maker
  // seems to be alive.
  const std::string alive = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  for (const std::string& name : std::vector<std::string>{".bingo-" + alive + "-1.tmp", ".bingo-" + own + "-2-00ff00ff00ff00ff.tmp",
                                                          ".bingo-x-1.tmp", "BINGO.000", ".bingo-night.journal", ".bingo-.tmpx"}) {
    put(game() / name, "bytes");
  }
  // The name fits the pattern, but a directory is not a temporary of ours and must stay.
  fs::create_directory(game() / ".bingo-dir.tmp");
  DosFileSystem files = files_in(game());
  // The three are the names with the parent's id, with our own id and with "x". ".bingo-.tmpx"
  // stays because it does not end in ".tmp".
  EXPECT_EQ(files.remove_stale_temporaries(), 3);
  const std::set<std::string> left = {"BINGO.000", ".bingo-night.journal", ".bingo-.tmpx", ".bingo-dir.tmp"};
  EXPECT_EQ(entries(game()), left);
}

TEST_F(DosFilesTest, HandlesReadSeekAndClose) {
  put(game() / "BINGO.HLP", "0123456789");
  DosFileSystem files = files_in(game());
  std::int16_t handle = files.open("Bingo.Hlp", 0);
  ASSERT_GT(handle, 0);
  // The third argument chooses where the distance counts from: 0 the start, 1 the present place, 2
  // the end. So 4 from the start is 4, 2 more is 6, and 3 back from the end of 10 bytes is 7.
  EXPECT_EQ(files.seek(handle, 4, 0), 4);
  EXPECT_EQ(files.seek(handle, 2, 1), 6);
  EXPECT_EQ(files.seek(handle, -3, 2), 7);
  std::uint8_t buffer[8] = {};
  // Three bytes are left after offset 7, so a read of 8 returns 3 and no error.
  EXPECT_EQ(files.read(handle, buffer, 8), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "789");
  EXPECT_EQ(files.seek(handle, 0, 3), -1);  // no such method
  EXPECT_EQ(files.close(handle), 0);
  // A closed handle, and the numbers 0 and -1 below, give -6 for every call tried on them.
  EXPECT_EQ(files.seek(handle, 0, 0), -6);
  EXPECT_EQ(files.read(handle, buffer, 1), -6);
  EXPECT_EQ(files.close(handle), -6);
  EXPECT_EQ(files.seek(0, 0, 0), -6);
  EXPECT_EQ(files.seek(-1, 0, 0), -6);
  EXPECT_EQ(files.open("Bingo.Hlp", 3), -12);
  EXPECT_EQ(files.open("Missing.Hlp", 0), -2);
}

TEST_F(DosFilesTest, HandleTableFillsUp) {
  put(game() / "Bingo.Hlp", "x");
  DosFileSystem files = files_in(game());
  std::vector<std::int16_t> handles;
  for (std::int16_t handle = files.open("Bingo.Hlp", 0); handle > 0; handle = files.open("Bingo.Hlp", 0)) {
    handles.push_back(handle);
    // Stops the test if open never runs out; without it a table with no limit would keep the loop
    // going.
    ASSERT_LT(handles.size(), 100u);
  }
  EXPECT_EQ(handles.size(), 20u);
  EXPECT_EQ(files.open("Bingo.Hlp", 0), -4);
  EXPECT_EQ(files.close(handles[3]), 0);
  // The closed handle's place is the one free place in a full table, so its number has to come
  // back.
  EXPECT_EQ(files.open("Bingo.Hlp", 0), handles[3]);
}

}  // namespace
}  // namespace bingo::platform
