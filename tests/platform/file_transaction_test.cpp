#include "platform/files/file_transaction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/files/drive_map.h"
#include "platform/host/host_path.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

namespace fs = std::filesystem;

struct TransactionCase {
  bingo::testing::ScratchDir dir;
  DosFileSystem files{drive_map_from_environment([](const char*) -> const char* { return nullptr; }), dir.str()};
  std::string journal = (dir.path() / ".bingo-night.journal").string();

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      out.push_back(fs::relative(entry.path(), dir.path()).string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string host(const std::string& name) const { return (dir.path() / name).string(); }
  // A step as the night records it: the new bytes' size and checksum, what is at the
  // target now as what the night read, and the old file kept as a hard link beside it.
  JournalStep replace_step(const std::string& temporary, const std::string& target, const std::string& bytes) const {
    JournalStep step;
    step.kind = JournalStep::Kind::Replace;
    step.target = host(target);
    step.temporary = host(temporary);
    step.size = bytes.size();
    step.checksum = bytes_checksum(bytes);
    keep(step);
    return step;
  }
  JournalStep delete_step(const std::string& name) const {
    JournalStep step;
    step.kind = JournalStep::Kind::Delete;
    step.target = host(name);
    keep(step);
    return step;
  }
  void keep(JournalStep& step) const {
    if (!fs::exists(step.target)) return;
    step.read = read_bytes_of(bingo::testing::read_host_file(step.target));
    if (step.kind == JournalStep::Kind::Delete) return;  // a deletion keeps nothing
    step.kept = host(".bingo-kept-" + leaf_name(step.target) + ".tmp");
    step.kept_linked = true;
    fs::remove(step.kept);
    fs::create_hard_link(step.target, step.kept);
  }
  // A step made before the power went: its temporary renamed over its target.
  void made(const std::string& temporary, const std::string& target) const {
    fs::rename(dir.path() / temporary, dir.path() / target);
  }
  void write_journal(const std::vector<JournalStep>& steps, bool committed) const {
    Journal record{"2026-12-20", steps, false};
    dir.write(".bingo-night.journal", journal_bytes(record) + (committed ? std::string(kJournalCommitLine) : ""));
  }
  RecoveryOutcome recover(RecoveryMode mode = RecoveryMode::Finish) const {
    return recover_transaction(journal, [](const std::string&, JournalStep::Kind) { return true; }, mode);
  }
};

TEST(FileTransaction, CommitPutsEveryFileInPlaceAndTheJournalGoesOnlyAtFinish) {
  TransactionCase c;
  c.dir.write("BINGO.000", "old stats");
  c.dir.write("Bingo.001", "a player");
  c.dir.write("Winners", "old table");
  FileTransaction transaction(c.files, c.journal, "2026-12-21");
  ASSERT_EQ(transaction.replace("Bingo.000", "first"), 0);
  ASSERT_EQ(transaction.replace("bingo.000", "new stats"), 0) << "the same file under another spelling";
  ASSERT_EQ(transaction.replace("Numbers.000", "numbers"), 0);
  ASSERT_EQ(transaction.remove("Bingo.001"), 0);
  ASSERT_EQ(transaction.replace("Bingo.Win", "never"), 0);
  ASSERT_EQ(transaction.remove("Bingo.Win"), 0) << "a new file deleted again is no step at all";
  ASSERT_EQ(transaction.remove("Bingo.002"), 0) << "a file already gone is passed over";

  const FileTransaction::Outcome outcome = transaction.commit();
  EXPECT_EQ(outcome.stage, FileTransaction::Outcome::Stage::InPlace);
  EXPECT_EQ(c.dir.read("BINGO.000"), "new stats") << "the existing spelling is kept";
  EXPECT_EQ(c.dir.read("Numbers.000"), "numbers");
  EXPECT_EQ(c.dir.read("Winners"), "old table");
  // Until the journal goes, each old file is kept beside it: the old stats and the player.
  std::multiset<std::string> kept;
  for (const std::string& name : c.names()) {
    if (is_temporary_name(name)) kept.insert(c.dir.read(name));
  }
  EXPECT_EQ(kept, (std::multiset<std::string>{"old stats"})) << "a deletion keeps nothing";
  EXPECT_EQ(c.names().size(), 4u + kept.size());
  EXPECT_EQ(transaction.remove_journal(), 0);
  EXPECT_EQ(c.names(), (std::vector<std::string>{"BINGO.000", "Numbers.000", "Winners"}));
}

// The caller's after-commit entries are its own bytes, whatever they hold (one that reads
// as a commit line too): they come back as given, from the transaction once it is in
// place and from the recovery that finishes it after a kill before the journal went; a
// night thrown away instead gives none back.
TEST(FileTransaction, AfterCommitEntriesComeBackAsGivenOnceTheFilesAreInPlace) {
  const std::vector<std::string> entries = {"Numbers are now being called for Bingo!!", "\ncommit\n",
                                            std::string("\0\xFF\treplace\t", 11), ""};
  for (const RecoveryMode mode : {RecoveryMode::Finish, RecoveryMode::Discard}) {
    TransactionCase c;
    c.dir.write("Bingo.000", "old stats");
    FileTransaction transaction(c.files, c.journal, "2026-12-21");
    ASSERT_EQ(transaction.replace("Bingo.000", "new stats"), 0);
    for (const std::string& entry : entries) transaction.add_after_commit(entry);
    ASSERT_EQ(transaction.commit().stage, FileTransaction::Outcome::Stage::InPlace);
    ASSERT_TRUE(transaction.in_place());
    EXPECT_EQ(transaction.after_commit(), entries);
    // Killed before remove_journal(): the next run finds the journal.
    const RecoveryOutcome outcome = c.recover(mode);
    if (mode == RecoveryMode::Finish) {
      EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::Completed);
      EXPECT_EQ(outcome.after_commit, entries);
      EXPECT_EQ(c.dir.read("Bingo.000"), "new stats");
    } else {
      EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::Discarded);
      EXPECT_TRUE(outcome.after_commit.empty());
      EXPECT_EQ(c.dir.read("Bingo.000"), "old stats");
    }
  }
}

