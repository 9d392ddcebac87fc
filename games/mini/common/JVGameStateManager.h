#pragma once
// A scene-wide holder of a JVGameState, on an object "JVGameStateManagerGO" made on first use
// (again after a scene load took the last one). Nothing of the shell reads it; games may.
//
//   JVGameStateManager::Instance().SetCurrentGameState(JVGameState::eGameOver);
//
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::common {

class JVGameStateManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "JVGameStateManagerGO";

  static JVGameStateManager& Instance() {
    static engine::Handle<JVGameStateManager> held;
    if (!held) held = engine::GameObject::create(kObjectName)->addComponent<JVGameStateManager>();
    return *held;
  }

  void SetCurrentGameState(JVGameState state) { state_ = state; }
  JVGameState GetCurrentGameState() const { return state_; }

 private:
  JVGameState state_ = JVGameState::eNone;
};

}  // namespace jollivo::common
