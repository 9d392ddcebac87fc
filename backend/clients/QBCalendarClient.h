#pragma once
// The wrapper of the backend CalendarReward service, and the manager that owns the app's
// one: the state of each slot of a calendar ("daily", "hourly") and the claim of a slot
// with its token.
//
// Both operations have the shape of GRPCClientBase, answer once on the main thread, and
// answer also after Dispose() (nothing is sent then). A status read re-bases the server
// clock on success and hands the slots whatever the code; a claim is a QBClaimResponse
// that carries the claim token back, succeeds only with a Status of code 0, and never
// moves the clock. Failures: a read answers (2, "Failed") without a stub and
// (code, "Cancelled") otherwise; a claim answers the generic text. A reply without its
// Status is a failure with code 2 and the generic text.
//
//   QBCalendarManager::Instance().ClaimCalendarReward(game, me, "daily", *slot.Token(), [](auto claim) { ... });
//
// Main thread only.
#include <grpcpp/channel.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/GRPCClientBase.h"
#include "backend/clients/models/QBCalendarRewardStatus.h"
#include "backend/clients/models/QBPlayerGame.h"
#include "backend/proto/Protos/calendar_reward.pb.h"
#include "framework/Replaceable.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class CalendarReward;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

using QBCalendarSlots = std::optional<std::vector<core::models::QBCalendarRewardStatus>>;
// The rewards granted and the record after the claim or purchase (none without one).
using QBRewardClaim = QBClaimResponse<std::vector<api::Reward>, std::shared_ptr<core::models::QBPlayerGame>>;
using ClaimDone = OnceCallback<void(QBRewardClaim)>;

class QBCalendarClient final : public GRPCClientBase {
 public:
  explicit QBCalendarClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBCalendarClient() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  void GetCalendarRewardStatus(const std::string& gameId, const std::string& playerId,
                               const std::string& calendarType, Done<QBCalendarSlots> callback);
  void ClaimCalendarReward(const std::string& gameId, const std::string& playerId, const std::string& calendarType,
                           const std::string& token, ClaimDone callback);

 private:
  std::shared_ptr<grpc::Channel> channel_;
  sdk::ServiceStub<api::CalendarReward> stub_;
};

// The app's one calendar wrapper, which the game service makes over its shared channel and
// which goes with it (Instance() raises std::logic_error while none is up).
class QBCalendarManager : public vintor::Replaceable<QBCalendarManager> {
 public:
  QBCalendarClient& Client() { return client_; }
  void GetCalendarRewardStatus(const std::string& gameId, const std::string& playerId,
                               const std::string& calendarType, Done<QBCalendarSlots> callback) {
    client_.GetCalendarRewardStatus(gameId, playerId, calendarType, std::move(callback));
  }
  void ClaimCalendarReward(const std::string& gameId, const std::string& playerId, const std::string& calendarType,
                           const std::string& token, ClaimDone callback) {
    client_.ClaimCalendarReward(gameId, playerId, calendarType, token, std::move(callback));
  }

 private:
  friend class Replaceable<QBCalendarManager>::Made;
  QBCalendarManager(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
      : client_(std::move(channel), std::move(env)) {}

  QBCalendarClient client_;
};

}  // namespace quenbrook
