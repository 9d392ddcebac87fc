#pragma once
// The way into a new group above the friend picker: "Create Group" with a "New Group"
// button, which opens the participant picker for a new group.
//
// Guarantees:
// - Every widget is optional; a tap shows GroupParticipantSelectionScreen with an input that
//   holds no friends and no conversation.
// Main thread only.
//
//   header->mCreateGroupBtn = button; // on the friend picker's header object
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

namespace quenbrook::chat {

class QBCreateGroupHeader : public engine::Behaviour {
 public:
  static constexpr const char* kCreateGroupHdrText = "Create Group";
  static constexpr const char* kCreateGroupBtnText = "New Group";

  engine::Handle<engine::ui::Label> mHeaderLabel, mCreateGroupBtnLabel;
  engine::Handle<engine::ui::EventListener> mCreateGroupBtn;
  engine::Handle<engine::GameObject> mAllFriendsHeader;

  void ShowInviteFriendsHeader(bool visible);
  void OnCreateGroupTapped();

 protected:
  void Start() override;
};

}  // namespace quenbrook::chat
