#pragma once
// What the rest of the app sets of the profile screen before it opens: whether it creates a
// profile, and the screen it is opened from. The screen itself is the profile subsystem's.
// Main thread only.
#include "base/ui/ScreenType.h"

namespace quenbrook {

struct ProfileScreen {
  // True while the profile screen creates a profile.
  static inline bool IsCreateModeEnabled = false;
  static void SetVia(ScreenType screen) { via_ = screen; }
  static ScreenType Via() { return via_; }

 private:
  static inline ScreenType via_ = ScreenType::None;
};

}  // namespace quenbrook
