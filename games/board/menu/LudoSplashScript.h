#pragma once
// The board game's splash ("DQ_Main"): the screen stays on from here, and 2.1 s after the
// splash starts the main menu ("DQ_MainMenu") loads.
// Main thread only.
#include "engine/Behaviour.h"

namespace jollivo::dicequest {

class LudoSplashScript : public engine::Behaviour {
 public:
  static constexpr float kMenuDelay = 2.1f;
  LudoSplashScript();

 protected:
  void Start() override;

 private:
  void LoadMenu();
};

}  // namespace jollivo::dicequest
