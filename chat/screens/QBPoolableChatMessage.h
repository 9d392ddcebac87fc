#pragma once
// A row of the chat list (QBChatGrid.h): one message as a status line across the row (also a
// date marker), a text bubble (right for the local player's messages, left with a mirrored
// background for everybody else's, with the sender's name, the time and picture), or a
// game-invite bubble holding the invite view.
//
// Guarantees:
// - Binding sizes the row (its widget's height) before the list places it.
// - Other players' texts reach the labels escaped: chat text as link markup (web and e-mail
//   addresses tappable), names and status texts as plain text.
// - The picture is the sender's loaded one, else the one at its address, else (or without a
//   sender) the placeholder: a re-bound row never shows the former message's picture.
// - While bound and active, the row follows message updates, message data, the sender's
//   online state and lobby changes, with one subscription per event however often it is
//   bound; the subscriptions go when the row is disabled (returned to the scene pool),
//   destroyed or recycled.
// - Tapping accept or decline sets the message's didRespond and passes "accept" or "reject"
//   with the message and a done callback (which reports the result to the invite view) to
//   onActionSelected.
// Any widget reference may be absent; then the step that needs it is skipped.
//
//   grid->OnRowUpdate.add([&](int i, QBPoolableGridItem& row) {
//     static_cast<QBPoolableChatMessage&>(row).Initialize(messages[i], answer, participants);
//   });
//
// Main thread only; a scene component.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/chat/QBChatMessage.h"
#include "chat/screens/QBGameInviteView.h"
#include "chat/screens/QBStatusView.h"
#include "engine/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/OnceCallback.h"
#include "social/ProfileDisplay.h"
#include "ui/lists/QBPoolableGridItem.h"
#include "ui/screens/HUDTypes.h"

namespace quenbrook {

class QBPoolableChatMessage : public lists::QBPoolableGridItem {
 public:
  static constexpr const char* kAccept = "accept";
  static constexpr const char* kReject = "reject";
  static constexpr const char* kStatusColor = "DED5CB";

  using MessagePtr = std::shared_ptr<QBChatMessage>;
  // (success, isAccept)
  using AnswerDone = vintor::OnceCallback<void(bool success, bool isAccept)>;
  using ActionListener = std::function<void(const std::string& action, MessagePtr message, AnswerDone done)>;
  using ParticipantFetch = QBGameInviteView::ParticipantFetch;

  engine::Handle<engine::ui::Label> TextMsgLabel, TimeLabel, SenderLabel;
  engine::Handle<engine::ui::Sprite> BG;
  engine::Handle<ProfileDisplay> ProfileDispUI;
  engine::Vector2 BGPadding, BGOffset;
  engine::Handle<QBStatusView> m_statusView;
  engine::Handle<QBGameInviteView> m_gameInviteView;

  virtual void Initialize(MessagePtr message, ActionListener onActionSelected, ParticipantFetch onParticipantFetch);
  void Recycle() override;

  const MessagePtr& Message() const { return _chatMessage; }
  screens::DisplayDirection Direction() const { return _chatBubbleDirection; }
  // How many handlers the row has on each event it follows (0 or 1).
  int Subscriptions() const;

 protected:
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Subscribe();
  void Unsubscribe();
  void ShowStatusLine(QBChatMessage& message);
  void ShowTextBubble(QBChatMessage& message);
  void ShowInviteBubble(QBChatMessage& message);
  void Align();
  void SetBGDimensions(int width, int height);
  void SetProfilePic();
  void SetRowHeight(int height);
  int BubbleRowHeight() const;
  void Answer(bool accepted);

  void OnMessageUpdated(const std::string& conversationId, const MessagePtr& message);
  void OnMessageDataUpdated(const std::string& messageId, const std::string& customData);
  void OnOnlineStateUpdated(const std::string& playerId, core::models::OnlineStatus status);
  void OnLobbyUpdated();

  screens::DisplayDirection _chatBubbleDirection = screens::DisplayDirection::Left;
  std::string _friendId;
  MessagePtr _chatMessage;
  ActionListener onActionSelected_;
  ParticipantFetch onParticipantFetch_;
  engine::Event<>::Id lobbyId_ = 0;
  uint64_t updatedId_ = 0, dataId_ = 0, onlineId_ = 0;
};

}  // namespace quenbrook
