// A night survives a power cut on any file system. The file operations of one real night
// are traced (strace), and for each point of the trace every state the disk may hold after
// a power cut under the POSIX model is built in the game directory (power_cut_states.h);
// then the real program runs there, as the next night's run would. Whether the cut came
// before the commit (the next run plays the night afresh from the files as before) or
// after it (the next run finishes the night and ends), the directory must end as one
// uninterrupted night leaves it: the same files with the same bytes, each winner once, no
// journal and no temporary left. (A state that already is that night's end is left as it
// is: the next run there plays the next night.)
//
// A state built here is a copy, so the files the night read have other inode numbers than
// in the trace: their modification times are carried over, and the journal's record of
// each is changed to its copy's device and inode, as if the disk had kept the file itself.
// The sweep is run twice: so, and with every file and directory of each state then given
// a new inode number as a remount would (remount_numbering.h), for the power may come back
// to a volume that the next boot numbers afresh (FAT, FUSE); a night must be finished or
// thrown away whole there just the same.
//
// Every combination of the operations not yet on disk is tried while they are at most
// kAllCombinationsUpTo; beyond, every prefix of them and kSamplesPerPoint seeded samples.
// BINGO_POWER_CUT_SWEEP=all recovers every distinct state; without it, a spread of them.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "reliability/night_runs.h"
#include "reliability/power_cut_states.h"
#include "reliability/remount_numbering.h"
#include "reliability/traced_file_operations.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"

namespace bingo::reliability {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kAllCombinationsUpTo = 10;
constexpr std::size_t kSamplesPerPoint = 48;
constexpr std::size_t kStatesTriedPerNight = 24;
constexpr std::uint64_t kSeed = 2026;

bool full_sweep() {
  const char* sweep = std::getenv("BINGO_POWER_CUT_SWEEP");
  return sweep != nullptr && std::string_view(sweep) == "all";
}

struct NightKind {
  const char* name;
  BigNight night;
  bool news_apart;  // the news bulletins in a directory of their own
};

const NightKind kNights[] = {
    {"calling night", BigNight::Calling, false},
    {"first calling night", BigNight::FirstCalling, false},
    {"confirmation night", BigNight::Confirming, false},
    {"bingo countdown night", BigNight::Countdown, false},
    {"last night, three winners, reset", BigNight::Last, false},
    {"calling night, news bulletins in their own directory", BigNight::Calling, true},
};

void write_night(const fs::path& dir, const NightKind& kind) {
  if (kind.news_apart) write_game_with_news_apart(dir, kind.night);
  else write_big_game(dir, kind.night);
}

// What the copy of a file needs of the one the night read.
struct Identity {
  std::string device_inode;  // "device:inode", as the journal writes it
  timespec modified{};
};

Identity identity_of(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return {std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino), info.st_mtim};
}

// The journal with each "device:inode" of a file the night read changed to its copy's.
std::string journal_for_copies(std::string bytes, const std::map<std::string, std::string>& copies) {
  std::string out;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find_first_of("\t\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string field = bytes.substr(start, end - start);
    for (const auto& [old_identity, copy] : copies) {
      if (field == old_identity || field.starts_with(old_identity + ":")) {
        field = copy + field.substr(old_identity.size());
        break;
      }
    }
    out += field;
    if (end < bytes.size()) out += bytes[end];
    start = end + 1;
  }
  return out;
}

FileTree without_temporaries(FileTree tree) {
  std::erase_if(tree, [](const auto& entry) {
    const std::string leaf = fs::path(entry.first).filename().string();
    return leaf.starts_with(".bingo-") && leaf.ends_with(".tmp");
  });
  return tree;
}