// A temporary that cannot be written (its directory went away after the plan) leaves every
// file as it was, and no temporary and no journal behind.
TEST(FileTransaction, AFailureBeforeTheCommitWritesNothing) {
  TransactionCase c;
  c.dir.write("Bingo.000", "old stats");
  fs::create_directory(c.dir.path() / "GEN");
  FileTransaction transaction(c.files, c.journal, "2026-12-21");
  ASSERT_EQ(transaction.replace("Bingo.000", "new stats"), 0);
  ASSERT_EQ(transaction.replace("GEN\\BLT5", "news"), 0);
  fs::remove(c.dir.path() / "GEN");
  const FileTransaction::Outcome outcome = transaction.commit();
  EXPECT_EQ(outcome.stage, FileTransaction::Outcome::Stage::NothingWritten);
  EXPECT_EQ(outcome.name, "GEN\\BLT5");
  EXPECT_EQ(outcome.error, -dos_error::kFileNotFound);
  EXPECT_EQ(c.names(), std::vector<std::string>{"Bingo.000"});
  EXPECT_EQ(c.dir.read("Bingo.000"), "old stats");
}

TEST(FileTransaction, ANameThatLeadsNowhereWritableIsRefusedWhenPlanned) {
  TransactionCase c;
  fs::create_directory(c.dir.path() / "Winners");
  FileTransaction transaction(c.files, c.journal, "2026-12-21");
  EXPECT_EQ(transaction.replace("NO_SUCH_DIR\\NEWS.TXT", "x"), -dos_error::kPathNotFound);
  EXPECT_EQ(transaction.replace("Winners", "x"), -dos_error::kAccessDenied) << "a directory";
  EXPECT_EQ(transaction.replace("LPT1", "x"), -dos_error::kAccessDenied) << "a device";
  EXPECT_TRUE(transaction.empty());
}

