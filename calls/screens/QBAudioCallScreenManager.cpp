/*
 * Ties the floating call button to the call panel and to whatever scene, screen or game is
 * showing. A click on the button opens or closes the panel; scene, screen and game events decide
 * where the button rests and which side of the screen the panel takes. Call events clear the
 * panel's loading indicator and log the start of a running call. The handlers are added in Start
 * and stay until OnDestroy, so this part keeps following the call while the panel itself is
 * hidden.
 */
#include "calls/screens/QBAudioCallScreenManager.h"

#include <algorithm>

#include "backend/clients/QBGameMatchManager.h"
#include "base/catalogue/GameModes.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "calls/CallCoreManager.h"
#include "calls/QBAudioCallRowViewModel.h"
#include "calls/screens/CallButtonPlaces.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

using core::GameActionManager;

void QBAudioCallScreenManager::Start() {
  _isAudioUIOpen = false;
  auto self = engine::handleOf(*this);
  PlaceCallButtonFor(engine::SceneManager::activeScene().name());
  sceneLoaded_ = engine::SceneManager::sceneLoaded().add([self](engine::Scene scene, engine::LoadSceneMode) {
    if (!self) return;
    // The stored game screen belonged to the scene being left, so it is cleared before the
    // placement that reads it.
    self->gameScreen_.clear();
    self->PlaceCallButtonFor(scene.name(), ScreenType::None);
  });
  if (m_AudioCallButton)
    m_AudioCallButton->Init([self](bool isSelected) {
      if (self) self->OnCallButtonClick(isSelected);
    });
  // The generic parameters let one handler serve events with different arguments, as it needs none
  // of them.
  auto initialize = [self](auto&&...) {
    if (self) self->Initialize();
  };
  listeners_.Listen(GameActionManager::GameStateActions::OnScreenChanged,
                    [self](ScreenType screen, const std::shared_ptr<ScreenInputData>&) {
                      if (self) self->PlaceCallButtonFor(engine::SceneManager::activeScene().name(), screen);
                    });
  listeners_.Listen(GameActionManager::GameScreenStateActions::OnScreenManagerReady, initialize);
  listeners_.Listen(GameActionManager::GameStateActions::OnGameStateChanged, initialize);
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  listeners_.Listen(calls.Watch(), calls.OnCallInitStarted, [self](bool isSuccess, const std::string&, int32_t, QBAudioCallInitStatus how) {
    if (self && isSuccess) self->_initStatus = how;
  });
  listeners_.Listen(calls.Watch(), calls.OnCallStateChanged, [self](const std::string& groupId, QBAudioCallStatus status) {
    if (self) self->OnCallStateChanged(groupId, status);
  });
  listeners_.Listen(calls.Watch(), calls.OnCallInitFailed, [self](int32_t, const std::string& groupId) {
    // The group must be named and be the current call's. Without the test for empty, a failure
    // that names no group would match a manager that has no current call.
    if (self && self->m_AudioMainView && !groupId.empty() &&
        groupId == QBAudioCallManager::Instance().CurrentCallGroupId())
      self->m_AudioMainView->ShowLoading(false);
  });
  listeners_.Listen(calls.Watch(), calls.OnCallSDKEnabled, [self](bool isEnabled) {
    if (!self || isEnabled || !self->m_AudioMainView) return;
    self->m_AudioMainView->ShowLoading(false);
    self->m_AudioMainView->Hide();
  });
  // The game is noted at the download tap, before it is loaded, so a button moved in between
  // already lines the panel up for that game's orientation.
  listeners_.Listen(GameActionManager::DLCActions::OnGameDownloadTap,
                    [self](std::shared_ptr<GameItem> game, GameActionManager::DLCActions::DownloadCallback) {
                      if (self) self->_currentGame = game;
                    });
  listeners_.Listen(GameActionManager::DLCActions::OnGameLoaded, [self](std::shared_ptr<GameItem> game) {
    if (self) self->OnGameLoaded(game);
  });
  listeners_.Listen(GameActionManager::DLCActions::OnGameUnLoaded, [self](std::shared_ptr<GameItem>) {
    if (self) self->OnGameUnLoaded();
  });
  // The panel's side in landscape is read from the button's position, so moving the button means
  // anchoring the panel again.
  listeners_.Listen(GameActionManager::UIActions::OnFloatingButtonMoved, [self](core::ChatHeadPosition) {
    if (self && self->_currentGame) self->AdjustMainViewBoundary(self->_currentGame->IsLandScape());
  });
}

void QBAudioCallScreenManager::OnDestroy() {
  listeners_.RemoveAll();
  // The scene subscription is not held by listeners_ and has to be removed by its own id. The
  // exchange leaves 0 behind, so the id is not used twice.
  engine::SceneManager::sceneLoaded().remove(std::exchange(sceneLoaded_, 0));
  if (m_AudioCallButton) m_AudioCallButton->Cleanup();
}

