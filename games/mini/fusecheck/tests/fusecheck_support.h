#pragma once
// The headless match: the game's scene built by code, its shipped resources with a
// configuration of the test's own, the shell's clips as short silent files, virtual time and one seeded random
// source. The test plays the shell's part through the hub, and swipes with a real finger
// through the UI's event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/ui/testing/Driver.h"
#include "games/mini/common/tests/MiniGameSupport.h"
#include "games/mini/fusecheck/FCConfigManager.h"
#include "games/mini/fusecheck/FCGameManager.h"
#include "games/mini/fusecheck/FCGamePlayController.h"
#include "games/mini/fusecheck/FCHintManager.h"
#include "games/mini/fusecheck/FCLocker.h"
#include "games/mini/fusecheck/FCSpawnItem.h"
#include "games/mini/fusecheck/FusecheckScene.h"

namespace jollivo::fusecheck::testing {

using common::testing::kFrame;
using common::testing::kVsPlayer;
using C = FCGameConstants;

inline constexpr const char* kConfig = R"({"session_tm": 60, "tar_scr": 5, "bomb_prob": 40})";
// Places in the game's root: well inside each area, and just outside the locker row.
inline constexpr engine::Vector2 kInPlayerArea{0, -450}, kInOpponentArea{0, 450};

// A finger on the screen, moved in the UI units of the game's root, one frame per move.
class Finger {
 public:
  static constexpr int kId = 7;

  Finger(engine::Engine& engine, const engine::GameObject& root) : engine_(engine), root_(root) {}

  void DownOn(const engine::GameObject& object) {
    at_ = engine::ui::testing::Driver::worldToScreen(root_, object.transform().position());
    engine::Input::injectPointerDown(kId, at_);
    engine_.runFrames(1, kFrame);
  }
  void MoveTo(engine::Vector2 local, int frames = 6) {
    const engine::Vector3 world = root_.transform().transformPoint({local.x, local.y, 0});
    const engine::Vector2 to = engine::ui::testing::Driver::worldToScreen(root_, world);
    const engine::Vector2 from = at_;
    for (int i = 1; i <= frames; ++i) {
      at_ = from + (to - from) * (float(i) / float(frames));
      engine::Input::injectPointerMove(kId, at_);
      engine_.runFrames(1, kFrame);
    }
  }
  void Up() {
    engine::Input::injectPointerUp(kId, at_);
    engine_.runFrames(1, kFrame);
  }
  // Down on the item, out to a place in the root, and up.
  void Swipe(const engine::GameObject& item, engine::Vector2 to) {
    DownOn(item);
    MoveTo(to);
    Up();
  }

 private:
  engine::Engine& engine_;
  const engine::GameObject& root_;
  engine::Vector2 at_;
};

// The item the board shows now (none between items).
inline engine::Handle<FCSpawnItem> ItemOnBoard() {
  engine::Handle<engine::GameObject> object = engine::GameObject::find(C::kSpawnItemName);
  return object ? object->getComponent<FCSpawnItem>() : engine::Handle<FCSpawnItem>();
}

// The area that gives the player the point for this item.
inline engine::Vector2 PlayersSide(FCSpawnItems item) {
  return item == FCSpawnItems::eGift ? kInPlayerArea : kInOpponentArea;
}

// An item has grown in its locker, not yet sent, and the match plays.
inline bool Playable() {
  engine::Handle<FCSpawnItem> item = ItemOnBoard();
  return FCGameManager::Instance().GetGameState() == FCGameState::ePlaying && item && !item->mIsAlreadySwiped &&
         item->transform().localScale().x >= 1;
}

class FusecheckTest : public common::testing::MiniGameTest<FCGamePlayController> {
 protected:
  FusecheckTest()
      : MiniGameTest({.sounds = R"({"correctSound": "correct", "wrongClip": "wrong"})",
                      .resources = "Fusecheck",
                      .config = C::kConfigFilePathKey,
                      .seed = 6411}) {
    writeConfig(kConfig);
  }
  ~FusecheckTest() override {
    FCConfigManager::DestroyInstance();
    FCGameManager::DestroyInstance();
    FCScoreAndSpawnManager::DestroyInstance();
    engine::LayerMask::resetNames();
    engine::Physics2D::resetLayerCollisions();
  }

  // The scene on its first frame: the configuration read, the shell asked for an opponent.
  void build() {
    BuildFusecheckScene(/*withShell=*/false);
    firstFrame();
    finger = std::make_unique<Finger>(engine, game->gameObject());
  }
  // Runs until an item has grown in its locker and the match plays.
  void toItem() { ASSERT_TRUE(engine.runUntil([] { return Playable(); }, 60 * 5)) << "an item comes"; }
  // The item now on the board swiped to the side that gives the player its point.
  void scoreForPlayer() {
    toItem();
    finger->Swipe(ItemOnBoard()->gameObject(), PlayersSide(ItemOnBoard()->mSpawnedItem));
  }
  int score(FCParticipantType who) { return FCScoreAndSpawnManager::Instance().GetCurrentScoreFor(who); }

  common::testing::LoggedSteps steps;
  std::unique_ptr<Finger> finger;
};

}  // namespace jollivo::fusecheck::testing
