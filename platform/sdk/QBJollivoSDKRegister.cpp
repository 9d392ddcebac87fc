// Registration of the live SDK: one-time passwords, phone and guest sign-up with a referral
// code, the user-name check, referral codes and the restore of a known player.
#include <memory>

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "engine/Threads.h"
#include "framework/QBDebug.h"
#include "platform/sdk/QBJollivoSDK.h"
#include "platform/sdk/QBJollivoSDKGuard.h"
#include "platform/session/QBSessionManager.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook::core {

using vintor::QBDebug;

namespace {

// Builds the answer for a sign-up that is refused on this side: null profile, no referral data,
// didCreate false and an empty token. A receiver has to test for success before it uses those
// fields.
QBRegisterResponse FailedRegistration(std::string message) {
  return QBRegisterResponse(api::UNKNOWN_ERROR, std::move(message), nullptr, "", false, "");
}

}  // namespace

// Guard gets no session pair here, so an offline device is refused while the session is not looked
// at. On refusal the two checks have already run the callback, which is why the method just
// returns.
void QBJollivoSDK::FetchOTPAsync(const std::string& phoneNumber, Done<bool> callback) {
  engine::assertMainThread("QBJollivoSDK::FetchOTPAsync");
  if (!HasWrappers(callback, false)) return;
  if (!Guard(callback, true, std::nullopt)) return;
  services_->playerClient->RequestOTP(api::PHONE, phoneNumber, std::move(callback));
}

// Differs from RegisterWithPhone only in the details it sends: the names, the referral code and
// the caller's gender, converted to its wire value. Checks, routing and follow-up are all left to
// RegisterPhone.
void QBJollivoSDK::RegisterReferralWithPhone(bool isOTPRequired, const std::string& playerId,
                                             const std::string& phoneNumber, const std::string& otp,
                                             const std::string& referralCode, const std::string& userName,
                                             const std::string& displayName, models::Gender gender,
                                             RegisterDone callback) {
  RegisterPhone(isOTPRequired, playerId, phoneNumber, otp, std::move(callback),
                {.userName = userName,
                 .displayName = displayName,
                 .pushToken = PushnotificationManager::Instance().PushToken(),
                 .referralCode = referralCode,
                 .gender = models::ToWireGender(gender)});
}

void QBJollivoSDK::RegisterWithPhone(bool isOTPRequired, const std::string& playerId, const std::string& phoneNumber,
                                     const std::string& otp, RegisterDone callback) {
  engine::assertMainThread("QBJollivoSDK::RegisterWithPhone");
  // The names and the referral code keep their defaults, and the gender is sent as MALE because
  // this entry takes none.
  RegisterPhone(isOTPRequired, playerId, phoneNumber, otp, std::move(callback),
                {.pushToken = PushnotificationManager::Instance().PushToken(), .gender = api::MALE});
}

// Common path of both phone sign-ups. It answers refusals through FailedRegistration, since
// HasWrappers and Guard answer with a QBAPIResponse and a RegisterDone takes a QBRegisterResponse.
void QBJollivoSDK::RegisterPhone(bool isOTPRequired, const std::string& playerId, const std::string& phoneNumber,
                                 const std::string& otp, RegisterDone callback, QBRegistrationDetails details) {
  engine::assertMainThread("QBJollivoSDK::RegisterPhone");
  if (!services_) return std::move(callback).Run(FailedRegistration(ErrorMessages::GENERIC_ERROR_MESSAGE()));
  if (!IsReachable()) return std::move(callback).Run(FailedRegistration(ErrorMessages::NO_INTERNET()));
  // Replaces whatever proof the details came with, so the two entries need not fill it in.
  details.proof = otp;
  // Shared puts the completion behind a pointer, so this non-mutable lambda can still move it out
  // when the reply arrives. The lambda also holds this, so the SDK object must still exist by
  // then.
  auto done = [this, callback = Shared(std::move(callback))](const QBRegisterResponse& result) {
    OnPlayerRegistered(result, std::move(*callback));
  };
  // A guest who adds a phone keeps his player.
  if (CurrPlayerProfile && !HasRegisteredWithPhone() && !playerId.empty()) {
    // With a profile held, no phone registered and playerId "p1", the phone is linked to p1. The
    // same guest with an empty playerId, or a player who already has a phone, takes the other
    // branch.
    QBDebug::Log("registration: linking a phone number to the signed-in player");
    services_->playerClient->LinkPhone(isOTPRequired, playerId, phoneNumber, otp, std::move(done), std::move(details));
  } else {
    QBDebug::Log("registration: registering a phone player");
    services_->playerClient->RegisterPhone(isOTPRequired, phoneNumber, otp, std::move(done), std::move(details));
  }
}

