#include "ui/popups/QBNotificationBadge.h"

#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"
#include "platform/ui/QBColorUtility.h"
#include "social/QBBadgeNotificationManager.h"

namespace quenbrook::ui {

void QBNotificationBadge::Start() {
  receivedId_ = QBBadgeNotificationManager::OnNotificationReceived.add(
      [this](const std::string& category) { OnNotificationChanged(category); });
  removedId_ = QBBadgeNotificationManager::OnNotificationRemoved.add(
      [this](const std::string& category) { OnNotificationChanged(category); });
}

void QBNotificationBadge::OnDestroy() {
  QBBadgeNotificationManager::OnNotificationReceived.remove(receivedId_);
  QBBadgeNotificationManager::OnNotificationRemoved.remove(removedId_);
}

void QBNotificationBadge::OnEnable() {
  if (m_notificationCategory.empty())
    ShowBadge(false);
  else
    UpdateBadge(m_notificationCategory);
}

void QBNotificationBadge::OnNotificationChanged(const std::string& category) {
  if (!m_notificationCategory.empty() && category == m_notificationCategory) UpdateBadge(category);
}

void QBNotificationBadge::UpdateBadge(const std::string& category) {
  QBBadgeNotificationManager& badges = QBBadgeNotificationManager::Instance();
  badges.ClearExpiredNotifications(category);
  auto entries = badges.GetNotificationForCategory(category);
  if (!entries || entries->empty()) {
    ShowBadge(false);
    return;
  }
  ShowBadge(true);
  SetBadgeColor(entries->front().BadgeColor);
}

void QBNotificationBadge::ShowBadge(bool value) {
  if (engine::ui::Sprite* badge = m_badge.get()) badge->gameObject().setActive(value);
}

void QBNotificationBadge::SetBadgeColor(const std::string& hexColor) {
  if (engine::ui::Sprite* badge = m_badge.get()) badge->setColor(QBColorUtility::GetColor(hexColor));
}

}  // namespace quenbrook::ui
