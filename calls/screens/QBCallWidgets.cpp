/*
 * Connects the buttons of the call panels to their actions and decides which of them show. The
 * control strip subscribes once in Start and calls whatever callback the latest Initialize stored.
 * The invite section instead subscribes on each enable and unsubscribes on disable. The
 * create-call footer sets up the invite section whenever it is populated, so the buttons offered
 * follow whether a game is running at that moment.
 */
#include "calls/screens/QBCallWidgets.h"

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "calls/CallCoreManager.h"
#include "calls/QBAudioCallUIManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Markup.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/QBGameManager.h"
#include "shell/util/QBShareUtility.h"
#include "shell/screens/HUDManager.h"

namespace quenbrook {

// --- The one-person card ---

void QBAudioCallOneonOneProfile::InitializeOneOnOneProfile(const std::string& playerName, const std::string& playerId,
                                                           const std::string& avatarUrl) {
  // The name is set as plain text, so markup characters in it are shown as typed.
  if (mPlayerName) engine::ui::SetPlainText(*mPlayerName, playerName);
  // The card does not follow the person's presence: it always shows the offline badge.
  if (mProfileAvatar)
    mProfileAvatar->Populate(playerId, "", avatarUrl, core::models::OnlineStatus::Offline, nullptr, false);
}

// --- The control strip ---

void QBCallControlButtons::Start() {
  if (!m_AddFriendButton) return;
  auto self = engine::handleOf(*this);
  // The handler looks up the callback at tap time, so Initialize may run before or after Start and
  // may be called again with another callback.
  engine::ui::EventListener::get(*m_AddFriendButton).onClick.add([self](engine::GameObject&) {
    if (self) self->OnAddFriendTap();
  });
}

void QBCallControlButtons::Initialize(bool canAddFriend, const std::string& groupId,
                                      std::function<void()> onAddButtonTap) {
  _onAddButtonTap = std::move(onAddButtonTap);
  ShowAddFriendButton(canAddFriend);
  InitAudioSettings(groupId);
  // The grid is repositioned last, after the add button's visibility is set, so that the layout is
  // based on the new state.
  LayOut();
}

void QBCallControlButtons::RefreshButtons(bool canAddFriend) {
  ShowAddFriendButton(canAddFriend);
  LayOut();
}

// Does not lay out the grid by itself; RefreshButtons does both.
void QBCallControlButtons::ShowAddFriendButton(bool visible) {
  if (m_AddFriendButton) m_AddFriendButton->setActive(visible);
}

void QBCallControlButtons::InitAudioSettings(const std::string& groupId) {
  // With no profile id, an empty string is passed on.
  if (m_AudioSetting) m_AudioSetting->Initialize(PlayerProfile::Id().value_or(""), groupId);
}

void QBCallControlButtons::OnAddFriendTap() {
  // Initialize may have stored nullptr, and calling an empty std::function would throw.
  if (_onAddButtonTap) _onAddButtonTap();
}

void QBCallControlButtons::LayOut() {
  if (m_ButtonGrid) m_ButtonGrid->reposition();
}

// --- The invite section ---

void QBInviteFriendButtonView::OnEnable() {
  auto self = engine::handleOf(*this);
  auto wire = [&](const engine::Handle<engine::GameObject>& button, void (QBInviteFriendButtonView::*handler)()) {
    if (!button) return;
    // Each button is stored with its subscription id, so OnDisable removes the handler from the
    // very button it was added to, even if the field points elsewhere by then. The click handler
    // outlives this call and therefore copies self and handler.
    taps_.push_back({button, engine::ui::EventListener::get(*button).onClick.add([self, handler](engine::GameObject&) {
                       if (self) ((*self).*handler)();
                     })});
  };
  wire(mInviteFriendsBtn, &QBInviteFriendButtonView::ShowFriendsTab);
  wire(mWhatsAppShareBtn, &QBInviteFriendButtonView::ShareGameLinkInWhatsApp);
  wire(mShareGameLinkBtn, &QBInviteFriendButtonView::ShowShareSheet);
}

void QBInviteFriendButtonView::OnDisable() {
  for (const Tap& tap : taps_)
    if (tap.button) engine::ui::EventListener::get(*tap.button).onClick.remove(tap.id);
  // Without removal and clearing, every further enable would add another handler, and one tap
  // would share and log several times.
  taps_.clear();
}

// Reads the game state only when called, so it has to run again after a game starts or ends. In a
// game the in-game part has y scale 1 and the friends button is hidden; outside, the scale is 0
// and the button shows.
void QBInviteFriendButtonView::SetUpInviteSection() {
  const bool inGame = QBGameManager::IsInGame();
  if (m_InGameModeUI) {
    m_InGameModeUI->setActive(inGame);
    // Outside games the part takes no height at all.
    engine::Transform& transform = m_InGameModeUI->transform();
    engine::Vector3 scale = transform.localScale();
    scale.y = inGame ? 1.0f : 0.0f;
    transform.setLocalScale(scale);
  }
  if (mInviteFriendsBtn) mInviteFriendsBtn->setActive(!inGame);
}

void QBInviteFriendButtonView::ShowFriendsTab() {
  // The panel is closed before the tab changes. With no call UI manager the tab still opens and
  // the tap is still logged.
  if (engine::Handle<QBAudioCallUIManager> calls = QBAudioCallUIManager::Instance()) calls->CloseAudioUI();
  HUDManager::ShowTabBar(QBMainTabBarType::Friends);
  // This button shows only outside games, so the app's name stands as the origin where the share
  // buttons log the current game code.
  LogAudioCallButtonTap(kInviteEvent, QBConstants::AppDisplayName);
}

void QBInviteFriendButtonView::ShareGameLinkInWhatsApp() {
  QBShareUtility::ShareGameLinkVia("whatsapp", QBShareUtility::kWhatsAppPackageName, false, 1, "", "", nullptr);
  // Logged right after the share request without looking at its outcome, so the event counts taps
  // and not completed shares.
  LogAudioCallButtonTap(kInviteEvent, QBGameManager::CurrentGameCode());
}

void QBInviteFriendButtonView::ShowShareSheet() {
  QBShareUtility::ShareGameLinkVia(GameAnalyticsEventTracker::externalShareChannel, "", true, -1, "", "", nullptr);
  LogAudioCallButtonTap(kInviteEvent, QBGameManager::CurrentGameCode());
}

void QBInviteFriendButtonView::LogAudioCallButtonTap(const std::string& event, const std::string& from) {
  auto parameters = vintor::JsonObject::make();
  parameters->set("from", from);
  CallCoreManager::LogButtonTap(event, parameters);
}

// --- The create-call footer ---

void QBAudioCreateFooterView::Populate(const std::string& footer,
                                       std::function<void(int section, int row)> onFooterItemClick,
                                       const std::string& fontColor, bool showUnderLine) {
  // The base footer is filled first; the invite section is then set up anew on each populate,
  // which matters when the footer is reused after a game has started or ended.
  QBTableFooter::Populate(footer, std::move(onFooterItemClick), fontColor, showUnderLine);
  if (m_InviteFriendButtonView) m_InviteFriendButtonView->SetUpInviteSection();
}

}  // namespace quenbrook
