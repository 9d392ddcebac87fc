#pragma once
// Whether the signed-in player's session is valid, and keeping it so: a valid session is
// validated again every 300 s; a guarded operation that finds it invalid, or a call whose
// credentials the server refused, makes a new one; a failed creation is retried every 60 s
// while the retry counter is at most 10, but never after a ban, a cooldown or a session
// held by another device (10601 to 10604).
//
// Guarantees:
// - Every creation reply is handled once, through GameActionManager's OnSessionResponse,
//   which the live SDK raises for each creation before it answers (its own offline and
//   missing-wrapper answers included); so the session is valid before the creation's
//   caller hears of it, and each failed reply counts once.
// - No session is made and none is validated for a player without an id (not registered).
// - At most one creation and one validation are pending; scheduling one cancels the pending
//   one of its kind, and a cancelled one never runs. Delays count on the engine's timers and
//   the actions run on the main thread.
//
//   sessions.CreateSession(PlayerProfile::Id().value_or(""), nullptr, false, false);
//   if (sessions.IsSessionValid()) ...
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "backend/clients/QBPlayerClient.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Threads.h"

namespace quenbrook {
class PopupScript;
}

namespace quenbrook::core {

class QBSDKManager;

class QBSessionManager {
 public:
  using ProfileResponse = QBAPIResponse<QBPlayerProfilePtr>;

  static constexpr int32_t VALIDATE_DELAY_SECS = 300;
  static constexpr int32_t RETRY_DELAY_SECS = 60;
  static constexpr int32_t MAX_RETRIES = 10;

  // Raised by ReconnectWithNewDevice: before it asks for anything, and with its reply.
  static inline engine::Event<> OnForceSessionStart;
  static inline engine::Event<const ProfileResponse&> OnForceSessionDone;

  explicit QBSessionManager(QBSDKManager& facade);
  ~QBSessionManager();
  QBSessionManager(const QBSessionManager&) = delete;
  QBSessionManager& operator=(const QBSessionManager&) = delete;

  // The facade's session manager.
  static QBSessionManager& Instance();
  // Subscribes to OnRegisteredPlayer, OnSessionResponse and OnSessionAuthenticateFailed.
  void Init();

  bool IsSessionValid() const { return isSessionValid_; }
  void SetIsSessionValid(bool valid) { isSessionValid_ = valid; }
  int32_t RetryCount() const { return retryCount_; }
  bool CanRetry() const { return retryCount_ <= MAX_RETRIES; }

  // A creation that is not a retry cancels the pending one and starts counting afresh.
  void CreateSession(const std::string& playerId, QBPlayerClient::SessionDone callback, bool forceSession,
                     bool isRetry);
  void ValidateSession(const std::string& playerId, Done<bool> callback);
  // The player takes the account over on this device: connects again with the force flag.
  void ReconnectWithNewDevice(bool isForce, Done<QBPlayerProfilePtr> callback);

  void OnSessionCreated(api::ErrorCode status, const std::string& sessionToken, bool forceSession);
  void OnSessionValidated(const QBAPIResponse<bool>& reply);
  void OnSessionAuthenticateFailed();

  void StopValidateTask() { validate_.Cancel(); }
  void RestartValidateTask(int32_t seconds);
  void StopCreateTask() { create_.Cancel(); }
  void RestartCreateTask(int32_t delayInSeconds, bool forceSession);
  void SetSessionToken(std::string token) { sessionToken_ = std::move(token); }
  // Drops the subscriptions and the pending actions.
  void Dispose();

  // The manager's own session-status popup, when one is set: shows the texts with Ok (and
  // No with the close button when showClose) and passes the answer to the callback.
  engine::Handle<PopupScript> m_sessionStatusPopup;
  void ShowSessionStatusPopup(const std::string& header, const std::string& message, bool showClose,
                              bool closeOnTap, std::function<void(bool)> callback);

 private:
  // One pending action after a delay; cancelling it, or starting another, means it never runs.
  class DelayedAction {
   public:
    ~DelayedAction() { Cancel(); }
    void Start(int32_t seconds, std::function<void()> action);
    void Cancel();

   private:
    std::shared_ptr<bool> ticket_;
    engine::TimerId timer_ = 0;
  };

  void StartCreateTask(int32_t delayInSeconds, bool forceSession);
  void StartValidateTask(int32_t seconds);

  QBSDKManager& facade_;
  bool isSessionValid_ = false;
  int32_t retryCount_ = 0;
  std::string sessionToken_;  // never logged
  DelayedAction validate_, create_;
  std::recursive_mutex createLock_;  // the main thread may re-enter through a synchronous answer
  uint64_t registeredId_ = 0, responseId_ = 0, authFailedId_ = 0;
};

}  // namespace quenbrook::core
