// How a dragged coin books: every source and destination, the order of a tray-to-tray move,
// the red glow, drops outside the play box and drags that end after a win. The price of the
// first objective is 3.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "games/mini/pennyvault/tests/pennyvault_support.h"

namespace jollivo::pennyvault::testing {
namespace {

using S = CPCoinSource;

// Drags dealt coins with injected touches, then compares the trays' totals, the scores, the game
// state and the raised events with what the move should have booked. SetUp leaves a test with
// coins in play, so it can pick one with pileCoin and drop it with drag. The rules, the game state
// and the event channel are singletons that scene and test share. A tray total of exactly 3 wins
// and takes the state out of play, so a test that stacks coins has to step past 3 until it wants
// the win.
class Booking : public PennyvaultTest {
 protected:
  void SetUp() override { startAndDeal(); }
  engine::Vector2 pointOf(S where, float dx = 0) {
    if (where == S::eCoinPile) return {kPileSpot.x + dx, kPileSpot.y};
    return trayPoint(where == S::ePlayerSink ? P::ePlayer : P::eOpponent, dx);
  }
  // The channel's wins and coin drops, in the order raised.
  void hear() {
    // Both listeners append to one list, so the order between a win and a landing can be compared,
    // not just their number.
    CPEventManager& channel = CPEventManager::Instance();
    channel.OnParticipantWinMiniObjective.add([this](P side) { heard.push_back(side == P::ePlayer ? "player wins" : "opponent wins"); });
    channel.OnCoinPlaceParticlesEffectEvent.add(
        [this](P side, engine::Vector3) { heard.push_back(side == P::ePlayer ? "lands with player" : "lands with opponent"); });
  }
  std::vector<std::string> heard;
  static int played(const std::string& clip) {
    int n = 0;
    // Matches part of the clip name and counts the whole log, so the result covers all sounds
    // since the log was last cleared.
    for (const auto& sound : engine::AudioSource::playLog()) n += sound.clip.find(clip) != std::string::npos;
    return n;
  }
};

TEST_F(Booking, EverySourceAndDestinationChangesTheTotalsAsItShould) {
  struct Case {
    S from, to;
    int player, opponent;  // totals after the move, from a 1-coin in each tray
  };
  // The moved coin: a tray's 1-coin, or the pile's 5-coin; no total reaches the price of 3.
  for (Case c : {Case{S::eCoinPile, S::eCoinPile, 1, 1}, Case{S::eCoinPile, S::ePlayerSink, 6, 1},
                 Case{S::eCoinPile, S::eOpponentSink, 1, 6}, Case{S::ePlayerSink, S::eCoinPile, 0, 1},
                 Case{S::ePlayerSink, S::ePlayerSink, 1, 1}, Case{S::ePlayerSink, S::eOpponentSink, 0, 2},
                 Case{S::eOpponentSink, S::eCoinPile, 1, 0}, Case{S::eOpponentSink, S::eOpponentSink, 1, 1},
                 Case{S::eOpponentSink, S::ePlayerSink, 2, 0}}) {
    SCOPED_TRACE(std::to_string(int(c.from)) + " to " + std::to_string(int(c.to)));
    // Totals and coin positions would carry over from the previous case, so each row starts from a
    // new scene and a new deal.
    rebuild();
    start();
    toDeal();
    CPCoin& mine = pileCoin(1);
    drag(mine, trayPoint(P::ePlayer, -50));
    CPCoin& theirs = pileCoin(1);
    drag(theirs, trayPoint(P::eOpponent, -50));
    CPCoin& moved = c.from == S::eCoinPile ? pileCoin(5) : c.from == S::ePlayerSink ? mine : theirs;
    // The two 1-coins rest at -50, so a drop at +50 also makes the tray-to-same-tray rows a real
    // move: 1 is taken off and added again, or left alone, and the total stays 1.
    const engine::Vector2 to = pointOf(c.to, 50);
    drag(moved, to);
    EXPECT_EQ(total(P::ePlayer), c.player);
    EXPECT_EQ(total(P::eOpponent), c.opponent);
    EXPECT_EQ(at(moved), to) << "the coin lies where it was dropped";
    // The source tells where the latest drag began, not where the coin now lies: a coin dropped
    // from the pile into a tray still reads eCoinPile.
    EXPECT_EQ(moved.mCoinSource, c.from);
    EXPECT_EQ(state(), CPGameState::eGamePlaying);
  }
}

TEST_F(Booking, TakingFromTheOtherTraySubtractsFirstSoTheOtherWinsBeforeTheCoinLands) {
  // 1, 2, then 4: the opponent's tray never stands at the price on the way.
  CPCoin& one = pileCoin(1);
  drag(one, trayPoint(P::eOpponent, -40));
  drag(pileCoin(1), trayPoint(P::eOpponent));
  drag(pileCoin(2), trayPoint(P::eOpponent, 40));
  ASSERT_EQ(total(P::eOpponent), 4);
  EXPECT_TRUE(shown(screen().mOpponentRedMask)) << "above the price";
  // Listening starts after the three set-up drops, otherwise their landings would stand in the
  // list as well.
  hear();
  // The opponent's 4 loses 1 and stands at the price of 3, so the check made between subtracting
  // and adding gives the opponent the objective, although the coin is on its way to the player.
  drag(one, trayPoint(P::ePlayer));
  EXPECT_EQ(heard, (std::vector<std::string>{"opponent wins", "lands with player"}));
  EXPECT_EQ(rules().GetCurrentScoreFor(P::eOpponent), 1);
  EXPECT_EQ(rules().GetCurrentScoreFor(P::ePlayer), 0);
  EXPECT_EQ(total(P::ePlayer), 1) << "the coin is still added, with no check after it";
  EXPECT_EQ(state(), CPGameState::eMiniObjectiveWin);
}

TEST_F(Booking, AboveThePriceGlowsRedAndTakingATwoBackToThePileWins) {
  // The play log is static and outlives single drags, so it is emptied for the counts below to
  // start at zero.
  engine::AudioSource::clearPlayLog();
  CPCoin& two = pileCoin(2);
  drag(two, trayPoint(P::ePlayer, -40));
  drag(pileCoin(2), trayPoint(P::ePlayer, 40));
  EXPECT_TRUE(shown(screen().mPlayerRedMask)) << "4 for a price of 3";
  EXPECT_FALSE(shown(screen().mOpponentRedMask));
  drag(pileCoin(1), trayPoint(P::ePlayer));
  ASSERT_EQ(total(P::ePlayer), 5);
  EXPECT_EQ(played("correct"), 3) << "each coin into a tray";
  EXPECT_EQ(played("objective"), 0);
  // The tray goes from 5 to 3. A win therefore needs no coin to land: the check also follows a
  // subtraction.
  drag(two, kPileSpot);
  EXPECT_EQ(played("correct"), 3) << "nothing lands in a tray";
  EXPECT_EQ(played("objective"), 1);
  EXPECT_EQ(total(P::ePlayer), 3);
  EXPECT_EQ(rules().GetCurrentScoreFor(P::ePlayer), 1);
  EXPECT_FALSE(shown(screen().mPlayerRedMask)) << "a tray at the price does not glow";
  EXPECT_FALSE(shown(game->mCoinHolder)) << "the pile is hidden at a win";
}

TEST_F(Booking, OneCheckGivesAtMostOneWinThePlayersSideFirst) {
  hear();
  // Outside play the two calls book a 3 on each side without a check, which is how both trays can
  // stand at the price at the same time.
  CPGameManager::Instance().SetGameState(CPGameState::eMiniObjectiveWin);
  rules().UpdateCoinValue(true, true, 3, {});
  rules().UpdateCoinValue(false, true, 3, {});
  EXPECT_EQ(rules().GetCurrentScoreFor(P::ePlayer), 0) << "no check outside play";
  CPGameManager::Instance().SetGameState(CPGameState::eGamePlaying);
  rules().CheckForMiniObjectiveCompletion();
  // The first check has already ended play with the player's win, so the second finds the state
  // changed and the opponent's 3 earns nothing.
  rules().CheckForMiniObjectiveCompletion();
  EXPECT_EQ(heard, (std::vector<std::string>{"lands with player", "lands with opponent", "player wins"}));
  EXPECT_EQ(rules().GetCurrentScoreFor(P::eOpponent), 0);
}

TEST_F(Booking, ADropOutsideThePlayBoxGoesBackToWhereTheDragBegan) {
  for (engine::Vector2 drop : {engine::Vector2{kCentre, 170}, engine::Vector2{kCentre, 1110}, engine::Vector2{kCentre, 40}}) {
    CPCoin& coin = pileCoin(2);
    // The deal scatters the coins, so the place to return to has to be read before the drag.
    const engine::Vector2 from = at(coin);
    drag(coin, drop);
    EXPECT_EQ(at(coin), from) << drop.y;
    EXPECT_EQ(total(P::ePlayer) + total(P::eOpponent), 0) << drop.y;
  }
  // The height of 170 lies inside the player's tray box and still books nothing above, so the play
  // box decides before the trays do.
  ASSERT_TRUE(CPCoin::Holds(game->mPlayerCoinSinkBoundary->bounds(), {kCentre, 170})) << "a point of the tray's box";
}

TEST_F(Booking, ADragThatEndsAfterAWinBooksNothing) {
  CPCoin& late = pileCoin(5);
  const engine::Vector2 from = at(late);
  // Coins in the pile may overlap. As last sibling this one lies on top, so the touch at its
  // centre picks it up and not a neighbour.
  late.transform().setAsLastSibling();
  engine.runFrames(1, kFrame);
  engine::Input::injectPointerDown(kFinger, from);
  engine.runFrames(1, kFrame);
  engine::Input::injectPointerMove(kFinger, {kCentre + 150, 800});
  engine.runFrames(1, kFrame);
  // The first finger still holds the 5-coin, so the winning 2 + 1 = 3 has to come from another
  // finger.
  drag(pileCoin(2), trayPoint(P::eOpponent, -40), kOtherFinger);
  drag(pileCoin(1), trayPoint(P::eOpponent, 40), kOtherFinger);
  ASSERT_EQ(state(), CPGameState::eMiniObjectiveWin);
  engine::Input::injectPointerUp(kFinger, trayPoint(P::ePlayer));
  engine.runFrames(1, kFrame);
  EXPECT_EQ(total(P::ePlayer), 0);
  EXPECT_EQ(at(late), (engine::Vector2{kCentre + 150, 800})) << "where it was dragged";
  // Calling the handler directly shows that the coin itself refuses the late drop, whether or not
  // the input system still delivers the end of the drag.
  late.onEndDrag({kFinger, trayPoint(P::ePlayer), {}, from, true});
  EXPECT_EQ(total(P::ePlayer), 0);
  EXPECT_EQ(at(late), (engine::Vector2{kCentre + 150, 800}));
}

}  // namespace
}  // namespace jollivo::pennyvault::testing
