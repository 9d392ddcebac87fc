/*
 * Reads a player's reward calendar and claims rewards from it, each as one RPC answered through a
 * single completion. Both operations post a failure without sending when the stub is closed, and
 * otherwise convert the protobuf reply into the client's own result types. They differ in failure
 * texts: the status query uses the fixed strings below, while a claim uses the environment's
 * generic message.
 */
#include "backend/clients/QBCalendarClient.h"

#include <grpcpp/channel.h>

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/proto/Protos/calendar_reward.grpc.pb.h"

namespace quenbrook {

namespace {
const std::string kFailed = "Failed";
const std::string kCancelled = "Cancelled";
}  // namespace

// The parameter has been moved from by the time stub_ is built, so stub_ takes the member;
// channel_ must therefore be declared before stub_ in the class.
QBCalendarClient::QBCalendarClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), channel_(std::move(channel)), stub_(channel_) {}

QBCalendarClient::~QBCalendarClient() = default;

void QBCalendarClient::Dispose() { stub_.Close(); }

void QBCalendarClient::GetCalendarRewardStatus(const std::string& gameId, const std::string& playerId,
                                               const std::string& calendarType, Done<QBCalendarSlots> callback) {
  auto done = std::make_shared<Done<QBCalendarSlots>>(std::move(callback));
  if (!IsInitialized()) {
    Post([done] { std::move(*done).Run(QBAPIResponse<QBCalendarSlots>(api::UNKNOWN_ERROR, kFailed, std::nullopt)); });
    return;
  }
  api::GetCalendarRewardStatusRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_calendartype(calendarType);
  Send<api::GetCalendarRewardStatusReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->GetCalendarRewardStatus(call...); }, {},
      [this, done](const api::GetCalendarRewardStatusReply& reply) {
        // Each slot is copied into its own shared object, so the list stays valid after the reply
        // is gone.
        std::vector<core::models::QBCalendarRewardStatus> slots;
        for (const api::CalendarRewardStatus& slot : reply.calendarrewardstatuslist())
          slots.emplace_back(std::make_shared<const api::CalendarRewardStatus>(slot));
        // Any reply with a status yields a list, possibly empty, even when its code is an error;
        // only the failure paths give nullopt.
        std::move(*done).Run(FromStatus(reply.status(), QBCalendarSlots(std::move(slots))));
      },
      [this, done](const RpcFailure& failure) {
        const std::string* text = failure.kind == RpcFailure::Kind::NoStatus ? nullptr : &kCancelled;
        std::move(*done).Run(Failed<QBCalendarSlots>(failure, std::nullopt, text));
      });
}

void QBCalendarClient::ClaimCalendarReward(const std::string& gameId, const std::string& playerId,
                                           const std::string& calendarType, const std::string& token,
                                           ClaimDone callback) {
  auto done = std::make_shared<ClaimDone>(std::move(callback));
  // Shared by the closed-stub path and the RPC failure path. It returns the caller's token with no
  // rewards and a null record, so a failed claim can still be matched to its request.
  auto fail = [this, done, token](api::ErrorCode code) {
    std::move(*done).Run(QBRewardClaim(code, Environment().Messages.GENERIC_ERROR_MESSAGE, token, {}, nullptr));
  };
  if (!IsInitialized()) {
    Post([fail] { fail(api::UNKNOWN_ERROR); });
    return;
  }
  api::CalendarRewardClaimRequest request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  request.set_calendartype(calendarType);
  request.set_token(token);
  Send<api::CalendarRewardClaimReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->CalendarRewardClaim(call...); }, {},
      [done, token](const api::CalendarRewardClaimReply& reply) {
        std::shared_ptr<core::models::QBPlayerGame> record;
        // Without this test an absent record would read as protobuf's default message and look
        // like a real but empty game; instead the caller gets null.
        if (reply.has_playergame())
          record = std::make_shared<core::models::QBProtoPlayerGame>(std::make_shared<api::PlayerGame>(reply.playergame()));
        // The reply's own code and text are passed on unchanged, so a refused claim arrives here
        // rather than in fail. The rewards are copied out of the reply, and the token is the one
        // the caller supplied.
        std::move(*done).Run(QBRewardClaim(token, reply.status(),
                                           std::vector<api::Reward>(reply.rewards().begin(), reply.rewards().end()),
                                           std::move(record)));
      },
      [fail](const RpcFailure& failure) { fail(GetErrorCodeForRpcException(failure)); });
}


}  // namespace quenbrook
