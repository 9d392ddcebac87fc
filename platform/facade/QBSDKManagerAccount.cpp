// The facade's registration and client-managed data operations: the live SDK's with the
// app-wide steps around them (the referral code, the first-time step, the picture, the
// blocked list).
#include <chrono>
#include <utility>

#include "base/util/QBConstants.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/AvatarRenderer.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook::core {

namespace {

// Wall-clock time in whole seconds since the Unix epoch, so the difference between two readings is
// in seconds.
int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The country code and number are joined by one space, so "+44" and "7700" go out as "+44 7700".
// RegisterWithPhone does no such joining: it hands on the phone number exactly as its caller gives
// it.
void QBSDKManager::FetchOTP(const std::string& countryCode, const std::string& phoneNumber, Done<bool> callback) {
  // Stamped before the request leaves, so the request's own travel time counts towards the wait.
  // Each new fetch overwrites the stamp, which makes a resend start the measurement again.
  OTPFetchStartTime = UnixNow();
  sdk_.FetchOTPAsync(countryCode + " " + phoneNumber, std::move(callback));
}

void QBSDKManager::RegisterWithPhone(bool isOTPRequired, const std::string& phoneNumber, const std::string& otp,
                                     const std::string& playerId, const std::string& userName,
                                     const std::string& displayName, models::Gender gender, bool logOTP,
                                     QBJollivoSDK::RegisterDone registerCallback) {
  QBReferralManager& referrals = QBReferralManager::Instance();
  // A player who was not invited registers with an empty referral code.
  std::string referralCode = referrals.IsInvitedByReferral() ? referrals.InviterRefCode() : std::string();
  // The reply handler captures the facade itself, so the facade has to outlive the request. The
  // caller's callback sits behind a shared pointer until the reply consumes it.
  sdk_.RegisterReferralWithPhone(
      isOTPRequired, playerId, phoneNumber, otp, referralCode, userName, displayName, gender,
      [this, logOTP, callback = Shared(std::move(registerCallback))](const QBRegisterResponse& result) {
        if (logOTP) {
          vintor::JsonObjectPtr timeTaken = vintor::JsonObject::make();
          timeTaken->set("time_taken_for_otp", TimeTakenForOTP());
          GameAnalyticsEventTracker::Instance().LogFTUE(QBConstants::PlatformAppName, 8, "jollivo_ui_otp_confirmed",
                                                        QBConstants::ftue_version, timeTaken);
        }
        // A player created by this very call is skipped; the picture is fetched only when the
        // account was not newly made. Nothing below waits for the download.
        if (!result.didCreate) AvatarRenderer::Instance().DownloadMyAvatar(nullptr);
        // The blocked list is asked for by player id, so a reply with no profile, or with an empty
        // id, skips this step.
        if (result.profile && !result.profile->playerId().empty())
          GetBlockedList(std::string(QBConstants::platformGameId), result.profile->playerId(), 10000, 1, nullptr);
        // Runs last and for every reply, so the picture and blocked-list requests have already
        // been started when the caller's code takes over.
        std::move(*callback).Run(result);
      });
}

// Here the referral code comes from the caller; QBReferralManager is not consulted as it is for a
// phone registration, and no steps are added after the reply.
void QBSDKManager::RegisterGuest(const std::string& referralCode, QBJollivoSDK::RegisterDone registerCallback) {
  sdk_.RegisterGuest(referralCode, std::move(registerCallback));
}

void QBSDKManager::CheckIfUserNameExists(const std::string& userName, Done<bool> callback,
                                         const std::string& playerId) {
  sdk_.CheckIfUserNameExists(userName, std::move(callback), playerId);
}

// Absent custom data is sent as an empty string, so from here on absent and empty look the same.
void QBSDKManager::FetchReferralCode(const std::string& gameId, const std::string& playerId,
                                     const std::optional<std::string>& referalCustomData, int purpose,
                                     Done<std::string> callback) {
  sdk_.FetchReferralCode(gameId, playerId, referalCustomData.value_or(""), purpose, std::move(callback));
}

void QBSDKManager::ConsumeReferralCode(const std::string& playerId, const std::string& referralCode,
                                       Done<std::string> callback) {
  sdk_.ConsumeReferralCode(playerId, referralCode, std::move(callback));
}

void QBSDKManager::UpdateClientManagedData(const std::string& gameId, const std::string& playerId,
                                           const std::string& jsonData, Done<bool> callback) {
  sdk_.UpdateClientManagedData(gameId, playerId, jsonData, std::move(callback));
}

}  // namespace quenbrook::core
