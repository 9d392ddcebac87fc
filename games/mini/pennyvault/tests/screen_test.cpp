// The screen around the rules: the objective panels' animations, the prices and the stars'
// flight after each win.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "games/mini/pennyvault/tests/pennyvault_support.h"

namespace jollivo::pennyvault::testing {
namespace {

// The base constructor runs first and writes kTestConfig, so the write in this constructor comes
// second and still ahead of build(). The five prices, 3 to 7, can all be met exactly by the greedy
// choice in buy() from the coins 5, 2, 2, 1, 1: 3 is 2+1, 4 is 2+2, 6 is 5+1 and 7 is 5+2. A price
// that needed a missing coin would make pileCoin throw.
class Screen : public PennyvaultTest {
 protected:
  // Three stars win, over five items.
  Screen() {
    writeConfig(R"({"sess_time": 90, "five_con_no": 1, "two_con_no": 2, "one_con_no": 2, "targt_scor": 3, "patt_detls": [)"
                R"({"patt_id": 0, "item_detls": [{"item_id": 1, "item_cost": 3}, {"item_id": 2, "item_cost": 4},)"
                R"( {"item_id": 3, "item_cost": 5}, {"item_id": 4, "item_cost": 6}, {"item_id": 5, "item_cost": 7}]}]})");
  }
  // Side 0 is the player's panel and side 1 the opponent's.
  std::string panel(int side) { return screen().mMiniObjectiveAnimators[static_cast<size_t>(side)]->currentState(); }
};

// Each state as "name clip length", its events as " operation@time", then each transition as
// "trigger -> state" in the order the animator tries them.
std::vector<std::string> Described(const engine::anim::AnimatorController& panel) {
  // Numbers go through the stream's default format, so a length of 1 reads "1" and a half reads
  // "0.5"; the expected strings must be spelled the same way.
  std::vector<std::string> lines;
  for (const engine::anim::AnimatorState& state : panel.states) {
    std::ostringstream line;
    line << state.name << " " << state.clip << " " << state.length << (state.loop ? " loop" : "");
    for (const engine::anim::AnimatorEvent& event : state.events) line << " " << event.operation << "@" << event.time;
    lines.push_back(line.str());
  }
  // The " from " suffix appears only for a transition bound to one source state. The expected
  // lines have none, so binding a trigger to a state fails the comparison.
  for (const engine::anim::AnimatorTransition& transition : panel.transitions)
    lines.push_back(transition.trigger + " -> " + transition.to + (transition.from.empty() ? "" : " from " + transition.from));
  return lines;
}

TEST_F(Screen, TheShippedPanelAnimatorPlaysIdleAppearWinAndLoseAndOnlyThePlayersPanelCallsTheAppearEnd) {
  using Listener = CPMiniObjectiveAnimatorListener;
  build();
  EXPECT_EQ(errors, std::vector<std::string>{});
  const std::vector<std::string> transitions = {
      std::string(CPUIManager::kIdleTrigger) + " -> Idle", std::string(CPUIManager::kAppearTrigger) + " -> Appear",
      std::string(CPUIManager::kWinTrigger) + " -> Win", std::string(CPUIManager::kLostTrigger) + " -> Lost"};
  // The panels differ in one place: the player's Appear clip carries the event at its end, at 0.5,
  // and the opponent's carries none.
  const struct {
    int side;
    std::string appear;
  } panels[] = {{0, "Appear appear 0.5 " + std::string(Listener::kAppearEnd) + "@0.5"}, {1, "Appear appear 0.5"}};
  for (const auto& [side, appear] : panels) {
    SCOPED_TRACE(side);
    const auto& controller = screen().mMiniObjectiveAnimators[static_cast<size_t>(side)]->controller();
    ASSERT_TRUE(controller);
    std::vector<std::string> expected = {"Idle idle 1 loop", appear, "Win win 1 " + std::string(Listener::kWinEnd) + "@1",
                                         "Lost lose 1"};
    // The vectors are compared element by element, so the order of states and of transitions is
    // checked along with their content.
    expected.insert(expected.end(), transitions.begin(), transitions.end());
    EXPECT_EQ(Described(*controller), expected);
  }
}

TEST_F(Screen, AnObjectiveAppearsOnBothPanelsWithItsPictureAndItsPriceShowsWhenThePlayersPanelHasAppeared) {
  build();
  start();
  // Two frames are far less than the half-second Appear clip, so the checks below see the panels
  // still moving, with no price and no coins yet.
  engine.runFrames(2, kFrame);
  EXPECT_EQ(panel(0), "Appear");
  EXPECT_EQ(panel(1), "Appear");
  EXPECT_EQ(screen().mPlayerItemImage->spriteName(), "item_1");
  EXPECT_EQ(screen().mOpponentItemImage->spriteName(), "item_1");
  EXPECT_FALSE(dealt());
  EXPECT_TRUE(coins().empty());
  // Running for the clip's own length reaches the event at its end, which brings the prices and
  // the deal.
  engine.runFor(screen().mMiniObjectiveAnimators[0]->clipLength("appear"), kFrame);
  ASSERT_TRUE(dealt());
  EXPECT_EQ(screen().mPlayerObjectiveCost->text(), "3");
  EXPECT_EQ(screen().mOpponentObjectiveCost->text(), "3");
  EXPECT_EQ(coins().size(), 5u) << "dealt once";
}

TEST_F(Screen, TheOpponentsThirdWinFliesTheThirdStarFromTheCentreAndItLandsHalfASecondAfterTheWinAnimation) {
  startAndDeal();
  int64_t winEnded = -1;
  CPEventManager::Instance().OnCompleteOfMiniObjectiveWinAnim.add([&] { winEnded = engine::Time::frameCount(); });
  engine::Transform& third = screen().mOppoScoreHolder[2]->transform();
  // The slot is read before any win, because the flight later moves the star away from it.
  const engine::Vector3 slot = third.position();
  for (int win = 1; win <= 3; ++win) {
    SCOPED_TRACE(win);
    buy(P::eOpponent, kOtherFinger);
    ASSERT_EQ(rules().GetCurrentScoreFor(P::eOpponent), win);
    EXPECT_FALSE(dealt()) << "the prices go at a win";
    engine.runFrames(2, kFrame);
    EXPECT_EQ(panel(1), "Win");
    EXPECT_EQ(panel(0), "Lost");
    // Forgets the end recorded in the previous round. The Win clip lasts a second, so two frames
    // in, this round's end cannot have come yet.
    winEnded = -1;
    while (winEnded < 0) engine.runFrames(1, kFrame);
    if (win < 3) {
      EXPECT_FALSE(shown(screen().mOppoScoreHolder[2]));
      // The next purchase needs coins in the pile, so the loop waits for the new deal before it
      // goes round.
      toDeal();
    }
  }
  EXPECT_EQ(third.position(), screen().mStarCenterPoint->transform().position()) << "from the centre point";
  EXPECT_FLOAT_EQ(third.localScale().x, CPUIManager::kStarStartScale);
  EXPECT_TRUE(shown(screen().mOppoScoreHolder[0]) && shown(screen().mOppoScoreHolder[1]));
  engine.runFrames(1, kFrame);
  EXPECT_TRUE(shown(screen().mOppoScoreHolder[2])) << "visible as its flight starts";
  // Starts at one because the frame in which the star became visible already belongs to the
  // flight; the cap of 120 ends the loop if the star never lands.
  int frames = 1;
  while (third.position() != slot && frames < 120) engine.runFrames(1, kFrame), ++frames;
  EXPECT_NEAR(frames * kFrame, CPUIManager::kStarFlight + kFrame, 1.5 * kFrame);
  EXPECT_FLOAT_EQ(third.localScale().x, 1);
  EXPECT_FALSE(shown(screen().mPlayerScoreHolder[0])) << "the player has no star";
  engine.runFor(1, kFrame);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].won);
  EXPECT_FALSE(ends[0].tie);
}

}  // namespace
}  // namespace jollivo::pennyvault::testing
