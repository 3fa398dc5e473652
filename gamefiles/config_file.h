#pragma once
// The configuration file: 18 text values, one per line, each line ending in CR LF.
// Shared with the configuration editor and the door. Read line by line, so a comma or a
// double quote is part of its value and cannot move the values below it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bingo::gamefiles {

inline constexpr int kConfigLines = 18;

struct Config {
  std::string pcboard_sys_path;     // line 1
  std::string bbs_name;             // 2
  std::string sysop_first_name;     // 3
  std::string sysop_last_name;      // 4
  std::string serial_number;        // 5
  std::string max_sell;             // 6
  std::string max_buy;              // 7
  std::string winning_percentage;   // 8
  std::string game_start;           // 9
  std::string game_pass;            // 10
  std::string night_pick;           // 11
  std::string card_cost;            // 12
  std::string downloadable_cards;   // 13
  std::string com_port;             // 14
  std::string printer;              // 15
  std::string game_style;           // 16
  std::string text_bulletin_path;   // 17
  std::string ansi_bulletin_path;   // 18

  // The value of line 1 to 18.
  std::string& line(int number);
  const std::string& line(int number) const;

  // The values of a first-time configuration accepted without changes.
  static Config defaults();
  friend bool operator==(const Config&, const Config&) = default;
};

// The bytes of the file: each value without its surrounding blanks, then CR LF.
std::string write_config(const Config& config);
// The values of lines 1 to 18, each without its surrounding blanks. Lines end in CR LF,
// a bare LF or a bare CR; a Ctrl-Z ends the file; lines after 18 are ignored and missing
// lines are empty values.
Config read_config(std::string_view bytes);

// The names the editor writes: "Bingo.CFG" for one node, "Bingo" n ".CFG" for node n.
inline constexpr std::string_view kSingleConfigName = "Bingo.CFG";
std::string node_config_name(int node);

// What the nightly run takes from the file: the news bulletin paths of lines 17 and 18.
struct BulletinPaths {
  bool none = true;                // line 17 begins with "N": no news bulletins
  std::string text_bulletin_path;  // line 17, trimmed and in upper case
  std::string ansi_bulletin_path;  // line 18 as read (trimmed), only when line 17 is a path
};
BulletinPaths read_bulletin_paths(std::string_view bytes);

}  // namespace bingo::gamefiles
