#pragma once
// The add-people picker of a running call, over the player's friends on the platform (online
// first, then by display name), and its row: the friend's name line, picture and online
// badge, and a selection circle that is dimmed and takes no taps for a friend the caller's
// test refuses (someone already invited).
//
//   picker->Initialize("Add", invitedAsFriends, nullptr, canPick, onSubmit, onAdd, onClose);
//
// Main thread only; scene components.
#include <functional>
#include <memory>
#include <string>

#include "backend/clients/models/QBFriend.h"
#include "calls/screens/QBSearchSelectorView.h"
#include "engine/ui/TextureWidget.h"
#include "platform/downloads/FileDownloader.h"
#include "social/StatusBadgeScript.h"
#include "ui/lists/QBTableCells.h"

namespace quenbrook {

using FriendPtr = std::shared_ptr<core::models::QBFriend>;

class QBAddFriendSelectorView : public QBSearchSelectorView<FriendPtr> {
 public:
  using SelectCallback = std::function<void(const ItemsPtr& picked)>;
  using CanClick = std::function<bool(const FriendPtr&)>;

  void Initialize(const std::string& buttonLabel, ItemsPtr selectedUsers, SelectCallback onSelect, CanClick canClick,
                  OnSubmit onInputSubmit, std::function<void()> onActionButtonTap, std::function<void()> onClose);

  // The friends whose contact name (when there is one), user name or display name holds the
  // text, in any case.
  static Items Filter(const std::string& text, const Items& friends);
  static bool IsPicked(const ItemsPtr& picked, const FriendPtr& item);

 private:
  SelectCallback _OnSelectCallback;
  CanClick _CanClick;
};

class QBAddFriendRowView : public lists::QBTableCellToggle {
 public:
  engine::Handle<engine::ui::Label> m_OnlineCountLabel;
  engine::Handle<StatusBadgeScript> m_Badge;
  engine::Handle<engine::ui::TextureWidget> m_DisplayTexture;

  void Populate(const FriendPtr& friendUser, bool isSelected, bool isEnabled, RefreshCallback onRefresh);
  const FriendPtr& Friend() const { return _friend; }

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  FriendPtr _friend;
  std::string _dispPicFileName;
  engine::Event<bool, std::string, FileObject>::Id downloadId_ = 0;
};

}  // namespace quenbrook
