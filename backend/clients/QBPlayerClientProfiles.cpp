// The profile side of the Player wrapper: profiles, per-game records, search, client-
// managed data, user names, referral codes, descriptions of players and contacts.
#include "backend/clients/QBPlayerClient.h"
#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/clients/models/QBProtoPlayerProfile.h"
#include "backend/proto/Protos/player.grpc.pb.h"

namespace quenbrook {

namespace {
using core::models::QBProtoPlayerGame;
using core::models::QBProtoPlayerProfile;

template <class Reply>
QBPlayerProfilePtr profileOf(const Reply& reply) {
  if (!reply.has_profile()) return nullptr;
  return std::make_shared<QBProtoPlayerProfile>(std::make_shared<api::PlayerProfile>(reply.profile()));
}

template <class Reply>
QBPlayerGamePtr recordOf(const Reply& reply) {
  if (!reply.has_playerforgame()) return nullptr;
  return std::make_shared<QBProtoPlayerGame>(std::make_shared<api::PlayerGame>(reply.playerforgame()));
}

// A result that passes on the reply's code and text, but not its server time.
template <class T>
QBAPIResponse<T> fromCode(const api::Status& status, T payload) {
  return QBAPIResponse<T>(status.code(), status.message(), std::move(payload));
}
}  // namespace

void QBPlayerClient::GetPlayer(const std::string& playerId, Done<QBPlayerProfilePtr> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::GetPlayerRequest request;
  request.set_playerid(playerId);
  Answer<api::GetPlayerReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->GetPlayer(call...); }, {},
      std::move(callback),
      [this](const api::GetPlayerReply& reply) { return FromStatus(reply.status(), profileOf(reply)); });
}

void QBPlayerClient::UpdatePlayer(const api::PlayerProfile& profile, Done<QBPlayerProfilePtr> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::UpdatePlayerRequest request;
  *request.mutable_profile() = profile;
  Answer<api::UpdatePlayerReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->UpdatePlayer(call...); }, {},
      std::move(callback),
      [this](const api::UpdatePlayerReply& reply) { return FromStatus(reply.status(), profileOf(reply)); });
}

void QBPlayerClient::GetPlayerGame(const std::string& playerId, const std::string& gameId,
                                   Done<QBPlayerGamePtr> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::GetPlayerForGameRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  Answer<api::GetPlayerForGameReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->GetPlayerForGame(call...); }, {},
      std::move(callback),
      [](const api::GetPlayerForGameReply& reply) { return fromCode(reply.status(), recordOf(reply)); });
}

void QBPlayerClient::RegisterForGame(const std::string& playerId, const std::string& gameId,
                                     Done<QBPlayerGamePtr> callback, const api::PlayerGame* record) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::GameRegistrationRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  if (record) *request.mutable_playerforgame() = *record;
  Answer<api::GameRegistrationReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->RegisterForGame(call...); }, {},
      std::move(callback),
      [](const api::GameRegistrationReply& reply) { return fromCode(reply.status(), recordOf(reply)); });
}

void QBPlayerClient::UpdatePlayerGame(const std::string& playerId, const api::PlayerGame& record,
                                      Done<QBPlayerGamePtr> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::UpdatePlayerForGameRequest request;
  request.set_playerid(playerId);
  *request.mutable_playerforgame() = record;
  Answer<api::UpdatePlayerForGameReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->UpdatePlayerForGame(call...); }, {},
      std::move(callback),
      [](const api::UpdatePlayerForGameReply& reply) { return fromCode(reply.status(), recordOf(reply)); });
}

void QBPlayerClient::SearchPlayers(const std::string& searchTerm, QBSearchType type, int pageNumber,
                                   int recordsPerPage, CancellationToken token, Done<Profiles> callback,
                                   const std::string& gameId) {
  if (!IsInitialized()) {
    auto done = std::make_shared<Done<Profiles>>(std::move(callback));
    Post([this, done] { std::move(*done).Run(Failed<Profiles>(RpcFailure{RpcFailure::Kind::Cancelled}, std::nullopt)); });
    return;
  }
  api::SearchPlayersRequest request;
  request.set_playerid(Environment().LocalPlayerId().value_or(""));
  request.set_gameid(gameId.empty() ? std::string(QBConstants::platformGameId) : gameId);
  request.set_type(static_cast<api::SearchPlayersRequest::SearchType>(type));
  request.set_pagenumber(pageNumber);
  request.set_searchterm(searchTerm);
  request.set_recordsperpage(recordsPerPage);
  Answer<api::SearchPlayersReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->SearchPlayers(call...); }, {.token = token},
      std::move(callback), [this](const api::SearchPlayersReply& reply) {
        std::vector<QBPlayerProfilePtr> found;
        for (const api::PlayerProfile& message : reply.players()) {
          auto profile = std::make_shared<QBProtoPlayerProfile>(std::make_shared<api::PlayerProfile>(message));
          // Without records the reply tells nothing of friends or contacts either.
          if (!reply.playergames().empty()) {
            const api::PlayerGame* record = nullptr;
            for (const api::PlayerGame& game : reply.playergames()) {
              if (game.playerid() == message.playerid()) {
                record = &game;
                break;
              }
            }
            auto contact = Environment().GetContactWithPlayerId ? Environment().GetContactWithPlayerId(message.playerid())
                                                                : nullptr;
            if (auto cached = profile->Friend()) profile->IsFriend(cached->IsFriend());
            if (contact) profile->SetPhoneNumber(contact->phoneNumber());
            if (record)
              profile->SetGameDetails(std::make_shared<QBProtoPlayerGame>(std::make_shared<api::PlayerGame>(*record)));
          }
          found.push_back(std::move(profile));
        }
        return FromStatus(reply.status(), Profiles(std::move(found)));
      });
}

