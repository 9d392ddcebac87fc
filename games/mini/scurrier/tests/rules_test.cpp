// The rules of a match on small rings: the start, the catch, the time-up, the lock after a
// wrong colour and the turning ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonDrawList.h"
#include "engine/math/Rect.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/tests/ui_support.h"
#include "games/mini/scurrier/tests/scurrier_support.h"
#include "social/AvatarDisplay.h"

namespace jollivo::scurrier::testing {
namespace {

using engine::ui::testing::near;

using Rules = ScurrierTest;

TEST_F(Rules, RunnerTwoStartsOnArcHalfTheRingAndEveryButtonTakesTaps) {
  writeLevels(levelsOf("0,1,2,0,1,2,0"));
  build(7);
  game->StartTheGame(kVsPlayer);
  // Runner 2 starts at 7 / 2 = 3 in whole numbers. Each counter holds the arc the runner jumps to
  // next, one past where it stands: 0 + 1 and 3 + 1. Arcs 1 and 4 both have colour 1 in this
  // pattern, so the same colour is marked in both rows.
  EXPECT_EQ(runnerArc(1).get(), &arc(0));
  EXPECT_EQ(runnerArc(2).get(), &arc(3));
  EXPECT_TRUE(near(game->Player_1Ball->transform().localPosition(), {95, 5, 0}));
  EXPECT_TRUE(near(game->Player_2Ball->transform().localPosition(), {95, 5, 0}));
  EXPECT_EQ(game->ListCounter_Player1, 1);
  EXPECT_EQ(game->ListCounter_Player2, 4);
  for (int player : {1, 2})
    for (int colour = 0; colour < 3; ++colour) EXPECT_TRUE(interactable(player, colour));
  EXPECT_TRUE(button(1, colourOf(1)).isNext);
  EXPECT_TRUE(button(2, colourOf(4)).isNext);
}

struct CatchCase {
  int arcs;
  int catcher;
  int jumps;  // of the catcher alone
  // Signed: runner 1's jumps add one and runner 2's take one away, so a catch by runner 2 is
  // negative.
  int distance;
};

class Catch : public ScurrierTest, public ::testing::WithParamInterface<CatchCase> {};

// With an odd ring the gap ahead of runner 1 is one arc shorter than the gap ahead of runner 2.
INSTANTIATE_TEST_SUITE_P(Rings, Catch,
                         ::testing::Values(CatchCase{7, 1, 2, 7 / 2 - 1}, CatchCase{7, 2, 3, -(7 - 7 / 2 - 1)},
                                           CatchCase{8, 1, 3, 8 / 2 - 1}, CatchCase{8, 2, 3, -(8 - 8 / 2 - 1)}));

TEST_P(Catch, TheRunnerThatLandsRightBehindTheOtherBitesItAndTheMatchEndsOnceAfterTheBite) {
  const CatchCase c = GetParam();
  // On seven arcs runner 1 needs two jumps, from 0 to 2, right behind runner 2 on arc 3, and the
  // distance is 2. Runner 2 needs three, from 3 to 6, right behind runner 1 on arc 0, and the
  // distance is -3. The eighth piece of the pattern is read only on the ring of eight.
  writeLevels(levelsOf("0,1,2,1,0,2,0,1"));
  build(c.arcs);
  game->StartTheGame(kVsPlayer);
  for (int i = 0; i < c.jumps; ++i) {
    ASSERT_FALSE(game->isTimeup) << "jump " << i;
    tap(c.catcher, right(c.catcher));
  }
  EXPECT_EQ(game->DistanceCounter, c.distance);
  EXPECT_TRUE(game->isTimeup);
  EXPECT_EQ(game->winner, c.catcher);
  const auto& biter = c.catcher == 1 ? game->Player_1Ball : game->Player_2Ball;
  const auto& bitten = c.catcher == 1 ? game->Player_2Ball : game->Player_1Ball;
  EXPECT_FALSE(bitten->gameObject().activeSelf());
  EXPECT_EQ(biter->currentAnimationName(1), c.catcher == 1 ? "orange_bite_start" : "blue_bite_start");
  EXPECT_FALSE(interactable(c.catcher, 0));

  // The buttons are off; a tap through the game's own handler does nothing either.
  button(c.catcher, right(c.catcher)).Jump_Player1(right(1));
  // Each handler is given the colour that is right for its player, so it is the end of play, and
  // not a wrong colour, that keeps the distance unchanged.
  button(c.catcher, right(c.catcher)).Jump_Player2(right(2));
  EXPECT_EQ(game->DistanceCounter, c.distance);
  EXPECT_TRUE(ends.empty()) << "the match ends when the bite has played";

  // The winner is set at the catch, but the end is reported only after the opening part of the
  // bite; 0.7 seconds is long enough for that, and the loop is playing by then. A late TimesUp()
  // finds the match ended and adds no second report.
  engine.runFor(0.7, kFrame);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].won, c.catcher == 1);
  EXPECT_FALSE(ends[0].tie);
  EXPECT_EQ(biter->currentAnimationName(1), c.catcher == 1 ? "orange_bite_loop" : "blue_bite_loop");
  game->TimesUp();
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Rules, ATimeUpDuringTheBiteEndsTheMatchThereWithTheCatchersWinAndTheBiteEndsNothingMore) {
  writeLevels(levelsOf("0,1,2,1,0,2,0"));
  build(7);
  game->StartTheGame(kVsPlayer);
  tap(1, right(1));
  tap(1, right(1));
  ASSERT_EQ(game->winner, 1);
  // The catch has already fixed the winner, so the time-up reports it at once instead of waiting
  // for the bite. The bite's own end would have come within 0.7 seconds; running a full second
  // shows that it reports nothing more.
  game->TimesUp();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].won);
  engine.runFor(1, kFrame);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Rules, AtTimeUpTheSignOfTheDistanceDecidesAndLaterTapsDoNothing) {
  struct Case {
    int p1Jumps, p2Jumps;
    bool won, tie;
  };
  // The distances are 2 - 1 = 1, 0 - 2 = -2 and 1 - 1 = 0: a win for player 1, a loss and a tie.
  // None comes near the lead of five that would end a match by a catch on this ring of 12.
  for (const Case c : {Case{2, 1, true, false}, Case{0, 2, false, false}, Case{1, 1, false, true}}) {
    SCOPED_TRACE(std::to_string(c.p1Jumps) + " against " + std::to_string(c.p2Jumps));
    ends.clear();
    writeLevels(levelsOf("0,1,2,0,1,2,0,1,2,0,1,2"));
    // The game is built in the first round only; later rounds reuse it through the restart, which
    // shows that no distance or tap count is carried over.
    if (!game) build(12);
    game->OnRestartClicked();
    game->StartTheGame(kVsPlayer);
    for (int i = 0; i < c.p1Jumps; ++i) tap(1, right(1));
    for (int i = 0; i < c.p2Jumps; ++i) tap(2, right(2));
    tap(2, wrong(2));
    game->TimesUp();
    const int32_t distance = game->DistanceCounter;
    tap(1, right(1));
    EXPECT_EQ(game->DistanceCounter, distance);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].won, c.won);
    EXPECT_EQ(ends[0].tie, c.tie);
    EXPECT_EQ(ends[0].counts, (TapCounts{{"self_total_correct_taps", c.p1Jumps},
                                              {"self_total_wrong_taps", 0},
                                              {"opp_total_correct_taps", c.p2Jumps},
                                              {"opp_total_wrong_taps", 1}}));
    // The report above still holds the wrong tap while the game's own counter is 0 again, so the
    // counts are handed over before they are reset.
    EXPECT_EQ(game->TotalOpponentWrongTap, 0) << "the counts start again at the next match";
    engine.runFor(1.1, kFrame);  // the lock of the wrong tap ends
  }
}

