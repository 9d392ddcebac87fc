// Genieflip as the app hosts it, against the backend stand-in and the content host over TLS:
// entered from its catalogue item through the game loader, played to its end inside the match
// shell, reported to the stand-in's Match service and left through the end overlay's home.
#include <gtest/gtest.h>

#include "engine/ui/testing/Driver.h"
#include "games/mini/common/tests/HostedGameFixture.h"
#include "games/mini/genieflip/GFConfigManager.h"
#include "games/mini/genieflip/GFGameManager.h"
#include "games/mini/genieflip/GFGamePlayManager.h"
#include "games/mini/genieflip/GFUIManager.h"
#include "games/mini/genieflip/GenieflipScene.h"

namespace jollivo::genieflip {
namespace {

using Trace = common::testing::Trace;

class Hosted : public common::testing::HostedGame<GFGamePlayManager> {
 protected:
  Hosted() : HostedGame({"jv_tobble", "Genieflip", R"("correctSound": "click", "wrongClip": "click")", &RegisterGenieflipScene}) {}

  bool Playing() const override { return GFGameManager::Instance().IsPlaying(); }

  // A finger's tap; a blocked row takes it without a word.
  void Press(const engine::Handle<engine::ui::Button>& button) {
    try {
      driver.click(engine::Handle<engine::GameObject>(&button->gameObject()));
    } catch (const engine::ui::testing::DriverError&) {
    }
  }

  // Scripted players until the match ends: the near player taps the wish 1.5 s after it
  // shows, but from its second wish on first taps a wrong item half a second in, which blocks
  // its row; a second person (without the bot) taps the wish 2 s after it shows.
  Trace Play(bool bot) {
    int shownFrames = 0, wishes = 0;
    return UntilTheEnd(200, [&] {
      GFUIManager& screen = *GFUIManager::instance;
      const GFGameManager& state = GFGameManager::Instance();
      const bool shown = state.mTobbleState == GFTobbleState::eWaitingForWish &&
                         game->mTobbleWishBubble->gameObject().activeSelf();
      shownFrames = shown ? shownFrames + 1 : 0;
      const GFWishItem wish = state.GetCurrentWish();
      const auto index = static_cast<size_t>(wish);
      if (shownFrames == 1) ++wishes;
      if (shownFrames == 30 && wishes > 1 && index < 4) Press(screen.Buttons(true)[(index + 1) % 4]);
      if (shownFrames == 90 && index < 4) Press(screen.Buttons(true)[index]);
      if (!bot && shownFrames == 120 && index < 4) Press(screen.Buttons(false)[index]);
    });
  }

  Trace PlayTheBot(uint64_t seed) {
    return WholeMatch(seed, /*bot=*/true, [&] { return Play(/*bot=*/true); });
  }

  engine::ui::testing::Driver driver{engine};
};

TEST_F(Hosted, TwoScriptedPlayersPlayTobbleIntoTheFarEndAndTheMatchIsReportedOnceAsALocal) {
  Enter();
  Choose(/*bot=*/false);
  EXPECT_FALSE(GFGameManager::Instance().IsBotMode());
  const Trace trace = Play(/*bot=*/false);
  EXPECT_FALSE(trace.won) << "after the first wish the near player's wrong tap blocks its row for the far one";
  EXPECT_FALSE(trace.tie);
  EXPECT_EQ(trace.counts,
            "self_total_correct_taps=1 self_total_wrong_taps=4 opp_total_correct_taps=4 opp_total_wrong_taps=0 ");
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(end.gameid(), "jv_tobble");
  EXPECT_EQ(IntStat(end.roundstats(0), "loss"), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Local));
  LeaveHome();
}

TEST_F(Hosted, AScriptedPlayerAgainstTheSeededBotPlaysToTheEndAndOneSeedGivesOneTrace) {
  const Trace first = PlayTheBot(6262);
  EXPECT_FALSE(first.won || first.tie);
  EXPECT_LT(first.frame, 60 * 60) << "the seeded bot draws Tobble into its end before the 60-s time-up";
  api::EndMatchRequest end;
  ASSERT_NO_FATAL_FAILURE(OnlyReportedEnd(end));
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Solo));

  const Trace second = PlayTheBot(6262);
  EXPECT_EQ(second, first) << "result, tap counts and the frame of the end";
}

}  // namespace
}  // namespace jollivo::genieflip
