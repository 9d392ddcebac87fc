/*
 * Moves the screen from one view state to the next in two stages. A switch starts a routine that
 * awaits the old state's exit and then parks both states and the option in the pending fields.
 * Update picks them up, cleans up the old state, enters the new one and only then makes it
 * current. Entering a state puts it in a cache keyed by its runtime type, which later switches
 * search before making a new object.
 */
#include "framework/GameViewManager.h"

#include "engine/Threads.h"

namespace vintor {

const GameViewStateTransitionOption GameViewManager::DEFAULT_TRANSTION{false, true, true, false, nullptr};

// ---- AbstractGameViewState

engine::Handle<AbstractGameView> AbstractGameViewState::GameView() {
  if (_GameView) return _GameView;
  if (engine::Handle<engine::GameObject> object = engine::GameObject::find(GameViewName()))
    _GameView = object->getComponent<AbstractGameView>();
  // A failed lookup is not remembered, so the next call searches again.
  return _GameView;
}

void AbstractGameViewState::OnEnter() {
  if (engine::Handle<AbstractGameView> view = GameView()) {
    view->gameObject().setActive(true);
    if (!view->IsActivated) {
      view->Activate(*this);
      view->IsActivated = true;
    }
    view->OnShow();
  }
  // The typeid of *this is the most derived type, the same key SwitchToState looks up.
  // shared_from_this needs the state to be owned by a shared_ptr already. A state without a view
  // is cached too.
  if (engine::Handle<GameViewManager> manager = GameViewManager::Instance())
    manager->AddCachedState(typeid(*this), shared_from_this());
}

engine::Routine AbstractGameViewState::OnExit(GameViewStateTransitionOption) {
  co_return;
}

void AbstractGameViewState::Cleanup(const GameViewStateTransitionOption& option) {
  engine::Handle<GameViewManager> manager = GameViewManager::Instance();
  if (engine::Handle<AbstractGameView> view = GameView()) {
    view->gameObject().setActive(false);
    view->IsActivated = false;
    if (option.DestroyViewOnExit) {
      // Uncaching first also keeps a ClearCachedStates in the same option from cleaning up this
      // view a second time.
      if (manager) manager->RemoveCachedState(typeid(*this));
      view->Cleanup(*this);
      engine::destroy(view->gameObject());
    }
  }
  if (option.ClearCachedStates && manager) manager->ClearCachedStates(*this);
}

// ---- GameViewManager

void GameViewManager::Awake() {
  if (_instance && _instance.get() != this) engine::destroy(*_instance);
  _instance = engine::handleOf(*this);
  gameObject().keepAcrossLoads();
}

std::shared_ptr<AbstractGameViewState> GameViewManager::cached(std::type_index type) const {
  for (const auto& [cachedType, state] : cachedStates)
    if (cachedType == type) return state;
  return nullptr;
}

// Keeps at most one entry per type: a repeated type replaces the state in place and keeps its
// position.
void GameViewManager::AddCachedState(std::type_index type, std::shared_ptr<AbstractGameViewState> state) {
  for (auto& [cachedType, cachedState] : cachedStates)
    if (cachedType == type) {
      cachedState = std::move(state);
      return;
    }
  cachedStates.emplace_back(type, std::move(state));
}

void GameViewManager::RemoveCachedState(std::type_index type) {
  std::erase_if(cachedStates, [&](const auto& entry) { return entry.first == type; });
}

void GameViewManager::ClearCachedStates(AbstractGameViewState&) {
  const auto states = cachedStates;  // a view's Cleanup may change the cache
  for (const auto& [type, state] : states) {
    engine::Handle<AbstractGameView> view = state->GameView();
    if (!view) continue;
    view->Cleanup(*state);
    // Tested again because the view's own Cleanup may already have destroyed it.
    if (view) engine::destroy(view->gameObject());
  }
  cachedStates.clear();
}

void GameViewManager::startTransition(std::shared_ptr<AbstractGameViewState> newState, GameViewStateTransitionOption option) {
  engine::assertMainThread("GameViewManager::SwitchToState");
  // Nothing holds back a switch made while another transition still runs: the later one
  // leaves its states pending last.
  startRoutine(TransitionStates(currentState, std::move(newState), std::move(option)), "TransitionStates");
}

engine::Routine GameViewManager::TransitionStates(std::shared_ptr<AbstractGameViewState> current,
                                                  std::shared_ptr<AbstractGameViewState> newState,
                                                  GameViewStateTransitionOption transition) {
  Transitioning = true;
  if (current) co_await current->OnExit(transition);
  // Looked up after the await, since the manager may have gone while the exit routine ran.
  GameViewManager* manager = _instance.get();
  if (!manager) co_return;
  manager->pendingNewState = std::move(newState);
  manager->pendingOldState = std::move(current);
  manager->pendingTransitionOption = std::move(transition);
}

void GameViewManager::Update() {
  if (!pendingNewState) return;
  // Taken out first, so a switch asked for by OnDone (or by a view's callbacks) is kept for
  // the next Update instead of being cleared with these.
  std::shared_ptr<AbstractGameViewState> newState = std::exchange(pendingNewState, nullptr);
  // Null on the first switch, when there is nothing to clean up.
  std::shared_ptr<AbstractGameViewState> oldState = std::exchange(pendingOldState, nullptr);
  GameViewStateTransitionOption option = std::move(pendingTransitionOption);
  if (oldState) oldState->Cleanup(option);
  newState->OnEnter();
  // Cleared before OnDone, so a switch started there can set it again without losing it.
  Transitioning = false;
  currentState = newState;
  if (option.OnDone) option.OnDone();
}

}  // namespace vintor
