// The timed phases: the intro's length by mode, the count's numbers and the label's speed, a
// sudden look, the look's catching and closing times, and the tap hint.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Tweener.h"
#include "games/mini/halteron/tests/halteron_support.h"

namespace jollivo::halteron::testing {
namespace {

using Phases = HalteronTest;

TEST_F(Phases, TheIntroLastsLongerAgainstAPersonThanAgainstTheBot) {
  build();
  struct Row {
    common::JVGamePlayMode mode;
    double seconds;
  };
  // Both modes run in one scene, and the bot row must stay last: the check after the loop reads
  // the button as that intro left it. The end is found by comparing with the count taken before
  // each intro, since introsEnded keeps growing.
  for (const Row row : {Row{kVsPlayer, 5.4}, Row{kVsBot, 4.0}}) {
    const int before = introsEnded;
    GamesCommonEventHandler::Instance().TriggerIntermediateScreen(row.mode);
    EXPECT_FALSE(inputOn(true)) << "no taps during the intro";
    EXPECT_NEAR(runUntil([&] { return introsEnded > before; }), row.seconds, 2 * kFrame);
    EXPECT_FLOAT_EQ(x(true), HTGameManager::kStartLineX);
    EXPECT_FLOAT_EQ(x(false), HTGameManager::kStartLineX);
  }
  EXPECT_EQ(game->P2_Button->transform().localScale().x, 0) << "the bot's button is hidden";
}

TEST_F(Phases, ACountOfThreeOnAOneAndAHalfSecondClipShowsEachNumberHalfASecondAtSpeedTwo) {
  build();
  start(kVsPlayer);
  // Set before toCount, because the group's clip sets the pace of the count. The default draw of
  // 60 gives group 0, so this is the clip that times it: 1.5 s over three numbers is 0.5 s each,
  // and the label's speed is 1 / 0.5 = 2.
  countClip(0, 1.5);
  toCount();
  EXPECT_FLOAT_EQ(game->CountDownText->getComponent<engine::anim::Animator>()->speed, 2);
  std::vector<std::pair<std::string, double>> shown{{countText(), 0}};
  // The condition runs once before each frame and adds that frame to the number on show; a changed
  // text opens a new entry.
  const double look = runUntil([&] {
    if (countText() != shown.back().first) shown.push_back({countText(), 0});
    shown.back().second += kFrame;
    return game->GameState == HTGameState::eHalteron;
  });
  ASSERT_GE(shown.size(), 4u);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(shown[size_t(n)].first, std::to_string(n + 1));
    EXPECT_NEAR(shown[size_t(n)].second, 0.5, 2 * kFrame);
  }
  EXPECT_EQ(shown[3].first, " ");
  EXPECT_NEAR(look, 1.5 + 0.1, 3 * kFrame) << "the count, then the turn's flash";
}

TEST_F(Phases, ASuddenLookShowsNoNumberAndTurnsBetweenHalfASecondAndASecondIn) {
  build();
  start(kVsPlayer);
  draws = {90, 0};
  // Two phases only, as a third branch draw in a row would give a count with numbers.
  for (int phase = 0; phase < 2; ++phase) {
    toCount();
    EXPECT_EQ(wizard().soundGroupID, 3);
    bool number = false;
    const double turn = runUntil([&] {
      number = number || countText() != " ";
      return game->HalteronSpriteText->activeSelf();
    });
    EXPECT_FALSE(number);
    // The 0.1 s in both bounds is the turn's flash, which comes before the banner.
    EXPECT_GE(turn, 0.5 + 0.1 - kFrame);
    EXPECT_LE(turn, 1.0 + 0.1 + kFrame);
  }
}

TEST_F(Phases, ALookCatchesForTwoAndAHalfSecondsThenClosesTheButtonsForTheLastHalf) {
  build();
  start(kVsPlayer);
  toLook();
  // Four frames short, as a tap takes two: the tap ends two frames before the 2.5 s mark, and the
  // next run of two frames reaches it.
  engine.runFor(2.5 - 4 * kFrame, kFrame);
  tap(true);
  EXPECT_EQ(game->TotalPlayerWrongTap, 1) << "still caught";
  engine.runFor(2 * kFrame, kFrame);
  EXPECT_FALSE(inputOn(true) || inputOn(false));
  EXPECT_ANY_THROW(tap(false));
  EXPECT_EQ(game->TotalOpponentWrongTap, 0);
  runUntil([&] { return game->GameState == HTGameState::eCountDownStart; }, 1);
  EXPECT_TRUE(inputOn(true) && inputOn(false)) << "the next count opens them";
  engine.runFrames(1, kFrame);
  EXPECT_EQ(animation(figure(true)), "caught_end") << "the caught figure gets up";
  EXPECT_NE(animation(figure(false)), "caught_end");
}

TEST_F(Phases, AHintStartsAtTheSecondCountInARowWithoutAForwardStepAndAStepEndsIt) {
  auto hinting = [&](bool p1) {
    // An enabled tween is a hint only if it also heads for 0.8, so a glow running to another value
    // does not count.
    auto glow = (p1 ? game->P1_ButtonGlow : game->P2_ButtonGlow)->getComponent<engine::ui::AlphaTween>();
    return glow && glow->enabled() && glow->to == 0.8f;
  };
  build();
  start(kVsPlayer);
  toCount();
  EXPECT_FALSE(hinting(true) || hinting(false)) << "the first count without a step";
  toCount();
  EXPECT_TRUE(hinting(true) && hinting(false));
  tap(true);
  EXPECT_FALSE(hinting(true));
  EXPECT_TRUE(hinting(false));
  toLook();
  EXPECT_FALSE(hinting(false)) << "the turn's flash ends it";
  // Player 1's step started his run of idle counts afresh, while player 2 has still not stepped at
  // all.
  toCount();
  EXPECT_FALSE(hinting(true)) << "player 1 stepped in the last count";
  EXPECT_TRUE(hinting(false));
}

TEST_F(Phases, APauseHoldsTheCountAndTheWizardsVoiceAndAResumeGoesOnFromThere) {
  build();
  start(kVsPlayer);
  toCount();
  engine.runFor(0.5, kFrame);
  const engine::AudioSource& voice = *wizard().HalteronSource;
  ASSERT_TRUE(voice.isPlaying());
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  hub.TriggerOnPauseButtonClickedEvent();
  engine::Time::setTimeScale(0);
  const std::string number = countText();
  engine.runFor(5, kFrame);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_FALSE(inputOn(true) || inputOn(false));
  EXPECT_EQ(countText(), number) << "the count stands still";
  engine::Time::setTimeScale(1);
  hub.ResumeGameEvent();
  EXPECT_TRUE(voice.isPlaying());
  // No frame runs between the resume and this check, so the voice must start at exactly the saved
  // sample, which the half second before the pause put above zero.
  EXPECT_EQ(voice.timeSamples(), wizard().playback_timeSample);
  EXPECT_GT(wizard().playback_timeSample, 0);
  EXPECT_TRUE(inputOn(true) && inputOn(false));
  EXPECT_EQ(game->GameState, HTGameState::eCountDownStart);
}

}  // namespace
}  // namespace jollivo::halteron::testing
