// The README's Troubleshooting section has an entry for every message either program can
// end with. The messages are taken from the programs' sources, so a new message without
// an entry fails here. The rule, kept simple so that it can be read and mended:
//   - a message is a string literal in the arguments of a call that tells a problem
//     (show_problem, add_problem, show_command_line_error, report_missing_file, complain,
//     a cfgedit command-line complaint `CommandAction::Wrong, "..."`, and cfgedit's
//     screen text `text.write("...")`): the call's first literal, and each literal in it
//     that begins with a capital letter;
//   - so is every literal in numdraw/ and cfgedit/ that begins with "numdraw: " or
//     "cfgedit: " (what goes to standard error), that name left off, and every literal of
//     numdraw/night_report.cpp that begins with "not " (the summing-up line of a night
//     that did not run or was not written), and each of the words an interrupted run is
//     told in (the fields of numdraw/keeping/interrupted_runs.cpp) that begins with a
//     capital letter, but for a check's word that one waits;
//   - its key is its first words (letters, digits, hyphens and apostrophes inside a word,
//     at most four, up to the first other mark); a key of fewer than two words is left out;
//   - each key must appear, as written, in the README's Troubleshooting section.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The string literals of C++ source text, in order, their escapes undone as far as a key
// needs (\" and \\); character literals are passed over.
std::vector<std::string> literals_of(std::string_view code) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\'') {
      for (++i; i < code.size() && code[i] != '\''; ++i) {
        if (code[i] == '\\') ++i;
      }
    } else if (code[i] == '"') {
      std::string literal;
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) ++i;
        literal += code[i];
      }
      found.push_back(literal);
    } else if (code.substr(i, 2) == "//") {
      i = code.find('\n', i);
      if (i == std::string_view::npos) break;
    }
  }
  return found;
}

// The text of a call's arguments: from `open` (just after the call's "(") to its ")".
std::string_view arguments_at(std::string_view code, std::size_t open) {
  int depth = 1;
  for (std::size_t i = open; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"' || c == '\'') {
      for (++i; i < code.size() && code[i] != c; ++i) {
        if (code[i] == '\\') ++i;
      }
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return code.substr(open, i - open);
    }
  }
  return code.substr(open);
}

std::string key_of(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::string key;
  int words = 0;
  bool in_word = false;
  for (char c : text) {
    // An apostrophe belongs to a word only inside it (tonight's), never at its start.
    const bool word_char = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || (in_word && c == '\'');
    if (word_char) {
      if (!in_word && ++words > 4) break;
      in_word = true;
      key += c;
    } else if (c == ' ' && in_word) {
      in_word = false;
      key += c;
    } else {
      break;
    }
  }
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

struct Message {
  std::string key;
  std::string where;  // the source file, for the failure
};

void add_key(std::vector<Message>& messages, std::string_view text, const fs::path& file) {
  std::string key = key_of(text);
  if (key.find(' ') == std::string::npos) return;  // fewer than two words
  messages.push_back({key, file.filename().string()});
}

std::vector<Message> messages_in(const fs::path& file) {
  const std::string code = read_text(file);
  std::vector<Message> messages;
  for (const char* call : {"show_problem(", "add_problem(", "show_command_line_error(", "report_missing_file(", "complain(",
                           "text.write("}) {
    for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
      const std::string_view args = arguments_at(code, at + std::string_view(call).size());
      const std::vector<std::string> literals = literals_of(args);
      for (std::size_t i = 0; i < literals.size(); ++i) {
        const bool capital = !literals[i].empty() && std::isupper(static_cast<unsigned char>(literals[i].front()));
        if (i == 0 || capital) add_key(messages, literals[i], file);
      }
    }
  }
  for (std::size_t at = code.find("CommandAction::Wrong, \""); at != std::string::npos;
       at = code.find("CommandAction::Wrong, \"", at + 1)) {
    add_key(messages, literals_of(std::string_view(code).substr(at, 200)).front(), file);
  }
  for (const std::string& literal : literals_of(code)) {
    for (std::string_view name : {"numdraw: ", "cfgedit: "}) {
      if (literal.starts_with(name)) add_key(messages, std::string_view(literal).substr(name.size()), file);
    }
    if (file.filename() == "night_report.cpp" && literal.starts_with("not ")) add_key(messages, literal, file);
  }
  // The words an interrupted night and an interrupted undo are told in stand in tables, a
  // field each (".completed = "); a check's word that one waits is a message, no problem.
  if (file.filename() != "interrupted_runs.cpp") return messages;
  for (std::size_t at = code.find(" = \""); at != std::string::npos; at = code.find(" = \"", at + 1)) {
    const std::size_t dot = code.rfind('.', at);
    if (dot == std::string::npos || code.substr(dot + 1, at - dot - 1) == "waiting") continue;
    const std::string literal = literals_of(std::string_view(code).substr(at, 300)).front();
    if (!literal.empty() && std::isupper(static_cast<unsigned char>(literal.front()))) add_key(messages, literal, file);
  }
  return messages;
}

