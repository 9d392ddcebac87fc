#pragma once
// The short scene "QBInterim" the app passes through between a game's scene and the main
// scene. Load replaces the current scene with it and stores an action; once the scene is up
// its controller shows the logo (unless that Load asked for none), waits one second, plays
// the fade of TweenTarget from its beginning, and when the fade has finished runs the action,
// which loads the next scene.
//
// Guarantees:
// - A Load while the interim scene is up, or already on its way, is dropped with its action:
//   the first action runs once.
// - The wait and the fade run on unscaled time: a paused game (time scale 0) still gets out.
// - The routine starts only when the scene named "QBInterim" has loaded; the handler that
//   hears it is static, tied to no controller, and goes at the first scene load after Load.
// - The action stays stored after it has run; the logo flag is true until the first Load.
//
//   Interim::Load([] { engine::SceneManager::loadScene("QBMain"); }, true);
//
// Main thread only. All of it is in this header: the shell leaves games through it and links
// none of the screens' code.
#include <cstdint>
#include <functional>
#include <utility>

#include "base/util/QBConstants.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "framework/SceneSingleton.h"

namespace quenbrook {

class Interim : public engine::Behaviour, public vintor::SceneSingleton<Interim> {
 public:
  static constexpr double kHoldSeconds = 1.0;
  // The fade of the scene this header builds: a cover over the screen, from clear to opaque.
  static constexpr float kFadeSeconds = 0.5f;
  // The side of the scene's screen and cover, in UI pixels of its portrait root: wider than
  // the screen turned either way.
  static constexpr int kCoverSide = 2560;

  engine::Handle<engine::GameObject> m_Logo;
  engine::Handle<engine::GameObject> TweenTarget;
  // The alpha tween of TweenTarget, looked up when the controller wakes.
  engine::Handle<engine::ui::AlphaTween> Tween;

  // Instance(): the controller of the interim scene while it is up, else none.
  static bool showLogo() { return showLogo_; }

  static void Load(std::function<void()> onInterimLoaded, bool showLogo) {
    if (Instance() || OnItsWay()) return;
    pendingFrame_ = engine::Time::frameCount();
    OnInterimLoaded() = std::move(onInterimLoaded);
    showLogo_ = showLogo;
    engine::SceneManager::registerScene(QBConstants::Interim, &BuildScene);
    sceneLoadedId_ = engine::SceneManager::sceneLoaded().add(&OnSceneLoaded);
    if (!engine::SceneManager::loadScene(QBConstants::Interim)) StopWaiting();
  }

  // For tests: forgets the stored action and the flags.
  static void Reset() {
    OnInterimLoaded() = nullptr;
    showLogo_ = true;
    pendingFrame_ = -1;
    sceneLoadedId_ = 0;
  }

 protected:
  void Awake() override {
    RegisterInstance();
    if (TweenTarget) Tween = TweenTarget->getComponent<engine::ui::AlphaTween>();
    if (Tween) Tween->onFinished.add([] { OnFadeDone(); });
  }

 private:
  static std::function<void()>& OnInterimLoaded() {
    static std::function<void()> action;
    return action;
  }

  // A load asked in frame N is applied at the end of frame N, or of N + 1 when asked while
  // another was being applied; an older request belongs to an engine that is gone (tests).
  static bool OnItsWay() {
    const std::int64_t frame = engine::Time::frameCount();
    if (pendingFrame_ >= 0 && frame >= pendingFrame_ && frame <= pendingFrame_ + 1) return true;
    pendingFrame_ = -1;
    return false;
  }

  static void StopWaiting() {
    pendingFrame_ = -1;
    engine::SceneManager::sceneLoaded().remove(std::exchange(sceneLoadedId_, 0));
  }

  // The next load after Load's is its own, or one that replaced it: either way the wait ends.
  static void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
    StopWaiting();
    engine::Handle<Interim> controller = Instance();
    if (scene.name() != QBConstants::Interim || !controller) return;
    controller->stopAllRoutines();
    controller->startRoutine(controller->ShowAndFade());
  }

  engine::Routine ShowAndFade() {
    if (m_Logo) m_Logo->setActive(showLogo_);
    co_await engine::waitUnscaledSeconds(kHoldSeconds);
    if (!Tween) co_return;
    Tween->resetToBeginning();
    Tween->playForward();
  }

  static void OnFadeDone() {
    // A copy: the action loads the next scene, which destroys this one's objects.
    if (std::function<void()> action = OnInterimLoaded()) action();
  }

  // A screen of its own, opaque from its first frame and over the popup layer (whose match
  // overlay closes only in the action), so a game is left behind the logo whichever way the
  // screen turned; it takes the taps it covers. A cover fades in over the logo, so the next
  // scene comes up from a plain screen.
  static void BuildScene() {
    engine::Handle<engine::GameObject> root = engine::GameObject::create(QBConstants::Interim);
    root->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
    engine::Handle<engine::Camera> camera = root->addComponent<engine::Camera>();
    camera->orthographicSize = 1;
    camera->depth = 1;  // over the popup layer's
    root->addComponent<engine::ui::UICamera>();
    engine::Handle<engine::GameObject> screen = engine::GameObject::create("Background", *root);
    engine::Handle<engine::ui::Sprite> screenSprite = screen->addComponent<engine::ui::Sprite>();
    screenSprite->setSpriteName("Background");
    screenSprite->setDepth(0);
    screen->addComponent<engine::BoxCollider>();
    screenSprite->autoResizeBoxCollider = true;
    screenSprite->setSize(kCoverSide, kCoverSide);
    engine::Handle<engine::GameObject> cover = engine::GameObject::create("Fade", *root);
    engine::Handle<engine::ui::Sprite> coverSprite = cover->addComponent<engine::ui::Sprite>();
    coverSprite->setSpriteName("Background");
    coverSprite->setDepth(2);
    coverSprite->setSize(kCoverSide, kCoverSide);
    coverSprite->setAlpha(0);
    engine::Handle<engine::ui::AlphaTween> fade = cover->addComponent<engine::ui::AlphaTween>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = kFadeSeconds;
    fade->setEnabled(false);
    engine::Handle<engine::GameObject> logo = engine::GameObject::create("Logo", *root);
    engine::Handle<engine::ui::Sprite> logoSprite = logo->addComponent<engine::ui::Sprite>();
    logoSprite->setSpriteName("Logo");
    logoSprite->setSize(480, 240);
    logoSprite->setDepth(1);
    engine::Handle<Interim> controller = root->addComponent<Interim>();
    controller->m_Logo = logo;
    controller->TweenTarget = cover;
  }

  static inline bool showLogo_ = true;
  static inline std::int64_t pendingFrame_ = -1;
  static inline engine::Event<engine::Scene, engine::LoadSceneMode>::Id sceneLoadedId_ = 0;
};

}  // namespace quenbrook
