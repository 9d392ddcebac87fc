/*
 * Rebuilds the popup's rows from the friend list at each accepted Show; Hide only deactivates the
 * object, so the old rows stay until the next Show destroys them.
 */
#include "social/FriendPopupView.h"

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"

namespace quenbrook {

void FriendPopupView::Start() {
  if (!CloseButton) return;
  // Holds a handle and not a bare this, so a click after the view is gone does nothing.
  engine::ui::EventListener::get(*CloseButton).onClick.add([self = engine::handleOf(*this)](engine::GameObject&) {
    if (self) self->Hide();
  });
}

void FriendPopupView::Show(const std::vector<std::shared_ptr<core::models::QBFriend>>& friends) {
  if (showing_) return;
  showing_ = true;
  gameObject().setActive(true);
  for (const auto& row : rows_)
    if (row) engine::destroyImmediate(row->gameObject());
  rows_.clear();
  if (!RowTemplate || !Rows) return;
  float y = 0;
  for (const auto& entry : friends) {
    // A null entry leaves no gap, since y moves only after a row is placed: with RowHeight 120 the
    // rows sit at 0, -120, -240.
    if (!entry) continue;
    engine::Handle<engine::GameObject> copy = engine::instantiate(RowTemplate->gameObject(), &Rows->transform());
    copy->transform().setLocalPosition({0, y, 0});
    copy->setActive(true);
    engine::Handle<ProfileDisplay> row = copy->getComponent<ProfileDisplay>();
    row->Populate(entry->playerId(), entry->displayName(), entry->picUrl(), entry->CurrOnlineStatus(), nullptr, false);
    rows_.push_back(row);
    y -= RowHeight;
  }
}

void FriendPopupView::Hide() {
  showing_ = false;
  gameObject().setActive(false);
}

}  // namespace quenbrook
