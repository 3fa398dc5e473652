// floor-night: the least any program must do for one calling night of the bingo game,
// for the whole-process benchmark to set beside numdraw. It reads the same files in the
// current directory (the configuration's lines 17 and 18, Bingo.000, Numbers.000, every
// player's file, Winners), calls the night's numbers and writes Numbers.000, Bingo.000,
// Winners, Bingo.Bul, BingoG.Bul and the two news bulletins: each written beside its
// file and synced once, every old file kept and every file read proved unchanged, then
// committed with a record as the night does (durable_file.h), and kept for an undo in
// BINGO_STATE_DIR when it is set.
// It has no screen, no printer, no case-blind name lookup, no damaged-file checks, no
// lock, no journal checksums and no recovery.
//   floor-night CONFIG [EVENT]
// Status 0 when the night was done (or there was nothing to do), 2 when the files call
// for a night other than a calling night, 1 when a file could not be read or written.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "durable_file.h"
#include "night_texts.h"

namespace {

using namespace floor_night;

constexpr int kNotACallingNight = 2;

int fail(const std::string& what) {
  std::fprintf(stderr, "floor-night: %s\n", what.c_str());
  return 1;
}

std::string host_path(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string player_file(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "Bingo.%03d", k % 1000);
  return name;
}

std::string stats_file(const std::array<int, 10>& stats) {
  std::string bytes;
  for (int value : stats) bytes += printed(value);
  return bytes + "\r\n";
}

std::string numbers_file(const std::vector<int>& called) {
  std::string bytes = printed(static_cast<int>(called.size())) + "\r\n";
  for (int number : called) bytes += printed(number);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return fail("usage: floor-night CONFIG [EVENT]");
  std::string config;
  if (!read_whole_file(argv[1], config)) return fail(std::string("cannot read ") + argv[1]);
  std::string text_bulletin = line_of(config, 17);
  std::transform(text_bulletin.begin(), text_bulletin.end(), text_bulletin.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const bool news = !text_bulletin.empty() && text_bulletin[0] != 'N';
  const std::string ansi_bulletin = news ? line_of(config, 18) : "";

  DurableFiles files;
  if (const char* state = std::getenv("BINGO_STATE_DIR"); state != nullptr && *state != '\0') files.keep_for_undo(state);
  std::string bytes;
  if (!read_whole_file("Bingo.000", bytes)) {
    std::puts("No one is playing");
    return 0;
  }
  files.note_read("Bingo.000", bytes);
  std::vector<int> read = integers_in(bytes, 10);
  if (read.size() < 10) return fail("Bingo.000 is short");
  std::array<int, 10> stats{};
  std::copy(read.begin(), read.end(), stats.begin());
  const int players = stats[0];
  if (players == 1 || stats[7] != 0 || stats[3] > 1 || stats[2] == stats[4]) return kNotACallingNight;
  stats[3] = 1;

  for (int k = 1; k <= players; ++k) {
    if (!read_whole_file(player_file(k), bytes)) return fail("cannot read " + player_file(k));
    files.note_read(player_file(k), bytes);
    std::size_t end_of_name = bytes.find('\n');
    std::vector<int> flags = integers_in(end_of_name == std::string::npos ? "" : bytes.substr(end_of_name), 3);
    if (flags.size() == 3 && flags[1] == 1 && flags[2] != 1) return kNotACallingNight;
  }

  std::vector<int> earlier;
  if (read_whole_file("Numbers.000", bytes)) {
    files.note_read("Numbers.000", bytes);
    std::vector<int> count = integers_in(bytes, 1);
    int n = count.empty() ? 0 : std::clamp(count[0], 0, 75);
    if (n == 75) return 0;
    earlier = integers_in(bytes, static_cast<std::size_t>(n) + 1);
    earlier.erase(earlier.begin());
  }
  const int tonight = std::min(stats[1], 75 - static_cast<int>(earlier.size()));
  std::vector<int> called;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> ball(1, 75);
  while (static_cast<int>(called.size()) < tonight) {
    int x = ball(random);
    if (std::find(earlier.begin(), earlier.end(), x) == earlier.end() &&
        std::find(called.begin(), called.end(), x) == called.end()) {
      called.push_back(x);
    }
  }
  std::sort(earlier.begin(), earlier.end());
  called.insert(called.end(), earlier.begin(), earlier.end());
  stats[1] = tonight;
  if (!files.add("Numbers.000", numbers_file(called))) return fail("cannot write Numbers.000");
  if (!files.add("Bingo.000", stats_file(stats))) return fail("cannot write Bingo.000");

  std::vector<HighScore> table(15, HighScore{"No Name", 0});
  if (read_whole_file("Winners", bytes)) {
    files.note_read("Winners", bytes);
    table = read_high_scores(bytes);
  }
  std::stable_sort(table.begin(), table.end(), [](const HighScore& a, const HighScore& b) { return a.score > b.score; });
  if (!files.add("Winners", high_score_file(table))) return fail("cannot write Winners");
  if (!files.add("Bingo.Bul", high_score_bulletin(table, false))) return fail("cannot write Bingo.Bul");
  if (!files.add("BingoG.Bul", high_score_bulletin(table, true))) return fail("cannot write BingoG.Bul");

  if (news) {
    NewsFacts facts{stats, called, tonight, {}};
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &facts.when);
    if (!files.add(host_path(text_bulletin), news_bulletin(facts, false))) return fail("cannot write " + text_bulletin);
    if (!files.add(host_path(ansi_bulletin), news_bulletin(facts, true))) return fail("cannot write " + ansi_bulletin);
  }
  if (!files.commit()) return fail("cannot put the files in place");
  return 0;
}
