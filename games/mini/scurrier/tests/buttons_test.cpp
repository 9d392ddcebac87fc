// The colour buttons, the jumps they make and the arcs' marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Widget.h"
#include "engine/ui/tests/ui_support.h"
#include "games/mini/scurrier/tests/scurrier_support.h"
#include "shell/game/GameLoader.h"

namespace jollivo::scurrier::testing {
namespace {

using engine::ui::testing::near;

using Buttons = ScurrierTest;

engine::Vector2 sizeOf(ScurrierJump& button) {
  auto widget = button.getComponent<engine::ui::Widget>();
  return {float(widget->width()), float(widget->height())};
}

TEST_F(Buttons, APressGrowsTheButtonAndBringsItBackInAHundredthOfASecondEachWayRightOrWrong) {
  writeLevels(levelsOf("0,1,2,0,1,2,0"));
  build(7);
  game->StartTheGame(kVsPlayer);
  for (int player : {1, 2}) {
    // The button is fetched before the tap because a right tap moves the runner on, and right(2)
    // asked afterwards could name another colour. Player 1 presses a wrong colour and player 2 a
    // right one, so both outcomes go through the same size checks.
    ScurrierJump& pressed = button(player, player == 1 ? wrong(1) : right(2));
    tap(player, player == 1 ? wrong(1) : right(2));
    int biggest = 0, framesToRest = 0;
    for (int frame = 1; frame <= 12; ++frame) {
      engine.runFrames(1, kFrame);
      biggest = std::max(biggest, int(sizeOf(pressed).x));
      // Rest counts only once the full size has been seen; otherwise a frame before the button had
      // grown would pass for the return.
      if (!framesToRest && biggest == int(ScurrierJump::kPressedSize.x) && sizeOf(pressed) == ScurrierJump::kRestSize) framesToRest = frame;
    }
    EXPECT_EQ(biggest, int(ScurrierJump::kPressedSize.x));
    EXPECT_EQ(sizeOf(pressed), ScurrierJump::kRestSize);
    // The bound is both halves of the press in frames, plus one frame of slack. A button that
    // never came back would leave framesToRest at 0, which this line alone would accept, so it
    // relies on the two checks before it.
    EXPECT_LE(framesToRest, 2 * ScurrierJump::kPressHalf / kFrame + 1);
  }
}

TEST_F(Buttons, RunnerOneSitsLowerOnItsArcAfterAJumpWhileRunnerTwoKeepsItsPlace) {
  writeLevels(levelsOf("0,1,2,0,1,2,0,1,2,0,1,2"));
  build(12);
  game->StartTheGame(kVsPlayer);
  tap(1, right(1));
  tap(2, right(2));
  // Runner 1 goes from arc 0 to arc 1, runner 2 from arc 12 / 2 = 6 to arc 7. Both stand at y 5
  // before a first jump, so only runner 1's height changes.
  EXPECT_EQ(runnerArc(1).get(), &arc(1));
  EXPECT_EQ(runnerArc(2).get(), &arc(7));
  EXPECT_TRUE(near(game->Player_1Ball->transform().localPosition(), {95, -5, 0}));
  EXPECT_TRUE(near(game->Player_2Ball->transform().localPosition(), {95, 5, 0}));
  EXPECT_EQ(game->Player_1Ball->currentAnimationName(1), "orange_jump_ver");
  EXPECT_EQ(game->Player_2Ball->currentAnimationName(1), "blue_jump_ver");
  EXPECT_EQ(arc(7).transform().siblingIndex(), game->CircleCenter->transform().childCount() - 1)
      << "the last arc landed on is drawn above the others";
  EXPECT_EQ(arc(1).SectorImage->spriteName(), arc(1).DefaultSectorImage);
  EXPECT_EQ(arc(2).SectorImage->spriteName(), arc(2).BlueSectorImage);
  EXPECT_TRUE(button(1, colourOf(2)).isNext);
  EXPECT_FALSE(button(1, colourOf(1)).isNext);
}

TEST_F(Buttons, WhenTheArcAfterTheTargetHasTheTappedColourItsMarkIsClearedAndNoHintShows) {
  // Arcs 1 and 2 share colour 1, so after the jump to arc 1 the same button is right again and the
  // row carries no mark. The second tap reaches arc 2, whose next arc has colour 2, and marking
  // resumes although that jump also catches runner 2 on arc 3.
  writeLevels(levelsOf("0,1,1,2,0,2,1"));
  build(7);
  game->StartTheGame(kVsPlayer);
  tap(1, 1);
  ASSERT_EQ(runnerArc(1).get(), &arc(1));
  for (int colour = 0; colour < 3; ++colour) EXPECT_FALSE(button(1, colour).isNext) << colour;
  game->ShowP1Highlighter();
  EXPECT_FALSE(game->P1_Highlighter->activeSelf());
  tap(1, 1);
  EXPECT_TRUE(button(1, colourOf(3)).isNext) << "the next jump marks again";
}

TEST_F(Buttons, AJumpWhileTheHighlighterShowsHidesItAndLogsStepZeroEveryTime) {
  common::testing::LoggedSteps heard;
  writeLevels(levelsOf("0,1,2,0,1,2,0,1,2,0,1,2"));
  build(12);
  game->StartTheGame(kVsPlayer);
  tap(1, right(1));
  EXPECT_TRUE(heard.logged.empty()) << "no highlighter was up";
  // With the first tap this makes three jumps for runner 1, short of the five that would catch
  // runner 2 on a ring of 12, so the match stays open throughout.
  for (int round = 0; round < 2; ++round) {
    engine.runFor(game->HintDelay + 0.05, kFrame);
    ASSERT_TRUE(game->P1_Highlighter->activeSelf());
    tap(1, right(1));
    EXPECT_FALSE(game->P1_Highlighter->activeSelf());
  }
  engine.runFor(game->HintDelay + 0.05, kFrame);
  ASSERT_TRUE(game->P2_Highlighter->activeSelf());
  tap(2, right(2));
  EXPECT_FALSE(game->P2_Highlighter->activeSelf());
  const std::string step = "0 00_button_highlight v1";
  EXPECT_EQ(heard.logged, (std::vector<std::string>{step, step})) << "player 2's hint logs nothing";
  EXPECT_EQ(heard.products, (std::vector<std::string>(2, quenbrook::GameLoader::GameName())));
  EXPECT_EQ(game->HighlightHintCount, 0);
}


TEST_F(Buttons, ARightTapSoundsOnTheFirstEffectsChannelAWrongTapAndTheBiteOnTheSecond) {
  writeLevels(levelsOf("0,1,2,0,1,2,0"));
  build(7);
  game->StartTheGame(kVsPlayer);
  common::JVSoundManager& sounds = common::JVSoundManager::Instance();
  // Names the clip the channel holds, whether or not it is still sounding, and gives a dash for a
  // channel that is absent or has no clip.
  auto heard = [&](bool second) {
    engine::AudioSource* channel = sounds.EffectsChannel(second);
    return channel && channel->clip() ? channel->clip()->name() : std::string("-");
  };
  tap(1, right(1));
  EXPECT_EQ(heard(false), "correct");
  EXPECT_EQ(heard(true), "-");
  // A wrong tap leaves runner 2 on arc 3, so runner 1's second jump, to arc 2, still lands right
  // behind it and makes the catch.
  tap(2, wrong(2));
  EXPECT_EQ(heard(true), "wrong");
  tap(1, right(1));  // the catch
  ASSERT_TRUE(game->isTimeup);
  EXPECT_EQ(heard(true), "bite");
  EXPECT_EQ(heard(false), "correct");
}

}  // namespace
}  // namespace jollivo::scurrier::testing
