#pragma once
// The file operations of one real run, read from `strace -f -y -xx -s N` and turned into
// the logical operations a disk keeps or loses in a power cut: a file made under a name,
// bytes written or cut off, a rename, an unlink, and the syncs of a file or a directory.
// Only what happens under one directory counts; files are known by an inode number of the
// trace's own, so that a rename carries the file and a later write reaches it.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bingo::reliability {

struct FileOperation {
  enum class Kind : std::uint8_t { Link, Write, Truncate, Rename, Unlink, SyncFile, SyncDirectory };
  Kind kind = Kind::Link;
  std::string directory;  // Link, Rename (from), Unlink, SyncDirectory: below the root
  std::string name;       // Link, Rename (from), Unlink
  std::string to_directory, to_name;  // Rename
  int inode = 0;          // Link, Write, Truncate, Rename, SyncFile
  std::uint64_t offset = 0;  // Write: where; Truncate: the new size
  std::string bytes;      // Write
  bool changes_directory() const { return kind == Kind::Link || kind == Kind::Rename || kind == Kind::Unlink; }
  bool changes_data() const { return kind == Kind::Write || kind == Kind::Truncate; }
};

// The files under the root before the run: their paths below it and the inode numbers the
// trace gives them (1, 2, ...), with every directory below the root ("" is the root).
struct TracedRun {
  std::map<std::string, int> files_before;
  std::set<std::string> directories;
  std::vector<FileOperation> operations;
  std::vector<std::string> unread;  // lines of a call the reader does not know how to take
};

namespace trace_text {

inline int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a text strace wrote with -xx (every byte as \xHH; \n and the like also
// taken as C escapes).
inline std::string unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    if (next == 'x' && i + 2 < text.size() + 1 && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else if (next == 'n') {
      out += '\n';
    } else if (next == 't') {
      out += '\t';
    } else if (next == 'r') {
      out += '\r';
    } else {
      out += next;
    }
  }
  return out;
}

// The arguments of a call, split at the commas outside quotes and brackets.
inline std::vector<std::string_view> arguments_of(std::string_view text) {
  std::vector<std::string_view> args;
  int depth = 0;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') quoted = true;
    else if (c == '<' || c == '[' || c == '{' || c == '(') ++depth;
    else if (c == '>' || c == ']' || c == '}' || c == ')') --depth;
    else if (c == ',' && depth == 0) {
      args.push_back(text.substr(start, i - start));
      start = i + 2 <= text.size() ? i + 2 : i + 1;
    }
  }
  if (start < text.size()) args.push_back(text.substr(start));
  return args;
}

// "3</path>" or "AT_FDCWD</path>": the number (-100 for AT_FDCWD) and the path.
inline bool descriptor_of(std::string_view arg, int& fd, std::string& path) {
  const std::size_t open = arg.find('<');
  if (open == std::string_view::npos || arg.back() != '>') return false;
  const std::string_view number = arg.substr(0, open);
  if (number == "AT_FDCWD") fd = -100;
  else {
    fd = 0;
    for (char c : number) {
      if (c < '0' || c > '9') return false;
      fd = fd * 10 + (c - '0');
    }
  }
  path = unescaped(arg.substr(open + 1, arg.size() - open - 2));
  return true;
}

// A quoted text argument: its bytes (strace marks one it cut short with "..." after it).
inline std::optional<std::string> text_of(std::string_view arg) {
  if (arg.size() < 2 || arg.front() != '"') return std::nullopt;
  const std::size_t close = arg.rfind('"');
  if (close == 0) return std::nullopt;
  return unescaped(arg.substr(1, close - 1));
}

}  // namespace trace_text

