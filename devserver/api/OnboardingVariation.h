#pragma once
// The stand-in as the A/B service: `jollivo-devserver --onboarding-variation NAME` makes every
// new player draw one onboarding variation instead of the weighted draw.
//
// The app draws its onboarding setting once per device, by the weights of the test-settings
// document it holds then (on a first start, the one it ships), keeps the drawn id, and starts
// the test again once the config sync has brought the backend's copy; an id that copy does not
// list falls back to its control setting. So every "testsetting" document the Config service
// serves keeps, of the onboarding test ("onboard"), only the setting whose "onboard_var" is the
// name, made the control and given the whole weight: whatever a new device drew first, it
// goes on with that setting. Called once the documents are loaded, before the server starts.
//
//   std::string error = serveOnlyOnboardingVariation(*api.config, "var_game_first");
#include <string>

#include "devserver/api/ConfigService.h"

namespace devserver {

// Empty when every test-settings document now hands out that variation alone; otherwise why
// not (no such document, or one whose onboarding test has no setting of that variation, with
// the variations it has), and no document is changed.
[[nodiscard]] std::string serveOnlyOnboardingVariation(ConfigStore& documents, const std::string& variation);

}  // namespace devserver
