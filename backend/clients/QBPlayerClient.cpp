// The sign-in side of the Player wrapper: sessions, registration, linking, restore and
// one-time passwords. Profiles, records and search are in QBPlayerClientProfiles.cpp.
#include "backend/clients/QBPlayerClient.h"

#include <grpcpp/channel.h>

#include "backend/clients/models/QBProtoPlayerProfile.h"
#include "backend/proto/Protos/player.grpc.pb.h"
#include "engine/Clock.h"

namespace quenbrook {

namespace {
// Main thread only, like every wrapper; empty means "no token".
std::string& sessionToken() {
  static std::string token;
  return token;
}

const std::string kCancelled = "Cancelled";

QBPlayerProfilePtr wrapProfile(bool present, const api::PlayerProfile& profile) {
  if (!present) return nullptr;
  return std::make_shared<core::models::QBProtoPlayerProfile>(std::make_shared<api::PlayerProfile>(profile));
}

bool checksProof(api::ProfileType type) {
  return type == api::PHONE || type == api::EMAIL || type == api::FACEBOOK;
}
}  // namespace

QBPlayerClient::QBPlayerClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), stub_(channel) {}

QBPlayerClient::~QBPlayerClient() = default;

void QBPlayerClient::Dispose() { stub_.Close(); }

QBPlayerClient::Metadata QBPlayerClient::GetHeaderMetaData() {
  Metadata headers;
  if (!sessionToken().empty()) headers.emplace_back("authorization", "Bearer " + sessionToken());
  headers.emplace_back("clienttime", std::to_string(engine::utcSeconds()));
  return headers;
}

void QBPlayerClient::SetToken(std::string token) { sessionToken() = std::move(token); }

std::string QBPlayerClient::Token() { return sessionToken(); }

void QBPlayerClient::CreateSession(const std::string& playerId, SessionDone callback, bool force) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::CreateSessionRequest request;
  request.set_playerid(playerId);
  if (std::optional<std::string> device = Environment().AdvertisingId()) request.set_deviceid(*device);
  request.set_version(std::string(QBConstants::ClientAPIVersion));
  request.set_devicetype(deviceType_);
  request.set_force(force);

  auto done = std::make_shared<SessionDone>(std::move(callback));
  Send<api::CreateSessionReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->CreateSession(call...); }, {.headers = false},
      [this, done](const api::CreateSessionReply& reply) {
        // The token is in place before anyone hears of the session.
        if (reply.status().code() == api::SUCCESS) SetToken(reply.token());
        std::move(*done).Run(FromStatus(reply.status(), wrapProfile(reply.has_profile(), reply.profile()), reply.token()),
                             reply.token());
      },
      [this, done](const RpcFailure& failure) {
        const std::string* text = failure.kind == RpcFailure::Kind::NoStatus ? nullptr : &kCancelled;
        std::move(*done).Run(Failed<QBPlayerProfilePtr>(failure, nullptr, text), std::string());
      });
}

void QBPlayerClient::ValidateSession(const std::string& playerId, Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::ValidateSessionRequest request;
  request.set_playerid(playerId);
  Answer<api::ValidateSessionReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->ValidateSession(call...); }, {},
      std::move(callback), [this](const api::ValidateSessionReply& reply) {
        return FromStatus(reply.status(), reply.status().code() == api::SUCCESS);
      });
}

