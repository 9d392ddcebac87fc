#pragma once
// The wrapper of the backend Player service: sessions, registration and linking of
// identities, one-time passwords, profiles, per-game records, search, referral codes,
// client-managed data and contacts.
//
// Every operation has the shape of GRPCClientBase: it answers its completion once, on the
// main thread, and never throws. It holds the process-wide session token: set by a
// successful session creation or registration, read by every wrapper's headers, never
// cleared. Only CreateSession goes without headers.
//
//   QBPlayerClient players(CreateBackendChannel(settings), env);
//   players.CreateSession(playerId, [](QBAPIResponse<QBPlayerProfilePtr> r, std::string token) { ... });
//   players.GetPlayer(playerId, [](QBAPIResponse<QBPlayerProfilePtr> r) { ... });
//
// After Dispose() operations send nothing and never answer, but those that hand back a
// value of their own (SearchPlayers, SyncContacts) answer code 2.
//
// Main thread only.
#include <grpcpp/channel.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/GRPCClientBase.h"
#include "backend/clients/QBRegisterResponse.h"
#include "backend/clients/models/QBPlayerDescriptions.h"
#include "backend/clients/models/QBPlayerGame.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "backend/proto/Protos/player.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Player;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

using QBPlayerProfilePtr = std::shared_ptr<core::models::QBPlayerProfile>;
using QBPlayerGamePtr = std::shared_ptr<core::models::QBPlayerGame>;

// The app's kinds of player search, sent as the wire's SearchType unchanged.
enum class QBSearchType { DETAILED = 0, USERNAME = 1, DISPLAYNAME = 2, FACEBOOKNAME = 3, PHONENUMBER = 4 };

// The optional values of a registration. An empty text is not sent; the gender OTHERS
// stands for "none given" and is not sent; nor is a time zone of 0 or below.
struct QBRegistrationDetails {
  std::string proof{};
  std::string playerId{};
  std::string userName{};
  std::string displayName{};
  std::string pushToken{};  // replaced by the push service's token once it has one
  std::string referralCode{};
  api::Gender gender = api::OTHERS;
  std::string country{};
  float timeZone = 0;
};

class QBPlayerClient final : public GRPCClientBase {
 public:
  using Metadata = std::vector<std::pair<std::string, std::string>>;
  using SessionDone = OnceCallback<void(QBAPIResponse<QBPlayerProfilePtr>, std::string)>;
  using RegisterDone = OnceCallback<void(const QBRegisterResponse&)>;
  using RestoreDone = OnceCallback<void(bool, std::string, QBPlayerProfilePtr)>;
  using Profiles = std::optional<std::vector<QBPlayerProfilePtr>>;
  using Descriptions = std::map<std::string, core::models::QBPlayerDescriptions>;

  QBPlayerClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBPlayerClient() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  // "authorization" = "Bearer <token>" once a token is held, then "clienttime" = the UTC
  // time in Unix seconds; a fresh list for every call.
  static Metadata GetHeaderMetaData();
  static void SetToken(std::string token);
  // The session token held now, "" without one; never logged.
  static std::string Token();

  // Sessions.
  void CreateSession(const std::string& playerId, SessionDone callback, bool force = false);
  void ValidateSession(const std::string& playerId, Done<bool> callback);