TEST_F(Rules, AWrongColourLocksThePlayersButtonsForASecondAndArmsTheHighlighterAgain) {
  writeLevels(levelsOf("0,1,2,0,1,2,0"));
  build(7);
  game->StartTheGame(kVsPlayer);
  engine.runFor(game->HintDelay + 0.05, kFrame);
  const auto highlighter = game->P1_Highlighter;
  ASSERT_TRUE(highlighter->activeSelf());
  EXPECT_FLOAT_EQ(highlighter->transform().localPosition().x, button(1, right(1)).transform().localPosition().x);
  EXPECT_FLOAT_EQ(highlighter->transform().localPosition().y, GameManager::kHighlighterY);
  ASSERT_FALSE(game->isInvoking("ShowP1Highlighter"));

  tap(1, wrong(1));
  EXPECT_EQ(game->TotalPlayerWrongTap, 1);
  EXPECT_EQ(game->ListCounter_Player1, 1);
  EXPECT_FALSE(highlighter->activeSelf());
  for (int colour = 0; colour < 3; ++colour) EXPECT_FALSE(interactable(1, colour));
  EXPECT_TRUE(interactable(2, 0)) << "the other player's row stays";
  EXPECT_TRUE(game->isInvoking("ShowP1Highlighter"));
  tap(1, right(1));
  EXPECT_EQ(game->ListCounter_Player1, 1) << "a locked button does nothing";
  EXPECT_EQ(game->TotalPlayerCorrectTap, 0);

  engine.runFor(0.9, kFrame);
  EXPECT_FALSE(interactable(1, 0)) << "locked for the whole second";
  engine.runFor(0.1, kFrame);
  EXPECT_TRUE(interactable(1, 0));
  EXPECT_TRUE(highlighter->activeSelf());
  // One second has passed since the wrong tap, so this brings the total to HintDelay + 0.1 and the
  // delayed call has fired. The difference must be positive, so HintDelay has to stay above 0.9.
  engine.runFor(game->HintDelay - 0.9, kFrame);  // the hint armed by the wrong tap has run
  EXPECT_FALSE(game->isInvoking("ShowP1Highlighter"));
}

