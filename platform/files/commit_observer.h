#pragma once
// What a file transaction shows of itself to one who keeps what it replaces: the steps
// once its commit is on disk, while every old file still stands, and the moment every
// step is in place. An observer cannot stop or fail the transaction.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/transaction_journal.h"

namespace bingo::platform {

struct CommittedStep {
  JournalStep::Kind kind = JournalStep::Kind::Replace;
  std::string_view name;    // the DOS name the step was planned under
  std::string_view target;  // the host file replaced or deleted
  std::string_view bytes;   // Replace: the bytes that take its place
};

class CommitObserver {
 public:
  virtual ~CommitObserver() = default;
  // After the journal's commit line is synced and before the first rename.
  virtual void before_renames(const std::vector<CommittedStep>& steps) = 0;
  // After every rename and deletion is done, before the journal is removed.
  virtual void in_place() = 0;
};

}  // namespace bingo::platform
