#pragma once
// The mode choice of the set-up screens: fast, classic or fast classic into the profile's
// iGameMode, with only the chosen one's tick shown. Shown, it ticks the current mode without
// a sound; a value outside 0 to 2 leaves every tick hidden.
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace jollivo::dicequest {

class DQ_GameModeScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Button> m_FastModeButton, m_ClassicModeButton, m_FastClassicModeButton;
  engine::Handle<engine::GameObject> m_Fast_Tick, m_Classic_Tick, m_FastClassic_Tick;

  // Each with whether it was tapped (only a tap plays the sound).
  void FastModeButtonOnTap(bool tapped);
  void ClassicModeButtonOnTap(bool tapped);
  void FastClassicModeButtonOnTap(bool tapped);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Select(int mode, bool tapped);
};

}  // namespace jollivo::dicequest
