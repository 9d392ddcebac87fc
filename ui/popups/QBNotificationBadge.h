#pragma once
// A coloured dot shown while the badge notifications hold entries for its category, in the
// colour of the one with the highest priority. It refreshes when enabled and on events of its
// own (non-empty) category; other categories' events leave it as it is.
//
//   badge->SetNotificationCategory(QBBadgeNotificationManager::kConversations);
//
// Main thread only; a scene component.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine::ui {
class Sprite;
}

namespace quenbrook::ui {

class QBNotificationBadge : public engine::Behaviour {
 public:
  std::string m_notificationCategory;
  engine::Handle<engine::ui::Sprite> m_badge;

  // Takes effect at the next event or enabling.
  void SetNotificationCategory(const std::string& category) { m_notificationCategory = category; }
  void UpdateBadge(const std::string& category);
  void ShowBadge(bool value);
  void SetBadgeColor(const std::string& hexColor);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnNotificationChanged(const std::string& category);

  std::uint64_t receivedId_ = 0, removedId_ = 0;
};

}  // namespace quenbrook::ui
