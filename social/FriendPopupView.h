#pragma once
// The friends popup: a list of friends, one row each (the row template's copy, its profile
// display showing the friend's picture, name and online badge), opened once with the friends
// it is given: a Show while it is open changes nothing. The close button hides it.
//
//   friendsPopup->Show(friends);
//
// Main thread only; a scene component whose object is the popup.
#include <memory>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "social/ProfileDisplay.h"

namespace quenbrook {

class FriendPopupView : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Rows;     // the rows' parent
  engine::Handle<ProfileDisplay> RowTemplate;  // kept inactive; copied per friend
  engine::Handle<engine::GameObject> CloseButton;
  float RowHeight = 120;                       // rows go down from the top, this far apart

  void Show(const std::vector<std::shared_ptr<core::models::QBFriend>>& friends);
  void Hide();
  bool IsShowing() const { return showing_; }
  const std::vector<engine::Handle<ProfileDisplay>>& ShownRows() const { return rows_; }

 protected:
  void Start() override;

 private:
  bool showing_ = false;
  std::vector<engine::Handle<ProfileDisplay>> rows_;
};

}  // namespace quenbrook
