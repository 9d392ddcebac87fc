// The course of a match and its screen: the score bars, the end on the target or at time-up,
// the drag tutorial, a replay, and the camera fitted to the screen.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "games/mini/slicehaul/SHAnimationController.h"
#include "games/mini/slicehaul/SHResizeCamera.h"
#include "games/mini/slicehaul/SHUIManager.h"
#include "games/mini/slicehaul/tests/slicehaul_support.h"

namespace jollivo::slicehaul::testing {
namespace {

// Follows whole matches through the score bars, the reported result, the drag tutorial, replays
// and the camera fit. Pizzas are completed by filling plates directly, time-up and replay come as
// events through the common event hub, and the results collect in a list that the tests inspect.
// Tests that build more than one scene must tear the last one down first, and must clear the list
// if they count results.
class Match : public SlicehaulTest {
 protected:
  SHUIManager& screen() { return *game->gameObject().getComponent<SHUIManager>(); }
  SHAnimationController& tutorial() { return *game->mAnimationController; }
  // The scene goes, as when the app leaves the game.
  void teardown() {
    engine::destroyImmediate(game->transform().parent()->gameObject());
    run(kFrame);
  }
  // Two pairs cover all four slots, so one call completes one pizza and adds one point, provided
  // the plate is empty and its box is not sliding.
  void pizza(Side side, int i) { fill(side, i, {"12", "34"}); }
  // Reads the latest result, so a match must have ended. An absent key gives -1, which keeps it
  // apart from a reported 0.
  int32_t count(const char* key) {
    for (const auto& [name, value] : ends.back().counts)
      if (name == key) return value;
    return -1;
  }
};

TEST_F(Match, WithTargetThreeTheBarFillsToAboutAThirdTwoThirdsAndStopsAt99Hundredths) {
  build();
  start(kVsPlayer);
  // Each value is the score divided by 3, less 0.01: 1/3 gives 0.3233, 2/3 gives 0.6567 and 3/3
  // gives 0.99.
  for (float expected : {0.3233f, 0.6567f, 0.99f}) {
    pizza(Side::eOpponent, 0);
    // Long enough for the bar to settle and for the box to slide out and back, without which the
    // same plate would refuse the next pizza.
    run(1.2);
    EXPECT_NEAR(screen().mOpponentScoreIndicator->fillAmount(), expected, 1e-3);
  }
  EXPECT_EQ(screen().mPlayerScoreIndicator->fillAmount(), 0);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].won);
  EXPECT_FALSE(ends[0].tie);
  EXPECT_EQ(screen().mOppoDeliveryIndicator->transform().localScale().x, 1) << "the winner's delivery popped";
  EXPECT_EQ(screen().mPlayerDeliveryIndicator->transform().localScale().x, 0);
  EXPECT_FALSE(game->mGeneratorPanel->activeSelf());
  EXPECT_EQ(count("opp_pizza_completed"), 3);
  // Counts pieces and not slots: three pizzas of two pairs each make 6, not 12.
  EXPECT_EQ(count("opp_slices_in_plate"), 6);
  EXPECT_EQ(count("self_pizza_completed"), 0);
}

TEST_F(Match, ANewFillOfABarStopsTheRunningFillOfThatBar) {
  build();
  start(kVsPlayer);
  screen().UpdateScoreInUI(Side::ePlayer, 1);
  run(0.3 + kFrame);  // the two fills step in different frames
  screen().UpdateScoreInUI(Side::ePlayer, 2);  // the first fill still runs; the second starts from its own lower value
  float last = 0;
  for (int frame = 0; frame < 120; ++frame) {
    run(kFrame);
    const float now = screen().mPlayerScoreIndicator->fillAmount();
    // The fill may pause but never drop from one frame to the next; a first fill still writing its
    // own values would show as a step down.
    EXPECT_GE(now, last) << "two fills of one bar would pull it back and forth";
    last = now;
  }
  EXPECT_NEAR(screen().mPlayerScoreIndicator->fillAmount(), 0.6567f, 1e-3);
}

TEST_F(Match, TimeUpDecidesByScoreAndEqualScoresTieWhileATargetOfZeroNeverEndsEarly) {
  struct Case {
    int target, player, opponent;
    bool won, tie;
  };
  for (Case c : {Case{0, 1, 1, false, true}, Case{3, 2, 1, true, false}, Case{0, 0, 0, false, true}}) {
    // The 17 characters replaced are exactly the key, the colon, the space and the digit, so the
    // rest of the config stays as it was.
    writeConfig(std::string(kConfig).replace(std::string(kConfig).find("\"target_score\": 3"), 17,
                                             "\"target_score\": " + std::to_string(c.target)));
    ends.clear();
    build();
    start(kVsPlayer);
    // Each pizza goes on a plate of its own, so none has to wait for a box to return.
    for (int i = 0; i < c.player; ++i) pizza(Side::ePlayer, i);
    for (int i = 0; i < c.opponent; ++i) pizza(Side::eOpponent, i);
    // With a target of 0 every score, even 0 to 0, has already reached it; the wait shows that
    // this does not end the match.
    run(1.5);
    EXPECT_TRUE(ends.empty()) << "target " << c.target;
    common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].won, c.won);
    EXPECT_EQ(ends[0].tie, c.tie);
    common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
    EXPECT_EQ(ends.size(), 1u) << "one result per match";
    teardown();
  }
}