// Signs up with the device id the platform reports, unlike RegisterWithDeviceId, which takes the
// id from its caller. A reply then goes through OnPlayerRegistered, as for a phone sign-up.
void QBJollivoSDK::RegisterGuest(const std::string& referralCode, RegisterDone callback) {
  engine::assertMainThread("QBJollivoSDK::RegisterGuest");
  if (!services_) return std::move(callback).Run(FailedRegistration(ErrorMessages::GENERIC_ERROR_MESSAGE()));
  if (!IsReachable()) return std::move(callback).Run(FailedRegistration(ErrorMessages::NO_INTERNET()));
  // The environment may have no AdvertisingId function; calling an empty one would throw, so it is
  // tested first and treated like a missing id.
  std::optional<std::string> deviceId = env_.AdvertisingId ? env_.AdvertisingId() : std::nullopt;
  // Without the platform's device id there is nothing to tie the guest to.
  if (!deviceId || deviceId->empty())
    return std::move(callback).Run(FailedRegistration(ErrorMessages::GENERIC_ERROR_MESSAGE()));
  services_->playerClient->RegisterDevice(
      *deviceId,
      [this, callback = Shared(std::move(callback))](const QBRegisterResponse& result) {
        OnPlayerRegistered(result, std::move(*callback));
      },
      {.pushToken = PushnotificationManager::Instance().PushToken(), .referralCode = referralCode, .gender = api::MALE});
}

// A lighter path than RegisterGuest: it makes no reachability check and does not go through
// OnPlayerRegistered. The session flag, the player record, the referral data and the login step
// are therefore left alone.
void QBJollivoSDK::RegisterWithDeviceId(const std::string& deviceId, const std::string& name,
                                        const std::string& userName, RegisterDone callback) {
  engine::assertMainThread("QBJollivoSDK::RegisterWithDeviceId");
  if (!services_) return std::move(callback).Run(FailedRegistration(ErrorMessages::GENERIC_ERROR_MESSAGE()));
  services_->playerClient->RegisterDevice(
      deviceId,
      [this, callback = Shared(std::move(callback))](const QBRegisterResponse& result) {
        // A failed reply, or one without a profile, leaves the current profile as it was; the
        // caller gets the reply unchanged in every case.
        if (result.isSuccess && result.profile) CurrPlayerProfile = result.profile;
        std::move(*callback).Run(result);
      },
      {.userName = userName, .displayName = name, .gender = api::OTHERS});
}

// Sends nothing: it logs the call and answers the failure before it returns.
void QBJollivoSDK::RegisterReferralWithDevice(const std::string&, const std::string&, const std::string&,
                                              const std::string&, RegisterDone callback) {
  QBDebug::LogError("registration: a device sign-up with a referral code is not offered");
  std::move(callback).Run(FailedRegistration(ErrorMessages::GENERIC_ERROR_MESSAGE()));
}

// Follow-up of phone and guest sign-ups. After a success the caller is answered through
// RestorePlayerGame, not here, so it hears back once the player record has been handled.
void QBJollivoSDK::OnPlayerRegistered(const QBRegisterResponse& result, RegisterDone callback) {
  // Runs before the failure return, so a refused sign-up also marks the session invalid.
  sessions_.SetIsSessionValid(result.isSuccess);
  if (!result.isSuccess) return std::move(callback).Run(result);
  if (result.profile) SetProfile(result.profile);
  // A player created just now skips this fetch; for a returning one it is started with no
  // completion, so nothing here waits for it.
  if (!result.didCreate) GetClientManagedData(std::string(QBConstants::platformGameId), PlayerProfile::Id().value_or(""), nullptr);
  // The final answer takes its status and message from the record step and the rest from the
  // sign-up. If the sign-up succeeds but the record fetch is refused as SERVICE_UNAVAILABLE, the
  // caller gets that status along with the profile and token. The result is captured by value
  // because the reference may be gone by then.
  RestorePlayerGame(result, [result, callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerGamePtr> record) {
    std::move(*callback).Run(QBRegisterResponse(record.Status(), record.StatusMessage(), result.profile,
                                                 result.referralDataAsJson, result.didCreate, result.Token));
  });
  PushnotificationManager::Instance().FetchPushToken();
  QBReferralManager::Instance().SetReferralData(result.didCreate, result.referralDataAsJson, true);
  OnPlayerLoggedIn();
}