void QBPlayerClient::RegisterProfileType(bool proofRequired, api::ProfileType type, const std::string& profileId,
                                         RegisterDone callback, QBRegistrationDetails details) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto done = std::make_shared<RegisterDone>(std::move(callback));
  bool missingProof = proofRequired && details.proof.empty();
  if (checksProof(type) && (missingProof || profileId.empty())) {
    // Nothing is sent, and no one but the caller hears of it.
    api::ErrorCode code = missingProof ? api::PLAYER_VALIDATESESSION_INVALID_TOKEN
                                                                 : api::INVALID_PLAYER;
    Post([this, done, code] {
      std::move(*done).Run(QBRegisterResponse(code, Environment().Messages.TOKEN_INVALID, nullptr, "", false, ""));
    });
    return;
  }

  api::ProfileRegistrationRequest request;
  request.set_type(type == api::DEVICE ? api::ANDROID_DEVICE : type);
  if (!sessionToken().empty()) request.set_authtoken(sessionToken());
  request.set_profileid(profileId);
  if (!details.proof.empty()) request.set_proof(details.proof);
  if (!details.playerId.empty()) request.set_playerid(details.playerId);
  if (!details.userName.empty()) request.set_username(details.userName);
  if (!details.displayName.empty()) request.set_displayname(details.displayName);
  if (!details.pushToken.empty()) request.set_pushtoken(details.pushToken);
  if (!details.referralCode.empty()) request.set_referalcode(details.referralCode);
  if (details.gender != api::OTHERS) request.set_gender(details.gender);
  if (!details.country.empty()) request.set_country(details.country);
  if (details.timeZone > 0) request.mutable_timezone()->set_value(details.timeZone);
  if (std::string push = Environment().PushToken(); !push.empty()) request.set_pushtoken(push);
  if (std::optional<std::string> device = Environment().AdvertisingId()) request.set_deviceid(*device);
  request.set_version(std::string(QBConstants::ClientAPIVersion));
  request.set_devicetype(deviceType_);
  SendRegistration(std::move(request), std::move(done));
}

void QBPlayerClient::SendRegistration(api::ProfileRegistrationRequest request, std::shared_ptr<RegisterDone> done) {
  Send<api::ProfileRegistrationReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->RegisterProfile(call...); }, {},
      [this, done](const api::ProfileRegistrationReply& reply) {
        QBRegisterResponse response(reply.status(), wrapProfile(reply.has_profile(), reply.profile()),
                                    reply.referaldataasjson(), reply.created(), reply.token());
        if (response.isSuccess && reply.status().servertime() > 0 && Environment().UpdateServerTime)
          Environment().UpdateServerTime(reply.status().servertime());
        if (Environment().OnRegisteredPlayer) Environment().OnRegisteredPlayer(response);
        if (response.isSuccess) SetToken(reply.token());
        std::move(*done).Run(response);
      },
      [this, done](const RpcFailure& failure) {
        QBRegisterResponse response(GetErrorCodeForRpcException(failure),
                                    Environment().Messages.ALERT_GENERIC_ERROR_MESSAGE, nullptr, "", false, "");
        AnswerRegistration(response, *done);
      });
}

void QBPlayerClient::AnswerRegistration(const QBRegisterResponse& response, RegisterDone& done) const {
  if (Environment().OnRegisteredPlayer) Environment().OnRegisteredPlayer(response);
  std::move(done).Run(response);
}

void QBPlayerClient::RegisterDevice(const std::string& deviceId, RegisterDone callback, QBRegistrationDetails details) {
  RegisterProfileType(false, api::DEVICE, deviceId, std::move(callback), std::move(details));
}

void QBPlayerClient::RegisterPhone(bool proofRequired, const std::string& phoneNumber, const std::string& proof,
                                   RegisterDone callback, QBRegistrationDetails details) {
  details.proof = proof;
  RegisterProfileType(proofRequired, api::PHONE, phoneNumber, std::move(callback), std::move(details));
}

void QBPlayerClient::RegisterFacebook(const std::string& id, const std::string& proof, RegisterDone callback,
                                      QBRegistrationDetails details) {
  details.proof = proof;
  RegisterProfileType(true, api::FACEBOOK, id, std::move(callback), std::move(details));
}

void QBPlayerClient::RegisterGooglePlay(const std::string& id, RegisterDone callback, const std::string& proof,
                                        QBRegistrationDetails details) {
  details.proof = proof;
  RegisterProfileType(true, api::GOOGLE_PLAY, id, std::move(callback), std::move(details));
}

void QBPlayerClient::RegisterGameCenter(const std::string& id, RegisterDone callback, const std::string& proof,
                                        QBRegistrationDetails details) {
  details.proof = proof;
  RegisterProfileType(true, api::GAME_CENTER, id, std::move(callback), std::move(details));
}

void QBPlayerClient::LinkProfileTypeForPlayer(bool proofRequired, const std::string& playerId, api::ProfileType type,
                                              const std::string& profileId, RegisterDone callback,
                                              QBRegistrationDetails details) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  details.playerId = playerId;
  RegisterProfileType(proofRequired, type, profileId, std::move(callback), std::move(details));
}

