#pragma once
// The app-wide badge notifications, kept per category ("frnd": online friends, "conv":
// conversations). A category's entries are read sorted by priority, the highest first (the
// one to show); an entry with a positive expiry time (UTC seconds) leaves once that time has
// passed and the category's expired entries are cleared; ephemeral entries leave together.
// Each change raises its event with the category, for the badges that read it.
//
//   auto& badges = QBBadgeNotificationManager::Instance();
//   badges.AddNotification({.Category = "frnd", .Priority = 2, .BadgeColor = "00C80E"});
//   if (auto entries = badges.GetNotificationForCategory("frnd")) show(entries->front());
//
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "framework/Replaceable.h"

namespace quenbrook {

struct QBNotificationInfo {
  std::string Category = {};
  int32_t Priority = 0;
  int64_t ExpiryTime = 0;  // UTC seconds; 0 or less never expires
  bool IsEphemeral = false;
  std::string BadgeColor = {};  // hexadecimal, without "#" (for example "00C80E")
  std::string Text = {};
};

class QBBadgeNotificationManager : public vintor::Replaceable<QBBadgeNotificationManager> {
 public:
  static inline constexpr const char* kFriends = "frnd";
  static inline constexpr const char* kConversations = "conv";

  static inline engine::Event<const std::string&> OnNotificationReceived;
  static inline engine::Event<const std::string&> OnNotificationRemoved;

  void AddNotification(QBNotificationInfo info);
  // Sorted by priority, the highest first; none for a category it does not hold.
  std::optional<std::vector<QBNotificationInfo>> GetNotificationForCategory(const std::string& category) const;
  // Drops the category's entries whose positive expiry time has passed.
  void ClearExpiredNotifications(const std::string& category);
  // Drops the category's ephemeral entries and raises OnNotificationRemoved.
  void RemoveEphemeralNotification(const std::string& category);
  // Forgets every category (a sign-out, a test).
  void Clear() { categories_.clear(); }

 private:
  std::map<std::string, std::vector<QBNotificationInfo>> categories_;
};

}  // namespace quenbrook
