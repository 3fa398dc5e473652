// Taking back a night with the real program (tests/programs/seeded_numdraw.cpp: a seeded
// draw and a clock that stands still). For each kind of night, `numdraw` then
// `numdraw --undo` leaves the game directory and the news bulletins' own directory as they
// were: the same names, bytes, modes and owners; and the night played again then is the
// night played the first time. A file changed between the night and the undo keeps the
// undo from changing anything. A kill at any call of an undo, then the next run, leaves
// the night fully taken back. BINGO_KILL_SWEEP=all tries every call instead of a sample.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "numdraw/keeping/night_keep.h"
#include "numdraw/keeping/night_record.h"
#include "platform/files/kept_files.h"
#include "reliability/big_game.h"
#include "reliability/night_runs.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;

// What a directory holds as the sysop would compare it: every entry below it, with its
// bytes, mode and owner.
struct Entry {
  std::string bytes;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  friend bool operator==(const Entry&, const Entry&) = default;
};
using Tree = std::map<std::string, Entry>;

Tree tree_of(const fs::path& dir) {
  Tree tree;
  for (const auto& item : fs::recursive_directory_iterator(dir)) {
    struct stat info {};
    if (::lstat(item.path().c_str(), &info) != 0) continue;
    Entry entry{S_ISREG(info.st_mode) ? read_host_file(item.path()) : "", info.st_mode, info.st_uid, info.st_gid};
    tree[fs::relative(item.path(), dir).string()] = entry;
  }
  return tree;
}

std::vector<std::string> differences(const Tree& expected, const Tree& now) {
  std::vector<std::string> names;
  for (const auto& [name, entry] : now) {
    const auto it = expected.find(name);
    if (it == expected.end()) names.push_back("+" + name);
    else if (it->second.bytes != entry.bytes) names.push_back("~" + name);
    else if (it->second != entry) names.push_back("mode/owner " + name);
  }
  for (const auto& [name, entry] : expected) {
    if (!now.contains(name)) names.push_back("-" + name);
  }
  return names;
}

struct Ran {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs a command in `dir` with the state directory given; its exit status (128 + the
// signal that ended it) and what it printed.
Ran run_in(const fs::path& dir, const fs::path& state, const std::vector<std::string>& command,
           const std::string& printer = "") {
  std::vector<std::pair<std::string, std::string>> settings = {{"BINGO_STATE_DIR", state.string()}};
  if (!printer.empty()) settings.emplace_back("BINGO_LPT1", printer);
  const ProgramRun run = run_program_in(dir, command, settings, Output::Together);
  return {run.status, run.out};
}

std::vector<std::string> undo_command() { return {seeded_numdraw_program().string(), "--undo", "Bingo.CFG"}; }

// The game with its news bulletins in a directory of their own, GEN, and files of other
// modes and, where the test may give them away, of another owner: an undo that puts a
// file back must put back those too, also for a file the night deleted.
void write_game(const fs::path& dir, BigNight kind) {
  write_big_game(dir, kind);
  fs::create_directory(dir / "GEN");
  write_host_file(dir / "Bingo.CFG", bulletin_config("GEN\\BINGNEWS.TXT", "GEN\\BINGNEWS.ANS"));
  ::chmod((dir / "Bingo.000").c_str(), 0640);
  ::chmod((dir / "Winners").c_str(), 0604);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((dir / "Bingo.003").c_str(), 1234, 1234), 0);
    ASSERT_EQ(::chown((dir / "Bingo.000").c_str(), 1234, 4321), 0);
  }
}

class UndoNight : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  }
};

