/*
 * Chooses the bot behaviour for a match and checks the two documents the choice rests on. The
 * choice runs from the tutorial index, a forced test entry or the arena's ladder to an id, then
 * from the id to a behaviour, with a fallback when the id finds nothing. Items parse their card
 * lists and comma-separated lists on first request and cache them, and the load checks already
 * make those requests. Load errors are only recorded, so the lookups must cope with faulty entries
 * themselves.
 */
#include "games/lane/core/BotBehaviour.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/Log.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"

namespace jollivo::lane {

using Hornclash::GameConfig;
using Hornclash::PlayerProfile;

namespace {

constexpr CheckedKey kCardEntryKeys[] = {{BehaviourSchema::CardInfo::spawnProbability, ValueKind::Float},
                                         {BehaviourSchema::CardInfo::spawnTime, ValueKind::Float}};

template <class U>
std::vector<std::shared_ptr<U>> itemsOf(const std::shared_ptr<std::vector<std::shared_ptr<U>>>& items) {
  return items ? *items : std::vector<std::shared_ptr<U>>{};
}

// The text must be an integer to its last character: "40%" gives none, as stoi stops after two of
// three characters. A leading space passes and a trailing one does not, which matters because list
// entries are not trimmed.
std::optional<int> AsInteger(const std::string& text) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

// Fills the given cache once, so the returned reference stays good as long as the item. An absent
// list is cached as empty and not looked up again.
const BehaviourItem::CardList& BehaviourItem::list(const char* key, std::optional<CardList>& cache) {
  if (cache) return *cache;
  // The cards get a weak link to their behaviour, because a shared one would form a cycle and
  // neither would be freed. shared_from_this needs the item to be owned by a shared_ptr already,
  // else it throws.
  std::weak_ptr<vintor::core::BaseModel> parent = shared_from_this();
  cache = GetModelListFromArray(key, [&parent](const vintor::JsonObjectPtr& entry) {
            return std::make_shared<CardInfo>(entry, parent);
          }).value_or(CardList{});
  return *cache;
}

std::shared_ptr<BehaviourItem> HC_BotBehaviourManager::GetById(const std::string& sID) {
  for (const auto& item : Entries())
    if (item->BehaviourId() == sID) return item;
  return nullptr;
}

// Every arena but the first two, an empty id included, gets the third list.
const std::vector<std::string>& HC_BotBehaviourManager::TestingList(const std::string& arenaId) {
  static const std::vector<std::string> first = {"BB_001", "BB_002", "BB_003", "BB_004", "BB_005"};
  static const std::vector<std::string> second = {"BB_006", "BB_007", "BB_008", "BB_009", "BB_010"};
  static const std::vector<std::string> other = {"BB_011", "BB_012", "BB_013", "BB_014", "BB_015"};
  return arenaId == "AR-001" ? first : arenaId == "AR-002" ? second : other;
}

std::shared_ptr<BehaviourItem> HC_BotBehaviourManager::GetByBaseOnWinRtio(std::string* chosenId) {
  std::string id;
  std::string arenaId;
  if (PlayerProfile::isTutorailMode()) {
    const int index = PlayerProfile::iTutorailIndex();
    // Any other tutorial index leaves the id empty, and the arena id stays empty in the tutorial
    // as well, so the choice is left to the fallback below.
    id = index == 0 ? "TBB_001" : index == 1 ? "TBB_002" : "";
    engine::logInfo("sID : " + id);
  } else {
    // The cast drops the fraction: a ratio of 0.456 counts as 45 percent.
    const int winRatio = int(PlayerProfile::WinRatio() * 100);
    engine::logInfo("iWinRatio : " + std::to_string(winRatio));
    auto arena = PlayerProfile::CurrentAreana();
    arenaId = arena ? arena->AreanaId() : "";
    // A negative index means nothing is forced and the ladder decides. An index past the end of
    // the fixed list, such as 5, gives an empty id and so the fallback.
    const int forced = GameConfig::iBotBehaviourIndex;
    if (forced < 0) {
      id = HC_ArenaBehaviourManager::GetBotBehaviourIdByRatio(winRatio, arenaId);
    } else {
      engine::logInfo("FOR TESTING ONLY");
      const auto& fixed = TestingList(arenaId);
      id = size_t(forced) < fixed.size() ? fixed[size_t(forced)] : "";
    }
  }
  if (chosenId) *chosenId = id;
  if (auto behaviour = GetById(id)) return behaviour;

  // The chosen id names nothing: the ladder's first behaviour, else the document's first.
  std::shared_ptr<BehaviourItem> fallback;
  if (auto ladder = HC_ArenaBehaviourManager::GetArenaBehaviourByArenId(arenaId); ladder && !ladder->botBehaviourCSV().empty())
    fallback = GetById(ladder->botBehaviourCSV().front());
  if (!fallback && !Entries().empty()) fallback = Entries().front();
  engine::logError("lane battle: no bot behaviour \"" + id + "\"; the bot plays " +
                   (fallback ? "\"" + fallback->BehaviourId() + "\"" : std::string("nothing")));
  return fallback;
}

void HC_BotBehaviourManager::PostLoad() {
  const auto items = itemsOf(Items());
  if (items.empty()) {
    loadErrors_ = {LoadError(ResourceName(), "(none)", RootKey(), "no behaviours")};
    return;
  }
  loadErrors_ = CheckItems(ResourceName(), items, BehaviourSchema::Id,
                           {{BehaviourSchema::strategy, ValueKind::Int},
                            {BehaviourSchema::arenaType, ValueKind::Int},
                            {BehaviourSchema::secondsLeft, ValueKind::Float},
                            {BehaviourSchema::towersDestoryed, ValueKind::Int}});
  // Runs after the item check, whose result is assigned over the error list; these errors are
  // appended to it.
  for (const auto& item : items)
    for (const auto* cards : {&item->NormalCards(), &item->TimeCards(), &item->HealthConditionCards()})
      for (const auto& entry : *cards)
        for (std::string& error : CheckItem(ResourceName(), item->BehaviourId(), *entry,
                                            {std::begin(kCardEntryKeys), std::end(kCardEntryKeys)}))
          loadErrors_.push_back(std::move(error));
}

const std::vector<std::string>& ArenaBehaviour::list(const char* key, std::optional<std::vector<std::string>>& cache) {
  if (cache) return *cache;
  const std::string text = GetString(key).value_or("");
  // An empty text must give no entries, not one empty entry: a ladder without steps is valid with
  // a single behaviour, and the count check relies on that.
  cache = text.empty() ? std::vector<std::string>{} : SplitAtCommas(text);
  return *cache;
}

std::shared_ptr<ArenaBehaviour> HC_ArenaBehaviourManager::GetArenaBehaviourByArenId(const std::string& arenaId) {
  for (const auto& item : Entries())
    if (item->arenaId() == arenaId) return item;
  return nullptr;
}

std::string HC_ArenaBehaviourManager::GetBotBehaviourIdByRatio(int iWinPer, const std::string& CurrentArenaId) {
  auto ladder = GetArenaBehaviourByArenId(CurrentArenaId);
  if (!ladder || ladder->botBehaviourCSV().empty()) {
    engine::logError("lane battle: no bot ladder for arena \"" + CurrentArenaId + "\"");
    return "";
  }
  const auto& ids = ladder->botBehaviourCSV();
  const auto& steps = ladder->winPercGreaterCSV();
  std::string answer = ids.front();
  // Each step passed moves the answer one id up. With ids A, B, C and steps 30, 60, a win
  // percentage of 30 gives A, 60 gives B and 61 gives C. The climb ends at the first step not
  // passed, so steps must ascend. An unreadable step also ends it, keeping the answer so far, and
  // the second bound protects against an id list that is too short.
  for (size_t i = 0; i < steps.size() && i + 1 < ids.size(); ++i) {
    const std::optional<int> step = AsInteger(steps[i]);
    if (!step || *step >= iWinPer) break;
    answer = ids[i + 1];
  }
  return answer;
}

void HC_ArenaBehaviourManager::PostLoad() {
  loadErrors_.clear();
  for (const auto& ladder : itemsOf(Items())) {
    // Errors name the ladder by its own id, or by its arena when it has none.
    const std::string item = ladder->arenaBehId().empty() ? ladder->arenaId() : ladder->arenaBehId();
    const auto& steps = ladder->winPercGreaterCSV();
    for (const std::string& step : steps)
      if (!AsInteger(step))
        loadErrors_.push_back(LoadError(ResourceName(), item, ArenaBehaviourSchema::winPercGreaterCSV,
                                        "step \"" + step + "\" is not an integer"));
    // The first id serves below all steps and each step adds one: two steps need three ids.
    if (ladder->botBehaviourCSV().size() != steps.size() + 1)
      loadErrors_.push_back(LoadError(ResourceName(), item, ArenaBehaviourSchema::botBehaviourCSV,
                                      std::to_string(ladder->botBehaviourCSV().size()) + " behaviours for " +
                                          std::to_string(steps.size()) + " steps; one more is needed"));
  }
}

}  // namespace jollivo::lane
