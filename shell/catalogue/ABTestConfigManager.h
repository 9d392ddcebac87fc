#pragma once
// The A/B tests of the test-settings document (the data folder's copy when there is one).
// One test runs in the app, the onboarding test "onboard". A document that cannot be read
// leaves no tests, so no test runs and every option keeps its default.
//
//   auto variants = ABTestConfigManager::OnboardingSettings();
//
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/catalogue/ABTestSetting.h"

namespace quenbrook {

class ABTestConfigManager {
 public:
  using TestList = std::vector<std::shared_ptr<ABTestConfig>>;
  // The document's name in the remote-config sync.
  static constexpr const char* RootKey = "testsetting";

  static ABTestConfigManager& Instance();
  virtual ~ABTestConfigManager() = default;

  virtual void Load();
  // Clear, then Load.
  virtual void Refresh();
  // Empties the current list in place, so its holders see no tests.
  virtual void Clear();

  // The tests; none only when the document could not be read.
  std::shared_ptr<TestList> GetABTestConfigs();
  std::shared_ptr<ABTestConfig> OnboardingConfig();
  // The onboarding test's variants; none without that test.
  static std::optional<std::vector<std::shared_ptr<ABTestSetting>>> OnboardingSettings();

 private:
  ABTestConfigManager();

  std::string configFileName;
  std::shared_ptr<TestList> _ABTestConfigs;
  std::shared_ptr<ABTestConfig> _onboardingConfig;
  bool _onboardingLookedUp = false;
};

}  // namespace quenbrook