float ringAngle(const GameManager& game) { return game.CircleCenter->transform().localRotation().eulerAngles().z; }

// The ring's turn over one frame, in degrees, positive clockwise.
float turnOverAFrame(engine::Engine& engine, const GameManager& game) {
  const float before = ringAngle(game);
  engine.runFrames(1, kFrame);
  // A clockwise turn lowers the angle, hence before minus after. The remainder brings the result
  // into -180 to 180, so passing zero does not distort it: from 1 to 359 degrees gives -358, which
  // becomes 2.
  return std::remainder(before - ringAngle(game), 360.0f);
}

TEST_F(Rules, FromThirtySecondsTheRingTurnsFasterByFourAndAHalfDegreesPerSecondEverySecond) {
  writeLevels(levelsOf("0,1,2,0,1,2,0"));
  build(7);
  game->StartTheGame(kVsPlayer);
  engine.runFor(29.9, kFrame);
  EXPECT_FALSE(game->StartRotation);
  EXPECT_NEAR(turnOverAFrame(engine, *game), 0, 1e-4);
  engine.runFor(0.1, kFrame);
  ASSERT_TRUE(game->StartRotation);
  engine.runFor(2, kFrame);
  // Dividing the turn of one frame by its length gives degrees per second: about 9 two seconds
  // after the turning starts and 18 after four. The tolerance of 0.2 is far below one step of 4.5,
  // so a speed-up missed or made twice would show.
  EXPECT_NEAR(turnOverAFrame(engine, *game) / kFrame, 4.5 * 2, 0.2);
  engine.runFor(2, kFrame);
  EXPECT_NEAR(turnOverAFrame(engine, *game) / kFrame, 4.5 * 4, 0.2);

  engine::Time::setTimeScale(0);  // the pause menu
  engine.runFrames(2, kFrame);
  EXPECT_NEAR(turnOverAFrame(engine, *game), 0, 1e-4);
  // Time has to run again before the time-up; otherwise the ring would stand still because of the
  // pause, and the next check would say nothing about TimesUp().
  engine::Time::setTimeScale(1);
  game->TimesUp();
  engine.runFrames(1, kFrame);
  EXPECT_NEAR(turnOverAFrame(engine, *game), 0, 1e-4);

  game->OnRestartClicked();
  EXPECT_FALSE(game->StartRotation);
  EXPECT_NEAR(std::remainder(ringAngle(*game) - GameManager::kRingRestRotation, 360.0f), 0, 1e-3);
}

