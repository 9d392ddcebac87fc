#pragma once
// The bot's behaviours and the arenas' ladders of them: "Hornclash/BotBehaviour" (root
// "BotBehaviour") and "Hornclash/ArenaBehaviour" (root "ArenaBehaviour"); a newer copy in the
// data folder wins. Read-only, loaded on first use and kept for the run.
//
// Guarantees:
// - The tutorial matches play "TBB_001" (index 0) and "TBB_002" (index 1); any other match
//   climbs its arena's ladder by the player's win percentage, strictly above each step, unless
//   the test panel forces entry `iBotBehaviourIndex` of the arena's fixed list.
// - A chosen id the document lacks, or an arena without a ladder, is logged and the match
//   plays its ladder's first behaviour, else the document's first; a match gets no behaviour
//   only from a document that has none.
// - Loading checks both documents: no behaviours, a value that does not parse, or a ladder
//   whose steps are not integers or whose "botBehaviour" list is not one longer than its steps
//   is a load error naming document and item (LoadErrors()). No exception leaves a catalogue.
// - Card lists are read once per behaviour; entries that are not objects are skipped.
// Main thread.
//
//   if (auto behaviour = HC_BotBehaviourManager::GetByBaseOnWinRtio()) cards = behaviour->NormalCards();
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/lane/core/Cards.h"
#include "games/lane/core/CatalogueCheck.h"

namespace jollivo::lane {

struct BehaviourSchema {
  static constexpr const char* Id = "Id";
  static constexpr const char* name = "nm";
  static constexpr const char* strategy = "strategy";
  static constexpr const char* arenaType = "arenaType";
  static constexpr const char* normalCards = "normalCards";
  static constexpr const char* timeConditionCards = "timeConditionCards";
  static constexpr const char* secondsLeft = "secondsLeft";
  static constexpr const char* healthConditionCards = "healthConditionCards";
  static constexpr const char* towersDestoryed = "towersDestoryed";
  struct CardInfo {
    static constexpr const char* cardId = "cardId";
    static constexpr const char* spawnProbability = "spawnProbability";
    static constexpr const char* spawnTime = "spawnTime";
    static constexpr const char* laneSpawnType = "laneSpawnType";
  };
};

// The bot's copy of one card entry of its current card list.
struct CardBehaviour {
  std::string sCardId;
  float fSpawnProbability = 0;
  float fSpawnTime = 0;
  std::string sLaneSpawnType;
};

class BehaviourItem : public vintor::core::BaseModel, public std::enable_shared_from_this<BehaviourItem> {
 public:
  using CardList = std::vector<std::shared_ptr<CardInfo>>;
  using BaseModel::BaseModel;

  std::string BehaviourId() const { return GetString(BehaviourSchema::Id).value_or(""); }
  std::string Name() const { return GetAsString(BehaviourSchema::name); }
  int32_t Strategy() const { return GetInt(BehaviourSchema::strategy); }
  int32_t ArenaType() const { return GetInt(BehaviourSchema::arenaType); }
  float SecondsLeft() const { return GetFloat(BehaviourSchema::secondsLeft); }
  int32_t TowersDestoryed() const { return GetInt(BehaviourSchema::towersDestoryed); }
  const CardList& NormalCards() { return list(BehaviourSchema::normalCards, normal_); }
  const CardList& TimeCards() { return list(BehaviourSchema::timeConditionCards, time_); }
  const CardList& HealthConditionCards() { return list(BehaviourSchema::healthConditionCards, health_); }

 private:
  const CardList& list(const char* key, std::optional<CardList>& cache);
  std::optional<CardList> normal_, time_, health_;
};

class HC_BotBehaviourManager : public CheckedCatalogue<HC_BotBehaviourManager, BehaviourItem> {
 public:
  std::string ResourceName() const override { return "Hornclash/BotBehaviour"; }
  std::string RootKey() const override { return "BotBehaviour"; }

  static std::vector<std::shared_ptr<BehaviourItem>> AllItems() { return Entries(); }
  // Exact; none when no behaviour has the id.
  static std::shared_ptr<BehaviourItem> GetById(const std::string& sID);
  // The match's behaviour: the chosen one, else (logged) the fallback. `chosenId`, when
  // given, receives the id chosen before any fallback.
  static std::shared_ptr<BehaviourItem> GetByBaseOnWinRtio(std::string* chosenId = nullptr);
  // The fixed lists the test panel picks from, by arena.
  static const std::vector<std::string>& TestingList(const std::string& arenaId);

 protected:
  void PostLoad() override;
};

struct ArenaBehaviourSchema {
  static constexpr const char* Id = "Id";
  static constexpr const char* name = "nm";
  static constexpr const char* arenaId = "arenaId";
  static constexpr const char* winPercGreaterCSV = "winPercGreater";
  static constexpr const char* botBehaviourCSV = "botBehaviour";
};

class ArenaBehaviour : public vintor::core::BaseModel {
 public:
  using BaseModel::BaseModel;

  std::string arenaBehId() const { return GetString(ArenaBehaviourSchema::Id).value_or(""); }
  std::string name() const { return GetAsString(ArenaBehaviourSchema::name); }
  std::string arenaId() const { return GetString(ArenaBehaviourSchema::arenaId).value_or(""); }
  // Split at every comma, kept as they are; empty for an absent or empty value.
  const std::vector<std::string>& winPercGreaterCSV() { return list(ArenaBehaviourSchema::winPercGreaterCSV, steps_); }
  const std::vector<std::string>& botBehaviourCSV() { return list(ArenaBehaviourSchema::botBehaviourCSV, ids_); }

 private:
  const std::vector<std::string>& list(const char* key, std::optional<std::vector<std::string>>& cache);
  std::optional<std::vector<std::string>> steps_, ids_;
};

class HC_ArenaBehaviourManager : public CheckedCatalogue<HC_ArenaBehaviourManager, ArenaBehaviour> {
 public:
  std::string ResourceName() const override { return "Hornclash/ArenaBehaviour"; }
  std::string RootKey() const override { return "ArenaBehaviour"; }

  static std::vector<std::shared_ptr<ArenaBehaviour>> AllArenaBehaviours() { return Entries(); }
  static std::shared_ptr<ArenaBehaviour> GetArenaBehaviourByArenId(const std::string& arenaId);
  // The ladder's id for a win percentage; empty (logged) when the arena has no ladder.
  static std::string GetBotBehaviourIdByRatio(int iWinPer, const std::string& CurrentArenaId);

 protected:
  void PostLoad() override;
};

}  // namespace jollivo::lane