// Gets the player record, stores it through SetPlayerGame and then passes the reply on. The id
// comes from the sign-up's profile if there is one, else from the local player.
void QBJollivoSDK::RestorePlayerGame(const QBRegisterResponse& result, Done<QBPlayerGamePtr> callback) {
  std::string playerId = result.profile ? result.profile->playerId() : PlayerProfile::Id().value_or("");
  auto done = [this, callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerGamePtr> reply) {
    if (!reply.IsSuccess() || !reply.Response()) return std::move(*callback).Run(std::move(reply));
    // Taken out before the next line moves the reply away.
    QBPlayerGamePtr record = reply.Response();
    auto answer = std::make_shared<QBAPIResponse<QBPlayerGamePtr>>(std::move(reply));
    // The texture is ignored; its arrival just signals that the record step is done. The test
    // keeps a completion that has already run from being run again.
    SetPlayerGame(record, [callback, answer](std::shared_ptr<engine::Texture>) {
      if (*callback) std::move(*callback).Run(std::move(*answer));
    });
  };
  // A new player has no record to fetch yet, so one is registered; a returning player's record is
  // read.
  if (result.didCreate)
    RegisterPlayerGame(playerId, std::string(QBConstants::platformGameId), std::move(done), nullptr);
  else
    GetPlayerGame(playerId, std::string(QBConstants::platformGameId), std::move(done), nullptr);
}

void QBJollivoSDK::CheckIfUserNameExists(const std::string& userName, Done<bool> callback,
                                         const std::string& playerId) {
  if (!HasWrappers(callback, false)) return;
  if (!Guard(callback, true, std::nullopt)) return;
  services_->playerClient->ValidateUserName(playerId, userName, std::move(callback));
}

void QBJollivoSDK::FetchReferralCode(const std::string& gameId, const std::string& playerId,
                                     const std::string& customData, int purpose, Done<std::string> callback) {
  if (!HasWrappers(callback)) return;
  // Giving Guard a code and text turns on its session check, and an invalid session is answered
  // with exactly this pair.
  if (!Guard(callback, true, SessionCode{{api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::SESSION_INVALID()}}))
    return;
  services_->playerClient->FetchReferralCode(gameId, playerId, customData, purpose, std::move(callback));
}

void QBJollivoSDK::ConsumeReferralCode(const std::string& playerId, const std::string& referralCode,
                                       Done<std::string> callback) {
  if (!HasWrappers(callback)) return;
  if (!Guard(callback, true, SessionCode{{api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::SESSION_INVALID()}}))
    return;
  services_->playerClient->ConsumeReferralCode(playerId, referralCode, std::move(callback));
}

// Signs a known player back in by phone and password: session flag, profile and login step first,
// then the player record, then the answer.
void QBJollivoSDK::RestorePlayer(const std::string& phoneNumber, const std::string& otp,
                                 QBPlayerClient::RestoreDone callback) {
  if (!services_) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE(), nullptr);
  services_->playerClient->RestorePlayer(
      api::PHONE, phoneNumber,
      [this, callback = Shared(std::move(callback))](bool ok, std::string message, QBPlayerProfilePtr profile) {
        sessions_.SetIsSessionValid(ok);
        if (!ok || !profile) return std::move(*callback).Run(false, std::move(message), nullptr);
        SetProfile(profile);
        OnPlayerLoggedIn();
        // Used both as SetPlayerGame's completion and as a direct call, hence the texture
        // parameter and the test for a completion that has already run.
        auto answer = [callback, message, profile](std::shared_ptr<engine::Texture>) {
          if (*callback) std::move(*callback).Run(true, message, profile);
        };
        GetPlayerGame(profile->playerId(), std::string(QBConstants::platformGameId),
                      [this, answer](QBAPIResponse<QBPlayerGamePtr> record) {
                        if (record.IsSuccess() && record.Response()) return SetPlayerGame(record.Response(), answer);
                        // A record that can't be fetched doesn't undo the restore: the caller
                        // still hears true with the profile. OnPlayerRegistered differs, as it
                        // answers with the record's status.
                        answer(nullptr);
                      },
                      nullptr);
      },
      otp);
}

}  // namespace quenbrook::core
