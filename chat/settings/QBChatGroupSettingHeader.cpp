/*
 * Fills the top cell of the group settings table and carries its edits back to the chat manager.
 * OnEnable subscribes the buttons and grids, then SetUpHeader receives the group and shows either
 * the creator's editable parts or the plain name and cover. The two grids are only told their row
 * counts; their row events come back here to fill the cells. A name or icon edit lives in the
 * input field and the centred icon until SetGroupNameAndIcon reads both and sends them, on submit
 * or on disable. The conversation held here can be replaced when an invite link arrives, so later
 * steps read it afresh.
 */
#include "chat/settings/QBChatGroupSettingHeader.h"

#include <utility>

#include "backend/clients/models/QBFriend.h"
#include "base/profile/PlayerProfile.h"
#include "base/chat/QBChatConstants.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "chat/QBGroupInviteLink.h"
#include "chat/lists/SelectedFriendsForChatGroup.h"
#include "engine/Collider.h"
#include "engine/ui/EventSystem.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/chat/QBChatManager.h"
#include "platform/social/QBFriendManager.h"
#include "platform/sdk/TexturePicture.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/screens/ScreenManager.h"
#include "ui/widgets/RowView.h"

namespace quenbrook::chat {
namespace {

using Tracker = GameAnalyticsEventTracker;

constexpr const char* kPreferenceInk = "24C364";
constexpr const char* kInviteTitle = "Invite your WhatsApp Group";
constexpr const char* kInviteDescription = "Invite your entire Whatsapp group with a single invite";
constexpr const char* kLoading = "Loading...";

// Hides by flattening the height to 0 and leaves the object's active state alone.
void ShowCollapsed(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->transform().setLocalScale({1, shown ? 1.0f : 0.0f, 1});
}

}  // namespace

// The two names are what invoke() is given in SetUpHeader; a name changed here must change there
// too.
QBChatGroupSettingHeader::QBChatGroupSettingHeader() {
  registerOperation("FillPreferences", &QBChatGroupSettingHeader::FillPreferences);
  registerOperation("CentreIcon", &QBChatGroupSettingHeader::ShowCurrentGroupIconInCentreOfScroll);
}

// The empty check matters: without a player id value_or gives "", which would otherwise equal the
// missing creator of a group and open the editing parts.
bool QBChatGroupSettingHeader::IsCreator() const {
  return mGroupConversation && !mGroupConversation->CreatorId().empty() &&
         mGroupConversation->CreatorId() == PlayerProfile::Id().value_or("");
}

// The subscriptions capture a bare this, so they must not outlive the enabled state; OnDisable
// clears them. The header starts neutral here, with both icon views hidden and the link blank,
// until SetUpHeader knows whose group it is.
void QBChatGroupSettingHeader::OnEnable() {
  handlers_.Add(QBGroupInviteLink::Instance().OnGroupInviteLinkFetched, [this](const std::string&) { OnGroupInviteLinkFetched(); });
  // Binds a button to a member function; a button not set in the layout is skipped.
  const auto tap = [this](const engine::Handle<engine::GameObject>& button, void (QBChatGroupSettingHeader::*handler)()) {
    if (button) handlers_.Add(engine::ui::EventListener::get(*button).onClick, [this, handler](engine::GameObject&) { (this->*handler)(); });
  };
  tap(mGroupNameEditBtn, &QBChatGroupSettingHeader::OnEditTapped);
  tap(mCopyGroupInviteBtn, &QBChatGroupSettingHeader::OnCopyTapped);
  tap(mWhatsAppGroupInviteBtn, &QBChatGroupSettingHeader::OnWhatsAppTapped);
  if (mGroupNameInputField)
    handlers_.Add(mGroupNameInputField->onSubmit, [this](const std::string&) {
      // The edit is read before the focus is dropped, and the field is tested again because it is
      // used after the save.
      SetGroupNameAndIcon();
      if (mGroupNameInputField) mGroupNameInputField->setFocus(false);
    });
  if (mGroupIconsScroll)
    handlers_.Add(mGroupIconsScroll->OnRowUpdate, [this](int index, lists::QBPoolableGridItem& cell) { OnIconUpdate(index, cell); });
  if (mPreferencesGridView) {
    handlers_.Add(mPreferencesGridView->OnRowUpdate, [this](int index, lists::QBPoolableGridItem& row) { OnPreferenceUpdate(index, row); });
    handlers_.Add(mPreferencesGridView->OnRowClicked, [this](int index, lists::QBPoolableGridItem&) { OnPreferencesRowClicked(index); });
  }
  if (mGroupIconAdminView) mGroupIconAdminView->setActive(false);
  if (mGroupIconNonAdminView) mGroupIconNonAdminView->setActive(false);
  // The name takes taps only after the edit button: OnEditTapped turns the collider on, and it
  // stays on until the header is next enabled.
  SetNameTappable(false);
  if (mGroupInviteLinkText) mGroupInviteLinkText->setText("");
}

void QBChatGroupSettingHeader::OnDisable() {
  // Leaving the screen, or the table rebuilt, keeps an edit the player did not submit.
  SetGroupNameAndIcon();
  // Drops a CentreIcon or FillPreferences call still waiting for its delay.
  cancelInvoke();
  handlers_.Clear();
}

void QBChatGroupSettingHeader::SetNameTappable(bool tappable) {
  if (!mGroupNameInputField) return;
  if (engine::Handle<engine::BoxCollider> collider = mGroupNameInputField->getComponent<engine::BoxCollider>())
    collider->setEnabled(tappable);
}

// A field without a collider counts as not tappable.
bool QBChatGroupSettingHeader::IsNameTappable() const {
  if (!mGroupNameInputField) return false;
  engine::Handle<engine::BoxCollider> collider = mGroupNameInputField->getComponent<engine::BoxCollider>();
  return collider && collider->enabled();
}

// Called by the screen whenever the table updates its header cell, so it must be able to run
// repeatedly on the same object. With a null group the callbacks are stored and nothing is drawn.
void QBChatGroupSettingHeader::SetUpHeader(std::shared_ptr<QBChatConversation> group,
                                           std::function<void(const std::string&)> onSearch,
                                           std::function<void(bool)> onSearchBarEnabled) {
  mGroupConversation = std::move(group);
  OnSearchForGroupParticipant = std::move(onSearch);
  OnSearchBarEnabled = std::move(onSearchBarEnabled);
  if (!mGroupConversation) return;
  // Starts from the group's title, so a save with an empty input field sends this name again and
  // not one left from an earlier group.
  mGroupName = mGroupConversation->Title();
  const bool creator = IsCreator();
  if (mGroupIconAdminView) mGroupIconAdminView->setActive(creator);
  if (mGroupIconNonAdminView) mGroupIconNonAdminView->setActive(!creator);
  if (creator) {
    // The icons must be in place before Populate, because OnIconUpdate finds its icon by index in
    // this list.
    mDefaultGroupIcons = QBGroupIconDetails::Instance().GetAvailableGroupIcons();
    if (mGroupIconsScroll) mGroupIconsScroll->Populate(int(mDefaultGroupIcons.size()), 0, true, -1, -1);
    if (mGroupNameInputField) mGroupNameInputField->setValue(mGroupName);
    // Centring looks for a row the grid has already made, so it is put off by kFillDelay (0.2 s)
    // after Populate.
    invoke("CentreIcon", kFillDelay);
  } else {
    if (mGroupNameLabel) mGroupNameLabel->setText(mGroupName);
    // The picture may come late: it is used only if the header still exists and still holds the
    // same conversation object it was asked for. A picture that is not a TexturePicture, or has no
    // texture, leaves the icon as it was.
    mGroupConversation->GetCoverImage(
        [self = engine::handleOf(*this), shown = mGroupConversation](std::shared_ptr<core::models::Picture> picture) {
          auto* texture = dynamic_cast<core::TexturePicture*>(picture.get());
          if (self && texture && texture->Texture() && self->mGroupConversation == shown && self->mGroupIcon)
            self->mGroupIcon->FillTexture(texture->Texture());
        });
  }
  // Set for both cases, since the same header may be set up first for a creator and then for
  // someone else.
  ShowCollapsed(mPreferencesHolder, creator);
  if (creator) {
    if (mPreferencesRowHeader) {
      mPreferencesRowHeader->SetHeader("Preferences");
      mPreferencesRowHeader->SetBGColor(kHeaderColour);
    }
    invoke("FillPreferences", kFillDelay);
  }
  ShowCollapsed(mGroupInviteHolder, creator);
  if (creator) {
    if (mHdrText) mHdrText->setText(kInviteTitle);
    if (mDescText) mDescText->setText(kInviteDescription);
    ShowLink();
  }
  // Shown to creators and others alike; its search button and text lead back to the screen through
  // the two callbacks.
  if (mParticipantsHeader)
    mParticipantsHeader->Initialize(kHeaderColour, "Participants", true, false, OnSearchForGroupParticipant,
                                    OnSearchBarEnabled, true, "", false, "", 0, "", true);
}

// Shows "Loading..." while the group has no link; OnGroupInviteLinkFetched calls this again once
// one has been made.
void QBChatGroupSettingHeader::ShowLink() {
  if (!mGroupInviteLinkText || !mGroupConversation) return;
  const std::string& link = mGroupConversation->GroupInviteLink;
  mGroupInviteLinkText->setText(link.empty() ? kLoading : link);
}

// Turns the cover path into an icon id, then the id into a grid row: with icon ids 4, 9, 2 and id
// 9, the row for index 1 is centred. Nothing moves when the group has no cover or the grid has no
// row for that index. The centred icon matters beyond looks, as SetGroupNameAndIcon sends
// whichever icon is centred.
void QBChatGroupSettingHeader::ShowCurrentGroupIconInCentreOfScroll() {
  if (!mGroupConversation || mGroupConversation->DisplayUrl().empty() || !mGroupIconsScroll || !mGroupIconsCentre) return;
  const std::int32_t id = QBGroupIconDetails::Instance().GetGroupIconIdForPath(mGroupConversation->DisplayUrl());
  for (std::size_t i = 0; i < mDefaultGroupIcons.size(); ++i) {
    if (!mDefaultGroupIcons[i] || mDefaultGroupIcons[i]->GroupIconId != id) continue;
    if (lists::QBPoolableGrid::Item item = mGroupIconsScroll->GetRowForDataIndex(int(i)))
      mGroupIconsCentre->centerOn(item->gameObject());
    return;
  }
}

void QBChatGroupSettingHeader::FillPreferences() {
  if (mPreferencesGridView) mPreferencesGridView->Populate(kPreferenceCount, 0, true, -1, -1);
}

// The grid asks by index, and the texture is fetched by icon id. A null entry in the list leaves
// its cell untouched.
void QBChatGroupSettingHeader::OnIconUpdate(int index, lists::QBPoolableGridItem& cell) {
  auto* item = dynamic_cast<QBGroupIconItem*>(&cell);
  if (!item || index < 0 || index >= int(mDefaultGroupIcons.size()) || !mDefaultGroupIcons[size_t(index)]) return;
  item->Forget();
  QBGroupIconDetails::Instance().GetGroupIconTextureFor(
      mDefaultGroupIcons[size_t(index)]->GroupIconId,
      [cell = engine::handleOf(*item), index](bool ok, const QBGroupIconDetails::Entry& entry) {
        // A cell recycled to another icon before the picture came is that icon's now.
        if (ok && cell && cell->DataIndex == index) cell->InitializeGroupIcon(entry);
      });
}

// There is one preference, index 0, so the last-row test 0 + 1 == kPreferenceCount is true for it.
void QBChatGroupSettingHeader::OnPreferenceUpdate(int index, lists::QBPoolableGridItem& row) {
  auto* preference = dynamic_cast<widgets::RowWithToggleSlider*>(&row);
  if (!preference || index != int(QBChatGroupPreferences::eAddParticipant)) return;
  preference->InitializeRow(index, HUDTitle::AddParticipants(), kPreferenceInk, false, "24c364", "CEDBD3",
                            index + 1 == kPreferenceCount, nullptr, nullptr);
}

// The collider goes on before the focus, so the field can also be tapped again while the name is
// edited.
void QBChatGroupSettingHeader::OnEditTapped() {
  SetNameTappable(true);
  if (mGroupNameInputField) mGroupNameInputField->setFocus(true);
}

// Reached from both submit and OnDisable, so it has to cope with nothing having changed. Name and
// icon travel together: without a centred icon and its entry a changed name is not sent either.
void QBChatGroupSettingHeader::SetGroupNameAndIcon() {
  if (!mGroupConversation || mGroupConversation->IsPrivate() || !IsCreator() || !mGroupIconsCentre) return;
  engine::GameObject* centred = mGroupIconsCentre->centeredObject();
  engine::Handle<QBGroupIconItem> item = centred ? centred->getComponent<QBGroupIconItem>() : nullptr;
  if (!item) return;
  // Markup is stripped before the comparison below, so a name that differs from the title only by
  // its tags counts as unchanged.
  if (mGroupNameInputField && !mGroupNameInputField->value().empty())
    mGroupName = engine::ui::Label::stripMarkup(mGroupNameInputField->value());
  const QBGroupIconDetails::Entry& icon = item->GetCurrentGroupIconDetails();
  if (!icon) return;
  // Without this test, simply leaving the screen would send an update. Both must match: same title
  // with a new icon is still sent.
  if (mGroupConversation->Title() == mGroupName && mGroupConversation->DisplayUrl() == icon->IconPath) return;
  // The new title and cover come back through the channel's update; a failure shows nothing.
  QBChatManager::Instance().UpdateGroupChatInfo(mGroupConversation, mGroupName, icon->IconPath, "",
                                                QBChatConstants::QBChatGroupTypes::VISIBLE_TYPE,
                                                QBChatManager::Done([](bool) {}));
}

// Works from the friend list already in memory and never waits for the network. Friends are
// matched by player id against the keys of the member map; with no group, no friend is left out.
std::vector<core::QBFriendPtr> QBChatGroupSettingHeader::GetListOfRemainingFriends() {
  std::vector<core::QBFriendPtr> remaining;
  const core::QBFriendList friends = QBFriendManager::Instance().JollivoFriends();
  if (!friends || friends->empty()) {
    // The picker opens empty at once; the list is there for the next visit.
    QBFriendManager::Instance().Refresh("platform", QBFriendManager::RefreshDone([](bool, const std::string&, core::QBFriendList) {}),
                                        false);
    return remaining;
  }
  // Held by value, so the lookups in the loop run on one set of members.
  const QBChatConversation::MemberMap members = mGroupConversation ? mGroupConversation->Members() : QBChatConversation::MemberMap();
  for (const core::QBFriendPtr& friendOfMine : *friends)
    if (friendOfMine && !members.contains(friendOfMine->playerId())) remaining.push_back(friendOfMine);
  return remaining;
}

// The picker gets the conversation along with the friends, so it knows which group to add to.
void QBChatGroupSettingHeader::OnPreferencesRowClicked(int row) {
  if (row != int(QBChatGroupPreferences::eAddParticipant) || !mGroupConversation) return;
  auto input = std::make_shared<SelectedFriendsForChatGroup>();
  input->SelectedFriends = GetListOfRemainingFriends();
  input->Conversation = mGroupConversation;
  ScreenManager::Instance().ShowScreen(ScreenType::GroupParticipantSelectionScreen, input);
}

// The link event says only that some link was fetched, so the group is read again by id and its
// own link is shown. The success flag is ignored: a group that comes back is used, and a null one
// keeps the present group and text.
void QBChatGroupSettingHeader::OnGroupInviteLinkFetched() {
  if (!mGroupConversation) return;
  QBChatManager::Instance().GetGroupChat(
      mGroupConversation->Id(),
      QBChatManager::ChatDone([self = engine::handleOf(*this)](bool, std::shared_ptr<QBChatConversation> group) {
        if (!self || !group) return;
        self->mGroupConversation = std::move(group);
        self->ShowLink();
      }),
      false);
}

void QBChatGroupSettingHeader::OnCopyTapped() {
  if (!mGroupConversation || mGroupConversation->GroupInviteLink.empty()) return;
  QBGroupInviteLink::Instance().CopyLinkBtnClicked();
  LogLinkShared("copy");
}

void QBChatGroupSettingHeader::OnWhatsAppTapped() {
  if (!mGroupConversation || mGroupConversation->GroupInviteLink.empty()) return;
  QBGroupInviteLink::Instance().ShareLinkInWhatsApp();
  LogLinkShared("whatsapp");
}

// Logs one share twice, as the link event and as a general platform action. "how" is "copy" or
// "whatsapp". Both use ViaScreen, which the settings screen sets when it is enabled.
void QBChatGroupSettingHeader::LogLinkShared(const std::string& how) {
  vintor::JsonObjectPtr shared = vintor::JsonObject::make();
  shared->set(Tracker::Via_key, EventParameterMapping::ViaScreen);
  shared->set("type", "group_setting");
  shared->set("how", how);
  Tracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, "WA_Group_Link_Shared", shared);
  vintor::JsonObjectPtr extra = vintor::JsonObject::make();
  extra->set("ui_sub_type", "group_settings");
  Tracker::Instance().LogPlatformAction(QBConstants::PlatformAppName, Tracker::screen, EventParameterMapping::ViaScreen,
                                        "GenericPlatformInvite", "GenericPlatformInviteSent", Tracker::manual, how,
                                        QBConstants::AppCode, 0, extra);
}

}  // namespace quenbrook::chat
