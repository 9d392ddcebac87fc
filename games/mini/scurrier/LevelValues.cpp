/*
 * Turns a level's comma-separated pattern text into colour numbers and keeps, for each ring size,
 * the ids whose patterns can fill that ring. The list for a size is worked out on its first
 * request and handed back as it stands afterwards. Loading the catalogue empties these lists and
 * works out the one for the shipped ring, so a bad level is logged at load and not when a match
 * draws it.
 */
#include "games/mini/scurrier/LevelValues.h"

#include "engine/Log.h"
#include "framework/NumberText.h"
#include "games/mini/scurrier/ScurrierScene.h"
#include "framework/QBDebug.h"

namespace jollivo::scurrier {

const std::vector<std::string>& LevelValues::Pattern() {
  _LevelPattern.clear();
  const std::string text = LevelPattern();
  std::string::size_type from = 0;
  // The piece after the last comma is kept even when it is empty, so "0,1," gives three pieces and
  // a text without a comma gives one.
  for (;;) {
    const std::string::size_type comma = text.find(',', from);
    _LevelPattern.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return _LevelPattern;
}

std::optional<std::vector<int>> LevelValues::Colours(int arcCount) {
  const std::vector<std::string>& pieces = Pattern();
  // This test also keeps pieces[i] below within bounds.
  if (static_cast<int>(pieces.size()) < arcCount) return std::nullopt;
  std::vector<int> colours;
  for (int i = 0; i < arcCount; ++i) {
    std::optional<int32_t> colour = vintor::TryParseNumber<int32_t>(pieces[i]);
    if (!colour || *colour < 0 || *colour > 2) return std::nullopt;
    colours.push_back(*colour);
  }
  return colours;
}

std::shared_ptr<LevelValues> LevelValuesManager::ItemConverter(const vintor::JsonObjectPtr& entry) {
  return std::make_shared<LevelValues>(entry);
}

std::shared_ptr<LevelValues> LevelValuesManager::GetLevelByID(int32_t id) {
  std::shared_ptr<ItemList> items = Items();
  if (!items) return nullptr;
  for (const auto& level : *items)
    if (level->ID() == id) return level;
  return nullptr;
}

const std::vector<int>& LevelValuesManager::UsableLevelIds(int arcCount) {
  // The entry is made before the levels are checked, so a size with no usable level is remembered
  // too and its errors are not logged again. Adding other sizes leaves a returned reference valid;
  // the clear in PostLoad does not.
  auto [it, fresh] = usable_.try_emplace(arcCount);
  if (!fresh) return it->second;
  for (int id = kFirstLevelId; id <= kLastLevelId; ++id) {
    std::shared_ptr<LevelValues> level = GetLevelByID(id);
    if (!level) {
      vintor::QBDebug::LogError("Scurrier: no level " + std::to_string(id) + " in the level catalogue");
    } else if (!level->Colours(arcCount)) {
      vintor::QBDebug::LogError("Scurrier: level " + std::to_string(id) + " has no colour pattern for " +
                       std::to_string(arcCount) + " arcs: \"" + level->LevelPattern() + "\"");
    } else {
      it->second.push_back(id);
    }
  }
  return it->second;
}

void LevelValuesManager::PostLoad() {
  usable_.clear();
  UsableLevelIds(kRingArcCount);
}

}  // namespace jollivo::scurrier
