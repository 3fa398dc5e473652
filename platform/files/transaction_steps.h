#pragma once
// The moves a file transaction makes on the host, shared by the run that commits it and
// the run that finishes or rolls back an interrupted one: reading what a file holds,
// keeping the old file beside its target, making the steps, and putting back the steps
// made.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/transaction_journal.h"

namespace bingo::platform {

// The most bytes a file of a transaction may hold to be proved or kept.
inline constexpr std::uint64_t kMostTransactionFileBytes = 16u << 20;

// The bytes of the regular file at the path (a final link is not followed unless asked):
// 0, file not found when nothing is there, or the DOS error that kept it from being read
// (a directory, a device or more bytes than a transaction takes: access denied).
std::int16_t transaction_file_bytes(const std::string& path, std::string& bytes, bool follow = false);

// What is at the path now, as the journal records a read: nothing, or the bytes' size and
// checksum (for a link not followed, where it leads); nothing too when it cannot be read
// (`error` then says why).
ReadBytes read_now(const std::string& path, std::int16_t& error, bool follow = false);

// The same, but for a kept link: read only once nobody has the file open for writing (a
// door that opened the old file before its rename has written and closed it), or after a
// wait where the host cannot tell.
ReadBytes settled_read(const std::string& path);

// Whether the file at the path holds exactly the step's new bytes.
bool holds_new_bytes(const std::string& path, const JournalStep& step);

// Whether a step's temporary and kept file are ours and beside its target, so that no
// rename ever moves a file between directories or takes a file not written for it.
bool step_files_fit(const JournalStep& step);

// Renames each temporary over its target, then deletes each file to delete, where `to_do`
// says, in the journal's order;
// `made` tells which steps were made. 0, or the error of the first that failed (`failed`
// names its target); the steps after it are not tried.
std::int16_t make_steps(const std::vector<JournalStep>& steps, const std::vector<bool>& to_do, std::vector<bool>& made,
                        std::string& failed);

// Puts back each step made: the kept old file renamed over its target, a file that was
// not there before removed again. 0, or the error of the first that could not be put back
// (`failed` names its target). The host paths put back are added to `put_back`.
std::int16_t roll_back_steps(const std::vector<JournalStep>& steps, const std::vector<bool>& made,
                             std::vector<std::string>& put_back, std::string& failed);

// Syncs the directory of every step's target and of the journal, each once; 0, or the
// error of the first that failed (`failed` names it).
std::int16_t sync_step_directories(const std::vector<JournalStep>& steps, const std::string& journal_path,
                                   std::string& failed);

// Removes the temporaries and kept files a journal names (ours and beside their targets only).
void remove_step_files(const std::vector<JournalStep>& steps);

}  // namespace bingo::platform