TEST_F(Rules, ABotMatchCountsNoOpponentTapsAndTheFirstFourMatchesOnADeviceMeetTheEasyBot) {
  writeLevels(levelsOf("0,1,2,0,1,2,0,1,2,0,1,2"));
  build(12);
  std::vector<Difficulty> met;
  for (int match = 0; match < 12; ++match) {
    game->OnRestartClicked();
    game->StartTheGame(kVsBot);
    met.push_back(game->GameDifficulty);
    // The first match runs long enough for the bot to jump. The distance goes negative, yet both
    // opponent counts stay 0: in a bot match its jumps move the runner but are not counted as a
    // player's taps.
    if (match == 0) {
      engine.runFor(5, kFrame);
      EXPECT_LT(game->DistanceCounter, 0) << "the bot jumped";
      game->TimesUp();
      ASSERT_EQ(ends.size(), 1u);
      EXPECT_EQ(ends[0].counts[2], (std::pair<std::string, int32_t>{"opp_total_correct_taps", 0}));
      EXPECT_EQ(ends[0].counts[3], (std::pair<std::string, int32_t>{"opp_total_wrong_taps", 0}));
    }
    game->TimesUp();
  }
  EXPECT_EQ(game->NumberofTimesGamePlayed(), 12);
  for (int match = 0; match < 4; ++match) EXPECT_EQ(met[match], Difficulty::Easy) << match;
  EXPECT_NE(std::count(met.begin() + 4, met.end(), Difficulty::Easy), 8) << "later levels are drawn";

  // The fourth and the fifth match on a device, each under the same seeds: only the fourth is
  // always easy.
  std::vector<Difficulty> fourth, fifth;
  for (uint64_t seed = 1; seed <= 12; ++seed)
    for (auto [played, into] : {std::pair{3, &fourth}, std::pair{4, &fifth}}) {
      // Seeding right before each restart gives both matches the same random numbers, so a
      // difference between them comes from the number of matches already played, 3 or 4.
      engine::Random::seed(seed);
      game->OnRestartClicked();
      game->SetNumberofTimesGamePlayed(played);
      game->StartTheGame(kVsBot);
      into->push_back(game->GameDifficulty);
      game->TimesUp();
    }
  EXPECT_EQ(std::count(fourth.begin(), fourth.end(), Difficulty::Easy), 12);
  EXPECT_LT(std::count(fifth.begin(), fifth.end(), Difficulty::Easy), 12) << "the fifth match draws its level";
  // A locked button lets a tap pass without effect, as after a wrong colour; for the bot's row the
  // driver throws instead.
  EXPECT_THROW(tap(2, 0), engine::ui::testing::DriverError) << "the bot's row takes no taps";
}


