#pragma once
// The headless match: the game's scene built by code, a configuration of the test's own among
// the resources (Tobble's figure as it ships), the shell's clips as short silent files,
// virtual time and one seeded random source. The test plays the shell's part through the hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "games/mini/common/tests/MiniGameSupport.h"
#include "games/mini/genieflip/GFBotManager.h"
#include "games/mini/genieflip/GFConfigManager.h"
#include "games/mini/genieflip/GFGameManager.h"
#include "games/mini/genieflip/GFGamePlayManager.h"
#include "games/mini/genieflip/GFUIManager.h"
#include "games/mini/genieflip/GenieflipScene.h"

namespace jollivo::genieflip::testing {

using common::testing::kFrame;
using common::testing::kVsBot;
using common::testing::kVsPlayer;
using common::testing::MatchEnd;

// A session long enough for any test, wishes that change after 3 s, and a bot that always
// misses unless a test says otherwise.
inline constexpr const char* kDocument =
    R"({"session_tm": 120, "wish_dur": 3, "score_target": 3, "bot_data": {)"
    R"("esy_bt": {"crct_prob": 0, "wrng_prob": 0, "min_tim": 1, "max_tim": 1, "totl_attm": 30},)"
    R"("med_bt": {"crct_prob": 0, "wrng_prob": 0, "min_tim": 1, "max_tim": 1, "totl_attm": 30},)"
    R"("hrd_bt": {"crct_prob": 0, "wrng_prob": 0, "min_tim": 1, "max_tim": 1, "totl_attm": 30}}})";

class GenieflipTest : public common::testing::MiniGameTest<GFGamePlayManager> {
 protected:
  GenieflipTest()
      : MiniGameTest({.sounds = R"({"correctSound": "correct", "wrongClip": "wrong"})",
                      .resources = "Genieflip",
                      .config = "Genieflip/Config/genieflip_config",
                      .seed = 6222}) {
    writeConfig(kDocument);
  }
  ~GenieflipTest() override {
    DestroyAllSingletonInstances();
  }


  // The scene on its first frame: the configuration read and the shell asked for an opponent.
  void build() {
    BuildGenieflipScene(/*withShell=*/false);
    firstFrame();
    screen = GFUIManager::instance;
    ASSERT_TRUE(screen);
  }
  // Runs until the wish shows in the bubble (Tobble waits for it), at most `seconds`.
  bool toWish(double seconds = 10) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (wishShown()) return true;
      engine.runFrames(1, kFrame);
    }
    return wishShown();
  }
  bool wishShown() {
    return game->mTobbleWishBubble->gameObject().activeSelf() &&
           GFGameManager::Instance().mTobbleState == GFTobbleState::eWaitingForWish;
  }
  void runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < int(seconds * 60) && !done(); ++i) engine.runFrames(1, kFrame);
  }

  GFWishItem wish() { return GFGameManager::Instance().GetCurrentWish(); }
  GFWishItem other(GFWishItem item) { return static_cast<GFWishItem>((static_cast<int>(item) + 1) % 4); }
  engine::Handle<engine::ui::Button> button(bool nearRow, GFWishItem item) {
    return screen->Buttons(nearRow)[static_cast<size_t>(item)];
  }
  // A real tap on the button: a pointer down and up on it through the UI camera (two frames).
  // False when something over it (its row's blocker) took the tap.
  bool tap(bool nearRow, GFWishItem item) {
    try {
      ui.click(engine::Handle<engine::GameObject>(&button(nearRow, item)->gameObject()));
      return true;
    } catch (const engine::ui::testing::DriverError&) {
      return false;
    }
  }
  // Grants the wish from the near (or far) row and waits for the next one, or the end.
  void grant(bool nearRow) {
    tap(nearRow, wish());
    runUntil([&] { return wishShown() || !ends.empty(); }, 5);
  }
  int32_t step() { return GFGameManager::Instance().mTobbleCurrentPosIndex; }
  engine::Vector3 tobble() { return game->mTobble->transform().position(); }
  engine::Vector3 at(const engine::Handle<engine::GameObject>& spot) { return spot->transform().position(); }

  engine::Handle<GFUIManager> screen;
  common::testing::LoggedSteps ftue;
};

}  // namespace jollivo::genieflip::testing