// Going to the background refreshes the call; coming back sets voice chat up again, for a
// registered player only.
void QBAudioCallScreenManager::OnApplicationPause(bool paused) {
  if (paused)
    QBAudioCallManager::Instance().RefreshCall();
  else
    SetUpVoiceChat();
}

void QBAudioCallScreenManager::Initialize() {
  if (!PlayerProfile::IsRegistered() || !m_AudioCallButton) return;
  engine::GameObject& button = m_AudioCallButton->gameObject();
  if (!button.activeSelf()) button.setActive(true);
}

void QBAudioCallScreenManager::CloseAudioUI() {
  // The click is sent only while the button is selected, so a request to close a panel that is
  // already closed does not reach the button.
  if (m_AudioCallButton && m_AudioCallButton->IsSelected()) m_AudioCallButton->OnChatHeaderClicked(nullptr);
}

void QBAudioCallScreenManager::OpenAudioCallUIFromCallBuzzToolTip() {
  if (m_AudioCallButton) m_AudioCallButton->OnChatHeaderClicked(nullptr);
}

void QBAudioCallScreenManager::OnCallButtonClick(bool isSelected) {
  GameActionManager::AudioScreenStateActions::OnAudioButtonSelected.raise(isSelected);
  // This comes before PanelTop, which measures the parent widget's corner: the top anchor has to
  // be settled for the button to be placed above the right edge.
  if (m_AudioMainView) m_AudioMainView->AdjustParentForSafeArea();
  // An open panel below the button leaves it room above its top edge, clear of the panel's own
  // controls; one beside a landscape game takes the top of its side.
  std::optional<float> panelTop = isSelected ? PanelTop() : std::nullopt;
  if (m_AudioCallButton && panelTop)
    m_AudioCallButton->MoveChatHeadAbove(*panelTop, false);
  else if (m_AudioCallButton)
    m_AudioCallButton->MoveChatHeadToLeftOrRight(!isSelected);
  if (isSelected) {
    if (m_AudioCallButton) m_AudioCallButton->HideDescPopUp();
    _isAudioUIOpen = true;
    SetUpVoiceChat();
    if (m_AudioMainView) m_AudioMainView->Show();
  } else {
    _isAudioUIOpen = false;
    if (m_AudioMainView) m_AudioMainView->Hide();
  }
}

void QBAudioCallScreenManager::SetUpVoiceChat() {
  if (PlayerProfile::IsRegistered()) QBAudioCallManager::Instance().SetUpVoiceChat();
}

// Portrait stretches the panel across its parent. Landscape makes it a side strip as wide as the
// popup screen is high, capped at kLandscapePanelWidth, or exactly that width without a popup
// manager. The strip is on the left only when the button is at eLeft; any other position, or no
// button, puts it on the right.
void QBAudioCallScreenManager::AdjustMainViewBoundary(bool isLandscape) {
  if (!m_AudioMainView) return;
  if (!isLandscape) return m_AudioMainView->AnchorHorizontally(engine::ui::Pivot::Center, 0);
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  const float height = popups ? popups->ScreenHeight() : float(kLandscapePanelWidth);
  const int width = static_cast<int>(std::min(height, float(kLandscapePanelWidth)));
  const bool left = m_AudioCallButton && m_AudioCallButton->GetCurrentPositionOfChatHead() == core::ChatHeadPosition::eLeft;
  m_AudioMainView->AnchorHorizontally(left ? engine::ui::Pivot::Left : engine::ui::Pivot::Right, width);
}

void QBAudioCallScreenManager::CheckScreenModeAndSetCallButtonPosition(bool isInLandScapeMode) {
  // Only a change of orientation moves the button. Loading a second landscape game after a first
  // leaves it where it is.
  if (!m_AudioCallButton || m_AudioCallButton->IsInLandscapeMode == isInLandScapeMode) return;
  m_AudioCallButton->IsInLandscapeMode = isInLandScapeMode;
  MoveCallButtonToTopRightCorner();
}

// The scene's safe corner: the top right unless the scene's controls take it.
void QBAudioCallScreenManager::MoveCallButtonToTopRightCorner() {
  if (m_AudioCallButton) m_AudioCallButton->MoveChatHeadTo(m_AudioCallButton->SceneCorner, true);
}

void QBAudioCallScreenManager::PlaceCallButtonFor(const std::string& scene) { PlaceCallButtonFor(scene, screen_); }

