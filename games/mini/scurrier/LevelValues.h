#pragma once
// The game's levels: colour patterns for the ring of arcs, read from one shipped catalogue
// ("ScurrierRun/LevelValues", root "LevelValues"; a newer copy in the data folder wins).
//
// Guarantees: GetLevelByID gives the first level in document order with that id. Pattern
// splits the text at every comma and nowhere else, so blanks stay inside the pieces.
// UsableLevelIds checks the levels a match may draw (ids 0 to 4, the first level of each id)
// once per ring size: a missing id, a pattern shorter than the ring or a piece within the
// ring's length that is not a colour number (0, 1 or 2, blanks around it allowed) is logged
// once and never drawn; pieces beyond the ring are not read. Main thread.
//
//   for (int id : LevelValuesManager::Instance()->UsableLevelIds(16)) ...
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/catalogue/Catalogue.h"

namespace jollivo::scurrier {

struct LevelKeyString {
  static constexpr const char* Id = "Id";
  static constexpr const char* speedFactor = "Speed";
  static constexpr const char* levelPattern = "Pattern";
};

class LevelValues : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  int32_t ID() const { return GetInt(LevelKeyString::Id); }
  int32_t Speed() const { return GetInt(LevelKeyString::speedFactor); }  // read by no rule of the match
  std::string LevelPattern() const { return GetAsString(LevelKeyString::levelPattern); }
  // Worked out again at each read.
  const std::vector<std::string>& Pattern();
  // The colour numbers of the first `arcCount` pieces; none when the pattern is shorter or a
  // piece among them is not a colour number.
  std::optional<std::vector<int>> Colours(int arcCount);

 private:
  std::vector<std::string> _LevelPattern;
};

class LevelValuesManager : public quenbrook::Catalogue<LevelValuesManager, LevelValues> {
 public:
  // The ids a match draws its level from.
  static constexpr int kFirstLevelId = 0;
  static constexpr int kLastLevelId = 4;

  std::string ResourceName() const override { return "ScurrierRun/LevelValues"; }
  std::string RootKey() const override { return "LevelValues"; }
  std::shared_ptr<LevelValues> ItemConverter(const vintor::JsonObjectPtr& entry) override;

  static std::vector<std::shared_ptr<LevelValues>> AllLevels() { return Entries(); }
  std::shared_ptr<LevelValues> GetLevelByID(int32_t id);
  // In id order; empty when no level is usable.
  const std::vector<int>& UsableLevelIds(int arcCount);

 protected:
  // Checks the levels against the shipped ring as soon as the catalogue is read.
  void PostLoad() override;

 private:
  std::map<int, std::vector<int>> usable_;  // per ring size
};

}  // namespace jollivo::scurrier
