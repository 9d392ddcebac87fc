// A match's rules from set-up to the finishing order.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/Random.h"
#include "games/board/match/LudoMatch.h"

namespace jollivo::dicequest {
namespace {

using Trace = std::vector<std::tuple<int, int, int, int>>;  // seat, number, token, iPos after

// Plays the match out: bots by their rule, the human by its first movable token.
Trace PlayOut(LudoMatch& match, int maxRolls = 20000) {
  Trace trace;
  // The cap only keeps a match that never ends from hanging the test. Reaching it is not reported
  // here, so the caller has to check isGameOver itself.
  for (int roll = 0; roll < maxRolls && !match.isGameOver(); ++roll) {
    const int seat = match.SelectedPlayer();
    const int n = match.Roll();
    const auto movable = match.Movable(n);
    if (movable.empty()) {
      // A roll without a legal move is recorded too, with token -1, so that two traces compare
      // roll by roll and not just move by move.
      trace.emplace_back(seat, n, -1, 0);
      match.NoMove();
      continue;
    }
    const int token = match.Seats()[size_t(seat)].isAI ? match.BotChoice(movable, n) : movable.front();
    match.Move(token);
    trace.emplace_back(seat, n, token, match.Table().Token(token).iPos);
  }
  return trace;
}

std::vector<int> Places(const LudoMatch& match) {
  std::vector<int> places;
  // The places come in the order of listPlayerData, not by seat, which is why the callers compare
  // them as sets.
  for (const auto& record : match.listPlayerData()) places.push_back(record.iPos);
  return places;
}

TEST(Match, RedAgainstOneBotTurnsTheBoardAndSeatsTheBotOpposite) {
  engine::Random::seed(5);
  LudoMatch match({.iGameMode = 1, .IsAiMode = true, .iAiCounrt = 1, .iRotationIndex = 1});
  EXPECT_EQ(match.BoardRotation(), 90);
  const auto& seats = match.Seats();
  EXPECT_EQ(seats[0].name, "BluePlayer");
  EXPECT_EQ(seats[0].playing, BoardColour::Red);
  EXPECT_EQ(seats[2].playing, BoardColour::Yellow);
  EXPECT_FALSE(seats[0].isAI);
  EXPECT_TRUE(seats[2].isAI);
  EXPECT_EQ(seats[0].PlayerName, "You");
  EXPECT_EQ(seats[2].PlayerName, "Computer");
  // Only membership is checked here, not the order in which the two seats play.
  EXPECT_EQ(std::set<int>(match.Players().begin(), match.Players().end()), (std::set<int>{0, 2}));
  // The seat walks its own name's path whatever colour it shows.
  EXPECT_EQ(match.Table().Token(seats[0].arrGotu[0]).pathTile[1], 202);
  // The set-up gives seat 0 the name BluePlayer but the colour Red; its tokens and their path
  // follow the name, so a colour lookup would give the wrong tile here.
  EXPECT_EQ(match.Table().Token(seats[0].arrGotu[0]).name, "blue");
  // With two records, unequal flags mean that exactly one of them is the local player.
  EXPECT_TRUE(match.listPlayerData()[0].isMe != match.listPlayerData()[1].isMe);
}

TEST(Match, ThreeBotsAndTheHumanPlayToFourUniquePlacesTheSameForOneSeed) {
  auto play = [] {
    // The seed is set inside the lambda, before the match is built, so draws made during set-up
    // repeat as well as the rolls.
    engine::Random::seed(20261228);
    LudoMatch match({.iGameMode = 1, .IsAiMode = true, .iAiCounrt = 3, .iRotationIndex = 1});
    Trace trace = PlayOut(match);
    EXPECT_TRUE(match.isGameOver());
    auto places = Places(match);
    EXPECT_EQ(std::set<int>(places.begin(), places.end()), (std::set<int>{0, 1, 2, 3}));
    return trace;
  };
  const Trace first = play();
  // Guards the comparison below: two empty or very short traces would be equal without proving
  // much.
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(play(), first);
}

TEST(Match, OneOfTwoSeatsFinishingEndsTheMatch) {
  engine::Random::seed(77);
  LudoMatch match({.iGameMode = 0, .IsAiMode = false, .arrOfPlayers = {"RedPlayer", "YellowPlayer"}, .isCheatOn = true});
  LudoMatch::Next last = LudoMatch::Next::TurnPassed;
  int finisher = -1;
  for (int roll = 0; roll < 1000 && !match.isGameOver(); ++roll) {
    // Read before the roll is played, since NoMove and Move can hand the turn on. After the loop
    // it names the seat whose move ended the match.
    finisher = match.SelectedPlayer();
    const int n = match.Roll();
    const auto movable = match.Movable(n);
    last = movable.empty() ? match.NoMove() : match.Move(movable.front());
  }
  ASSERT_TRUE(match.isGameOver());
  EXPECT_EQ(last, LudoMatch::Next::Over);
  // Places count from 0, so the finisher holds 0 and the set check below leaves 1 for the other
  // seat.
  EXPECT_EQ(match.Seats()[size_t(finisher)].pData.iPos, 0);
  EXPECT_EQ(match.Seats()[size_t(finisher)].iFinishGotuCount, 1) << "one token home wins game mode 0";
  auto places = Places(match);
  EXPECT_EQ(std::set<int>(places.begin(), places.end()), (std::set<int>{0, 1}));
}

// Game mode 0: a seat finishes with its first token home; its other tokens stay hidden where
// they stood. An opponent that stops on one captures it and rolls again, and the finished seat
// stays out of play with its place.
TEST(Match, AFinishedSeatsHiddenTokenIsCapturedAndItsSeatStaysFinished) {
  engine::Random::seed(3);
  LudoMatch match({.iGameMode = 0, .IsAiMode = true, .iAiCounrt = 3, .iRotationIndex = 0, .PlayerNameInAiMode = "nobody"});
  int captures = 0;
  std::set<int> finishedSeats;
  for (int roll = 0; roll < 20000 && !match.isGameOver(); ++roll) {
    const int seat = match.SelectedPlayer();
    // The set is filled only after a seat's finishing move, so this checks every later turn
    // against every seat already finished.
    EXPECT_EQ(finishedSeats.count(seat), 0u) << "a finished seat got a turn";
    const int n = match.Roll();
    const auto movable = match.Movable(n);
    if (movable.empty()) {
      match.NoMove();
      continue;
    }
    // The finished seats' tokens still standing on the board, hidden.
    std::vector<std::pair<int, int>> hidden;  // token, its seat
    // Taken before the move, because a captured token's cell becomes 0 and could not be told
    // afterwards from one that was already off the board. A token that was non-zero here and is 0
    // after Move was captured by that move.
    for (int k : finishedSeats)
      for (int id : match.Seats()[size_t(k)].arrGotu)
        if (match.Table().CellOf(id) != 0) hidden.emplace_back(id, k);
    // Every seat plays by the bots' rule here, with no separate branch for a human seat.
    const int token = match.BotChoice(movable, n);
    const LudoMatch::Next next = match.Move(token);
    for (auto [id, k] : hidden) {
      if (match.Table().CellOf(id) != 0) continue;
      ++captures;
      EXPECT_TRUE(match.Table().Token(id).isReadyToStart) << "back in its yard";
      EXPECT_EQ(next, LudoMatch::Next::RollAgain) << "the capture earns a roll";
      // The extra roll belongs to the capturing seat, so the turn must not have moved on, whatever
      // number was rolled.
      EXPECT_EQ(match.SelectedPlayer(), seat);
      // Sending the token back to its yard must not reopen the finished seat, or it would be given
      // turns again.
      EXPECT_TRUE(match.Seats()[size_t(k)].bIsFullFinish);
    }
    for (int k : match.Players())
      if (match.Seats()[size_t(k)].bIsFullFinish && finishedSeats.insert(k).second) {
        // Its first token walked home; the three others keep their cells (or yard).
        int onBoard = 0;
        // All four tokens carry isFinish although only one walked home, so in this mode the flag
        // alone does not tell where a token is; CellOf does. The home token's cell is 0, which
        // leaves at most three on the board.
        for (int id : match.Seats()[size_t(k)].arrGotu) {
          EXPECT_TRUE(match.Table().Token(id).isFinish);
          if (match.Table().CellOf(id) != 0) ++onBoard;
        }
        EXPECT_LE(onBoard, 3);
      }
  }
  ASSERT_TRUE(match.isGameOver());
  // Without a capture the checks inside the loop would never run and the test would pass empty. A
  // change in how many random draws the match makes can therefore fail this line while the rule
  // still holds, and then calls for another seed.
  EXPECT_GT(captures, 0) << "the seed should meet a capture of a finished seat's token";
  auto places = Places(match);
  EXPECT_EQ(std::set<int>(places.begin(), places.end()), (std::set<int>{0, 1, 2, 3}));
}

TEST(Match, TheLastTokenHomePassesTheTurnAtOnceEvenAfterASix) {
  // Three seats of pass-and-play on developer paths: the first seat to finish hands the turn on
  // with place 0 while two seats still play.
  engine::Random::seed(3);
  LudoMatch match({.iGameMode = 1, .IsAiMode = false, .arrOfPlayers = {"RedPlayer", "GreenPlayer", "BluePlayer"},
                   .isCheatOn = true});
  for (int roll = 0; roll < 5000; ++roll) {
    // The mover is kept from before the move, because the turn may already belong to another seat
    // when the result is checked.
    const int seat = match.SelectedPlayer();
    const int n = match.Roll();
    const auto movable = match.Movable(n);
    const LudoMatch::Next next = movable.empty() ? match.NoMove() : match.Move(movable.back());
    // Finishing is looked at before the six rule: a seat that brings its last token home with a
    // six gets TurnPassed, not RollAgain. The first seat to finish settles the test, so the loop
    // returns here.
    if (match.Seats()[size_t(seat)].bIsFullFinish) {
      EXPECT_EQ(next, LudoMatch::Next::TurnPassed) << "rolled " << n;
      EXPECT_EQ(match.Seats()[size_t(seat)].pData.iPos, 0);
      EXPECT_NE(match.SelectedPlayer(), seat);
      EXPECT_FALSE(match.isGameOver());
      return;
    }
    // The opposite case: while the seat is still playing, a six that moved a token keeps the turn.
    // A six with nothing to move is left out.
    if (n == 6 && !movable.empty()) {
      EXPECT_EQ(next, LudoMatch::Next::RollAgain);
    }
  }
  // Reached only if 5000 rolls go by without a finisher, so the test cannot pass without having
  // checked its rule.
  FAIL() << "no seat finished";
}

TEST(Match, ACaptureOrATokenHomeEarnsOneMoreRollAndAPlainMovePassesTheTurn) {
  engine::Random::seed(404);
  LudoMatch match({.iGameMode = 1, .IsAiMode = true, .iAiCounrt = 3, .iRotationIndex = 0, .PlayerNameInAiMode = "nobody"});
  int captures = 0, homes = 0;
  for (int roll = 0; roll < 20000 && !match.isGameOver(); ++roll) {
    const int seat = match.SelectedPlayer();
    const int n = match.Roll();
    const auto movable = match.Movable(n);
    if (movable.empty()) {
      EXPECT_EQ(match.NoMove(), LudoMatch::Next::TurnPassed);
      continue;
    }
    const int token = match.BotChoice(movable, n);
    const LudoMatch::Next next = match.Move(token);
    // A seat's last token home would count as home below and expect RollAgain, but it passes the
    // turn or ends the match, so it is left out.
    if (match.Seats()[size_t(seat)].bIsFullFinish) continue;  // the last token home passes at once
    // Read after Move, on the token just moved, so a true value means that this very move took it
    // home.
    const bool home = match.Table().Token(token).isFinish;
    captures += match.LastCaptured() > 0;
    homes += home;
    // Any one of the three reasons is enough and they do not add up. A 3 that captures gives
    // RollAgain, as does a 3 that reaches home; a 3 that does neither gives TurnPassed.
    const bool again = n == 6 || match.LastCaptured() > 0 || home;
    EXPECT_EQ(next, again ? LudoMatch::Next::RollAgain : LudoMatch::Next::TurnPassed) << "rolled " << n;
    if (again) {
      EXPECT_EQ(match.SelectedPlayer(), seat);
    }
  }
  EXPECT_TRUE(match.isGameOver());
  EXPECT_GT(captures, 0);
  // Both counters must be above zero, so that the match has really met each reason for an extra
  // roll besides the six.
  EXPECT_GT(homes, 0);
}

TEST(Match, ARemovedCurrentSeatHandsTheTurnToTheSeatAfterIt) {
  engine::Random::seed(11);
  LudoMatch match({.iGameMode = 1, .IsAiMode = false});
  // A copy, since removing a player shortens the match's own list and the expected successor has
  // to come from the order before that.
  const std::vector<int> before = match.Players();
  const int current = match.SelectedPlayer();
  auto at = std::find(before.begin(), before.end(), current) - before.begin();
  // Wraps round the four seats: if the current one stands at index 3, the turn goes to (3 + 1) % 4
  // = 0.
  const int after = before[size_t((at + 1) % 4)];
  match.RemodePlayer(match.Seats()[size_t(current)].PlayerName);
  EXPECT_EQ(match.SelectedPlayer(), after);
  EXPECT_EQ(match.Players().size(), 3u);
  // Removing a seat that already played keeps the current one.
  const int playing = match.SelectedPlayer();
  for (int k : match.Players())
    if (k != playing) {
      match.RemodePlayer(match.Seats()[size_t(k)].PlayerName);
      // The removal changes the list this loop is walking, so the loop must stop at once. The
      // later loop removes several seats and therefore walks a copy.
      break;
    }
  EXPECT_EQ(match.SelectedPlayer(), playing);
  // One seat left: it takes the next place and the match is over.
  for (int k : std::vector<int>(match.Players()))
    if (k != playing) match.RemodePlayer(match.Seats()[size_t(k)].PlayerName);
  EXPECT_TRUE(match.isGameOver());
  // The survivor gets place 0 although three seats left before it, so removed seats use up no
  // place.
  EXPECT_EQ(match.Seats()[size_t(playing)].pData.iPos, 0);
}

TEST(Match, GameModeTwoOnDeveloperPathsStopsTheLongWalksBeforeTheCentre) {
  engine::Random::seed(1);
  LudoMatch match({.iGameMode = 2, .IsAiMode = false, .isCheatOn = true});
  const LudoSeat& red = match.Seats()[1];
  // The cells are listed in the order of the seat's tokens, straight after set-up and before any
  // roll. Three tokens share cell 111, and none of them may count as finished.
  const int cells[] = {92, 111, 111, 111};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(match.Table().CellOf(red.arrGotu[size_t(i)]), cells[i]) << i;
    EXPECT_FALSE(match.Table().Token(red.arrGotu[size_t(i)]).isFinish);
  }
}

// Two devices of one online room seat the players differently (each sees itself at seat 0);
// fed the same rolls and taps by join rank, they play the same match to the same places.
TEST(Match, OnlineSeatingsOfBothDevicesPlayTheSameMatchByJoinRank) {
  // Only the local rank differs between the two devices; settings, names and colours are the same,
  // so any difference in seating comes from SeatOnline.
  auto device = [](int localRank) {
    MatchSettings settings{.iGameMode = 1, .IsAiMode = false, .arrOfPlayers = {"GreenPlayer", "BluePlayer"}};
    settings.online = SeatOnline(2, localRank);
    settings.onlineNames = {"You", "", "Peer", ""};
    return LudoMatch(settings);
  };
  LudoMatch first = device(0), second = device(1);
  EXPECT_EQ(first.BoardRotation(), 0);
  EXPECT_EQ(second.BoardRotation(), 180);
  EXPECT_EQ(second.Seats()[0].playing, BoardColour::Green);
  EXPECT_EQ(second.Seats()[2].playing, BoardColour::Blue);
  EXPECT_EQ(second.Seats()[0].PlayerName, "You");
  EXPECT_TRUE(second.listPlayerData()[1].isMe || second.listPlayerData()[0].isMe);
  // Blue (join rank 0) starts on both.
  EXPECT_EQ(first.SelectedPlayer(), 0);
  // Blue sits at seat 0 on its own device and at seat 2 on Green's, so the same starting player
  // has two seat numbers.
  EXPECT_EQ(second.SelectedPlayer(), 2);

  const auto rankOf = [](const LudoMatch& match, int seat) {
    // Seat numbers cannot be compared across the devices, but the colour played can: Blue is rank
    // 0 and Green rank 1 on both.
    return match.Seats()[size_t(seat)].playing == BoardColour::Blue ? 0 : 1;
  };
  engine::Random::seed(77);
  for (int roll = 0; roll < 20000 && !first.isGameOver(); ++roll) {
    ASSERT_EQ(rankOf(first, first.SelectedPlayer()), rankOf(second, second.SelectedPlayer()));
    // The upper bound is exclusive, giving 1 to 6. The number is drawn once and handed to both
    // matches through RollAs, so neither rolls for itself.
    const int n = engine::Random::range(1, 7);
    first.RollAs(n);
    second.RollAs(n);
    const auto movable = first.Movable(n);
    ASSERT_EQ(movable.size(), second.Movable(n).size());
    if (movable.empty()) {
      first.NoMove();
      second.NoMove();
      continue;
    }
    const size_t pick = size_t(engine::Random::range(0, int(movable.size())));
    // The same position in both lists must mean the same token, though its id may differ between
    // devices. This relies on Movable listing a player's tokens in matching order on both.
    const int token = movable[pick], other = second.Movable(n)[pick];
    first.Move(token);
    second.Move(other);
    // Compares progress along the token's own path, which does not depend on how each device has
    // turned its board.
    ASSERT_EQ(first.Table().Token(token).iPos, second.Table().Token(other).iPos);
  }
  ASSERT_TRUE(first.isGameOver());
  EXPECT_TRUE(second.isGameOver());
  for (int seat : {0, 2}) {
    const int rank = rankOf(first, seat);
    // Finds the same player on the second device. For seat 0 of the first, Blue has rank 0, while
    // the second's seat 0 is Green with rank 1, so the match is seat 2.
    const int mirrored = rankOf(second, 0) == rank ? 0 : 2;
    EXPECT_EQ(first.Seats()[size_t(seat)].pData.iPos, second.Seats()[size_t(mirrored)].pData.iPos) << seat;
  }
}

}  // namespace
}  // namespace jollivo::dicequest
