/*
 * Draws the bar from the lobby manager's current record, which it asks for afresh instead of
 * keeping a copy. Awake wires the taps and events; lobby events lead to LoadLobby, which chooses
 * between HideUI and ShowLobby and then reports visibility through TellShown. ShowLobby sets the
 * buttons by invite status and fills the banner, whose countdown returns through OnTimerExpired.
 * Taps are passed on to the game loader or the lobby manager.
 */
#include "chat/screens/QBLobbyUI.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Application.h"
#include "engine/ui/EventSystem.h"
#include "platform/events/QBEventManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "ui/home/GameLoading.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

void HideLoading() {
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideLoading();
}

}  // namespace

void QBLobbyUI::Awake() {
  // One wiring for the three buttons, given the member function to call. The handlers capture
  // this, so they go into subscriptions_, which OnDestroy clears.
  auto onTap = [this](const engine::Handle<engine::GameObject>& button, void (QBLobbyUI::*handler)()) {
    if (button)
      subscriptions_.Add(engine::ui::EventListener::get(*button).onClick, [this, handler](engine::GameObject&) { (this->*handler)(); });
  };
  onTap(m_startButton, &QBLobbyUI::OnStart);
  onTap(m_cancelButton, &QBLobbyUI::OnCancel);
  onTap(m_confirmButton, &QBLobbyUI::OnConfirm);
  // The string these events carry is dropped, because LoadLobby reads the current record anyway.
  for (engine::Event<std::string>* event : {&QBGameLobbyManager::OnCreatedLobby, &QBGameLobbyManager::OnPlayerJoinedLobby,
                                            &QBGameLobbyManager::OnPlayerLeftLobby, &QBGameLobbyManager::OnPlayerDeclinedLobby})
    subscriptions_.Add(*event, [this](const std::string&) { OnMembership(); });
  subscriptions_.Add(QBGameLobbyManager::OnCreatorLeft, [this] { OnMembership(); });
  subscriptions_.Add(QBGameLobbyManager::OnLobbyUpdated, [this] { LoadLobby(); });
  subscriptions_.Add(core::QBEventManager::Instance().OnMessageUpdated,
                     [this](bool, const std::string&, const std::shared_ptr<QBChatMessage>& message) {
                       const std::shared_ptr<QBLobbyDetails> roster = QBGameLobbyManager::Instance().CurrentLobbyRoster();
                       // Other messages are ignored. The lobby's own invite matters because the
                       // banner takes its players and sender from that message, not from the
                       // roster.
                       if (message && roster && message->Id() == roster->InviteId()) LoadLobby();
                     });
}

void QBLobbyUI::OnMembership() {
  LoadLobby();
  HideLoading();
}

void QBLobbyUI::LoadLobby() {
  // Zero means not measured yet; the width is read once and then kept for later redraws.
  if (_screenWidth == 0) {
    engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
    _screenWidth = popups ? popups->ScreenWidth() : float(engine::Application::screenWidth());
  }
  // ShowLobby never touches Confirm, so it is cleared here on each redraw; only OnTimerExpired
  // turns it on.
  Show(m_confirmButton, false);
  const std::shared_ptr<QBLobbyDetails> roster = QBGameLobbyManager::Instance().CurrentLobbyRoster();
  if (!roster || roster->HasLobbyRoomExpired() || !roster->IncludesMeInLobby()) HideUI();
  else ShowLobby(roster);
  TellShown();
}

// Reads each object's own active flag, so a bar under an inactive parent can still count as shown.
bool QBLobbyUI::IsShown() const {
  const auto active = [](const engine::Handle<engine::GameObject>& object) { return object && object->activeSelf(); };
  return (m_inviteBanner && m_inviteBanner->gameObject().activeSelf()) || active(m_startButton) ||
         active(m_cancelButton) || active(m_confirmButton);
}

void QBLobbyUI::TellShown() {
  const bool shown = IsShown();
  // toldShown_ starts empty, so the first call reports even a hidden bar; after that only changes
  // are reported. It is stored before the callback, so a nested call does not report the same
  // state twice.
  if (toldShown_ == shown) return;
  toldShown_ = shown;
  if (OnShownChanged) OnShownChanged(shown);
}

