// The bot half of a side: its card lists, its turns and where it plays.
#include <algorithm>
#include <array>
#include <limits>

#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/UtilLists.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/Consumables.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/HC_SlotScript.h"

namespace jollivo::lane {

using engine::Handle;
using Hornclash::PlayerProfile;

namespace {

// The spells the bot reasons about, in the order it tries them.
constexpr std::array<const char*, 6> kBotSpells = {"CDID_8", "CDID_9", "CDID_12", "CDID_13", "CDID_6", "CDID_7"};

struct LeadWindow {
  const char* card;
  int floor;  // the lead must be greater
  int limit;  // and at most this
};
constexpr std::array<LeadWindow, 3> kLeadWindows = {{{"CDID_9", 0, 99}, {"CDID_12", 120, 199}, {"CDID_13", 65, 199}}};

bool TutorialMatch() { return PlayerProfile::isTutorailMode() && !MyGameManager::IsLoadedFromGameInvite(); }

bool MatchOver() { return HC_InGameManager::IsMatchOver(); }

// Both colours' weights as they stand now.
int Total(HC_LaneScript& lane) { return lane.getBlueTeamTotalWeight() + lane.getRedTeamTotalWeight(); }

const char* Flag(bool value) { return value ? "True" : "False"; }

bool Holds(const Handle<HC_SlotScript>& slot, const std::string& cardId) {
  return slot && slot->card && slot->card->CardId() == cardId;
}

}  // namespace

bool HC_PlayerScript::DealsBotCards() const {
  if (isBlueTeam || PlayerProfile::isLiveMode) return false;
  return PlayerProfile::isAIMode || (TutorialMatch() && PlayerProfile::iTutorailIndex() <= 1);
}

void HC_PlayerScript::CardsForAI(bool isNormal, bool isTimebase, bool isTowerDystroy) {
  engine::logInfo(std::string("CardsForAI >>>>>>>>>>") + Flag(isNormal) + " , " + Flag(isTimebase) + " , " +
                  Flag(isTowerDystroy));
  cards.clear();
  listCardBehaviour.clear();
  if (!behaviourItem) return;
  static const BehaviourItem::CardList none;
  const BehaviourItem::CardList& source = isNormal && !isTimebase && !isTowerDystroy   ? behaviourItem->NormalCards()
                                          : isTimebase && !isNormal && !isTowerDystroy ? behaviourItem->TimeCards()
                                          : isTowerDystroy && !isNormal && !isTimebase
                                              ? behaviourItem->HealthConditionCards()
                                              : none;
  for (const auto& entry : source) {
    const std::string id = entry->CardID().value_or("");
    auto card = CardManager::GetCardById(id);
    if (!card) {
      engine::logError("lane battle: bot behaviour \"" + behaviourItem->BehaviourId() + "\" names no card \"" + id +
                       "\"; skipped");
      continue;
    }
    cards.push_back(card);
    listCardBehaviour.push_back({id, entry->SpawnProbability(), entry->SpawnTime(), entry->LaneSpawnType().value_or("")});
  }
}

void HC_PlayerScript::CheckBotCardLists() {
  auto manager = HC_InGameManager::Instance();
  if (!behaviourItem || !manager || manager->isGameOver) return;
  const HC_PlayerScript* human = OtherSide();
  if (human && human->iCrownCollectCount == behaviourItem->TowersDestoryed()) {
    if (!isTowersDestoryed) {
      engine::logInfo(" << TowersDestoryed >>");
      CardsForAI(false, false, true);
      isTowersDestoryed = true;
    }
    return;
  }
  if (!isTowersDestoryed && !isTimerCondition && !manager->isOverTimeActive &&
      behaviourItem->SecondsLeft() >= float(manager->iTimerValues)) {
    engine::logInfo(" << Time Condition >>");
    CardsForAI(false, true, false);
    isTimerCondition = true;
  }
}

float HC_PlayerScript::GetsPawnTimeForBot(const std::string& cardId) const {
  for (const CardBehaviour& behaviour : listCardBehaviour)
    if (behaviour.sCardId == cardId) return behaviour.fSpawnTime;
  return 0;
}

engine::Routine HC_PlayerScript::PlayAITurn(float delay) {
  co_await engine::waitSeconds(delay);
  if (!isDeplayCard || isBlueTeam || MatchOver()) co_return;
  if (TutorialMatch()) PlayerProfile::goPlayerLastLane = 0;

  std::vector<Handle<HC_SlotScript>> held, power;
  for (const auto& slot : listSlots)
    if (slot && slot->card) {
      held.push_back(slot);
      if (slot->card->IsPowerCard()) power.push_back(slot);
    }
  const std::vector<Handle<HC_SlotScript>> shuffled = vintor::Util::Shuffle(held);
  selectedCrad = {};
  Handle<HC_LaneScript> lane;
  for (const char* spell : kBotSpells) lane = UseCard(lane, power, spell);
  const auto tapUntilSelected = [this, &shuffled](bool bullsOnly) {
    for (const auto& slot : shuffled) {
      if (!slot || !slot->card || (bullsOnly && slot->card->IsPowerCard())) continue;
      SlotCardOnTap(slot->gameObject());
      if (selectedCrad) return;
    }
  };
  if (power.size() <= 3 && !selectedCrad) tapUntilSelected(true);
  if (!selectedCrad) tapUntilSelected(false);

  co_await engine::waitSeconds(kTurnThinking);
  if (!lane) {
    lane = GetLaneSpawnLane();
    if (lane && !lane->IsStartPlaceEmpty(false, true))
      for (const auto& other : listLanes)
        if (other && other->IsStartPlaceEmpty(false, false)) {
          lane = other;
          break;
        }
  }
  if (lane) LaneOnTap(lane->gameObject());

  const float next = !TutorialMatch()                     ? engine::Random::range(1.5f, 5.5f)
                     : PlayerProfile::iTutorailIndex() == 0 ? engine::Random::range(5.0f, 8.0f)
                                                            : engine::Random::range(4.0f, 7.5f);
  startRoutine(PlayAITurn(next), "PlayAITurn");
}

Handle<HC_LaneScript> HC_PlayerScript::UseCard(Handle<HC_LaneScript> goLane,
                                               const std::vector<Handle<HC_SlotScript>>& tempPowerCardList,
                                               const std::string& cardID) {
  Handle<HC_SlotScript> slot;
  for (const auto& candidate : tempPowerCardList)
    if (Holds(candidate, cardID)) {
      slot = candidate;
      break;
    }
  const bool known = std::find(kBotSpells.begin(), kBotSpells.end(), cardID) != kBotSpells.end();
  if (!slot || !known) return goLane;
  if (cardID == "CDID_7") m_dragEndPositionY = engine::Random::range(0.4f, 0.5f);
  Handle<HC_LaneScript> found = LaneForSpell(cardID);
  Handle<HC_LaneScript> result = goLane;
  if (cardID == "CDID_8") {
    result = found;
    if (found) SlotCardOnTap(slot->gameObject());
  } else if (cardID == "CDID_6") {
    // The rocket is picked up whether or not a lane calls for it; a later step gives it one.
    SlotCardOnTap(slot->gameObject());
    if (found) result = found;
  } else if (found) {
    SlotCardOnTap(slot->gameObject());
    result = found;
  }
  return selectedCrad ? result : Handle<HC_LaneScript>{};
}

Handle<HC_LaneScript> HC_PlayerScript::LaneForSpell(const std::string& cardID) {
  Handle<HC_LaneScript> best;
  int bestValue = std::numeric_limits<int>::min();
  const auto consider = [&best, &bestValue](const Handle<HC_LaneScript>& lane, int value) {
    if (value > bestValue) best = lane, bestValue = value;
  };
  for (const auto& lane : listLanes) {
    if (!lane) continue;
    const int lead = lane->getBlueTeamTotalWeight() - lane->getRedTeamTotalWeight();
    if (cardID == "CDID_8") {
      if (lane->IsLaneAvailable(false)) consider(lane, lane->NumberOfBullsInLane(false));
    } else if (cardID == "CDID_6") {
      const int red = lane->getRedTeamTotalWeight();
      if (lane->CanPlacePowerCardOnThatLaneForAI() && red > 0) consider(lane, red);
    } else if (cardID == "CDID_7") {
      const float y = lane->transform().inverseTransformPoint({0, m_dragEndPositionY, 0}).y;
      const int blue = lane->getBlueTeamTotalWeight();
      if (lane->IsLaneAvailable(false) && lane->IsDragEndPlaceEmpty(false, y, false) && blue > 0) consider(lane, blue);
    } else {
      for (const LeadWindow& window : kLeadWindows)
        if (cardID == window.card && lane->IsLaneAvailable(false) && lead > window.floor && lead <= window.limit)
          consider(lane, lead);
    }
  }
  // The energizer wants a lane where the bot already has two bulls to speed up.
  if (cardID == "CDID_8" && bestValue < 2) return {};
  return best;
}

Handle<HC_LaneScript> HC_PlayerScript::RandomBotLane() const {
  if (listLanes.empty()) return {};
  // Kept as designed: the last lane is never drawn.
  const int index = engine::Random::range(0, int(listLanes.size()) - 1);
  return listLanes[size_t(index)];
}

Handle<HC_LaneScript> HC_PlayerScript::GetLaneSpawnLane() {
  if (!selectedCrad || !selectedCrad->card) return RandomBotLane();
  const std::string cardId = selectedCrad->card->CardId();
  std::string ruleId;
  for (const CardBehaviour& behaviour : listCardBehaviour)
    if (behaviour.sCardId == cardId) {
      ruleId = behaviour.sLaneSpawnType;
      break;
    }
  auto rule = Hornclash::HC_LaneSpawnTypeManager::GetById(ruleId);
  if (!rule) return RandomBotLane();
  if (rule->randomLane() != 0 || rule->playerLane() != 0) {
    const int r = engine::Random::range(0, 100);
    const int last = PlayerProfile::goPlayerLastLane;
    if (last >= 1 && last <= int(listLanes.size()) && r <= rule->playerLane()) return listLanes[size_t(last - 1)];
    return RandomBotLane();
  }
  // Each rule scores the lanes; `lastOfEqual` keeps the last of equal scores, else the first.
  const auto pick = [this](auto score, bool lastOfEqual) {
    Handle<HC_LaneScript> best;
    int bestValue = 0;
    for (const auto& lane : listLanes) {
      if (!lane) continue;
      const int value = score(*lane);
      if (!best || value > bestValue || (lastOfEqual && value == bestValue)) best = lane, bestValue = value;
    }
    return best;
  };
  if (rule->heaviestLane() != 0) return pick([](HC_LaneScript& lane) { return Total(lane); }, true);
  if (rule->lightestLane() != 0) return pick([](HC_LaneScript& lane) { return -Total(lane); }, false);
  if (rule->pulseWeightDiff() != 0)
    return pick([](HC_LaneScript& lane) { return lane.getRedTeamTotalWeight() - lane.getBlueTeamTotalWeight(); }, false);
  if (rule->minusWeightDiff() != 0)
    return pick([](HC_LaneScript& lane) { return lane.getBlueTeamTotalWeight() - lane.getRedTeamTotalWeight(); }, false);
  return RandomBotLane();
}

engine::Routine HC_PlayerScript::PlaceCardOnLane_AI(float delay, Handle<HC_SlotScript> slot, Handle<HC_LaneScript> lane,
                                                    int64_t lTimeStamp) {
  co_await engine::waitSeconds(delay);
  // A lane whose tower fell meanwhile takes nothing: the card stays and no mana is spent.
  if (!lane || lane->isBlockLane || MatchOver()) co_return;
  PlaceCardOnLane(slot, lane, lTimeStamp);
}

}  // namespace jollivo::lane
