// The facade's registration, friend, request and blocking operations: the live SDK's with
// the app-wide steps around them (the referral code, the blocked list, the client-managed
// data, the guest refusals).
#include <chrono>
#include <utility>

#include "platform/facade/QBSDKManager.h"
#include "shell/analytics/GameAnalyticsEventTracker.h"
#include "shell/profile/QBClientManagedDataManager.h"
#include "shell/texts/MessageTexts.h"
#include "shell/util/QBConstants.h"
#include "social/AvatarDisplay.h"
#include "social/QBReferralManager.h"

namespace quenbrook::core {

namespace {

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

void QBSDKManager::FetchOTP(const std::string& countryCode, const std::string& phoneNumber, Done<bool> callback) {
  OTPFetchStartTime = UnixNow();
  sdk_.FetchOTPAsync(countryCode + " " + phoneNumber, std::move(callback));
}

void QBSDKManager::RegisterWithPhone(bool isOTPRequired, const std::string& phoneNumber, const std::string& otp,
                                     const std::string& playerId, const std::string& userName,
                                     const std::string& displayName, models::Gender gender, bool logOTP,
                                     QBJollivoSDK::RegisterDone registerCallback) {
  QBReferralManager& referrals = QBReferralManager::Instance();
  std::string referralCode = referrals.IsInvitedByReferral() ? referrals.InviterRefCode() : std::string();
  sdk_.RegisterReferralWithPhone(
      isOTPRequired, playerId, phoneNumber, otp, referralCode, userName, displayName, gender,
      [this, logOTP, callback = Shared(std::move(registerCallback))](const QBRegisterResponse& result) {
        if (logOTP) {
          vintor::JsonObjectPtr timeTaken = vintor::JsonObject::make();
          timeTaken->set("time_taken_for_otp", TimeTakenForOTP());
          GameAnalyticsEventTracker::Instance().LogFTUE(QBConstants::PlatformAppName, 8, "jollivo_ui_otp_confirmed",
                                                        QBConstants::ftue_version, timeTaken);
        }
        if (!result.didCreate) AvatarDisplay::DownloadMyAvatar(nullptr);
        if (result.profile && !result.profile->playerId().empty())
          GetBlockedList(std::string(QBConstants::platformGameId), result.profile->playerId(), 10000, 1, nullptr);
        std::move(*callback).Run(result);
      });
}

void QBSDKManager::RegisterGuest(const std::string& referralCode, QBJollivoSDK::RegisterDone registerCallback) {
  sdk_.RegisterGuest(referralCode, std::move(registerCallback));
}

void QBSDKManager::CheckIfUserNameExists(const std::string& userName, Done<bool> callback,
                                         const std::string& playerId) {
  sdk_.CheckIfUserNameExists(userName, std::move(callback), playerId);
}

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

void QBSDKManager::RemoveFriend(const std::string& friendId, const std::string& gameId, Done<bool> callback) {
  sdk_.RemoveFriend(friendId, gameId, [friendId, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
    QBClientManagedDataManager::Instance().AddToSoftDeletedFriends(friendId, true);
    std::move(*callback).Run(std::move(reply));
  });
}

void QBSDKManager::SendFriendRequest(const std::shared_ptr<models::QBUser>& user, QBJollivoSDK::RequestDone callback,
                                     models::QBRequestType requestType) {
  if (sdk_.IsGuestUser()) {
    std::move(callback).Run(QBAPIResponse<QBRequestPtr>(api::UNKNOWN_ERROR, ErrorMessages::GUEST_PLAYER_SEND_FRND_REQ(), nullptr));
    return;
  }
  sdk_.SendFriendRequest(user, std::move(callback), {}, 0, requestType);
}

void QBSDKManager::BlockUser(const std::string& gameId, const std::string& playerId, const QBUserPtr& user,
                             BlockDone callback) {
  if (!user) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE(), "");
  sdk_.BlockUser(gameId, playerId, *user, [this, user, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
    if (reply.IsSuccess()) {
      AddToBlockList(user);
      QBClientManagedDataManager::Instance().AddToBlockedUsers(user->playerId(), true);
    }
    std::move(*callback).Run(reply.IsSuccess(), reply.StatusMessage(), user->playerId());
  });
}

void QBSDKManager::UnblockUser(const std::string& gameId, const std::string& playerId, const QBUserPtr& user,
                               BlockDone callback) {
  if (!user) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE(), "");
  sdk_.UnBlockUser(gameId, playerId, *user, [this, user, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
    if (reply.IsSuccess()) {
      RemoveFromBlockList(user->playerId());
      QBClientManagedDataManager::Instance().RemoveFromBlockedUsers(user->playerId(), true);
    }
    std::move(*callback).Run(reply.IsSuccess(), reply.StatusMessage(), user->playerId());
  });
}

}  // namespace quenbrook::core