void QBAudioCallScreenManager::PlaceCallButtonFor(const std::string& scene, ScreenType screen) {
  // Stored before the button is tested, because the overload without a screen places the button
  // again with this value. A scene load resets it to None.
  screen_ = screen;
  if (!m_AudioCallButton) return;
  // A game loads its match's scene once it has started the match, in its mode.
  const bool sharedPhone = QBGameMatchManager::HasInstance() &&
                           QBGameMatchManager::Instance().GameMode() == static_cast<int32_t>(GameMode::Local);
  const CallButtonPlace place = CallButtonPlaceOf(scene, sharedPhone, screen, gameScreen_);
  m_AudioCallButton->SceneCorner = place.corner;
  m_AudioCallButton->SceneTop = place.top;
  // An open panel keeps the button where it put it.
  if (!m_AudioCallButton->IsSelected()) MoveCallButtonToTopRightCorner();
}

void QBAudioCallScreenManager::PlaceCallButtonForGameScreen(const std::string& screen) {
  // A screen hidden that never named itself leaves the button where the player has it.
  if (screen == gameScreen_) return;
  gameScreen_ = screen;
  PlaceCallButtonFor(engine::SceneManager::activeScene().name());
}

// Projects a top corner of the panel through the popup camera and returns its height in the
// viewport. There is no value in landscape or when the panel, the button or the camera is absent,
// and OnCallButtonClick then moves the button left or right instead.
std::optional<float> QBAudioCallScreenManager::PanelTop() const {
  if (!m_AudioMainView || !m_AudioMainView->m_ParentWidget || !m_AudioCallButton) return std::nullopt;
  if (m_AudioCallButton->IsInLandscapeMode) return std::nullopt;
  const engine::Vector3 corner = m_AudioMainView->m_ParentWidget->worldCorners()[1];
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  engine::Camera* camera = popups && popups->PopupCamera ? popups->PopupCamera->camera() : nullptr;
  if (!camera) return std::nullopt;
  return camera->worldToViewportPoint(corner).y;
}

void QBAudioCallScreenManager::OnGameLoaded(const std::shared_ptr<GameItem>& game) {
  _currentGame = game;
  const bool landscape = game && game->IsLandScape();
  if (m_AudioCallButton) m_AudioCallButton->SetScaleOfAudioCallButton(1);
  // The button is dealt with before the panel, since AdjustMainViewBoundary takes the panel's side
  // from the button's position. A null game counts as portrait.
  CheckScreenModeAndSetCallButtonPosition(landscape);
  AdjustMainViewBoundary(landscape);
}

void QBAudioCallScreenManager::OnGameUnLoaded() {
  // Clearing the game also stops OnFloatingButtonMoved from anchoring the panel for a game that is
  // no longer loaded.
  _currentGame = nullptr;
  CheckScreenModeAndSetCallButtonPosition(false);
  if (m_AudioCallButton) m_AudioCallButton->SetScaleOfAudioCallButton(1);
  AdjustMainViewBoundary(false);
}

void QBAudioCallScreenManager::OnCallStateChanged(const std::string& groupId, QBAudioCallStatus status) {
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  if (groupId != calls.CurrentCallGroupId()) return;
  QBAudioCallManager::RowPtr row = calls.GetCurrentCallItem();
  if (status != _callStatus && row && row->IsInvitedToOngoingCall()) {
    if (status == QBAudioCallStatus::Waiting || status == QBAudioCallStatus::Ended) {
      if (m_AudioMainView) m_AudioMainView->ShowLoading(false);
    } else if (status == QBAudioCallStatus::InProgress) {
      GameAnalyticsEventTracker& events = GameAnalyticsEventTracker::Instance();
      CallCoreManager::LogButtonTap("qb_audio_call_used");
      if (_initStatus != QBAudioCallInitStatus::None) {
        events.CheckAndLogCohortWithBasicParameters(
            QBConstants::PlatformAppName, _initStatus == QBAudioCallInitStatus::Start ? kCohortInitiated : kCohortJoined);
        // Start has no entry here and leaves the pointer null: whoever started the call is counted
        // in the initiated cohort above but sends no joined event.
        const char* from = _initStatus == QBAudioCallInitStatus::Join                ? "join"
                           : _initStatus == QBAudioCallInitStatus::IncomingCall_Push ? "push"
                           : _initStatus == QBAudioCallInitStatus::IncomingCall_InApp ? "ringing"
                                                                                       : nullptr;
        if (from) {
          vintor::JsonObjectPtr parameters = vintor::JsonObject::make();
          parameters->set("from", std::string(from));
          CallCoreManager::LogButtonTap("qb_audio_call_joined", parameters);
        }
      }
      // The count of people is sent from the admin's device alone, so one call does not report it
      // once per member.
      if (calls.IsAudioCallAdmin())
        if (CallCoreManager* core = dynamic_cast<CallCoreManager*>(&calls))
          CallCoreManager::LogButtonTap("qb_audio_call_people_joined", core->GetAnalyticsParametersForCallStart());
    }
  }
  // Updated for each event of the current call, even when the row was absent or not mine, so the
  // next comparison is against the latest status.
  _callStatus = status;
}

}  // namespace quenbrook