TEST(FileTransactionRecovery, ACommittedJournalIsFinishedAndEachStepDoneOnlyOnce) {
  TransactionCase c;
  c.dir.write("Bingo.000", "old stats");
  c.dir.write("Bingo.001", "a player");
  c.dir.write("Numbers.000", "old numbers");
  c.dir.write(".bingo-9-1.tmp", "new stats");
  c.dir.write(".bingo-9-2.tmp", "numbers");
  c.dir.write(".bingo-9-3.tmp", "");
  c.write_journal({c.replace_step(".bingo-9-1.tmp", "Bingo.000", "new stats"),
                   c.replace_step(".bingo-9-2.tmp", "Numbers.000", "numbers"), c.delete_step("Bingo.001"),
                   c.replace_step(".bingo-9-3.tmp", "Winners", "")},
                  true);
  c.made(".bingo-9-2.tmp", "Numbers.000");  // put in place before the power went
  c.made(".bingo-9-3.tmp", "Winners");      // a new file of no bytes, also in place
  const RecoveryOutcome outcome = c.recover();
  EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::Completed);
  EXPECT_EQ(outcome.date, "2026-12-20");
  EXPECT_EQ(c.names(), (std::vector<std::string>{"Bingo.000", "Numbers.000", "Winners"})) << "no kept file is left";
  EXPECT_EQ(c.dir.read("Bingo.000"), "new stats");
  EXPECT_EQ(c.dir.read("Numbers.000"), "numbers");
  EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::None);
}

// A remount numbers every file anew (FAT numbers its inodes when it is mounted, FUSE gives
// the volume a new device): what was read is proved by its bytes, so the night is finished.
TEST(FileTransactionRecovery, FilesNumberedAnewSinceTheNightAreStillProvedByTheirBytes) {
  TransactionCase c;
  c.dir.write("Bingo.000", "old stats");
  c.dir.write("Numbers.000", "old numbers");
  c.dir.write(".bingo-9-1.tmp", "new stats");
  c.dir.write(".bingo-9-2.tmp", "numbers");
  c.write_journal({c.replace_step(".bingo-9-1.tmp", "Bingo.000", "new stats"),
                   c.replace_step(".bingo-9-2.tmp", "Numbers.000", "numbers")},
                  true);
  c.made(".bingo-9-1.tmp", "Bingo.000");
  // The same bytes under new inodes; names that shared an inode share the new one.
  std::map<ino_t, std::string> renumbered;
  for (const std::string& name : c.names()) {
    struct stat info {};
    ASSERT_EQ(::stat(c.host(name).c_str(), &info), 0);
    const std::string bytes = c.dir.read(name);
    fs::remove(c.dir.path() / name);
    if (auto first = renumbered.find(info.st_ino); first != renumbered.end()) {
      fs::create_hard_link(c.dir.path() / first->second, c.dir.path() / name);
    } else {
      c.dir.write(name, bytes);
      renumbered[info.st_ino] = name;
    }
  }
  EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::Completed);
  EXPECT_EQ(c.names(), (std::vector<std::string>{"Bingo.000", "Numbers.000"}));
  EXPECT_EQ(c.dir.read("Bingo.000"), "new stats");
  EXPECT_EQ(c.dir.read("Numbers.000"), "numbers");
}

