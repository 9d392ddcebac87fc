#include "shell/status/QBServerStatusManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/ExitStatus.h"
#include "framework/QBDebug.h"
#include "shell/status/ExitCodes.h"
#include "framework/GameMessages.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/QBGameManager.h"
#include "base/texts/MessageTexts.h"
#include "platform/popups/PopupLayer.h"

namespace quenbrook {

using core::GameActionManager;

QBServerStatusManager::QBServerStatusManager() {
  gameStateId_ = GameActionManager::GameStateActions::OnGameStateChanged.add(
      [this](core::QBGameState state) { OnGameScreenChanged(int(state)); });
  disconnectedId_ = GameActionManager::NetworkStatusActions::OnDisconnected.add([this] {
    if (!std::exchange(answered_, false)) return;
    vintor::QBDebug::LogWarning("server status: the network went; asking the backend now");
    CheckServerStatus(0);
  });
}

QBServerStatusManager::~QBServerStatusManager() {
  GameActionManager::GameStateActions::OnGameStateChanged.remove(gameStateId_);
  GameActionManager::NetworkStatusActions::OnDisconnected.remove(disconnectedId_);
}

void QBServerStatusManager::ForgetJob() {
  if (m_Job) m_Job->Kill();
  m_Job = nullptr;
}

void QBServerStatusManager::CheckServerStatus(float pingDelay) {
  QBServerStatusManager& self = Instance();
  self.statusCheckDelay = pingDelay;
  // A check of its own, not a retry of the last failure.
  self.retry_.Reset();
  self.retryWait_ = 0;
  self.ForgetJob();
  self.isPinging = false;
  self.CreateStatusPing();
}

void QBServerStatusManager::CreateStatusPing() {
  if (isPinging || (m_Job && m_Job->IsRunning())) return;
  m_Job = vintor::Job::Create(DelayedPing(this));
}

void QBServerStatusManager::CancelStatusPing() {
  ForgetJob();
  isPinging = false;
  answered_ = false;
}

void QBServerStatusManager::TryAgain() {
  retryWait_ = static_cast<float>(retry_.Next());
  char line[64];
  std::snprintf(line, sizeof line, "server status: trying again in %.1f s", retryWait_);
  vintor::QBDebug::Log(line);
  CreateStatusPing();
}

engine::Routine QBServerStatusManager::DelayedPing(QBServerStatusManager* self) {
  self->isPinging = false;
  // A retry the player asked for waits at least its back-off, whatever the delay.
  const float wait = std::max(self->statusCheckDelay, self->retryWait_);
  self->retryWait_ = 0;
  co_await engine::waitSeconds(wait);
  self->StartStatusPing();
  co_await engine::nextFrame();
}

void QBServerStatusManager::StartStatusPing() {
  if (QBGameManager::IsInGame() || isPinging) return;
  auto answer = [this](bool status, std::string msg) { OnAnswer(status, msg); };
  if (ping_) {
    isPinging = true;
    ping_(answer);
  } else if (core::QBSDKManager::HasInstance()) {
    isPinging = true;
    core::QBSDKManager::Instance().SDK().StatusPing(answer);
  }
}

void QBServerStatusManager::OnAnswer(bool status, const std::string& msg) {
  isPinging = false;
  answered_ = status;
  if (status) {
    // The no-delay ping of start-up is a one-off: the next one waits the default delay, or an
    // answer that comes after its job has ended would ping again every frame.
    if (statusCheckDelay <= 0) statusCheckDelay = defaultDelay;
    CreateStatusPing();
    retry_.Reset();
  } else {
    // The transport's own words are for the log; the player reads the app's text: that the
    // internet is gone when that is what the ping found, else the generic one.
    vintor::QBDebug::LogError("server status: " + msg);
    const std::string said = msg == ErrorMessages::NO_INTERNET() ? msg : ErrorMessages::GENERIC_ERROR_MESSAGE();
    if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) {
      auto onButton = [this](bool tryAgain) {
        if (tryAgain) TryAgain();
        else engine::quitWithStatus(ExitCodes::StartUpFailed);
      };
      popups->ShowCustomPopup("", AlertTitle::Alert(), said, "",
                              vintor::GameMessages::TRY_AGAIN(), vintor::GameMessages::QUIT(), onButton, true, false,
                              nullptr, true);
    }
  }
  GameActionManager::NetworkStatusActions::OnServerStatusPing.raise(status);
}

void QBServerStatusManager::OnGameScreenChanged(int state) {
  if (state == int(core::QBGameState::Splash)) {
    ForgetJob();
    isPinging = false;
    return;
  }
  CheckServerStatus(defaultDelay);
}

}  // namespace quenbrook
