#pragma once
// The SDK over the in-house REST API. Its status ping and start-up run the REST API's own
// routines as jobs with kill guards, and each answers exactly once: with the routine's
// answer, or as failed once the guard has killed the job. Everything else is as the other
// alternative SDKs have it (QBAlternativeSDK.h). Nothing in the app builds one.
//
// Main thread only.
#include "platform/backends/QBAlternativeSDK.h"

namespace quenbrook::core {

class QBVintorSDK : public QBAlternativeSDK {
 public:
  static constexpr float KILL_TIME = 50.0f;  // seconds

  explicit QBVintorSDK(QBSessionManager& sessions) : QBAlternativeSDK(sessions, "QBVintorSDK") {}

  // The REST API's ping, killed after its start-up time-out; a killed ping answers false
  // with the disconnected text.
  void StatusPing(StatusDone callback) override;
  // The REST API's start-up routine, killed after KILL_TIME. It carries no profile: a
  // finished start-up answers code 0, a failed or killed one code 2.
  void Init(InitDone onInitCallback, InitProgress onInitProgress) override;
  // An empty name asks nothing and is never answered. Otherwise the REST API's check, killed
  // after KILL_TIME: its answer comes with code 0, a killed check answers code 2 with the
  // disconnected text. The player id is not sent.
  void CheckIfUserNameExists(const std::string& userName, Done<bool> callback, const std::string& playerId) override;
};

}  // namespace quenbrook::core
