#pragma once
// The view-state machine: full-screen views switched between states, with an exit step for
// the old state and an enter step for the new one.
//
// A state (AbstractGameViewState) is bound by name to a view: the AbstractGameView component
// of the scene object named GameViewName(). GameViewManager, a kept scene component, switches
// from the current state to a state of a requested type: the old state's exit routine runs
// first; at the manager's next Update the old state is cleaned up (its view hidden, and
// destroyed when the option says so) and the new one entered (its view shown, Activate when
// it is not activated, OnShow each time). States are cached by type, so switching back to a
// type reuses the same state object and its view.
//
// Guarantees: a switch to the type of the current state does nothing, OnDone included; the
// option's OnDone runs in the same Update that enters the new state; ResetPoolOnExit and
// ClearMemoryOnExit are only carried for states and views that want to read them. Main
// thread only.
//
//   GameViewManager::SwitchToState<DetailsState>();
//   GameViewManager::SwitchToState<HomeState>(GameViewStateTransitionOption(true, true, true, false, [] { ... }));
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"

namespace vintor {

class AbstractGameViewState;

struct GameViewStateTransitionOption {
  GameViewStateTransitionOption() = default;
  GameViewStateTransitionOption(bool destroyViewOnExit, bool resetPoolOnExit, bool clearMemoryOnExit, bool clearCachedStates,
                                std::function<void()> onDone)
      : DestroyViewOnExit(destroyViewOnExit),
        ResetPoolOnExit(resetPoolOnExit),
        ClearMemoryOnExit(clearMemoryOnExit),
        ClearCachedStates(clearCachedStates),
        OnDone(std::move(onDone)) {}

  bool DestroyViewOnExit = false;  // the old view is cleaned up and destroyed, its state uncached
  bool ResetPoolOnExit = false;
  bool ClearMemoryOnExit = false;
  bool ClearCachedStates = false;  // every cached view is cleaned up and destroyed, the cache emptied
  std::function<void()> OnDone;    // once the new state has been entered
};

// The view component of a state.
class AbstractGameView : public engine::Behaviour {
 public:
  bool IsActivated = false;

  // Set-up for a state; called on entry while IsActivated is false.
  virtual void Activate(AbstractGameViewState& state) = 0;
  // Tear-down before the view's object is destroyed.
  virtual void Cleanup(AbstractGameViewState& state) = 0;
  // Each time the view is shown.
  virtual void OnShow() {}
};

class AbstractGameViewState : public std::enable_shared_from_this<AbstractGameViewState> {
 public:
  virtual ~AbstractGameViewState() = default;

  // The name of the scene object that holds the view.
  virtual std::string GameViewName() const = 0;

  // The bound view: the one found before while it lives, else the view component of the
  // active object named GameViewName(), remembered; none when there is no such object or
  // component.
  engine::Handle<AbstractGameView> GameView();
  void OnEnter();
  // The exit routine; it ends at once.
  engine::Routine OnExit(GameViewStateTransitionOption option);
  void Cleanup(const GameViewStateTransitionOption& option);

 private:
  engine::Handle<AbstractGameView> _GameView;
};

class GameViewManager final : public engine::Behaviour {
 public:
  // Without an option: the old view is only hidden, its state stays cached, no OnDone.
  static const GameViewStateTransitionOption DEFAULT_TRANSTION;
  // True from the start of the process until the first state has been entered, then during
  // each transition.
  static inline bool Transitioning = true;

  // The manager in use, or none when no manager exists.
  static engine::Handle<GameViewManager> Instance() { return _instance; }

  template <class T>
    requires std::is_base_of_v<AbstractGameViewState, T>
  static void SwitchToState(std::optional<GameViewStateTransitionOption> option = std::nullopt) {
    GameViewManager* manager = _instance.get();
    if (!manager || manager->currentIs(typeid(T))) return;
    std::shared_ptr<AbstractGameViewState> state = manager->cached(typeid(T));
    if (!state) state = std::make_shared<T>();
    manager->startTransition(std::move(state), option ? std::move(*option) : DEFAULT_TRANSTION);
  }

  void AddCachedState(std::type_index type, std::shared_ptr<AbstractGameViewState> state);
  void RemoveCachedState(std::type_index type);
  // Cleans up and destroys the views of all cached states and empties the cache.
  void ClearCachedStates(AbstractGameViewState& exitState);

  std::shared_ptr<AbstractGameViewState> CurrentState() const { return currentState; }

  static engine::Routine TransitionStates(std::shared_ptr<AbstractGameViewState> current,
                                          std::shared_ptr<AbstractGameViewState> newState,
                                          GameViewStateTransitionOption transition);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool currentIs(std::type_index type) const { return currentState && std::type_index(typeid(*currentState)) == type; }
  std::shared_ptr<AbstractGameViewState> cached(std::type_index type) const;
  void startTransition(std::shared_ptr<AbstractGameViewState> newState, GameViewStateTransitionOption option);

  static inline engine::Handle<GameViewManager> _instance;

  std::vector<std::pair<std::type_index, std::shared_ptr<AbstractGameViewState>>> cachedStates;  // in the order cached
  std::shared_ptr<AbstractGameViewState> pendingNewState;
  std::shared_ptr<AbstractGameViewState> pendingOldState;
  std::shared_ptr<AbstractGameViewState> currentState;
  GameViewStateTransitionOption pendingTransitionOption;
};

}  // namespace vintor
