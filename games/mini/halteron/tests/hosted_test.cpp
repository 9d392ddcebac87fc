// Halteron as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, its intro run on the shell's
// landscape path before the GO screen, played to its end inside the match shell, reported to
// the stand-in's Match service and left through the end overlay's home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Collider.h"
#include "engine/ui/testing/Driver.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/mini/halteron/HTConfigManager.h"
#include "games/mini/halteron/HTGameManager.h"
#include "games/mini/halteron/HalteronScene.h"

namespace jollivo::halteron {
namespace {

using Trace = common::testing::Trace;

class Hosted : public common::testing::HostedGame<HTGameManager> {
 protected:
  Hosted() : HostedGame({"jv_halteron", "Halteron", R"("correctSound": "click")", &RegisterHalteronScene}) {}
  void SetUp() override {
    HostedGame::SetUp();
    intro.Add(common::GamesCommonEventHandler::Instance().IntermediateScreenEvent,
              [this](common::JVGamePlayMode) { ++intermediates; });
  }
  void TearDown() override {
    intro.Remove();
    HTConfigManager::DestroyInstance();
    HostedGame::TearDown();
  }
  // The figures' x at the end.
  std::pair<int, int> Scores() const override {
    if (!game) return {-1, -1};
    return {int(std::lround(game->X(game->P1_Object))), int(std::lround(game->X(game->P2_Object)))};
  }

  // The start overlay's choice; the game's intro, then the GO screen, up to the first count.
  void Choose(bool bot) override {
    intermediates = 0;
    Tap(bot ? StartOverlay()->BotButton : StartOverlay()->FriendButton);
    for (int frame = 0; frame < 20 * 60 && game->GameState == HTGameState::eNone; ++frame) Run(kFrame);
    ASSERT_EQ(game->GameState, HTGameState::eCountDownStart);
    EXPECT_EQ(intermediates, 1) << "the shell runs the landscape game's intro first";
  }

  // Scripted players until the match ends: player 1 taps every 0.2 s in the first second of
  // each count (a sudden look can still catch him); a second person (without the bot) taps
  // every 0.5 s through each count and once into each look.
  Trace Play(bool bot) {
    double counting = 0, looking = 0;
    return UntilTheEnd(90, [&] {
      if (game->GameState == HTGameState::eCountDownStart) {
        looking = 0;
        if (counting < 1 && std::fmod(counting, 0.2) < kFrame / 2) Press(game->P1_Button);
        if (!bot && std::fmod(counting, 0.5) < kFrame / 2) Press(game->P2_Button);
        counting += kFrame;
      } else if (game->GameState == HTGameState::eHalteron) {
        counting = 0;
        if (!bot && looking == 0) Press(game->P2_Button);
        looking += kFrame;
      }
    });
  }
  // A person's tap reaches the button only while its collider takes taps.
  void Press(const engine::Handle<engine::GameObject>& button) {
    if (button->getComponent<engine::BoxCollider>()->enabled()) Tap(button);
  }

  Trace PlayTheBot(uint64_t seed) {
    return WholeMatch(seed, /*bot=*/true, [&] { return Play(/*bot=*/true); });
  }

  int intermediates = 0;
  common::HubSubscription<common::JVGamePlayMode> intro;
};

TEST_F(Hosted, TwoScriptedPlayersPlayToTheEndAndTheMatchIsReportedOnceAsALocal) {
  Enter();
  Choose(/*bot=*/false);
  EXPECT_FALSE(game->isBotMode);
  // The intro reads across the field in two lines, not a narrow column.
  const std::string intro = engine::ui::testing::Driver::text(game->IntroText);
  EXPECT_EQ(std::count(intro.begin(), intro.end(), '\n'), 1) << intro;
  const Trace trace = Play(/*bot=*/false);
  EXPECT_TRUE(trace.won) << "player 2 is caught in every look";
  EXPECT_GT(trace.p1, trace.p2);
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(end.gameid(), "jv_halteron");
  EXPECT_EQ(IntStat(end.roundstats(0), "win"), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Local));
  LeaveHome();
}

TEST_F(Hosted, AScriptedPlayerAgainstTheSeededBotPlaysToTheEndAndOneSeedGivesOneTrace) {
  const Trace first = PlayTheBot(6565);
  EXPECT_TRUE(first.p1 > 400 || first.p2 > 400 || first.frame >= 60 * 60) << "the line or the minute's end";
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Solo));

  const Trace second = PlayTheBot(6565);
  EXPECT_EQ(second, first) << "result, positions, the end's values and the frame of the end";
}

}  // namespace
}  // namespace jollivo::halteron
