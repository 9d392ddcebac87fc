#include "games/lane/core/Config.h"

#include "framework/NumberText.h"
#include "games/lane/core/CatalogueCheck.h"

namespace jollivo::lane::Hornclash {

const std::optional<std::vector<std::string>>& Config::TowerHealthList() {
  if (towersRead_) return towers_;
  const std::string text = GetAsString(ConfigSchema::towerHealthCSV);
  if (text.empty()) return towers_;
  towersRead_ = true;
  towers_ = SplitAtCommas(text);
  return towers_;
}

std::shared_ptr<Config> ConfigManager::GetConfig_1() {
  // Read in place, not through a copy of the list: a match asks every frame.
  const std::shared_ptr<ItemList> items = Instance()->Items();
  if (items)
    for (const std::shared_ptr<Config>& config : *items)
      if (config->ConfigId() == kMatchConfigId) return config;
  return nullptr;
}

void ConfigManager::PostLoad() {
  std::shared_ptr<ItemList> items = Items();
  const ItemList all = items ? *items : ItemList{};
  loadErrors_ = CheckItems(ResourceName(), all, ConfigSchema::Id,
                           {{ConfigSchema::waitingTimeToSpawnBull, ValueKind::Float},
                            {ConfigSchema::timeToFillFullMana, ValueKind::Float},
                            {ConfigSchema::playerHealth, ValueKind::Float},
                            {ConfigSchema::manaGenRateIncByBaseHlth, ValueKind::Float},
                            {ConfigSchema::manaGenRateIncAtPlrHlthLess, ValueKind::Float},
                            {ConfigSchema::manaGenRateIncByBaseTime, ValueKind::Float},
                            {ConfigSchema::manaGenRateIncAfterTime, ValueKind::Int},
                            {ConfigSchema::gamePlayTime, ValueKind::Int},
                            {ConfigSchema::overTime, ValueKind::Int},
                            {ConfigSchema::boosterManaTime, ValueKind::Int},
                            {ConfigSchema::boosterManaGenRateIncBy, ValueKind::Float},
                            {ConfigSchema::defaultManaSlotFill, ValueKind::Int}});
  std::shared_ptr<Config> match;
  for (const std::shared_ptr<Config>& config : all)
    if (!match && config->ConfigId() == kMatchConfigId) match = config;
  if (!match) {
    loadErrors_.push_back(LoadError(ResourceName(), kMatchConfigId, ConfigSchema::Id, "no such item"));
    return;
  }
  // The match reads the first three towers as integers without checking.
  const auto& towers = match->TowerHealthList();
  int integers = 0;
  for (std::size_t i = 0; towers && i < towers->size() && i < 3; ++i)
    if (vintor::TryParseNumber<int32_t>((*towers)[i])) ++integers;
  if (integers < 3)
    loadErrors_.push_back(LoadError(ResourceName(), kMatchConfigId, ConfigSchema::towerHealthCSV,
                                    "\"" + match->GetAsString(ConfigSchema::towerHealthCSV) +
                                        "\" holds fewer than three integers"));
}

}  // namespace jollivo::lane::Hornclash
