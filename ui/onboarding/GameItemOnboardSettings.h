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

  // The game's onboarding colour and banner address in the game-item onboarding document;
  // empty while that document is not read.
  std::string BGColorHexOf(const std::string& /*gameId*/) const { return {}; }
  std::string BannerUrlOf(const std::string& /*gameId*/) const { return {}; }
};

}  // namespace quenbrook
