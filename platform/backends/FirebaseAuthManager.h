#pragma once
// The phone-verification component: the first one that woke is the shared instance, kept
// across scene loads, until it is destroyed (none then, even while another is up). Nothing in
// the app uses it, and it has no verification service behind it: a code to verify is refused
// at once (VerifyCallback gets false).
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"

namespace quenbrook::core {

class FirebaseAuthManager : public engine::Behaviour, public vintor::SceneSingleton<FirebaseAuthManager> {
 public:
  bool fetchingToken = false;
  uint32_t phoneAuthTimeoutMs = 60000;
  std::string phoneAuthVerificationId;
  bool signInAndFetchProfile = false;
  bool isVerifyingPhone = false;
  std::string currPhoneNumber;
  int64_t currentTime = 0;  // Unix seconds: when the verification wait ends
  bool UIEnabled = true;
  std::function<void(bool)> VerifyCallback;

  // "mm:ss" left until currentTime, whole hours dropped; "00:00" once it has passed.
  std::string VerifyTimerString() const;
  void VerifyPhoneNumber(const std::string& phoneNumber) { currPhoneNumber = phoneNumber; }
  void VerifyCode(const std::string& verificationCode, std::function<void(bool)> callback);
  bool LogTaskCompletion() const { return false; }
  void EnableUI(bool enabled) { UIEnabled = enabled; }
  void InitializeFirebase() {}

 protected:
  void Awake() override;
};

}  // namespace quenbrook::core
