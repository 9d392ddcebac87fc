#pragma once
// The wrapper of the backend Match service, and the manager over it that the game-match
// manager calls.
//
// The hosted games report matches through QBGameMatchManager; this is what it calls. Each
// operation has the shape of GRPCClientBase, answers its completion exactly once on the
// main thread, and answers also when the wrapper has been disposed (nothing is sent then).
// Only the start's result comes from the reply's Status (a success re-bases the clock);
// the check and the end hand on plain values. The failure texts are the operations' own:
//
//   operation      no stub            transport failure     cancelled before the reply
//   StartMatch     (2, "Failed")      (code, "Cancelled")   (2, "Cancelled")
//   ValidateMatch  (false, "Failed")  (false, "Failed")     (false, "Canceled")
//   EndMatch       status 2 and the generic text, with the mapped code for a transport
//                  failure, and no lists
//
// A reply without its Status is a failure with code 2 and the generic text.
//
//   QBMatchManager matches(channel, env);
//   matches.StartMatch("pennyvault", me, 1, [](auto r) { ... }, nullptr);
//
// Main thread only.
#include <grpcpp/channel.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/GRPCClientBase.h"
#include "backend/clients/models/QBRoundStats.h"
#include "backend/proto/Protos/match.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Match;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

using QBRewards = std::vector<api::Reward>;
using QBEarnings = std::map<std::string, QBRewards>;
using QBMatchContext = std::map<std::string, std::any>;
using QBPlayerGamePtr = std::shared_ptr<core::models::QBPlayerGame>;
using QBRounds = std::vector<std::shared_ptr<core::models::QBProtoRoundStats>>;

class QBMatchEndClient final : public GRPCClientBase {
 public:
  using StartDone = Done<std::optional<api::StartMatchReply>>;
  using ValidateDone = OnceCallback<void(bool, std::string)>;
  // (status, unlocked, rewards, earnings); the lists are none on failure.
  using EndDone = OnceCallback<void(api::Status, std::optional<std::vector<std::string>>, std::optional<QBRewards>,
                                    std::optional<QBEarnings>)>;

  explicit QBMatchEndClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  // A channel of its own, over TLS to the backend API with these settings.
  explicit QBMatchEndClient(const BackendChannelSettings& settings, ClientEnvironment env = {});
  ~QBMatchEndClient() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  // The context's values travel by their kind; "mode" = the game mode unless it has one.
  void StartMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode, StartDone callback,
                  const QBMatchContext* context = nullptr);
  // Sends the round's stats; the match id is left for the server to find.
  void ValidateMatch(const std::string& gameId, const std::string& playerId, const core::models::QBProtoRoundStats& round,
                     ValidateDone callback);
  // Sends the rounds' own messages, in the list's order.
  void EndMatch(const std::string& gameId, const std::string& playerId, const std::string& matchId,
                const QBRounds& rounds, EndDone callback);

 private:
  std::shared_ptr<grpc::Channel> channel_;
  sdk::ServiceStub<api::Match> stub_;
};

// A Match wrapper and the record fetch the game-match manager reads through it; the game
// service makes the app's one over its shared channel, beside the game-match manager over it.
class QBMatchManager {
 public:
  QBMatchManager(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env);

  QBMatchEndClient& Client() { return client_; }
  void StartMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode,
                  QBMatchEndClient::StartDone callback, const QBMatchContext* context = nullptr) {
    client_.StartMatch(gameId, playerId, gameMode, std::move(callback), context);
  }
  void ValidateMatch(const std::string& gameId, const std::string& playerId,
                     const core::models::QBProtoRoundStats& round, QBMatchEndClient::ValidateDone callback) {
    client_.ValidateMatch(gameId, playerId, round, std::move(callback));
  }
  void EndMatch(const std::string& gameId, const std::string& playerId, const std::string& matchId,
                const QBRounds& rounds, QBMatchEndClient::EndDone callback) {
    client_.EndMatch(gameId, playerId, matchId, rounds, std::move(callback));
  }
  // The facade's record fetch: offline, session and registration checks included.
  void GetPlayerGame(const std::string& gameId, const std::string& playerId, Done<QBPlayerGamePtr> callback,
                     const api::PlayerGame* game);

 private:
  QBMatchEndClient client_;
};

}  // namespace quenbrook
