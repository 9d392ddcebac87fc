/*
 * Keeps a map from item id to layout entry and writes test and campaign changes straight into
 * those entries. The entries are shared with LayoutConfigManager, so a change reaches whoever
 * holds them. Refresh drives the order: Load indexes the entries again, then the running layout
 * test's changes go in unless a link forces a game, then the campaign's. The campaign step reads
 * GameItemOnboardSettings::ForcedOnboardSetting, so that must be set before Refresh for it to have
 * any effect.
 */
#include "shell/catalogue/GameLayoutManager.h"

#include <exception>

#include "engine/Log.h"
#include "framework/JsonText.h"
#include "framework/NumberText.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/catalogue/LayoutConfigManager.h"
#include "shell/social/DeeplinkManager.h"
#include "shell/catalogue/GameItemOnboardSettings.h"
#include "framework/QBDebug.h"

namespace quenbrook {

namespace {

// Takes a flag as a bool, a text or a number: true, "1" and 2 hold, while "TRUE", "yes", 0, null
// and objects don't.
bool truthOf(const vintor::JsonValue& value) {
  if (const bool* flag = value.getIf<bool>()) return *flag;
  if (const auto text = value.stringIf()) return *text == "true" || *text == "True" || *text == "1";
  if (value.isNumber()) return vintor::ParseNumber<double>(vintor::ValueText(value)) != 0;
  return false;
}

}  // namespace

// Load runs inside the static's initialiser, so it works on its own members; calling Instance()
// from there would re-enter the initialiser. The object is never deleted.
GameLayoutManager& GameLayoutManager::Instance() {
  static GameLayoutManager* instance = [] {
    auto* made = new GameLayoutManager();
    made->Load();
    return made;
  }();
  return *instance;
}

void GameLayoutManager::Load() {
  _configs.clear();
  for (const auto& entry : LayoutConfigManager::AllItems()) _configs[entry->ItemId()] = entry;
}

std::shared_ptr<LayoutConfig> GameLayoutManager::GetLayoutConfig(const std::string& id) {
  auto& configs = Instance()._configs;
  auto found = configs.find(id);
  return found == configs.end() ? nullptr : found->second;
}

void GameLayoutManager::Refresh() {
  Instance().Load();
  const std::string forcedGame = DeeplinkManager::Instance().ForcedOnboardedGameId();
  vintor::JsonObjectPtr changes = ABTestManager::LayoutChanges();
  // A forced game shuts the test's changes out, so the two sets never mix in one layout.
  if (ABTestManager::HasActiveTest() && ABTestManager::TestSettingType() == ABTestManager::LayoutType &&
      forcedGame.empty() && changes) {
    UpdateLayout(changes);
  }
  SetCampaignBasedLayout(forcedGame);
}

void GameLayoutManager::UpdateLayout(const vintor::JsonObjectPtr& changes) {
  if (!changes) return;
  for (const auto& [itemId, table] : *changes) {
    std::shared_ptr<LayoutConfig> entry = GetLayoutConfig(itemId);
    vintor::JsonObjectPtr values = table.object();
    if (!entry || !values) continue;
    // Only the keys named are written; the entry's other values stay as they were.
    for (const auto& [key, value] : *values) entry->Set(key, value);
  }
}

void GameLayoutManager::SetCampaignBasedLayout(const std::string& campaignDeepLink) {
  std::shared_ptr<ABTestSetting> forced = GameItemOnboardSettings::Instance().ForcedOnboardSetting;
  vintor::JsonObjectPtr changes = forced ? forced->LayoutChanges() : nullptr;
  if (campaignDeepLink.empty() || !changes) return;
  std::shared_ptr<LayoutConfig> campaign = GetLayoutConfig(campaignDeepLink);
  if (!campaign) return;
  for (const auto& [itemId, table] : *changes) {
    vintor::JsonObjectPtr values = table.object();
    const vintor::JsonValue* sortValue = values ? values->find(LayoutFields::SortId) : nullptr;
    if (!sortValue) continue;
    // The try sits inside the loop, so an exception costs this item only and the rest are still
    // applied.
    try {
      const auto sort = vintor::ParseNumber<std::int32_t>(vintor::ValueText(*sortValue));
      const vintor::JsonValue* bannerValue = values->find(LayoutFields::IsBannerTile);
      // A table without the banner key counts as false, and that false is written too, clearing a
      // banner the entry had.
      const bool banner = bannerValue && truthOf(*bannerValue);
      // With campaign game "a", a table for "b" with sort 3 gives "b" sort 3, while a table for
      // "a" with sort 5 gives "a" sort -1 and a banner.
      if (sort != 0 && itemId != campaignDeepLink) {
        if (std::shared_ptr<LayoutConfig> entry = GetLayoutConfig(itemId)) {
          entry->Set(LayoutFields::SortId, sort);
          entry->Set(LayoutFields::IsBannerTile, banner);
        }
      } else {
        campaign->Set(LayoutFields::ItemId, campaignDeepLink);
        campaign->Set(LayoutFields::SortId, -1);
        campaign->Set(LayoutFields::IsBannerTile, true);
      }
    } catch (const std::exception& error) {
      vintor::QBDebug::LogError("campaign layout change of \"" + itemId + "\" skipped: " + error.what());
    }
  }
}

}  // namespace quenbrook
