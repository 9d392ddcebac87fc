/*
 * Fills the invite bubble from one chat message and keeps its buttons and status line in step with
 * it. Populate stores the message and both callbacks, then fills the banner, whose own callbacks
 * come back as TimerExpired and OnBGSet. Refreshes, a failed answer and the countdown's end
 * converge on RefreshButtons and UpdateStatusForMsg, which work everything out again from the
 * message they are handed. MeasureHeight computes the height that Resize applies, so it has to run
 * first.
 */
#include "chat/screens/QBGameInviteView.h"

#include "base/texts/MessageTexts.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/ui/EventSystem.h"
#include "framework/UtilText.h"
#include "shell/catalogue/GameItem.h"

namespace quenbrook {

namespace {

using Status = QBGameInviteStatus;

// The profile's display name wins; the name carried by the message serves only when there is no
// sender object.
std::string SenderName(QBChatMessage& msg) {
  const auto sender = msg.Sender();
  return sender ? sender->displayName() : msg.SenderName();
}

// A sender without a profile counts as offline, which hides the buttons and can put up the waiting
// line on someone else's invite.
bool SenderOnline(QBChatMessage& msg) {
  const auto sender = msg.Sender();
  return sender && sender->IsOnline();
}

// In the catalogue, and too new for this app.
bool CannotPlay(QBChatMessage& msg) {
  // A null game gives false, so the version check alone never holds back an invite whose game is
  // not found.
  const auto game = msg.Game();
  return game && !game->DoesClientSupportGame();
}

}  // namespace

void QBGameInviteView::Start() {
  if (m_acceptBtn) engine::ui::EventListener::get(*m_acceptBtn).onClick.add([this](engine::GameObject&) { Answered(true); });
  if (m_declineBtn)
    engine::ui::EventListener::get(*m_declineBtn).onClick.add([this](engine::GameObject&) { Answered(false); });
}

void QBGameInviteView::Populate(std::shared_ptr<QBChatMessage> msg, int width, Answer didAccept,
                                ParticipantFetch onParticipantFetch) {
  if (!msg) return;
  _chatMessage = std::move(msg);
  _didAccept = std::move(didAccept);
  _onParticipantFetch = std::move(onParticipantFetch);
  width_ = width;
  QBChatMessage& message = *_chatMessage;
  MeasureHeight();
  // A flag left from an earlier answer would keep mayAnswer false in RefreshButtons, so it is
  // dropped before the buttons are worked out.
  if (!message.IncludesMeInInvite()) message.didRespond = false;
  RefreshButtons(message);
  if (m_GameInviteBanner) {
    const auto game = message.Game();
    m_GameInviteBanner->Populate(
        game, message.CurrModeDetails(), message.ExpiryTimeStamp(), SenderName(message), message.SenderImgUrl(),
        message.IsMine(), game ? game->ImgUrl() : "", Players(message), width, message.CreationTimeStamp(),
        message.LobbyDetails(), [this](bool) { TimerExpired(); }, [this] { OnBGSet(); });
  }
  UpdateStatusForMsg(message);
  Resize();
}

void QBGameInviteView::Refresh(const std::shared_ptr<QBChatMessage>& msg) {
  if (!msg) return;
  if (!msg->IncludesMeInInvite()) msg->didRespond = false;
  if (m_GameInviteBanner)
    m_GameInviteBanner->UpdateBanner(msg->IsGameInvite(), msg->CurrModeDetails(), Players(*msg), msg->InviteStatus());
  RefreshButtons(*msg);
  UpdateStatusForMsg(*msg);
}

// Leaves the banner, its players and its countdown alone; for changes that affect only whether the
// player may answer.
void QBGameInviteView::RefreshBottomHUD(const std::shared_ptr<QBChatMessage>& msg) {
  if (!msg) return;
  RefreshButtons(*msg);
  UpdateStatusForMsg(*msg);
}

void QBGameInviteView::OnGameInviteResponse(bool isSuccess, bool /*didAccept*/) {
  // The sending line put up by Answered stays until a later refresh replaces it.
  if (isSuccess) return ShowButtons(false);
  if (!_chatMessage) return;
  // Must be cleared before RefreshButtons, which hides the buttons while it is set.
  _chatMessage->didRespond = false;
  HideStatus();
  RefreshButtons(*_chatMessage);
  UpdateStatusForMsg(*_chatMessage);
}

void QBGameInviteView::SetPivot(engine::ui::Pivot pivot) {
  if (!m_parentWidget) return;
  m_parentWidget->setPivot(pivot);
  if (!m_content) return;
  const engine::Vector2 offset = engine::ui::pivotOffsetOf(pivot);
  // Shifts the content against the pivot: at a width of 400, a pivot offset of 0 gives x = 200 and
  // an offset of 1 gives -200, so the content stays centred in the widget.
  const float x = (0.5f - offset.x) * float(m_parentWidget->width());
  const float y = (0.5f - offset.y) * float(m_parentWidget->height());
  m_content->transform().setLocalPosition({x, y, 0});
}

void QBGameInviteView::RefreshButtons(QBChatMessage& msg) {
  const Status status = msg.InviteStatus();
  const auto record = msg.LobbyDetails();
  // A missing lobby record counts as not full, so it does not hide the buttons.
  const bool mayAnswer = !msg.didRespond && SenderOnline(msg) && !msg.IsInviteExpired() && status != Status::Started &&
                         status != Status::Cancelled && status != Status::Ended && !msg.IncludesMeInInvite() &&
                         !msg.IncludesMeInDeclined() && QBGameLobbyManager::Instance().CanCreateOrJoinLobby() &&
                         !(record && record->IsLobbyFull());
  ShowButtons(mayAnswer && !CannotPlay(msg));
}

void QBGameInviteView::UpdateStatusForMsg(QBChatMessage& msg) {
  using vintor::Util::GetFormattedLocalisedString;
  const Status status = msg.InviteStatus();
  const auto record = msg.LobbyDetails();
  const bool outsideOrMine = !msg.IncludesMeInInvite() || msg.IsMine();
  if (status == Status::Cancelled) return ShowStatus(GetFormattedLocalisedString(kCancelled, SenderName(msg)), kGrey);
  if (status == Status::Disconnected) return ShowStatus(GetFormattedLocalisedString(kDisconnected, SenderName(msg)), kGrey);
  if (status == Status::Ended) return ShowStatus(kEnded, kGrey);
  if (status == Status::Started) return ShowStatus(kStarted, kGrey);
  // An expired invite that has enough players, or has no record, falls through to the rows below.
  if (msg.IsInviteExpired() && record && !record->HasEnoughPlayers()) return ShowStatus(kInviteExpired, kGrey);
  if (msg.HasGameExpired()) return ShowStatus(kGameExpired, kGrey);
  if (msg.IncludesMeInDeclined()) return ShowStatus(kDeclined, kRed);
  // Ends the chain for an invited player other than the sender; the sender goes on to the
  // lobby-full row even when listed in the invite.
  if (!outsideOrMine) return ShowStatus(kAccepted, kGreen);
  if (record && record->IsLobbyFull()) return ShowStatus(kLobbyFull, kGrey);
  if (!SenderOnline(msg) && !msg.IsMine())
    return ShowStatus(GetFormattedLocalisedString(kWaitingForSender, SenderName(msg)), kGrey);
  if (CannotPlay(msg)) return ShowStatus(AlertMessages::UpdateToPlayGame(), kGrey);
  HideStatus();
}

void QBGameInviteView::ShowStatus(const std::string& header, const std::string& colour) {
  if (!m_StatusView) return;
  m_StatusView->gameObject().setActive(true);
  m_StatusView->Populate(header, "", colour);
}

void QBGameInviteView::HideStatus() {
  if (m_StatusView) m_StatusView->gameObject().setActive(false);
}

void QBGameInviteView::ShowButtons(bool show) {
  if (m_btnContainer) m_btnContainer->setActive(show);
}

// The buttons and the sending line change before the callback runs, so a result delivered inside
// that call is not painted over.
void QBGameInviteView::Answered(bool accept) {
  ShowButtons(false);
  ShowStatus(kSending, accept ? kGreen : kRed);
  if (_didAccept) _didAccept(accept);
}

void QBGameInviteView::TimerExpired() {
  ShowButtons(false);
  if (!_chatMessage) return;
  RefreshButtons(*_chatMessage);
  UpdateStatusForMsg(*_chatMessage);
}

void QBGameInviteView::OnBGSet() {
  // The banner's height includes its picture, so the height taken in Populate may be out of date
  // once the picture is set.
  MeasureHeight();
  Resize();
}

void QBGameInviteView::Resize() {
  if (!m_parentWidget) return;
  m_parentWidget->setSize(width_, height_);
  // The content's offset depends on the widget's size, so the unchanged pivot is applied again
  // after each resize.
  SetPivot(m_parentWidget->pivot());
}

// The buttons count whether shown or hidden, so the bubble keeps its height when they go: a banner
// of 300 and buttons of 60 give 360 either way.
void QBGameInviteView::MeasureHeight() {
  engine::Handle<engine::ui::Widget> buttons;
  if (m_btnContainer) buttons = m_btnContainer->getComponent<engine::ui::Widget>();
  height_ = (m_GameInviteBanner ? m_GameInviteBanner->Height() : 0) + (buttons ? buttons->height() : 0);
}

std::optional<std::vector<QBLobbyPlayer>> QBGameInviteView::Players(QBChatMessage& msg) {
  return _onParticipantFetch ? _onParticipantFetch(msg) : msg.Participants();
}

}  // namespace quenbrook
