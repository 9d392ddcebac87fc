/*
 * Reads the A/B test document into a shared list of configs and serves the onboarding test from
 * it. Load replaces the list, Clear empties it in place, and both reset the cached onboarding
 * lookup, because that result belongs to the former list. Settings are built from the JSON when
 * asked for, so separate calls return separate objects.
 */
#include "shell/catalogue/ABTestConfigManager.h"

#include <exception>

#include "engine/Log.h"
#include "framework/UtilLists.h"
#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/GameItemManager.h"
#include "framework/QBDebug.h"

namespace quenbrook {

std::shared_ptr<GameItem> ABTestSetting::SettingGameItem() {
  // The outer test asks whether a lookup was made, not whether it found a game: a null result is
  // kept and not looked up again.
  if (!_settingGameItem) _settingGameItem = GameItemManager::GetGame(Item());
  return *_settingGameItem;
}

std::optional<std::string> ABTestSetting::GameItemCode() {
  std::shared_ptr<GameItem> game = SettingGameItem();
  return game ? std::optional<std::string>(game->GameCode()) : std::nullopt;
}

std::vector<std::shared_ptr<ABTestSetting>> ABTestConfig::ABTestSettings() const {
  return GetModelListFromArray("items", [](const vintor::JsonObjectPtr& item) {
           return std::make_shared<ABTestSetting>(item);
         }).value_or(std::vector<std::shared_ptr<ABTestSetting>>{});
}

std::shared_ptr<ABTestSetting> ABTestConfig::ForcedSetting() const {
  vintor::JsonObjectPtr forced = Get<vintor::JsonObjectPtr>("forced");
  return forced ? std::make_shared<ABTestSetting>(forced) : nullptr;
}

ABTestConfigManager& ABTestConfigManager::Instance() {
  static ABTestConfigManager* instance = new ABTestConfigManager();
  return *instance;
}

ABTestConfigManager::ABTestConfigManager() : configFileName(PlatformDocument(RootKey)) { Load(); }

void ABTestConfigManager::Load() {
  vintor::JsonObjectPtr document = ReadCatalogueDocument(configFileName);
  std::optional<TestList> tests;
  try {
    tests = vintor::core::BaseModel::GetListFromArray(
        document, RootKey, [](const vintor::JsonObjectPtr& test) { return std::make_shared<ABTestConfig>(test); });
  } catch (const std::exception& error) {
    // The error ends here and leaves tests unset, so the list becomes null and GetABTestConfigs
    // tries to load again on its next call.
    vintor::QBDebug::LogError(std::string("the A/B tests are unreadable: ") + error.what());
  }
  _ABTestConfigs = tests ? std::make_shared<TestList>(std::move(*tests)) : nullptr;
  _onboardingConfig = nullptr;
  _onboardingLookedUp = false;
}

void ABTestConfigManager::Refresh() {
  Clear();
  Load();
}

void ABTestConfigManager::Clear() {
  // The pointer stays set, so GetABTestConfigs returns the emptied list and does not reload; that
  // takes Load or Refresh.
  if (_ABTestConfigs) _ABTestConfigs->clear();
  _onboardingConfig = nullptr;
  _onboardingLookedUp = false;
}

std::shared_ptr<ABTestConfigManager::TestList> ABTestConfigManager::GetABTestConfigs() {
  if (!_ABTestConfigs) Load();
  return _ABTestConfigs;
}

std::shared_ptr<ABTestConfig> ABTestConfigManager::OnboardingConfig() {
  if (!_onboardingLookedUp) {
    std::shared_ptr<TestList> tests = GetABTestConfigs();
    _onboardingConfig =
        tests ? vintor::Util::FirstOrDefault(*tests, [](const auto& test) { return test->Key() == "onboard"; }) : nullptr;
    // Kept apart from the pointer so that a missing test is remembered too, until Load or Clear.
    _onboardingLookedUp = true;
  }
  return _onboardingConfig;
}

std::optional<std::vector<std::shared_ptr<ABTestSetting>>> ABTestConfigManager::OnboardingSettings() {
  std::shared_ptr<ABTestConfig> test = Instance().OnboardingConfig();
  // No onboarding test gives none, while a test without variants gives an empty list, which still
  // starts a test in InitOnboardingTest.
  if (!test) return std::nullopt;
  return test->ABTestSettings();
}

}  // namespace quenbrook
