// A whole game, night by night, with the test door playing its part between the nights:
// the calling countdown, the calling nights, two bingos confirmed on one night, a late
// bingo during the countdown, the last night with the prize and the reset, and the night
// after it. Each test plays the game up to its night and checks the files that night left
// as the door and the board read them; the bulletins' own bytes are the bulletin tests',
// here the game shows that each night gave them the right facts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "calling_news.h"
#include "gamefiles/player_file.h"
#include "gamefiles/records.h"
#include "numdraw/night/ansi.h"
#include "numdraw/steps/bulletin_pair.h"
#include "numdraw/steps/high_score_bulletins.h"
#include "numdraw/steps/new_game_bulletins.h"
#include "numdraw/steps/news_bulletins.h"
#include "numdraw/test_door.h"
#include "platform/terminal/headless_console.h"
#include "support/game_stats.h"
#include "support/host_files.h"
#include "support/night_rig.h"
#include "support/scratch_dir.h"
#include "support/scratch_pc.h"

namespace bingo::numdraw {
namespace {

using testing::Card;
using testing::DoorGame;
using testing::TestDoor;
namespace game_state = gamefiles::game_state;
namespace player_flag = gamefiles::player_flag;

const std::string kConfig =
    "C:\\PCB\\PCBOARD.SYS\r\nTest Board\r\nPat\r\nSysop\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n5\r\n"
    "10\r\nN\r\n0\r\nY\r\n0\r\nBINGNEWS.TXT\r\nBINGNEWS.ANS\r\n";

using bingo::testing::files_by_dos_name;
using bingo::testing::read_dos_file;

// The value the draw turns into ball x.
float r_for(int x) { return (static_cast<float>(x) - 0.5f) / 75.0f; }

// The high-score bulletins of a table (name and score per place, 15 places).
BulletinPair high_scores_of(const std::vector<std::pair<std::string, int>>& places) {
  gamefiles::HighScoreTable table;
  for (std::size_t i = 0; i < places.size(); ++i) {
    table.names[i + 1] = places[i].first;
    table.scores[i + 1] = places[i].second;
  }
  return high_score_bulletins(table, AnsiSequences::build());
}

// The news bulletins of a calling night of this game (7 cards at $10 among 4 players, 70
// percent to the winners, five numbers a night): tonight's numbers in the order drawn,
// then the earlier ones ascending, and the night's clock.
BulletinPair news_of(const std::vector<int>& tonight, const std::vector<int>& earlier,
                     const platform::LocalTime& when) {
  return news_bulletins(calling_news(bingo::testing::game_money(10, 7, 70), 4, tonight, earlier, when),
                        AnsiSequences::build());
}

// The calling nights draw five numbers each (the game's numbers per night).
constexpr int kPerNight = 5;

// The calling night (1, 2, ...) on which the number at `position` of the draw is called.
int calling_night_of(std::size_t position) { return static_cast<int>(position) / kPerNight + 1; }

class FullGame : public ::testing::Test {
 protected:
  // The door sells the cards and the draw is fed before the first night.
  void SetUp() override {
    game.write("Bingo.CFG", kConfig);
    printer_file = spool.path() / "printer1";
    std::ofstream(printer_file, std::ios::binary).flush();
    ASSERT_NO_FATAL_FAILURE(sell_the_cards());
    ASSERT_NO_FATAL_FAILURE(feed_the_draw());
  }

  // One night of numdraw in the game directory, as the board's event runs it, on the
  // drives the programs make with no settings and with a printer on LPT1; the draw goes on
  // from the night before, and the next night is a day later.
  int run_night_once() {
    bingo::testing::PcSetup setup{bingo::testing::drives_as_unset(), game.str()};
    setup.printers.devices[0] = printer_file.string();
    setup.time = today;
    bingo::testing::NightRig rig(*random, setup);
    int status = -1;
    try {
      status = rig.run("BINGO.CFG EVENT");
    } catch (const platform::HeadlessStop& stop) {
      ADD_FAILURE() << "the night stopped: " << stop.what();
    }
    EXPECT_TRUE(std::all_of(rig.console.pauses().begin(), rig.console.pauses().end(),
                            [](const auto& p) { return p.requested.count() == 0; }))
        << "EVENT runs without pauses";
    ++today.day;
    return status;
  }

