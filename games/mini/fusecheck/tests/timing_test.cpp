// The beat of the board: from a swipe to the next item, and the hint's strokes and steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "games/mini/fusecheck/tests/fusecheck_support.h"

namespace jollivo::fusecheck::testing {
namespace {

class Timing : public FusecheckTest {
 protected:
  // Entries carry more than the step's name, such as the closing " v1", so they are matched by
  // what they contain rather than by equality.
  int logged(const std::string& name) {
    return int(std::count_if(steps.logged.begin(), steps.logged.end(),
                             [&](const std::string& entry) { return entry.find(name) != std::string::npos; }));
  }
  // One hand object makes the strokes for both players, told apart by its rotation.
  engine::GameObject& hand() { return *game->mHintManager->mHandGesture[0]; }
};

TEST_F(Timing, FromASwipeTheFlightTheClosingTheWaitTheOpeningAndTheGrowthOfTheNextItem) {
  build();
  start();
  toItem();
  finger->DownOn(ItemOnBoard()->gameObject());
  // The finger is moved but not lifted, so the clock starts at the contact with the area rather
  // than at the release.
  finger->MoveTo(kInPlayerArea);
  ASSERT_TRUE(ItemOnBoard()->mIsAlreadySwiped);
  const double sent = engine::Time::time();
  // A mark of -1 means not seen yet; one that is never reached stays so and fails its check below.
  double scored = -1, closed = -1, opening = -1, shown = -1, playing = -1;
  FCLocker& locker = *game->mLockerList[0];
  engine::Transform& door = locker.mDoorUpObject->transform();
  for (int frame = 0; frame < 60 * 3 && playing < 0; ++frame) {
    engine.runFrames(1, kFrame);
    const double now = engine::Time::time() - sent;
    if (scored < 0 && score(FCParticipantType::ePlayer) == 1) scored = now;
    if (closed < 0 && scored >= 0 && door.localScale().y == 1) closed = now;
    // Each mark waits for the one before it. Doors standing open are also below full height, so
    // without the closed mark this would be taken at once.
    if (opening < 0 && closed >= 0 && door.localScale().y < 1) opening = now;
    if (shown < 0 && opening >= 0 && ItemOnBoard() && ItemOnBoard()->gameObject().activeSelf()) shown = now;
    if (playing < 0 && shown >= 0 && Playable()) playing = now;
  }
  // Changes are seen only at frame ends, and several steps follow one another, hence two and a
  // half frames of slack.
  constexpr double kSlack = 2.5 * kFrame;
  EXPECT_NEAR(scored, 0.1, kSlack) << "the flight";
  EXPECT_NEAR(closed, 0.1 + 0.2, kSlack) << "the doors close";
  EXPECT_NEAR(opening, 0.1 + 0.2 + 1, kSlack) << "after a second they open";
  EXPECT_NEAR(shown, 0.1 + 0.2 + 1 + 0.2 + 0.1, kSlack) << "the next item shows 0.1 s after the row opened";
  // The parts add up to 2.1 s, inside the three seconds the loop allows.
  EXPECT_NEAR(playing, 0.1 + 0.2 + 1 + 0.2 + 0.1 + 0.5, kSlack) << "and plays once grown";
  EXPECT_FALSE(locker.mDoorUpObject->activeSelf()) << "open doors are hidden";
  finger->Up();
}

TEST_F(Timing, ASwipeWithinTheFirstTwoSecondsLogsNoStepAndShowsNoHand) {
  build();
  start();
  toItem();
  // The hint starts after two seconds, so the swipe proves something only if it comes earlier.
  ASSERT_LT(engine::Time::time(), 2);
  finger->Swipe(ItemOnBoard()->gameObject(), kInOpponentArea);
  // The first stroke would come at 2.4 s, so four seconds would reveal a hint that was not
  // cancelled. Each frame is checked because a stroke is short.
  for (int frame = 0; frame < 60 * 4; ++frame) {
    engine.runFrames(1, kFrame);
    ASSERT_FALSE(hand().activeSelf());
  }
  EXPECT_TRUE(steps.logged.empty());
  EXPECT_FALSE(game->mHintManager->mGiftHintRoutine.running());
}

TEST_F(Timing, AWaitingPlayerSeesStrokesEveryPointSixSecondsTheOpponentsFirstAndEachStepIsLoggedOncePerMatch) {
  build();
  start();
  const double began = engine::Time::time();
  struct Stroke {
    double at;
    bool turned;
    float to;
  };
  std::vector<Stroke> strokes;
  bool was = false;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    engine.runFrames(1, kFrame);
    const bool shown = hand().activeSelf();
    const float y = hand().transform().localPosition().y;
    // A stroke begins on the frame where the hand turns from hidden to shown; the hand must
    // therefore be hidden between two strokes for them to count separately.
    if (shown && !was)
      strokes.push_back({engine::Time::time() - began,
                         std::fabs(hand().transform().localRotation().eulerAngles().z - 180) < 0.5f, y});
    // Overwritten on every visible frame, so it ends as the last height the hand was seen at.
    if (shown) strokes.back().to = y;
    was = shown;
  }
  EXPECT_EQ(logged(C::kFTUEStep_1), 1);
  ASSERT_GE(strokes.size(), 4u);
  for (size_t i = 0; i < strokes.size(); ++i) {
    // Strokes are due at 2.4, 3.0, 3.6, 4.2 and 4.8 s after the start.
    EXPECT_NEAR(strokes[i].at, 2 + 0.4 + 0.6 * double(i), 2.5 * kFrame) << i;
    EXPECT_EQ(strokes[i].turned, i % 2 == 0) << "the opponent's first, then in turn";
  }
  // Each stroke runs 300 units from its start point toward its player's area.
  const FCHintManager& hints = *game->mHintManager;
  // The stored start points are world positions, while the strokes were recorded in the hand's
  // parent space.
  const float opponentStart = hand().transform().parent()->inverseTransformPoint(hints.mOppoHandIntialPos).y;
  const float playerStart = hand().transform().parent()->inverseTransformPoint(hints.mPlayerHandIntialPos).y;
  EXPECT_GT(opponentStart, playerStart);
  // The last stroke is left out, as the five seconds may cut it short.
  for (size_t i = 0; i + 1 < strokes.size(); ++i)
    EXPECT_NEAR(strokes[i].to, i % 2 == 0 ? opponentStart + 300 : playerStart - 300, 1) << i;

  for (int point = 0; point < 5; ++point) scoreForPlayer();
  ASSERT_TRUE(engine.runUntil([&] { return !ends.empty(); }, 30));
  EXPECT_FALSE(hand().activeSelf());
  EXPECT_EQ(logged(C::kFTUEStep_1), 1);
  EXPECT_EQ(logged(C::kFTUEStep_2), 1);
  for (const std::string& entry : steps.logged) EXPECT_TRUE(entry.ends_with(" v1")) << entry;
  EXPECT_EQ(steps.withParameters, 0);

  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  engine.runFrames(1, kFrame);
  start();
  engine.runFor(2.5, kFrame);
  // The log is not cleared between matches, so the second match brings the total to 2.
  EXPECT_EQ(logged(C::kFTUEStep_1), 2) << "a new match, its own first step";
  scoreForPlayer();
  engine.runFor(1, kFrame);
  EXPECT_EQ(logged(C::kFTUEStep_2), 2);
  // Long enough for several strokes, had the hint of either match still been running.
  engine.runFor(3, kFrame);
  EXPECT_FALSE(hand().activeSelf()) << "one hint at a time, and it stopped";
}

}  // namespace
}  // namespace jollivo::fusecheck::testing