// Empties the game directory of its files (its directories stay) and writes the state.
void build_state(const fs::path& dir, const DiskState& state, const std::map<int, std::string>& bytes_before,
                 const std::map<int, Identity>& read_by_night) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_directory()) files.push_back(entry.path());
  }
  for (const fs::path& file : files) fs::remove(file);
  std::map<std::string, std::string> copies;
  std::string journal;
  std::map<int, fs::path> first_names;  // names of one file stay names of one file
  for (const auto& [name, inode] : state.names) {
    const auto changed = state.changed.find(inode);
    const fs::path path = dir / name;
    if (const auto first = first_names.find(inode); first != first_names.end()) {
      fs::create_hard_link(first->second, path);
      continue;
    }
    first_names[inode] = path;
    write_host_file(path, changed != state.changed.end() ? changed->second : bytes_before.at(inode));
    if (changed == state.changed.end() && read_by_night.contains(inode)) {
      const Identity& original = read_by_night.at(inode);
      const timespec times[2] = {original.modified, original.modified};
      ::utimensat(AT_FDCWD, path.c_str(), times, 0);
      copies[original.device_inode] = identity_of(path).device_inode;
    }
    if (name == ".bingo-night.journal") journal = name;
  }
  if (!journal.empty()) write_host_file(dir / journal, journal_for_copies(read_host_file(dir / journal), copies));
}

// How the files of a state are numbered when the next run finds them.
enum class Numbering : std::uint8_t {
  Kept,     // as the disk kept them: the journal's device and inode of each file still hold
  Renewed,  // every file and directory renumbered, as by a remount after the power came back
};

// The state's files given new numbers; the names, bytes, modes and times must stay as they
// were, and no number may stay, else the sweep would not test what it says.
void renumber_state(const fs::path& root) {
  const TreeLook before = tree_look(root);
  const std::string error = renumber_as_a_remount(root);
  ASSERT_EQ(error, "") << "renumbering the state";
  const TreeLook after = tree_look(root);
  EXPECT_EQ(after.kept, before.kept) << "the renumbering changed more than the numbers";
  std::vector<ino_t> kept_numbers;
  std::set_intersection(before.inodes.begin(), before.inodes.end(), after.inodes.begin(), after.inodes.end(),
                        std::back_inserter(kept_numbers));
  EXPECT_EQ(kept_numbers, std::vector<ino_t>{}) << "inode numbers the renumbering kept";
}

struct NightFigures {
  std::size_t operations = 0, points = 0, states = 0, most_pending = 0, tried = 0, wrong = 0;
};

