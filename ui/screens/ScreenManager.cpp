/*
 * Routes screen changes through the two ShowScreen overloads; JumpToScreen and GoToPreviousScreen
 * are guarded entries to the one that takes flags. Each overload finds its target by type, moves
 * the current and previous handles and ends in switched(), which does the reporting they share. A
 * screen has to be in AllScreens before it can be shown. Awake publishes the manager and OnDestroy
 * withdraws it, so the static pointer and the app-wide instance change together.
 */
#include "ui/screens/ScreenManager.h"

#include <algorithm>
#include <array>

#include "engine/Application.h"
#include "engine/Threads.h"
#include "engine/ui/ScreenChanges.h"
#include "framework/QBDebug.h"
#include "platform/events/GameActionManager.h"

namespace quenbrook::screens {

using core::QBGameState;
using Bus = core::GameActionManager;

QBGameState GameStateOf(ScreenType screen) {
  using S = QBGameState;
  // Home .. Conversation, in order.
  static constexpr std::array<S, 17> kStates{S::Home,  S::Lobby, S::Home,  S::Login, S::Login, S::Login,
                                             S::Login, S::Login, S::Login, S::Home,  S::Login, S::Login,
                                             S::Home,  S::Home,  S::Login, S::Home,  S::Home};
  int index = int(screen) - int(ScreenType::Home);
  // A type two above Home gives index 2, hence Home; types before Home, or 17 or more above it,
  // fall outside the table and give Login.
  return index >= 0 && index < int(kStates.size()) ? kStates[index] : S::Login;
}

void ScreenManager::Awake() {
  current_ = this;
  quenbrook::ScreenManager::SetInstance(this);
  if (engine::ui::Root* found = engine::ui::Root::of(gameObject())) {
    root_ = engine::handleOf(*found);
    pixelSizeAdjustment_ = found->pixelSizeAdjustment();
  }
  DisableAllScreens();
  hudLoaded_ = Bus::GameScreenStateActions::OnHUDManagerLoaded.add(
      [] { Bus::GameScreenStateActions::OnScreenManagerReady.raise(); });
}

void ScreenManager::OnDestroy() {
  stopAllRoutines();
  Bus::GameScreenStateActions::OnHUDManagerLoaded.remove(hudLoaded_);
  // If a newer manager woke before this one is destroyed, both registrations already belong to it
  // and must stay.
  if (current_ != this) return;
  current_ = nullptr;
  quenbrook::ScreenManager::SetInstance(nullptr);
}

engine::Vector2 ScreenManager::ActualScreenSize() {
  // Zero means not computed yet. A 1000-pixel width at adjustment 0.5 gives 500, and a later
  // setPixelSizeAdjustment does not change the kept size.
  if (screenSize_.magnitude() == 0)
    screenSize_ = {float(engine::Application::screenWidth()) * pixelSizeAdjustment_,
                   float(engine::Application::screenHeight()) * pixelSizeAdjustment_};
  return screenSize_;
}

AbstractGameScreen* ScreenManager::GetScreen(ScreenType screen) const {
  for (const engine::Handle<AbstractGameScreen>& candidate : AllScreens)
    if (AbstractGameScreen* found = candidate.get(); found && found->Screen == screen) return found;
  return nullptr;
}

void ScreenManager::AddScreen(engine::Handle<AbstractGameScreen> screen) {
  engine::assertMainThread("ScreenManager::AddScreen");
  // Adding the same handle twice has no effect, but two screens of one type both stay, and
  // GetScreen returns the first live one.
  if (std::find(AllScreens.begin(), AllScreens.end(), screen) == AllScreens.end()) AllScreens.push_back(screen);
}

void ScreenManager::DisableAllScreens() {
  for (const engine::Handle<AbstractGameScreen>& screen : AllScreens)
    if (AbstractGameScreen* found = screen.get()) found->gameObject().setActive(false);
}

void ScreenManager::ClearScreen() {
  engine::assertMainThread("ScreenManager::ClearScreen");
  // Only the memory of both screens goes: nothing is hidden and no event is raised.
  current_screen_ = {};
  previous_screen_ = {};
}

ScreenType ScreenManager::CurrentScreenType() const {
  AbstractGameScreen* screen = current_screen_.get();
  return screen ? screen->Screen : ScreenType::Onboarding;
}

std::shared_ptr<ScreenInputData> ScreenManager::CurrentScreenData() const {
  AbstractGameScreen* screen = current_screen_.get();
  return screen ? screen->GetScreenInputData() : nullptr;
}

engine::Handle<AbstractGameScreen> ScreenManager::target(ScreenType screen) const {
  if (AbstractGameScreen* found = GetScreen(screen)) return engine::handleOf(*found);
  vintor::QBDebug::LogError("No screen of type " + ScreenTypeName(screen) + " is registered: not shown");
  return {};
}

void ScreenManager::ShowScreen(ScreenType screen, bool isEditMode, const DeeplinkData& deeplinkData, bool immediateLoad,
                               bool forceRefresh) {
  engine::assertMainThread("ScreenManager::ShowScreen");
  AbstractGameScreen* current = current_screen_.get();
  if (current && current->Screen == screen && !forceRefresh) return;
  engine::Handle<AbstractGameScreen> next = target(screen);
  if (!next) return;
  // Listeners run before current_screen_ moves, so a handler asking CurrentScreenType() still gets
  // the old answer.
  Bus::GameStateActions::OnScreenChanged.raise(screen, nullptr);
  if (current) {
    previous_screen_ = current_screen_;
    current->Show(false, isEditMode, deeplinkData, nullptr, nullptr, immediateLoad);
  }
  current_screen_ = next;
  next->Show(true, isEditMode, deeplinkData, nullptr, nullptr, immediateLoad);
  switched(screen);
}

void ScreenManager::ShowScreen(ScreenType screen, std::shared_ptr<ScreenInputData> data) {
  AbstractGameScreen* current = current_screen_.get();
  // Pointers are compared, not contents: a new object with equal fields shows the screen again,
  // while two null pointers count as the same.
  if (current && current->Screen == screen && current->GetScreenInputData() == data) return;
  engine::Handle<AbstractGameScreen> next = target(screen);
  if (!next) return;
  Bus::GameStateActions::OnScreenChanged.raise(screen, data);
  if (current) {
    previous_screen_ = current_screen_;
    current->Show(false, data);
  }
  current_screen_ = next;
  next->Show(true, data);
  switched(screen);
}

void ScreenManager::switched(ScreenType screen) {
  static constexpr const char* kStateNames[] = {"Splash", "Login", "Home", "Lobby", "InGame"};
  QBGameState state = GameStateOf(screen);
  vintor::QBDebug::Log("screens: " + ScreenTypeName(screen) + " shown, game state " + kStateNames[int(state)]);
  engine::ui::ScreenChanges::get().screenChanged(ScreenTypeName(screen));
  Bus::GameStateActions::OnGameStateChanged.raise(state);
}

void ScreenManager::JumpToScreen(ScreenType screen, bool forceRefresh, bool isEditMode, const DeeplinkData& deeplinkData,
                                 bool immediateLoad) {
  engine::assertMainThread("ScreenManager::JumpToScreen");
  // Edit mode blocks a jump even with forceRefresh; ShowScreen and GoToPreviousScreen do not make
  // this check.
  if (AbstractGameScreen* current = current_screen_.get(); current && current->IsEditMode()) return;
  ShowScreen(screen, isEditMode, deeplinkData, immediateLoad, forceRefresh);
}

void ScreenManager::GoToPreviousScreen(ScreenType fallbackScreenType, bool isEditMode) {
  engine::assertMainThread("ScreenManager::GoToPreviousScreen");
  ScreenType next = fallbackScreenType;
  if (next == ScreenType::None) {
    AbstractGameScreen* previous = previous_screen_.get();
    if (!previous) return;
    next = previous->Screen;
  }
  // Without a fallback, going back swaps the two handles: after Home then Lobby, one call shows
  // Home and the next returns to Lobby. After a forced re-show both name the same type, so this
  // call changes nothing.
  ShowScreen(next, isEditMode, {}, true, false);
}

}  // namespace quenbrook::screens