TEST_F(UndoNight, EachKindOfNightIsTakenBackWholeAndPlaysAgainAsBefore) {
  for (BigNight kind : kEveryBigNight) {
    SCOPED_TRACE(name_of(kind));
    bingo::testing::ScratchDir dir;
    bingo::testing::ScratchDir state;
    write_game(dir.path(), kind);
    const Tree before = tree_of(dir.path());
    ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
    const Tree after_night = tree_of(dir.path());
    ASSERT_NE(after_night, before);

    const Ran check = run_in(dir.path(), state.path(), {seeded_numdraw_program().string(), "--undo", "--check", "Bingo.CFG"});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("The night of 03-14-1996 can be taken back: it would restore "), std::string::npos)
        << check.output;
    EXPECT_EQ(differences(after_night, tree_of(dir.path())), std::vector<std::string>{}) << "the check changed files";

    const fs::path printer = state.path() / "lpt1";
    write_host_file(printer, "");
    const Ran undo = run_in(dir.path(), state.path(), undo_command(), printer.string());
    EXPECT_EQ(undo.status, 0) << undo.output;
    EXPECT_EQ(read_host_file(printer), "The Bingo night of 03-14-1996 was taken back.\r\n");
    fs::remove(printer);
    EXPECT_NE(undo.output.find("The night of 03-14-1996 was taken back: restored "), std::string::npos) << undo.output;
    EXPECT_NE(undo.output.find("Bingo.000"), std::string::npos) << undo.output;
    EXPECT_EQ(differences(before, tree_of(dir.path())), std::vector<std::string>{});

    // No redo, and no second undo.
    const Ran again = run_in(dir.path(), state.path(), undo_command());
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("There is no night to take back in "), std::string::npos) << again.output;

    ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
    EXPECT_EQ(differences(after_night, tree_of(dir.path())), std::vector<std::string>{})
        << "the night after the undo is not the night played first";
  }
}

// The record of the game directory's last night, as the night left it in the state
// directory.
fs::path record_path(const fs::path& dir, const fs::path& state) {
  return state / numdraw::keep_key(fs::canonical(dir).string()) / numdraw::kNightRecordName;
}

// The record as the first version wrote it: its header, a bare end line, and FNV-1a sums
// of the files it names.
std::string first_version_of(const numdraw::NightRecord& record, const fs::path& kept) {
  numdraw::NightRecord old = record;
  for (numdraw::NightRecordEntry& entry : old.entries) {
    if (entry.kind != numdraw::NightRecordEntry::Kind::Deleted) {
      entry.checksum = platform::content_checksum(read_host_file(entry.path));
    }
    if (!entry.kept.empty()) entry.kept_checksum = platform::content_checksum(read_host_file(kept / entry.kept));
  }
  std::string bytes = numdraw::night_record_bytes(old);
  bytes.replace(0, bytes.find('\n'), "bingo night record 1");
  bytes.replace(bytes.rfind("\nend\t") + 1, std::string::npos, "end\n");
  return bytes;
}

// Of two nights, the second is taken back, its record written over the first one's; and a
// night whose record an earlier version wrote is taken back as well.
TEST_F(UndoNight, TheLaterOfTwoNightsAndAnEarlierVersionsNightAreTakenBack) {
  bingo::testing::ScratchDir dir;
  bingo::testing::ScratchDir state;
  write_game(dir.path(), BigNight::Confirming);
  ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
  const Tree after_first = tree_of(dir.path());
  const std::string first_record = read_host_file(record_path(dir.path(), state.path()));
  ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
  ASSERT_NE(tree_of(dir.path()), after_first);
  ASSERT_NE(read_host_file(record_path(dir.path(), state.path())), first_record);
  const Ran undo = run_in(dir.path(), state.path(), undo_command());
  EXPECT_EQ(undo.status, 0) << undo.output;
  EXPECT_EQ(differences(after_first, tree_of(dir.path())), std::vector<std::string>{});

  ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
  const fs::path record = record_path(dir.path(), state.path());
  const std::optional<numdraw::NightRecord> parsed = numdraw::parse_night_record(read_host_file(record));
  ASSERT_TRUE(parsed.has_value());
  write_host_file(record, first_version_of(*parsed, record.parent_path()));
  const Ran old_undo = run_in(dir.path(), state.path(), undo_command());
  EXPECT_EQ(old_undo.status, 0) << old_undo.output;
  EXPECT_EQ(differences(after_first, tree_of(dir.path())), std::vector<std::string>{});
}

