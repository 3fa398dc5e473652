// A file transaction's journal as an interrupted run left it, or as someone put it in the
// game directory. Never a crash, and what reads as a journal writes out as one that reads
// back the same (the commit line as it was).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/files/transaction_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<bingo::platform::Journal> journal = bingo::platform::parse_journal(bytes);
  if (!journal) return 0;
  std::string again = bingo::platform::journal_bytes(*journal);
  if (journal->committed) again += bingo::platform::kJournalCommitLine;
  if (bingo::platform::parse_journal(again) != journal) {
    std::fprintf(stderr, "journal: what was read does not read back the same once written\n");
    std::abort();
  }
  return 0;
}
