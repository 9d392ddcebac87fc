#pragma once
// The headless match: the game's scene built by code on a ring of the test's size, a level
// catalogue of the test's own in the data folder, the game's shipped runners, the shell's
// clips as short silent files, virtual time and one seeded random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "games/mini/common/tests/MiniGameSupport.h"
#include "games/mini/scurrier/ArcScript.h"
#include "games/mini/scurrier/GameManager.h"
#include "games/mini/scurrier/LevelValues.h"
#include "games/mini/scurrier/ScurrierBot.h"
#include "games/mini/scurrier/ScurrierJump.h"
#include "games/mini/scurrier/ScurrierScene.h"

namespace jollivo::scurrier::testing {

using common::testing::kFrame;
using common::testing::kVsBot;
using common::testing::kVsPlayer;
using common::testing::MatchEnd;
using common::testing::TapCounts;

// Five levels, ids 0 to 4, all with the same pattern.
inline std::string levelsOf(const std::string& pattern) {
  std::string doc = R"({"LevelValues": [)";
  for (int id = 0; id < 5; ++id)
    doc += std::string(id ? "," : "") + R"({"Id": )" + std::to_string(id) + R"(, "Speed": 1, "Pattern": ")" + pattern +
           R"("})";
  return doc + "]}";
}

class ScurrierTest : public common::testing::MiniGameTest<GameManager> {
 protected:
  // The game's shipped levels and runners; the data folder's levels are the test's own.
  ScurrierTest()
      : MiniGameTest({.sounds = R"({"correctSound": "correct", "wrongClip": "wrong", "scurrierBiteClip": "bite"})",
                      .resources = "ScurrierRun",
                      .width = 1080,
                      .height = 1920,
                      .seed = 6011}) {
    LevelValuesManager::Instance()->Clear();
  }
  ~ScurrierTest() override { LevelValuesManager::Instance()->Clear(); }

  // The data folder's copy of the catalogue, which wins over the shipped one.
  void writeLevels(const std::string& document) {
    LevelValuesManager::Instance()->Clear();  // the next Instance() reads the new copy
    errors.clear();
    folders.writeData("ScurrierRun/LevelValues", document);
  }

  // The scene on its first frame: the ring is built and the game waits for its start.
  // The test plays the shell's part through the hub.
  void build(int arcs) {
    BuildScurrierScene(arcs, /*withShell=*/false);
    firstFrame();
  }

  ArcScript& arc(int i) { return game->ArcAt(i); }
  int colourOf(int i) { return static_cast<int>(arc(i).MyArcColor); }
  // The colour of the player's next arc.
  int right(int player) {
    const int counter = player == 1 ? game->ListCounter_Player1 : game->ListCounter_Player2;
    return colourOf(counter % game->ArcCount());
  }
  int wrong(int player) { return (right(player) + 1) % 3; }
  ScurrierJump& button(int player, int colour) { return *game->Row(player)[colour]; }
  bool interactable(int player, int colour) {
    return button(player, colour).getComponent<engine::ui::Button>()->isEnabled();
  }
  // A real tap on the button: a pointer down and up on it through the UI camera.
  void tap(int player, int colour) { ui.click(engine::Handle<engine::GameObject>(&button(player, colour).gameObject())); }
  engine::Handle<ArcScript> runnerArc(int player) {
    return (player == 1 ? game->Player_1Ball : game->Player_2Ball)->getComponentInParent<ArcScript>();
  }
};

}  // namespace jollivo::scurrier::testing
