#pragma once
// What a disk may hold after a power cut at each point of a traced run, under the POSIX
// model and no more: a file's bytes are on disk only once the file was synced after they
// were written, and a name made, renamed or removed only once its directory was synced
// after it. Anything not yet synced may or may not have reached the disk, each operation
// apart from the others (a write whole or not at all). At each point every combination of
// those operations is taken while there are at most `all_up_to` of them; beyond that, every
// prefix of them in the order they were made and a seeded sample of other combinations.
// The states are told apart by their names and bytes, so each distinct state comes once.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "reliability/traced_file_operations.h"

namespace bingo::reliability {

// One state of the disk: each path below the root and the inode it names, with the bytes
// of the inodes the run made or changed (the others hold what they held before).
struct DiskState {
  std::map<std::string, int> names;
  std::map<int, std::string> changed;
  std::size_t point = 0;  // after how many of the run's operations the power went
};

struct PowerCutStates {
  std::vector<DiskState> states;
  std::size_t points = 0;           // the points of the trace, before the first operation included
  std::size_t most_pending = 0;     // the most operations not yet on disk at one point
  std::size_t sampled_points = 0;   // points with more than all_up_to of them
};

inline PowerCutStates power_cut_states(const TracedRun& run, const std::map<int, std::string>& bytes_before,
                                       std::size_t all_up_to, std::size_t samples, std::uint64_t seed) {
  using Kind = FileOperation::Kind;
  const std::vector<FileOperation>& ops = run.operations;
  // For each operation, the first later sync that puts it on disk (ops.size() when none).
  std::vector<std::size_t> synced_at(ops.size(), ops.size());
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const FileOperation& op = ops[i];
    if (op.kind == Kind::SyncFile || op.kind == Kind::SyncDirectory) continue;
    std::set<std::string> directories;
    if (op.changes_directory()) {
      directories.insert(op.directory);
      if (op.kind == Kind::Rename) directories.insert(op.to_directory);
    }
    for (std::size_t j = i + 1; j < ops.size(); ++j) {
      if (op.changes_data() && ops[j].kind == Kind::SyncFile && ops[j].inode == op.inode) {
        synced_at[i] = j;
        break;
      }
      if (op.changes_directory() && ops[j].kind == Kind::SyncDirectory) directories.erase(ops[j].directory);
      if (op.changes_directory() && directories.empty()) {
        synced_at[i] = j;
        break;
      }
    }
  }

  auto apply = [&](DiskState& state, const FileOperation& op) {
    auto bytes_of = [&](int inode) -> std::string& {
      auto it = state.changed.find(inode);
      if (it != state.changed.end()) return it->second;
      const auto before = bytes_before.find(inode);
      return state.changed[inode] = before == bytes_before.end() ? std::string() : before->second;
    };
    auto path = [](const std::string& directory, const std::string& name) {
      return directory.empty() ? name : directory + "/" + name;
    };
    switch (op.kind) {
      case Kind::Link: state.names[path(op.directory, op.name)] = op.inode; bytes_of(op.inode); break;
      case Kind::Write: {
        std::string& bytes = bytes_of(op.inode);
        if (bytes.size() < op.offset + op.bytes.size()) bytes.resize(op.offset + op.bytes.size(), '\0');
        bytes.replace(op.offset, op.bytes.size(), op.bytes);
        break;
      }
      case Kind::Truncate: bytes_of(op.inode).resize(op.offset, '\0'); break;
      case Kind::Rename: {
        const std::string from = path(op.directory, op.name);
        if (auto it = state.names.find(from); it != state.names.end() && it->second == op.inode) state.names.erase(it);
        state.names[path(op.to_directory, op.to_name)] = op.inode;
        break;
      }
      case Kind::Unlink: state.names.erase(path(op.directory, op.name)); break;
      case Kind::SyncFile:
      case Kind::SyncDirectory: break;
    }
  };

  const std::hash<std::string_view> hash;
  std::map<int, std::size_t> hash_before;
  for (const auto& [inode, bytes] : bytes_before) hash_before[inode] = hash(bytes);
  auto key_of = [&](const DiskState& state) {
    std::string key;
    for (const auto& [name, inode] : state.names) {
      const auto changed = state.changed.find(inode);
      const std::size_t content = changed != state.changed.end() ? hash(changed->second) : hash_before[inode];
      key += name;
      key += '\0';
      key += std::to_string(content);
      key += '\n';
    }
    return hash(key);
  };

  PowerCutStates result;
  std::unordered_set<std::size_t> seen;
  std::mt19937_64 random(seed);
  DiskState initial;
  initial.names = run.files_before;
  for (std::size_t point = 0; point <= ops.size(); ++point) {
    ++result.points;
    DiskState base = initial;
    base.point = point;
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < point; ++i) {
      if (ops[i].kind == Kind::SyncFile || ops[i].kind == Kind::SyncDirectory) continue;
      if (synced_at[i] < point) apply(base, ops[i]);
      else pending.push_back(i);
    }
    result.most_pending = std::max(result.most_pending, pending.size());
    std::vector<std::vector<bool>> choices;
    if (pending.size() <= all_up_to) {
      for (std::uint64_t mask = 0; mask < (std::uint64_t{1} << pending.size()); ++mask) {
        std::vector<bool> chosen(pending.size());
        for (std::size_t b = 0; b < pending.size(); ++b) chosen[b] = ((mask >> b) & 1) != 0;
        choices.push_back(std::move(chosen));
      }
    } else {
      ++result.sampled_points;
      for (std::size_t length = 0; length <= pending.size(); ++length) {
        std::vector<bool> chosen(pending.size());
        for (std::size_t b = 0; b < length; ++b) chosen[b] = true;
        choices.push_back(std::move(chosen));
      }
      for (std::size_t s = 0; s < samples; ++s) {
        // Each sample keeps its own share of the operations, so that nearly-all and
        // nearly-none states come up as well as the even ones.
        const double share = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        std::vector<bool> chosen(pending.size());
        for (std::size_t b = 0; b < pending.size(); ++b) chosen[b] = std::uniform_real_distribution<double>(0.0, 1.0)(random) < share;
        choices.push_back(std::move(chosen));
      }
    }
    for (const std::vector<bool>& chosen : choices) {
      DiskState state = base;
      for (std::size_t b = 0; b < pending.size(); ++b) {
        if (chosen[b]) apply(state, ops[pending[b]]);
      }
      // Only the bytes of inodes still named matter.
      std::set<int> named;
      for (const auto& [name, inode] : state.names) named.insert(inode);
      std::erase_if(state.changed, [&](const auto& entry) { return !named.contains(entry.first); });
      if (seen.insert(key_of(state)).second) result.states.push_back(std::move(state));
    }
  }
  return result;
}

}  // namespace bingo::reliability
