#pragma once
// One member's row on a group's settings screen: the display name (with the phone-book name
// when it differs), the user name, the picture with the online state, and the buttons the
// local player may use on that member.
//
// Guarantees:
// - The admin badge shows exactly on the creator's row; it sits further left (offsets
//   kAdminBesideAddFriend) when the add-friend button shows beside it, else at kAdminAlone.
// - Remove shows only to the creator, on every row but his own; add-friend only on a member
//   the group says can be added as a friend.
// - A pooled row never keeps the former member's picture while this one's loads.
// - The add-friend and remove taps reach their handlers only while the row is enabled.
// - Every reference is optional.
// Main thread only.
//
//   row->FillParticipantDetails(member, group);
#include <functional>
#include <memory>

#include "backend/clients/models/QBUser.h"
#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "engine/GameObject.h"
#include "engine/ui/Widget.h"
#include "social/ProfileDisplay.h"
#include "ui/lists/QBTableCell.h"

namespace quenbrook::chat {

class ChatGroupParticipantRow : public lists::QBTableCell {
 public:
  struct Offsets {
    int left, right;
  };
  static constexpr Offsets kAdminBesideAddFriend{-176, -62};
  static constexpr Offsets kAdminAlone{-141, -27};

  engine::Handle<engine::ui::Widget> mAdminBtn;  // a badge: tapping it does nothing
  engine::Handle<engine::GameObject> mAddAsFriendBtn, mRemoveParticipantBtn;
  engine::Handle<ProfileDisplay> mProfilePic;
  // The screen's answers to this row's buttons.
  std::function<void(ChatGroupParticipantRow&)> OnClickOfAddAsFriendBtn, OnClickOfRemoveParticipantBtn;

  void FillParticipantDetails(std::shared_ptr<core::models::QBUser> participant,
                              std::shared_ptr<QBChatConversation> group);
  void ShowAdminOrRemoveBtn();
  const std::shared_ptr<core::models::QBUser>& Participant() const { return mParticipantDetail; }
  const std::shared_ptr<QBChatConversation>& Group() const { return mGroupConversation; }

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  EventSubscriptions taps_;
  std::shared_ptr<QBChatConversation> mGroupConversation;
  std::shared_ptr<core::models::QBUser> mParticipantDetail;
};

}  // namespace quenbrook::chat