// What a door or the board may change between the night and the undo.
struct Change {
  const char* what;
  BigNight night;
  const char* file;  // the file changed, as the undo must name it
  void (*make)(const fs::path& dir);
};

void flip_a_byte(const fs::path& path) {
  std::string bytes = read_host_file(path);
  bytes.back() = static_cast<char>(bytes.back() ^ 1);
  write_host_file(path, bytes);
}

const Change kChanges[] = {
    {"the door sold a card", BigNight::Calling, "Bingo.000", [](const fs::path& dir) { flip_a_byte(dir / "Bingo.000"); }},
    {"a player marked a card", BigNight::Calling, "Bingo.042", [](const fs::path& dir) { flip_a_byte(dir / "Bingo.042"); }},
    {"the door flagged a bingo", BigNight::Confirming, "Bingo.Win",
     [](const fs::path& dir) { write_host_file(dir / "Bingo.Win", read_host_file(dir / "Bingo.Win") + gamefiles::winner_line("Player 5")); }},
    {"a new game's first player", BigNight::Last, "Bingo.001",
     [](const fs::path& dir) { write_host_file(dir / "Bingo.001", "new"); }},
    {"the board rewrote a bulletin", BigNight::Calling, "GEN\\BINGNEWS.TXT",
     [](const fs::path& dir) { write_host_file(dir / "GEN" / "BINGNEWS.TXT", "edited"); }},
};

TEST_F(UndoNight, AFileChangedSinceTheNightIsNamedAndNothingChanges) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    bingo::testing::ScratchDir dir;
    bingo::testing::ScratchDir state;
    write_game(dir.path(), change.night);
    ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
    change.make(dir.path());
    const Tree changed = tree_of(dir.path());
    const Ran undo = run_in(dir.path(), state.path(), undo_command());
    EXPECT_EQ(undo.status, 1);
    const std::size_t message = undo.output.find("Nothing was taken back: since the night of 03-14-1996 these files have changed: ");
    ASSERT_NE(message, std::string::npos) << undo.output;
    const std::string line = undo.output.substr(message, undo.output.find('\n', message) - message);
    EXPECT_NE(line.find(change.file), std::string::npos) << line;
    EXPECT_EQ(differences(changed, tree_of(dir.path())), std::vector<std::string>{});
    // The record stays: put the file back as the night left it and the undo goes through.
  }
}

// A state directory that cannot be written: the night runs as before, says once why it
// cannot be taken back, and ends as it would have; the undo then has nothing.
TEST_F(UndoNight, ANightThatCannotBeKeptRunsAsBeforeAndSaysSo) {
  bingo::testing::ScratchDir reference;
  bingo::testing::ScratchDir reference_state;
  write_game(reference.path(), BigNight::Calling);
  ASSERT_EQ(run_in(reference.path(), reference_state.path(), night_command()).status, 0);

  bingo::testing::ScratchDir dir;
  bingo::testing::ScratchDir blocked;
  write_game(dir.path(), BigNight::Calling);
  // A file where the state directory should be.
  write_host_file(blocked.path() / "state", "");
  const Ran night = run_in(dir.path(), blocked.path() / "state", night_command());
  EXPECT_EQ(night.status, 0) << night.output;
  std::size_t told = 0;
  for (std::size_t at = night.output.find("This night cannot be taken back: "); at != std::string::npos;
       at = night.output.find("This night cannot be taken back: ", at + 1)) {
    ++told;
  }
  EXPECT_EQ(told, 1u) << night.output;
  std::map<std::string, std::string> expected;
  std::map<std::string, std::string> now;
  for (const auto& [name, entry] : tree_of(reference.path())) expected[name] = entry.bytes;
  for (const auto& [name, entry] : tree_of(dir.path())) now[name] = entry.bytes;
  EXPECT_EQ(now, expected);
  EXPECT_EQ(run_in(dir.path(), blocked.path() / "state", undo_command()).status, 1);
}

