// Whole processes on a full calling night: build/numdraw against build/floor-night, the
// least any program doing the night's job must do (the same files read, the same files
// replaced as one with the same syncs, so that a power cut on any file system leaves the
// whole night or none of it; no screen). 99 players of 5 cards, 40 numbers called before tonight
// (and so the bulletins of the night before there),
// EVENT (no pauses), no terminal: TERM unset, standard input, output and error away from
// any terminal, as under cron. numdraw / floor is what the program's own work costs over
// the process start and the disk's syncs.
//
// The build directory is BINGO_BUILD_DIR, or the parent of this program's directory
// (build/bench/..). The game directory lies under BINGO_BENCH_DIR, or the temporary
// directory; the syncs make its file system part of the figures. Each iteration puts the
// game back and flushes it to disk outside the timed region.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_files.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

constexpr int kPlayers = 99;
constexpr int kCards = 5;
constexpr int kEarlierNumbers = 40;
constexpr int kTonight = 5;

// A blank or "-", the digits, a blank: how the door and the nightly run write integers.
std::string printed(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

std::string player_file(int k, std::mt19937& random) {
  std::string bytes = "Player Number " + std::to_string(k) + "\r\n";
  bytes += printed(kCards) + "\r\n" + printed(0) + "\r\n" + printed(0) + "\r\n";
  for (int card = 0; card < kCards; ++card) {
    // Column c of a card holds five different numbers from 15c + 1 to 15c + 15.
    std::array<std::array<int, 15>, 5> columns{};
    for (int c = 0; c < 5; ++c) {
      std::iota(columns[c].begin(), columns[c].end(), 15 * c + 1);
      std::shuffle(columns[c].begin(), columns[c].end(), random);
    }
    for (int row = 0; row < 5; ++row) {
      for (int c = 0; c < 5; ++c) bytes += printed(columns[c][row]);
      bytes += "\r\n";
    }
  }
  return bytes;
}

Files calling_night_game() {
  std::mt19937 random(99);
  Files files;
  const char* config[18] = {"C:\\PCB\\PCBOARD.SYS", "Bench Board", "Pat", "Sysop", "000", "999",
                            "5", "70", "3", "3", "5", "10", "N", "0", "N", "0", "BINGNEWS.TXT",
                            "BINGNEWS.ANS"};
  for (const char* line : config) files["Bingo.CFG"] += std::string(line) + "\r\n";

  // player_count, numbers_per_night, days_after_bingo, game_state, days_since_bingo,
  // prize_percentage, cards_sold, days_before_calling, card_price, reserved.
  const int stats[10] = {kPlayers, kTonight, 3, 1, 0, 70, kPlayers * kCards, 0, 10, 0};
  for (int value : stats) files["Bingo.000"] += printed(value);
  files["Bingo.000"] += "\r\n";

  std::vector<int> balls(75);
  std::iota(balls.begin(), balls.end(), 1);
  std::shuffle(balls.begin(), balls.end(), random);
  std::string& numbers = files["Numbers.000"];
  numbers = printed(kEarlierNumbers) + "\r\n";
  for (int i = 0; i < kEarlierNumbers; ++i) numbers += printed(balls[i]);

  char name[16];
  for (int k = 1; k <= kPlayers; ++k) {
    std::snprintf(name, sizeof name, "Bingo.%03d", k);
    files[name] = player_file(k, random);
  }
  for (int place = 1; place <= 15; ++place) {
    files["Winners"] += "Winner of Game " + std::to_string(place) + "," + printed(300 - 20 * place) + "\r\n";
  }
  // A game with numbers called has had its nights: the high-score and news bulletins of
  // the last one are there, each found by its own spelling (their bytes do not matter:
  // tonight writes them anew).
  for (const char* bulletin : {"Bingo.Bul", "BingoG.Bul", "BINGNEWS.TXT", "BINGNEWS.ANS"}) {
    files[bulletin] = std::string("The bulletin of the night before.\r\n") + std::string(600, '-') + "\r\n";
  }
  return files;
}

using bingo::testing::read_host_file;

// Where the game directories are made: BINGO_BENCH_DIR when set (a disk of the board's
// kind), else the temporary directory.
fs::path bench_base() {
  const char* base = std::getenv("BINGO_BENCH_DIR");
  return (base && *base) ? fs::path(base) : fs::temp_directory_path();
}

// A scratch game directory, put back to the fixture on demand and removed at the end.
class GameDirectory {
 public:
  explicit GameDirectory(Files files) : files_(std::move(files)), dir_(bench_base()), path_(dir_.path()) {}

  const fs::path& path() const { return path_; }

  // Files the night wrote go; files it changed get their fixture bytes back; then the
  // whole file system is flushed, so that no sync in the timed run pays for this.
  bool restore() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path_, ec)) {
      if (!files_.count(entry.path().filename().string())) fs::remove_all(entry.path(), ec);
    }
    for (const auto& [name, bytes] : files_) {
      if (read_host_file(path_ / name) == bytes) continue;
      std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
      out << bytes;
      if (!out.flush()) return false;
    }
    int directory = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return false;
    bool synced = ::syncfs(directory) == 0;
    ::close(directory);
    return synced;
  }

 private:
  Files files_;
  bingo::testing::ScratchDir dir_;
  fs::path path_;
};

