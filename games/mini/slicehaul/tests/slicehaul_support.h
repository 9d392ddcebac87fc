#pragma once
// The headless match: the game's scene built by code, the shipped worms and a configuration of
// the test's own among the resources, the shell's clips as short silent files, virtual time
// and one seeded random source. The test plays the shell's part through the hub, and drags
// with real fingers through the UI camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/ui/testing/Driver.h"
#include "framework/LocalStorage.h"
#include "games/mini/common/tests/MiniGameSupport.h"
#include "games/mini/slicehaul/SHConfigManager.h"
#include "games/mini/slicehaul/SHGameManager.h"
#include "games/mini/slicehaul/SHGamePlayController.h"
#include "games/mini/slicehaul/SHItemGenerator.h"
#include "games/mini/slicehaul/SHParticipantPizzaPlate.h"
#include "games/mini/slicehaul/SHSpawnItem.h"
#include "games/mini/slicehaul/SHWormGenerator.h"
#include "games/mini/slicehaul/SlicehaulScene.h"
#include "shell/game/GameLoader.h"

namespace jollivo::slicehaul::testing {

using common::JVParticipantType;
using common::testing::kFrame;
using common::testing::kVsBot;
using common::testing::kVsPlayer;
using engine::GameObject;
using engine::Handle;
using Side = JVParticipantType;
using Pos = SHPlatePosition;

// No worm comes unless a test asks for one: the spawn points lie far past any match.
inline constexpr const char* kConfig =
    R"({"session_tm": 60, "num_slice": 4, "unit_score": 5, "target_score": 3,
        "worm_data": [{"worm_id": "w_0", "dam_cnt": 1, "prob": 60}, {"worm_id": "w_1", "dam_cnt": 2, "prob": 40}],
        "worm_spawn": [{"min_in": 900, "max_in": 900}],
        "bot_details": {"esy_bt": {"min_del": 1, "max_del": 1}, "med_bt": {"min_del": 1, "max_del": 1},
                        "hrd_bt": {"min_del": 1, "max_del": 1}}})";

class SlicehaulTest : public common::testing::MiniGameTest<SHGamePlayController> {
 protected:
  SlicehaulTest()
      : MiniGameTest({.sounds = R"({"correctSound": "correct", "wrongClip": "wrong", "buttonClick": "click"})",
                      .resources = "Slicehaul",
                      .config = "Slicehaul/Config/slicehaul_config",
                      .seed = 6611}) {
    writeConfig(kConfig);
  }
  ~SlicehaulTest() override {
    SHConfigManager::DestroyInstance();
    SHGameManager::DestroyInstance();
    SHWormGenerator::DestroyInstance();
  }


  // The scene on its first frame: the configuration is read and the shell asked for the opponent.
  void build() {
    BuildSlicehaulScene(/*withShell=*/false);
    firstFrame();
  }
  // The start of a match as the shell raises it, run until the plates and first items are up.
  void start(common::JVGamePlayMode mode) {
    common::GamesCommonEventHandler::Instance().TriggerStartTheGameEvent(mode);
    run(0.6);
  }
  void run(double seconds) { engine.runFor(seconds, kFrame); }

  static SHGameManager& rules() { return SHGameManager::Instance(); }
  SHParticipantPizzaPlate& plate(Side side, int i) {
    const auto& holders = side == Side::ePlayer ? game->mPlayerPlateHolders : game->mOpponentPlateHolders;
    return *holders[size_t(i)]->transform().child(0)->gameObject().getComponent<SHParticipantPizzaPlate>();
  }
  SHItemGenerator& generator(Pos at) {
    return *game->mGeneratorPlateHolders[size_t(at)]->transform().child(0)->gameObject().getComponent<SHItemGenerator>();
  }
  // The item lying on a generator plate (the last one recorded there).
  SHSpawnItem* offered(Pos at) {
    SHSpawnItem* found = nullptr;
    for (const SHGeneratedSpawnItemDetail& d : rules().mGeneratedItemsList)
      if (d.mGeneratedPlatePos == at && d.mSpawnItemGO) found = d.mSpawnItemGO->getComponent<SHSpawnItem>().get();
    return found;
  }
  std::vector<std::string> offeredIds() {
    std::vector<std::string> ids;
    for (const SHGeneratedSpawnItemDetail& d : rules().mGeneratedItemsList) ids.push_back(d.mItemId);
    return ids;
  }
  // Puts a chosen item on a generator plate in place of what lies there, as the plate makes one.
  SHSpawnItem& offer(Pos at, const std::string& id) {
    if (SHSpawnItem* old = offered(at)) engine::destroyImmediate(old->gameObject());
    rules().RemoveGeneratedPizzaSliceOnPlacement(at);
    SHItemGenerator& plate = generator(at);
    Handle<SHSpawnItem> item;
    int32_t piece = 0;
    if (SHGameManager::ReadPieceId(id, piece)) {
      item = plate.InstaniatePizzaSlice(at, piece)->getComponent<SHSpawnItem>();
    } else {
      item = plate.mWormTemplate(*plate.mPlateImage);
      item->InitializeSpawnItem(id, at, SHSpawnItemType::eWorm);
    }
    rules().StoreReferenceForGeneratedItems(at, id, Handle<GameObject>(&item->gameObject()));
    run(0.7);  // past the pop-in
    return *item;
  }
  // The placement step a finger's drop ends in.
  void drop(SHSpawnItem& item, SHParticipantPizzaPlate& onto) {
    item.PlaceSpawnItemInPlate(onto.gameObject(), false);
    run(kFrame);
  }
  void fill(Side side, int i, std::initializer_list<const char*> ids) {
    for (const char* id : ids) drop(offer(Pos::eLeftPlate, id), plate(side, i));
  }
  std::vector<bool> shown(SHParticipantPizzaPlate& p) {
    std::vector<bool> slots;
    for (const Handle<GameObject>& s : p.mPizzaSlices) slots.push_back(s->activeSelf());
    return slots;
  }

  // --- fingers through the UI camera ---
  engine::Vector2 screenOf(const GameObject& object) { return engine::ui::testing::Driver::screenPoint(object); }
  void down(int finger, SHSpawnItem& item) {
    engine::Input::injectPointerDown(finger, screenOf(*item.mItemImage));
    engine.runFrames(1, kFrame);
  }
  // Moves a finger that is down to `to` in screen pixels, over `frames` frames.
  void moveTo(int finger, engine::Vector2 to, int frames = 6) {
    const engine::Vector2 from = engine::Input::pointerById(finger)->position;
    for (int i = 1; i <= frames; ++i) {
      engine::Input::injectPointerMove(finger, from + (to - from) * (float(i) / float(frames)));
      engine.runFrames(1, kFrame);
    }
    engine.runFrames(1, kFrame);  // the contacts of where it stopped
  }
  void up(int finger) {
    engine::Input::injectPointerUp(finger, engine::Input::pointerById(finger)->position);
    engine.runFrames(2, kFrame);
  }
  void dragOnto(int finger, SHSpawnItem& item, const GameObject& plateObject) {
    down(finger, item);
    moveTo(finger, screenOf(plateObject));
    up(finger);
  }

  common::testing::LoggedSteps ftue;
};

}  // namespace jollivo::slicehaul::testing