// A committed step is never taken on trust: a missing temporary means "done" only when the
// target is no longer the old file, and a target someone wrote since is never replaced.
// Either way the night is rolled back whole from the files it kept, and what was written
// since stays.
TEST(FileTransactionRecovery, AFileWrittenSinceItWasReadRollsTheNightBackKeepingWhatWasWritten) {
  const struct {
    const char* what;
    std::function<void(const TransactionCase&)> after_commit;
    const char* names;  // the target named
    bool gone;
    bool lost;
    const char* bingo_000;  // what Bingo.000 holds after, "" gone
    const char* bingo_001;
  } kCases[] = {
      {"the door rewrote Bingo.000 in place", [](const TransactionCase& c) { c.dir.write("Bingo.000", "ten players!"); },
       "Bingo.000", false, false, "ten players!", "a player"},
      {"the door put a new Bingo.000 in place",
       [](const TransactionCase& c) {
         c.dir.write("next", "old stats");
         fs::rename(c.dir.path() / "next", c.dir.path() / "Bingo.000");
       },
       "Bingo.000", false, false, "old stats", "a player"},
      {"Bingo.000 was deleted", [](const TransactionCase& c) { fs::remove(c.dir.path() / "Bingo.000"); }, "Bingo.000",
       true, false, "", "a player"},
      {"the temporary is lost", [](const TransactionCase& c) { fs::remove(c.dir.path() / ".bingo-9-1.tmp"); },
       "Bingo.000", false, true, "old stats", "a player"},
      {"the temporary is damaged", [](const TransactionCase& c) { c.dir.write(".bingo-9-1.tmp", "new stat!"); },
       "Bingo.000", false, true, "old stats", "a player"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    TransactionCase c;
    c.dir.write("Bingo.000", "old stats");
    c.dir.write("Bingo.001", "a player");
    c.dir.write("Numbers.000", "old numbers");
    c.dir.write(".bingo-9-1.tmp", "new stats");
    c.dir.write(".bingo-9-2.tmp", "numbers");
    // Numbers.000 first in the journal, and already in place: it is put back.
    c.write_journal({c.replace_step(".bingo-9-2.tmp", "Numbers.000", "numbers"),
                     c.replace_step(".bingo-9-1.tmp", "Bingo.000", "new stats"), c.delete_step("Bingo.001")},
                    true);
    c.made(".bingo-9-2.tmp", "Numbers.000");
    k.after_commit(c);
    const RecoveryOutcome outcome = c.recover();
    EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::RolledBack);
    EXPECT_EQ(outcome.path, c.host(k.names));
    EXPECT_EQ(outcome.gone, k.gone);
    EXPECT_EQ(outcome.lost, k.lost);
    EXPECT_EQ(outcome.put_back, std::vector<std::string>{c.host("Numbers.000")});
    EXPECT_EQ(c.dir.read("Numbers.000"), "old numbers");
    EXPECT_EQ(c.dir.exists("Bingo.000") ? c.dir.read("Bingo.000") : "", k.bingo_000);
    EXPECT_EQ(c.dir.read("Bingo.001"), k.bingo_001);
    for (const std::string& name : c.names()) EXPECT_FALSE(name.starts_with(".bingo")) << name;
  }
}

// The deletions come after every replacement and keep nothing: once one is made the night
// can only be finished, and a file to delete that was written since is then left as it is.
TEST(FileTransactionRecovery, AFileToDeleteWrittenSinceStaysAndTheNightIsFinished) {
  TransactionCase c;
  c.dir.write("Bingo.000", "old stats");
  c.dir.write("Bingo.001", "a player");
  c.dir.write("Bingo.002", "another player");
  c.dir.write(".bingo-9-1.tmp", "new stats");
  c.write_journal({c.replace_step(".bingo-9-1.tmp", "Bingo.000", "new stats"), c.delete_step("Bingo.001"),
                   c.delete_step("Bingo.002")},
                  true);
  c.made(".bingo-9-1.tmp", "Bingo.000");
  c.dir.write("Bingo.001", "sold again");
  for (RecoveryMode mode : {RecoveryMode::Finish, RecoveryMode::Discard}) {
    SCOPED_TRACE(mode == RecoveryMode::Finish ? "the next run" : "the sysop's discard");
    TransactionCase d;
    for (const std::string& name : c.names()) d.dir.write(name, c.dir.read(name));
    std::string journal = c.dir.read(".bingo-night.journal");
    for (std::size_t at; (at = journal.find(c.dir.str())) != std::string::npos;) journal.replace(at, c.dir.str().size(), d.dir.str());
    d.dir.write(".bingo-night.journal", journal);
    fs::remove(d.dir.path() / "Bingo.002");  // one deletion made: the night can only be finished
    const RecoveryOutcome outcome = d.recover(mode);
    EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::Completed);
    EXPECT_EQ(d.names(), (std::vector<std::string>{"Bingo.000", "Bingo.001"}));
    EXPECT_EQ(d.dir.read("Bingo.000"), "new stats");
    EXPECT_EQ(d.dir.read("Bingo.001"), "sold again");
  }
}

