#pragma once
// The short transition scene with the logo, shown between a game and the main scene: loaded
// as the only scene, it shows or hides its logo, waits one second, plays its fade from the
// beginning and then runs the action it was loaded for. The home screens will draw it; until
// then the logo and the fade are its state and timing alone.
//
//   Interim::Load([] { SceneManager::loadScene("QBMain"); }, true);
//
// Main thread only.
#include <functional>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "base/util/QBConstants.h"

namespace quenbrook {

class Interim : public engine::Behaviour {
 public:
  static constexpr double kHoldSeconds = 1.0;
  static constexpr double kFadeSeconds = 0.5;

  // Dropped (the action too) while the interim scene is already up or on its way.
  static void Load(std::function<void()> action, bool showLogo) {
    if (Pending() || engine::SceneManager::activeScene().name() == QBConstants::Interim) return;
    Pending() = true;
    Action() = std::move(action);
    ShowLogo() = showLogo;
    engine::SceneManager::registerScene(QBConstants::Interim, [] {
      engine::GameObject::create(QBConstants::Interim)->addComponent<Interim>();
    });
    engine::SceneManager::loadScene(QBConstants::Interim);
  }

  bool logoShown = false;
  bool fading = false;

 private:
  static bool& Pending() { static bool pending = false; return pending; }
  static bool& ShowLogo() { static bool logo = false; return logo; }
  static std::function<void()>& Action() { static std::function<void()> action; return action; }

  void Start() override {
    Pending() = false;
    logoShown = ShowLogo();
    startRoutine(Run(this));
  }

  // Unscaled: a game may leave the time scale at 0, and the way out must still run.
  static engine::Routine Run(Interim* self) {
    co_await engine::waitUnscaledSeconds(kHoldSeconds);
    self->fading = true;
    co_await engine::waitUnscaledSeconds(kFadeSeconds);
    self->fading = false;
    if (auto action = std::exchange(Action(), nullptr)) action();
  }
};

}  // namespace quenbrook
