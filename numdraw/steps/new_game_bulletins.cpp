/*
 * Builds both forms of the new-game announcement from the shared news header and one indented
 * line.
 */
#include "numdraw/steps/new_game_bulletins.h"

#include <string>

#include "gamefiles/text_forms.h"
#include "numdraw/steps/news_bulletins.h"

namespace bingo::numdraw {

BulletinPair new_game_bulletins(const AnsiSequences& ansi) {
  const std::string crlf(gamefiles::kLineEnd);
  const std::string announcement = std::string(19, ' ') + "A new game has started!  Get your cards now!!!";
  BulletinPair out = news_header(ansi);
  // The header has no line end: the first one closes it, the other three leave blank lines.
  out.plain += crlf + crlf + crlf + crlf + announcement + crlf;
  out.ansi += crlf + crlf + crlf + crlf + ansi.green + announcement + crlf;
  return out;
}

}  // namespace bingo::numdraw
