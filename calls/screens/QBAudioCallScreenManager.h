#pragma once
// The call UI manager itself: ties the floating call button to the call panel. A tap on the
// button opens or closes the panel; the button shows once a registered player reaches the
// screens; the panel is fitted to a loaded game's orientation and to the button's side, hidden
// when voice chat is switched off, and the call-usage analytics are logged as a call starts
// running. Pausing the app re-asks the backend about the call; resuming switches voice back on.
//
// Guarantees:
// - The panel is open exactly while the button is selected, whoever taps it; only voice chat
//   switched off hides it without a tap, leaving IsAudioUIOpen true until the next one.
// - Each status of the current call counts once per change; the cohorts once per install.
//
//   manager->m_AudioMainView = panel;  manager->m_AudioCallButton = button;   // before it starts
//
// Main thread only; a scene component, registered as the call UI manager when it wakes.
#include <memory>
#include <optional>
#include <string>

#include "calls/QBAudioCallUIManager.h"
#include "calls/screens/ListenerSet.h"
#include "calls/screens/QBAudioCallButton.h"
#include "calls/screens/QBAudioCallMainView.h"
#include "shell/catalogue/GameItem.h"

namespace quenbrook {

class QBAudioCallScreenManager : public QBAudioCallUIManager {
 public:
  // The widest the panel gets beside a landscape game, in UI units.
  static constexpr int kLandscapePanelWidth = 720;

  engine::Handle<QBAudioCallMainView> m_AudioMainView;
  engine::Handle<QBAudioCallButton> m_AudioCallButton;

  bool IsAudioUIOpen() const override { return _isAudioUIOpen; }
  void CloseAudioUI() override;
  void OpenAudioCallUIFromCallBuzzToolTip() override;
  void OnCallButtonClick(bool isSelected);
  void Initialize();
  void SetUpVoiceChat();
  void AdjustMainViewBoundary(bool isLandscape);
  void CheckScreenModeAndSetCallButtonPosition(bool isInLandScapeMode);
  void MoveCallButtonToTopRightCorner();
  // The button to the safe corner of the scene just loaded, or of the screen it shows now
  // (CallButtonPlaces.h).
  void PlaceCallButtonFor(const std::string& scene);
  void PlaceCallButtonFor(const std::string& scene, ScreenType screen);
  // The game's screen that shows now, kept until it is gone or another scene loads.
  void PlaceCallButtonForGameScreen(const std::string& screen) override;

 protected:
  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnCallStateChanged(const std::string& groupId, QBAudioCallStatus status);
  void OnGameLoaded(const std::shared_ptr<GameItem>& game);
  void OnGameUnLoaded();
  // The open panel's top edge in viewport units, in portrait; none beside a landscape game.
  std::optional<float> PanelTop() const;

  bool _isAudioUIOpen = false;
  QBAudioCallInitStatus _initStatus = QBAudioCallInitStatus::None;
  QBAudioCallStatus _callStatus = QBAudioCallStatus::None;
  std::shared_ptr<GameItem> _currentGame;
  uint64_t sceneLoaded_ = 0;
  // The screen the scene shows, as its screen manager last said; none since a scene loaded.
  ScreenType screen_ = ScreenType::None;
  // The game's own screen that named itself; "" since a scene loaded.
  std::string gameScreen_;
  ListenerSet listeners_;
};

}  // namespace quenbrook
