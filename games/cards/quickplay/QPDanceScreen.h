#pragma once
// The last screen of a quick-play game: the winners (every player of rank 1) in a row, their
// names joined by "..and", the row scrolling from one to the next by itself; then Replay
// (matchmaking again at once, no LEAVE_GAME) and Home (LEAVE_GAME, back to the mode
// selection) slide in.
//
// Guarantees:
// - With n winners the row's panel (the table's parent, a scroll view) springs n - 1 times,
//   Delay seconds apart, each time toward 320 units left of where it stands, with strength
//   Delay; the buttons come Delay seconds after the last step (after Delay with one winner or
//   none). Each showing starts the row at x 0 with no clip offset.
// - The player cannot scroll the row while it moves by itself; with two winners or more the
//   scroll view takes drags once the buttons come.
// - Names are text, never markup.
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "games/cards/quickplay/QPRoomData.h"
#include "social/AvatarDisplay.h"

namespace engine::ui {
class Panel;
class ScrollView;
}  // namespace engine::ui

namespace jollivo::cards {

// One winner of the row. The figure is a skeletal avatar the screen cannot draw itself (it
// sits under the screen's root); its frames are rendered onto Picture while it dances.
class QPDancingAvatar : public engine::Behaviour {
 public:
  static constexpr float kFrameSeconds = 0.1f;

  engine::Handle<quenbrook::AvatarDisplay> Avatar;
  engine::Handle<engine::ui::TextureWidget> Picture;
  engine::Handle<engine::ui::Label> AvatarName_Text, AndLabel;
  std::shared_ptr<QPUserInfo> Info;

  // Dresses the figure from the player's parts, starts its win animation and shows its frames.
  void Dance();
  // The same for any avatar: a player's id (empty for none), whether it is the local player's,
  // and the part map (none: the player's stored parts, or the default character's).
  void Dance(const std::string& playerId, bool mine, const vintor::JsonObjectPtr& parts);

 private:
  engine::Routine ShowFrames();
};

class QPDanceScreen : public engine::Behaviour {
 public:
  static constexpr float kStep = 320;

  engine::Handle<engine::GameObject> pDancingAvatar, pHomeButton, pReplayButton;
  engine::Handle<engine::ui::Table> pDanceAvatarTable;
  float Delay = 2;
  std::vector<engine::Handle<QPDancingAvatar>> userList;

  void OnHomeTapped();
  void OnReplayTapped();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ui::Panel* RowPanel() const;
  engine::ui::ScrollView* RowScroll() const;
  void ResetRow();
  void LetPlayerScroll(bool on);
  void ShowWinners();
  void DestroyEntries();
  engine::Routine AutoScroll();

  engine::Vector3 homeRest_, replayRest_;
  bool listening_ = false;
};

}  // namespace jollivo::cards
