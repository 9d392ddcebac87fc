/*
 * Chooses a test variant and applies it. The base StartTest selects by forced group or stored id,
 * or else by a weighted draw, falls back to the control variant, then calls the
 * RefreshOnTestStatusChanged hook and logs the outcome. The getters read SelectedSetting, so
 * anything that depends on the choice has to run after it is made. FTUEABTest applies its choice
 * inside the hook, while OnboardABTest leaves the hook empty and applies its own once the base
 * call returns.
 */
#include "shell/catalogue/ABTest.h"

#include <algorithm>

#include "base/util/QBConstants.h"
#include "framework/LocalStorage.h"
#include "framework/UtilLists.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/catalogue/LayoutConfigManager.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "shell/screens/QBUIManager.h"
#include "shell/screens/TutorialService.h"

namespace quenbrook {

void ABTest::StartTest(const std::string& key, Settings testItems, std::int32_t forceOption) {
  StoredKey = key;
  TestItems = std::move(testItems);
  IsActive = true;
  SelectedSetting = nullptr;
  if (forceOption == -1) {
    std::optional<std::string> stored = StoredValue();
    if (!stored || stored->empty()) {
      // A negative weight counts as none rather than failing the whole draw.
      SelectedSetting = vintor::Util::GetWeightedRandom(
          TestItems, [](const auto& setting) { return std::max<std::int32_t>(0, setting->Distribution()); });
      // Only a drawn variant is stored. When the draw gives none, the control fallback below is
      // not saved, and the next unforced start draws again.
      if (SelectedSetting) {
        auto store = vintor::LocalStorage::Instance();
        store->SetString(StoredKey, SelectedSetting->Id());
        store->Save();
      }
    } else {
      SelectedSetting = vintor::Util::FirstOrDefault(TestItems, [&](const auto& setting) { return setting->Id() == *stored; });
    }
  } else {
    // With groups 1, 2, 2 and forceOption 2, the second entry is chosen. A stored id is neither
    // read nor changed.
    SelectedSetting =
        vintor::Util::FirstOrDefault(TestItems, [&](const auto& setting) { return setting->ABTestGroup() == forceOption; });
  }
  if (!SelectedSetting) {
    SelectedSetting = vintor::Util::FirstOrDefault(TestItems, [](const auto& setting) { return setting->IsControl(); });
  }
  // Runs before the logging because an override may replace SelectedSetting, as FTUEABTest does;
  // the event then names the variant in force.
  RefreshOnTestStatusChanged(true);
  // A variant whose group is 0 or negative is applied but not logged.
  if (SelectedSetting && ABTestGroup() >= 1 && IsActive) {
    GameAnalyticsEventTracker::Instance().LogABTest(QBConstants::ABTest_FTUE, SelectedSetting->Variant());
  }
}

void ABTest::StopTest() {
  // SelectedSetting is kept, so the getters go on answering from the chosen variant after the
  // stop.
  IsActive = false;
  RefreshOnTestStatusChanged(false);
}

std::int32_t ABTest::ABTestGroup() const { return SelectedSetting ? SelectedSetting->ABTestGroup() : 1; }
std::int32_t ABTest::FTUEOption() const { return SelectedSetting ? SelectedSetting->FTUEOption() : 1; }
std::int32_t ABTest::LayoutOption() const { return SelectedSetting ? SelectedSetting->LayoutOption() : 1; }
std::string ABTest::TestSettingType() const { return SelectedSetting ? SelectedSetting->Type() : "none"; }
std::string ABTest::VariantName() const { return SelectedSetting ? SelectedSetting->Variant() : "control"; }
bool ABTest::ShowAudioOnStart() const { return SelectedSetting ? SelectedSetting->ShowAudioOnStart() : true; }

std::optional<std::string> ABTest::ABTestGameCode() const {
  return SelectedSetting ? SelectedSetting->GameItemCode() : std::nullopt;
}

std::optional<std::string> ABTest::StoredValue() const {
  if (StoredKey.empty()) return std::nullopt;
  return vintor::LocalStorage::Instance()->GetStringOrDefault(StoredKey);
}

namespace {

// The screens may come up after the test has started (it starts while the splash runs).
void applyToScreens(const std::string& variation, const vintor::JsonObjectPtr& changes) {
  // Captured by value, since the callback may run after this function has returned.
  QBUIManager::WhenUp([variation, changes](QBUIManager& screens) {
    screens.UpdateOnboardingSettings(variation, changes, nullptr);
  });
  ui::TutorialService::WhenUp([](ui::TutorialService& tutorial) { tutorial.LoadTutorial(); });
}

}  // namespace

void FTUEABTest::RefreshOnTestStatusChanged(bool) {
  // Has to come first: FTUEOption and ABTestGroup below read the setting it selects.
  ForceHornclashOption();
  TutorialConfigManager::Instance()->SetFTUEOption(FTUEOption(), nullptr);
  LayoutConfigManager::LoadConfig(ABTestGroup());
  ui::TutorialService::WhenUp([](ui::TutorialService& tutorial) { tutorial.LoadTutorial(); });
}

void FTUEABTest::ForceHornclashOption() {
  _forcedOption = 1;
  // Discards what StartTest chose, though a drawn id stays stored. If no entry has group 1 this
  // stays null, and the getters give their defaults.
  SelectedSetting = nullptr;
  for (const auto& setting : TestItems)
    if (setting && setting->ABTestGroup() == _forcedOption) {
      SelectedSetting = setting;
      break;
    }
}

void OnboardABTest::StartTest(const std::string& key, Settings testItems, std::int32_t forceOption) {
  // The base call settles SelectedSetting, which every later step reads.
  ABTest::StartTest(key, std::move(testItems), forceOption);
  TutorialConfigManager::Instance()->SetFTUEOption(FTUEOption(), SelectedSetting ? SelectedSetting->FTUEChanges() : nullptr);
  LayoutConfigManager::LoadConfig(LayoutOption());
  applyToScreens(SelectedSetting ? SelectedSetting->OnboardingVariation() : "",
                 SelectedSetting ? SelectedSetting->OnboardingChanges() : nullptr);
}

void OnboardABTest::StopTest() {
  ABTest::StopTest();
  // Asks the manager rather than this test's own getters, which would still give the stopped
  // variant's options. The null drops that variant's tutorial changes.
  TutorialConfigManager::Instance()->SetFTUEOption(ABTestManager::FTUEOption(), nullptr);
  LayoutConfigManager::LoadConfig(ABTestManager::LayoutOption());
  ui::TutorialService::WhenUp([](ui::TutorialService& tutorial) { tutorial.LoadTutorial(); });
}

}  // namespace quenbrook
