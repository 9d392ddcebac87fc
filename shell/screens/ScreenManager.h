#pragma once
// What the app shell needs of the screen manager: whether the main scene's screens are up,
// the screen shown and the input it was opened with, showing a screen, and dropping the
// current full screen before a game's scene replaces the app's. The main scene's manager
// (ui/screens/ScreenManager.h) installs itself here while it lives; outside the main scene
// none is up and every switch does nothing.
//
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "framework/Replaceable.h"
#include "shell/screens/ScreenInputData.h"
#include "base/ui/ScreenType.h"

namespace quenbrook {

class ScreenManager : public vintor::Replaceable<ScreenManager> {
 public:
  using DeeplinkData = ScreenDeepLink;

  virtual ~ScreenManager() = default;
  virtual void ClearScreen() {}

  // False outside the main scene: then there is no current screen.
  virtual bool IsUp() const { return false; }
  virtual ScreenType CurrentScreenType() const { return ScreenType::Onboarding; }
  // The input the current screen was opened with; may be none.
  virtual std::shared_ptr<ScreenInputData> CurrentScreenData() const { return nullptr; }
  // Nothing when the screen is already current, unless forceRefresh.
  virtual void ShowScreen(ScreenType /*screen*/, bool /*isEditMode*/, const DeeplinkData& /*deeplinkData*/,
                          bool /*immediateLoad*/, bool /*forceRefresh*/) {}
  virtual void ShowScreen(ScreenType /*screen*/, std::shared_ptr<ScreenInputData> /*data*/) {}
  // As ShowScreen by flags, but nothing while the current screen is in edit mode.
  virtual void JumpToScreen(ScreenType /*screen*/, bool /*forceRefresh*/, bool /*isEditMode*/,
                            const DeeplinkData& /*deeplinkData*/, bool /*immediateLoad*/) {}
  // None: back to the previous screen (nothing without one); else to the fallback.
  virtual void GoToPreviousScreen(ScreenType /*fallbackScreenType*/, bool /*isEditMode*/) {}
};

}  // namespace quenbrook
