/*
 * Builds one announcement in two forms with the same CRLF layout; the coloured form clears the
 * screen first and sets a colour before each piece.
 */
#include "numdraw/new_game_bulletins.h"

#include <string>

namespace bingo::numdraw {

BulletinPair new_game_bulletins(const AnsiSequences& ansi) {
  const std::string crlf = "\r\n";
  // 32 + 14 + 32 makes the heading 78 columns wide.
  const std::string rule(32, '=');
  const std::string announcement =
      std::string(19, ' ') + "A new game has started!  Get your cards now!!!";
  BulletinPair out;
  out.plain = rule + "[ Bingo News ]" + rule + crlf + crlf + crlf + crlf + announcement + crlf;
  out.ansi = ansi.clear_screen + ansi.blue + rule + ansi.green + "[" + ansi.white + " Bingo News " +
             ansi.green + "]" + ansi.blue + rule + crlf + crlf + crlf + crlf + ansi.green +
             announcement + crlf;
  return out;
}

}  // namespace bingo::numdraw
