#pragma once
// The update and maintenance notices of the app: asked for every repeatSeconds while
// allowPoll holds and on every return to the foreground, and for one game by the screens
// that open it. A notice shows in its popup; a forced update has only its Update button and
// stays on screen, so the checks after it ask for maintenance only. Ok on a maintenance
// notice that asks to quit ends the app. Nothing is asked for a player who is not registered.
//
//   object->addComponent<QBUpdateMaintenanceManager>()->SetPopups(&update, &maintenance);
//   if (auto checker = QBUpdateMaintenanceManager::Instance()) checker->CheckMaintenance(gameId, nullptr);
//
// Main thread only; a scene component. Instance() is the first one that woke and is not
// destroyed, none while none is.
#include <functional>
#include <optional>
#include <string>

#include "backend/clients/models/QBStatusNotices.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/OnceCallback.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"
#include "platform/ui/PopupScript.h"

namespace quenbrook::core {

class QBUpdateMaintenanceManager final : public engine::Behaviour,
                                         public vintor::SceneSingleton<QBUpdateMaintenanceManager> {
 public:
  using UpdateShown = OnceCallback<void(std::optional<models::QBUpdateInfo>)>;
  using MaintenanceShown = OnceCallback<void(std::optional<models::QBMaintenanceInfo>)>;

  void SetPopups(engine::Handle<PopupScript> updatePopup, engine::Handle<PopupScript> maintenancePopup) {
    m_updatePopup = updatePopup;
    m_maintenancePopup = maintenancePopup;
  }
  bool allowPoll = true;
  float repeatSeconds = 30;

  void CheckStatus();
  void CheckUpdate(const std::string& gameId, UpdateShown callback);
  void CheckMaintenance(const std::string& gameId, MaintenanceShown callback);
  void CheckMaintenance(MaintenanceShown callback);
  bool isForceUpdateShowing() const { return m_updatePopup && m_updatePopup->IsActive(); }

  void ShowUpdateAvailable(const std::string& message, const std::string& data, bool isForceUpdate);
  void ShowMaintenance(const std::string& message, const std::string& data, bool quitGame);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Handle<PopupScript> m_updatePopup;
  engine::Handle<PopupScript> m_maintenancePopup;
  vintor::WeakReceiver alive_;  // a notice that comes after OnDestroy shows nothing
};

}  // namespace quenbrook::core
