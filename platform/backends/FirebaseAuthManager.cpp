#include "platform/backends/FirebaseAuthManager.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "framework/QBDebug.h"
#include "framework/UtilTime.h"

namespace quenbrook::core {

void FirebaseAuthManager::Awake() {
  if (RegisterInstance()) gameObject().keepAcrossLoads();
}

std::string FirebaseAuthManager::VerifyTimerString() const {
  int64_t left = currentTime - vintor::Util::CurrentUTCTimestamp();
  if (left < 0) return "00:00";
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", int(left % 3600 / 60), int(left % 60));
  return text;
}

void FirebaseAuthManager::VerifyCode(const std::string&, std::function<void(bool)> callback) {
  VerifyCallback = std::move(callback);
  vintor::QBDebug::LogError("FirebaseAuthManager.VerifyCode is not implemented: no phone-verification service");
  if (VerifyCallback) VerifyCallback(false);
}

}  // namespace quenbrook::core
