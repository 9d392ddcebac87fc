#pragma once
// The update and maintenance checks, over the backend Maintenance service. For one game id
// it answers whether an update notice applies to this app version on this kind of device,
// and whether a maintenance notice is listed. The backend is never told the game id: the
// reply lists notices for any games and the check picks the asked one.
//
// Each check answers once, with a notice or with nothing: every failure (no stub, an error
// code, a transport failure, the time-out, a reply without its status, a version that is
// not one) reads as the absence of a notice, raises no session event and is not retried.
// Only the first update notice for the game is looked at; it applies when its device is
// this one and the app's version is strictly older than its minimum (see QBVersion).
//
//   status.CheckUpdate("platform", me, appVersion, [](std::optional<QBUpdateInfo> notice) { ... });
//   status.CheckMaintenance("platform", me, [](std::optional<QBMaintenanceInfo> notice) { ... });
//
// Main thread only.
#include <grpcpp/channel.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/GRPCClientBase.h"
#include "backend/clients/models/QBStatusNotices.h"
#include "backend/clients/models/QBVersion.h"
#include "backend/proto/Protos/maintenance.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Maintenance;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

using UpdateDone = OnceCallback<void(std::optional<core::models::QBUpdateInfo>)>;
using MaintenanceDone = OnceCallback<void(std::optional<core::models::QBMaintenanceInfo>)>;
using MaintenanceListDone = OnceCallback<void(std::optional<std::vector<core::models::QBMaintenanceInfo>>)>;

class IQBStatusService {
 public:
  virtual ~IQBStatusService() = default;
  // Against the version this app was started with; re-bases the server clock on success.
  virtual void CheckUpdate(const std::string& gameId, const std::string& playerId, UpdateDone callback) = 0;
  // The first maintenance notice for the game; re-bases the server clock on success.
  virtual void CheckMaintenance(const std::string& gameId, const std::string& playerId, MaintenanceDone callback) = 0;
  // Against the given version; leaves the server clock alone.
  virtual void CheckUpdate(const std::string& gameId, const std::string& playerId, const std::string& currentVersion,
                           UpdateDone callback) = 0;
  // Every notice of the reply in its order; an empty list for a reply that is not a
  // success; nothing when the call itself failed. Leaves the server clock alone.
  virtual void CheckMaintenance(const std::string& playerId, MaintenanceListDone callback) = 0;
  virtual const core::models::QBVersion& CurrentVersion() const = 0;
};

class QBStatusService final : public GRPCClientBase, public IQBStatusService {
 public:
  QBStatusService(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBStatusService() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  void CheckUpdate(const std::string& gameId, const std::string& playerId, UpdateDone callback) override;
  void CheckMaintenance(const std::string& gameId, const std::string& playerId, MaintenanceDone callback) override;
  void CheckUpdate(const std::string& gameId, const std::string& playerId, const std::string& currentVersion,
                   UpdateDone callback) override;
  void CheckMaintenance(const std::string& playerId, MaintenanceListDone callback) override;
  const core::models::QBVersion& CurrentVersion() const override { return currentVersion_; }

 private:
  void FetchUpdate(const std::string& gameId, const std::string& playerId, core::models::QBVersion current,
                   bool rebaseClock, UpdateDone callback);
  template <class Reply, class Request, class Start, class Result, class Evaluate>
  void Check(Request request, Start start, OnceCallback<void(Result)> callback, Evaluate evaluate);
  void RebaseClock(const api::Status& status) const;

  sdk::ServiceStub<api::Maintenance> stub_;
  core::models::QBVersion currentVersion_;
};

}  // namespace quenbrook
