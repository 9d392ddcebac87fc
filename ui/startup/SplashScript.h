#pragma once
// The splash's progress and result handling: starts the facade once the server-status ping
// answers, drives the progress bar while the facade connects, and loads the main scene on
// success; a failed start goes to the error popups with Try Again / Quit (Reset / Contact
// Support when the backend does not know the player).
//
// Guarantees:
// - The bar never moves back: a progress report only raises it to the step, and the creep
//   (kCreepPerSecond after every frame's updates) only adds, up to kCreepCeiling unless a
//   report raised the step above it. A result stops the creep; a forced reconnect resumes it.
// - A retry starts the facade again kRetryDelay seconds after the choice; the next result
//   cancels a retry still waiting.
// - Results that arrive after the component is gone are dropped.
// Main thread only.
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"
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
  void setBar(float value);
  void OnTryAgainAlertResponse(bool didTapYes);
  void OnResetPlayerAlertResponse(bool didTapYes);
  bool answerable() const { return !destroyed() && gameObject().activeInHierarchy(); }

  bool shouldIncrementProgressBar_ = true;
  uint64_t pingId_ = 0, forceStartId_ = 0, forceDoneId_ = 0;
  // Read by the facade's callbacks, which may outlive the component.
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook::startup
