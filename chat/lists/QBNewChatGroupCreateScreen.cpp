/*
 * Runs the step that names a new group. Show stores the sorted participants, and OnEnable then
 * wires the name field, the button and both grids, resets the name and starts filling the lists.
 * Each name change goes through OnNameChanged, which updates mGroupName and the flag that
 * OnCreateTapped checks. Creating sends the name, the chosen icon's path and the participants' ids
 * to the chat manager, whose answer opens the conversation or shows an alert. OnDisable undoes the
 * wiring, so enabling and disabling must come in pairs.
 */
#include "chat/lists/QBNewChatGroupCreateScreen.h"

#include <algorithm>
#include <utility>

#include "backend/clients/models/QBFriend.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "chat/lists/ChatErrorAlert.h"
#include "chat/lists/FriendRowSelectView.h"
#include "chat/lists/QBGroupIconItem.h"
#include "chat/lists/SelectedFriendsForChatGroup.h"
#include "engine/ui/Label.h"
#include "platform/chat/QBChatManager.h"
#include "platform/popups/PopupLayer.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/ScreenManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::chat {
namespace {

bool Blank(const std::string& text) {
  // Codes 9 to 13 are tab to carriage return. An empty text is blank too, as all_of holds for an
  // empty range, while a byte of a multi-byte UTF-8 character counts as text; unsigned char keeps
  // such bytes from turning negative.
  return std::ranges::all_of(text, [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

QBNewChatGroupCreateScreen::QBNewChatGroupCreateScreen() {
  // The delayed calls in OnEnable find these methods by name, so the strings here and in the
  // invoke calls must stay the same.
  registerOperation("FillParticipants", &QBNewChatGroupCreateScreen::FillParticipants);
  registerOperation("CentreFirstIcon", &QBNewChatGroupCreateScreen::CentreFirstIcon);
}

void QBNewChatGroupCreateScreen::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  // Stored before the base Show, because OnEnable reads the list for its row count, and before
  // screenData is moved away. With no data, or data of another type, the cast gives null and the
  // participants of the last showing stay.
  if (value)
    if (auto input = std::dynamic_pointer_cast<SelectedFriendsForChatGroup>(screenData))
      mSelectedFriendsForGroup = OnlineFirst(input->SelectedFriends);
  AbstractGameScreen::Show(value, std::move(screenData));
}

void QBNewChatGroupCreateScreen::OnEnable() {
  const auto self = engine::handleOf(*this);
  if (mGroupNameInputField) {
    engine::ui::InputField& field = *mGroupNameInputField;
    const auto changed = field.onChange.add([self](const std::string& text) {
      if (self) self->OnNameChanged(text);
    });
    const auto submitted = field.onSubmit.add([self](const std::string& text) {
      if (self) self->OnNameSubmitted(text);
    });
    // Holds its own handle to the field and tests it when run, since the field may be destroyed
    // before the screen is disabled.
    removers_.push_back([input = mGroupNameInputField, changed, submitted] {
      if (!input) return;
      input->onChange.remove(changed);
      input->onSubmit.remove(submitted);
    });
  }
  if (mCreateGroupBtn) {
    const auto tapped = mCreateGroupBtn->onClick.add([self](engine::GameObject&) {
      if (self) self->OnCreateTapped();
    });
    removers_.push_back([button = mCreateGroupBtn, tapped] {
      if (button) button->onClick.remove(tapped);
    });
  }
  // Both grids get their handler before the Populate calls, so that the rows bound during a fill
  // reach it.
  for (const auto& binding : {std::pair{mGroupIconsScroll, &QBNewChatGroupCreateScreen::OnIconUpdate},
                              std::pair{mGroupParticipantsScroll, &QBNewChatGroupCreateScreen::OnParticipantUpdate}}) {
    const engine::Handle<lists::QBPoolableGrid>& grid = binding.first;
    if (!grid) continue;
    const auto bound = grid->OnRowUpdate.add([self, update = binding.second](int index, lists::QBPoolableGridItem& item) {
      if (self) (self.get()->*update)(index, item);
    });
    // Copies the handle: grid is a reference into the loop's temporary list, which is gone by the
    // time OnDisable runs this.
    removers_.push_back([grid = grid, bound] {
      if (grid) grid->OnRowUpdate.remove(bound);
    });
  }
  mGroupName.clear();
  if (mGroupNameInputField) mGroupNameInputField->setValue("");
  if (mEmojiSelectorBtn) mEmojiSelectorBtn->setActive(false);
  screens::HUDManager::ShowNavigationBar(HUDTitle::NewGroup(), [self] {
    if (self) self->OnBack();
  }, nullptr, "", "", false, nullptr, false);

  // The vector is a copy but its entries are shared with the catalogue, so a picture fetched later
  // appears on the entries held here too.
  mDefaultGroupIcons = QBGroupIconDetails::Instance().GetAvailableGroupIcons();
  if (mGroupIconsScroll) mGroupIconsScroll->Populate(int(mDefaultGroupIcons.size()), 0, true, -1, -1);
  invoke("CentreFirstIcon", kFillDelay);

  const int count = int(mSelectedFriendsForGroup.size());
  if (mGroupParticipantsScroll) {
    // The old rows go and the height is set for the new count at once; the rows themselves follow
    // after kFillDelay.
    mGroupParticipantsScroll->Recycle();
    mGroupParticipantsScroll->SetScrollHeights(count, 0);
  }
  if (mHeader)
    mHeader->Initialize(kHeaderColour, "Participants: " + std::to_string(count), false, false, nullptr, nullptr, true, "",
                        false, "", 0, "", false);
  invoke("FillParticipants", kFillDelay);
  // Comes last, so Create ends up disabled whatever clearing the field set off.
  SetCreateEnabled(false);
}

void QBNewChatGroupCreateScreen::OnDisable() {
  // Stops a fill still waiting for its delay. Clearing the removers matters as much as running
  // them: the next OnEnable adds new ones, and old ids must not be removed twice.
  cancelInvoke();
  for (const auto& remove : removers_) remove();
  removers_.clear();
}

void QBNewChatGroupCreateScreen::FillParticipants() {
  if (mGroupParticipantsScroll) mGroupParticipantsScroll->Populate(int(mSelectedFriendsForGroup.size()), 0, true, -1, -1);
}

void QBNewChatGroupCreateScreen::CentreFirstIcon() { CentreFirstGroupIcon(mGroupIconsScroll, mGroupIconsCentre); }

void QBNewChatGroupCreateScreen::OnIconUpdate(int index, lists::QBPoolableGridItem& cell) {
  BindGroupIconCell(mDefaultGroupIcons, index, cell);
}

void QBNewChatGroupCreateScreen::OnParticipantUpdate(int index, lists::QBPoolableGridItem& row) {
  auto* view = dynamic_cast<FriendRowSelectView*>(&row);
  if (!view || index < 0 || index >= int(mSelectedFriendsForGroup.size())) return;
  // The third argument marks the last row: with 3 participants it is true for index 2 only.
  view->Populate(mSelectedFriendsForGroup[size_t(index)], true, index + 1 == int(mSelectedFriendsForGroup.size()), nullptr);
}

void QBNewChatGroupCreateScreen::OnNameChanged(const std::string& text) {
  const bool blank = Blank(text);
  // A blank text leaves the last real name in mGroupName; it can't be sent, because Create is
  // disabled until a non-blank text replaces it.
  if (!blank) mGroupName = engine::ui::Label::stripMarkup(text);
  SetCreateEnabled(!blank);
}

void QBNewChatGroupCreateScreen::OnNameSubmitted(const std::string& text) {
  OnNameChanged(text);
  if (mGroupNameInputField) mGroupNameInputField->setFocus(false);
}

void QBNewChatGroupCreateScreen::SetCreateEnabled(bool enabled) {
  createEnabled_ = enabled;
  if (mCircleSprite) mCircleSprite->setColor(enabled ? mCircleEnsabledColor : mCircleDisabledColor);
  if (mTickSprite) mTickSprite->setColor(enabled ? mTickEnabledColor : mTickDisabledColor);
}

QBGroupIconDetails::Entry QBNewChatGroupCreateScreen::ChosenIcon() const {
  return ChosenGroupIcon(mGroupIconsCentre, mDefaultGroupIcons);
}

void QBNewChatGroupCreateScreen::OnCreateTapped() {
  if (!createEnabled_) return;
  const QBGroupIconDetails::Entry icon = ChosenIcon();
  std::vector<std::string> ids;
  // The pointers can be followed without a test because OnlineFirst has dropped the null ones.
  for (const core::QBFriendPtr& participant : mSelectedFriendsForGroup) ids.push_back(participant->playerId());
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->ShowLoading(kCreatingText, false, false);
  QBChatManager::Instance().CreateGroupChat(
      mGroupName, "", icon ? icon->IconPath : "", ids, "", PlayerProfile::Id().value_or(""),
      QBChatManager::ChatDone([](bool ok, std::shared_ptr<QBChatConversation> group) {
        if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideLoading();
        if (!ok || !group) return ShowChatErrorAlert();
        auto input = std::make_shared<ChatInputData>();
        input->Conversation = std::move(group);
        quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Conversation, input);
      }));
}

void QBNewChatGroupCreateScreen::OnBack() {
  quenbrook::ScreenManager::Instance().GoToPreviousScreen(ScreenType::GroupParticipantSelectionScreen, false);
}

}  // namespace quenbrook::chat
