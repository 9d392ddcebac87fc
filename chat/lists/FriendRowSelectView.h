#pragma once
// The row of one friend in the friend pickers: the name (with the phone contact's in
// brackets), the user name and, as the picker wants, a chat button or a selection tick. The
// last row of a list carries the curved background. The friend's picture and online badge
// show on the profile display.
//
// Guarantees:
// - Enabling the row hides both the tick and the chat button; a row that is not tappable
//   shows its chat button once filled.
// - Every widget is optional.
// Main thread only.
//
//   row->Populate(friend, false, index == last, [](const QBFriendPtr& f) { openChat(f); });
#include <functional>

#include "base/events/BusTypes.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "social/ProfileDisplay.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace quenbrook::chat {

class FriendRowSelectView : public lists::QBPoolableGridItem {
 public:
  using ChatTapped = std::function<void(const core::QBFriendPtr&)>;
  // Above this share of the list's greatest height the last row's curve keeps its lower part.
  static constexpr float kCurveShare = 0.8f;

  engine::Handle<engine::ui::Label> mRowHeaderText, mRowDescText;
  engine::Handle<ProfileDisplay> mProfilePic;
  engine::Handle<engine::ui::EventListener> mChatButton;
  engine::Handle<engine::GameObject> mGroupSelectionCheckMark, mRowLastItemCurvedBg;
  ChatTapped OnChatButtonClick;

  void Populate(core::QBFriendPtr friendDetail, bool isRowTappable, bool isLastItem, ChatTapped onChatButtonClick);
  bool GetIsFriendAlreadySelectedForGroup() const;
  void SetIsFriendAlreadySelected(bool selected);
  const core::QBFriendPtr& GetCurrentRowFriendDetail() const { return mFriendDetail; }
  bool IsRowTappable() const { return mIsRowTappable; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLastRowBackground(bool isLastItem);

  core::QBFriendPtr mFriendDetail;
  bool mIsRowTappable = false;
  engine::Event<engine::GameObject&>::Id chatId_ = 0;
};

}  // namespace quenbrook::chat
