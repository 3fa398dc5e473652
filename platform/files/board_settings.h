#pragma once
// The board's settings in one file that every run reads, the night's, the boot-time
// recovery's, the undo's and the editor's alike: /etc/bingo/board, or the file BINGO_BOARD
// names. One NAME=VALUE line a setting, with the environment variables' own names
// (BINGO_DRIVE_C=/srv/bbs, BINGO_RUN_AS=bbsdoor, BINGO_LPT1=/dev/usb/lp0), "#" comments
// and blank lines, as systemd's EnvironmentFile= reads the same file. A setting in the
// environment wins over the file.

#include <map>
#include <string>
#include <string_view>

#include "platform/files/drive_map.h"

namespace bingo::platform {

inline constexpr std::string_view kBoardSettingsPath = "/etc/bingo/board";

struct BoardSettings {
  std::map<std::string, std::string> values;
  std::string path;     // the file read, "" when there was none
  std::string problem;  // why the file cannot be used (the run then stops), "" when it can
};

// The settings of a file's bytes into `values`; "" or the first faulty line and why
// ("line 3: no \"=\""). Only names of this system's settings (BINGO_...) are taken.
std::string parse_board_settings(std::string_view bytes, std::map<std::string, std::string>& values);
// The settings of the bytes read from the file at `path`; a faulty line is the problem,
// naming the file.
BoardSettings board_settings_read(const std::string& path, std::string_view bytes);

// The file BINGO_BOARD names (which must then be there), else /etc/bingo/board (which may
// be missing; on Windows %ProgramData%\bingo\board). Read by root only when root owns it
// and no one else may write it: another account's file would choose root's drives and
// account.
BoardSettings read_board_settings(const EnvironmentLookup& environment);

// A lookup of the environment first, then of the board's file. `board` must outlive it.
EnvironmentLookup with_board_settings(const EnvironmentLookup& environment, const BoardSettings& board);

}  // namespace bingo::platform