// A journal of the release before proves what was read by device and inode, and kept no
// old file: it is finished where every step is proved, and otherwise left untouched.
TEST(FileTransactionRecovery, AJournalOfTheFirstVersionIsStillFinishedOrLeftAlone) {
  const auto first_version = [](const TransactionCase& c) {
    const FileIdentity read = identity_at(c.host("Bingo.000"));
    return "bingo transaction 1\ndate\t2026-12-20\nreplace\t" + c.host(".bingo-9-1.tmp") + "\t" + c.host("Bingo.000") +
           "\t9:" + [] {
             char check[16];
             std::snprintf(check, sizeof check, "%08X", bytes_checksum("new stats"));
             return std::string(check);
           }() +
           "\t" + std::to_string(read.device) + ":" + std::to_string(read.inode) + ":" + std::to_string(read.size) + ":" +
           std::to_string(read.modified_seconds) + "." + std::to_string(read.modified_nanoseconds) + "\ncommit\n";
  };
  for (bool door_wrote : {false, true}) {
    SCOPED_TRACE(door_wrote ? "the door wrote Bingo.000 since" : "every step proved");
    TransactionCase c;
    c.dir.write("Bingo.000", "old stats");
    c.dir.write(".bingo-9-1.tmp", "new stats");
    c.dir.write(".bingo-night.journal", first_version(c));
    if (door_wrote) c.dir.write("Bingo.000", "old stats, one more sold");
    const RecoveryOutcome outcome = c.recover();
    EXPECT_EQ(outcome.kind, door_wrote ? RecoveryOutcome::Kind::Changed : RecoveryOutcome::Kind::Completed);
    EXPECT_EQ(c.dir.read("Bingo.000"), door_wrote ? "old stats, one more sold" : "new stats");
    EXPECT_EQ(c.dir.exists(".bingo-night.journal"), door_wrote);
  }
}

// The sysop's way out throws the night away whole: every step made is put back from the
// kept files, and what the door wrote since stays.
TEST(FileTransactionRecovery, AskedToDiscardACommittedNightPutsBackWhatItHadMade) {
  TransactionCase c;
  c.dir.write("Bingo.000", "old stats");
  c.dir.write("Numbers.000", "old numbers");
  c.dir.write(".bingo-9-1.tmp", "new numbers");
  c.dir.write(".bingo-9-2.tmp", "new stats");
  c.write_journal({c.replace_step(".bingo-9-1.tmp", "Numbers.000", "new numbers"),
                   c.replace_step(".bingo-9-2.tmp", "Bingo.000", "new stats")},
                  true);
  c.made(".bingo-9-1.tmp", "Numbers.000");
  c.dir.write("Bingo.000", "the door's sale");
  const RecoveryOutcome outcome = c.recover(RecoveryMode::Discard);
  EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::Discarded);
  EXPECT_TRUE(outcome.committed);
  EXPECT_EQ(outcome.put_back, std::vector<std::string>{c.host("Numbers.000")});
  EXPECT_EQ(c.names(), (std::vector<std::string>{"Bingo.000", "Numbers.000"}));
  EXPECT_EQ(c.dir.read("Numbers.000"), "old numbers");
  EXPECT_EQ(c.dir.read("Bingo.000"), "the door's sale");
}

TEST(FileTransactionRecovery, AJournalNeverCommittedIsThrownAwayWithItsTemporaries) {
  TransactionCase c;
  c.dir.write("Bingo.000", "old stats");
  c.dir.write(".bingo-9-1.tmp", "half");
  c.write_journal({c.replace_step(".bingo-9-1.tmp", "Bingo.000", "new stats"), c.replace_step(".bingo-9-2.tmp", "Winners", "")},
                  false);
  EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::Discarded);
  EXPECT_EQ(c.names(), std::vector<std::string>{"Bingo.000"});
  EXPECT_EQ(c.dir.read("Bingo.000"), "old stats");
}

