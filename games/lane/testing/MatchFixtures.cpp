// The match tests' fixture: set-up and tear-down with the app's facade, compiled once.
#include "games/lane/tests/match_support.h"

#include "devserver/api/PlayerStore.h"
#include "engine/SourceTree.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/FacadeParts.h"

namespace jollivo::lane::testing {

MatchTest::MatchTest() = default;
MatchTest::~MatchTest() = default;

void MatchTest::SetUp() {
  // The base set-up comes first, because the steps below need its running backend and its resource
  // folder.
  LaneTest::SetUp();
  CopyAtlases();
  engine::Application::setScreenSize(720, 1280);
  WriteData("Hornclash/Config", kMatchTuning);
  SetTimeOfDay(kMorning);
  // A fixed seed makes the engine's random draws repeat from run to run.
  engine::Random::seed(7);
  facade = std::make_unique<quenbrook::ShellFacade>(quenbrook::ShellFacadeParts());
  UseShippedArenaRules();
  LoadItem();
  PastTheTutorials();
  PlayerProfile::isLiveMode = false;
  PlayerProfile::isAIMode = false;
  PlayerProfile::round_type = "vs_player";
  RegisterLaneScenes();
  KeepAppShellLayer();
}

// Writes tt 2 and xp 10 into the server's record, then calls HeldRecord again before checking the
// mode. A failed assertion here leaves only this helper, and SetUp carries on.
void MatchTest::PastTheTutorials() {
  HeldRecord();
  api.player->ChangeRecord(me, PlayerProfile::app_code, [](api::PlayerGame& record) {
    (*record.mutable_stats())["tt"].set_intvalue(2);
    (*record.mutable_stats())["xp"].set_intvalue(10);
    return api::SUCCESS;
  });
  HeldRecord();
  ASSERT_FALSE(PlayerProfile::isTutorailMode());
}

void MatchTest::TearDown() {
  engine::SceneManager::loadScene("Empty");
  engine.step(kFrame);
  // The host object is still there after the change of scene, so it is destroyed by hand.
  if (auto host = MyGameManager::Instance()) engine::destroyImmediate(host->gameObject());
  engine.step(kFrame);
  facade.reset();
  // Time scale, frame rate and the momentum flag are global, so a test's changes would otherwise
  // reach the next one.
  engine::Time::setTimeScale(1);
  engine::Application::setTargetFrameRate(60);
  Hornclash::GameConfig::isMomentumOn = true;
  LaneTest::TearDown();
}

}  // namespace jollivo::lane::testing
