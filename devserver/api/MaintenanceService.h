#pragma once
// The stand-in's Maintenance service: the update and maintenance notices it lists, set by
// a test (or the binary), for any game ids and in the order given. The administrative calls
// stay unimplemented. Calls may come before any session, but a token they carry must be
// good.
//
//   notices->SetUpdates({update("platform", api::SOFT, api::ANDROID, "1.10")});
//   notices->AnswerCode(api::UNKNOWN_ERROR);   // replies fail, notices still listed
//
// Runs on gRPC's threads; the store locks.
#include <memory>
#include <mutex>
#include <vector>

#include "backend/proto/Protos/maintenance.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/PlayerStore.h"

namespace devserver {

class NoticeStore {
 public:
  void SetUpdates(std::vector<api::UpdateInfo> updates);
  void SetActivities(std::vector<api::MaintenanceActivity> activities);
  // The code every reply carries (the notices are listed whatever it is).
  void AnswerCode(api::ErrorCode code);
  void OmitStatus(bool omit);

  api::ErrorCode Updates(api::FetchUpdateInfoReply& reply) const;
  api::ErrorCode Activities(api::CheckScheduledMaintenanceReply& reply) const;
  bool OmitsStatus() const;

 private:
  mutable std::mutex mutex_;
  std::vector<api::UpdateInfo> updates_;
  std::vector<api::MaintenanceActivity> activities_;
  api::ErrorCode code_ = api::SUCCESS;
  bool omitStatus_ = false;
};

class MaintenanceService final : public api::Maintenance::CallbackService {
 public:
  explicit MaintenanceService(std::shared_ptr<PlayerStore> players)
      : players_(std::move(players)), store_(std::make_shared<NoticeStore>()) {}
  const std::shared_ptr<NoticeStore>& store() const { return store_; }

  grpc::ServerUnaryReactor* CheckScheduledMaintenance(grpc::CallbackServerContext* context,
                                                      const api::CheckScheduledMaintenanceRequest*,
                                                      api::CheckScheduledMaintenanceReply* reply) override;
  grpc::ServerUnaryReactor* FetchUpdateInfo(grpc::CallbackServerContext* context, const api::FetchUpdateInfoRequest*,
                                            api::FetchUpdateInfoReply* reply) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<NoticeStore> store_;
};

}  // namespace devserver
