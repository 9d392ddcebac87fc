#pragma once
// A mini-game scene as the app holds one, against the backend stand-in over TLS: the popup
// layer with both start and end overlays (portrait and landscape), the match shell with its
// GO screen, pause menu, switches, particles and session timer, and the probe game, a game of
// no rules that asks for its opponent when its scene starts, starts the session timer when
// its round starts and ends when the test says so. The match manager reports to the stand-in
// as the loaded game's code; analytics events are heard as the providers would get them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/tests/GameStandIn.h"
#include "base/profile/PlayerProfile.h"
#include "devserver/api/MatchService.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Root.h"
#include "framework/JsonText.h"
#include "framework/UtilJson.h"
#include "framework/tests/AppFolders.h"
#include "calls/QBAudioCallButton_EngineUI.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/common/InstructionManager.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/common/MatchReporting.h"
#include "games/mini/common/SessionTimeHandler.h"
#include "shell/analytics/GameAnalyticsManager.h"
#include "shell/game/GameLoader.h"
#include "ui/popups/PopupManager.h"
#include "ui/tests/game_overlays_support.h"

namespace jollivo::common::testing {

using engine::GameObject;
using engine::Handle;

// A game that plays no rules: it asks for its opponent as its scene starts, runs the
// session timer from its round's start, and ends when told.
class ProbeGame : public engine::Behaviour {
 public:
  static constexpr int kSessionSeconds = 60;
  bool hasBot = true;
  Handle<GameObject> canvas;
  std::vector<JVGamePlayMode> rounds;
  int replays = 0, pauses = 0, intermediates = 0;

  void Finish(bool won, bool tie) {
    GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
    hub.TriggerStopSessionTimerEvent();
    auto values = vintor::JsonObject::make();
    values->set("probe_moves", 3);
    hub.TriggerEndTheGameEvent(won, tie, values);
  }

 protected:
  void OnEnable() override {
    GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
    started_.Add(hub.StartTheGameEvent, [this](JVGamePlayMode mode) {
      rounds.push_back(mode);
      GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(kSessionSeconds);
    });
    replayed_.Add(hub.ReplayButtonClickEvent, [this] { ++replays; });
    paused_.Add(hub.PauseButtonClickEvent, [this] { ++pauses; });
    intro_.Add(hub.IntermediateScreenEvent, [this](JVGamePlayMode) { ++intermediates; });
  }
  void OnDisable() override {
    started_.Remove();
    replayed_.Remove();
    paused_.Remove();
    intro_.Remove();
  }
  void Start() override { GamesCommonEventHandler::Instance().TriggerShowOpponentSelectionScreenEvent(hasBot, {canvas}); }

