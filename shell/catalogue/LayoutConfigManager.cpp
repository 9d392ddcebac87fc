/*
 * Chooses which layout document is in use and passes a change on to the catalogues that depend on
 * it. The file name and option number are static, so they outlive any one catalogue instance.
 * LoadConfig sets the name before it refreshes anything, because ResourceName() is what tells a
 * catalogue which document to read.
 */
#include "shell/catalogue/LayoutConfigManager.h"

#include <algorithm>

#include "framework/UtilDevice.h"
#include "framework/UtilLists.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameLayoutManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/HomeTileManager.h"
#include "shell/catalogue/TutorialConfigManager.h"

namespace quenbrook {

std::string LayoutFields::JSONFileName() { return PlatformDocument("layout"); }

engine::Color LayoutConfig::BannerColor() const { return vintor::Util::GetColor(BannerColorHex()); }

std::string LayoutConfigManager::ResourceNameOf(std::int32_t option) {
  return LayoutFields::JSONFileName() + "_" + std::to_string(option);
}

std::string LayoutConfigManager::ResourceName() const {
  if (_fileName.empty()) {
    _LoadedOption = 1;
    _fileName = ResourceNameOf(1);
  }
  return _fileName;
}

void LayoutConfigManager::PostLoad() {
  std::shared_ptr<ItemList> items = Items();
  if (!items) return;
  std::stable_sort(items->begin(), items->end(), [](const auto& a, const auto& b) { return a->SortId() < b->SortId(); });
}

std::shared_ptr<LayoutConfig> LayoutConfigManager::GetLayoutConfig(const std::string& id) {
  // The entries are sorted, so of two with the same id the one with the lower sort position is
  // found.
  return vintor::Util::FirstOrDefault(Entries(), [&](const auto& entry) { return entry->ItemId() == id; });
}

void LayoutConfigManager::LoadConfig(std::int32_t option) {
  std::shared_ptr<LayoutConfigManager> current = Instance();
  std::shared_ptr<GameSettingsConfig> settings = GameSettingsManager::Settings();
  if (settings->ForceSingleOnboarding()) {
    // With layout 3 forced, a request for 1 loads 3, while a request for 3 returns before the name
    // or number changes.
    if (option == settings->ForcedLayoutOption()) return;
    option = settings->ForcedLayoutOption();
  }
  _fileName = ResourceNameOf(option);
  // The old catalogue re-reads the new document for whoever still holds it; the next
  // Instance() is a fresh one.
  current->Refresh();
  Instance();
  GameLayoutManager::Refresh();
  GameItemManager::Instance()->Refresh();
  HomeTileManager::Instance()->RefreshTiles();
  // Set last: while the refreshes above run, LoadedOption() still gives the earlier number.
  _LoadedOption = option;
}

void LayoutConfigManager::Reset() {
  Instance()->Clear();
  // Cleared after Instance(), which may itself fill in the name and number through ResourceName().
  // An empty name makes the next use start from layout 1.
  _fileName.clear();
  _LoadedOption = 0;
}

void LayoutConfigManager::SetupForCampaign() {
  TutorialConfigManager::Instance()->SetFTUEOption(2, nullptr);
  LoadConfig(2);
}

}  // namespace quenbrook
