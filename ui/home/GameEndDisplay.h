#pragma once
// The game-end overlay of a hosted game, as far as the screens built so far need it: it keeps
// each Show it is asked for and answers nothing until the overlay itself is built.
// Main thread only.
//
//   end->Show(GameResult::Win, {hud}, goHome, replay);
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace quenbrook::home {

// Scene data numbers: they never change.
enum class GameResult { Win = 0, Lose = 1, Tie = 2 };

class GameEndDisplay : public engine::Behaviour {
 public:
  struct ShowCall {
    GameResult result = GameResult::Win;
    std::vector<engine::Handle<engine::GameObject>> parents;
    std::function<void()> onHome, onReplay;
  };
  std::vector<ShowCall> shown;

  void Show(GameResult result, std::vector<engine::Handle<engine::GameObject>> parents, std::function<void()> onHome,
            std::function<void()> onReplay) {
    shown.push_back({result, std::move(parents), std::move(onHome), std::move(onReplay)});
  }
};

}  // namespace quenbrook::home