// A journal a power cut tore before its sync was never followed by a rename: it goes. One
// that ends in a commit but is written in another form (an older version's) is left for
// the sysop, unless asked to throw it away.
TEST(FileTransactionRecovery, BytesThatAreNoJournalGoUnlessTheyEndInACommit) {
  const std::string older = "bingo transaction 2\ndate\t2026-12-20\nreplace\t/x/.bingo-9-1.tmp\t/x/Bingo.000\ncommit\n";
  const struct {
    const char* what;
    std::string bytes;
    RecoveryMode mode;
    RecoveryOutcome::Kind kind;
  } kCases[] = {
      {"a commit line on disk before the steps", std::string(90, '\0') + "commit\n", RecoveryMode::Finish,
       RecoveryOutcome::Kind::Discarded},
      {"half a journal", older.substr(0, 40), RecoveryMode::Finish, RecoveryOutcome::Kind::Discarded},
      {"a committed journal in a form not ours", older, RecoveryMode::Finish, RecoveryOutcome::Kind::Refused},
      {"the same, thrown away by the sysop", older, RecoveryMode::Discard, RecoveryOutcome::Kind::Discarded},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    TransactionCase c;
    c.dir.write(".bingo-night.journal", k.bytes);
    EXPECT_EQ(c.recover(k.mode).kind, k.kind);
    EXPECT_EQ(c.dir.exists(".bingo-night.journal"), k.kind == RecoveryOutcome::Kind::Refused);
  }
}

// The game directory is writable by the door's account: a journal planted there must not
// make the night move a file of its choice over another, nor delete a file made later.
TEST(FileTransactionRecovery, AJournalIsFollowedOnlyToTheFilesItMayTouch) {
  {
    TransactionCase c;
    c.dir.write(".bingo-9-1.tmp", "planted");
    c.dir.write("secret", "kept");
    for (bool committed : {true, false}) {
      c.write_journal({c.replace_step(".bingo-9-1.tmp", "secret", "planted")}, committed);
      const RecoveryOutcome outcome = recover_transaction(
          c.journal, [](const std::string& path, JournalStep::Kind) { return !path.ends_with("/secret"); });
      EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::Refused) << committed;
      EXPECT_EQ(c.dir.read("secret"), "kept");
      EXPECT_TRUE(c.dir.exists(".bingo-9-1.tmp")) << "not even a temporary of an uncommitted journal is touched";
    }
  }
  {
    TransactionCase c;
    fs::create_directory(c.dir.path() / "GEN");
    c.dir.write("planted", "planted");
    c.dir.write("GEN/BLT5", "news");
    JournalStep step = c.replace_step("planted", "GEN/BLT5", "planted");
    c.write_journal({step}, true);
    EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::Refused) << "a temporary that is not one of ours";
    EXPECT_EQ(c.dir.read("GEN/BLT5"), "news");
  }
  {
    TransactionCase c;
    c.dir.write("Bingo.001", "old game");
    const JournalStep deletion = c.delete_step("Bingo.001");
    // The door's next game writes a new file over it (a new inode while the old one lives).
    c.dir.write("next", "the next game's player");
    fs::rename(c.dir.path() / "next", c.dir.path() / "Bingo.001");
    c.write_journal({deletion}, true);
    EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::RolledBack) << "the deletion is not made";
    EXPECT_EQ(c.dir.read("Bingo.001"), "the next game's player");
  }
  {
    TransactionCase c;
    ASSERT_EQ(::mkfifo(c.journal.c_str(), 0600), 0);
    EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::Refused) << "a FIFO is read without waiting for a writer";
  }
}

}  // namespace
}  // namespace bingo::platform

namespace bingo::platform {
namespace {

// A process id comes again (a reboot, a container's first process): the same process and
// serial must still never name one temporary twice, and every name reads as one of ours.
TEST(Temporaries, TheSameProcessAndSerialNeverGiveTheSameName) {
  std::set<std::string> names;
  for (int i = 0; i < 100; ++i) {
    const std::string path = temporary_path("/srv/bingo", 1);
    EXPECT_TRUE(path.starts_with("/srv/bingo/.bingo-" + std::to_string(::getpid()) + "-1-")) << path;
    EXPECT_TRUE(is_temporary_name(leaf_name(path))) << path;
    names.insert(path);
  }
  EXPECT_EQ(names.size(), 100u);
}

}  // namespace
}  // namespace bingo::platform