void QBLobbyUI::ShowLobby(const std::shared_ptr<QBLobbyDetails>& roster) {
  const std::optional<std::vector<std::string>> accepted = roster->Accepted();
  // A missing accepted list counts as zero entries. With a minimum of 2, one entry keeps Start
  // hidden and two show it to the creator.
  const int entries = accepted ? int(accepted->size()) : 0;
  switch (roster->InviteStatus()) {
    case QBGameInviteStatus::Waiting: {
      ShowInviteBanner(roster);
      // Tests that the banner widget exists, not that the call above filled it.
      const bool banner = bool(m_inviteBanner);
      Show(m_startButton, banner && entries >= roster->MinNumPlayers() && roster->IsCreator());
      Show(m_cancelButton, banner);
      return;
    }
    case QBGameInviteStatus::Starting:
      ShowInviteBanner(roster);
      Show(m_startButton, false);
      Show(m_cancelButton, false);
      return;
    case QBGameInviteStatus::Started:
      ShowInviteBanner(roster);
      Show(m_startButton, false);
      Show(m_cancelButton, true);
      return;
    case QBGameInviteStatus::Ended:
    case QBGameInviteStatus::Cancelled:
      return HideUI();
    default:  // Disconnected: the bar stays as it is until the lobby is heard of again
      return;
  }
}

void QBLobbyUI::ShowInviteBanner(const std::shared_ptr<QBLobbyDetails>& roster) {
  if (!m_inviteBanner) return;
  const std::shared_ptr<GameItem> game = roster->Game();
  const std::shared_ptr<QBChatMessage> invite = roster->GameInvite();
  // The checks come before the banner is activated, so a card is not brought up without the data
  // to fill it.
  if (!game || !invite) return;
  const std::optional<std::vector<QBLobbyPlayer>> players = invite->Participants();
  if (!players) return;
  m_inviteBanner->gameObject().setActive(true);
  m_inviteBanner->Populate(game, game->GetGameModeDetails(int32_t(roster->Mode())), roster->Expiry(), invite->SenderName(),
                           invite->SenderImgUrl(), invite->IsMine(), game->ImgUrl(), players, int(_screenWidth),
                           roster->Expiry(), roster, [this](bool shownTimeOut) { OnTimerExpired(shownTimeOut); }, [] {});
}

void QBLobbyUI::HideUI() {
  Show(m_startButton, false);
  Show(m_cancelButton, false);
  Show(m_confirmButton, false);
  if (m_inviteBanner) m_inviteBanner->Hide();
  // Reported here as well, because OnCancel, OnConfirm and OnTimerExpired hide the bar without
  // going through LoadLobby. When LoadLobby is the caller, its own second report finds nothing
  // changed.
  TellShown();
}

void QBLobbyUI::OnStart() {
  const std::shared_ptr<QBLobbyDetails> roster = QBGameLobbyManager::Instance().CurrentLobbyRoster();
  home::GameLoading::Load(kLoadedVia, roster ? roster->Game() : nullptr, nullptr, nullptr);
}

void QBLobbyUI::OnCancel() {
  QBGameLobbyManager& lobbies = QBGameLobbyManager::Instance();
  const bool online = QBNetworkStatusManager::Instance().ReachabilityStatus != engine::Reachability::NotReachable;
  const std::shared_ptr<QBLobbyDetails> roster = lobbies.CurrentLobbyRoster();
  // Nothing is sent to the manager on this path, so a later LoadLobby can bring the bar back if
  // the record still includes the player.
  if (!roster || !roster->IncludesMeInLobby() || !online) return HideUI();
  // Shown before CancelInvite, so that an answer arriving at once still finds the overlay to take
  // away.
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->ShowLoading(kLeavingGame, false, true);
  // The answer redraws the bar whatever it says, and takes the overlay away even when no
  // leaving event comes (a failed leave raises none).
  lobbies.CancelInvite([alive = engine::handleOf(*this)](bool) {
    // The bar may be destroyed before the answer comes, so it is reached through a handle; hiding
    // the overlay stands outside that test and happens either way.
    if (QBLobbyUI* bar = alive.get()) bar->LoadLobby();
    HideLoading();
  });
}

void QBLobbyUI::OnConfirm() {
  QBGameLobbyManager::Instance().TimeOutLobby();
  HideUI();
}

void QBLobbyUI::OnTimerExpired(bool shownTimeOut) {
  // The lobby is not timed out yet on this path; that waits for OnConfirm.
  if (shownTimeOut) {
    Show(m_confirmButton, true);
    Show(m_cancelButton, false);
    return;
  }
  const std::shared_ptr<QBLobbyDetails> roster = QBGameLobbyManager::Instance().CurrentLobbyRoster();
  // A waiting lobby with enough players is kept, so that its creator can still press Start after
  // the countdown.
  if (roster && roster->IncludesMeInLobby() && roster->InviteStatus() == QBGameInviteStatus::Waiting &&
      roster->HasEnoughPlayers())
    return;
  QBGameLobbyManager::Instance().TimeOutLobby();
  HideUI();
}

}  // namespace quenbrook