// The record rewritten over the last one fails half-way (its length cannot be set): the
// night is played as ever and says that it cannot be taken back, and the record left
// behind is no night to take back, neither the last one, nor tonight's, nor a torn one.
TEST_F(UndoNight, ARecordThatCannotBeWrittenLeavesNoNightToTakeBack) {
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed";
  bingo::testing::ScratchDir dir;
  bingo::testing::ScratchDir state;
  write_game(dir.path(), BigNight::Calling);
  ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
  const fs::path record = record_path(dir.path(), state.path());
  const ProgramRun night =
      run_program_in(dir.path(), under_strace_at(record.string(), "ftruncate", "error=EIO", night_command()),
                     {{"BINGO_STATE_DIR", state.path().string()}, {"ASAN_OPTIONS", "detect_leaks=0"}}, Output::Together);
  EXPECT_EQ(night.status, 0) << night.out;
  EXPECT_NE(night.out.find("This night cannot be taken back: night.record: "), std::string::npos) << night.out;
  const Tree after_night = tree_of(dir.path());
  const Ran undo = run_in(dir.path(), state.path(), undo_command());
  EXPECT_EQ(undo.status, 1);
  EXPECT_NE(undo.output.find("There is no night to take back in "), std::string::npos) << undo.output;
  EXPECT_EQ(differences(after_night, tree_of(dir.path())), std::vector<std::string>{});
}

// A night killed while it writes its record over the last one's, then the run that finishes
// it: the undo takes nothing back, neither the night before (its record was marked void
// first) nor a half-written record, and changes nothing.
TEST_F(UndoNight, ANightKilledWhileItWritesItsRecordLeavesNothingToTakeBack) {
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: no kill can be put at an exact call";
  const struct {
    const char* call;
    int when;
    bool voided;  // the mark that makes the last record void was written before the kill
  } kCases[] = {
      {"write", 1, false},     // the void mark itself
      {"write", 2, true},      // all of tonight's record but its first line
      {"ftruncate", 1, true},  // its length
      {"write", 3, true},      // its first line, last
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("SIGKILL at the record's ") + c.call + " " + std::to_string(c.when));
    bingo::testing::ScratchDir dir;
    bingo::testing::ScratchDir state;
    // A last night and its reset leave a long record; the calling night after it a shorter one.
    write_game(dir.path(), BigNight::Last);
    ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
    write_game(dir.path(), BigNight::Calling);
    const fs::path record = record_path(dir.path(), state.path());
    const std::vector<std::string> killed_night =
        under_strace_at(record.string(), c.call, "signal=SIGKILL:when=" + std::to_string(c.when), night_command());
    EXPECT_EQ(run_in(dir.path(), state.path(), killed_night).status, 128 + SIGKILL) << "the night was not killed there";
    ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0) << "the run that finishes it";
    const Tree finished = tree_of(dir.path());
    const Ran undo = run_in(dir.path(), state.path(), undo_command());
    EXPECT_EQ(undo.status, 1) << undo.output;
    if (c.voided) {
      EXPECT_NE(undo.output.find("There is no night to take back in "), std::string::npos) << undo.output;
    }
    EXPECT_EQ(differences(finished, tree_of(dir.path())), std::vector<std::string>{});
  }
}

