#include "platform/backends/QBVintorSDK.h"

#include "framework/GameMessages.h"
#include "framework/Job.h"
#include "framework/api/API.h"
#include "framework/api/APIConstants.h"

namespace quenbrook::core {

void QBVintorSDK::StatusPing(StatusDone callback) {
  auto done = Shared(std::move(callback));
  std::shared_ptr<vintor::Job> ping =
      vintor::api::API::Status([done](bool reachable, const std::string& message) { std::move(*done).Run(reachable, message); });
  if (!ping) return std::move(*done).Run(false, vintor::GameMessages::DISCONECTEDFROMSERVER());
  ping->OnJobComplete.add([done](bool killed) {
    if (killed) std::move(*done).Run(false, vintor::GameMessages::DISCONECTEDFROMSERVER());
  });
  ping->Kill(vintor::api::APIConstants::INIT_TIMEOUT);
}

void QBVintorSDK::Init(InitDone onInitCallback, InitProgress onInitProgress) {
  auto done = Shared(std::move(onInitCallback));
  auto answer = [done](bool ok, const std::string& text) {
    api::ErrorCode code = ok ? api::ErrorCode::SUCCESS : api::ErrorCode::UNKNOWN_ERROR;
    std::move(*done).Run(QBProfileResponse(code, text, nullptr));
  };
  engine::Routine startUp = vintor::api::API::InitAsync([answer](bool ok) { answer(ok, ""); }, std::move(onInitProgress));
  std::shared_ptr<vintor::Job> job = vintor::Job::Create(std::move(startUp));
  job->OnJobComplete.add([answer](bool killed) {
    if (killed) answer(false, vintor::GameMessages::DISCONECTEDFROMSERVER());
  });
  job->Kill(KILL_TIME);
}

}  // namespace quenbrook::core
