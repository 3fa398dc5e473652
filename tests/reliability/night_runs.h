#pragma once
// The real program run on a scratch game directory, for the tests that interrupt a night
// (a kill, a failing call, a power cut) and compare what the next run leaves with one
// uninterrupted night: the seeded program, a run with its output thrown away, and the
// directory's files with their bytes.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "support/host_files.h"

namespace bingo::reliability {

// numdraw with a seeded draw and a clock that stands still (tests/programs/seeded_numdraw.cpp).
inline std::filesystem::path seeded_numdraw() { return std::filesystem::path(BINGO_BUILD_DIR) / "tests" / "seeded-numdraw"; }

inline bool have_strace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

inline std::vector<std::string> night_command() { return {seeded_numdraw().string(), "Bingo.CFG", "EVENT"}; }

// Every file under a directory, by its path below it, with its bytes.
using Tree = std::map<std::string, std::string>;

inline Tree tree_of(const std::filesystem::path& dir) {
  Tree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) tree[std::filesystem::relative(entry.path(), dir).string()] = read_host_file(entry.path());
  }
  return tree;
}

// The names that differ between two trees, for a readable failure: +added, -missing,
// ~changed.
inline std::vector<std::string> differences(const Tree& expected, const Tree& now) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : now) {
    const auto it = expected.find(name);
    if (it == expected.end()) names.push_back("+" + name);
    else if (it->second != bytes) names.push_back("~" + name);
  }
  for (const auto& [name, bytes] : expected) {
    if (!now.contains(name)) names.push_back("-" + name);
  }
  return names;
}

// The game with its news bulletins in a directory of their own, GEN.
inline void write_game_with_news_apart(const std::filesystem::path& dir, BigNight kind) {
  write_big_game(dir, kind);
  std::filesystem::create_directory(dir / "GEN");
  write_host_file(dir / "Bingo.CFG", bulletin_config("GEN\\BINGNEWS.TXT", "GEN\\BINGNEWS.ANS"));
}

// Runs a command in `dir` with the output thrown away (or, with `output`, standard output
// and error kept there); its exit status, or 128 + the signal that ended it.
inline int run_in(const std::filesystem::path& dir, const std::vector<std::string>& command,
                  std::string* output = nullptr, const std::vector<std::string>& environment = {}) {
  const std::filesystem::path kept = dir.parent_path() / (dir.filename().string() + ".output");
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    // In a sanitized build the leak check at exit stops the world with ptrace, which a
    // program traced by strace cannot; the other tests check for leaks.
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    const int null = open("/dev/null", O_RDWR);
    const int out = output != nullptr ? open(kept.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) : null;
    dup2(null, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (output != nullptr) {
    *output = read_host_file(kept);
    std::filesystem::remove(kept);
  }
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace bingo::reliability
