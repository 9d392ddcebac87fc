/*
 * Keeps update and maintenance notices in a NoticeStore and answers the two listing calls from it.
 * Setters replace a stored value under the store's mutex; the readers, under the same mutex, copy
 * the notices into a reply and return the stored code. Each handler runs that read through
 * serveCall, whose result becomes the call's status, and strips the reply's status field last if
 * the store says so.
 */
#include "devserver/api/MaintenanceService.h"

#include "devserver/api/SessionCalls.h"

namespace devserver {

// Replaces the whole list, so an empty vector clears it; replies already filled hold their own
// copies.
void NoticeStore::SetUpdates(std::vector<api::UpdateInfo> updates) {
  std::lock_guard lock(mutex_);
  updates_ = std::move(updates);
}

void NoticeStore::SetActivities(std::vector<api::MaintenanceActivity> activities) {
  std::lock_guard lock(mutex_);
  activities_ = std::move(activities);
}

void NoticeStore::AnswerCode(api::ErrorCode code) {
  std::lock_guard lock(mutex_);
  code_ = code;
}

void NoticeStore::OmitStatus(bool omit) {
  std::lock_guard lock(mutex_);
  omitStatus_ = omit;
}

bool NoticeStore::OmitsStatus() const {
  std::lock_guard lock(mutex_);
  return omitStatus_;
}

// Appends to whatever the reply already holds, then hands back the code for the caller to report,
// so a failing code still comes with the full list.
api::ErrorCode NoticeStore::Updates(api::FetchUpdateInfoReply& reply) const {
  std::lock_guard lock(mutex_);
  for (const api::UpdateInfo& update : updates_) *reply.add_updates() = update;
  return code_;
}

api::ErrorCode NoticeStore::Activities(api::CheckScheduledMaintenanceReply& reply) const {
  std::lock_guard lock(mutex_);
  for (const api::MaintenanceActivity& activity : activities_) *reply.add_activities() = activity;
  return code_;
}

grpc::ServerUnaryReactor* MaintenanceService::CheckScheduledMaintenance(grpc::CallbackServerContext* context,
                                                                        const api::CheckScheduledMaintenanceRequest*,
                                                                        api::CheckScheduledMaintenanceReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    grpc::Status status = serveCall(*players_, context, SessionRule::Optional, reply,
                                    [&](const std::string*) { return store_->Activities(*reply); });
    // Must follow serveCall: a status put in the reply during the call is removed here, while the
    // gRPC status returned below stays as it was.
    if (store_->OmitsStatus()) reply->clear_status();
    return status;
  });
}

grpc::ServerUnaryReactor* MaintenanceService::FetchUpdateInfo(grpc::CallbackServerContext* context,
                                                              const api::FetchUpdateInfoRequest*,
                                                              api::FetchUpdateInfoReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    grpc::Status status = serveCall(*players_, context, SessionRule::Optional, reply,
                                    [&](const std::string*) { return store_->Updates(*reply); });
    if (store_->OmitsStatus()) reply->clear_status();
    return status;
  });
}

}  // namespace devserver
