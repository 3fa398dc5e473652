#include "platform/files/transaction_journal.h"

#include <gtest/gtest.h>

namespace bingo::platform {
namespace {

Journal sample_journal() {
  Journal journal;
  journal.date = "2026-12-21";
  // Paths may hold any byte but NUL: blanks, tabs, line ends, "%", code page 437.
  JournalStep stats;
  stats.target = "/srv/bbs/bingo/Bingo.000";
  stats.temporary = "/srv/bbs/bingo/.bingo-7-1.tmp";
  stats.size = 61;
  stats.checksum = 0xDEADBEEF;
  stats.read = {true, 18446744073709551615ull, 0xFFFFFFFF};
  stats.kept = "/srv/bbs/bingo/.bingo-7-3.tmp";
  stats.kept_linked = true;
  journal.steps.push_back(stats);
  JournalStep news;
  news.target = "/srv/my board/GEN\t%41\n\r/BLT5 \x8E";
  news.temporary = "/srv/my board/GEN\t%41\n\r/.bingo-7-2.tmp";
  news.checksum = 0x0000000F;  // absent before, and no bytes
  journal.steps.push_back(news);
  JournalStep deletion;
  deletion.kind = JournalStep::Kind::Delete;
  deletion.target = "/srv/bbs/bingo/Bingo.001";
  deletion.read = {true, 950, 0x00000001};
  journal.steps.push_back(deletion);
  return journal;
}

TEST(TransactionJournal, ReadsBackWhatWasWrittenCommittedOrNot) {
  const Journal journal = sample_journal();
  const std::string bytes = journal_bytes(journal);
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  // Two lines for header and date, then three steps. The line end inside the second step's paths
  // would raise the count if it were written raw.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2 + 3) << "one line per step";

  std::optional<Journal> uncommitted = parse_journal(bytes);
  ASSERT_TRUE(uncommitted.has_value());
  // A journal without its commit line still reads, with its steps intact; only the flag tells the
  // two apart.
  EXPECT_FALSE(uncommitted->committed);
  EXPECT_EQ(uncommitted->steps, journal.steps);
  EXPECT_EQ(uncommitted->date, journal.date);

  std::optional<Journal> committed = parse_journal(bytes + std::string(kJournalCommitLine));
  ASSERT_TRUE(committed.has_value());
  Journal expected = journal;
  expected.committed = true;
  EXPECT_EQ(*committed, expected);
}

// The after-commit entries (the nightly run's lines for the printer) ride with the steps,
// before the commit line, byte for byte and in their order; a line that is no print line
// of ours makes the journal not ours.
TEST(TransactionJournal, KeepsThePrinterLinesInTheirOrder) {
  Journal journal = sample_journal();
  journal.after_commit = {"NumDraw has confirmed Ann \x8E %41 has a bingo.", "tab\there", "",
                          "Numbers are now being called for Bingo!!"};
  const std::string bytes = journal_bytes(journal) + std::string(kJournalCommitLine);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2 + 3 + 4 + 1);
  std::optional<Journal> read = parse_journal(bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->committed);
  EXPECT_EQ(read->after_commit, journal.after_commit);
  EXPECT_EQ(read->steps, journal.steps);
  EXPECT_FALSE(parse_journal(journal_bytes(sample_journal()) + "print\ta\tb\n").has_value());
  EXPECT_FALSE(parse_journal(journal_bytes(sample_journal()) + "print\t%4\n").has_value());
}

// Journals of interrupted nights lie on disk: the after-commit entries are written as
// they always were, one "print" line each after the steps, escaped as a path is.
TEST(TransactionJournal, WritesTheAfterCommitEntriesAsPrintLines) {
  Journal journal;
  journal.date = "2026-12-21";
  JournalStep deletion;
  deletion.kind = JournalStep::Kind::Delete;
  deletion.target = "/srv/bbs/bingo/Bingo.001";
  journal.steps.push_back(deletion);
  journal.after_commit = {"NumDraw has confirmed Ann \x8E has a bingo.", std::string("\0\t%\r\n", 5), ""};
  EXPECT_EQ(journal_bytes(journal),
            "bingo transaction 2\n"
            "date\t2026-12-21\n"
            "delete\t/srv/bbs/bingo/Bingo.001\tabsent\t-\n"
            "print\tNumDraw has confirmed Ann \x8E has a bingo.\n"
            "print\t%00%09%25%0D%0A\n"
            "print\t\n");
}

// A kill may cut the journal at any byte while it is written: no cut ever reads as a
// committed journal, and every cut that reads at all holds only whole steps of it.
TEST(TransactionJournal, AJournalCutShortIsNeverCommitted) {
  const Journal journal = sample_journal();
  const std::string whole = journal_bytes(journal) + std::string(kJournalCommitLine);
  for (std::size_t length = 0; length < whole.size(); ++length) {
    std::optional<Journal> read = parse_journal(whole.substr(0, length));
    if (!read) continue;
    EXPECT_FALSE(read->committed) << length;
    EXPECT_EQ(parse_journal(journal_bytes(*read)), read) << length << ": written back, it reads the same";
    ASSERT_LE(read->steps.size(), journal.steps.size()) << length;
    for (std::size_t i = 0; i < read->steps.size(); ++i) EXPECT_EQ(read->steps[i], journal.steps[i]) << length;
  }
}

// A journal of the release before is still read: what was read there is a device, an
// inode, a size and a time, and nothing was kept.
TEST(TransactionJournal, AJournalOfTheFirstVersionIsStillRead) {
  const std::optional<Journal> read = parse_journal(
      "bingo transaction 1\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\t/x/Bingo.000\t3:ABCDEF01\t2049:77:61:-1.999999999\n"
      "replace\t/x/.bingo-1-2.tmp\t/x/Winners\t0:00000000\tabsent\ndelete\t/x/Bingo.001\t2049:78:950:1766300000.5\ncommit\n");
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->steps.size(), 3u);
  EXPECT_TRUE(read->committed);
  const FileIdentity stats{true, 2049, 77, 61, -1, 999999999};
  EXPECT_EQ(read->steps[0].read_identity, stats);
  EXPECT_EQ(read->steps[0].read, (ReadBytes{true, 61, 0}));
  EXPECT_FALSE(read->steps[1].read.present);
  EXPECT_EQ(read->steps[2].read_identity->inode, 78u);
  for (const JournalStep& step : read->steps) EXPECT_TRUE(step.kept.empty());
  EXPECT_EQ(parse_journal(journal_bytes(*read) + std::string(kJournalCommitLine)), read) << "written back as it was read";
}