TEST_F(Match, APieceWithinThreeSecondsMeansNoDragTutorialAndAReplayHidesItWithoutStepTwo) {
  build();
  start(kVsPlayer);
  // A piece this early counts as having learnt the drag, so neither the panel nor its first step
  // may appear.
  fill(Side::ePlayer, 0, {"1"});
  run(3);
  EXPECT_FALSE(tutorial().mTutorialPanel->activeSelf());
  EXPECT_TRUE(ftue.logged.empty());

  game->OnReplayGameButtonClick();
  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  run(kFrame);
  start(kVsPlayer);
  run(2.5);
  EXPECT_TRUE(tutorial().mTutorialPanel->activeSelf()) << "3 s into the new match";
  EXPECT_TRUE(tutorial().mOpponentArrow->activeSelf()) << "both sides' arrows between two people";
  EXPECT_EQ(ftue.logged, (std::vector<std::string>{"1 _01_arrow_shown v1"}));
  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  // No frame has run since the event, so the hiding must happen within the event itself.
  EXPECT_FALSE(tutorial().mTutorialPanel->activeSelf());
  EXPECT_FALSE(tutorial().mPlayerScoreHolder->activeSelf());
  EXPECT_EQ(ftue.logged.size(), 1u) << "no step 2 on a replay";

  start(kVsBot);
  SHConfigManager::Instance().mConfigData.BotDetails.clear();
  run(2.5);
  EXPECT_TRUE(tutorial().mTutorialPanel->activeSelf());
  EXPECT_FALSE(tutorial().mOpponentArrow->activeSelf()) << "the near side's arrows only against the bot";
  // A real piece by the player dismisses the tutorial and logs step 2, unlike the replay above,
  // which only hides it.
  fill(Side::ePlayer, 1, {"2"});
  EXPECT_FALSE(tutorial().mTutorialPanel->activeSelf());
  EXPECT_EQ(ftue.logged.back(), "2 _02_arrow_dismissed v1");
}

TEST_F(Match, AReplayStartsCleanEvenWithinThePlateSetUpAndKeepsNoCounters) {
  build();
  start(kVsPlayer);
  pizza(Side::ePlayer, 0);
  common::GamesCommonEventHandler& hub = common::GamesCommonEventHandler::Instance();
  hub.TriggerReplyButtonClickEvent();
  run(kFrame);
  // Sent as a bare event because the plates are already in place once start() returns, and the
  // replay has to arrive in the middle of their set-up.
  hub.TriggerStartTheGameEvent(kVsPlayer);
  run(0.15);  // two of the three pairs made
  hub.TriggerReplyButtonClickEvent();
  // Gives a set-up that was not cancelled the time to add its remaining plates, which the empty
  // holders below would reveal.
  run(1);
  for (const auto* holders : {&game->mPlayerPlateHolders, &game->mOpponentPlateHolders, &game->mGeneratorPlateHolders})
    for (const Handle<GameObject>& holder : *holders) EXPECT_EQ(holder->transform().childCount(), 0);
  start(kVsPlayer);
  // Exactly one child each: a leftover of the interrupted start would make it two.
  for (const auto* holders : {&game->mPlayerPlateHolders, &game->mOpponentPlateHolders})
    for (const Handle<GameObject>& holder : *holders) EXPECT_EQ(holder->transform().childCount(), 1);
  EXPECT_EQ(rules().mPlayerScore, 0);
  EXPECT_EQ(rules().GetAnalyticsDataFor(SHAnalyticsEventKeys::ePizzaCompletionForPlayer), 0);
  EXPECT_EQ(offeredIds().size(), 3u);
}

TEST_F(Match, ANarrowerScreenGrowsTheCameraAndAWiderOneKeepsIt) {
  // The design width is 720/1280 = 0.5625 of the height. At 720x1600 the ratio is 0.45, and
  // 0.5625/0.45 = 1.25. At 1080x1440 it is 0.75, which would give 0.75, but the size does not go
  // below 1.
  for (auto [w, h, size] : std::vector<std::tuple<int, int, float>>{{720, 1280, 1}, {720, 1600, 1.25f}, {1080, 1440, 1}}) {
    engine::Application::setScreenSize(w, h);
    build();
    engine::Camera& camera = *game->mUICamera;
    EXPECT_NEAR(camera.orthographicSize, size, 1e-4) << w << "x" << h;
    EXPECT_NEAR(camera.getComponent<SHResizeCamera>()->DesignWidth, 0.5625f, 1e-6);
    teardown();
  }
}

}  // namespace
}  // namespace jollivo::slicehaul::testing
