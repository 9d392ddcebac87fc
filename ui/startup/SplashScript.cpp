#include "ui/startup/SplashScript.h"

#include <algorithm>
#include <string>

#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/popups/QBErrorPopupManager.h"
#include "platform/session/QBSessionManager.h"
#include "shell/status/QBServerStatusManager.h"
#include "base/texts/MessageTexts.h"

namespace quenbrook::startup {

using core::GameActionManager;
using core::QBProfileResponse;
using vintor::QBDebug;

SplashScript::SplashScript(const SplashScript& other)
    : engine::Behaviour(other),
      ProgressBar(other.ProgressBar),
      startFacade(other.startFacade),
      errorPopups(other.errorPopups) {}

void SplashScript::Awake() { registerOperation("InitAndSync", &SplashScript::InitAndSync); }

void SplashScript::Start() {
  pingId_ = GameActionManager::NetworkStatusActions::OnServerStatusPing.add([this](bool ok) { OnServerStatusPing(ok); });
  forceDoneId_ = core::QBSessionManager::OnForceSessionDone.add(
      [this](const QBProfileResponse& response) { OnForceSession(response); });
  forceStartId_ = core::QBSessionManager::OnForceSessionStart.add([this] { OnForceSessionStart(); });
}

void SplashScript::OnDestroy() {
  GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(pingId_);
  core::QBSessionManager::OnForceSessionDone.remove(forceDoneId_);
  core::QBSessionManager::OnForceSessionStart.remove(forceStartId_);
  alive_.Revoke();
}

float SplashScript::progress() const {
  engine::ui::Slider* bar = ProgressBar.get();
  return bar ? bar->value() : 0;
}

void SplashScript::setBar(float value) {
  if (engine::ui::Slider* bar = ProgressBar.get()) bar->setValue(value);
}

void SplashScript::LateUpdate() {
  if (IsApiInitComplete || !shouldIncrementProgressBar_) return;
  float value = progress();
  if (value < m_APIProgressStep || value < kCreepCeiling) setBar(value + engine::Time::deltaTime() * kCreepPerSecond);
}

void SplashScript::UpdateApiProgress(float offset) {
  if (destroyed()) return;
  if (progress() < m_APIProgressStep) setBar(m_APIProgressStep);
  m_APIProgressStep += offset;
}

void SplashScript::OnServerStatusPing(bool status) {
  if (status) InitAndSync();
}

void SplashScript::InitAndSync() {
  m_APIProgressStep = m_APIProgressOffset;
  setBar(m_APIProgressOffset);
  QBDebug::Log("splash: starting the facade");
  auto done = [this, alive = alive_.Watch()](QBProfileResponse response) {
    if (!alive.Gone()) APIInitCallback(response);
  };
  auto progressed = [this, alive = alive_.Watch()](float offset) {
    if (!alive.Gone()) UpdateApiProgress(offset);
  };
  if (startFacade)
    startFacade(std::move(done), std::move(progressed));
  else
    core::QBSDKManager::Instance().Init(std::move(done), std::move(progressed));
}

void SplashScript::APIInitCallback(const QBProfileResponse& response) {
  cancelInvoke("InitAndSync");
  shouldIncrementProgressBar_ = false;
  const int code = response.Status();
  if (code == api::SUCCESS) return LoadHome();
  QBDebug::LogError("splash: the facade failed with code " + std::to_string(code) + ": " + response.StatusMessage());
  core::QBErrorPopupManager* popups = errorPopups ? errorPopups : core::QBErrorPopupManager::Instance();
  if (!popups) return;
  vintor::WeakReceiver::Probe alive = alive_.Watch();
  if (code == api::INVALID_PLAYER) {
    popups->ShowErrorPopup(code, [this, alive](bool yes) {
      if (!alive.Gone()) OnResetPlayerAlertResponse(yes);
    }, nullptr, true, false, AlertTitle::Alert());
    return;
  }
  popups->ShowErrorPopup(code, [this, alive](bool yes) {
    if (!alive.Gone()) OnTryAgainAlertResponse(yes);
  }, nullptr, true, false, AlertTitle::Alert(), code == api::UNKNOWN_ERROR ? response.StatusMessage() : "");
}

void SplashScript::OnTryAgainAlertResponse(bool didTapYes) {
  if (!answerable()) return;
  if (didTapYes)
    invoke("InitAndSync", kRetryDelay);
  else
    engine::Application::quit();
}

void SplashScript::OnResetPlayerAlertResponse(bool didTapYes) {
  // Contact Support: the error popups have sent the request.
  if (answerable() && didTapYes) invoke("InitAndSync", kRetryDelay);
}

void SplashScript::LoadHome() {
  IsApiInitComplete = true;
  setBar(1);
  QBDebug::Log(std::string("splash: loading ") + kMainSceneName);
  engine::SceneManager::loadScene(kMainSceneName);
}

void SplashScript::CheckServerStatus() { QBServerStatusManager::CheckServerStatus(0); }

void SplashScript::Reload() {
  IsApiInitComplete = false;
  ResetProgressBar();
  CheckServerStatus();
}

void SplashScript::ResetProgressBar() {
  m_APIProgressStep = 0;
  setBar(0);
}

}  // namespace quenbrook::startup
