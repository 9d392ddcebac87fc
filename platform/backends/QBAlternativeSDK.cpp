#include "platform/backends/QBAlternativeSDK.h"

#include "framework/QBDebug.h"

namespace quenbrook::core {

std::string QBAlternativeSDK::NotImplemented(const char* operation) const {
  return name_ + "." + operation + " is not implemented";
}

void QBAlternativeSDK::StatusPing(StatusDone callback) { std::move(callback).Run(false, NotImplemented("StatusPing")); }

void QBAlternativeSDK::GetPlayerGame(const std::string&, const std::string&, Done<QBPlayerGamePtr> callback,
                                     const api::PlayerGame*) {
  FailNotImplemented(callback, "GetPlayerGame");
}

void QBAlternativeSDK::UpdatePushToken(const std::string&, Done<QBPlayerProfilePtr> callback) {
  FailNotImplemented(callback, "UpdatePushToken");
}

void QBAlternativeSDK::SessionCreate(const std::string&, QBPlayerClient::SessionDone callback, bool) {
  std::move(callback).Run(QBProfileResponse(api::ErrorCode::UNKNOWN_ERROR, NotImplemented("SessionCreate"), nullptr), "");
}

void QBAlternativeSDK::SessionValidate(const std::string&, Done<bool> callback) {
  FailNotImplemented(callback, "SessionValidate", false);
}

void QBAlternativeSDK::GetClientManagedData(const std::string&, const std::string&, Done<std::string> callback) {
  FailNotImplemented(callback, "GetClientManagedData");
}

void QBAlternativeSDK::CheckIfUserNameExists(const std::string&, Done<bool> callback, const std::string&) {
  FailNotImplemented(callback, "CheckIfUserNameExists", false);
}

void QBAlternativeSDK::SyncPlatformConfigs(ConfigCallback, SyncDone onSyncDone) {
  // The sync's only answer is its end: it ends at once, failed.
  vintor::QBDebug::LogError(NotImplemented("SyncPlatformConfigs"));
  std::move(onSyncDone).Run(false);
}

}  // namespace quenbrook::core
