#include "shell/status/QBServerStatusManager.h"

#include <utility>

#include "engine/Application.h"
#include "framework/GameMessages.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/QBGameManager.h"
#include "base/texts/MessageTexts.h"
#include "ui/popups/PopupManager.h"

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

engine::Routine QBServerStatusManager::DelayedPing(QBServerStatusManager* self) {
  self->isPinging = false;
  co_await engine::waitSeconds(self->statusCheckDelay);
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
  } else {
    if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) {
      auto onButton = [this](bool tryAgain) {
        if (tryAgain) CreateStatusPing();
        else engine::Application::quit();
      };
      popups->ShowCustomPopup("", AlertTitle::Alert(), msg, "", vintor::GameMessages::TRY_AGAIN(),
                              vintor::GameMessages::QUIT(), onButton, true, false, nullptr, true);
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
