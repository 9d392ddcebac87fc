// The match shell fixture's set-up and tear-down, compiled once for every test that uses it.
#include "games/mini/common/tests/MatchShellFixture.h"

#include <chrono>
#include <string>
#include <thread>

#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/anim/Tween.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Root.h"
#include "framework/JsonText.h"
#include "games/mini/common/MatchReporting.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "ui/tests/game_overlays_support.h"

namespace jollivo::common::testing {

MatchShell::MatchShell() = default;
MatchShell::~MatchShell() = default;

// Builds the shell from the backend outwards: client and reporter, player settings, sound files,
// then the UI tree with its overlays, and last the analytics listener.
void MatchShell::SetUp() {
  GameStandIn::SetUp();
  // Asks the loader when called, because tests load their game after set-up. It is set before env
  // goes to the client and the reporter.
  env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
  matchClient = std::make_unique<quenbrook::QBMatchManager>(channel, env);
  // Built over matchClient, so it is created after it and reset before it in TearDown.
  matchReporter.emplace(*matchClient, env);
  quenbrook::PlayerProfile::SetId(me);
  // The switches are the player's, kept for the run: every test starts with both on.
  quenbrook::PlayerProfile::SetIsSoundOn(true);
  quenbrook::PlayerProfile::SetIsSoundFXOn(true);
  // Each name used here has a matching .wav written by the loop below.
  folders.writeResource("Jollivo/Config/sounds_config",
                        R"({"buttonClick":"click","winSound":"win","background_Clip":"music"})");
  for (const char* clip : {"click", "win", "music"})
    folders.write(folders.resources / "Jollivo/Sounds" / (std::string(clip) + ".wav"), engine::testing::wav(0.2));

  engine::Application::setScreenSize(1080, 1920);
  Handle<GameObject> uiRoot = GameObject::create("UI Root");
  uiRoot->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  uiRoot->addComponent<engine::Camera>()->orthographicSize = 1;
  uiRoot->addComponent<engine::ui::UICamera>();
  popups = uiRoot->addComponent<quenbrook::ui::PopupManager>();
  using namespace quenbrook::home::testing;
  popups->GameStartScreen = BuildStartOverlay("Start", *uiRoot);
  popups->GameStartScreen_Landscape = BuildStartOverlay("StartLandscape", *uiRoot);
  popups->GameEndScreen = BuildEndOverlay("End", *uiRoot);
  popups->GameEndScreen_Landscape = BuildEndOverlay("EndLandscape", *uiRoot);

  // The handler captures this; the id is kept so that TearDown can remove it before the fixture
  // goes.
  events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        // Copied: one map travels on through a round's events.
        logged.push_back({name, params ? vintor::ParseJson(vintor::Util::SerializeToString(params)).object()
                                       : vintor::JsonObject::make()});
      });
  // Sounds from set-up must not count in a test's play log.
  engine::AudioSource::clearPlayLog();
}

// Takes the listener off first, then the reporter before the client it refers to. Tweens and time
// scale are reset because a test may end with a pulse running or the game paused.
void MatchShell::TearDown() {
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events);
  JV_MatchEndAPI::DestroyInstance();
  matchReporter.reset();
  matchClient.reset();
  quenbrook::GameLoader::Reset();
  engine::anim::killAll();
  engine::Time::setTimeScale(1);
  GameStandIn::TearDown();
}

// Any positive time gives at least one frame: Run(kFrame) steps exactly once. The short real sleep
// lets the server's replies arrive, which stepping engine time alone would not.
void MatchShell::Run(double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
    engine.step(kFrame);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace jollivo::common::testing
