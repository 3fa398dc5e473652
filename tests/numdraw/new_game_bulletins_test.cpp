/*
 * Compares both forms of the bulletin that announces a new game with their full expected bytes,
 * colour codes included.
 */
#include "numdraw/steps/new_game_bulletins.h"

#include <gtest/gtest.h>

#include <string>

namespace bingo::numdraw {
namespace {

TEST(NewGameBulletins, AnnounceTheNewGameUnderTheNewsHeader) {
  BulletinPair out = new_game_bulletins(AnsiSequences::build());
  const std::string rule(32, '=');
  const std::string announcement =
      "                   A new game has started!  Get your cards now!!!\r\n";
  // The first CR LF ends the header line; the other three leave three empty lines.
  EXPECT_EQ(out.plain, rule + "[ Bingo News ]" + rule + "\r\n\r\n\r\n\r\n" + announcement);
  EXPECT_EQ(out.ansi, "\x1b[2J\x1b[1;34m" + rule + "\x1b[0;32m[\x1b[1;37m Bingo News \x1b[0;32m]\x1b[1;34m" +
                          rule + "\r\n\r\n\r\n\r\n\x1b[0;32m" + announcement);
}

}  // namespace
}  // namespace bingo::numdraw