std::vector<Message> every_message() {
  std::vector<Message> messages;
  for (const char* folder : {"numdraw", "cfgedit"}) {
    // numdraw keeps its code in rooms: every folder under it.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BINGO_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      for (Message& message : messages_in(entry.path())) messages.push_back(std::move(message));
    }
  }
  return messages;
}

std::string troubleshooting_section(const std::string& readme) {
  const std::size_t start = readme.find("\n## Troubleshooting\n");
  if (start == std::string::npos) return {};
  const std::size_t end = readme.find("\n## ", start + 1);
  return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The keys without an entry; a key may be broken over two lines of the README.
std::set<std::string> missing_entries(const std::vector<Message>& messages, std::string section) {
  for (std::size_t i = section.find("\n  "); i != std::string::npos; i = section.find("\n  ", i)) section.replace(i, 3, " ");
  std::set<std::string> missing;
  for (const Message& message : messages) {
    if (section.find(message.key) == std::string::npos) missing.insert(message.key + " (" + message.where + ")");
  }
  return missing;
}

std::string readme() { return read_text(fs::path(BINGO_SOURCE_DIR) / "README.md"); }

TEST(Troubleshooting, EveryMessageAProgramEndsWithHasAnEntry) {
  const std::vector<Message> messages = every_message();
  // The scan finds the messages it is meant to find: a program's stop, a screen text, a
  // standard error line and a summing-up line.
  std::set<std::string> keys;
  for (const Message& message : messages) keys.insert(message.key);
  for (const char* known : {"Nothing of tonight's run", "Menu loading error", "write error on standard", "not written"}) {
    EXPECT_TRUE(keys.contains(known)) << known;
  }
  if (std::getenv("BINGO_LIST_MESSAGES") != nullptr) {
    for (const std::string& key : keys) std::printf("message: %s\n", key.c_str());
  }
  const std::string section = troubleshooting_section(readme());
  ASSERT_FALSE(section.empty()) << "the README has no Troubleshooting section";
  const std::set<std::string> missing = missing_entries(messages, section);
  std::string list;
  for (const std::string& key : missing) list += "\n  " + key;
  EXPECT_TRUE(missing.empty()) << "messages without an entry in the README's Troubleshooting section:" << list;
}

// Taking an entry out of the section is found: each case removes the entry (a bullet of
// the list) that holds its text and must then miss that message.
TEST(Troubleshooting, AnEntryTakenOutIsMissed) {
  const std::vector<Message> messages = every_message();
  const std::string section = troubleshooting_section(readme());
  for (const char* key : {"Menu loading error", "The game directory", "write error on standard"}) {
    SCOPED_TRACE(key);
    std::string shorter = section;
    std::size_t at = shorter.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::size_t start = shorter.rfind("\n- ", at);
    const std::size_t end = shorter.find("\n- ", at);
    shorter.erase(start, end == std::string::npos ? std::string::npos : end - start);
    bool missed = false;
    for (const std::string& entry : missing_entries(messages, shorter)) missed = missed || entry.starts_with(key);
    EXPECT_TRUE(missed);
  }
}

}  // namespace
