#pragma once
// The game-start overlay a hosted game shows before its first round, as far as the screens
// built so far need it: it keeps each Show it is asked for, so the caller's part can be
// checked, and answers nothing until the overlay itself is built. Main thread only.
//
//   start->Show(true, false, {hud}, [](PlayerType opponent) { begin(opponent); });
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace quenbrook::home {

// Scene data numbers: they never change.
enum class PlayerType { Player = 0, AI = 1 };

class GameStartDisplay : public engine::Behaviour {
 public:
  struct ShowCall {
    bool hasBot = false, allowEdit = false;
    std::vector<engine::Handle<engine::GameObject>> parents;
    std::function<void(PlayerType)> onDone;
  };
  std::vector<ShowCall> shown;

  void Show(bool hasBot, bool allowEdit, std::vector<engine::Handle<engine::GameObject>> parents,
            std::function<void(PlayerType)> onDone) {
    shown.push_back({hasBot, allowEdit, std::move(parents), std::move(onDone)});
  }
};

}  // namespace quenbrook::home