void QBPlayerClient::GetClientManagedData(const std::string& gameId, const std::string& playerId,
                                          Done<std::string> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::GetClientManagedPlayerRequest request;
  request.set_gameid(gameId);
  request.set_playerid(playerId);
  Answer<api::GetClientManagedPlayerReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->GetClientManagedPlayer(call...); }, {},
      std::move(callback),
      [](const api::GetClientManagedPlayerReply& reply) { return fromCode(reply.status(), reply.clientdataasjson()); });
}

void QBPlayerClient::UpdateClientManagedData(const std::string& gameId, const std::string& playerId,
                                             const std::string& json, Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::UpdateClientManagedPlayerRequest request;
  request.set_gameid(gameId);
  request.set_playerid(playerId);
  request.set_clientdataasjson(json);
  Answer<api::UpdateClientManagedPlayerReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->UpdateClientManagedPlayer(call...); }, {},
      std::move(callback), [](const api::UpdateClientManagedPlayerReply& reply) {
        return fromCode(reply.status(), reply.status().code() == api::SUCCESS);
      });
}

void QBPlayerClient::ValidateUserName(const std::string& playerId, const std::string& userName,
                                      Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::ValidateUsernameRequest request;
  request.set_username(userName);
  if (!playerId.empty()) request.set_playerid(playerId);
  Answer<api::ValidateUsernameReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->ValidateUsername(call...); }, {},
      std::move(callback), [this](const api::ValidateUsernameReply& reply) {
        return FromStatus(reply.status(), reply.status().code() == api::SUCCESS);
      });
}

void QBPlayerClient::FetchReferralCode(const std::string& gameId, const std::string& playerId,
                                       const std::string& customData, int purpose, Done<std::string> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::ReferalCodeRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_referraldataasjson(customData);
  request.set_purpose(purpose);
  Answer<api::ReferalCodeReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->GenerateReferalCode(call...); }, {},
      std::move(callback),
      [this](const api::ReferalCodeReply& reply) { return FromStatus(reply.status(), reply.referralcode()); });
}

void QBPlayerClient::ConsumeReferralCode(const std::string& playerId, const std::string& referralCode,
                                         Done<std::string> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::ConsumeCodeRequest request;
  request.set_playerid(playerId);
  request.set_referralcode(referralCode);
  Answer<api::ConsumeCodeReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->ConsumeReferalCode(call...); }, {},
      std::move(callback),
      [this](const api::ConsumeCodeReply& reply) { return FromStatus(reply.status(), reply.referraldataasjson()); });
}

void QBPlayerClient::DescribePlayers(const std::string& gameId, const std::string& playerId, int purpose,
                                     const std::vector<std::string>& playerIds, Done<Descriptions> callback,
                                     const std::map<std::string, std::any>* context) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  api::DescribePlayersRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_purpose(purpose);
  for (const auto& id : playerIds) request.add_playerids(id);
  if (auto converted = core::models::QBProtoValue::ToValueDictionary(context))
    for (auto& [key, value] : *converted) (*request.mutable_context())[key] = std::move(value);
  Answer<api::DescribePlayersReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->DescribePlayers(call...); }, {},
      std::move(callback), [this](const api::DescribePlayersReply& reply) {
        Descriptions described;
        for (const auto& [id, descriptions] : reply.descriptions())
          described.insert_or_assign(id, core::models::QBPlayerDescriptions(descriptions));
        return FromStatus(reply.status(), std::move(described));
      });
}

void QBPlayerClient::SyncContacts(const std::vector<api::Contact>& contacts, bool isNew, CancellationToken token,
                                  Done<bool> callback) {
  if (!IsInitialized()) {
    auto done = std::make_shared<Done<bool>>(std::move(callback));
    Post([this, done] { std::move(*done).Run(Failed<bool>(RpcFailure{RpcFailure::Kind::Cancelled}, false)); });
    return;
  }
  api::SyncContactsRequest request;
  request.set_playerid(Environment().LocalPlayerId().value_or(""));
  request.set_isnew(isNew);
  for (const auto& contact : contacts) *request.add_contacts() = contact;
  Answer<api::SyncContactsReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->SyncContacts(call...); }, {.token = token},
      std::move(callback), [this](const api::SyncContactsReply& reply) {
        return FromStatus(reply.status(), reply.status().code() == api::SUCCESS);
      });
}

}  // namespace quenbrook
