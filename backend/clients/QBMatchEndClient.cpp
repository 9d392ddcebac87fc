/*
 * Turns match calls into requests on the Match stub and their outcomes into completions. Each
 * client operation first checks that the stub is open and otherwise posts its failure; then it
 * fills a request and gives Send the stub call with one handler for a reply and one for a failure.
 * The callback is shared between these paths, of which one runs it. The manager holds one such
 * client and borrows its environment to fetch player records.
 */
#include "backend/clients/QBMatchEndClient.h"

#include <grpcpp/channel.h>

#include "backend/proto/Protos/match.grpc.pb.h"
#include "engine/Threads.h"

namespace quenbrook {

namespace {
const std::string kFailed = "Failed";
// Both spellings are in use, this one by StartMatch and the next by ValidateMatch, so merging them
// would change a text that callers receive.
const std::string kCancelled = "Cancelled";
const std::string kCanceled = "Canceled";
}  // namespace

// The stub is built from the member, not the parameter, which has been moved from by then. This
// relies on channel_ being declared before stub_.
QBMatchEndClient::QBMatchEndClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), channel_(std::move(channel)), stub_(channel_) {}

QBMatchEndClient::QBMatchEndClient(const BackendChannelSettings& settings, ClientEnvironment env)
    : QBMatchEndClient(CreateBackendChannel(settings), std::move(env)) {}

QBMatchEndClient::~QBMatchEndClient() = default;

void QBMatchEndClient::Dispose() { stub_.Close(); }

void QBMatchEndClient::StartMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode,
                                  StartDone callback, const QBMatchContext* context) {
  using Result = QBAPIResponse<std::optional<api::StartMatchReply>>;
  auto done = std::make_shared<StartDone>(std::move(callback));
  if (!IsInitialized()) {
    // Posted rather than run here, so the caller's callback does not run inside its own call to
    // StartMatch.
    Post([done] { std::move(*done).Run(Result(api::UNKNOWN_ERROR, kFailed, std::nullopt)); });
    return;
  }
  api::StartMatchRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  if (context) core::models::QBProtoValue::ToMapField(*context, *request.mutable_context());
  // Comes after the context is copied, so that the caller's own "mode" wins: with a game mode of
  // 1, a context whose "mode" is 3 sends 3, and a missing context sends 1.
  if (!request.context().contains("mode")) (*request.mutable_context())["mode"].set_intvalue(gameMode);
  Send<api::StartMatchReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->StartMatch(call...); }, {},
      [this, done](const api::StartMatchReply& reply) {
        std::move(*done).Run(FromStatus(reply.status(), std::optional<api::StartMatchReply>(reply)));
      },
      [this, done](const RpcFailure& failure) {
        // A null text leaves the wording to Failed, which is meant only for a reply without its
        // status. The other kinds, transport failures included, carry the cancelled text.
        const std::string* text = failure.kind == RpcFailure::Kind::NoStatus ? nullptr : &kCancelled;
        std::move(*done).Run(Failed<std::optional<api::StartMatchReply>>(failure, std::nullopt, text));
      });
}

void QBMatchEndClient::ValidateMatch(const std::string& gameId, const std::string& playerId,
                                     const core::models::QBProtoRoundStats& round, ValidateDone callback) {
  auto done = std::make_shared<ValidateDone>(std::move(callback));
  if (!IsInitialized()) {
    Post([done] { std::move(*done).Run(false, kFailed); });
    return;
  }
  api::ValidateMatchRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  *request.mutable_stats() = round.GetProtoObject()->stats();
  Send<api::ValidateMatchReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->ValidateMatch(call...); }, {},
      [done](const api::ValidateMatchReply& reply) {
        // The message is handed on for a refusal and a success alike; only the code decides the
        // flag.
        std::move(*done).Run(reply.status().code() == api::SUCCESS, reply.status().message());
      },
      [this, done](const RpcFailure& failure) {
        // A kind added to RpcFailure needs its own case, since one that matches none would leave
        // the callback unanswered.
        switch (failure.kind) {
          case RpcFailure::Kind::Transport: return std::move(*done).Run(false, kFailed);
          case RpcFailure::Kind::Cancelled: return std::move(*done).Run(false, kCanceled);
          case RpcFailure::Kind::NoStatus: return std::move(*done).Run(false, Environment().Messages.GENERIC_ERROR_MESSAGE);
        }
      });
}

void QBMatchEndClient::EndMatch(const std::string& gameId, const std::string& playerId, const std::string& matchId,
                                const QBRounds& rounds, EndDone callback) {
  auto done = std::make_shared<EndDone>(std::move(callback));
  // Shared by the closed stub and the failed call, so both answer with the same shape and differ
  // only in the code.
  auto fail = [this, done](api::ErrorCode code) {
    api::Status status;
    status.set_code(code);
    status.set_message(Environment().Messages.GENERIC_ERROR_MESSAGE);
    std::move(*done).Run(std::move(status), std::nullopt, std::nullopt, std::nullopt);
  };
  if (!IsInitialized()) {
    Post([fail] { fail(api::UNKNOWN_ERROR); });
    return;
  }
  api::EndMatchRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_matchid(matchId);
  // Null rounds are skipped, so three entries with a null in the middle send two, still in order.
  for (const auto& round : rounds)
    if (round) *request.add_roundstats() = *round->GetProtoObject();
  Send<api::EndMatchReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->EndMatch(call...); }, {},
      [done](const api::EndMatchReply& reply) {
        QBEarnings earnings;
        for (const auto& [key, list] : reply.earnings())
          earnings[key] = QBRewards(list.rewards().begin(), list.rewards().end());
        // A reply hands over its lists whatever its status code, and empty ones arrive as empty
        // lists; none comes only from the fail path above.
        std::move(*done).Run(reply.status(), std::vector<std::string>(reply.unlocked().begin(), reply.unlocked().end()),
                             QBRewards(reply.rewards().begin(), reply.rewards().end()), std::move(earnings));
      },
      [fail](const RpcFailure& failure) { fail(GetErrorCodeForRpcException(failure)); });
}

QBMatchManager::QBMatchManager(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : client_(std::move(channel), std::move(env)) {}

void QBMatchManager::GetPlayerGame(const std::string& gameId, const std::string& playerId,
                                   Done<QBPlayerGamePtr> callback, const api::PlayerGame* game) {
  const ClientEnvironment& env = client_.Environment();
  // The callback is moved into the environment's hook, which then owes the answer; the code below
  // runs only when no hook is set.
  if (env.GetPlayerGame) return env.GetPlayerGame(gameId, playerId, std::move(callback), game);
  auto done = std::make_shared<Done<QBPlayerGamePtr>>(std::move(callback));
  // The text is copied into the task and the manager is not captured, so the answer does not
  // depend on the manager still existing.
  engine::mainThreadQueue().post([done, text = env.Messages.GENERIC_ERROR_MESSAGE] {
    std::move(*done).Run(QBAPIResponse<QBPlayerGamePtr>(api::UNKNOWN_ERROR, text, nullptr));
  });
}

}  // namespace quenbrook