TEST_F(Rules, TheMatchIsAskedForStartedTimedEndedAndReplayedThroughTheHub) {
  using common::GamesCommonEventHandler;
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  // Declared before the subscriptions, whose handlers hold references to it, so it is destroyed
  // after them. The subscriptions in turn come before build(), which already raises the opponent
  // screen event.
  std::vector<std::string> heard;
  common::HubSubscription<bool, const common::SceneObjects&> asked;
  common::HubSubscription<int32_t> timer;
  common::HubSubscription<> stopped;
  common::HubSubscription<bool, bool, const common::GameAnalyticsData&> end;
  asked.Add(hub.ShowOpponentSelectionScreen, [&](bool bot, const common::SceneObjects& canvases) {
    heard.push_back("opponent " + std::to_string(bot) + " " + std::to_string(canvases.size()));
  });
  timer.Add(hub.StartSessionTimerEvent, [&](int32_t seconds) { heard.push_back("timer " + std::to_string(seconds)); });
  stopped.Add(hub.StopSessionTimer, [&] { heard.push_back("stop"); });
  end.Add(hub.EndTheGameEvent, [&](bool won, bool tie, const common::GameAnalyticsData&) {
    heard.push_back("end " + std::to_string(won) + std::to_string(tie));
  });
  writeLevels(levelsOf("0,1,2,0,1,2,0,1,2,0,1,2"));
  build(12);
  EXPECT_EQ(heard, (std::vector<std::string>{"opponent 1 1"}));

  hub.TriggerStartTheGameEvent(kVsBot);
  EXPECT_TRUE(game->isBotMode);
  engine.runFor(3, kFrame);
  ASSERT_LT(game->DistanceCounter, 0);
  // Raised twice, yet only one stop and one end are heard. to_string turns the bools into digits,
  // so "end 00" means neither won nor tied, the bot being ahead.
  hub.TriggerOnSessionTimerEndEvent();
  hub.TriggerOnSessionTimerEndEvent();
  EXPECT_EQ(heard, (std::vector<std::string>{"opponent 1 1", "timer 60", "stop", "end 00"}));

  hub.TriggerReplyButtonClickEvent();
  EXPECT_EQ(game->DistanceCounter, 0);
  EXPECT_FALSE(game->Player_2Ball->gameObject().activeSelf());
  game->setEnabled(false);
  hub.TriggerStartTheGameEvent(kVsPlayer);
  EXPECT_FALSE(game->Player_1Ball->gameObject().activeSelf()) << "a disabled game hears nothing";
  game->setEnabled(true);
  hub.TriggerStartTheGameEvent(kVsPlayer);
  EXPECT_TRUE(game->Player_1Ball->gameObject().activeSelf());
  EXPECT_FALSE(game->isBotMode);
}


// The player's picture comes back, the opponent's does not.
struct HalfTheAvatars : quenbrook::AvatarRenderer {
  void FetchAvatarRender(bool isMyPlayer, RenderDone callback) override {
    // The answer comes before this method returns, so the slots can be checked right after the
    // event. Moving the callback uses it up; it runs once per call.
    std::move(callback).Run(isMyPlayer ? std::make_shared<engine::Texture>(8, 8) : nullptr);
  }
};

TEST_F(Rules, TheAvatarSlotsTakeThePicturesThatComeBackAndKeepTheirOwnOtherwise) {
  HalfTheAvatars avatars;
  quenbrook::AvatarRenderer::SetInstance(&avatars);
  writeLevels(levelsOf("0,1,2,0,1,2,0"));
  build(7);
  auto before = std::make_shared<engine::Texture>(4, 4);
  game->mOpponentAvatar->setTexture(before);
  common::GamesCommonEventHandler::Instance().TriggerUpdateParticipantAvatars();
  // The global pointer refers to a local object, so it is cleared before the assertions: a failing
  // ASSERT_TRUE leaves the test at once and would skip anything after it.
  quenbrook::AvatarRenderer::SetInstance(nullptr);
  ASSERT_TRUE(game->mPlayerAvatar->texture());
  EXPECT_EQ(game->mPlayerAvatar->texture()->width(), 8);
  EXPECT_EQ(game->mOpponentAvatar->texture(), before);
}

// The rectangle a widget covers in the scene, whatever its turn.
engine::Rect areaOf(const engine::ui::Widget& widget) {
  // An upright box around all four corners. For a turned picture it can be larger than the picture
  // itself, so two areas that do not overlap guarantee two pictures that do not.
  const engine::ui::Corners c = widget.worldCorners();
  float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
  for (const engine::Vector3& p : c) {
    xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  }
  return engine::Rect::minMax(xMin, yMin, xMax, yMax);
}

