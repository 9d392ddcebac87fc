#pragma once
// What services outside the main scene's UI ask of the HUD: the main tab bar switched to a
// tab, whose selection shows that tab's home. The main scene's HUD manager
// (ui/screens/HUDManager.h) installs itself here while it lives; without one this does nothing.
//
//   HUDManager::ShowTabBar(QBMainTabBarType::Game);   // the home screen under the Game tab
//
// Main thread only.
#include "base/ui/ScreenType.h"

namespace quenbrook {

class HUDManager {
 public:
  virtual ~HUDManager() = default;

  static void ShowTabBar(QBMainTabBarType tab) {
    if (live_) live_->SwitchToTab(static_cast<int>(tab));
  }

  // Nothing for a negative index; a hidden bar is loaded first.
  virtual void SwitchToTab(int tabIndex) = 0;

 protected:
  static inline HUDManager* live_ = nullptr;
};

}  // namespace quenbrook