  // Registration: a new player, or the one a known identity belongs to.
  void RegisterProfileType(bool proofRequired, api::ProfileType type, const std::string& profileId,
                           RegisterDone callback = {}, QBRegistrationDetails details = {});
  void RegisterDevice(const std::string& deviceId, RegisterDone callback, QBRegistrationDetails details = {});
  void RegisterPhone(bool proofRequired, const std::string& phoneNumber, const std::string& proof,
                     RegisterDone callback, QBRegistrationDetails details = {});
  void RegisterFacebook(const std::string& id, const std::string& proof, RegisterDone callback,
                        QBRegistrationDetails details = {});
  void RegisterGooglePlay(const std::string& id, RegisterDone callback, const std::string& proof = {},
                          QBRegistrationDetails details = {});
  void RegisterGameCenter(const std::string& id, RegisterDone callback, const std::string& proof = {},
                          QBRegistrationDetails details = {});
  // Linking: one more identity for an existing player.
  void LinkProfileTypeForPlayer(bool proofRequired, const std::string& playerId, api::ProfileType type,
                                const std::string& profileId, RegisterDone callback = {},
                                QBRegistrationDetails details = {});
  void LinkPhone(bool proofRequired, const std::string& playerId, const std::string& phoneNumber,
                 const std::string& proof, RegisterDone callback, QBRegistrationDetails details = {});
  void LinkFacebook(const std::string& playerId, const std::string& id, const std::string& proof,
                    RegisterDone callback, QBRegistrationDetails details = {});
  void LinkGooglePlay(const std::string& playerId, const std::string& id, const std::string& proof,
                      RegisterDone callback, QBRegistrationDetails details = {});
  void LinkGameCenter(const std::string& playerId, const std::string& id, const std::string& proof,
                      RegisterDone callback, QBRegistrationDetails details = {});
  void RestorePlayer(api::ProfileType type, const std::string& profileId, RestoreDone callback = {},
                     const std::string& proof = {});

  // One-time passwords: the payload tells whether the password step is needed.
  void RequestOTP(api::ProfileType type, const std::string& receiverId, Done<bool> callback);
  void RequestOTPAsync(api::ProfileType type, const std::string& receiverId, const CancellationSource& source,
                       Done<bool> callback);

  // Profiles and game records.
  void GetPlayer(const std::string& playerId, Done<QBPlayerProfilePtr> callback);
  void UpdatePlayer(const api::PlayerProfile& profile, Done<QBPlayerProfilePtr> callback);
  void GetPlayerGame(const std::string& playerId, const std::string& gameId, Done<QBPlayerGamePtr> callback);
  void RegisterForGame(const std::string& playerId, const std::string& gameId, Done<QBPlayerGamePtr> callback,
                       const api::PlayerGame* record = nullptr);
  void UpdatePlayerGame(const std::string& playerId, const api::PlayerGame& record, Done<QBPlayerGamePtr> callback);
  // Cancelled only through the caller's token, with no time-out of its own.
  void SearchPlayers(const std::string& searchTerm, QBSearchType type, int pageNumber, int recordsPerPage,
                     CancellationToken token, Done<Profiles> callback, const std::string& gameId = {});
  void GetClientManagedData(const std::string& gameId, const std::string& playerId, Done<std::string> callback);
  void UpdateClientManagedData(const std::string& gameId, const std::string& playerId, const std::string& json,
                               Done<bool> callback);
  void ValidateUserName(const std::string& playerId, const std::string& userName, Done<bool> callback);
  void FetchReferralCode(const std::string& gameId, const std::string& playerId, const std::string& customData,
                         int purpose, Done<std::string> callback);
  void ConsumeReferralCode(const std::string& playerId, const std::string& referralCode, Done<std::string> callback);
  void DescribePlayers(const std::string& gameId, const std::string& playerId, int purpose,
                       const std::vector<std::string>& playerIds, Done<Descriptions> callback,
                       const std::map<std::string, std::any>* context = nullptr);
  // Cancelled only through the caller's token, with no time-out of its own.
  void SyncContacts(const std::vector<api::Contact>& contacts, bool isNew, CancellationToken token,
                    Done<bool> callback);

 private:
  void SendRegistration(api::ProfileRegistrationRequest request, std::shared_ptr<RegisterDone> done);
  void AnswerRegistration(const QBRegisterResponse& response, RegisterDone& done) const;

  sdk::ServiceStub<api::Player> stub_;
  api::DeviceType deviceType_ = api::ANDROID;
};

}  // namespace quenbrook