void QBPlayerClient::LinkPhone(bool proofRequired, const std::string& playerId, const std::string& phoneNumber,
                               const std::string& proof, RegisterDone callback, QBRegistrationDetails details) {
  details.proof = proof;
  LinkProfileTypeForPlayer(proofRequired, playerId, api::PHONE, phoneNumber, std::move(callback), std::move(details));
}

void QBPlayerClient::LinkFacebook(const std::string& playerId, const std::string& id, const std::string& proof,
                                  RegisterDone callback, QBRegistrationDetails details) {
  details.proof = proof;
  LinkProfileTypeForPlayer(true, playerId, api::FACEBOOK, id, std::move(callback), std::move(details));
}

void QBPlayerClient::LinkGooglePlay(const std::string& playerId, const std::string& id, const std::string& proof,
                                    RegisterDone callback, QBRegistrationDetails details) {
  details.proof = proof;
  LinkProfileTypeForPlayer(false, playerId, api::GOOGLE_PLAY, id, std::move(callback), std::move(details));
}

void QBPlayerClient::LinkGameCenter(const std::string& playerId, const std::string& id, const std::string& proof,
                                    RegisterDone callback, QBRegistrationDetails details) {
  details.proof = proof;
  LinkProfileTypeForPlayer(false, playerId, api::GAME_CENTER, id, std::move(callback), std::move(details));
}

void QBPlayerClient::RestorePlayer(api::ProfileType type, const std::string& profileId, RestoreDone callback,
                                   const std::string& proof) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::ProfileRestoreRequest request;
  request.set_profileid(profileId);
  request.set_type(type);
  if (!proof.empty()) request.set_proof(proof);
  // The backend restores a device account only on the device that registered it.
  if (std::optional<std::string> device = Environment().AdvertisingId()) request.set_deviceid(*device);

  auto done = std::make_shared<RestoreDone>(std::move(callback));
  Send<api::ProfileRestoreReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->RestoreProfile(call...); },
      {.raiseSessionEvent = false, .cancelledAfterReply = true},
      [done](const api::ProfileRestoreReply& reply) {
        // The reply's token is not taken, and the server clock does not move.
        std::move(*done).Run(reply.status().code() == api::SUCCESS, reply.status().message(),
                             wrapProfile(reply.has_profile(), reply.profile()));
      },
      [this, done](const RpcFailure&) {
        std::move(*done).Run(false, Environment().Messages.ALERT_GENERIC_ERROR_MESSAGE, nullptr);
      });
}

void QBPlayerClient::RequestOTP(api::ProfileType, const std::string& receiverId, Done<bool> callback) {
  // The source lives as long as the call: its time-out is the call's.
  auto source = std::make_shared<CancellationSource>();
  source->CancelAfter(QBConstants::RPC_TIMEOUT);
  auto done = std::make_shared<Done<bool>>(std::move(callback));
  RequestOTPAsync(api::PHONE, receiverId, *source,
                  [source, done](QBAPIResponse<bool> result) { std::move(*done).Run(std::move(result)); });
}

void QBPlayerClient::RequestOTPAsync(api::ProfileType type, const std::string& receiverId,
                                     const CancellationSource& source, Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::OtpRequest request;
  request.set_otpreceiverid(receiverId);
  request.set_type(type);

  auto done = std::make_shared<Done<bool>>(std::move(callback));
  Send<api::OtpReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->GetOtp(call...); },
      {.raiseSessionEvent = false, .token = source.Token()},
      [this, done](const api::OtpReply& reply) {
        // The texts are the app's own, chosen by the code; the server's text and time are
        // not used.
        api::ErrorCode code = reply.status().code();
        std::string text;
        if (code == api::PLAYER_GETOTP_SEND_FAILED) text = Environment().Messages.OTP_FETCH_FAIL;
        else if (code == api::SERVICE_UNAVAILABLE || code == api::UNKNOWN_ERROR)
          text = Environment().Messages.GENERIC_ERROR_MESSAGE;
        std::move(*done).Run(QBAPIResponse<bool>(code, std::move(text), reply.required()));
      },
      [this, done](const RpcFailure&) {
        std::move(*done).Run(QBAPIResponse<bool>(api::UNKNOWN_ERROR, Environment().Messages.GENERIC_ERROR_MESSAGE, false));
      });
}

}  // namespace quenbrook
