#pragma once
// The process's standard streams by their descriptors, for a program that writes its
// answer and its complaints through write_all, and whether two of them are one file (cron's
// mail, `>>log 2>&1`): a line written to both would then be read twice.

namespace bingo::platform {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Both descriptors open on one file or one pipe.
bool same_open_file(int first, int second);

}  // namespace bingo::platform
