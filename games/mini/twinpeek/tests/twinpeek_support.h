#pragma once
// The headless match: the game's scene built by code, a configuration of the test's own among
// the resources, the shell's clips as short silent files, virtual time and one seeded random
// source. The test plays the shell's part through the hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "games/mini/common/tests/MiniGameSupport.h"
#include "games/mini/twinpeek/Draggable.h"
#include "games/mini/twinpeek/GameManager.h"
#include "games/mini/twinpeek/TPConfigManager.h"
#include "games/mini/twinpeek/TwinpeekBot.h"
#include "games/mini/twinpeek/TwinpeekScene.h"

namespace jollivo::twinpeek::testing {

using common::testing::kFrame;
using common::testing::kVsBot;
using common::testing::kVsPlayer;
using common::testing::MatchEnd;

inline constexpr const char* kBotLevels =
    R"({"bot_data": {"esy_bot": {"count": 3, "speed": 1, "delay": 0.5},)"
    R"( "med_bot": {"count": 3, "speed": 1, "delay": 0.5}, "hrd_bot": {"count": 3, "speed": 1, "delay": 0.5}}})";

class TwinpeekTest : public common::testing::MiniGameTest<GameManager> {
 protected:
  TwinpeekTest()
      : MiniGameTest({.sounds = R"({"correctSound": "correct", "wrongClip": "wrong"})",
                      .config = TPConfigManager::kResourceName,
                      .seed = 6111}) {
    writeConfig(kBotLevels);
  }
  ~TwinpeekTest() override {
    TPConfigManager::DestroyInstance();
  }

  // The scene on its first frame: the cups know their slots and the game waits for its start.
  void build() {
    BuildTwinpeekScene(/*withShell=*/false);
    firstFrame();
  }
  // Runs to the next opening of the guess phase's taps (of row 1, the human's in a bot match).
  void toTaps() {
    for (int i = 0; i < 60 * 40 && game->GameState == GameManager::State::Guess && tapsOpen(true); ++i)
      engine.runFrames(1, kFrame);
    for (int i = 0; i < 60 * 40 && !(game->GameState == GameManager::State::Guess && tapsOpen(true)); ++i)
      engine.runFrames(1, kFrame);
    ASSERT_TRUE(tapsOpen(true));
  }
  void toDrags() {
    for (int i = 0; i < 60 * 40 && !game->canDrag; ++i) engine.runFrames(1, kFrame);
    ASSERT_TRUE(game->canDrag);
  }
  Draggable& cup(bool p1, int index) { return *game->Row(p1)[static_cast<std::size_t>(index)]; }
  // The cup of a row standing on a slot.
  Draggable& onSlot(bool p1, int slot) {
    for (const auto& c : game->Row(p1))
      if (c->CupID == slot) return *c;
    throw std::logic_error("no cup on that slot");
  }
  Draggable& heartCup(bool p1) { return *(p1 ? game->P1_MasterCup : game->P2_MasterCup); }
  Draggable& wrongCup(bool p1) { return onSlot(p1, heartCup(p1).CupID == 0 ? 2 : 0); }
  bool tapsOpen(bool p1) { return cup(p1, 0).interactable; }
  // A real tap on the cup: a pointer down and up on it through the UI camera.
  void tap(Draggable& c) { ui.click(engine::Handle<engine::GameObject>(&c.gameObject())); }
  // A finger's drag of the cup by `delta` UI units over `frames` frames, released at the end.
  void drag(Draggable& c, engine::Vector2 delta, int frames = 10, bool release = true) {
    c.OnDragStart();
    for (int i = 0; i < frames; ++i) {
      c.OnDrag({delta.x / float(frames), delta.y / float(frames)});
      engine.runFrames(1, kFrame);
    }
    if (release) c.OnDragEnd();
  }

  common::testing::LoggedSteps ftue;
};

}  // namespace jollivo::twinpeek::testing