// A date is read when the calendar has it, leap days included.
TEST(TransactionJournal, ARealDateIsRead) {
  for (const char* date : {"2024-02-29", "2000-02-29", "2026-12-31", "0001-01-01"}) {
    const std::optional<Journal> read = parse_journal("bingo transaction 2\ndate\t" + std::string(date) + "\ncommit\n");
    ASSERT_TRUE(read.has_value()) << date;
    EXPECT_EQ(read->date, date);
  }
  EXPECT_FALSE(parse_journal("bingo transaction 2\ndate\t1900-02-29\ncommit\n").has_value());
}

// The checksum is CRC-32 as zip and PNG compute it.
TEST(TransactionJournal, TheChecksumIsCrc32) {
  EXPECT_EQ(bytes_checksum(""), 0u);
  EXPECT_EQ(bytes_checksum("123456789"), 0xCBF43926u);
  // Eight bytes a step and the rest one by one give the CRC a byte at a time gives.
  std::string bytes;
  for (int n = 0; n < 300; ++n) bytes.push_back(static_cast<char>(n * 37 + 11));
  for (std::size_t length : {1u, 7u, 8u, 9u, 16u, 255u, 300u}) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
      crc ^= static_cast<unsigned char>(bytes[i]);
      for (int k = 0; k < 8; ++k) crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    EXPECT_EQ(bytes_checksum(std::string_view(bytes).substr(0, length)), crc ^ 0xFFFFFFFFu) << length;
  }
}

