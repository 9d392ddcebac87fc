/*
 * Asks the backend, through QBSDKManager, for update and maintenance notices and shows what comes
 * back in two popups. The timer and the return to the foreground both go through CheckStatus,
 * while screens may call the Check methods directly with a callback. Each reply is shown first and
 * then handed to the callback, and alive_ keeps a late reply from touching a destroyed component.
 */
#include "platform/popups/QBUpdateMaintenanceManager.h"

#include <utility>

#include "engine/Application.h"
#include "platform/facade/QBSDKManager.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"

namespace quenbrook::core {

namespace {

constexpr const char* kStorePage = "market://details?id=com.quenbrook.play";
const std::string kPlatform(QBConstants::platformGameId);

// The facade answers only for a registered player; without one nothing is asked.
bool CanAsk() { return PlayerProfile::IsRegistered() && QBSDKManager::HasInstance(); }

}  // namespace

void QBUpdateMaintenanceManager::Awake() {
  RegisterInstance();
  // The name must match the string Start gives to invokeRepeating, which finds the method by it.
  registerOperation<QBUpdateMaintenanceManager>("CheckStatus", &QBUpdateMaintenanceManager::CheckStatus);
}

void QBUpdateMaintenanceManager::Start() {
  // The interval is also the first delay: with 30, the checks come at 30, 60 and 90 seconds. Both
  // fields are read only here, so changing them after Start does not alter the timer.
  if (allowPoll) invokeRepeating("CheckStatus", repeatSeconds, repeatSeconds);
}

void QBUpdateMaintenanceManager::OnDestroy() {
  cancelInvoke();
  alive_.Revoke();
}

void QBUpdateMaintenanceManager::OnApplicationPause(bool paused) {
  if (!paused) CheckStatus();
}

void QBUpdateMaintenanceManager::CheckStatus() {
  // The test is only whether the update popup is active, so an optional update on screen holds
  // back the update check as well.
  if (!isForceUpdateShowing()) CheckUpdate(kPlatform, nullptr);
  CheckMaintenance(kPlatform, nullptr);
}

void QBUpdateMaintenanceManager::CheckUpdate(const std::string& gameId, UpdateShown callback) {
  if (!CanAsk()) return std::move(callback).Run(std::nullopt);
  QBSDKManager::Instance().CheckUpdate(
      gameId, PlayerProfile::Id().value_or(""), QBSDKManager::APP_VERSION_NUMBER(),
      [this, alive = alive_.Watch(), callback = std::move(callback)](std::optional<models::QBUpdateInfo> notice) mutable {
        // The probe is tested before this is used. The notice has to be shown before the next
        // statement moves it away, and the callback is answered even when the component is gone.
        if (notice && !alive.Gone())
          ShowUpdateAvailable(notice->message, notice->dataAsJson, notice->updateType == QBUpdateType::FORCED);
        std::move(callback).Run(std::move(notice));
      });
}

void QBUpdateMaintenanceManager::CheckMaintenance(const std::string& gameId, MaintenanceShown callback) {
  if (!CanAsk()) return std::move(callback).Run(std::nullopt);
  QBSDKManager::Instance().CheckMaintenance(
      gameId, PlayerProfile::Id().value_or(""),
      [this, alive = alive_.Watch(), callback = std::move(callback)](std::optional<models::QBMaintenanceInfo> notice) mutable {
        if (notice && !alive.Gone()) ShowMaintenance(notice->message, notice->dataAsJson, notice->quitGame);
        std::move(callback).Run(std::move(notice));
      });
}

void QBUpdateMaintenanceManager::CheckMaintenance(MaintenanceShown callback) {
  if (!CanAsk()) return std::move(callback).Run(std::nullopt);
  QBSDKManager::Instance().CheckMaintenance(
      PlayerProfile::Id().value_or(""),
      [this, alive = alive_.Watch(),
       callback = std::move(callback)](std::optional<std::vector<models::QBMaintenanceInfo>> notices) mutable {
        std::optional<models::QBMaintenanceInfo> first;
        // A missing list and an empty one both end as no notice; of three notices, only the first
        // is shown and passed on.
        if (notices && !notices->empty()) first = notices->front();
        if (first && !alive.Gone()) ShowMaintenance(first->message, first->dataAsJson, first->quitGame);
        std::move(callback).Run(std::move(first));
      });
}

void QBUpdateMaintenanceManager::ShowUpdateAvailable(const std::string& message, const std::string& /*data*/,
                                                     bool isForceUpdate) {
  if (!m_updatePopup) return;
  // For a forced update the No text is empty and both flags are false, which leaves the player
  // only the Update button.
  m_updatePopup->Show(AlertTitle::Update(), message, "", ButtonTitle::Update(), isForceUpdate ? "" : ButtonTitle::No(),
                      !isForceUpdate, !isForceUpdate,
                      [](bool update) {
                        if (update) engine::Application::openURL(kStorePage);
                      },
                      false);
}

void QBUpdateMaintenanceManager::ShowMaintenance(const std::string& message, const std::string& /*data*/,
                                                 bool quitGame) {
  if (!m_maintenancePopup) return;
  m_maintenancePopup->Show(AlertTitle::Update(), message, "", ButtonTitle::Ok(), "", false, true,
                           [quitGame](bool ok) {
                             if (ok && quitGame) engine::Application::quit();
                           },
                           false);
}

}  // namespace quenbrook::core
