#pragma once
// The strip of ticked players above the group participant picker: one cell per player (the
// name, cut to 7 characters and "...", the picture and a remove mark), opened while it holds
// anyone and closed while it holds nobody.
//
// Guarantees:
// - Opening and closing scale the container vertically over kTweenSeconds; the visibility
//   callback hears (open) once the tween lands, and only when the state changed.
// - Enabling the strip closes and empties it at once.
// - A cell's remove mark passes the cell's player to the strip's OnPlayerRemoved.
// Main thread only.
//
//   strip->InitializeScroll(ticked, [](bool open) { fitList(open); }, [](const auto& player) { untick(player); });
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "social/OnlineItemDisplayDetails.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBPoolableGridItem.h"

namespace quenbrook::chat {

class QBSelectedFriendForGroupItem : public lists::QBPoolableGridItem {
 public:
  using PlayerCallback = std::function<void(const OnlineItemDisplayDetails&)>;
  static constexpr int kShownNameLength = 7;

  engine::Handle<engine::ui::EventListener> mDeleteContactBtn;
  engine::Handle<engine::ui::Label> mPlayerName;
  engine::Handle<engine::ui::TextureWidget> mPlayerAvatar;
  PlayerCallback OnDeletePlayerCallBack;

  void InitializeSelectedPlayerItem(const OnlineItemDisplayDetails& player, PlayerCallback onDeletePlayerCallBack);
  const OnlineItemDisplayDetails& CurrentPlayer() const { return mCurrentPlayerDetail; }
  // The first kShownNameLength UTF-16 units and "..." for a longer name; a short one whole.
  static std::string GetNameToBeDisplayed(const std::string& name);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  OnlineItemDisplayDetails mCurrentPlayerDetail;
  engine::Event<engine::GameObject&>::Id deleteId_ = 0;
};

class SelectedPlayerDisplay : public engine::Behaviour {
 public:
  using VisibilityCallback = std::function<void(bool open)>;
  static constexpr float kTweenSeconds = 0.3f;

  engine::Handle<engine::GameObject> mSelectedPlayerDisplayHolder;
  engine::Handle<lists::QBPoolableGrid> mSelectedPlayerScrollView;
  std::vector<OnlineItemDisplayDetails> mCurrentPlayerList;
  int mPreviousYScale = 0;
  QBSelectedFriendForGroupItem::PlayerCallback OnPlayerRemoved;

  void InitializeScroll(std::vector<OnlineItemDisplayDetails> players, VisibilityCallback onScrollVisibiltyChanged,
                        QBSelectedFriendForGroupItem::PlayerCallback onPlayerRemoved);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CheckVisibility();
  void OnCellUpdate(int index, lists::QBPoolableGridItem& cell);

  VisibilityCallback onVisibilityChanged_;
  engine::Event<int, lists::QBPoolableGridItem&>::Id cellId_ = 0;
};

}  // namespace quenbrook::chat
