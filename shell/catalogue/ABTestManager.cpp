/*
 * Holds the current onboarding test and answers option queries from it, with defaults when there
 * is none. Overrides are asked before the test: the game settings for the tutorial flow, a deep
 * link for the variant name.
 */
#include "shell/catalogue/ABTestManager.h"

#include "shell/catalogue/ABTestConfigManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/social/DeeplinkManager.h"

namespace quenbrook {

void ABTestManager::InitOnboardingTest(std::int32_t forceOption) {
  if (auto settings = ABTestConfigManager::OnboardingSettings()) InitTest("onboard", std::move(*settings), forceOption);
}

void ABTestManager::InitTest(const std::string& key, ABTest::Settings options, std::int32_t forceOption) {
  // Replaces an earlier test without calling its StopTest.
  _Test = std::make_shared<OnboardABTest>();
  _Test->StartTest(key, std::move(options), forceOption);
}

std::int32_t ABTestManager::FTUEOption() {
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  if (settings->ForceSingleOnboarding()) return settings->ForcedFTUEOption();
  return HasActiveTest() ? _Test->FTUEOption() : 1;
}

std::string ABTestManager::VariantName() {
  std::string forced = DeeplinkManager::Instance().ForcedVariantName();
  if (!forced.empty()) return forced;
  return _Test ? _Test->VariantName() : "control";
}

bool ABTestManager::ShowAudioOnStart() {
  // The first answer from a test is kept until Reset, even if InitTest installs another test.
  // Before a test exists the answer is true and nothing is kept.
  if (_Test && !showAudioButton) showAudioButton = _Test->ShowAudioOnStart();
  return showAudioButton.value_or(true);
}

vintor::JsonObjectPtr ABTestManager::LayoutChanges() {
  return _Test && _Test->SelectedSetting ? _Test->SelectedSetting->LayoutChanges() : nullptr;
}

vintor::JsonObjectPtr ABTestManager::FTUEChanges() {
  return _Test && _Test->SelectedSetting ? _Test->SelectedSetting->FTUEChanges() : nullptr;
}

std::optional<std::string> ABTestManager::ABTestGameCode() {
  // No test gives an empty string, whereas a test without a game gives none; callers can tell the
  // two apart.
  if (!_Test) return std::string();
  return _Test->ABTestGameCode();
}

void ABTestManager::Reset() {
  _Test.reset();
  showAudioButton.reset();
}

}  // namespace quenbrook