TEST(TransactionJournal, BytesThatAreNoJournalOfOursAreRefused) {
  const std::string good = journal_bytes(sample_journal());
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"another header", "bingo transaction 3\ndate\t2026-12-21\ncommit\n"},
      {"no date line", "bingo transaction 1\ncommit\n"},
      {"an unknown step", "bingo transaction 1\ndate\t2026-12-21\nrename\ta\tb\ncommit\n"},
      {"a step without its target", "bingo transaction 1\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\ncommit\n"},
      {"a replacement without its size and checksum",
       "bingo transaction 1\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\t/x/y\tabsent\ncommit\n"},
      {"a checksum of seven digits",
       "bingo transaction 1\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\t/x/y\t3:ABCDEF0\tabsent\ncommit\n"},
      {"what was read without its time",
       "bingo transaction 1\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\t/x/y\t3:ABCDEF01\t1:2:3\ncommit\n"},
      {"nanoseconds past a second",
       "bingo transaction 1\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\t/x/y\t3:ABCDEF01\t1:2:3:4.1000000000\ncommit\n"},
      {"a deletion of a file that was not there", "bingo transaction 1\ndate\t2026-12-21\ndelete\t/x/y\tabsent\ncommit\n"},
      {"a broken escape", "bingo transaction 1\ndate\t2026-12-21\nreplace\t/x/%4\t/x/y\ncommit\n"},
      {"a control byte left raw", "bingo transaction 1\ndate\t2026-12-21\nreplace\t/x/\x01\t/x/y\ncommit\n"},
      {"a deletion without its inode", "bingo transaction 1\ndate\t2026-12-21\ndelete\t/x/y\t12\ncommit\n"},
      {"a deletion in the old form, device and inode alone",
       "bingo transaction 1\ndate\t2026-12-21\ndelete\t/x/y\t12:34\ncommit\n"},
      {"lines after the commit", good + "commit\nreplace\t/x/.bingo-1-1.tmp\t/x/y\n"},
      {"a read file kept nowhere",
       "bingo transaction 2\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\t/x/y\t3:ABCDEF01\t4:00000001\t-\ncommit\n"},
      {"a file kept where nothing was read",
       "bingo transaction 2\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\t/x/y\t3:ABCDEF01\tabsent\tL/x/.bingo-1-2.tmp\ncommit\n"},
      {"a kept file neither linked nor copied",
       "bingo transaction 2\ndate\t2026-12-21\nreplace\t/x/.bingo-1-1.tmp\t/x/y\t3:ABCDEF01\t4:00000001\tX/x/.bingo-1-2.tmp\ncommit\n"},
      {"a deletion that keeps a file",
       "bingo transaction 2\ndate\t2026-12-21\ndelete\t/x/y\t4:00000001\tL/x/.bingo-1-2.tmp\ncommit\n"},
      {"the first version's form of what was read in the second",
       "bingo transaction 2\ndate\t2026-12-21\ndelete\t/x/y\t1:2:3:4.5\t-\ncommit\n"},
      {"a date in another form", "bingo transaction 2\ndate\t-2-27-01-0\ncommit\n"},
      {"a date of no month", "bingo transaction 2\ndate\t2026-13-01\ncommit\n"},
      {"a date of no day", "bingo transaction 2\ndate\t2026-02-29\ncommit\n"},
      {"a date of day 0", "bingo transaction 2\ndate\t2026-12-00\ncommit\n"},
      {"a date of year 0", "bingo transaction 2\ndate\t0000-01-01\ncommit\n"},
      {"an empty date", "bingo transaction 2\ndate\t\ncommit\n"},
      {"nothing", ""},
  };
  for (const auto& c : kCases) EXPECT_FALSE(parse_journal(c.bytes).has_value()) << c.what;
}

}  // namespace
}  // namespace bingo::platform
