#pragma once
// Windows names its files and console text in UTF-16; the programs keep host paths and
// environment values as UTF-8 bytes, as on Linux. Windows only.

#include <string>
#include <string_view>

namespace bingo::platform {

// A byte that is no part of valid UTF-8 becomes U+FFFD, which no file's name holds, so a
// path that cannot be spelled leads to no file rather than to another one.
std::wstring wide_text(std::string_view utf8);
std::string utf8_text(std::wstring_view wide);

// Host paths are kept with forward slashes ("C:/BBS/BINGO/Bingo.CFG"), as the rooms split
// and join them on Linux; Windows takes either slash, and gives back slashes.
std::string host_path_from_windows(std::wstring_view path);

}  // namespace bingo::platform
