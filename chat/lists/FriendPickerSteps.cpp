/*
 * Free functions that switch a friend picker between its list and its empty state, ask for the
 * friends again, and search and fill the list. They keep no state: the screen passes in its
 * widgets and owns the refresh flag. The refresh leads back to the screen through its
 * "FetchFriends" operation, so the screen has to register that name first.
 */
#include "chat/lists/FriendPickerSteps.h"

#include "engine/ui/Widget.h"
#include "framework/UtilText.h"
#include "platform/social/QBFriendManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook::chat {
namespace {

constexpr const char* kPlatformGame = "platform";

void PointAtFriendsTab(const engine::Handle<engine::GameObject>& arrow) {
  engine::Handle<screens::HUDManager> hud = screens::HUDManager::Instance();
  engine::Handle<engine::ui::Widget> widget = arrow ? arrow->getComponent<engine::ui::Widget>() : nullptr;
  if (!hud || !widget) return;
  engine::Handle<engine::GameObject> tab = hud->GetTabBarSceneObjectFor(int(QBMainTabBarType::Friends));
  if (!tab) return;
  widget->bottomAnchor = {tab, 1, 0};
  widget->topAnchor = {tab, 1, 150};
  // Left and right both hang on the tab's left edge, so the span is 252 units whatever the tab's
  // width: an edge at 300 gives 174 to 426.
  widget->leftAnchor = {tab, 0, -126};
  widget->rightAnchor = {tab, 0, 126};
  widget->updateAnchors();
}

}  // namespace

bool ShowFriendsOrEmptyState(const engine::Handle<engine::GameObject>& friends,
                             const engine::Handle<engine::GameObject>& empty,
                             const engine::Handle<engine::GameObject>& arrow, bool any) {
  if (friends) friends->setActive(any);
  if (empty) empty->setActive(!any);
  if (!any) PointAtFriendsTab(arrow);
  return any;
}

void RefreshFriendsOnce(engine::Behaviour& screen, bool& refreshed, float delay) {
  if (refreshed) return;
  // Set before the request, so when the repeated fetch still finds nobody the screen stops instead
  // of asking again.
  refreshed = true;
  QBFriendManager::Instance().Refresh(
      kPlatformGame,
      QBFriendManager::RefreshDone(
          [self = engine::handleOf(screen), delay](bool ok, const std::string&, core::QBFriendList list) {
            // The reply can come after the screen is gone, hence the handle. A failed, null or
            // empty reply leaves the empty state up.
            if (self && ok && list && !list->empty()) self->invoke("FetchFriends", delay);
          }),
      false);
}

void ShowNoResults(const engine::Handle<engine::ui::Label>& label, const std::string& text, bool none) {
  if (!label) return;
  if (none) label->setText("No results found for '" + text + "'");
  label->gameObject().setActive(none);
}

void FillFromTop(const engine::Handle<lists::QBPoolableGrid>& list, int count) {
  if (!list) return;
  list->SetScrollHeights(count, 0);
  list->Populate(count, 0, true, -1, -1);
}

bool NameHolds(const core::models::QBFriend& candidate, const std::string& term) {
  return vintor::Util::ContainsTerm(candidate.displayName(), term) || vintor::Util::ContainsTerm(candidate.userName(), term);
}

}  // namespace quenbrook::chat