fs::path build_directory() {
  if (const char* dir = std::getenv("BINGO_BUILD_DIR"); dir && *dir) return dir;
  std::error_code ec;
  return fs::canonical("/proc/self/exe", ec).parent_path().parent_path();
}

// The bench's environment without TERM and without printer settings; every printer port
// leads nowhere, so that no night waits on a device.
std::vector<std::string> night_environment() {
  std::vector<std::string> variables;
  for (char** v = environ; *v; ++v) {
    if (std::strncmp(*v, "TERM=", 5) != 0 && std::strncmp(*v, "BINGO_LPT", 9) != 0 &&
        std::strncmp(*v, "BINGO_STATE_DIR=", 16) != 0) {
      variables.emplace_back(*v);
    }
  }
  for (int port = 1; port <= 5; ++port) variables.push_back("BINGO_LPT" + std::to_string(port) + "=none");
  return variables;
}

// One program run in the game directory with `arguments`; stdin from /dev/null, stdout to
// /dev/null, stderr to `error_log`. The exit status, or -1 when it could not be started or
// did not exit.
int run_process(const fs::path& program, std::vector<std::string> arguments, const fs::path& game,
                const fs::path& error_log, std::vector<char*>& envp) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, game.c_str());
  std::string path = program.string();
  std::vector<char*> argv{path.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a calling night leaves: five more numbers called, tonight's count in Bingo.000,
// both high-score bulletins and both news bulletins.
std::string calling_night_fault(const fs::path& game) {
  std::istringstream numbers(read_host_file(game / "Numbers.000"));
  int count = 0;
  numbers >> count;
  if (count != kEarlierNumbers + kTonight) return "Numbers.000 holds " + std::to_string(count) + " numbers";
  std::istringstream stats(read_host_file(game / "Bingo.000"));
  int players = 0, tonight = 0;
  stats >> players >> tonight;
  if (players != kPlayers || tonight != kTonight) return "Bingo.000 was not rewritten for the night";
  for (const char* name : {"Bingo.Bul", "BingoG.Bul", "BINGNEWS.TXT", "BINGNEWS.ANS"}) {
    std::error_code ec;
    const auto size = fs::file_size(game / name, ec);
    if (ec || size < 500) return std::string(name) + " missing or short";
  }
  return "";
}

double children_cpu_seconds() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Everything one benchmark needs: the programs, the game directory and the environment.
struct NightBench {
  NightBench() : game(calling_night_game()), environment(night_environment()) {
    // What each night keeps for an undo goes beside the game, on its file system, as a
    // sysop's state directory would: hard links, no copies.
    environment.push_back("BINGO_STATE_DIR=" + state.str());
    const fs::path build = build_directory();
    numdraw = build / "numdraw";
    floor = build / "floor-night";
    error_log = game.path().parent_path() / (game.path().filename().string() + ".stderr");
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
  }
  ~NightBench() {
    std::error_code ec;
    fs::remove(error_log, ec);
  }

  // "" when the run of `program` that ended with `status` left what a calling night
  // should, else what went wrong. Not timed: the callers time run() alone.
  std::string check(const fs::path& program, int status) {
    if (status != 0) {
      return program.filename().string() + " ended with status " + std::to_string(status) + ": " +
             read_host_file(error_log).substr(0, 200);
    }
    std::string fault = calling_night_fault(game.path());
    return fault.empty() ? "" : program.filename().string() + ": " + fault;
  }
  int run(const fs::path& program) { return run_process(program, {"Bingo.CFG", "EVENT"}, game.path(), error_log, envp); }
  std::string missing() const {
    for (const fs::path& program : {numdraw, floor}) {
      if (::access(program.c_str(), X_OK) != 0) return program.string() + " is not built (set BINGO_BUILD_DIR)";
    }
    return "";
  }

  GameDirectory game;
  bingo::testing::ScratchDir state{game.path().parent_path()};
  std::vector<std::string> environment;
  std::vector<char*> envp;
  fs::path numdraw, floor, error_log;
};

// One program's whole night, process start to exit.
void whole_night(benchmark::State& state, bool use_floor) {
  NightBench bench;
  if (std::string why = bench.missing(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const fs::path& program = use_floor ? bench.floor : bench.numdraw;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!bench.game.restore()) {
      state.SkipWithError("the game directory could not be put back");
      break;
    }
    const double cpu_before = children_cpu_seconds();
    state.ResumeTiming();
    int status = bench.run(program);
    state.PauseTiming();
    cpu += children_cpu_seconds() - cpu_before;
    if (std::string fault = bench.check(program, status); !fault.empty()) {
      state.SkipWithError(fault.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["child_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

// The part of every figure that is only the start and end of a C++ program: floor-night
// without arguments, which says how to use it and ends.
void process_start(benchmark::State& state) {
  NightBench bench;
  if (std::string why = bench.missing(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state) {
    if (run_process(bench.floor, {}, bench.game.path(), bench.error_log, bench.envp) != 1) {
      state.SkipWithError("floor-night without arguments did not end with status 1");
      break;
    }
  }
}

void numdraw_night(benchmark::State& state) { whole_night(state, false); }
void floor_night(benchmark::State& state) { whole_night(state, true); }

// Both programs in turn in each iteration, so that drift in the machine's load or the
// disk touches both alike; the ratio of their total times is numdraw's cost over the floor.
void numdraw_over_floor(benchmark::State& state) {
  NightBench bench;
  if (std::string why = bench.missing(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double> total[2]{};
  static constexpr std::array<const char*, 4> kSameBytes = {"Bingo.000", "Winners", "Bingo.Bul", "BingoG.Bul"};
  std::array<std::array<std::string, kSameBytes.size()>, 2> written;
  for (auto _ : state) {
    double iteration = 0;
    for (int which = 0; which < 2; ++which) {
      const fs::path& program = which == 0 ? bench.numdraw : bench.floor;
      if (!bench.game.restore()) {
        state.SkipWithError("the game directory could not be put back");
        return;
      }
      auto start = Clock::now();
      int status = bench.run(program);
      std::chrono::duration<double> took = Clock::now() - start;
      if (std::string fault = bench.check(program, status); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
      }
      total[which] += took;
      iteration += took.count();
      for (std::size_t f = 0; f < kSameBytes.size(); ++f) {
        written[which][f] = read_host_file(bench.game.path() / kSameBytes[f]);
      }
    }
    // The floor is only a floor if it does the same job: what does not depend on tonight's
    // numbers or the clock must be the same bytes.
    for (std::size_t f = 0; f < kSameBytes.size(); ++f) {
      if (written[0][f] != written[1][f]) {
        state.SkipWithError((std::string("numdraw and floor-night wrote different ") + kSameBytes[f]).c_str());
        return;
      }
    }
    state.SetIterationTime(iteration);
  }
  const double n = static_cast<double>(state.iterations());
  if (n == 0 || total[1].count() == 0) return;
  state.counters["numdraw_ms"] = total[0].count() * 1e3 / n;
  state.counters["floor_ms"] = total[1].count() * 1e3 / n;
  state.counters["ratio"] = total[0].count() / total[1].count();
}

BENCHMARK(process_start)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(numdraw_night)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(floor_night)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(numdraw_over_floor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
