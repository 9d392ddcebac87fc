#pragma once
// Whether the backend answers: a status ping a fixed delay after start-up and after every
// change of the app's game state (each change restarts the wait), none while a game is being
// played. A failed ping logs the transport's text and offers, in the app's own words, Try
// Again (another ping, after the delay and at least the back-off of vintor::RetryBackoff,
// which a successful ping and a new CheckServerStatus reset) or Quit (the process ends with
// ExitCodes::StartUpFailed); every answer is announced on the network-status bus, which the
// splash scene waits for. When the network watcher finds the internet gone after the backend
// had answered, a ping goes at once, so the player is told (its alert) instead of finding out
// at the next call.
//
//   QBServerStatusManager::CheckServerStatus(0);   // a ping within the next frames
//
// Main thread only; the waits are steps of a job.
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "framework/Job.h"
#include "framework/RetryBackoff.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBServerStatusManager : public vintor::Replaceable<QBServerStatusManager> {
 public:
  static constexpr float defaultDelay = 50.0f;

  static void CheckServerStatus(float pingDelay);

  void CreateStatusPing();
  void StartStatusPing();
  void CancelStatusPing();
  void StopStatusPing() { isPinging = false; }
  void Dispose() { StopStatusPing(); }
  ~QBServerStatusManager();

  // Where a ping goes: the facade's SDK, whose answer may come before the call returns.
  // Tests put a scripted server here.
  using Ping = std::function<void(std::function<void(bool, std::string)>)>;
  void SetPing(Ping ping) { ping_ = std::move(ping); }

  float statusCheckDelay = defaultDelay;
  bool isPinging = false;

 private:
  friend class vintor::Replaceable<QBServerStatusManager>;
  QBServerStatusManager();
  static engine::Routine DelayedPing(QBServerStatusManager* self);
  void TryAgain();
  void OnAnswer(bool status, const std::string& msg);
  void OnGameScreenChanged(int state);
  void ForgetJob();

  std::shared_ptr<vintor::Job> m_Job;
  Ping ping_;
  vintor::RetryBackoff retry_;
  float retryWait_ = 0;  // the next ping's least wait: the back-off of a Try Again
  uint64_t gameStateId_ = 0, disconnectedId_ = 0;
  bool answered_ = false;  // the last ping found the backend
};

}  // namespace quenbrook
