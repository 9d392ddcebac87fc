#pragma once
// The layout index: the loaded layout's entries by item id, with the changes of the running
// A/B test and of a campaign applied to them. The entries are those of the layout catalogue,
// so a change made here is seen by every holder. Changes live in memory only: each layout
// load starts again from the document.
//
//   if (auto entry = GameLayoutManager::GetLayoutConfig(game->GetTileId())) ...
//
// Main thread.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/Json.h"
#include "shell/catalogue/LayoutConfig.h"

namespace quenbrook {

class GameLayoutManager {
 public:
  static GameLayoutManager& Instance();

  // The index rebuilt from the loaded layout; of two entries for one id the later wins.
  void Load();
  static std::shared_ptr<LayoutConfig> GetLayoutConfig(const std::string& id);
  // Load, then the running layout test's changes, then the campaign's.
  static void Refresh();
  // Item id to a table of key to value, set on the entries the index has; others skipped.
  static void UpdateLayout(const vintor::JsonObjectPtr& changes);
  // Puts the campaign's game first: sort -1 and a banner, as the forced onboarding's changes
  // say; changes that move other games are applied to those.
  static void SetCampaignBasedLayout(const std::string& campaignDeepLink);

 private:
  std::unordered_map<std::string, std::shared_ptr<LayoutConfig>> _configs;
};

}  // namespace quenbrook
