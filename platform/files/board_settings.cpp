/*
 * Turns the text of a settings file into a map of names to values and puts an environment lookup
 * in front of it. board_settings_read has parse_board_settings work through the text line by line
 * and, at the first faulty line, drops what was gathered, so a half-read file gives no settings.
 * with_board_settings then answers each name from the environment or, when that has none, from the
 * map.
 */
#include "platform/files/board_settings.h"

#include "platform/files/shown_text.h"

namespace bingo::platform {

namespace {

// "BINGO_" alone is refused, as is any lower-case letter, so a mistyped name stops the parse
// instead of being ignored.
bool setting_name(std::string_view name) {
  if (!name.starts_with("BINGO_") || name.size() == 6) return false;
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A value in double or single quotes, as EnvironmentFile= allows, loses them.
std::string_view unquoted(std::string_view value) {
  // The length test keeps a lone quote mark from counting as both its opening and its closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::string parse_board_settings(std::string_view bytes, std::map<std::string, std::string>& values) {
  int number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = without_blanks(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // Blank and comment lines count too, so the number told matches the one an editor shows.
    ++number;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const std::size_t equals = line.find('=');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos) return where + "no \"=\"";
    const std::string_view name = without_blanks(line.substr(0, equals));
    if (!setting_name(name)) return where + "\"" + shown_host_text(name) + "\" is no setting of numdraw or cfgedit";
    // Blanks go before quotes, so BINGO_X = " a " keeps the blanks inside the quotes; a repeated
    // name takes its last value.
    values[std::string(name)] = std::string(unquoted(without_blanks(line.substr(equals + 1))));
  }
  return "";
}

EnvironmentLookup with_board_settings(const EnvironmentLookup& environment, const BoardSettings& board) {
  return [environment, &board](const char* name) -> const char* {
    // Only null falls through to the file: a variable set to nothing still hides the file's value.
    if (const char* value = environment ? environment(name) : nullptr; value != nullptr) return value;
    const auto found = board.values.find(name);
    return found == board.values.end() ? nullptr : found->second.c_str();
  };
}

BoardSettings board_settings_read(const std::string& path, std::string_view bytes) {
  BoardSettings board;
  if (const std::string fault = parse_board_settings(bytes, board.values); !fault.empty()) {
    board.problem = shown_host_text(path) + ", " + fault;
    board.values.clear();
    return board;
  }
  board.path = path;
  return board;
}

}  // namespace bingo::platform
