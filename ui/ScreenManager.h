#pragma once
// What the app shell needs of the screen manager: dropping the current full screen before a
// game's scene replaces the app's. Main thread only.
#include "framework/Replaceable.h"

namespace quenbrook {

class ScreenManager : public vintor::Replaceable<ScreenManager> {
 public:
  virtual ~ScreenManager() = default;
  virtual void ClearScreen() {}
};

}  // namespace quenbrook
