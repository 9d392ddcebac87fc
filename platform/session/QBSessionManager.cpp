/*
 * Keeps a session alive as a loop of single delayed actions: a successful creation schedules a
 * validation, a successful validation schedules the next, and a failed creation schedules another
 * attempt. Requests go out through the facade, and creation replies come back as events that Init
 * subscribes to, so Init has to run before any creation for its result to be seen. The validity
 * flag, the retry counter and the two pending actions are the shared state, touched on the main
 * thread.
 */
#include "platform/session/QBSessionManager.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "engine/Threads.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/ui/PopupScript.h"

namespace quenbrook::core {

using SDKActions = GameActionManager::SDKActions;

namespace {
// The codes after which a creation is not tried again: a ban, a cooldown, a session held
// by another device.
bool StopsRetrying(api::ErrorCode status) {
  return status == api::PLAYER_CREATESESSION_DEVICE_BANNED || status == api::PLAYER_CREATESESSION_PLAYER_BANNED ||
         status == api::PLAYER_CREATESESSION_PLAYER_COOLDOWN || status == api::PLAYER_CREATESESSION_SESSION_MISMATCH;
}
}  // namespace

// Each start gets its own ticket, shared by this object and the closures, so clearing an old one
// cannot affect a newer action.
void QBSessionManager::DelayedAction::Start(int32_t seconds, std::function<void()> action) {
  Cancel();
  auto ticket = std::make_shared<bool>(true);
  ticket_ = ticket;
  // The timer may fire on its own thread; the ticket is read and cleared on the main thread only.
  timer_ = engine::timers().schedule(int64_t{seconds} * 1000, [ticket, action = std::move(action)] {
    // Cancelling the timer cannot recall a task already posted here, so the ticket is checked
    // again just before the action runs.
    engine::mainThreadQueue().post([ticket, action] {
      if (!*ticket) return;
      *ticket = false;
      // The ticket is already spent, so the action may start or cancel this same object, as a
      // failed retry does when it schedules the next one.
      action();
    });
  });
}

void QBSessionManager::DelayedAction::Cancel() {
  if (ticket_) *ticket_ = false;
  ticket_.reset();
  if (timer_) engine::timers().cancel(timer_);
  timer_ = 0;
}

QBSessionManager::QBSessionManager(QBSDKManager& facade) : facade_(facade) {}

// The handlers and delayed actions capture this, so they must be gone before the members are.
QBSessionManager::~QBSessionManager() { Dispose(); }

QBSessionManager& QBSessionManager::Instance() { return QBSDKManager::Instance().Sessions(); }

void QBSessionManager::Init() {
  engine::assertMainThread("QBSessionManager::Init");
  // Call once per Dispose: a second Init would overwrite the ids, and the earlier handlers could
  // no longer be removed.
  registeredId_ = SDKActions::OnRegisteredPlayer.add([this](const QBRegisterResponse& reply) {
    OnSessionCreated(reply.ResponseStatus.code(), reply.Token, false);
  });
  responseId_ = SDKActions::OnSessionResponse.add(
      [this](const ProfileResponse& reply, const std::string& token, bool forced) {
        OnSessionCreated(reply.Status(), token, forced);
      });
  authFailedId_ = SDKActions::OnSessionAuthenticateFailed.add([this] { OnSessionAuthenticateFailed(); });
}

void QBSessionManager::Dispose() {
  SDKActions::OnRegisteredPlayer.remove(registeredId_);
  SDKActions::OnSessionResponse.remove(responseId_);
  SDKActions::OnSessionAuthenticateFailed.remove(authFailedId_);
  registeredId_ = responseId_ = authFailedId_ = 0;
  validate_.Cancel();
  create_.Cancel();
}

void QBSessionManager::CreateSession(const std::string& playerId, QBPlayerClient::SessionDone callback,
                                     bool forceSession, bool isRetry) {
  engine::assertMainThread("QBSessionManager::CreateSession");
  std::lock_guard lock(createLock_);
  if (playerId.empty()) {
    // Nobody to make a session for: nothing is sent, counted or scheduled.
    std::move(callback).Run(ProfileResponse(api::UNKNOWN_ERROR, ErrorMessages::PLAYER_NOT_REGISTERED(), nullptr), "");
    return;
  }
  // A retry keeps the count, or the limit would never be reached; a fresh request after 7 failures
  // starts again from 0.
  if (!isRetry) {
    create_.Cancel();
    retryCount_ = 0;
  }
  StopValidateTask();
  // The reply reaches OnSessionCreated through OnSessionResponse, before this completion.
  facade_.CreateSession(playerId, std::move(callback), forceSession);
}

void QBSessionManager::ValidateSession(const std::string& playerId, Done<bool> callback) {
  engine::assertMainThread("QBSessionManager::ValidateSession");
  facade_.ValidateSession(playerId, [this, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
    OnSessionValidated(reply);
    std::move(*callback).Run(std::move(reply));
  });
}

void QBSessionManager::ReconnectWithNewDevice(bool isForce, Done<QBPlayerProfilePtr> callback) {
  engine::assertMainThread("QBSessionManager::ReconnectWithNewDevice");
  create_.Cancel();
  StopValidateTask();
  OnForceSessionStart.raise();
  // The session creation inside Connect has been handled through OnSessionResponse; what
  // Connect answers afterwards (the player or record fetch) says nothing of the session.
  facade_.Connect(isForce, [callback = Shared(std::move(callback))](ProfileResponse reply) {
    OnForceSessionDone.raise(reply);
    std::move(*callback).Run(std::move(reply));
  });
}

// Starting from 0, failures 1 to 10 each schedule a retry 60 s later; the 11th makes the count 11
// and raises OnSessionRetryFailed instead. Success leaves the count alone: a CreateSession that is
// not a retry resets it.
void QBSessionManager::OnSessionCreated(api::ErrorCode status, const std::string& sessionToken, bool forceSession) {
  isSessionValid_ = status == api::SUCCESS;
  if (isSessionValid_) {
    sessionToken_ = sessionToken;
    StopValidateTask();
    StartValidateTask(VALIDATE_DELAY_SECS);
    return;
  }
  // These codes leave the session invalid without counting, scheduling or raising anything.
  if (StopsRetrying(status)) return;
  ++retryCount_;
  if (retryCount_ <= MAX_RETRIES)
    RestartCreateTask(RETRY_DELAY_SECS, forceSession);
  else
    SDKActions::OnSessionRetryFailed.raise();
}

void QBSessionManager::OnSessionValidated(const QBAPIResponse<bool>& reply) {
  isSessionValid_ = reply.IsSuccess();
  // A failed validation ends the chain; nothing is scheduled until a creation succeeds.
  if (isSessionValid_) StartValidateTask(VALIDATE_DELAY_SECS);
}

void QBSessionManager::OnSessionAuthenticateFailed() {
  // When several calls are refused together, the first clears the flag and schedules a creation;
  // the rest stop here, so they neither restart it nor cut short a pending retry's delay.
  if (!isSessionValid_) return;
  isSessionValid_ = false;
  // Even with delay 0 the creation goes through the timer and the main-thread queue, so it does
  // not run inside the event being raised.
  RestartCreateTask(0, false);
}

void QBSessionManager::RestartValidateTask(int32_t seconds) {
  StopValidateTask();
  StartValidateTask(seconds);
}

void QBSessionManager::RestartCreateTask(int32_t delayInSeconds, bool forceSession) {
  create_.Cancel();
  StartCreateTask(delayInSeconds, forceSession);
}

void QBSessionManager::StartCreateTask(int32_t delayInSeconds, bool forceSession) {
  // The player id is read when the delay ends, not when it is scheduled; if it is empty by then,
  // CreateSession answers without sending.
  create_.Start(delayInSeconds, [this, forceSession] {
    CreateSession(PlayerProfile::Id().value_or(""), nullptr, forceSession, true);
  });
}

void QBSessionManager::StartValidateTask(int32_t seconds) {
  validate_.Start(seconds, [this] {
    // A player who is no longer registered has no session to keep.
    std::string playerId = PlayerProfile::Id().value_or("");
    if (!playerId.empty()) ValidateSession(playerId, nullptr);
  });
}

void QBSessionManager::ShowSessionStatusPopup(const std::string& header, const std::string& message, bool showClose,
                                              bool closeOnTap, std::function<void(bool)> callback) {
  PopupScript* popup = m_sessionStatusPopup.get();
  // With no popup set, the callback is dropped without being called.
  if (!popup) return;
  popup->Show(header, message, "", ButtonTitle::Ok(), showClose ? ButtonTitle::No() : "", showClose, closeOnTap,
              std::move(callback), true);
}

}  // namespace quenbrook::core