  std::string printed() const { return bingo::testing::read_host_file(printer_file); }

  // The numbers of a player's first card, as the night itself reads the player's file.
  std::vector<int> first_card_of(int player) const {
    const auto bytes = read_dos_file(game.path(), TestDoor::player_file_name(player));
    EXPECT_TRUE(bytes) << player;
    const gamefiles::PlayerGameRead read =
        gamefiles::read_player_game(bytes.value_or(""), gamefiles::PlayerReading::WithCards);
    EXPECT_TRUE(read.status.ok()) << player;
    std::vector<int> numbers;
    for (int cell = 1; cell <= gamefiles::kCardCells; ++cell) {
      if (read.player.cards[1][cell] != 0) numbers.push_back(read.player.cards[1][cell]);
    }
    return numbers;
  }

  // The calling night on which all of these numbers have been drawn.
  int night_all_called(const std::vector<int>& numbers) const {
    std::size_t last = 0;
    for (int x : numbers) {
      last = std::max(last, static_cast<std::size_t>(std::find(order.begin(), order.end(), x) - order.begin()));
    }
    return calling_night_of(last);
  }

  // The door starts the game and sells 7 cards to four players.
  void sell_the_cards() {
    DoorGame settings;
    settings.numbers_per_night = kPerNight;
    settings.days_after_bingo = 2;
    settings.prize_percentage = 70;
    settings.days_before_calling = 2;
    settings.card_price = 10;
    door.start_game(settings);
    const std::vector<int> card_counts = {2, 1, 1, 3};
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::vector<Card> bought;
      for (int n = 0; n < card_counts[i]; ++n) bought.push_back(TestDoor::deal_card(rng));
      cards.push_back(bought);
      ASSERT_EQ(door.sell_cards(names[i], cards.back()), static_cast<int>(i) + 1);
    }
  }

  // The draw is fed so that Alice's and Bob's first cards fill on the same night, each by
  // a number of its own called last, with Carol's full by then too; the rest of the 75
  // follow. The cards are those of the players' files as the night reads them.
  void feed_the_draw() {
    const std::vector<int> alice = first_card_of(1), bob = first_card_of(2), carol = first_card_of(3);
    const auto on = [](const std::vector<int>& card, int x) {
      return std::find(card.begin(), card.end(), x) != card.end();
    };
    // The highest number of a card that neither of two others has.
    const auto own_number = [&](const std::vector<int>& card, const std::vector<int>& other,
                                const std::vector<int>& third) {
      int own = 0;
      for (int x : card) {
        if (!on(other, x) && !on(third, x)) own = std::max(own, x);
      }
      return own;
    };
    const int alice_last = own_number(alice, bob, carol), bob_last = own_number(bob, alice, carol);
    ASSERT_NE(alice_last, 0);
    ASSERT_NE(bob_last, 0);
    std::vector<int> first, rest;
    for (int x = 1; x <= gamefiles::kBingoNumbers; ++x) {
      if (x == alice_last || x == bob_last) continue;
      (on(alice, x) || on(bob, x) || on(carol, x) ? first : rest).push_back(x);
    }
    std::shuffle(first.begin(), first.end(), rng);
    if (first.size() % kPerNight == kPerNight - 1) {  // keep the pair on one night
      first.push_back(rest.front());
      rest.erase(rest.begin());
    }
    order = first;
    order.push_back(alice_last);
    order.push_back(bob_last);
    order.insert(order.end(), rest.begin(), rest.end());
    bingo_night = calling_night_of(order.size() - rest.size() - 1);
    ASSERT_EQ(night_all_called(alice), bingo_night);
    ASSERT_EQ(night_all_called(bob), bingo_night);
    ASSERT_LE(night_all_called(carol), bingo_night);
    std::vector<float> values;
    for (int x : order) values.push_back(r_for(x));
    random = std::make_unique<platform::SequenceRandom>(values);
  }

