// Fusecheck as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, played by two people on one phone
// inside the match shell, reported to the stand-in's Match service and left through the end
// overlay's home.
#include <gtest/gtest.h>

#include "engine/Physics.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/mini/fusecheck/tests/fusecheck_support.h"

namespace jollivo::fusecheck::testing {
namespace {

using Trace = common::testing::Trace;

class Hosted : public common::testing::HostedGame<FCGamePlayController> {
 protected:
  Hosted()
      : HostedGame({"jv_fusecheck", "Fusecheck", R"("correctSound": "click", "wrongClip": "click")",
                    &RegisterFusecheckScene, /*offersBot=*/false}) {}
  void TearDown() override {
    FCConfigManager::DestroyInstance();
    engine::LayerMask::resetNames();
    engine::Physics2D::resetLayerCollisions();
    HostedGame::TearDown();
  }
  std::pair<int, int> Scores() const override {
    const FCScoreAndSpawnManager& scores = FCScoreAndSpawnManager::Instance();
    return {scores.mPlayerCurrentScore, scores.mOpponentCurrentScore};
  }

  // The match has drawn its items and is not over.
  bool Playing() const override {
    const FCGameManager& match = FCGameManager::Instance();
    return !match.SpawnSequence().empty() && match.GetGameState() != FCGameState::eGameOver;
  }

  // Until the match ends: with `swiping`, the two take the items in turn, each sending a gift
  // to his own area and a bomb to the other's; else nobody touches the board.
  Trace Play(bool swiping) {
    Finger finger(engine, game->gameObject());
    int taken = 0;
    return UntilTheEnd(100, [&] {
      if (!swiping || !Playable()) return;
      const FCSpawnItems item = ItemOnBoard()->mSpawnedItem;
      const bool playerOne = taken++ % 2 == 0;
      const bool toPlayersArea = (item == FCSpawnItems::eGift) == playerOne;
      finger.Swipe(ItemOnBoard()->gameObject(), toPlayersArea ? kInPlayerArea : kInOpponentArea);
    });
  }

  Trace PlayAMatch(uint64_t seed, bool swiping) {
    return WholeMatch(seed, /*bot=*/false, [&] { return Play(swiping); });
  }
};

TEST_F(Hosted, TwoScriptedPlayersSwipeToTheTargetAndOneSeedGivesOneTrace) {
  const Trace first = PlayAMatch(6464, /*swiping=*/true);
  EXPECT_TRUE(first.won) << "the player takes the first item and every second one";
  EXPECT_EQ(first.p1, 5);
  EXPECT_EQ(first.p2, 4);
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(end.gameid(), "jv_fusecheck");
  EXPECT_EQ(IntStat(end.roundstats(0), "win"), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Local));

  const Trace second = PlayAMatch(6464, /*swiping=*/true);
  EXPECT_EQ(second, first) << "result, scores, landing counts and the frame of the end";
  ASSERT_TRUE(AwaitEnds(2));
  EXPECT_EQ(Ledger().size(), 2u);
}

TEST_F(Hosted, AMatchNobodyTouchesRunsToTheTimerAndTies) {
  const Trace trace = PlayAMatch(6465, /*swiping=*/false);
  EXPECT_TRUE(trace.tie);
  EXPECT_FALSE(trace.won);
  EXPECT_GE(trace.frame, 60 * 60) << "the shipped session's length";
  EXPECT_EQ(trace.counts, "self_total_bombs_got=0 self_total_gifts_got=0 opp_total_bombs_got=0 opp_total_gifts_got=0 ");
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(IntStat(end.roundstats(0), "tie"), 1);
}

}  // namespace
}  // namespace jollivo::fusecheck::testing
