#pragma once
// The record of which game-over screen closed a match.
// Main thread.
//
//   manager->gameOverScreens->ShowGameOverScreen("HC_PvP_GameOverScript", isBlueLose, isDraw);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"

namespace jollivo::lane {

// Which of the four game-over screens the match picked.
class HC_GameOverScreens : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  void ShowGameOverScreen(const std::string& which, bool isBlueLose, bool isDraw);
};

}  // namespace jollivo::lane
