#pragma once
// The group naming screen: the ticked friends (online first, then by name), a name field and
// the carousel of preset icons; Create makes the group and opens its chat.
//
// Guarantees:
// - Create is disabled whenever the screen is enabled, and enabled exactly while the name is
//   not blank; the name is kept with its inline formatting tags removed.
// - The icon is the one the carousel centres, when its picture has arrived; otherwise the
//   catalogue's first.
// - A failed creation shows the chat error alert and keeps name, icon and participants.
// Main thread only.
//
//   screens.ShowScreen(ScreenType::NewGroupCreateScreen, input);   // a SelectedFriendsForChatGroup
#include <memory>
#include <string>
#include <vector>

#include "base/events/BusTypes.h"
#include "chat/lists/QBGroupIconDetails.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::chat {

class QBNewChatGroupCreateScreen : public screens::AbstractGameScreen {
 public:
  static constexpr float kFillDelay = 0.2f;
  static constexpr const char* kHeaderColour = "#f4ffeb";
  static constexpr const char* kCreatingText = "Creating group...";

  engine::Handle<lists::QBPoolableGrid> mGroupIconsScroll;
  // On the carousel's content: snaps one icon to the middle.
  engine::Handle<engine::ui::CenterOnChild> mGroupIconsCentre;
  engine::Handle<engine::ui::InputField> mGroupNameInputField;
  engine::Handle<engine::GameObject> mEmojiSelectorBtn;
  engine::Handle<engine::ui::EventListener> mCreateGroupBtn;
  engine::Handle<lists::QBPoolableGrid> mGroupParticipantsScroll;
  engine::Handle<lists::QBHeaderWithSearchOption> mHeader;
  engine::Handle<engine::ui::Sprite> mCircleSprite, mTickSprite;
  engine::Color mCircleEnsabledColor{0.18f, 0.49f, 0.2f, 1}, mTickEnabledColor{1, 1, 1, 1};
  engine::Color mCircleDisabledColor{0.45f, 0.48f, 0.55f, 1}, mTickDisabledColor{0.8f, 0.8f, 0.8f, 1};

  std::string mGroupName;
  std::vector<core::QBFriendPtr> mSelectedFriendsForGroup;
  std::vector<QBGroupIconDetails::Entry> mDefaultGroupIcons;

  QBNewChatGroupCreateScreen();

  void Show(bool value, std::shared_ptr<ScreenInputData> screenData) override;
  void OnNameChanged(const std::string& text);
  void OnNameSubmitted(const std::string& text);
  void OnCreateTapped();
  void OnBack();
  // The centred icon when it has its picture, else the catalogue's first; none for an empty one.
  QBGroupIconDetails::Entry ChosenIcon() const;
  bool IsCreateEnabled() const { return createEnabled_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FillParticipants();
  void CentreFirstIcon();
  void OnIconUpdate(int index, lists::QBPoolableGridItem& cell);
  void OnParticipantUpdate(int index, lists::QBPoolableGridItem& row);
  void SetCreateEnabled(bool enabled);

  std::vector<std::function<void()>> removers_;
  bool createEnabled_ = false;
};

}  // namespace quenbrook::chat
