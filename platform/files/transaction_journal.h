#pragma once
// The journal of a file transaction: which temporaries are renamed over which files, which
// files are deleted, the date it was made, and whether it was committed. It is text, one
// step a line, with host paths escaped so that any byte of a path survives:
//
//   bingo transaction 1
//   date 2026-12-21
//   replace <temporary> <target>
//   delete <target> <device>:<inode>
//   print <line>
//   commit
//
// A print line is a line for the printer that goes out once the files are in place, so
// that a run which finishes the transaction prints what the interrupted one had not.
// Fields are separated by one tab; "%", tab, CR, LF and the other bytes below 20h are
// written as %XX. The commit line is added last, after every temporary is on disk: a
// journal without it was never committed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::platform {

struct JournalStep {
  enum class Kind : std::uint8_t { Replace, Delete };
  Kind kind = Kind::Replace;
  std::string target;     // the host file replaced or deleted
  std::string temporary;  // Replace: the host file that holds the new bytes
  // Delete: the file meant, so that a file made later under the same name is left alone.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const JournalStep&, const JournalStep&) = default;
};

struct Journal {
  std::string date;  // YYYY-MM-DD, the local date of the run that made it
  std::vector<JournalStep> steps;
  bool committed = false;
  std::vector<std::string> printer_lines{};  // in the order they are printed
  friend bool operator==(const Journal&, const Journal&) = default;
};

// Every line but the commit line.
std::string journal_bytes(const Journal& journal);
inline constexpr std::string_view kJournalCommitLine = "commit\n";

// Nothing when the bytes are not a journal (not even the start of one that a kill cut
// short); a journal cut short in its steps reads as the steps it holds, not committed.
std::optional<Journal> parse_journal(std::string_view bytes);

}  // namespace bingo::platform
