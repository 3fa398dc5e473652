#pragma once
// The real numdraw (tests/programs/seeded_numdraw.cpp: a seeded draw, a clock that stands
// still) run in a game directory with settings of its own, optionally under strace, with
// what it printed kept; and every file under a directory with its bytes, to compare.

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/host_files.h"

namespace bingo::reliability {

inline std::filesystem::path seeded_numdraw_program() {
  return std::filesystem::path(BINGO_BUILD_DIR) / "tests" / "seeded-numdraw";
}

inline bool strace_installed() { return std::system("strace -V >/dev/null 2>&1") == 0; }

// The system calls strace sees for the C library's `call`, as strace's list. A machine
// without the old calls (arm64 has no rename or unlink) gets the *at forms from its C
// library, and qemu running its program here makes the same calls of this machine: a
// fault meant for a rename must be put at those.
inline std::string host_calls(const std::string& call) {
#ifndef SYS_rename
  if (call == "rename") return "renameat,renameat2";
#endif
#ifndef SYS_unlink
  if (call == "unlink") return "unlinkat";
#endif
  return call;
}

// Whether a line of strace's log, from the call's name on, is one of the calls of `call`.
inline bool is_host_call(std::string_view text, const std::string& call) {
  const std::string calls = host_calls(call) + ",";
  for (std::size_t at = 0, comma; (comma = calls.find(',', at)) != std::string::npos; at = comma + 1) {
    if (text.starts_with(calls.substr(at, comma - at) + "(")) return true;
  }
  return false;
}

struct ProgramRun {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Where a run's standard output and error go: to two files read back, to one, or nowhere.
enum class Output { Apart, Together, Discarded };

// Runs `command` in `dir` with the settings added to the environment.
inline ProgramRun run_program_in(const std::filesystem::path& dir, const std::vector<std::string>& command,
                                 const std::vector<std::pair<std::string, std::string>>& settings = {},
                                 Output output = Output::Apart) {
  const std::filesystem::path out = dir.parent_path() / (dir.filename().string() + ".out");
  const std::filesystem::path err = dir.parent_path() / (dir.filename().string() + ".err");
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    // A sanitized build's leak check stops the world with ptrace, which strace holds.
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    for (const auto& [name, value] : settings) setenv(name.c_str(), value.c_str(), 1);
    const int null = open("/dev/null", O_RDWR);
    const int out_fd = output == Output::Discarded ? null : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = output == Output::Apart ? open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) : out_fd;
    dup2(null, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun run;
  run.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  if (output != Output::Discarded) {
    run.out = bingo::testing::read_host_file(out);
    std::filesystem::remove(out);
  }
  if (output == Output::Apart) {
    run.err = bingo::testing::read_host_file(err);
    std::filesystem::remove(err);
  }
  return run;
}

// The command that runs `words` under strace with one fault: `inject` at the `when`th call.
// Without --seccomp-bpf: strace 6.1 under it lets some calls (rename) through uninjected.
inline std::vector<std::string> under_strace(const std::string& call, const std::string& inject,
                                             const std::vector<std::string>& words) {
  std::vector<std::string> command = {"strace", "-f", "-qq", "-o", "/dev/null",
                                      "-e", "trace=" + host_calls(call), "-e", "inject=" + host_calls(call) + ":" + inject};
  command.insert(command.end(), words.begin(), words.end());
  return command;
}

// The same, the fault only at calls on one host file (strace -P): the call is counted
// among those that reach that file alone.
inline std::vector<std::string> under_strace_at(const std::string& file, const std::string& call,
                                                const std::string& inject, const std::vector<std::string>& words) {
  std::vector<std::string> command = {"strace", "-f", "-qq", "-o", "/dev/null", "-P", file,
                                      "-e", "trace=" + host_calls(call), "-e", "inject=" + host_calls(call) + ":" + inject};
  command.insert(command.end(), words.begin(), words.end());
  return command;
}

// Every file under a directory, by its path below it, with its bytes.
using FileTree = std::map<std::string, std::string>;

inline FileTree file_tree(const std::filesystem::path& dir) {
  FileTree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      tree[std::filesystem::relative(entry.path(), dir).string()] = bingo::testing::read_host_file(entry.path());
    }
  }
  return tree;
}

// The names that differ between two trees, for a readable failure.
inline std::vector<std::string> tree_differences(const FileTree& expected, const FileTree& now) {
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

}  // namespace bingo::reliability
