// Every reader of both programs, on the real programs with strace putting one failure at
// an exact call on one file: no permission (EACCES), a failing disk (EIO, at the open or
// at the read), no descriptor to spare (EMFILE), a directory (EISDIR), a link loop
// (ELOOP), and a file that goes between two opens (found, then ENOENT). Each run stops
// with the file and the host's cause named, its exit status says so, and every file is
// left byte for byte as it was: a failure is never taken for a file that is not there.
// Running as root ignores file modes, so strace gives the EACCES.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "numdraw/keeping/night_keep.h"
#include "numdraw/keeping/night_record.h"
#include "reliability/big_game.h"
#include "reliability/night_runs.h"
#include "reliability/program_run.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;
using bingo::testing::ScratchDir;

// One failure: the call strace fails on the file, and the words each program gives.
struct Fault {
  const char* name;
  const char* call;
  const char* error;
  const char* numdraw_words;  // the night's phrase
  const char* cfgedit_words;  // the editor's title
  bool at_directory = false;  // the call fails on the file's directory, not on the file
};

const Fault kAccess{"no permission", "openat", "EACCES", "access denied", "Access denied"};
const Fault kOpenFails{"a failing disk at the open", "openat", "EIO",
                       "input/output error (the disk or its file system failed)", "Input/output error"};
const Fault kReadFails{"a failing disk at the read", "read", "EIO",
                       "input/output error (the disk or its file system failed)", "Input/output error"};
const Fault kCrowded{"no descriptor to spare", "openat", "EMFILE", "too many open files (see ulimit -n)",
                     "Too many open files"};
const Fault kDirectory{"a directory", "openat", "EISDIR", "access denied", "Access denied"};
const Fault kLoop{"a link loop", "openat", "ELOOP", "too many levels of symbolic links (a loop of links?)",
                  "Too many levels of symbolic links"};
const Fault kGone{"gone between two opens", "openat", "ENOENT", "removed or renamed since it was first found",
                  "Removed or renamed since it was found"};

const Fault kEveryFault[] = {kAccess, kOpenFails, kReadFails, kCrowded, kDirectory, kLoop, kGone};

// The game directory's listing fails: the editor cannot tell whether the configuration
// file stands there under a second spelling (its first listing is of that).
const Fault kUnlisted{"a directory that cannot be listed", "getdents64", "EIO", "", "Input/output error", true};

// The strace injection of the fault, counted on the calls that reach the file: `look`
// is the open that fails (1 for the first); a file gone fails that open and every later
// one, the read fault fails the file's first read.
std::string injection(const Fault& fault, int look) {
  std::string when = fault.call == std::string("openat") ? std::to_string(look) : "1";
  if (fault.error == std::string("ENOENT")) when += "+";
  return std::string("error=") + fault.error + ":when=" + when;
}

// The night's words for a fault: a refusal names the account it was for.
std::string night_words(const Fault& fault) {
  std::string words = fault.numdraw_words;
  if (words == "access denied") {
    const passwd* account = ::getpwuid(::geteuid());
    words += " to the account " + (account != nullptr ? std::string(account->pw_name) : std::to_string(::geteuid()));
  }
  return words;
}

bool usable() {
  return fs::exists(seeded_numdraw_program()) && fs::exists(fs::path(BINGO_BUILD_DIR) / "cfgedit") &&
         strace_installed();
}

// A small game: four players on a calling night or on its last night.
void write_game(const fs::path& dir, BigNight kind) { write_big_game(dir, kind, 4); }

TEST(UnreadableFiles, ANightThatCannotReadAFileWritesNothingAndSaysWhy) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw and cfgedit programs and strace";
  const struct {
    const char* file;
    BigNight kind;
    int look;  // which open of the file fails: the night's first look, or "Winners"'s second
    bool reads;  // the look reads the file (a read fault applies)
  } kReaders[] = {
      {"Bingo.000", BigNight::Calling, 1, true},   {"Bingo.002", BigNight::Calling, 1, true},
      {"Numbers.000", BigNight::Calling, 1, true}, {"Winners", BigNight::Calling, 1, true},
      {"Winners", BigNight::Calling, 2, false},    {"Bingo.Win", BigNight::Last, 1, true},
      {"Winners", BigNight::Last, 2, false},
  };
  for (const auto& reader : kReaders) {
    for (const Fault& fault : kEveryFault) {
      if (!reader.reads && fault.call == std::string("read")) continue;
      SCOPED_TRACE(std::string(reader.file) + " (" + name_of(reader.kind) + ", open " + std::to_string(reader.look) +
                   "), " + fault.name);
      ScratchDir dir;
      write_game(dir.path(), reader.kind);
      const FileTree before = file_tree(dir.path());
      const ProgramRun run = run_program_in(
          dir.path(), under_strace_at((dir.path() / reader.file).string(), fault.call, injection(fault, reader.look),
                                      night_command()),
          {}, Output::Together);
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_EQ(tree_differences(before, file_tree(dir.path())), std::vector<std::string>{});
      const std::string told = std::string(reader.file) + " cannot be read: " + night_words(fault);
      EXPECT_NE(run.out.find("numdraw: " + told + "."), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("Night: not written: "), std::string::npos) << run.out;
      EXPECT_NE(run.out.find(": " + told + "; exit status 1"), std::string::npos) << run.out;
    }
  }
}

