#pragma once
// The pop-up that greets the player who joined a group through its invite link: "You've
// joined {creator}'s group", the group's name, "Let {creator} know that you are online", a
// strip of member pictures with the creator first, a button into the group's chat and a close
// button.
//
// Guarantees:
// - The creator is the group's creator member when the group has one, else the link's
//   "creatorid", "creatorName" and "creatorurl" (Offline, signed in now); a creator without
//   an id or a name gets no picture, and the sentences have nothing where the name goes.
// - The local player follows the creator, unless the creator is the local player; then the
//   other members in the group's order, each once.
// - Every name and the group's title are shown as plain text, never as markup. A picture
//   that only the link gives is fetched under the SHA-1 of its address, never under the
//   player's own file name: a link cannot replace the picture this device keeps of a player.
// - The group button opens the group's chat window, or the conversation list without a group,
//   and hides the pop-up; close hides it.
// Main thread only.
//
//   popup->Populate(group, deepLinkData);
#include <cstdint>
#include <memory>
#include <string>

#include "backend/clients/models/QBUser.h"
#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "chat/settings/QBChatMemberDisplay.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/WeakReceiver.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/Json.h"
#include "ui/startup/GroupJoinedPopup.h"

namespace quenbrook {

class QBJoinedGroupPopup : public startup::GroupJoinedPopup {
 public:
  static constexpr const char* kHeaderFormat = "You've joined {0}'s group";
  static constexpr const char* kDescFormat = "Let {0} know that you are online";
  engine::Handle<engine::ui::Sprite> m_BGBase;
  engine::Handle<engine::ui::Label> m_HeaderLabel, m_GroupNameLabel, m_DescLabel;
  engine::Handle<chat::QBChatMemberDisplay> m_MemberDisplay;
  engine::Handle<engine::GameObject> m_GroupButton, m_CloseButton;
  int m_MaxProfileToDisplay = 3;

  void Populate(std::shared_ptr<QBChatConversation> group, vintor::JsonObjectPtr deepLinkData) override;
  void Hide() { gameObject().setActive(false); }
  // Sizes the background for the orientation: with a the UI units per screen pixel and the
  // screen in pixels, landscape-left takes 0.9 of its height and 0.54 of its width, any other
  // 0.5 and 0.86.
  void AdjustScreenForOrientation(engine::ScreenOrientation orientation);

  void OnGroupButtonTap();
  void OnCloseButtonTap() { Hide(); }

  const std::string& CreatorId() const { return _creatorId; }
  const std::string& CreatorName() const { return _creatorName; }
  const std::string& CreatorUrl() const { return _creatorUrl; }
  int64_t SignInTime() const { return _signInTime; }
  core::models::OnlineStatus CreatorOnlineStatus() const { return _onlineStatus; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PopulateMembers();
  // The link's own picture of a creator who is not a member, on the strip's first cell.
  void ShowLinkPicture();

  std::shared_ptr<QBChatConversation> _groupChat;
  std::string _groupName, _creatorId, _creatorName, _creatorUrl;
  int64_t _signInTime = 0;
  core::models::OnlineStatus _onlineStatus = core::models::OnlineStatus::Offline;
  bool _creatorFromLink = false;
  EventSubscriptions buttons_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
