#include "games/lane/core/Consumables.h"

#include "framework/NumberText.h"

namespace jollivo::lane::Hornclash {

namespace {

std::vector<std::string> CommaList(const vintor::core::BaseModel& item, const char* key) {
  const std::string text = item.GetAsString(key);
  return text.empty() ? std::vector<std::string>{} : SplitAtCommas(text);
}

bool AllIntegers(const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces)
    if (!vintor::TryParseNumber<int32_t>(piece)) return false;
  return true;
}

}  // namespace

const std::vector<std::string>& ConsumableConfig::TimeIsGrts() {
  if (!times_) times_ = CommaList(*this, SpawnKey::TimeIsGrt);
  return *times_;
}

const std::vector<std::string>& ConsumableConfig::SpawnRates() {
  if (!rates_) rates_ = CommaList(*this, SpawnKey::SpawnRate);
  return *rates_;
}

const std::vector<SpawnObj>& ConsumableConfig::SpawnObjs() {
  if (!steps_.empty()) return steps_;
  const auto& times = TimeIsGrts();
  const auto& rates = SpawnRates();
  for (std::size_t i = 0; i < times.size(); ++i)
    steps_.push_back({vintor::TryParseNumber<int32_t>(times[i]).value_or(0),
                      i < rates.size() ? vintor::TryParseNumber<int32_t>(rates[i]).value_or(0) : 0});
  return steps_;
}

int NextRate(const std::vector<SpawnObj>& steps, int secondsLeft, int previous) {
  for (const SpawnObj& step : steps)
    if (secondsLeft >= step.time) return step.rate;
  return previous;
}

std::shared_ptr<Consumable> HC_ConsumableManager::GetConsumableByType(int type) {
  for (const auto& kind : AllConsumable())
    if (kind->Type() == type) return kind;
  return nullptr;
}

void HC_ConsumableManager::PostLoad() {
  std::shared_ptr<ItemList> items = Items();
  const ItemList all = items ? *items : ItemList{};
  loadErrors_ = CheckItems(ResourceName(), all, ConsumableKey::CONS_ID,
                           {{ConsumableKey::Reward, ValueKind::Int}, {ConsumableKey::Type, ValueKind::Int}});
  // The spawn manager draws both kinds.
  for (int type : {Consumable::kHealth, Consumable::kMana}) {
    bool found = false;
    for (const auto& kind : all) found = found || kind->Type() == type;
    if (!found)
      loadErrors_.push_back(LoadError(ResourceName(), "type " + std::to_string(type), ConsumableKey::Type, "no such kind"));
  }
}

std::shared_ptr<ConsumableConfig> HC_ConsumableConfigManager::GetConfig_1() {
  for (const auto& config : AllConsumable())
    if (config->ConfigId() == kMatchConfigId) return config;
  return nullptr;
}

void HC_ConsumableConfigManager::PostLoad() {
  std::shared_ptr<ItemList> items = Items();
  const ItemList all = items ? *items : ItemList{};
  loadErrors_ = CheckItems(ResourceName(), all, SpawnKey::ID,
                           {{SpawnKey::StartDelay, ValueKind::Int},
                            {SpawnKey::HealthLess, ValueKind::Int},
                            {SpawnKey::Inlast, ValueKind::Int},
                            {SpawnKey::Damage, ValueKind::Int}});
  std::shared_ptr<ConsumableConfig> match;
  for (const auto& config : all)
    if (!match && config->ConfigId() == kMatchConfigId) match = config;
  if (!match) {
    loadErrors_.push_back(LoadError(ResourceName(), kMatchConfigId, SpawnKey::ID, "no such item"));
    return;
  }
  const auto& times = match->TimeIsGrts();
  const auto& rates = match->SpawnRates();
  if (times.empty() || !AllIntegers(times))
    loadErrors_.push_back(LoadError(ResourceName(), kMatchConfigId, SpawnKey::TimeIsGrt,
                                    "\"" + match->GetAsString(SpawnKey::TimeIsGrt) + "\" is no list of integers"));
  if (!AllIntegers(rates))
    loadErrors_.push_back(LoadError(ResourceName(), kMatchConfigId, SpawnKey::SpawnRate,
                                    "\"" + match->GetAsString(SpawnKey::SpawnRate) + "\" is no list of integers"));
  else if (rates.size() < times.size())
    loadErrors_.push_back(LoadError(ResourceName(), kMatchConfigId, SpawnKey::SpawnRate,
                                    "fewer rates than \"" + std::string(SpawnKey::TimeIsGrt) + "\" entries"));
}

std::shared_ptr<LaneSpawn> HC_LaneSpawnTypeManager::GetById(const std::string& sID) {
  for (const auto& rule : AllItems())
    if (rule->LaneSpawnId() == sID) return rule;
  return nullptr;
}

void HC_LaneSpawnTypeManager::PostLoad() {
  std::shared_ptr<ItemList> items = Items();
  const ItemList all = items ? *items : ItemList{};
  loadErrors_ = CheckItems(ResourceName(), all, LaneSpawnSchema::LaneSpawnId,
                           {{LaneSpawnSchema::randomLane, ValueKind::Int},
                            {LaneSpawnSchema::playerLane, ValueKind::Int},
                            {LaneSpawnSchema::heaviestLane, ValueKind::Int},
                            {LaneSpawnSchema::lightestLane, ValueKind::Int},
                            {LaneSpawnSchema::pulseWeightDiff, ValueKind::Int},
                            {LaneSpawnSchema::minusWeightDiff, ValueKind::Int}});
}

}  // namespace jollivo::lane::Hornclash
