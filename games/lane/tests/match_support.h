#pragma once
// The match scene headless, in virtual time at 1/45 s: the game's shipped catalogues with the
// tuning the match tests are written against, a player past the tutorials ("tt" 2), one seed,
// an injected time of day, and the mode flags of two players on one phone unless a test says
// else. Reporting goes over gRPC and TLS to the backend stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_BullScript.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/HC_TowerHealthScript.h"
#include "games/lane/match/HC_VsScreen.h"
#include "games/lane/match/HC_WinLosePopupScript.h"
#include "games/lane/match/InGameScene.h"
#include "games/lane/match/HC_SlotScript.h"
#include "games/lane/match/HC_MatchRoom.h"
#include "games/lane/match/MatchStubs.h"
#include "games/lane/tests/lane_support.h"

namespace quenbrook {
class ShellFacade;  // shell/FacadeParts.h, included by the fixtures' source only
}  // namespace quenbrook

namespace jollivo::lane::testing {

using engine::Handle;

// The tuning the match's numbers are given in.
inline constexpr const char* kMatchTuning = R"({"Config": [{"Id": "Cnfg_01", "waitingTimeToSpawnBull": 0.5,
  "timeToFillFullMana": 10, "playerHealth": 300, "manaGenRateIncByBaseHlth": 1.5, "manaGenRateIncAtPlrHlthLess": -1,
  "manaGenRateIncByBaseTime": 2, "manaGenRateIncAfterTime": 0, "boosterManaTime": 30, "boosterManaGenRateIncBy": 1.5,
  "gamePlayTime": 180, "overTime": 60, "towerHealth": "1000,1500,1000", "defaultManaSlotFill": 4}]})";

class MatchTest : public LaneTest {
 protected:
  static constexpr double kFrame = 1.0 / 45;
  // 09:30:00.000 local.
  static constexpr int64_t kMorning = 9 * 3'600'000 + 30 * 60'000;

  MatchTest();
  ~MatchTest() override;
  void SetUp() override;
  void TearDown() override;

  // The server's record registered from the seed, then moved past both tutorials, and held.
  void PastTheTutorials();
  void HeldRecord() {
    bool heard = false;
    HC_MatchEndAPI::Instance().HC_RegisterOrRestorePlayerGame([&](quenbrook::QBPlayerGamePtr) { heard = true; });
    ASSERT_TRUE(Pump([&] { return heard; }));
  }

  // The local time of day now (midnight UTC of the manual clock's date, plus `millis`).
  void SetTimeOfDay(int64_t millis) {
    auto& manual = static_cast<engine::ManualClock&>(engine::clock());
    manual.setUtcOffsetSeconds(0);
    manual.setUtcMillis(engine::ManualClock::kDefaultUtcMillis + millis);
  }

  void Frames(double seconds) {
    const int frames = int(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }

  // The match scene loaded and its first frames run, the versus intro cut short (unless
  // `cutIntro` is cleared): the countdown has started.
  void LoadMatch(bool cutIntro = true) {
    engine::SceneManager::registerScene("Empty", [] {});
    engine::SceneManager::loadScene(kInGameSceneName);
    engine.step(kFrame);
    engine.step(kFrame);
    if (auto loaded = HC_InGameManager::Instance(); cutIntro && loaded && loaded->vsScreen) loaded->vsScreen->StartTheGame();
    manager = HC_InGameManager::Instance();
    ASSERT_TRUE(manager) << "the scene's manager registered itself";
    blue = manager->PlayerScript;
    red = manager->OpponentScript;
  }

  // From the first frame to the clock's first tick (0.3 + 3 + 0.9 + 0.5 s of countdown).
  void PastCountdown() {
    for (int i = 0; i < 400 && !manager->IsCountdownDone(); ++i) engine.step(kFrame);
    ASSERT_TRUE(manager->IsCountdownDone());
    // The clock's first tick is due in the frame after.
    engine.step(kFrame);
  }

  Handle<HC_LaneScript> Lane(int id) { return blue->listLanes[size_t(id - 1)]; }

  // Touches on the shared phone, injected into the engine's input and taken by its event system.
  engine::Vector2 At(const engine::GameObject& object) {
    const engine::Vector3 screen = blue->_Camera->worldToScreenPoint(object.transform().position());
    return {screen.x, screen.y};
  }
  engine::Vector2 Slot(const Handle<HC_PlayerScript>& side, int i) { return At(side->listSlots[size_t(i)]->gameObject()); }
  engine::Vector2 Area(int lane, bool own = true, float dy = 0) {
    auto point = At(own ? *Lane(lane)->tr_MyCollider : *Lane(lane)->tr_OppCollider);
    return {point.x, point.y + dy};
  }

  void Tap(engine::Vector2 at, int id = 1) {
    engine::Input::injectPointerDown(id, at);
    engine.step(kFrame);
    engine::Input::injectPointerUp(id, at);
    engine.step(kFrame);
    engine.step(kFrame);
  }
  void Down(int id, engine::Vector2 at) {
    engine::Input::injectPointerDown(id, at);
    engine.step(kFrame);
  }
  // Moves in steps past the drag threshold, a frame each.
  void Move(int id, engine::Vector2 from, engine::Vector2 to) {
    for (int i = 1; i <= 4; ++i) {
      engine::Input::injectPointerMove(id, from + (to - from) * (float(i) / 4));
      engine.step(kFrame);
    }
  }
  void Up(int id, engine::Vector2 at) {
    engine::Input::injectPointerUp(id, at);
    engine.step(kFrame);
    engine.step(kFrame);
  }
  void Drag(engine::Vector2 from, engine::Vector2 to, int id = 1) {
    Down(id, from);
    Move(id, from, to);
    Up(id, to);
  }

  std::shared_ptr<Card> CardOf(const char* id) { return CardManager::GetCardById(id); }
  // A unit that waits far ahead of its release, at `y` on the lane.
  Handle<HC_BullScript> HeldUnit(int lane, bool isBlue, const char* id, float y) {
    Lane(lane)->AddBullInLane(CardOf(id), isBlue, LocalTimeOfDayMillis() + 3'600'000);
    auto unit = Lane(lane)->listOfBullInLane.back();
    unit->transform().setLocalPosition({0, y, HC_LaneScript::kObjectZ});
    return unit->getComponent<HC_BullScript>();
  }
  std::string Text(const Handle<engine::ui::Label>& label) { return label ? label->text() : "(none)"; }

  std::unique_ptr<quenbrook::ShellFacade> facade;
  Handle<HC_InGameManager> manager;
  Handle<HC_PlayerScript> blue, red;
};

}  // namespace jollivo::lane::testing
