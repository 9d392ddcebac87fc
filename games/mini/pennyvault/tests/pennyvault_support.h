#pragma once
// The headless match: the game's scene built by code on a 720 x 1280 screen (one canvas unit
// is one pixel, so board positions are screen points), the game's shipped resources with a
// configuration of the test's own, the shell's clips as short silent files, virtual time and
// one seeded random source. The test plays the shell's part through the hub; coins are dragged by real pointers
// through the engine's canvas input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/anim/Tween.h"
#include "games/mini/common/tests/MiniGameSupport.h"
#include "games/mini/pennyvault/CPCoin.h"
#include "games/mini/pennyvault/CPConfigManager.h"
#include "games/mini/pennyvault/CPGameConstants.h"
#include "games/mini/pennyvault/CPGamePlayController.h"
#include "games/mini/pennyvault/CPGameManager.h"
#include "games/mini/pennyvault/CPScoreAndMiniObjectiveHandler.h"
#include "games/mini/pennyvault/CPUIManager.h"
#include "games/mini/pennyvault/PennyvaultScene.h"

namespace jollivo::pennyvault::testing {

using common::testing::kFrame;
using common::testing::kVsPlayer;
using common::testing::MatchEnd;
using P = CPParticipantType;

// One five-coin, two two-coins, two one-coins; two stars win; pattern 0 is the one drawn.
inline constexpr const char* kTestConfig =
    R"({"sess_time": 60, "five_con_no": 1, "two_con_no": 2, "one_con_no": 2, "targt_scor": 2,)"
    R"( "patt_detls": [{"patt_id": 0, "item_detls": [{"item_id": 1, "item_cost": 3}, {"item_id": 2, "item_cost": 4},)"
    R"( {"item_id": 3, "item_cost": 5}]}, {"patt_id": 1, "item_detls": [{"item_id": 4, "item_cost": 9}]}]})";

class PennyvaultTest : public common::testing::MiniGameTest<CPGamePlayController> {
 protected:
  static constexpr int kFinger = 41, kOtherFinger = 42;
  static constexpr float kCentre = 360;  // the board's middle on a 720-pixel-wide screen

  PennyvaultTest()
      : MiniGameTest({.sounds = R"({"correctSound": "correct", "miniObjectiveWinClip": "objective"})",
                      .resources = "Pennyvault",
                      .config = CPGameConstants::kConfigFilePathKey,
                      .seed = 6363}) {
    writeConfig(kTestConfig);
  }
  ~PennyvaultTest() override {
    CPGamePlayController::DestroyAllSingletonInstances();
  }

  CPUIManager& screen() { return *game->gameObject().getComponent<CPUIManager>(); }
  CPScoreAndMiniObjectiveHandler& rules() { return CPScoreAndMiniObjectiveHandler::Instance(); }
  CPGameState state() { return CPGameManager::Instance().GetGameState(); }

  // The scene on its first frame, the match started as the shell's GO screen starts it.
  void build() {
    BuildPennyvaultScene(/*withShell=*/false);
    firstFrame();
  }
  // Runs until the objective's coins are dealt (the player's panel has appeared).
  void toDeal() {
    for (int i = 0; i < 120 && !dealt(); ++i) engine.runFrames(1, kFrame);
    ASSERT_TRUE(dealt());
  }
  bool dealt() { return screen().mPlayerObjectiveCost->gameObject().activeSelf(); }
  void startAndDeal() {
    build();
    start();
    toDeal();
  }
  // The scene taken down (its end drops the game's singletons) and built again.
  void rebuild() {
    engine::destroy(game->mCoinHolder->transform().parent()->gameObject());
    engine::destroy(game->gameObject());
    engine.runFrames(1, kFrame);
    ends.clear();
    errors.clear();
    build();
  }
  // A scene of its own for each case of a table.
  void fresh() {
    if (game)
      rebuild();
    else
      build();
  }

  // The dealt coins, in the holder's order.
  std::vector<CPCoin*> coins() {
    std::vector<CPCoin*> all;
    engine::Transform& holder = game->mCoinHolder->transform();
    for (int i = 0; i < holder.childCount(); ++i)
      if (engine::Handle<CPCoin> coin = holder.child(i)->gameObject().getComponent<CPCoin>()) all.push_back(coin.get());
    return all;
  }
  // A coin of that value lying in the pile (not in a tray).
  CPCoin& pileCoin(int value) {
    for (CPCoin* coin : coins()) {
      const engine::Vector3 at = coin->transform().position();
      if (coin->mCoinValue == value && !CPCoin::Holds(coin->mPlayerSinkBoundary, {at.x, at.y}) &&
          !CPCoin::Holds(coin->mOpponentSinkBoundary, {at.x, at.y}))
        return *coin;
    }
    throw std::logic_error("no such coin in the pile");
  }
  static engine::Vector2 at(const CPCoin& coin) {
    const engine::Vector3 p = coin.transform().position();
    return {p.x, p.y};
  }
  engine::Vector2 trayPoint(P side, float dx = 0) {
    return {kCentre + dx, side == P::ePlayer ? kPlayerTrayY : kOpponentTrayY};
  }
  static constexpr engine::Vector2 kPileSpot{kCentre - 200, 800};  // in the play box, in no tray

  // A finger takes the coin (brought to the top, so the press finds it), moves past the drag
  // threshold, goes to `to` and lifts there: one frame for each step.
  void drag(CPCoin& coin, engine::Vector2 to, int finger = kFinger) {
    coin.transform().setAsLastSibling();
    engine.runFrames(1, kFrame);  // its hit area follows
    const engine::Vector2 from = at(coin);
    engine::Input::injectPointerDown(finger, from);
    engine.runFrames(1, kFrame);
    engine::Input::injectPointerMove(finger, {from.x + 30, from.y});
    engine.runFrames(1, kFrame);
    engine::Input::injectPointerMove(finger, to);
    engine.runFrames(1, kFrame);
    engine::Input::injectPointerUp(finger, to);
    engine.runFrames(1, kFrame);
  }
  int total(P side) { return side == P::ePlayer ? rules().GetCurrentPlayerCoinTrayValue() : rules().GetCurrentOpponentCoinTrayValue(); }
  bool shown(const engine::Handle<engine::GameObject>& object) { return object->activeSelf(); }
  // A side's tray brought to the price from the pile, 5s, 2s and 1s as they fit.
  void buy(P side, int finger = kFinger) {
    const int price = CPGameManager::Instance().GetCostForCurrentMiniObjective();
    for (int value : {5, 2, 1})
      while (total(side) + value <= price && state() == CPGameState::eGamePlaying)
        drag(pileCoin(value), trayPoint(side), finger);
  }

  common::testing::LoggedSteps ftue;
};

}  // namespace jollivo::pennyvault::testing