TEST(UnreadableFiles, ANightWhoseConfigurationCannotBeReadIsNotRun) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw and cfgedit programs and strace";
  for (const Fault& fault : kEveryFault) {
    if (fault.error == std::string("ENOENT")) continue;  // read once: no second open to go between
    SCOPED_TRACE(fault.name);
    ScratchDir dir;
    write_game(dir.path(), BigNight::Calling);
    const FileTree before = file_tree(dir.path());
    const ProgramRun run = run_program_in(
        dir.path(), under_strace_at((dir.path() / "Bingo.CFG").string(), fault.call, injection(fault, 1), night_command()),
        {}, Output::Together);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(tree_differences(before, file_tree(dir.path())), std::vector<std::string>{});
    EXPECT_NE(run.out.find("could not be opened here (" + night_words(fault) + "); exit status 2"),
              std::string::npos)
        << run.out;
  }
}

TEST(UnreadableFiles, TheEditorRefusesAConfigurationItCannotReadAndWritesNothing) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw and cfgedit programs and strace";
  const std::string cfgedit = (fs::path(BINGO_BUILD_DIR) / "cfgedit").string();
  const struct {
    std::vector<std::string> args;
    const char* said;  // "%" stands for the fault's words
  } kCommands[] = {
      {{"--set", "3=Bob", "Bingo.CFG"}, "cfgedit: Did not write Bingo.CFG: Can't read Bingo.CFG: %\n"},
      {{"--set", "3=Bob"}, "cfgedit: Did not write Bingo.CFG: Can't read Bingo.CFG: %\n"},
      {{"--show", "Bingo.CFG"}, "cfgedit: Can't read Bingo.CFG: %\n"},
      {{"--generate", "1"}, "cfgedit: Did not write Bingo.CFG: Can't read Bingo.CFG: %\n"},
  };
  std::vector<Fault> faults(std::begin(kEveryFault), std::end(kEveryFault));
  faults.push_back(kUnlisted);
  for (const auto& command : kCommands) {
    for (const Fault& fault : faults) {
      SCOPED_TRACE(command.args.front() + ", " + fault.name);
      ScratchDir dir;
      write_game(dir.path(), BigNight::Calling);
      const FileTree before = file_tree(dir.path());
      std::vector<std::string> words = {cfgedit};
      words.insert(words.end(), command.args.begin(), command.args.end());
      // The editor looks (one open), then reads (a second): a file gone goes between them.
      const int look = fault.error == std::string("ENOENT") ? 2 : 1;
      const fs::path traced = fault.at_directory ? dir.path() : dir.path() / "Bingo.CFG";
      const ProgramRun run =
          run_program_in(dir.path(), under_strace_at(traced.string(), fault.call, injection(fault, look), words));
      std::string said = command.said;
      said.replace(said.find('%'), 1, fault.cfgedit_words);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, said);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(tree_differences(before, file_tree(dir.path())), std::vector<std::string>{});
    }
  }
}

// The record of the last night, or a copy it kept, that cannot be read is no night that
// is not there: the undo names what it cannot read and why, and changes nothing.
TEST(UnreadableFiles, AnUndoThatCannotReadWhatTheNightKeptSaysSoAndChangesNothing) {
  if (!usable()) GTEST_SKIP() << "needs the seeded-numdraw and cfgedit programs and strace";
  const struct {
    const char* leaf;  // in the state directory's place for the game
    int look;          // its open among those in that place: the record's first, then the copies
    const char* told;
  } kKept[] = {
      {"night.record", 1, "The record of the last night cannot be read: "},
      {"kept.1", 2, "cannot be read: "},
  };
  for (const auto& what : kKept) {
    for (const Fault& fault : kEveryFault) {
      if (fault.error == std::string("ENOENT")) continue;  // each is read once: no second open to go between
      SCOPED_TRACE(std::string(what.leaf) + ", " + fault.name);
      ScratchDir dir;
      ScratchDir state;
      write_game(dir.path(), BigNight::Calling);
      const std::vector<std::pair<std::string, std::string>> settings = {{"BINGO_STATE_DIR", state.str()}};
      ASSERT_EQ(run_program_in(dir.path(), night_command(), settings, Output::Discarded).status, 0);
      const fs::path place = state.path() / numdraw::keep_key(fs::canonical(dir.path()).string());
      ASSERT_TRUE(fs::exists(place / what.leaf));
      const FileTree after_night = file_tree(dir.path());
      const FileTree kept = file_tree(state.path());
      // The files are opened relative to their directory, which strace names the call by;
      // a read goes by the file's own descriptor.
      const fs::path traced = fault.call == std::string("read") ? place / what.leaf : place;
      const ProgramRun undo = run_program_in(
          dir.path(),
          under_strace_at(traced.string(), fault.call, injection(fault, what.look),
                          {seeded_numdraw_program().string(), "--undo", "Bingo.CFG"}),
          settings, Output::Together);
      EXPECT_EQ(undo.status, 1) << undo.out;
      EXPECT_EQ(undo.out.find("There is no night to take back"), std::string::npos) << undo.out;
      EXPECT_EQ(undo.out.find("missing or damaged"), std::string::npos) << undo.out;
      // A link in the state directory is refused as any link there is.
      const std::string words = fault.error == std::string("ELOOP") ? "access denied" : fault.numdraw_words;
      EXPECT_NE(undo.out.find(what.told), std::string::npos) << undo.out;
      EXPECT_NE(undo.out.find(words), std::string::npos) << undo.out;
      EXPECT_EQ(tree_differences(after_night, file_tree(dir.path())), std::vector<std::string>{});
      EXPECT_EQ(tree_differences(kept, file_tree(state.path())), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace bingo::reliability
