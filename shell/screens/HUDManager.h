#pragma once
// What services outside the main scene's UI ask of the HUD: the main tab bar switched to a
// tab, whose selection shows that tab's home. The main scene's HUD manager
// (ui/screens/HUDManager.h) registers as this when it wakes; without one this does nothing.
//
//   HUDManager::ShowTabBar(QBMainTabBarType::Game);   // the home screen under the Game tab
//
// Main thread only.
#include "base/ui/ScreenType.h"
#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"

namespace quenbrook {

class HUDManager : public engine::Behaviour, public vintor::SceneSingleton<HUDManager> {
 public:
  static void ShowTabBar(QBMainTabBarType tab) {
    if (engine::Handle<HUDManager> live = Instance()) live->SwitchToTab(static_cast<int>(tab));
  }

  // Nothing for a negative index; a hidden bar is loaded first.
  virtual void SwitchToTab(int tabIndex) = 0;
};

}  // namespace quenbrook
