#pragma once
// The top of a group's settings table: the group's name and icon (editable by its creator),
// for the creator the "Add Participants" preference and the invite link with its copy and
// WhatsApp buttons, and the "Participants" header whose search button puts the screen into
// search mode.
//
// Guarantees:
// - The creator sees the icon picker centred, 0.2 s after set-up, on the catalogue icon whose
//   path is the group's cover (id 0 when none is); anyone else the cover and the name only.
// - A rename or icon change is sent when the name is submitted and whenever the header is
//   disabled, only by the creator of a group that is not private, only with a centred icon
//   that has its entry, and never when title and cover would stay as they are; an empty name
//   keeps the last one, and the name loses its markup tags.
// - Copy and WhatsApp do nothing while the group has no invite link.
// - "Add Participants" opens the participant picker in add mode with the friends who are not
//   members (none while the friend list is still being fetched).
// - The group's title is shown as text, never as markup.
// Main thread only.
//
//   header->SetUpHeader(group, [](const std::string& text) { search(text); }, [](bool on) { searching(on); });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "base/events/BusTypes.h"
#include "chat/lists/QBGroupIconDetails.h"
#include "chat/lists/QBGroupIconItem.h"
#include "chat/screens/EventSubscriptions.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBTableCells.h"

namespace quenbrook::chat {

enum class QBChatGroupPreferences { eAddParticipant = 0 };

class QBChatGroupSettingHeader : public engine::Behaviour {
 public:
  static constexpr float kFillDelay = 0.2f;
  static constexpr const char* kHeaderColour = "#f4ffeb";
  static constexpr int kPreferenceCount = 1;

  engine::Handle<engine::GameObject> mGroupIconAdminView, mGroupIconNonAdminView;
  engine::Handle<lists::QBPoolableGrid> mGroupIconsScroll;
  engine::Handle<engine::ui::CenterOnChild> mGroupIconsCentre;  // on the picker's content
  engine::Handle<engine::ui::InputField> mGroupNameInputField;
  engine::Handle<engine::GameObject> mGroupNameEditBtn;
  engine::Handle<QBGroupIconItem> mGroupIcon;
  engine::Handle<engine::ui::Label> mGroupNameLabel;
  engine::Handle<engine::GameObject> mPreferencesHolder;
  engine::Handle<lists::QBTableHeader> mPreferencesRowHeader;
  engine::Handle<lists::QBPoolableGrid> mPreferencesGridView;
  engine::Handle<engine::GameObject> mGroupInviteHolder;
  engine::Handle<engine::ui::Label> mHdrText, mDescText, mGroupInviteLinkText;
  engine::Handle<engine::GameObject> mCopyGroupInviteBtn, mWhatsAppGroupInviteBtn;
  engine::Handle<lists::QBHeaderWithSearchOption> mParticipantsHeader;

  std::vector<QBGroupIconDetails::Entry> mDefaultGroupIcons;
  std::string mGroupName = "New Group";

  QBChatGroupSettingHeader();

  void SetUpHeader(std::shared_ptr<QBChatConversation> group, std::function<void(const std::string&)> onSearch,
                   std::function<void(bool)> onSearchBarEnabled);
  void OnEditTapped();
  void SetGroupNameAndIcon();
  void OnPreferencesRowClicked(int row);
  void OnCopyTapped();
  void OnWhatsAppTapped();
  void OnGroupInviteLinkFetched();
  // The friends who are not members, in the friend list's order; none (and a fetch asked)
  // while the list is empty.
  std::vector<core::QBFriendPtr> GetListOfRemainingFriends();
  const std::shared_ptr<QBChatConversation>& Group() const { return mGroupConversation; }
  bool IsNameTappable() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsCreator() const;
  void ShowCurrentGroupIconInCentreOfScroll();
  void FillPreferences();
  void OnIconUpdate(int index, lists::QBPoolableGridItem& cell);
  void OnPreferenceUpdate(int index, lists::QBPoolableGridItem& row);
  void ShowLink();
  void SetNameTappable(bool tappable);
  void LogLinkShared(const std::string& how);

  std::shared_ptr<QBChatConversation> mGroupConversation;
  std::function<void(const std::string&)> OnSearchForGroupParticipant;
  std::function<void(bool)> OnSearchBarEnabled;
  EventSubscriptions handlers_;
};

}  // namespace quenbrook::chat
