/*
 * Shows one chat message as a list row, either a status line, a text bubble or an invite bubble,
 * and follows that message while bound. Initialize resets what the former message left, subscribes
 * to events and picks the form. The bubble forms fill their labels first, then size the bubble,
 * then the row, since the later steps measure the earlier ones. Event handlers compare ids with
 * the held message and pass changes to the invite view, whose answers leave through Answer.
 * Recycle ends the binding.
 */
#include "chat/screens/QBPoolableChatMessage.h"

#include <algorithm>
#include <cmath>

#include "base/profile/PlayerProfile.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Transform.h"
#include "engine/ui/Markup.h"
#include "platform/events/QBEventManager.h"
#include "platform/util/QBUtility.h"

namespace quenbrook {

namespace {

using core::QBEventManager;
using Direction = screens::DisplayDirection;
using engine::ui::Pivot;

// The share of the row's width a bubble's content may take: in a row 500 wide, text wraps at 400
// and the invite view is 400 wide.
constexpr float kTextWidthShare = 0.8f;

}  // namespace

// --- binding ---

void QBPoolableChatMessage::Initialize(MessagePtr message, ActionListener onActionSelected,
                                       ParticipantFetch onParticipantFetch) {
  // A null message leaves the row as it was, with its former message, callbacks and subscriptions.
  if (!message) return;
  _chatMessage = std::move(message);
  onActionSelected_ = std::move(onActionSelected);
  onParticipantFetch_ = std::move(onParticipantFetch);
  QBChatMessage& msg = *_chatMessage;
  _friendId = msg.SenderId();
  _chatBubbleDirection = msg.IsMine() ? Direction::Right : Direction::Left;

  // Rows are reused, so the parts go back to a known state before a form is chosen. The bubble is
  // turned on here because a status line or an invite may have turned it off.
  if (TimeLabel) TimeLabel->gameObject().setActive(false);
  if (m_gameInviteView) m_gameInviteView->gameObject().setActive(false);
  if (BG) BG->gameObject().setActive(true);
  if (m_statusView) m_statusView->gameObject().setActive(false);
  Subscribe();
  // The layout below measures from ParentWidget, so it takes the row's width before any form is
  // drawn. When both are the same widget there is nothing to copy.
  if (auto own = gameObject().getComponent<engine::ui::Widget>(); own && ParentWidget && own != ParentWidget)
    ParentWidget->setWidth(own->width());

  // A status line has neither bubble nor sender name, so it leaves before those are set.
  if (msg.IsStatus()) return ShowStatusLine(msg);
  if (BG) BG->flip = _chatBubbleDirection == Direction::Left ? engine::ui::Sprite::Flip::Horizontally
                                                              : engine::ui::Sprite::Flip::Nothing;
  if (SenderLabel) engine::ui::SetPlainText(*SenderLabel, msg.SenderName());
  if (msg.IsTextOnly()) return ShowTextBubble(msg);
  ShowInviteBubble(msg);
}

void QBPoolableChatMessage::Recycle() {
  // The handlers capture this, so they are removed before the row is handed back; otherwise a
  // pooled row would go on reacting to events for its old message.
  Unsubscribe();
  Pool();
}

void QBPoolableChatMessage::ShowStatusLine(QBChatMessage& msg) {
  // The new-user status sent by the local player is shown as the date it was created; the same
  // status from someone else keeps its text.
  const bool dateMarker = msg.IsNewUserStatus() && msg.SenderId() == PlayerProfile::Id().value_or("");
  std::string text = dateMarker ? QBUtility::GetLongDateDisplayString(msg.CreationTimeStamp()) : msg.Message();
  // A chat made as its maker signed up, before they gave their name, holds a line naming no
  // one (" joined Jollivo"): it reads with the name its sender has now.
  if (const auto sender = msg.Sender();
      !dateMarker && msg.IsNewUserStatus() && text.starts_with(' ') && sender && !sender->displayName().empty())
    text = sender->displayName() + text;
  if (BG) BG->gameObject().setActive(false);
  if (ProfileDispUI) ProfileDispUI->gameObject().setActive(false);
  if (!m_statusView) return;
  m_statusView->gameObject().setActive(true);
  m_statusView->Populate(text, "", kStatusColor);
  // Read after Populate, so that the height is taken with this text in place: padding of 12 and a
  // status view of 30 give a row of 42.
  SetRowHeight(int(BGPadding.y + float(m_statusView->Height())));
}

void QBPoolableChatMessage::ShowTextBubble(QBChatMessage& msg) {
  const int width = ParentWidget ? ParentWidget->width() : 0;
  const int wrapAt = int(float(width) * kTextWidthShare);
  const std::string text = msg.Message();
  if (TextMsgLabel) {
    // The label is first laid out unwrapped to learn the text's natural width; a reused label
    // could otherwise still hold the wrap width of its former message.
    TextMsgLabel->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
    TextMsgLabel->setSupportEncoding(true);
    TextMsgLabel->setText(text.empty() ? "" : QBUtility::Linkify(text));
    // One line as wide as it prints, wrapping (and growing downward) past the share of the row.
    if (!text.empty()) {
      // With wrapAt at 400, a text 250 wide keeps its 250, while one 620 wide is cut to 400 and
      // grows in height instead.
      const int printed = TextMsgLabel->width();
      TextMsgLabel->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
      if (printed > wrapAt) TextMsgLabel->setWidth(wrapAt);
    }
  }
  if (!text.empty() && SenderLabel) SenderLabel->gameObject().setActive(true);
  if (TimeLabel) {
    TimeLabel->gameObject().setActive(true);
    TimeLabel->setText(QBUtility::GetDateDisplayString(msg.CreationTimeStamp()));
  }
  // The time is filled first, so that the bubble's size takes this message's time in.
  if (!text.empty()) {
    Align();
    SetBGDimensions(-1, -1);
  }
  // BubbleRowHeight reads the bubble's height, and SetProfilePic its position and height, so both
  // come after the bubble is placed and sized.
  SetRowHeight(BubbleRowHeight());
  SetProfilePic();
}

void QBPoolableChatMessage::ShowInviteBubble(QBChatMessage& msg) {
  // Align and SetBGDimensions measure this label even when no text is shown, so the former
  // message's text must not stay in it.
  if (TextMsgLabel) TextMsgLabel->setText("");
  if (msg.IsGameInvite()) {
    if (BG) BG->gameObject().setActive(false);
    if (m_gameInviteView) {
      m_gameInviteView->gameObject().setActive(true);
      const int width = ParentWidget ? ParentWidget->width() : 0;
      m_gameInviteView->Populate(_chatMessage, int(float(width) * kTextWidthShare),
                                 [this](bool accepted) { Answer(accepted); }, onParticipantFetch_);
      Align();
      // The bubble is hidden for an invite but still gets the view's size, because the row height
      // and the picture's place are worked out from it.
      SetBGDimensions(m_gameInviteView->Width(), m_gameInviteView->Height());
    }
  } else {
    // A kind this list has no form for: an empty bubble of its own size, not the shape of
    // the message the row showed before.
    SetBGDimensions(-1, -1);
  }
  // A first height from the bubble alone; the measured bounds below replace it.
  SetRowHeight(BubbleRowHeight());
  // The picture is placed first: measured where the former message left it, the row's
  // height would depend on what the row showed before.
  SetProfilePic();
  // Then as tall as everything the row shows, so that the row covers the invite view.
  const engine::Bounds bounds = engine::ui::calculateBounds(transform(), transform());
  SetRowHeight(int(bounds.size().y));
}

void QBPoolableChatMessage::Answer(bool accepted) {
  if (!_chatMessage) return;
  // Set before the handler runs, so that a refresh in the meantime sees the invite as answered. A
  // failed result clears it again in OnGameInviteResponse.
  _chatMessage->didRespond = true;
  if (!onActionSelected_) return;
  // Holds the view's handle instead of this and tests it when the result arrives, so the callback
  // does not depend on the row itself.
  AnswerDone done([view = m_gameInviteView](bool success, bool isAccept) {
    if (view) view->OnGameInviteResponse(success, isAccept);
  });
  onActionSelected_(accepted ? kAccept : kReject, _chatMessage, std::move(done));
}

// --- layout ---

void QBPoolableChatMessage::Align() {
  const bool right = _chatBubbleDirection == Direction::Right;
  // One sign mirrors the whole layout. With a width of 500, a padding of 10 and an offset of 5,
  // edge is 250 - 10 - 5 = 235, so the bubble stands at 235 for the player's own message and at
  // -235 for another's.
  const float side = right ? 1 : -1;
  const Pivot pivot = right ? Pivot::Right : Pivot::Left;
  const float half = float(ParentWidget ? ParentWidget->width() : 0) * 0.5f;
  const float edge = half - BGPadding.x - BGOffset.x;
  if (m_gameInviteView) {
    m_gameInviteView->SetPivot(pivot);
    m_gameInviteView->transform().setLocalPosition({side * (edge - m_gameInviteView->BGOffset.x), 0, 0});
  }
  if (TextMsgLabel) {
    TextMsgLabel->setPivot(pivot);
    // The sign is opposite to the bubble's, so the padding moves the text inward, towards the
    // middle of the row.
    TextMsgLabel->transform().setLocalPosition({-side * BGPadding.x, 0, 0});
  }
  if (BG) {
    BG->setPivot(pivot);
    BG->transform().setLocalPosition({side * edge, 0, 0});
  }
  if (TimeLabel) {
    TimeLabel->setPivot(pivot);
    // Places the time just under the text, counted from the text's middle: a printed height of 40,
    // a time label of 16 and a padding of 10 give -(40 + 16) * 0.5 - 2 = -30.
    const float printed = TextMsgLabel ? float(TextMsgLabel->printedHeight()) : 0;
    TimeLabel->transform().setLocalPosition(
        {-side * BGPadding.x, -(printed + float(TimeLabel->height())) * 0.5f - BGPadding.y * 0.2f, 0});
  }
  if (SenderLabel) {
    SenderLabel->setPivot(pivot);
    const float printed = TextMsgLabel ? float(TextMsgLabel->printedHeight()) : 0;
    // Clear of the sender's picture, which stands over the bubble's top corner on that side
    // (SetProfilePic) reaching 0.6 of its width into the bubble; the bubble's width keeps the
    // time's width and padding beside the name, which this inset uses.
    const engine::Handle<engine::ui::TextureWidget> picture = ProfileDispUI ? ProfileDispUI->DisplayPic : nullptr;
    // A picture 50 wide insets the name by 30; without a picture the name starts at the bubble's
    // edge.
    const float reach = picture ? float(picture->width()) * 0.6f : 0;
    SenderLabel->transform().setLocalPosition(
        {-side * reach, BGPadding.y * 0.4f + (printed + float(SenderLabel->height())) * 0.5f, 0});
  }
}

// A width or height below 1 asks for a computed one, which is why callers pass -1; the two are
// decided separately. An invite view that reports 0 is therefore sized from the labels too.
void QBPoolableChatMessage::SetBGDimensions(int width, int height) {
  if (!BG) return;
  const int padX = int(BGPadding.x), padY = int(BGPadding.y);
  const int timeW = TimeLabel ? TimeLabel->printedWidth() : 0, timeH = TimeLabel ? TimeLabel->printedHeight() : 0;
  const int senderW = SenderLabel ? SenderLabel->printedWidth() : 0;
  const int senderH = SenderLabel ? SenderLabel->printedHeight() : 0;
  const int textW = TextMsgLabel ? TextMsgLabel->printedWidth() : 0;
  const int textH = TextMsgLabel ? TextMsgLabel->printedHeight() : 0;
  if (width < 1) width = std::max(timeW + 2 * padX + senderW, textW + timeH + 2 * padX);
  // Name, text and time are stacked with padding above and below: 20 + 40 + 16 + 2 * 10 = 96.
  if (height < 1) height = senderH + textH + timeH + 2 * padY;
  BG->setSize(width, height);
}

// For a bubble 96 high with a vertical padding of 10 this gives 96 + 20 + 10 = 126. Without a
// bubble only the padding and the fixed 10 remain.
int QBPoolableChatMessage::BubbleRowHeight() const {
  return (BG ? BG->height() : 0) + 2 * int(BGPadding.y) + 10;
}

void QBPoolableChatMessage::SetRowHeight(int height) { SetDimensions(0, height); }

void QBPoolableChatMessage::SetProfilePic() {
  if (!ProfileDispUI) return;
  const bool right = _chatBubbleDirection == Direction::Right;
  ProfileDispUI->gameObject().setActive(true);
  const engine::Handle<engine::ui::TextureWidget>& picture = ProfileDispUI->DisplayPic;
  const float pictureWidth = picture ? float(picture->width()) : 0;
  const float pictureHeight = picture ? float(picture->height()) : 0;
  if (picture) picture->setPivot(right ? Pivot::Right : Pivot::Left);
  // The placeholder behind the picture takes its pivot too, so it stands where the picture
  // goes rather than half a picture beside it.
  for (const auto& sprite : ProfileDispUI->gameObject().getComponentsInChildren<engine::ui::Sprite>(true))
    if (sprite != ProfileDispUI->OnlineBadge) sprite->setPivot(right ? Pivot::Right : Pivot::Left);
  // Needs the bubble already placed and sized. For a right-hand bubble at x 235 and 96 high, a 50
  // by 50 picture goes to x 255 and y 53; with its right pivot it covers 205 to 255, so 30 lies
  // over the bubble, the 0.6 that Align keeps clear of the name.
  const float bgX = BG ? BG->transform().localPosition().x : 0;
  const float bgHeight = BG ? float(BG->height()) : 0;
  ProfileDispUI->transform().setLocalPosition(
      {bgX + pictureWidth * (right ? 0.4f : -0.4f), bgHeight * 0.5f + pictureHeight * 0.1f, 0});
  // Without a sender id the picture is still placed, but not filled.
  if (_friendId.empty()) return;
  if (const auto sender = _chatMessage->Sender())
    ProfileDispUI->Populate(*sender, core::models::OnlineStatus::Online);
  else
    ProfileDispUI->Populate(_friendId, _chatMessage->SenderName(), nullptr, core::models::OnlineStatus::Online);
}

// --- following the message ---

void QBPoolableChatMessage::Subscribe() {
  // An id of 0 means not subscribed, so initializing a row that is already bound adds no second
  // handler. The handlers look at _chatMessage when they run, so they serve the new message
  // without being added again.
  QBEventManager& events = QBEventManager::Instance();
  if (!updatedId_)
    updatedId_ = events.OnMessageUpdated.add(
        [this](bool, const std::string& conversationId, const MessagePtr& message) { OnMessageUpdated(conversationId, message); });
  if (!dataId_)
    dataId_ = events.OnMessageDataUpdated.add(
        [this](bool, const std::string&, const std::string& messageId, const std::string& data) {
          OnMessageDataUpdated(messageId, data);
        });
  if (!onlineId_)
    onlineId_ = events.OnUpdateOnlineState.add(
        [this](const std::string& playerId, core::models::OnlineStatus status, int64_t) {
          OnOnlineStateUpdated(playerId, status);
        });
  if (!lobbyId_) lobbyId_ = QBGameLobbyManager::OnLobbyUpdated.add([this] { OnLobbyUpdated(); });
}

void QBPoolableChatMessage::Unsubscribe() {
  // Teardown may come after the event manager has gone, and it should not be asked for again just
  // to remove handlers. The lobby event is static and needs no such check.
  if (QBEventManager::HasInstance()) {
    QBEventManager& events = QBEventManager::Instance();
    if (updatedId_) events.OnMessageUpdated.remove(updatedId_);
    if (dataId_) events.OnMessageDataUpdated.remove(dataId_);
    if (onlineId_) events.OnUpdateOnlineState.remove(onlineId_);
  }
  if (lobbyId_) QBGameLobbyManager::OnLobbyUpdated.remove(lobbyId_);
  // Cleared even when the manager was gone, so that a later Subscribe adds the handlers afresh.
  updatedId_ = dataId_ = onlineId_ = lobbyId_ = 0;
}

int QBPoolableChatMessage::Subscriptions() const {
  return int(updatedId_ != 0) + int(dataId_ != 0) + int(onlineId_ != 0) + int(lobbyId_ != 0);
}

void QBPoolableChatMessage::OnMessageUpdated(const std::string&, const MessagePtr& message) {
  if (!message || !_chatMessage) return;
  if (message->Id() == _chatMessage->Id()) {
    // The event may bring a different object with the same id, so the row takes it over before the
    // view is refreshed.
    _chatMessage = message;
    if (message->IsGameInvite() && m_gameInviteView) m_gameInviteView->Refresh(message);
    return;
  }
  // Whether the player may still join depends on the other invites' lobbies too.
  if (message->IsGameInvite() && _chatMessage->IsGameInvite() && !_chatMessage->IsInviteExpired() && m_gameInviteView)
    m_gameInviteView->RefreshBottomHUD(_chatMessage);
}

void QBPoolableChatMessage::OnMessageDataUpdated(const std::string& messageId, const std::string& customData) {
  if (!_chatMessage || messageId != _chatMessage->Id()) return;
  // Written into the held message first, because the view works out its buttons, status and
  // players from it.
  _chatMessage->SetCustomData(customData);
  if (m_gameInviteView) m_gameInviteView->Refresh(_chatMessage);
}

void QBPoolableChatMessage::OnOnlineStateUpdated(const std::string& playerId, core::models::OnlineStatus status) {
  if (!_chatMessage || playerId != _chatMessage->SenderId()) return;
  // The buttons and the waiting line read the sender's online state, so it is stored before the
  // refresh below.
  if (const auto sender = _chatMessage->Sender()) sender->SetOnlineStatus(status);
  // A message without lobby data reads as ended: only live invites refresh.
  if (!_chatMessage->HasGameExpired() && m_gameInviteView) m_gameInviteView->Refresh(_chatMessage);
}

void QBPoolableChatMessage::OnLobbyUpdated() {
  if (!m_gameInviteView || !_chatMessage) return;
  const auto lobby = QBGameLobbyManager::Instance().CurrentGameLobby();
  // The current lobby's own invite gets a full refresh, players included. Other invites need only
  // their buttons and status, since being in a lobby decides whether the player may join another.
  if (lobby && lobby->Id() == _chatMessage->Id()) return m_gameInviteView->Refresh(_chatMessage);
  if (_chatMessage->IsGameInvite()) m_gameInviteView->RefreshBottomHUD(_chatMessage);
}

}  // namespace quenbrook
