#pragma once
// The record of the last night that wrote its files, kept with the copies of what it
// replaced, so that `numdraw --undo` can tell whether the files are still as the night
// left them and put back what stood before. Text, one file a line, fields separated by a
// tab and escaped as the night's journal escapes them:
//
//   bingo night record 2
//   date <YYYY-MM-DD>
//   directory <the game directory>
//   <replaced|created|deleted|unchanged> <DOS name> <host file> <size> <sum> <kept> <kept size> <kept sum> <mode> <owner> <group>
//   end <the sum of every byte before this line>
//
// The record is rewritten in place, unsynced, so its own sum tells a whole one from one a
// power cut tore. A record that starts with the line "void" is none: the night that
// replaced the files it told of was under way. The first version's records (header
// "bingo night record 1", a bare "end", FNV-1a sums) are still read, so that a night kept
// before an upgrade can still be taken back.
//
// size and sum are of the bytes the night wrote (replaced, created) or left as they were
// (unchanged: a game file the night read, such as a player's card); kept is the kept
// file's name, with its size and sum, and mode, owner and group those of the old file
// (replaced, deleted). A field that does not apply is "-" or 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::numdraw {

struct NightRecordEntry {
  enum class Kind : std::uint8_t { Replaced, Created, Deleted, Unchanged };
  Kind kind = Kind::Replaced;
  std::string name;  // the DOS name the night wrote it under
  std::string path;  // the host file
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
  std::string kept;
  std::uint64_t kept_size = 0;
  std::uint64_t kept_checksum = 0;
  std::uint32_t mode = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  friend bool operator==(const NightRecordEntry&, const NightRecordEntry&) = default;
};

struct NightRecord {
  int version = 2;        // which sums its entries carry; always written as the newest
  std::string date;       // YYYY-MM-DD
  std::string directory;  // the game directory's host path
  std::vector<NightRecordEntry> entries;
  friend bool operator==(const NightRecord&, const NightRecord&) = default;
};

inline constexpr std::string_view kNightRecordName = "night.record";
// The kept files lie beside the record, "kept.1", "kept.2", ...: one directory, so that
// one sync puts the links and the record on disk together.
inline constexpr std::string_view kKeptFilePrefix = "kept.";

// What marks a record void, written over its start.
inline constexpr std::string_view kVoidNightRecord = "void\n";

std::string night_record_bytes(const NightRecord& record);
// The sum of a file's bytes as the record's version reckons it.
std::uint64_t night_record_sum(const NightRecord& record, std::string_view bytes);
bool is_void_night_record(std::string_view bytes);
// Nothing when the bytes are not a whole record.
std::optional<NightRecord> parse_night_record(std::string_view bytes);

}  // namespace bingo::numdraw