// Reads the trace of a run that worked under `root` (an absolute path without links).
// `before` lists the files there before the run, by their paths below it.
inline TracedRun read_trace(const std::filesystem::path& log, const std::string& root,
                            const std::vector<std::string>& before, const std::set<std::string>& directories) {
  using namespace trace_text;
  TracedRun run;
  run.directories = directories;
  std::map<std::string, int> names;  // what the run sees now: path below the root -> inode
  std::map<int, std::uint64_t> sizes;
  int next_inode = 1;
  for (const std::string& path : before) {
    run.files_before[path] = next_inode;
    names[path] = next_inode++;
  }
  struct Open {
    bool directory = false;
    std::string path;  // below the root
    int inode = 0;
    std::uint64_t position = 0;
    bool append = false;
  };
  std::map<std::pair<int, int>, Open> opened;  // (pid, fd)
  std::map<int, std::string> unfinished;       // pid -> the start of a call strace split

  // The path below the root of an absolute path, or nothing for a path elsewhere.
  auto below_root = [&](const std::string& path) -> std::optional<std::string> {
    if (path == root) return std::string();
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/') {
      return path.substr(root.size() + 1);
    }
    return std::nullopt;
  };
  auto split = [](const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::pair<std::string, std::string>{"", path}
                                      : std::pair<std::string, std::string>{path.substr(0, slash), path.substr(slash + 1)};
  };
  std::string current_directory;  // the run's, as the last AT_FDCWD showed it
  // A name argument taken with the directory descriptor before it (or the run's directory).
  auto resolved = [&](std::string_view dir_arg, std::string_view name_arg) -> std::optional<std::string> {
    std::optional<std::string> name = text_of(name_arg);
    if (!name) return std::nullopt;
    if (!name->empty() && name->front() == '/') return below_root(*name);
    int fd = 0;
    std::string directory = current_directory;
    if (!dir_arg.empty() && !descriptor_of(dir_arg, fd, directory)) return std::nullopt;
    return below_root(directory + "/" + *name);
  };

  std::ifstream in(log);
  for (std::string raw; std::getline(in, raw);) {
    std::string_view line = raw;
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    const int pid = std::atoi(std::string(line.substr(0, blank)).c_str());
    line.remove_prefix(line.find_first_not_of(' ', blank));
    std::string joined;
    if (line.ends_with(" <unfinished ...>")) {
      unfinished[pid] = std::string(line.substr(0, line.size() - 17));
      continue;
    }
    if (line.starts_with("<... ")) {
      const std::size_t resumed = line.find(" resumed>");
      if (resumed == std::string_view::npos || !unfinished.contains(pid)) continue;
      joined = unfinished[pid] + std::string(line.substr(resumed + 9));
      unfinished.erase(pid);
      line = joined;
    }
    const std::size_t paren = line.find('(');
    const std::size_t equals = line.rfind(") = ");
    if (paren == std::string_view::npos || equals == std::string_view::npos || equals < paren) continue;
    const std::string_view call = line.substr(0, paren);
    const std::vector<std::string_view> args = arguments_of(line.substr(paren + 1, equals - paren - 1));
    const std::string_view result = line.substr(equals + 4);
    if (result.starts_with("-1") || result.starts_with("?")) continue;
    auto descriptor = [&](std::string_view arg) -> Open* {
      int fd = 0;
      std::string path;
      if (!descriptor_of(arg, fd, path)) return nullptr;
      const auto it = opened.find({pid, fd});
      return it == opened.end() ? nullptr : &it->second;
    };

    if (!args.empty() && args[0].starts_with("AT_FDCWD<")) {
      int fd = 0;
      descriptor_of(args[0], fd, current_directory);
    }
    if (call == "openat" || call == "open") {
      if (args.size() < (call == "openat" ? 3u : 2u)) continue;
      int fd = 0;
      std::string path;
      if (!descriptor_of(result, fd, path)) continue;
      const std::optional<std::string> inside = below_root(path);
      if (!inside) continue;
      const std::string_view flags = args[call == "openat" ? 2 : 1];
      Open entry;
      entry.path = *inside;
      if (run.directories.contains(*inside)) {
        entry.directory = true;
      } else {
        if (!names.contains(*inside)) {
          names[*inside] = next_inode;
          sizes[next_inode] = 0;
          const auto [directory, name] = split(*inside);
          run.operations.push_back({FileOperation::Kind::Link, directory, name, "", "", next_inode++, 0, ""});
        } else if (flags.find("O_TRUNC") != std::string_view::npos) {
          sizes[names[*inside]] = 0;
          run.operations.push_back({FileOperation::Kind::Truncate, "", "", "", "", names[*inside], 0, ""});
        }
        entry.inode = names[*inside];
        entry.append = flags.find("O_APPEND") != std::string_view::npos;
      }
      opened[{pid, fd}] = entry;
    } else if (call == "close" && !args.empty()) {
      int fd = 0;
      std::string path;
      if (descriptor_of(args[0], fd, path)) opened.erase({pid, fd});
    } else if ((call == "write" || call == "pwrite64") && args.size() >= 3) {
      Open* file = descriptor(args[0]);
      if (file == nullptr || file->directory) continue;
      std::optional<std::string> bytes = text_of(args[1]);
      const std::uint64_t written = std::strtoull(std::string(result).c_str(), nullptr, 10);
      if (!bytes || bytes->size() < written) {
        run.unread.push_back(raw.substr(0, 200));
        continue;
      }
      bytes->resize(written);
      std::uint64_t at = file->append ? sizes[file->inode] : file->position;
      if (call == "pwrite64" && args.size() >= 4) at = std::strtoull(std::string(args[3]).c_str(), nullptr, 10);
      run.operations.push_back({FileOperation::Kind::Write, "", "", "", "", file->inode, at, std::move(*bytes)});
      if (call == "write") file->position = at + written;
      sizes[file->inode] = std::max(sizes[file->inode], at + written);
    } else if (call == "ftruncate" && args.size() >= 2) {
      Open* file = descriptor(args[0]);
      if (file == nullptr || file->directory) continue;
      const std::uint64_t size = std::strtoull(std::string(args[1]).c_str(), nullptr, 10);
      sizes[file->inode] = size;
      run.operations.push_back({FileOperation::Kind::Truncate, "", "", "", "", file->inode, size, ""});
    } else if ((call == "fsync" || call == "fdatasync") && !args.empty()) {
      Open* file = descriptor(args[0]);
      if (file == nullptr) continue;
      if (file->directory) run.operations.push_back({FileOperation::Kind::SyncDirectory, file->path, "", "", "", 0, 0, ""});
      else run.operations.push_back({FileOperation::Kind::SyncFile, "", "", "", "", file->inode, 0, ""});
    } else if (call == "rename" || call == "renameat" || call == "renameat2") {
      const bool at = call != "rename";
      if (args.size() < (at ? 4u : 2u)) continue;
      const std::optional<std::string> from = at ? resolved(args[0], args[1]) : resolved("", args[0]);
      const std::optional<std::string> to = at ? resolved(args[2], args[3]) : resolved("", args[1]);
      if (!from || !to || !names.contains(*from)) continue;
      const int inode = names[*from];
      names.erase(*from);
      names[*to] = inode;
      const auto [from_directory, from_name] = split(*from);
      const auto [to_directory, to_name] = split(*to);
      run.operations.push_back({FileOperation::Kind::Rename, from_directory, from_name, to_directory, to_name, inode, 0, ""});
    } else if (call == "link" || call == "linkat") {
      // A second name for a file: the old file kept beside its target.
      const bool at = call == "linkat";
      if (args.size() < (at ? 4u : 2u)) continue;
      const std::optional<std::string> from = at ? resolved(args[0], args[1]) : resolved("", args[0]);
      const std::optional<std::string> to = at ? resolved(args[2], args[3]) : resolved("", args[1]);
      if (!from || !to || !names.contains(*from)) continue;
      names[*to] = names[*from];
      const auto [directory, name] = split(*to);
      run.operations.push_back({FileOperation::Kind::Link, directory, name, "", "", names[*to], 0, ""});
    } else if (call == "unlink" || call == "unlinkat") {
      const bool at = call == "unlinkat";
      if (args.size() < (at ? 2u : 1u)) continue;
      if (at && args.size() >= 3 && args[2].find("AT_REMOVEDIR") != std::string_view::npos) continue;
      const std::optional<std::string> path = at ? resolved(args[0], args[1]) : resolved("", args[0]);
      if (!path || !names.contains(*path)) continue;
      names.erase(*path);
      const auto [directory, name] = split(*path);
      run.operations.push_back({FileOperation::Kind::Unlink, directory, name, "", "", 0, 0, ""});
    }
  }
  return run;
}

}  // namespace bingo::reliability