NightFigures sweep_night(const NightKind& kind, Numbering numbering) {
  NightFigures figures;
  bingo::testing::ScratchDir reference;
  write_night(reference.path(), kind);
  EXPECT_EQ(run_in(reference.path(), night_command()), 0) << kind.name;
  const FileTree expected = file_tree(reference.path());

  bingo::testing::ScratchDir game;
  write_night(game.path(), kind);
  const fs::path root = fs::canonical(game.path());
  const FileTree before = file_tree(root);
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : before) paths.push_back(path);
  std::set<std::string> directories{""};
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory()) directories.insert(fs::relative(entry.path(), root).string());
  }
  const fs::path log = root.parent_path() / (root.filename().string() + ".trace");
  std::vector<std::string> traced = {"strace", "--seccomp-bpf", "-f", "-y", "-xx", "-s", "1048576", "-qq", "-o", log.string(),
                                     "-e", "trace=openat,open,creat,write,pwrite64,ftruncate,fsync,fdatasync,rename,renameat,"
                                           "renameat2,link,linkat,unlink,unlinkat,close"};
  for (const std::string& word : night_command()) traced.push_back(word);
  const std::map<std::string, Identity> identities = [&] {
    std::map<std::string, Identity> out;
    for (const std::string& path : paths) out[path] = identity_of(root / path);
    return out;
  }();
  EXPECT_EQ(run_in(root, traced), 0) << kind.name << ": the traced night";
  EXPECT_EQ(tree_differences(expected, file_tree(root)), std::vector<std::string>{}) << kind.name << ": the traced night";
  const TracedRun run = read_trace(log, root.string(), paths, directories);
  fs::remove(log);
  EXPECT_EQ(run.unread, std::vector<std::string>{}) << kind.name;

  std::map<int, std::string> bytes_before;
  std::map<int, Identity> read_by_night;
  for (const auto& [path, inode] : run.files_before) {
    bytes_before[inode] = before.at(path);
    read_by_night[inode] = identities.at(path);
  }
  const PowerCutStates states = power_cut_states(run, bytes_before, kAllCombinationsUpTo, kSamplesPerPoint, kSeed);
  figures.operations = run.operations.size();
  figures.points = states.points;
  figures.states = states.states.size();
  figures.most_pending = states.most_pending;

  std::vector<std::size_t> chosen;
  const std::size_t count = states.states.size();
  if (full_sweep() || count <= kStatesTriedPerNight) {
    for (std::size_t i = 0; i < count; ++i) chosen.push_back(i);
  } else {
    for (std::size_t i = 0; i < kStatesTriedPerNight; ++i) chosen.push_back(i * (count - 1) / (kStatesTriedPerNight - 1));
  }
  int told = 0;
  for (std::size_t index : chosen) {
    const DiskState& state = states.states[index];
    build_state(root, state, bytes_before, read_by_night);
    if (numbering == Numbering::Renewed) {
      renumber_state(root);
      if (::testing::Test::HasFatalFailure()) return figures;
    }
    ++figures.tried;
    // The night whole on disk, its journal gone: the next run is the next night's, and
    // removes what a cut left of the kept files as stale.
    if (without_temporaries(file_tree(root)) == expected) continue;
    std::string output;
    const int status = run_in(root, night_command(), &output);
    const std::vector<std::string> differ = tree_differences(expected, file_tree(root));
    if (status == 0 && differ.empty()) continue;
    ++figures.wrong;
    // The first few wrong states in full; the count of all of them at the end.
    if (++told <= 3) {
      std::string names;
      for (const std::string& name : differ) names += " " + name;
      ADD_FAILURE() << kind.name << ": power cut after operation " << state.point << " of " << run.operations.size()
                    << ", state " << index << ": the next run ended with " << status << ", files differing:" << names
                    << "\n" << output;
    }
  }
  EXPECT_EQ(figures.wrong, 0u) << kind.name << ": " << figures.wrong << " of " << figures.tried
                               << " states wrong after recovery";
  return figures;
}

struct NumberingCase {
  const char* test_name;
  const char* told;  // in the figures
  Numbering numbering;
};

void PrintTo(const NumberingCase& numbering, std::ostream* out) { *out << numbering.told; }

class PowerCut : public ::testing::TestWithParam<NumberingCase> {};

TEST_P(PowerCut, EveryStateADiskMayHoldIsRecoveredToOneUninterruptedNight) {
  if (!fs::exists(seeded_numdraw_program())) GTEST_SKIP() << "no seeded-numdraw program in the build";
  if (!strace_installed()) GTEST_SKIP() << "strace is not installed: no night can be traced";
  for (const NightKind& kind : kNights) {
    SCOPED_TRACE(kind.name);
    const NightFigures f = sweep_night(kind, GetParam().numbering);
    if (HasFatalFailure()) return;
    EXPECT_GT(f.states, 1u) << "the trace gave no state to recover";
    std::printf("reliability: power cut, %s, %s: %zu operations, %zu points, %zu distinct states (at most %zu operations not "
                "on disk at one point), %zu recovered, %zu wrong\n",
                GetParam().told, kind.name, f.operations, f.points, f.states, f.most_pending, f.tried, f.wrong);
  }
}

INSTANTIATE_TEST_SUITE_P(, PowerCut,
                         ::testing::Values(NumberingCase{"NumbersKept", "files numbered as before", Numbering::Kept},
                                           NumberingCase{"RenumberedAsByARemount", "files renumbered as by a remount",
                                                         Numbering::Renewed}),
                         [](const ::testing::TestParamInfo<NumberingCase>& info) { return info.param.test_name; });

}  // namespace
}  // namespace bingo::reliability
