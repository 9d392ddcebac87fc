#pragma once
// The floating call button: the head that opens and closes the call panel (its selected flag
// is the panel's open state) and shows the call at a glance: a look per call status, a ring
// while a call rings, ripples while another member speaks, a mic-off badge while my muted mic
// is on a call with the panel closed, and the speech bubble for the first-time explanation,
// invitations and joins.
//
// Guarantees:
// - Hidden by a vertical scale of 0 (and always while calls are off) it stays subscribed, so
//   its looks follow the call; only the bubble and the ring sound are held back.
// - The hang-up sound plays at most once per status change, never for the call's admin.
// - My own voice never animates it. The invitation names the caller as the push gives them,
//   as plain text.
//
//   button->Init([](bool selected) { /* open or close the panel */ });
//   button->SetScaleOfAudioCallButton(1);
//
// Main thread only; a scene component on the popup layer.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/calls/QBAudioCallManager.h"
#include "calls/screens/QBAudioCallDescPopUp.h"
#include "calls/screens/QBFloatingChatHead.h"
#include "engine/ui/Widget.h"

namespace quenbrook {

class QBAudioCallButton : public QBFloatChatToggle {
 public:
  static constexpr const char* kJoinCallDesc = "{0} joined the call";
  // The ring's own tweens, killed by this id alone.
  static constexpr const char* kRingTweenId = "qb_call_button_ring";

  // The icon is drawn in colour: white leaves it as drawn, the others tint it.
  engine::Color m_CallWaitingColor{1.0f, 0.7f, 0.0f, 1}, m_InCallColor{0.18f, 0.49f, 0.2f, 1},
      m_CallEndColor{0.72f, 0.11f, 0.11f, 1}, m_DefaultIconColor{0.85f, 0.9f, 1.0f, 1};
  engine::Handle<engine::ui::Sprite> m_BG;
  engine::Handle<engine::ui::Widget> m_ArrowPointerWidget;
  engine::Handle<engine::GameObject> m_RingAnimation;
  engine::Handle<QBAudioCallDescPopUp> mAudioCallDescPopup;
  engine::Handle<engine::GameObject> mMicOffIndicator;
  engine::Handle<engine::GameObject> m_SpeechAnimation;
  std::vector<engine::Handle<engine::ui::Widget>> m_SpeechAnimationRipples;
  float m_SpeechAnimDur = 1;
  bool m_ScaleDownAnim = true;
  // Told true when a tap closes the panel (set by the engine-UI button).
  std::function<void(bool)> OnCloseOfAudioUI;

  QBAudioCallStatus CurrentStatus() const { return _currentStatus; }
  bool HasAnyIncomingCall() const { return QBAudioCallManager::Instance().HasIncomingCall(); }
  bool CanShowOnBoardingDesc() const;

  void SetScaleOfAudioCallButton(float yScale);
  bool IsShown() const;
  void CheckAndShowMuteIndicator();
  void ShowDefaultState();
  void ShowUIForCallState(QBAudioCallStatus status);
  void ShowIncomingCallState();
  void ShowCallWaitingState();
  void ShowCallInProgressState();
  void ShowCallEndInProgressState();
  void SetBGColor(engine::Color colour);
  void ShowRinging(bool on);
  void ShowSpeechAnimation(const std::string& speakerPlayerId, float audioEnergy);
  void ShowAudioCallDescPopup(QBAudioCallDescPopUpType popUpType, bool shouldAutoDismiss, const std::string& playerId,
                              const std::string& desc, const std::string& avatarUrl);
  void HideDescPopUp();
  void CheckAndShowOnBoardPopUp(bool isForceFullyShown);
  void OpenAudioCallUI() { OnChatHeaderClicked(nullptr); }
  void CloseAnyAudioUIIfOpen() {
    if (IsSelected()) OnChatHeaderClicked(nullptr);
  }
  void OnEngineUICallButtonClick(std::function<void(bool)> onCloseOfAudioUI);
  void EnableDisableButton(bool shouldEnable, bool isGameBasedOnEngineUI, bool isOutOfMiniGames);
  void SetArrowPointerForUI();

  void OnChatHeaderClicked(engine::GameObject* go) override;
  void HandleDragStart(engine::GameObject* go) override;
  void SetChatHeadPosition(engine::Vector3 relPoint) override;
  // The looks alone colour the button.
  void UpdateIcon() override {}

  void OnCallStateChanged(const std::string& groupId, QBAudioCallStatus status);
  void OnReceivedCall(const std::string& notifMsg, const std::string& groupId, bool isEnded,
                      const std::shared_ptr<const QBAudioCallManager::CallData>& data);
  void OnUserJoinedCall(const std::string& groupId, const std::string& playerId, const QBAudioCallManager::UserPtr& user);

  // The tutorial's point and the head's look while the tutorial dims the screen.
  static constexpr float kTutorialY = 0.75f, kDimmedAlpha = 0.35f;
  // Where the head stands aside, its stored place kept: at the tutorial's point, dimmed, while
  // the first-time tutorial dims the screen; below the in-app banner while one shows over its
  // place. None: at its place.
  std::optional<engine::Vector3> AsidePlace() const;
  bool IsDimmedByTutorial() const;
  // An alert of the popup layer, the loader, the leaderboard popup, the country picker, home's
  // game description popup or a game's popup given to StandAsideUnder is up: it holds the
  // player until it closes, and meanwhile the head and its speech bubble keep out of sight and
  // take no taps.
  bool IsUnderModal() const;
  // A game's popup, drawn over its own shade, under which the head stands aside while it shows;
  // kept until the popup is gone.
  //
  //   QBAudioCallButton::StandAsideUnder(engine::handleOf(*settingsPanel));
  static void StandAsideUnder(engine::Handle<engine::GameObject> popup);

 protected:
  void Update() override;
  void AddEventListeners() override;
  void RemoveEventListeners() override;

 private:
  void ShowIncomingCallPopUp(const std::shared_ptr<const QBAudioCallManager::CallData>& data, const std::string& groupId);
  void SetLook(engine::Color background, engine::Color icon, bool ringing);
  void TakeTapsWhileShown();

  bool mHasCompletedOuterRingSpeechAnim = true;
  std::optional<engine::Vector3> asideAt_;
  bool dimmed_ = false, underModal_ = false;
  QBAudioCallStatus _currentStatus = QBAudioCallStatus::None;
  ListenerSet listeners_;
};

}  // namespace quenbrook
