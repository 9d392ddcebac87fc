/*
 * Turns the replies of the Maintenance service into one notice, a list of notices or nothing.
 * Every check builds a request holding the player id alone and gives Check two functions: one that
 * starts the call on the stub and one that reads the reply into a result. Check owns the
 * completion and leads a reply, a failure and a closed stub to it. Where a check re-bases the
 * clock, its reading function does so, hence before the completion runs.
 */
#include "backend/clients/QBStatusService.h"

#include <grpcpp/channel.h>

#include "backend/proto/Protos/maintenance.grpc.pb.h"

namespace quenbrook {

using core::models::QBMaintenanceInfo;
using core::models::QBUpdateInfo;
using core::models::QBVersion;

namespace {
// The device kind of this app.
constexpr QBDeviceType kDeviceType = QBDeviceType::ANDROID;

bool succeeded(const api::Status& status) { return status.code() == api::SUCCESS; }
}  // namespace

// The environment is moved into the base first, so the app version has to be read through
// Environment(); env itself is already moved from when currentVersion_ is built.
QBStatusService::QBStatusService(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), stub_(channel),
      currentVersion_(Environment().AppVersion()) {}

QBStatusService::~QBStatusService() = default;

void QBStatusService::Dispose() { stub_.Close(); }

// A server time that was not set reads as 0 in protobuf, so the > 0 test keeps such a reply from
// moving the clock. The hook may be empty and is tested before it is called.
void QBStatusService::RebaseClock(const api::Status& status) const {
  if (succeeded(status) && status.servertime() > 0 && Environment().UpdateServerTime)
    Environment().UpdateServerTime(status.servertime());
}

// One check: every end that is not a reply with its status answers "nothing".
template <class Reply, class Request, class Start, class Result, class Evaluate>
void QBStatusService::Check(Request request, Start start, OnceCallback<void(Result)> callback, Evaluate evaluate) {
  // The completion runs once, but the reply handler and the failure handler both need it, so they
  // share it through one pointer.
  auto done = std::make_shared<OnceCallback<void(Result)>>(std::move(callback));
  if (!IsInitialized()) {
    // For every caller Result is an optional, so Result() is the empty one: the same "nothing" a
    // failed call gives.
    Post([done] { std::move(*done).Run(Result()); });
    return;
  }
  Send<Reply>(
      std::move(request), std::move(start), {.raiseSessionEvent = false, .cancelledAfterReply = true},
      [done, evaluate = std::move(evaluate)](const Reply& reply) { std::move(*done).Run(evaluate(reply)); },
      [done](const RpcFailure&) { std::move(*done).Run(Result()); });
}

void QBStatusService::CheckUpdate(const std::string& gameId, const std::string& playerId, UpdateDone callback) {
  FetchUpdate(gameId, playerId, currentVersion_, true, std::move(callback));
}

void QBStatusService::CheckUpdate(const std::string& gameId, const std::string& playerId,
                                  const std::string& currentVersion, UpdateDone callback) {
  // A text that is not a version still leads to a request; it ends as nothing when CompareTo finds
  // no order.
  FetchUpdate(gameId, playerId, QBVersion(currentVersion), false, std::move(callback));
}

void QBStatusService::FetchUpdate(const std::string& gameId, const std::string& playerId, QBVersion current,
                                  bool rebaseClock, UpdateDone callback) {
  engine::assertMainThread("QBStatusService::CheckUpdate");
  api::FetchUpdateInfoRequest request;
  request.set_playerid(playerId);
  // The reading function runs after this method has returned, so it holds copies of the game id
  // and version, not the caller's references.
  Check<api::FetchUpdateInfoReply>(
      std::move(request), [this](auto... call) { stub_->async()->FetchUpdateInfo(call...); }, std::move(callback),
      [this, gameId, current, rebaseClock](const api::FetchUpdateInfoReply& reply) -> std::optional<QBUpdateInfo> {
        // Done ahead of the search, so a successful reply without a notice for this game re-bases
        // the clock too.
        if (rebaseClock) RebaseClock(reply.status());
        if (!succeeded(reply.status())) return std::nullopt;
        for (const api::UpdateInfo& entry : reply.updates()) {
          if (entry.gameid() != gameId) continue;
          // Only the first notice for the game counts, whichever device it is for.
          QBUpdateInfo notice(entry);
          if (notice.deviceType != kDeviceType) return std::nullopt;
          // With -1 (app older than the minimum) the notice is returned; with 0 (same version) or
          // no order at all the answer is nothing.
          std::optional<int> order = current.CompareTo(QBVersion(notice.minVersion));
          if (order && *order < 0) return notice;
          return std::nullopt;
        }
        return std::nullopt;
      });
}

void QBStatusService::CheckMaintenance(const std::string& gameId, const std::string& playerId,
                                       MaintenanceDone callback) {
  engine::assertMainThread("QBStatusService::CheckMaintenance");
  api::CheckScheduledMaintenanceRequest request;
  request.set_playerid(playerId);
  Check<api::CheckScheduledMaintenanceReply>(
      std::move(request), [this](auto... call) { stub_->async()->CheckScheduledMaintenance(call...); },
      std::move(callback),
      [this, gameId](const api::CheckScheduledMaintenanceReply& reply) -> std::optional<QBMaintenanceInfo> {
        RebaseClock(reply.status());
        if (!succeeded(reply.status())) return std::nullopt;
        // The first entry with this game id wins; unlike an update notice, neither device nor
        // version is compared.
        for (const api::MaintenanceActivity& entry : reply.activities())
          if (entry.gameid() == gameId) return QBMaintenanceInfo(entry);
        return std::nullopt;
      });
}

void QBStatusService::CheckMaintenance(const std::string& playerId, MaintenanceListDone callback) {
  engine::assertMainThread("QBStatusService::CheckMaintenance");
  api::CheckScheduledMaintenanceRequest request;
  request.set_playerid(playerId);
  Check<api::CheckScheduledMaintenanceReply>(
      std::move(request), [this](auto... call) { stub_->async()->CheckScheduledMaintenance(call...); },
      std::move(callback), [](const api::CheckScheduledMaintenanceReply& reply) {
        std::vector<QBMaintenanceInfo> notices;
        if (succeeded(reply.status()))
          for (const api::MaintenanceActivity& entry : reply.activities()) notices.emplace_back(entry);
        // The optional is filled even when the list is empty, so a caller can tell a reply without
        // notices from a call that failed.
        return std::optional<std::vector<QBMaintenanceInfo>>(std::move(notices));
      });
}

}  // namespace quenbrook