  // The game's nights in order; each test plays those before its own.
  enum class Step { Countdown, Calling, ConfirmingTwo, ConfirmingTheLateBingo, Last, AfterTheReset };

  void play_before(Step step) {
    if (step > Step::Countdown) {
      ASSERT_EQ(run_night_once(), 0) << "the countdown night";
    }
    if (step > Step::Calling) {
      ASSERT_NO_FATAL_FAILURE(calling_nights());
    }
    if (step > Step::ConfirmingTwo) {
      ASSERT_EQ(run_night_once(), 0) << "the night confirming two";
    }
    if (step > Step::ConfirmingTheLateBingo) {
      ASSERT_NO_FATAL_FAILURE(night_of_the_late_bingo());
    }
    if (step > Step::Last) {
      ASSERT_EQ(run_night_once(), 0) << "the last night";
    }
  }

  // The calling nights up to the bingo; `after_each` looks at what each one left. The door
  // lets every player but Carol call in after each night; Alice and Bob find their bingo
  // after the last. Numbers.000 and the news are kept as the last one left them.
  void calling_nights(const std::function<void(int night, const platform::LocalTime& when)>& after_each = {}) {
    for (int night = 1; night <= bingo_night; ++night) {
      SCOPED_TRACE("calling night " + std::to_string(night));
      const platform::LocalTime when = today;
      ASSERT_EQ(run_night_once(), 0);
      if (after_each) {
        ASSERT_NO_FATAL_FAILURE(after_each(night, when));
      }
      const bool last_calling_night = night == bingo_night;
      EXPECT_EQ(door.visit(1), last_calling_night) << "Alice";
      EXPECT_EQ(door.visit(2), last_calling_night) << "Bob";
      EXPECT_FALSE(door.visit(4)) << "Dan";
    }
    numbers_file = read_dos_file(game.path(), "Numbers.000");
    news_file = read_dos_file(game.path(), "BINGNEWS.TXT");
  }

  // Carol calls in late and claims (Dan's cards are not full), and the second countdown
  // night runs; Alice's file as it was before that night is kept.
  void night_of_the_late_bingo() {
    EXPECT_TRUE(door.visit(3));
    EXPECT_FALSE(door.visit(4));
    alice_file = read_dos_file(game.path(), "Bingo.001");
    ASSERT_EQ(run_night_once(), 0);
  }

  bingo::testing::ScratchDir game;
  bingo::testing::ScratchDir spool;
  std::filesystem::path printer_file;
  TestDoor door{game.path()};
  platform::LocalTime today{2024, 5, 1, 4, 30, 15, 0};
  std::unique_ptr<platform::SequenceRandom> random;
  std::mt19937 rng{20240501};

