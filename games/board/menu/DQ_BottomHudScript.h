#pragma once
// The menu's bottom tab bar: heroes, play and settings, each an "on" picture (the selected
// tab, grown to 1.2 over 0.05 s) and an "off" one that takes the tap. Selecting a tab makes no
// sound; the settings tab also shows the settings screen, the heroes tab the heroes screen
// with no set-up screen to answer; play only moves the highlight. It starts on play.
// Main thread only.
#include <array>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace jollivo::dicequest {

class DQ_HerosScreenScript;

class DQ_BottomHudScript : public engine::Behaviour {
 public:
  enum Tab { Heroes = 0, Play = 1, Settings = 2 };
  static constexpr float kGrow = 0.05f;

  std::array<engine::Handle<engine::GameObject>, 3> m_OnButtons, m_OffButtons;
  engine::Handle<engine::GameObject> m_SettingsScreen;
  engine::Handle<DQ_HerosScreenScript> m_HerosScreen;

  void InitButtons() { Select(Play); }
  void HerosButtonOnTap() { Select(Heroes); }
  void PlayButtonOnTap() { Select(Play); }
  void SettingsButtonOnTap() { Select(Settings); }

 protected:
  void Start() override;

 private:
  void Select(Tab tab);
};

}  // namespace jollivo::dicequest