// A link planted where the game's own state directory would be is never followed.
TEST_F(UndoNight, ALinkPlantedForTheStateDirectoryIsNotFollowed) {
  bingo::testing::ScratchDir dir;
  bingo::testing::ScratchDir state;
  bingo::testing::ScratchDir elsewhere;
  write_game(dir.path(), BigNight::Calling);
  std::string key;
  for (char c : dir.path().string().substr(1)) key += c == '/' ? std::string("%2F") : c == '-' ? std::string("%2D") : std::string(1, c);
  fs::create_directory_symlink(elsewhere.path(), state.path() / key);
  const Ran night = run_in(dir.path(), state.path(), night_command());
  EXPECT_EQ(night.status, 0);
  EXPECT_NE(night.output.find("This night cannot be taken back: "), std::string::npos) << night.output;
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

// How often one undo makes the call, counted under strace.
int calls_of_one_undo(const fs::path& dir, const fs::path& state, const std::string& call) {
  const fs::path log = dir.parent_path() / (dir.filename().string() + ".strace");
  std::vector<std::string> command = {"strace", "--seccomp-bpf", "-f", "-qq", "-o", log.string(), "-e", "trace=" + host_calls(call)};
  for (const std::string& word : undo_command()) command.push_back(word);
  run_in(dir, state, command);
  int count = 0;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(' ', line.find(' '));
    if (is_host_call(std::string_view(line).substr(std::min(start, line.size())), call)) ++count;
  }
  fs::remove(log);
  return count;
}

std::vector<int> points_to_try(int count, int sample) {
  const char* sweep = std::getenv("BINGO_KILL_SWEEP");
  std::vector<int> points;
  if ((sweep != nullptr && std::string_view(sweep) == "all") || count <= sample) {
    for (int n = 1; n <= count; ++n) points.push_back(n);
    return points;
  }
  for (int i = 0; i < sample; ++i) points.push_back(1 + static_cast<int>(static_cast<long>(i) * (count - 1) / (sample - 1)));
  return points;
}

// The undo killed at one call, then the next run: the night is taken back whole, the
// undo's journal and temporaries gone, and nothing left to take back.
TEST_F(UndoNight, AKillAtAnyCallOfAnUndoThenTheNextRunTakeTheNightBackWhole) {
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: no kill can be put at an exact call";
  int tried = 0;
  for (BigNight kind : {BigNight::Calling, BigNight::Last, BigNight::FirstCalling}) {
    for (const std::string call : {"openat", "write", "fsync", "rename", "unlink", "unlinkat"}) {
      bingo::testing::ScratchDir counting;
      bingo::testing::ScratchDir counting_state;
      write_game(counting.path(), kind);
      ASSERT_EQ(run_in(counting.path(), counting_state.path(), night_command()).status, 0);
      for (int n : points_to_try(calls_of_one_undo(counting.path(), counting_state.path(), call), 6)) {
        SCOPED_TRACE(std::string(name_of(kind)) + ", SIGKILL at " + call + " " + std::to_string(n));
        bingo::testing::ScratchDir dir;
        bingo::testing::ScratchDir state;
        write_game(dir.path(), kind);
        const Tree before = tree_of(dir.path());
        ASSERT_EQ(run_in(dir.path(), state.path(), night_command()).status, 0);
        // No --seccomp-bpf here: with it, strace 6.1 lets every call through unharmed when
        // the injection is a signal, and no run would be killed at all.
        std::vector<std::string> command = {"strace", "-f", "-qq", "-o", "/dev/null", "-e",
                                            "trace=" + host_calls(call), "-e", "inject=" + host_calls(call) + ":signal=SIGKILL:when=" + std::to_string(n)};
        for (const std::string& word : undo_command()) command.push_back(word);
        const int killed = run_in(dir.path(), state.path(), command).status;
        EXPECT_NE(killed, 0) << "the undo was not killed at that call";
        ++tried;
        // Killed in its very last calls (the syncs after its journal went), the undo had
        // already taken the night back whole; any other kill leaves the next run to finish it.
        if (!differences(before, tree_of(dir.path())).empty()) {
          const Ran next = run_in(dir.path(), state.path(), undo_command());
          EXPECT_EQ(next.status, 0) << "killed run ended with " << killed << "\n" << next.output;
        }
        EXPECT_EQ(differences(before, tree_of(dir.path())), std::vector<std::string>{}) << "killed run ended with " << killed;
        EXPECT_EQ(run_in(dir.path(), state.path(), undo_command()).status, 1) << "something left to take back";
      }
    }
  }
  std::printf("reliability: %d kills at exact calls of an undo\n", tried);
  EXPECT_GT(tried, 0);
}

}  // namespace
}  // namespace bingo::reliability
