#pragma once
// The splash scene's start-up: when it starts it brings the app-wide services up in their
// order (social login, network status, referrals, cloud messaging, deep links and push, the
// game manager, analytics tracking, downloadable content, contacts, the server-status ping,
// the avatar folder, the launch count), adds its handlers, switches the engine's own log off
// and sets 60 frames a second. The first good ping starts the facade; the bar moves while
// the facade connects, and success loads the main scene; a failed start goes to the error
// popups with Try Again / Quit (Reset / Contact Support when the backend does not know the
// player). A step that cannot write to the device (a full or read-only data folder) is logged
// and the others run; once all have, the player sees the generic error with Try Again / Quit,
// and only Try Again starts the facade. Each step, the ping, the bar's tenths and the
// outcome are logged.
//
// Guarantees:
// - Between two starts of the facade (each puts the bar at m_APIProgressOffset) the bar
//   never moves back: a progress report only raises it to the step, and the creep
//   (kCreepPerSecond after every frame's updates) only adds, up to kCreepCeiling unless a
//   report raised the step above it. A result stops the creep, and so does a failed ping
//   while its alert is up (a good one resumes it); a forced reconnect resumes it.
// - Try Again starts the facade again after the back-off of vintor::RetryBackoff (at least
//   kRetryDelay), which grows with each failure in a row and starts over after a success;
//   Reset starts it kRetryDelay seconds after the choice; the next result cancels a retry
//   still waiting. Quit ends the process with ExitCodes::StartUpFailed.
// - Only the first good ping of a splash (or of a Reload) starts the facade: later pings
//   start nothing, so a start under way is never started over.
// - Results that arrive after the component is gone are dropped.
// Main thread only.
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"
#include "framework/RetryBackoff.h"
#include "framework/WeakReceiver.h"
#include "platform/facade/QBSDK.h"

namespace quenbrook::core {
class QBErrorPopupManager;
}

namespace quenbrook::startup {

inline constexpr const char* kMainSceneName = "QBMain";

class SplashScript : public engine::Behaviour {
 public:
  using StartFacade = std::function<void(core::InitDone, core::InitProgress)>;

  static constexpr float kCreepPerSecond = 0.05f;
  static constexpr float kCreepCeiling = 0.8f;
  static constexpr float kRetryDelay = 0.1f;
  static constexpr int kFrameRate = 60;
  // The bar's value when the facade start begins.
  static inline float m_APIProgressOffset = 0.112f;

  engine::Handle<engine::ui::Slider> ProgressBar;
  float m_APIProgressStep = 0;
  bool IsApiInitComplete = false;
  // How the facade starts: the app's facade unless set.
  StartFacade startFacade;
  // Where failures are shown: the scene's error popups unless set.
  core::QBErrorPopupManager* errorPopups = nullptr;

  float progress() const;
  bool creeping() const { return shouldIncrementProgressBar_; }

  void InitAndSync();
  void APIInitCallback(const core::QBProfileResponse& response);
  void UpdateApiProgress(float offset);
  void OnServerStatusPing(bool status);
  void OnForceSessionStart() { shouldIncrementProgressBar_ = true; }
  void OnForceSession(const core::QBProfileResponse& response) { APIInitCallback(response); }
  void LoadHome();
  void CheckServerStatus();
  void Reload();
  void ResetProgressBar();

  SplashScript() = default;
  SplashScript(const SplashScript& other);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void StartServices();
  void setBar(float value);
  // The start-up's alert for the code: Reset / Contact Support for a player the backend does
  // not know, else Try Again / Quit under `message` (none: the code's own text).
  void ShowStartUpError(int code, const std::string& message);
  void OnTryAgainAlertResponse(bool didTapYes);
  void OnResetPlayerAlertResponse(bool didTapYes);
  bool answerable() const { return !destroyed() && gameObject().activeInHierarchy(); }

  bool shouldIncrementProgressBar_ = true;
  vintor::RetryBackoff retry_;
  bool pingStarted_ = false;  // a good ping has started the facade
  bool storageFailed_ = false;  // a step could not write to the device: only Try Again starts the facade
  uint64_t pingId_ = 0, forceStartId_ = 0, forceDoneId_ = 0;
  // Asked by the facade's and the popups' callbacks, which may outlive the component.
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook::startup
