/*
 * Turns the REST API's routines into single answers for the SDK's callers. Each operation shares
 * one callback between the routine's reply and the job's completion handler, which speaks only
 * when the job was killed. The delayed kill is set last, after the handler that reports it is
 * attached.
 */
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
  // Without a job there is no completion event to wait for, so the failure is answered here.
  if (!ping) return std::move(*done).Run(false, vintor::GameMessages::DISCONECTEDFROMSERVER());
  ping->OnJobComplete.add([done](bool killed) {
    if (killed) std::move(*done).Run(false, vintor::GameMessages::DISCONECTEDFROMSERVER());
  });
  ping->Kill(vintor::api::APIConstants::INIT_TIMEOUT);
}

void QBVintorSDK::Init(InitDone onInitCallback, InitProgress onInitProgress) {
  auto done = Shared(std::move(onInitCallback));
  auto answer = [done](bool ok, const std::string& text) {
    // A start-up that fails by itself answers with an empty text; only a killed one carries the
    // disconnected text.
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

void QBVintorSDK::CheckIfUserNameExists(const std::string& userName, Done<bool> callback, const std::string&) {
  // An empty name asks nothing and is never answered.
  if (userName.empty()) return std::move(callback).Abandon();
  auto done = Shared(std::move(callback));
  auto answer = [done](QBAPIResponse<bool> reply) {
    // The reply and the kill handler both end here, and the test lets only a callback that is
    // still set run.
    if (*done) std::move(*done).Run(std::move(reply));
  };
  std::shared_ptr<vintor::Job> check = vintor::api::API::CheckIfUsernameExists(
      userName, [answer](bool exists) { answer(QBAPIResponse<bool>(api::ErrorCode::SUCCESS, "", exists)); });
  // The false here means no answer, not a free name, so callers must read the code before the
  // value.
  auto killed = [answer] { answer(QBAPIResponse<bool>(api::ErrorCode::UNKNOWN_ERROR, vintor::GameMessages::DISCONECTEDFROMSERVER(), false)); };
  if (!check) return killed();
  check->OnJobComplete.add([killed](bool wasKilled) {
    if (wasKilled) killed();
  });
  check->Kill(KILL_TIME);
}

}  // namespace quenbrook::core
