#pragma once
// The journal of a file transaction: which temporaries are renamed over which files, which
// files are deleted, where each old file is kept until the whole is in place, the date it
// was made, and whether it was committed. It is text, one step a line, with host paths
// escaped so that any byte of a path survives:
//
//   bingo transaction 2
//   date 2026-12-21
//   replace <temporary> <target> <size>:<checksum> <what was read at the target> <kept>
//   delete <target> <what was read there> <kept>
//   print <entry>
//   commit
//
// A print line holds one of the caller's after-commit entries, what is to follow the
// commit once the files are in place, so that a run which finishes the transaction does
// what the interrupted one had not; the journal keeps the entry's bytes and nothing else
// of it. Its key is "print", as the journals already on disk have it.
// Fields are separated by one tab; "%", tab, CR, LF and the other bytes below 20h are
// written as %XX. The size and checksum (CRC-32, eight hex digits) are the temporary's
// bytes; what was read is "absent" or the size and checksum of the bytes the run read
// there, so that a later run can prove a step done, or tell that someone else wrote the
// file since, by what survives any remount (device and inode numbers do not: FAT and FUSE
// number their files when they are mounted). <kept> is "-" when nothing was there (and
// always for a deletion, which comes after every replacement), else "L" for a hard link
// to the old file or "C" for a copy of its bytes, and its host path: with it an
// interrupted transaction can be rolled back as well as finished. The commit
// line is added last: a journal without it was never committed.
//
// Journals of the first version ("bingo transaction 1") proved what was read by
// <device>:<inode>:<size>:<seconds>.<nanoseconds> and kept nothing; they are still read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::platform {

// A file as found at a path, enough to tell whether it is still the same unchanged file.
struct FileIdentity {
  bool present = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// What lies at the path now (not following a final link); absent when nothing does.
FileIdentity identity_at(const std::string& path);

// The checksum the journal keeps of a temporary's bytes and of the bytes read.
std::uint32_t bytes_checksum(std::string_view bytes);

// What a run read at a path: nothing, or bytes of that size and checksum.
struct ReadBytes {
  bool present = false;
  std::uint64_t size = 0;
  std::uint32_t checksum = 0;
  friend bool operator==(const ReadBytes&, const ReadBytes&) = default;
};
inline ReadBytes read_bytes_of(std::string_view bytes) { return {true, bytes.size(), bytes_checksum(bytes)}; }

struct JournalStep {
  enum class Kind : std::uint8_t { Replace, Delete };
  Kind kind = Kind::Replace;
  std::string target;     // the host file replaced or deleted
  std::string temporary;  // Replace: the host file that holds the new bytes
  std::uint64_t size = 0;        // Replace: the new bytes' size
  std::uint32_t checksum = 0;    // ... and checksum
  // What the run read at the target before it planned the step: a deletion takes only
  // that file, and a replacement is put in place only over it.
  ReadBytes read;
  // A journal of the first version proves the read by this instead.
  std::optional<FileIdentity> read_identity;
  // The old file, kept beside the target from before the commit until the whole is in
  // place: "" when nothing was there. A hard link is the old file itself (what the door
  // writes into it in place shows there too); a copy holds the bytes that were read.
  std::string kept;
  bool kept_linked = false;
  friend bool operator==(const JournalStep&, const JournalStep&) = default;
};

struct Journal {
  std::string date;  // YYYY-MM-DD, the local date of the run that made it
  std::vector<JournalStep> steps;
  bool committed = false;
  std::vector<std::string> after_commit{};  // the caller's entries, in the order given
  friend bool operator==(const Journal&, const Journal&) = default;
};

// Every line but the commit line; in the first version's form when every step proves
// its read that way (a journal read in that form), else in this version's.
std::string journal_bytes(const Journal& journal);
inline constexpr std::string_view kJournalCommitLine = "commit\n";

// Nothing when the bytes are not a journal (not even the start of one that a kill cut
// short, or one whose date is no day of the calendar); a journal cut short in its steps
// reads as the steps it holds, not committed.
std::optional<Journal> parse_journal(std::string_view bytes);

}  // namespace bingo::platform
