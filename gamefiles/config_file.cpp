/*
 * Maps eighteen lines of text to the fields of Config and back. Config::line alone ties a line
 * number to a field, and defaults, write_config and read_config all loop over it, so the three
 * keep one order. read_bulletin_paths does not build a Config and takes its two lines straight
 * from the text.
 */
#include "gamefiles/config_file.h"

#include "dostext/ascii_upper.h"
#include "gamefiles/item_reader.h"

namespace bingo::gamefiles {

std::string& Config::line(int number) {
  // Casting const away is allowed because this overload runs on a non-const object; sharing the
  // switch keeps both overloads in step.
  return const_cast<std::string&>(static_cast<const Config&>(*this).line(number));
}

const std::string& Config::line(int number) const {
  switch (number) {
    case 1: return pcboard_sys_path;
    case 2: return bbs_name;
    case 3: return sysop_first_name;
    case 4: return sysop_last_name;
    case 5: return serial_number;
    case 6: return max_sell;
    case 7: return max_buy;
    case 8: return winning_percentage;
    case 9: return game_start;
    case 10: return game_pass;
    case 11: return night_pick;
    case 12: return card_cost;
    case 13: return downloadable_cards;
    case 14: return com_port;
    case 15: return printer;
    case 16: return game_style;
    case 17: return text_bulletin_path;
    default: return ansi_bulletin_path;
  }
}

Config Config::defaults() {
  Config config;
  const std::array<std::string_view, kConfigLines> values = {
      "C:\\PCB\\PCBOARD.SYS", "", "", "", "000", "999", "5", "70", "3",
      "3", "3", "10", "N", "0", "N", "0", "No Bulletins", "No Bulletins"};
  for (int n = 1; n <= kConfigLines; ++n) config.line(n) = std::string(values[n - 1]);
  return config;
}

std::string write_config(const Config& config) {
  std::string bytes;
  for (int n = 1; n <= kConfigLines; ++n) {
    bytes += trim_blanks(config.line(n));
    bytes += "\r\n";
  }
  return bytes;
}

Config read_config(std::string_view bytes) {
  Config config;
  // The limit keeps i + 1 at 18 or below. The lines are views into bytes, so each value is copied
  // into its field.
  std::vector<std::string_view> lines = text_lines(bytes, kConfigLines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    config.line(static_cast<int>(i) + 1) = std::string(trim_blanks(lines[i]));
  }
  return config;
}

std::string node_config_name(int node) { return "Bingo" + std::to_string(node) + ".CFG"; }

BulletinPaths read_bulletin_paths(std::string_view bytes) {
  BulletinPaths paths;
  std::vector<std::string_view> lines = text_lines(bytes, kConfigLines);
  // Upper case comes first so that the test for N below also catches "none".
  std::string line17 = lines.size() >= 17 ? dostext::ascii_upper(trim_blanks(lines[16])) : std::string();
  paths.text_bulletin_path = line17;
  // Only the first character is looked at: "No Bulletins", "NONE" and a path such as
  // NEWS.TXT all mean that no news bulletin is written. An empty line names no file
  // either (the editor turns it into "No Bulletins").
  paths.none = line17.empty() || line17[0] == 'N';
  if (!paths.none && lines.size() >= 18) paths.ansi_bulletin_path = std::string(trim_blanks(lines[17]));
  return paths;
}

}  // namespace bingo::gamefiles
