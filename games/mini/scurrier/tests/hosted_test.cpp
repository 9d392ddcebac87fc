// Scurrier as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, played to its end inside the match
// shell, reported to the stand-in's Match service and left through the end overlay's home.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "games/mini/common/InstructionManager.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/mini/scurrier/ArcScript.h"
#include "games/mini/scurrier/GameManager.h"
#include "games/mini/scurrier/ScurrierJump.h"
#include "games/mini/scurrier/ScurrierScene.h"

namespace jollivo::scurrier {
namespace {

// What one match left behind: the result, the tap counts and the frame of its end.
using Trace = common::testing::Trace;

class Hosted : public common::testing::HostedGame<GameManager> {
 protected:
  Hosted()
      : HostedGame({"jv_scurrier", "ScurrierRun",
                    R"("correctSound": "click", "wrongClip": "click", "scurrierBiteClip": "click")",
                    &RegisterScurrierScene}) {}

  // The ring is built to its shipped size, too.
  bool Playing() const override { return HostedGame::Playing() && game->ArcCount() == kRingArcCount; }
  int right(int player) {
    const int counter = player == 1 ? game->ListCounter_Player1 : game->ListCounter_Player2;
    return int(game->ArcAt(counter % game->ArcCount()).MyArcColor);
  }
  void TapColour(int player, int colour) { Tap(game->Row(player)[colour]->getComponent<engine::ui::Button>()); }

  // A scripted player against the seeded bot until the session's time-up: he keeps a small
  // lead, so neither runner catches the other.
  Trace PlayTheBotToTimeUp(uint64_t seed) {
    return WholeMatch(seed, /*bot=*/true, [&] {
      int frame = 0;
      return UntilTheEnd(70, [&] {
        if (frame++ % 30 == 0 && game->DistanceCounter < 3) TapColour(1, right(1));
      });
    });
  }
};

TEST_F(Hosted, TwoPlayersOnOnePhonePausePlayOnToACatchAndTheMatchIsReportedOnceAsALocal) {
  Enter();
  Choose(/*bot=*/false);
  EXPECT_FALSE(game->isBotMode);
  TapColour(2, (right(2) + 1) % 3);  // a wrong colour for player 2
  TapColour(1, right(1));

  // The scene's pause button and menu: the game stands still, and the resume goes on with it.
  auto shell = game->gameObject().getComponentInChildren<common::InstructionManager>();
  ASSERT_TRUE(shell);
  Tap(shell->mPauseButton);
  Run(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(shell->State(), common::JVGameState::eGamePaused);
  Tap(shell->mPauseScreen->transform().find("Resume")->gameObject().getComponent<engine::ui::Button>());
  Run(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(shell->State(), common::JVGameState::eGameInGamePlayScreen);
  EXPECT_EQ(game->DistanceCounter, 1) << "the match goes on where it stood";
  EXPECT_EQ(Ledger().size(), 1u) << "no second backend match at the resume";
  for (int jump = 1; jump < kRingArcCount / 2 - 1; ++jump) TapColour(1, right(1));
  ASSERT_TRUE(game->isTimeup) << "runner 1 caught runner 2";
  Run(1);  // the bite
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].won);
  EXPECT_EQ(ends[0].counts,
            "self_total_correct_taps=7 self_total_wrong_taps=0 opp_total_correct_taps=0 opp_total_wrong_taps=1 ");

  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(end.gameid(), "jv_scurrier");
  EXPECT_EQ(IntStat(end.roundstats(0), "win"), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Local));
  LeaveHome();
}

TEST_F(Hosted, AScriptedPlayerAgainstTheSeededBotPlaysToTheTimeUpAndOneSeedGivesOneTrace) {
  const Trace first = PlayTheBotToTimeUp(4242);
  EXPECT_TRUE(first.won) << "the player kept his lead";
  EXPECT_NE(first.counts.find("opp_total_correct_taps=0 opp_total_wrong_taps=0"), std::string::npos) << first.counts;
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Solo));

  const Trace second = PlayTheBotToTimeUp(4242);
  EXPECT_EQ(second, first) << "winner, tap counts and the frame of the end";
  EXPECT_GE(first.frame, 60 * 60) << "the end came at the time-up";
}

}  // namespace
}  // namespace jollivo::scurrier
