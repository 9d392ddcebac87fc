#pragma once
// The new-group panel: a name field and a create button that make a visible, public,
// undiscoverable group with the player as its creator, in one step and without members.
//
// Guarantees:
// - An empty name shows "Entry cannot be blank" and creates nothing; a name of spaces is
//   taken as it is.
// - The cover is the path of the icon the carousel centres, when its picture has arrived;
//   otherwise the catalogue's first.
// - The creation's answer hides the loader, shows the chat error alert on failure, and is
//   handed to the completion set (if any) either way.
// - Each enabling empties the name.
// Main thread only.
//
//   panel->SetUpGroupHUD(std::nullopt, [](bool ok, auto group) { ... });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "chat/lists/QBGroupIconItem.h"
#include "chat/screens/EventSubscriptions.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"

namespace quenbrook::chat {

class QBCreateGroupTopHUD : public engine::Behaviour {
 public:
  static constexpr const char* kNameEntered = "WA_Group_New_Name_Entry";
  static constexpr float kFillDelay = 0.2f;
  // Heard with each creation's answer until replaced.
  using GroupCreatedCallback = std::function<void(bool ok, std::shared_ptr<QBChatConversation> group)>;

  engine::Handle<engine::ui::InputField> m_GroupNameInputField;
  engine::Handle<engine::GameObject> m_CreateGroupBtn;
  engine::Handle<lists::QBPoolableGrid> m_GroupIconsScroll;
  // On the carousel's content: snaps one icon to the middle.
  engine::Handle<engine::ui::CenterOnChild> m_GroupIconsCentre;
  std::vector<QBGroupIconDetails::Entry> _defaultGroupIcons;

  QBCreateGroupTopHUD();
  void SetUpGroupHUD(std::optional<std::vector<std::string>> userIds, GroupCreatedCallback callback);
  void Hide() { gameObject().setActive(false); }

  void OnNameChanged(const std::string& text) { _groupName = text; }
  void OnNameSubmitted(const std::string& text);
  void OnCreateTapped();

  const std::string& GroupName() const { return _groupName; }
  std::string ChosenIconPath() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _groupName;
  GroupCreatedCallback OnGroupCreated;
  std::optional<std::vector<std::string>> _userIds;
  void CentreFirstIcon() { CentreFirstGroupIcon(m_GroupIconsScroll, m_GroupIconsCentre); }

  EventSubscriptions handlers_;
};

}  // namespace quenbrook::chat
