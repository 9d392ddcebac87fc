#pragma once
// The main scene's screen manager: owns the scene's full screens, shows one at a time and
// remembers the current and the previous one (no stack), and tells the app of every switch
// on the event bus. While it lives it is the app-wide ScreenManager (shell/screens/ScreenManager.h);
// after it is destroyed every switch does nothing until the next main scene's manager wakes.
//
// Guarantees:
// - A switch A -> B raises OnScreenChanged, hides A, shows B, then raises OnGameStateChanged
//   with B's state (GameStateOf); an animated exit or entry notifies after that.
// - The same type by flags without forceRefresh, or with the very same data object, raises
//   nothing; a forced re-show leaves previous = current.
// - A type without a registered screen is logged and ignored before any event.
// - Every switch is logged and tells the renderer which screen is shown
//   (engine::ui::ScreenChanges).
// Main thread only.
//
//   auto manager = sceneRoot->addComponent<screens::ScreenManager>();
//   manager->AddScreen(homeScreen);
//   quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Home, false, {}, true, false);
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Root.h"
#include "base/events/BusTypes.h"
#include "shell/screens/ScreenManager.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::screens {

// The app state a screen of that type implies.
core::QBGameState GameStateOf(ScreenType screen);

class ScreenManager : public engine::Behaviour, public quenbrook::ScreenManager {
 public:
  // The manager that woke last and is not destroyed, or none.
  static ScreenManager* Current() { return current_; }
  // Shows the main scene's first screen as the first-time tutorial has it: Home for a
  // registered player back from a game once the tutorial is done (or not forced), else
  // Onboarding; a forced tutorial's current step names the screen (ui/tutorial/FirstScreen.cpp).
  static void Initialize();

  std::vector<engine::Handle<AbstractGameScreen>> AllScreens;

  engine::Handle<engine::ui::Root> root() const { return root_; }
  void setRoot(engine::Handle<engine::ui::Root> root) { root_ = root; }
  float pixelSizeAdjustment() const { return pixelSizeAdjustment_; }
  void setPixelSizeAdjustment(float adjustment) { pixelSizeAdjustment_ = adjustment; }
  // The screen in UI units, computed on first use and kept once it is not zero.
  engine::Vector2 ActualScreenSize();

  AbstractGameScreen* GetScreen(ScreenType screen) const;
  void AddScreen(engine::Handle<AbstractGameScreen> screen);
  void DisableAllScreens();
  core::QBGameState CurrentState() const { return GameStateOf(CurrentScreenType()); }
  AbstractGameScreen* CurrentScreen() const { return current_screen_.get(); }
  AbstractGameScreen* PreviousScreen() const { return previous_screen_.get(); }

  void ClearScreen() override;
  bool IsUp() const override { return true; }
  ScreenType CurrentScreenType() const override;
  std::shared_ptr<ScreenInputData> CurrentScreenData() const override;
  void ShowScreen(ScreenType screen, bool isEditMode, const DeeplinkData& deeplinkData, bool immediateLoad,
                  bool forceRefresh) override;
  void ShowScreen(ScreenType screen, std::shared_ptr<ScreenInputData> data) override;
  void JumpToScreen(ScreenType screen, bool forceRefresh, bool isEditMode, const DeeplinkData& deeplinkData,
                    bool immediateLoad) override;
  void GoToPreviousScreen(ScreenType fallbackScreenType, bool isEditMode) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The registered screen of that type, or none after logging the refusal.
  engine::Handle<AbstractGameScreen> target(ScreenType screen) const;
  void switched(ScreenType screen);

  static inline ScreenManager* current_ = nullptr;
  engine::Handle<engine::ui::Root> root_;
  float pixelSizeAdjustment_ = 1;
  engine::Handle<AbstractGameScreen> current_screen_, previous_screen_;
  engine::Vector2 screenSize_;
  engine::Event<>::Id hudLoaded_ = 0;
};

}  // namespace quenbrook::screens
