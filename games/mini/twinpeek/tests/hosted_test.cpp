// Twinpeek as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, played to its end inside the match
// shell, reported to the stand-in's Match service and left through the end overlay's home.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/mini/twinpeek/Draggable.h"
#include "games/mini/twinpeek/GameManager.h"
#include "games/mini/twinpeek/TwinpeekScene.h"
#include "games/mini/twinpeek/tests/twinpeek_support.h"

namespace jollivo::twinpeek {
namespace {

// What one match left behind: the result, the scores, the tap counts and the frame of its end.
using Trace = common::testing::Trace;

class Hosted : public common::testing::HostedGame<GameManager> {
 protected:
  Hosted() : HostedGame({"jv_twinpeek", "Twinpeek", R"("correctSound": "click", "wrongClip": "click")", &RegisterTwinpeekScene}) {}
  void TearDown() override {
    TPConfigManager::DestroyInstance();
    HostedGame::TearDown();
  }
  std::pair<int, int> Scores() const override { return game ? std::pair{game->P1_Score, game->P2_Score} : std::pair{-1, -1}; }

  Draggable& OnSlot(bool p1, int slot) {
    for (const auto& cup : game->Row(p1))
      if (cup->CupID == slot) return *cup;
    throw std::logic_error("no cup on that slot");
  }
  bool Open(bool p1) { return OnSlot(p1, 0).interactable; }

  // Scripted players until the match ends: player 1 drags row 2's middle cup onto slot 0 in
  // every shuffle and taps row 1's middle cup a second after its taps open; a second person
  // (without the bot) taps row 2's middle cup at once.
  Trace Play(bool bot) {
    bool dragged = false, tapped = false;
    double open = -1;
    return UntilTheEnd(100, [&] {
      if (game->GameState == GameManager::State::Shuffle) {
        tapped = false;
        open = -1;
        if (game->canDrag && !dragged) {
          dragged = true;
          Draggable& middle = OnSlot(false, 1);
          middle.OnDragStart();
          for (int step = 0; step < 10; ++step) {
            middle.OnDrag({-kCupSpacing / 10, 0});
            Run(kFrame);
          }
          middle.OnDragEnd();
        }
      } else {
        dragged = false;
        if (Open(true) && open < 0) {
          open = 0;
          if (!bot && Open(false)) OnSlot(false, 1).OnClick();
        }
        if (open >= 0 && !tapped && (open += kFrame) >= 1) {
          tapped = true;
          if (Open(true)) OnSlot(true, 1).OnClick();
        }
      }
    });
  }

  Trace PlayTheBot(uint64_t seed) {
    return WholeMatch(seed, /*bot=*/true, [&] { return Play(/*bot=*/true); });
  }
};

TEST_F(Hosted, TwoScriptedPlayersPlayToThreeStarsAndTheMatchIsReportedOnceAsALocal) {
  Enter();
  Choose(/*bot=*/false);
  EXPECT_FALSE(game->isBotMode);
  const Trace trace = Play(/*bot=*/false);
  EXPECT_TRUE(trace.won) << "player 1 finds every heart, player 2's was moved away";
  EXPECT_EQ(trace.p1, 3);
  EXPECT_EQ(trace.p2, 0);
  EXPECT_EQ(trace.counts,
            "self_total_correct_taps=3 self_total_wrong_taps=0 opp_total_correct_taps=0 opp_total_wrong_taps=3 ");
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(end.gameid(), "jv_twinpeek");
  EXPECT_EQ(IntStat(end.roundstats(0), "win"), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Local));
  LeaveHome();
}

TEST_F(Hosted, AScriptedPlayerAgainstTheSeededBotPlaysToTheEndAndOneSeedGivesOneTrace) {
  const Trace first = PlayTheBot(6161);
  EXPECT_TRUE(first.p1 == 3 || first.p2 == 3 || first.frame >= 90 * 60) << "three stars or the 90-s end";
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Solo));

  const Trace second = PlayTheBot(6161);
  EXPECT_EQ(second, first) << "result, scores, tap counts and the frame of the end";
}

}  // namespace
}  // namespace jollivo::twinpeek
