// The record of the last night: what it writes reads back the same, whatever bytes its
// paths hold; a record cut short, torn or not of its form reads as none, so that an undo
// never follows half a record or a kept name that leads out of its directory; and a
// record the earlier version wrote is still read, with its own sums.

#include <gtest/gtest.h>

#include "numdraw/keeping/night_record.h"
#include "platform/files/kept_files.h"

namespace bingo::numdraw {
namespace {

NightRecord sample_record() {
  NightRecord record;
  record.date = "2026-12-21";
  record.directory = "/srv/bbs/doors/bingo\t%odd";
  record.entries.push_back({NightRecordEntry::Kind::Replaced, "Bingo.000", "/srv/bbs/doors/bingo/Bingo.000", 34, 99, "1",
                            34, 7, 0640, 1000, 100});
  record.entries.push_back({NightRecordEntry::Kind::Created, "GEN\\BINGNEWS.TXT", "/srv/gen/BINGNEWS.TXT\n", 538, 5, "", 0,
                            0, 0, 0, 0});
  record.entries.push_back({NightRecordEntry::Kind::Deleted, "Bingo.Win", "/srv/bbs/doors/bingo/Bingo.Win", 0, 0, "2", 90,
                            18446744073709551615ULL, 0600, 0, 0});
  record.entries.push_back({NightRecordEntry::Kind::Unchanged, "Bingo.042", "/srv/bbs/doors/bingo/Bingo.042", 312, 3, "",
                            0, 0, 0, 0, 0});
  return record;
}

TEST(NightRecord, WhatIsWrittenReadsBackTheSame) {
  const NightRecord record = sample_record();
  EXPECT_EQ(parse_night_record(night_record_bytes(record)), record);
}

TEST(NightRecord, ARecordNotWholeOrNotOfItsFormReadsAsNone) {
  const std::string good = night_record_bytes(sample_record());
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string bytes = good;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut before its end line", good.substr(0, good.find("\nend\t") + 1)},
      {"its end line without the sum", good.substr(0, good.find("\nend\t") + 1) + "end\n"},
      {"a byte of a line torn", replaced("Bingo.042", "Bingo.043")},
      {"the sum torn", good.substr(0, good.size() - 2) + (good[good.size() - 2] == '1' ? "2\n" : "1\n")},
      {"cut inside a line", good.substr(0, good.size() / 2)},
      {"something after the end", good + "created\tX\t/x\t1\t1\t-\t0\t0\t0\t0\t0\n"},
      {"another header", replaced("bingo night record 2", "bingo night record 3")},
      {"a kept name with a slash", replaced("\t1\t34\t", "\t../1\t34\t")},
      {"a created file with a kept copy", replaced("538\t5\t-", "538\t5\t3")},
      {"a replaced file without one", replaced("\t1\t34\t", "\t-\t34\t")},
      {"a size that is no number", replaced("\t538\t", "\t53x\t")},
      {"an unknown kind", replaced("unchanged", "renamed")},
      {"a field short", replaced("-\t0\t0\t0\t0\t0\ndeleted", "-\t0\t0\t0\t0\ndeleted")},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_night_record(c.bytes), std::nullopt) << c.what;
  // What a night under way makes of the last one: void, and none.
  const std::string voided = std::string(kVoidNightRecord) + good.substr(kVoidNightRecord.size());
  EXPECT_TRUE(is_void_night_record(voided));
  EXPECT_EQ(parse_night_record(voided), std::nullopt);
  EXPECT_FALSE(is_void_night_record(good));
}

TEST(NightRecord, TheFirstVersionsRecordIsStillReadWithItsOwnSums) {
  const std::string bytes =
      "bingo night record 1\ndate\t2026-12-21\ndirectory\t/srv/bingo\n"
      "replaced\tBingo.000\t/srv/bingo/Bingo.000\t34\t99\tkept.1\t34\t7\t420\t1000\t100\nend\n";
  const std::optional<NightRecord> record = parse_night_record(bytes);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->version, 1);
  ASSERT_EQ(record->entries.size(), 1u);
  EXPECT_EQ(record->entries[0].kept, "kept.1");
  EXPECT_EQ(night_record_sum(*record, "old scores"), platform::content_checksum("old scores"));
  // The newest version sums otherwise, and says so in its header.
  const NightRecord newest = sample_record();
  EXPECT_EQ(night_record_sum(newest, "old scores"), platform::word_checksum("old scores"));
  EXPECT_NE(night_record_sum(newest, "old scores"), night_record_sum(*record, "old scores"));
}

}  // namespace
}  // namespace bingo::numdraw
