/*
 * Takes the app from launch to the main scene. Start runs the services and adds the handlers; a
 * good ping leads to InitAndSync, which gives the facade one callback for progress and one for the
 * result. Progress reports raise the bar through UpdateApiProgress, and the result reaches
 * APIInitCallback, which loads the main scene or shows an alert whose answer can lead back to
 * InitAndSync by a delayed call. Two fields steer the bar: shouldIncrementProgressBar_ switches
 * the creep, and m_APIProgressStep is the mark the next report raises the bar to.
 */
#include "ui/startup/SplashScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/ExitStatus.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/popups/QBErrorPopupManager.h"
#include "platform/sdk/QBJollivoSDKGuard.h"
#include "platform/session/QBSessionManager.h"
#include "shell/analytics/EventParameterMapping.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/downloads/AssetDLCManager.h"
#include "shell/game/QBGameManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/status/ExitCodes.h"
#include "shell/status/QBServerStatusManager.h"
#include "social/AvatarDisplay.h"
#include "platform/social/ContactsManager.h"
#include "shell/social/DeeplinkManager.h"
#include "shell/social/FBManager.h"
#include "ui/popups/FeedbackManager.h"
#include "social/QBFirebaseManager.h"
#include "platform/social/QBReferralManager.h"

namespace quenbrook::startup {

using core::GameActionManager;
using core::QBProfileResponse;
using vintor::QBDebug;

namespace {

std::string barText(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace

// A copy takes only the scene's wiring. Flags, back-off, handler ids and the receiver start at
// their defaults, so the copy does not hold ids of handlers it never added. A new setting that
// must survive copying has to be listed here.
SplashScript::SplashScript(const SplashScript& other)
    : engine::Behaviour(other),
      ProgressBar(other.ProgressBar),
      startFacade(other.startFacade),
      errorPopups(other.errorPopups) {}

// The text is the key that invoke and cancelInvoke use for the delayed retry, so it must stay the
// same in all of these places.
void SplashScript::Awake() { registerOperation("InitAndSync", &SplashScript::InitAndSync); }

void SplashScript::Start() {
  StartServices();
  pingId_ = GameActionManager::NetworkStatusActions::OnServerStatusPing.add([this](bool ok) { OnServerStatusPing(ok); });
  forceDoneId_ = core::QBSessionManager::OnForceSessionDone.add(
      [this](const QBProfileResponse& response) { OnForceSession(response); });
  forceStartId_ = core::QBSessionManager::OnForceSessionStart.add([this] { OnForceSessionStart(); });
  QBDebug::Log("splash: handlers added; the engine's own log goes off, " + std::to_string(kFrameRate) +
               " frames a second");
  engine::setLogEnabled(false);
  engine::Application::setTargetFrameRate(kFrameRate);
  if (storageFailed_) ShowStartUpError(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE());
}

// In this order: later services read what the earlier ones set up, and the ping answers a
// frame later at the earliest, when the handlers are in place.
// A step whose write to the device fails (a full or read-only data folder) is logged and the
// next one runs: the player is told once they all have, and nothing starts the facade but
// the alert's Try Again.
void SplashScript::StartServices() {
  int step = 0;
  // Counts, logs and runs one step. The number is raised before the log line, so social login is
  // step 1 and the launch count step 12. A failure sets storageFailed_, and a later step that
  // succeeds does not clear it.
  auto run = [this, &step](const char* what, const auto& start) {
    const std::string named = "splash: step " + std::to_string(++step) + " " + what;
    QBDebug::Log(named);
    if (!core::Kept(named.c_str(), start)) storageFailed_ = true;
  };
  run("social login", [] { FBManager::Instance().Init(); });
  run("network status", [] { QBNetworkStatusManager::Init(); });
  run("referrals", [] { QBReferralManager::Instance().Init(); });
  run("cloud messaging", [] { QBFirebaseManager::Instance().Init(); });
  run("deep links and push", [] { DeeplinkManager::Instance().Init(); });
  run("game manager", [] { QBGameManager::Instance()->Init(); });
  run("analytics tracking", [] {
    GameAnalyticsEventTracker::Instance().StartTracking(QBConstants::PlatformAppName, QBConstants::AppCode,
                                                        &EventParameterMapping::GetParameterValue);
  });
  run("downloadable content", [] { AssetDLCManager::Initialize(); });
  run("contacts", [] { ContactsManager::Instance().Init(); });
  run("server-status ping", [this] { CheckServerStatus(); });
  run("avatar folder", [] { AvatarDisplay::CheckAndCreateProfileFolder(); });
  run("launch count", [] { ui::FeedbackManager::IncrementFeedbackCounter(); });
}

void SplashScript::OnDestroy() {
  GameActionManager::NetworkStatusActions::OnServerStatusPing.remove(pingId_);
  core::QBSessionManager::OnForceSessionDone.remove(forceDoneId_);
  core::QBSessionManager::OnForceSessionStart.remove(forceStartId_);
  // The handlers above can be removed by id, but callbacks already handed to the facade or an
  // alert cannot. Revoking makes their watches report the component as gone, so they return
  // without touching it.
  alive_.Revoke();
}

// Without a slider this reads 0 and setBar does nothing, while the step still counts on, so
// start-up does not depend on the bar.
float SplashScript::progress() const {
  engine::ui::Slider* bar = ProgressBar.get();
  return bar ? bar->value() : 0;
}

// Logs each tenth the bar reaches, so a run's log shows the progress without a line a frame.
void SplashScript::setBar(float value) {
  engine::ui::Slider* bar = ProgressBar.get();
  if (!bar) return;
  float before = bar->value();
  bar->setValue(value);
  // Both values are read back from the slider, so the log follows what it kept. Going from 0.19 to
  // 0.21 logs a line, from 0.21 to 0.28 none, and a jump from 0.15 to 0.45 logs one line, not
  // three. A move back logs nothing.
  if (std::floor(bar->value() * 10) > std::floor(before * 10)) QBDebug::Log("splash: progress " + barText(bar->value()));
}

void SplashScript::LateUpdate() {
  if (IsApiInitComplete || !shouldIncrementProgressBar_) return;
  float value = progress();
  // Either bound is enough: below 0.8 the bar creeps whatever the step is, above it only while the
  // step lies higher. At 60 frames a second a frame adds about 0.0008, so creeping from 0.112 to
  // 0.8 takes nearly 14 seconds.
  if (value < m_APIProgressStep || value < kCreepCeiling) setBar(value + engine::Time::deltaTime() * kCreepPerSecond);
}

void SplashScript::UpdateApiProgress(float offset) {
  if (destroyed()) return;
  // The bar goes to the step set before this report, and only then does the step grow, so the bar
  // trails by one report. From a step of 0.112, a report of 0.2 ensures 0.112 and sets the step to
  // 0.312; a next report of 0.3 raises the bar to 0.312 if it is lower and sets the step to 0.612.
  if (progress() < m_APIProgressStep) setBar(m_APIProgressStep);
  m_APIProgressStep += offset;
}

void SplashScript::OnServerStatusPing(bool status) {
  QBDebug::Log(status ? "splash: server status ok" : "splash: server status failed");
  // Tested before anything else, so a ping that fails while the facade is starting does not stop
  // the creep.
  if (pingStarted_) return;
  // The failed ping's alert is up: the bar waits with the player.
  shouldIncrementProgressBar_ = status;
  if (!status) return;
  // The storage error's alert is up: its Try Again starts the facade.
  if (storageFailed_) return void(shouldIncrementProgressBar_ = false);
  // Set before the start, so a ping that arrives while the facade is being started is already
  // turned away.
  pingStarted_ = true;
  InitAndSync();
}

void SplashScript::InitAndSync() {
  // The step is set back along with the bar; otherwise the offsets reported by a failed start
  // would add to those of the next one.
  m_APIProgressStep = m_APIProgressOffset;
  setBar(m_APIProgressOffset);
  QBDebug::Log("splash: starting the facade at " + barText(progress()));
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
  // A forced session's result also lands here, possibly while a retry is waiting. Left in place,
  // that retry would start the facade again after the main scene had been requested.
  cancelInvoke("InitAndSync");
  shouldIncrementProgressBar_ = false;
  const int code = response.Status();
  if (code == api::SUCCESS) {
    retry_.Reset();
    return LoadHome();
  }
  QBDebug::LogError("splash: start-up failed with code " + std::to_string(code) + ": " + response.StatusMessage());
  ShowStartUpError(code, code == api::UNKNOWN_ERROR ? response.StatusMessage() : "");
}

void SplashScript::ShowStartUpError(int code, const std::string& message) {
  // With neither a set popup manager nor an existing instance no alert is shown; both kinds of
  // failure have been logged by then.
  if (!errorPopups && !core::QBErrorPopupManager::HasInstance()) return;
  core::QBErrorPopupManager* popups = errorPopups ? errorPopups : &core::QBErrorPopupManager::Instance();
  if (code == api::INVALID_PLAYER) {
    popups->ShowErrorPopup(
        code, [this, alive = alive_.Watch()](bool yes) {
          if (!alive.Gone()) OnResetPlayerAlertResponse(yes);
        },
        nullptr, true, false, AlertTitle::Alert(), "", "", ButtonTitle::ResetMyPlayer(), ButtonTitle::ContactSupport());
    return;
  }
  popups->ShowErrorPopup(
      code, [this, alive = alive_.Watch()](bool yes) {
        if (!alive.Gone()) OnTryAgainAlertResponse(yes);
      },
      nullptr, true, false, AlertTitle::Alert(), message, "", ButtonTitle::TryAgain(), ButtonTitle::Quit());
}

void SplashScript::OnTryAgainAlertResponse(bool didTapYes) {
  if (!answerable()) return;
  if (!didTapYes) return engine::quitWithStatus(ExitCodes::StartUpFailed);
  // A start that keeps failing is not hammered: each retry waits longer, up to the cap.
  const float wait = std::max(kRetryDelay, static_cast<float>(retry_.Next()));
  char line[64];
  std::snprintf(line, sizeof line, "splash: trying again in %.1f s", wait);
  QBDebug::Log(line);
  invoke("InitAndSync", wait);
}

// Uses the short fixed delay and leaves retry_ alone, so a reset does not lengthen the waits of
// later Try Again answers.
void SplashScript::OnResetPlayerAlertResponse(bool didTapYes) {
  // Contact Support: the error popups have sent the request.
  if (answerable() && didTapYes) invoke("InitAndSync", kRetryDelay);
}

void SplashScript::LoadHome() {
  // Set first because LateUpdate checks it: the bar stays full even if a forced session start
  // switches the creep on again before the scene changes.
  IsApiInitComplete = true;
  setBar(1);
  QBDebug::Log(std::string("splash: loading ") + kMainSceneName);
  engine::SceneManager::loadScene(kMainSceneName);
}

void SplashScript::CheckServerStatus() { QBServerStatusManager::CheckServerStatus(0); }

void SplashScript::Reload() {
  IsApiInitComplete = false;
  // Cleared before the new check, or its good ping would be turned away as a repeat.
  // storageFailed_ is kept, so after a failed write the facade still waits for Try Again.
  pingStarted_ = false;
  ResetProgressBar();
  CheckServerStatus();
}

void SplashScript::ResetProgressBar() {
  // The step is cleared with the bar, so a report arriving before the next start cannot lift the
  // bar to the old mark. InitAndSync then puts both at m_APIProgressOffset.
  m_APIProgressStep = 0;
  setBar(0);
}

}  // namespace quenbrook::startup
