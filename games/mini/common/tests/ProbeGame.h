#pragma once
// The probe game in the match shell, with its GO screen, pause menu, switches, particles and
// session timer: a game of no rules that asks for its opponent when its scene starts, starts
// the session timer when its round starts and ends when the test says so.
#include <vector>

#include "calls/QBAudioCallButton_EngineUI.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/common/InstructionManager.h"
#include "games/mini/common/SessionTimeHandler.h"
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

}  // namespace jollivo::common::testing
