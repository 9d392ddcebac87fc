#pragma once
// What services outside the main scene ask of the HUD: the tab bar with a tab selected. The
// HUD and its tab bar are the main scene's; until they exist this does nothing. Main thread.
namespace quenbrook {

struct HUDManager {
  enum class Tab { Game };
  static void ShowTabBar(Tab /*selected*/) {}
};

}  // namespace quenbrook