  const std::vector<std::string> names = {"Alice Waters", "Bob Ray", "Carol Kings", "Dan O Hara"};
  std::vector<std::vector<Card>> cards;
  // The draw's numbers in the order they are called, and the calling night that fills
  // Alice's and Bob's cards.
  std::vector<int> order;
  int bingo_night = 0;
  // Numbers.000 and the news as the last calling night left them; Alice's file before the
  // night of the late bingo.
  std::optional<std::string> numbers_file;
  std::optional<std::string> news_file;
  std::optional<std::string> alice_file;
};

// The calling countdown runs; only Bingo.000 changes.
TEST_F(FullGame, TheCountdownNightWritesOnlyBingo000) {
  auto before = files_by_dos_name(game.path());
  ASSERT_EQ(run_night_once(), 0);
  DoorGame expected = *door.read_game();
  EXPECT_EQ(expected.days_before_calling, 1);
  EXPECT_EQ(expected.game_state, game_state::kCardsOnSale);
  EXPECT_EQ(expected.player_count, 4);
  EXPECT_EQ(expected.cards_sold, 7);
  auto after = files_by_dos_name(game.path());
  after.erase("bingo.000");
  before.erase("bingo.000");
  EXPECT_EQ(after, before) << "a waiting night writes only Bingo.000";
}

// Each calling night calls five numbers and tells them in the news; the high scores stay
// the fresh table and nobody has won yet.
TEST_F(FullGame, EachCallingNightCallsItsNumbersAndTellsThem) {
  ASSERT_NO_FATAL_FAILURE(play_before(Step::Calling));
  const BulletinPair fresh_scores = high_scores_of(std::vector<std::pair<std::string, int>>(15, {"No Name", 0}));
  calling_nights([&](int night, const platform::LocalTime& when) {
    DoorGame stats = *door.read_game();
    EXPECT_EQ(stats.days_before_calling, 0);
    EXPECT_EQ(stats.game_state, game_state::kCalling);
    EXPECT_EQ(stats.numbers_per_night, kPerNight);
    EXPECT_EQ(stats.days_since_bingo, 0);

    // Numbers.000: tonight's numbers in the order drawn, then the earlier ones ascending.
    std::vector<int> tonight(order.begin() + kPerNight * (night - 1), order.begin() + kPerNight * night);
    std::vector<int> earlier(order.begin(), order.begin() + kPerNight * (night - 1));
    std::sort(earlier.begin(), earlier.end());
    std::vector<int> expected_called = tonight;
    expected_called.insert(expected_called.end(), earlier.begin(), earlier.end());
    ASSERT_EQ(door.read_called(), expected_called);

    EXPECT_EQ(stats.player_count, 4);
    EXPECT_EQ(stats.cards_sold, 7);
    EXPECT_EQ(stats.card_price, 10);
    EXPECT_EQ(stats.prize_percentage, 70);
    BulletinPair news = news_of(tonight, earlier, when);
    EXPECT_EQ(read_dos_file(game.path(), "BINGNEWS.TXT"), news.plain);
    EXPECT_EQ(read_dos_file(game.path(), "BINGNEWS.ANS"), news.ansi);
    EXPECT_NE(read_dos_file(game.path(), "BINGNEWS.TXT")
                  .value_or("")
                  .find("Total cash taken in is $ 70.00 and 1 player could win $ 49.00\r\n"),
              std::string::npos);
    EXPECT_EQ(read_dos_file(game.path(), "Bingo.Bul"), fresh_scores.plain);
    EXPECT_EQ(read_dos_file(game.path(), "BingoG.Bul"), fresh_scores.ansi);
    EXPECT_FALSE(read_dos_file(game.path(), "Bingo.Win"));
  });
  EXPECT_NE(printed().find("Numbers are now being called for Bingo!!"), std::string::npos);
}

// The first countdown night confirms both bingos and draws nothing.
TEST_F(FullGame, TheNightAfterTheBingoConfirmsBothAndDrawsNothing) {
  ASSERT_NO_FATAL_FAILURE(play_before(Step::ConfirmingTwo));
  ASSERT_EQ(run_night_once(), 0);
  DoorGame stats = *door.read_game();
  EXPECT_EQ(stats.game_state, game_state::kBingoConfirmed);
  EXPECT_EQ(stats.days_since_bingo, 1);
  EXPECT_EQ(read_dos_file(game.path(), "Numbers.000"), numbers_file);
  EXPECT_EQ(read_dos_file(game.path(), "BINGNEWS.TXT"), news_file);
  EXPECT_EQ(read_dos_file(game.path(), "Bingo.Win"), "Alice Waters\r\nBob Ray\r\n");
  for (int k = 1; k <= 4; ++k) {
    auto player = door.read_player(k);
    ASSERT_TRUE(player) << k;
    EXPECT_EQ(player->name, names[k - 1]);
    EXPECT_EQ(player->cards, cards[k - 1]) << "cards of player " << k << " kept";
    EXPECT_EQ(player->bingo_confirmed, k <= 2 ? player_flag::kYes : player_flag::kNo) << k;
    EXPECT_EQ(player->has_bingo, k <= 2 ? player_flag::kYes : player_flag::kNo) << k;
  }
  std::string printer = printed();
  std::size_t alice_at = printer.find("NumDraw has confirmed Alice Waters has a bingo.");
  std::size_t bob_at = printer.find("NumDraw has confirmed Bob Ray has a bingo.");
  EXPECT_NE(alice_at, std::string::npos);
  EXPECT_NE(bob_at, std::string::npos);
  EXPECT_LT(alice_at, bob_at);
}

// Carol's late claim is confirmed on the second countdown night, and Alice's not again.
TEST_F(FullGame, ALateBingoIsConfirmedAloneOnTheNextNight) {
  ASSERT_NO_FATAL_FAILURE(play_before(Step::ConfirmingTheLateBingo));
  ASSERT_NO_FATAL_FAILURE(night_of_the_late_bingo());
  DoorGame stats = *door.read_game();
  EXPECT_EQ(stats.game_state, game_state::kBingoConfirmed);
  EXPECT_EQ(stats.days_since_bingo, 2);
  EXPECT_EQ(read_dos_file(game.path(), "Bingo.Win"), "Alice Waters\r\nBob Ray\r\nCarol Kings\r\n");
  EXPECT_EQ(door.read_player(3)->bingo_confirmed, player_flag::kYes);
  EXPECT_EQ(read_dos_file(game.path(), "Bingo.001"), alice_file);
  EXPECT_EQ(read_dos_file(game.path(), "Numbers.000"), numbers_file);
}

// The last night: three winners share 70 percent of $70, 16.33 each, scored 16; the game's
// files go and the new game is announced.
TEST_F(FullGame, TheLastNightPaysTheWinnersAndResetsTheGame) {
  ASSERT_NO_FATAL_FAILURE(play_before(Step::Last));
  ASSERT_EQ(run_night_once(), 0);
  for (const char* gone : {"Bingo.000", "Numbers.000", "Bingo.Win", "Bingo.001", "Bingo.002",
                           "Bingo.003", "Bingo.004"}) {
    EXPECT_FALSE(read_dos_file(game.path(), gone)) << gone << " is left";
  }
  std::string winners_file;
  for (int i = 1; i <= 15; ++i) {
    winners_file += i <= 3 ? names[i - 1] + ", 16 \r\n" : "No Name, 0 \r\n";
  }
  EXPECT_EQ(read_dos_file(game.path(), "Winners"), winners_file);
  std::vector<std::pair<std::string, int>> places;
  for (int i = 1; i <= 15; ++i) places.emplace_back(i <= 3 ? names[i - 1] : "No Name", i <= 3 ? 16 : 0);
  BulletinPair scores = high_scores_of(places);
  EXPECT_EQ(read_dos_file(game.path(), "Bingo.Bul"), scores.plain);
  EXPECT_EQ(read_dos_file(game.path(), "BingoG.Bul"), scores.ansi);
  BulletinPair announcement = new_game_bulletins(AnsiSequences::build());
  EXPECT_EQ(read_dos_file(game.path(), "BINGNEWS.TXT"), announcement.plain);
  EXPECT_EQ(read_dos_file(game.path(), "BINGNEWS.ANS"), announcement.ansi);
  EXPECT_NE(printed().find("The Bingo Game has been reset and is ready for a new game!"), std::string::npos);
}

// The night after: no game, nothing is touched.
TEST_F(FullGame, TheNightAfterTheResetTouchesNothing) {
  ASSERT_NO_FATAL_FAILURE(play_before(Step::AfterTheReset));
  const auto before = files_by_dos_name(game.path());
  const std::string printer_before = printed();
  ASSERT_EQ(run_night_once(), 0);
  EXPECT_EQ(files_by_dos_name(game.path()), before);
  EXPECT_EQ(printed(), printer_before);
  EXPECT_FALSE(door.read_game());
}

}  // namespace
}  // namespace bingo::numdraw
