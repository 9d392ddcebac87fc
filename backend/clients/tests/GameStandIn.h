#pragma once
// The stand-in with the game side of the SDK on it: the dispatcher, guests who each hold a
// session, the game service over the shared channel, and the facade's record fetch played
// by the Player wrapper (fetch, and register with the seed record when there is none).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBGameService.h"
#include "backend/clients/models/ModelEnvironment.h"
#include "backend/clients/tests/StandIn.h"
#include "devserver/api/MatchEnds.h"
#include "framework/QBDispatcher.h"

namespace quenbrook::testing {

inline const std::string kGame = "dicequest";

class GameStandIn : public StandIn {
 protected:
  void SetUp() override {
    StandIn::SetUp();
    vintor::QBDispatcher::Initialize();
    me = Guest("device-a");
    env.LocalPlayerId = [this] { return std::optional<std::string>(me); };
    models.LocalPlayerId = env.LocalPlayerId;
    core::models::setModelEnvironment(&models);
    env.IsSessionValid = [this] { return sessionValid; };
    env.OnSessionResponse = &sessionResponses;
    env.IsInternetReachable = [this] { return online; };
    env.GetPlayerGame = [this](const std::string& gameId, const std::string& playerId, Done<QBPlayerGamePtr> done,
                               const api::PlayerGame* seed) { FacadeGetPlayerGame(gameId, playerId, std::move(done), seed); };
    games = &*made.emplace(channel, env);
  }

  void TearDown() override {
    made.reset();
    games = nullptr;
    QBTournamentManager::AllowCaching(false);
    core::models::setModelEnvironment(nullptr);
    StandIn::TearDown();
  }

  // A new guest, with a session; the calls that follow are theirs until ActAs.
  std::string Guest(const std::string& device) {
    QBRegisterResponse guest = RegisterGuest(device);
    EXPECT_TRUE(guest.isSuccess) << guest.errMsg;
    tokens[guest.profile->playerId()] = guest.Token;
    return guest.profile->playerId();
  }
  void ActAs(const std::string& playerId) { QBPlayerClient::SetToken(tokens.at(playerId)); }

  // The acting player's record for the game, made with this wallet.
  void RegisterRecord(const std::string& playerId, std::map<std::string, int32_t> wallet = {}) {
    api::PlayerGame seed;
    for (auto& [currency, amount] : wallet) (*seed.mutable_wallet())[currency] = amount;
    auto made = Await<QBAPIResponse<QBPlayerGamePtr>>(
        [&](auto done) { players->RegisterForGame(playerId, kGame, std::move(done), &seed); });
    ASSERT_TRUE(made.IsSuccess());
  }

  api::PlayerGame Stored(const std::string& playerId) {
    std::optional<api::PlayerGame> record = api.player->RecordOf(playerId, kGame);
    EXPECT_TRUE(record) << "no stored record";
    return record.value_or(api::PlayerGame());
  }

  // What the facade does: code 5 offline, else the record, registered with the seed when
  // the server holds none.
  void FacadeGetPlayerGame(const std::string& gameId, const std::string& playerId, Done<QBPlayerGamePtr> done,
                           const api::PlayerGame* seed) {
    auto shared = std::make_shared<Done<QBPlayerGamePtr>>(std::move(done));
    if (!online) {
      engine::mainThreadQueue().post([shared, text = env.Messages.NO_INTERNET] {
        std::move(*shared).Run(QBAPIResponse<QBPlayerGamePtr>(api::SERVICE_UNAVAILABLE, text, nullptr));
      });
      return;
    }
    std::optional<api::PlayerGame> kept = seed ? std::optional<api::PlayerGame>(*seed) : std::nullopt;
    players->GetPlayerGame(playerId, gameId, [this, shared, gameId, playerId, kept](QBAPIResponse<QBPlayerGamePtr> r) {
      if (r.Status() != api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME) return std::move(*shared).Run(std::move(r));
      players->RegisterForGame(
          playerId, gameId, [shared](QBAPIResponse<QBPlayerGamePtr> made) { std::move(*shared).Run(std::move(made)); },
          kept ? &*kept : nullptr);
    });
  }

  // The round's results the stand-in holds for each match the player started.
  using Reported = devserver::MatchEnds;
  std::vector<Reported> Ledger() const { return devserver::EndsOfMatchesOf(*api.matches, me); }

  // A session attempt as the session manager reports it.
  void RaiseSessionResponse(api::ErrorCode code) {
    sessionResponses.raise(QBAPIResponse<QBPlayerProfilePtr>(code, "", nullptr), "", false);
  }

  std::string me;
  std::map<std::string, std::string> tokens;
  bool sessionValid = true;
  bool online = true;
  SessionResponseEvent sessionResponses;
  core::models::ModelEnvironment models;
  std::optional<QBGameService::Made> made;  // the game service's maker: the one way to make it
  QBGameService* games = nullptr;
};

}  // namespace quenbrook::testing
