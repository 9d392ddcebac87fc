#pragma once
// The onboarding forced by a campaign link, as the catalogues read it: its setting, of the
// A/B test's shape, whose layout changes put the campaign's game first. Applying a forced
// onboarding, which sets it, is the onboarding screens' business. Main thread.
#include <memory>
#include <string>

#include "shell/catalogue/ABTestSetting.h"

namespace quenbrook {

class GameItemOnboardSettings {
 public:
  static GameItemOnboardSettings& Instance() {
    static GameItemOnboardSettings settings;
    return settings;
  }

  // None while no onboarding is forced.
  std::shared_ptr<ABTestSetting> ForcedOnboardSetting;
  // A link forced the onboarding of this game; the onboarding screens set it up.
  void ForceOnboardingSetting(const std::string& gameId) { ForcedGameId = gameId; }
  std::string ForcedGameId;
};

}  // namespace quenbrook