 private:
  HubSubscription<JVGamePlayMode> started_, intro_;
  HubSubscription<> replayed_, paused_;
};

// Builds the probe game's scene: the shell with every reference set, and the game.
inline Handle<ProbeGame> BuildProbeScene(bool hasBot = true) {
  Handle<GameObject> root = GameObject::create("ProbeScene");
  using quenbrook::home::testing::Child;
  using quenbrook::home::testing::Tappable;
  Handle<InstructionManager> shell = root->addComponent<InstructionManager>();
  Handle<GameObject> timer = Child("Timer", *root);
  shell->mSessionTimeHandler = timer->addComponent<SessionTimeHandler>();
  shell->mSessionTimeHandler->mSessionTimerText = timer->addComponent<engine::ui::Label>();
  shell->mGoScreenRoot = Child("GoScreen", *root);
  shell->mPlayerGoImage = Child("PlayerGo", *shell->mGoScreenRoot);
  shell->mOpponentGoImage = Child("OpponentGo", *shell->mGoScreenRoot);
  shell->mPlayerGoOverlayImage = Child("PlayerGoOverlay", *shell->mGoScreenRoot);
  shell->mOpponentGoOverlayImage = Child("OpponentGoOverlay", *shell->mGoScreenRoot);
  shell->mPlayerGoImage->transform().setLocalPosition({2000, 0, 0});
  shell->mOpponentGoImage->transform().setLocalPosition({-2000, 0, 0});
  shell->mPauseScreen = Child("PauseMenu", *root);
  shell->mPauseScreen->transform().setLocalPosition({-2000, 0, 0});
  auto button = [](const std::string& name, GameObject& parent) {
    return Tappable(name, parent)->getComponent<engine::ui::Button>();
  };
  shell->mHomeButton_Pause = button("Home", *shell->mPauseScreen);
  shell->mReplayButton_Pause = button("Replay", *shell->mPauseScreen);
  shell->mSettingBtn = button("Settings", *shell->mPauseScreen);
  shell->mSettingBtnHolder = Child("MusicControls", *shell->mPauseScreen);
  shell->mBgMusicButton = button("Music", *shell->mSettingBtnHolder);
  shell->mSFXSoundButton = button("Effects", *shell->mSettingBtnHolder);
  shell->mBgMusicDisableIcon = Child("MusicOff", shell->mBgMusicButton->gameObject());
  shell->mSFXDisableIcon = Child("EffectsOff", shell->mSFXSoundButton->gameObject());
  shell->mPauseButton = button("Pause", *root);
  Handle<GameObject> particles = Child("WinParticles", *root);
  shell->mWinParticles = particles->addComponent<engine::anim::ParticleSystem>();
  particles->setActive(false);
  Handle<GameObject> call = Child("CallButton", *root);
  shell->mAudioCallButton = call->addComponent<quenbrook::QBAudioCallButton_EngineUI>();

  Handle<ProbeGame> game = root->addComponent<ProbeGame>();
  game->hasBot = hasBot;
  game->canvas = Child("GameHud", *root);
  return game;
}

class MatchShell : public quenbrook::testing::GameStandIn {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr const char* kCode = "jv_probe";

  void SetUp() override {
    GameStandIn::SetUp();
    env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
    matchClient = std::make_unique<quenbrook::QBMatchManager>(channel, env);
    quenbrook::QBGameMatchManager::SetInstance(std::make_unique<quenbrook::QBGameMatchManager>(*matchClient, env));
    quenbrook::PlayerProfile::SetId(me);
    // The switches are the player's, kept for the run: every test starts with both on.
    quenbrook::PlayerProfile::SetIsSoundOn(true);
    quenbrook::PlayerProfile::SetIsSoundFXOn(true);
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

    events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          // Copied: one map travels on through a round's events.
          logged.push_back({name, params ? vintor::ParseJson(vintor::Util::SerializeToString(params)).object()
                                         : vintor::JsonObject::make()});
        });
    engine::AudioSource::clearPlayLog();
  }

  void TearDown() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events);
    JV_MatchEndAPI::DestroyInstance();
    quenbrook::QBGameMatchManager::DestroyInstance();
    matchClient.reset();
    quenbrook::GameLoader::Reset();
    engine::anim::killAll();
    engine::Time::setTimeScale(1);
    GameStandIn::TearDown();
  }

  // Frames until the stand-in has heard `ends` match ends in all.
  bool AwaitEnds(size_t ends) {
    return Pump([&] {
      size_t n = 0;
      for (const Reported& r : Ledger()) n += r.ends.size();
      return n >= ends;
    });
  }
  static int64_t IntStat(const api::RoundStats& round, const std::string& key) {
    auto found = round.stats().find(key);
    return found == round.stats().end() ? -1 : found->second.intvalue();
  }

  // The texts of one parameter over the logged events of that name (suffix), in order.
  std::vector<std::string> Logged(const std::string& eventSuffix, const std::string& parameter) const {
    std::vector<std::string> texts;
    for (const auto& [name, params] : logged)
      if (name.ends_with(eventSuffix))
        texts.push_back(params->find(parameter) ? vintor::ValueText(*params->find(parameter)) : "<none>");
    return texts;
  }

  void Tap(const Handle<GameObject>& object) { object->getComponent<engine::ui::Button>()->click(); }
  void Tap(const Handle<engine::ui::Button>& button) { button->click(); }
  // Frames over `seconds` of unscaled time, replies from the server let in between.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      engine.step(kFrame);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  vintor::testing::AppFolders folders;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  Handle<quenbrook::ui::PopupManager> popups;
  std::vector<std::pair<std::string, vintor::JsonObjectPtr>> logged;
  uint64_t events = 0;
};

}  // namespace jollivo::common::testing
