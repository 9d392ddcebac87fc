#include "social/QBBadgeNotificationManager.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Threads.h"

namespace quenbrook {

void QBBadgeNotificationManager::AddNotification(QBNotificationInfo info) {
  engine::assertMainThread("QBBadgeNotificationManager::AddNotification");
  const std::string category = info.Category;
  std::vector<QBNotificationInfo>& entries = categories_[category];
  entries.push_back(std::move(info));
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QBNotificationInfo& a, const QBNotificationInfo& b) { return a.Priority > b.Priority; });
  OnNotificationReceived.raise(category);
}

std::optional<std::vector<QBNotificationInfo>> QBBadgeNotificationManager::GetNotificationForCategory(
    const std::string& category) const {
  auto found = categories_.find(category);
  if (found == categories_.end()) return std::nullopt;
  return found->second;
}

void QBBadgeNotificationManager::ClearExpiredNotifications(const std::string& category) {
  auto found = categories_.find(category);
  if (found == categories_.end()) return;
  const int64_t now = engine::utcSeconds();
  std::erase_if(found->second, [now](const QBNotificationInfo& info) { return info.ExpiryTime > 0 && info.ExpiryTime <= now; });
}

void QBBadgeNotificationManager::RemoveEphemeralNotification(const std::string& category) {
  engine::assertMainThread("QBBadgeNotificationManager::RemoveEphemeralNotification");
  auto found = categories_.find(category);
  if (found == categories_.end()) return;
  std::erase_if(found->second, [](const QBNotificationInfo& info) { return info.IsEphemeral; });
  OnNotificationRemoved.raise(category);
}

}  // namespace quenbrook