TEST_F(Rules, EachPlayersPictureSitsOnItsOwnSideClearOfTheRingAndEveryButtonTheFarOneTurnedToFaceItsPlayer) {
  writeLevels(levelsOf("0,1,2,0,1,2,0"));
  build(7);
  struct Side {
    engine::ui::TextureWidget& slot;
    int player;
  };
  std::vector<engine::Rect> others;
  for (int i = 0; i < game->ArcCount(); ++i)
    for (const engine::Handle<engine::ui::Sprite>& sprite : arc(i).gameObject().getComponentsInChildren<engine::ui::Sprite>())
      others.push_back(areaOf(*sprite));
  for (int player : {1, 2})
    for (int colour = 0; colour < 3; ++colour) others.push_back(areaOf(*button(player, colour).getComponent<engine::ui::Sprite>()));
  const engine::Rect mine = areaOf(*game->mPlayerAvatar), theirs = areaOf(*game->mOpponentAvatar);
  for (const Side side : {Side{*game->mPlayerAvatar, 1}, Side{*game->mOpponentAvatar, 2}}) {
    const engine::Rect area = areaOf(side.slot);
    const float rowY = button(side.player, 0).transform().position().y;
    // The same sign means the same side of y = 0, so a positive product puts picture and row
    // together.
    EXPECT_GT(area.center().y * rowY, 0) << "player " << side.player << "'s picture on the side of its row";
    for (const engine::Rect& other : others) EXPECT_FALSE(area.overlaps(other)) << "player " << side.player;
    EXPECT_NEAR(side.slot.transform().localRotation().eulerAngles().z, side.player == 1 ? 0 : 180, 0.01);
  }
  EXPECT_FALSE(mine.overlaps(theirs));
}

// The middle of what a runner draws, in its arc picture's own space.
engine::Vector3 runnerOnPicture(const engine::anim::SkeletonAnimation& runner, const engine::ui::Sprite& picture) {
  std::vector<engine::anim::WorldItem> items;
  runner.appendDrawItems(items);
  EXPECT_FALSE(items.empty()) << runner.gameObject().name() << " draws nothing";
  if (items.empty()) return picture.transform().inverseTransformPoint(runner.transform().position());
  float xMin = items[0].position.x, xMax = xMin, yMin = items[0].position.y, yMax = yMin;
  for (const engine::anim::WorldItem& item : items) {
    // Half the diagonal reaches the item's corners at any turn, so the turn need not be known: a 6
    // by 8 item gets 5 in every direction.
    const float reach = std::hypot(item.size.x, item.size.y) / 2;
    xMin = std::min(xMin, item.position.x - reach), xMax = std::max(xMax, item.position.x + reach);
    yMin = std::min(yMin, item.position.y - reach), yMax = std::max(yMax, item.position.y + reach);
  }
  // Working in the picture's own space lets the caller compare with upright local corners although
  // the arc is turned.
  return picture.transform().inverseTransformPoint({(xMin + xMax) / 2, (yMin + yMax) / 2, 0});
}

TEST_F(Rules, EachRunnerIsDrawnOnItsArcsPictureAtTheStartAndAfterEveryJump) {
  writeLevels(levelsOf("0,1,2,0,1,2,0"));
  build(7);
  game->StartTheGame(kVsPlayer);
  auto expectOnPictures = [this](const char* when) {
    for (int player : {1, 2}) {
      const engine::anim::SkeletonAnimation& runner = *(player == 1 ? game->Player_1Ball : game->Player_2Ball);
      const engine::ui::Sprite& picture = *runnerArc(player)->ArcImage;
      const engine::ui::Corners corners = picture.localCorners();
      const engine::Vector3 at = runnerOnPicture(runner, picture);
      EXPECT_TRUE(at.x >= corners[0].x && at.x <= corners[2].x && at.y >= corners[0].y && at.y <= corners[2].y)
          << when << ": runner " << player << " drawn round (" << at.x << ", " << at.y << ") of its arc's picture";
    }
  };
  // Drawn on the screen, over the picture it stands on.
  auto expectDrawnOver = [this](const char* when) {
    // Built anew on each call because a jump moves the landed arc to the end of its siblings and
    // so changes the drawing order.
    const engine::ui::DrawList screen = engine::ui::buildDrawList();
    for (int player : {1, 2}) {
      const engine::GameObject& runner = (player == 1 ? game->Player_1Ball : game->Player_2Ball)->gameObject();
      const engine::GameObject& picture = runnerArc(player)->ArcImage->gameObject();
      auto at = [&screen](const engine::GameObject& object) {
        return std::find_if(screen.items.begin(), screen.items.end(),
                            [&object](const engine::ui::DrawItem& item) { return item.object == &object; });
      };
      ASSERT_NE(at(picture), screen.items.end()) << when << ": runner " << player << "'s arc picture not drawn";
      // A Widget item of the runner's object is passed over, so it is what else the object draws
      // that is compared. Items are listed in drawing order, and a later one lies on top. A
      // failing ASSERT here leaves only this lambda, not the test.
      const auto runnerAt = std::find_if(screen.items.begin(), screen.items.end(), [&runner](const engine::ui::DrawItem& item) {
        return item.object == &runner && item.kind != engine::ui::DrawKind::Widget;
      });
      ASSERT_NE(runnerAt, screen.items.end()) << when << ": runner " << player << " not drawn";
      EXPECT_GT(runnerAt - at(picture), 0) << when << ": runner " << player << " drawn under its arc's picture";
    }
  };
  expectOnPictures("at the start");
  expectDrawnOver("at the start");
  tap(1, right(1));
  tap(2, right(2));
  expectOnPictures("after a jump of each");
  expectDrawnOver("after a jump of each");
}

