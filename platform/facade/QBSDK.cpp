/*
 * Answers what can be told without waiting for the backend: the text for a result code, whether
 * the device is online, and what kind of player is signed in. The checks run their callback before
 * they return, and CheckSession may then go on to ask the session manager for a session. The
 * player checks combine the local PlayerProfile with CurrPlayerProfile.
 */
#include "platform/facade/QBSDK.h"

#include "engine/Application.h"
#include "platform/session/QBSessionManager.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"

namespace quenbrook::core {

using models::QBProfileType;

std::string QBSDK::GetErrorMessage(int errorCode) const {
  switch (errorCode) {
    case api::SUCCESS:
      return {};
    case api::INVALID_PLAYER:
      return ErrorMessages::INVALID_PLAYER();
    case api::SERVICE_UNAVAILABLE:
      // Reachability is read when the text is asked for, not when the call failed, so a connection
      // regained in between gives the generic text.
      return IsReachable() ? ErrorMessages::GENERIC_ERROR_MESSAGE() : ErrorMessages::NO_INTERNET();
    case api::PLAYER_REGISTERPROFILE_PROOF_VALIDATION_FAILED:
      return ErrorMessages::OTP_INVALID();
    case api::PLAYER_REGISTERPROFILE_BANNED_DEVICE:
    case api::PLAYER_CREATESESSION_DEVICE_BANNED:
      return ErrorMessages::BANNED_DEVICE();
    case api::PLAYER_REGISTERPROFILE_SESSION_MISMATCH:
    case api::PLAYER_CREATESESSION_SESSION_MISMATCH:
    case api::PLAYER_VALIDATESESSION_SESSION_MISMATCH:
      return ErrorMessages::SESSION_CONFLICT;
    case api::PLAYER_REGISTERPROFILE_NOT_RESTORABLE:
      return ErrorMessages::FAILED_TO_REGISTER();
    case api::PLAYER_CREATESESSION_PLAYER_BANNED:
      return ErrorMessages::BANNED_PLAYER();
    case api::PLAYER_CREATESESSION_PLAYER_COOLDOWN:
      return ErrorMessages::COOLDOWN_PLAYER();
    default:
      return ErrorMessages::GENERIC_ERROR_MESSAGE();
  }
}

bool QBSDK::IsSessionValid() const { return sessions_.IsSessionValid(); }

bool QBSDK::IsReachable() {
  return engine::Application::internetReachability() != engine::Reachability::NotReachable;
}

void QBSDK::CheckStatus(const std::function<void(bool)>& callback) {
  if (callback) callback(IsReachable());
}

void QBSDK::CheckSession(const std::function<void(bool)>& callback) {
  if (IsSessionValid()) {
    if (callback) callback(true);
    return;
  }
  if (callback) callback(false);
  // Reached with a null callback too; a missing local id goes out as an empty string.
  sessions_.CreateSession(PlayerProfile::Id().value_or(""), nullptr, false, false);
}

bool QBSDK::IsFreshInstall() const { return !PlayerProfile::IsRegistered(); }

// Without a CurrPlayerProfile the phone check is false, so local registration alone decides.
bool QBSDK::IsGuestUser() const { return !HasRegisteredWithPhone() && PlayerProfile::IsRegistered(); }

bool QBSDK::HasRegisteredWithPhone() const {
  return CurrPlayerProfile && CurrPlayerProfile->GetProfileIdentityForType(QBProfileType::PHONE) != nullptr;
}

}  // namespace quenbrook::core
