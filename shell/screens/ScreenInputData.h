#pragma once
// The data a caller hands to a full screen it shows, and what a screen reports when it is
// left. Screens that need more derive their own input from ScreenInputData.
//
// Main thread only.
#include <functional>
#include <map>
#include <string>

#include "base/ui/ScreenType.h"

namespace quenbrook {

// Deep-link parameters a screen acts on.
using ScreenDeepLink = std::map<std::string, std::string>;

struct ScreenOutputData {
  std::string NextScreenId;  // the card or screen to go to
  ScreenType NextScreen = ScreenType::Onboarding;
  std::string CustomData;
  std::map<std::string, std::string> Action;
  bool ForceNextScreenAnim = false;
};

class ScreenInputData {
 public:
  virtual ~ScreenInputData() = default;

  // Called with the screen's name once it has appeared, in place of the OnScreenActive event.
  std::function<void(const std::string&)> OnScreenEnter;
  // Called once it has disappeared, in place of the OnScreenInActive event.
  std::function<void(const std::string&, const ScreenOutputData*)> OnScreenExit;
  ScreenDeepLink DeepLinkData;
  bool isEditing = false;
  // Selection allowed on the receiving screen (the friend select for a group chat).
  bool AllowSelect = false;
  // Show or hide without the transition.
  bool immediateLoad = false;
  ScreenType InvokingScreen = ScreenType::None;
  std::string CustomData;
};

}  // namespace quenbrook