// The ring as a player sees it: each arc's band lies along the ring (its long side across the
// line from the centre), and each runner faces along the ring towards the arc it jumps to next,
// on the shipped ring, at the start and after a jump of each.
TEST_F(Rules, EachArcsBandLiesAlongTheRingAndEachRunnerFacesTheArcAhead) {
  writeLevels(levelsOf("0,1,2,1,0,2,0,1,2,1,0,2,0,1,2,1"));
  build(kRingArcCount);
  game->StartTheGame(kVsPlayer);
  const engine::Vector3 centre = game->CircleCenter->transform().position();
  auto unit = [](engine::Vector3 v) {
    const float length = std::hypot(v.x, v.y);
    return engine::Vector3{v.x / length, v.y / length, 0};
  };
  // For unit vectors this is 0 at a right angle and 1 when they lie along one line, either way
  // round. The limits 0.05 and 0.1 used below therefore allow about 3 and 6 degrees off a right
  // angle.
  auto across = [](engine::Vector3 a, engine::Vector3 b) { return std::abs(a.x * b.x + a.y * b.y); };
  auto middle = [](const engine::ui::Corners& c) {
    return engine::Vector3{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0};
  };
  for (int i = 0; i < kRingArcCount; ++i) {
    const engine::ui::Corners band = arc(i).ArcImage->worldCorners();
    const engine::Vector3 side1 = band[1] - band[0], side2 = band[3] - band[0];
    const engine::Vector3 along = std::hypot(side1.x, side1.y) > std::hypot(side2.x, side2.y) ? side1 : side2;
    EXPECT_LT(across(unit(along), unit(middle(band) - centre)), 0.05f) << "arc " << i << "'s band points out like a spoke";
  }
  auto expectFacingAhead = [&](const char* when) {
    for (int player : {1, 2}) {
      const engine::Transform& runner = (player == 1 ? game->Player_1Ball : game->Player_2Ball)->transform();
      const engine::Vector3 at = runner.position();
      const engine::Vector3 heading = unit(runner.transformPoint({1, 0, 0}) - at);
      const ArcScript& ahead = *runnerArc(player)->NextArc;
      EXPECT_LT(across(heading, unit(at - centre)), 0.1f) << when << ": runner " << player << " lies across the ring";
      const engine::Vector3 toAhead = unit(middle(ahead.ArcImage->worldCorners()) - at);
      // across() drops the sign and so cannot tell forward from backward. Here the sign is kept: a
      // product above 0.5 means the heading is within 60 degrees of the arc ahead.
      EXPECT_GT(heading.x * toAhead.x + heading.y * toAhead.y, 0.5f) << when << ": runner " << player << " faces away";
    }
  };
  expectFacingAhead("at the start");
  tap(1, right(1));
  tap(2, right(2));
  expectFacingAhead("after a jump of each");
}

}  // namespace
}  // namespace jollivo::scurrier::testing
