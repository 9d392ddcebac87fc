/*
 * Shows one player's place and keeps the online badge current through a status event shared by all
 * entries. Populate records whom the entry shows, then hands each value to its own setter; the
 * setters can also be called singly. The event callback compares its friend id with the recorded
 * one, so the subscription need not change when the entry is given another player.
 */
#include "ui/home/LeaderboardEntryView.h"

#include "engine/ui/Markup.h"
#include "platform/events/GameActionManager.h"
#include "platform/ui/QBColorUtility.h"

namespace quenbrook::home {

using core::models::OnlineStatus;
using FriendActions = core::GameActionManager::FriendActions;

void LeaderboardEntryView::Populate(const std::string& id, OnlineStatus status, const std::string& displayName,
                                    const std::string& userName, int pos, int score, bool me,
                                    const std::string& url) {
  isMe = me;
  friendId = id;
  picUrl = url;
  SetDisplayName(displayName);
  SetUserName(userName);
  SetPos(pos);
  SetScore(score);
  SetProfilePic(id, status, url);
  ShowHighlight(me);
}

void LeaderboardEntryView::SetDisplayName(const std::string& name) {
  if (m_displayNameLabel) engine::ui::SetPlainText(*m_displayNameLabel, name);
}

void LeaderboardEntryView::SetUserName(const std::string& name) {
  if (m_userNameLabel) engine::ui::SetPlainText(*m_userNameLabel, name);
}

void LeaderboardEntryView::SetPos(int pos) {
  if (m_posLabel) m_posLabel->setText("# " + std::to_string(pos));
}

void LeaderboardEntryView::SetScore(int score) {
  if (m_scoreLabel) m_scoreLabel->setText(std::to_string(score));
}

// Leaves friendId and picUrl alone, so calling it directly does not change whose status events the
// entry follows.
void LeaderboardEntryView::SetProfilePic(const std::string& id, OnlineStatus status, const std::string& url) {
  if (m_profilePic) m_profilePic->Populate(id, "", url, status, nullptr, false);
}

// An empty colour keeps the sprite's present tint, so a colour set earlier stays through later
// calls without one. Hiding ignores the colour.
void LeaderboardEntryView::ShowHighlight(bool value, const std::string& colour) {
  if (!m_highlightSprite) return;
  m_highlightSprite->gameObject().setActive(value);
  if (value && !colour.empty()) m_highlightSprite->setColor(QBColorUtility::GetColor(colour));
}

void LeaderboardEntryView::UpdateProfilePic(const std::string& url) {
  picUrl = url;
  if (m_profilePic) m_profilePic->SetDisplayPic(url, nullptr, false);
}

void LeaderboardEntryView::UpdateOnlineState(OnlineStatus status) {
  if (m_profilePic) m_profilePic->SetOnlineBadge(status);
}

void LeaderboardEntryView::OnEnable() {
  // Dropping the old subscription first keeps a repeated enable from registering the entry twice.
  FriendActions::OnFriendStatusUpdated.remove(statusId_);
  statusId_ = FriendActions::OnFriendStatusUpdated.add([self = engine::handleOf(*this)](const core::models::FriendState& state) {
    if (self && state.friendId == self->friendId) self->UpdateOnlineState(state.onlineState());
  });
}

// Status changes raised while disabled are missed; the badge catches up at the next event for this
// player or the next Populate.
void LeaderboardEntryView::OnDisable() {
  FriendActions::OnFriendStatusUpdated.remove(statusId_);
  statusId_ = 0;
}

}  // namespace quenbrook::home
