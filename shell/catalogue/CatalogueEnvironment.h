#pragma once
// What the catalogues need of the subsystems around them that are not built yet, each member
// named after the service that will provide it. The defaults keep the catalogues usable on
// their own: the engine's app version, no deep-link campaign, no analytics, no tutorial.
//
//   CatalogueEnvironment env;
//   env.LogABTest = [](const std::string& test, const std::string& variant) { ... };
//   CatalogueEnvironment::Configure(std::move(env));
//
// Configure and Current on the main thread; the catalogues call the members there.
#include <functional>
#include <string>

#include "framework/Json.h"

namespace quenbrook {

struct CatalogueEnvironment {
  // The app's version text ("1.34.2"), which the games' minimum versions are compared with.
  std::function<std::string()> AppVersion;
  // DeeplinkManager.ForcedOnboardedGameId: the game a campaign link forced the onboarding
  // into; empty when there is none.
  std::function<std::string()> ForcedOnboardedGameId;
  // DeeplinkManager.ForcedVariantName: the variant reported while a link forces onboarding;
  // empty when none does.
  std::function<std::string()> ForcedVariantName;
  // GameAnalyticsEventTracker.LogABTest(experiment, variant).
  std::function<void(const std::string&, const std::string&)> LogABTest;
  // TutorialConfigManager.SetFTUEOption(flow, step changes or none).
  std::function<void(int, const vintor::JsonObjectPtr&)> SetFTUEOption;

  static const CatalogueEnvironment& Current();
  // Members left empty get their defaults.
  static void Configure(CatalogueEnvironment env);
};

}  // namespace quenbrook
