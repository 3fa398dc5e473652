#include "platform/files/file_transaction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/drive_map.h"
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
  JournalStep replace_step(const std::string& temporary, const std::string& target) const {
    return {JournalStep::Kind::Replace, host(target), host(temporary)};
  }
  JournalStep delete_step(const std::string& name) const {
    struct stat info {};
    ::lstat(host(name).c_str(), &info);
    JournalStep step{JournalStep::Kind::Delete, host(name), ""};
    step.device = info.st_dev;
    step.inode = info.st_ino;
    return step;
  }
  void write_journal(const std::vector<JournalStep>& steps, bool committed) const {
    Journal record{"2026-12-20", steps, false};
    dir.write(".bingo-night.journal", journal_bytes(record) + (committed ? std::string(kJournalCommitLine) : ""));
  }
  RecoveryOutcome recover() const {
    return recover_transaction(journal, [](const std::string&, JournalStep::Kind) { return true; });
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
  EXPECT_EQ(outcome.stage, FileTransaction::Outcome::Stage::Committed);
  EXPECT_EQ(c.dir.read("BINGO.000"), "new stats") << "the existing spelling is kept";
  EXPECT_EQ(c.dir.read("Numbers.000"), "numbers");
  EXPECT_EQ(c.dir.read("Winners"), "old table");
  EXPECT_EQ(c.names(), (std::vector<std::string>{".bingo-night.journal", "BINGO.000", "Numbers.000", "Winners"}));
  EXPECT_EQ(transaction.finish(), 0);
  EXPECT_EQ(c.names(), (std::vector<std::string>{"BINGO.000", "Numbers.000", "Winners"}));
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
  c.dir.write(".bingo-9-1.tmp", "new stats");
  c.dir.write(".bingo-9-2.tmp", "numbers");
  c.dir.write("Numbers.000", "numbers");  // put in place before the kill
  c.write_journal({c.replace_step(".bingo-9-1.tmp", "Bingo.000"), c.replace_step(".bingo-9-3.tmp", "Numbers.000"),
                   c.delete_step("Bingo.001")},
                  true);
  fs::remove(c.dir.path() / ".bingo-9-2.tmp");
  const RecoveryOutcome outcome = c.recover();
  EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::Completed);
  EXPECT_EQ(outcome.date, "2026-12-20");
  EXPECT_EQ(c.names(), (std::vector<std::string>{"Bingo.000", "Numbers.000"}));
  EXPECT_EQ(c.dir.read("Bingo.000"), "new stats");
  EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::None);
}

TEST(FileTransactionRecovery, AJournalNeverCommittedIsThrownAwayWithItsTemporaries) {
  TransactionCase c;
  c.dir.write("Bingo.000", "old stats");
  c.dir.write(".bingo-9-1.tmp", "half");
  c.write_journal({c.replace_step(".bingo-9-1.tmp", "Bingo.000"), c.replace_step(".bingo-9-2.tmp", "Winners")}, false);
  EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::Discarded);
  EXPECT_EQ(c.names(), std::vector<std::string>{"Bingo.000"});
  EXPECT_EQ(c.dir.read("Bingo.000"), "old stats");
}

// The game directory is writable by the door's account: a journal planted there must not
// make the night move a file of its choice over another, nor delete a file made later.
TEST(FileTransactionRecovery, AJournalIsFollowedOnlyToTheFilesItMayTouch) {
  {
    TransactionCase c;
    c.dir.write(".bingo-9-1.tmp", "planted");
    c.dir.write("secret", "kept");
    c.write_journal({c.replace_step(".bingo-9-1.tmp", "secret")}, true);
    const RecoveryOutcome outcome = recover_transaction(
        c.journal, [](const std::string& path, JournalStep::Kind) { return !path.ends_with("/secret"); });
    EXPECT_EQ(outcome.kind, RecoveryOutcome::Kind::Refused);
    EXPECT_EQ(c.dir.read("secret"), "kept");
  }
  {
    TransactionCase c;
    fs::create_directory(c.dir.path() / "GEN");
    c.dir.write("planted", "planted");
    c.dir.write("GEN/BLT5", "news");
    c.write_journal({{JournalStep::Kind::Replace, c.host("GEN/BLT5"), c.host("planted")}}, true);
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
    EXPECT_EQ(c.recover().kind, RecoveryOutcome::Kind::Completed);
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
