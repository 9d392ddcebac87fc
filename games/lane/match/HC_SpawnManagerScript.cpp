/*
 * Runs a chain of delayed calls, each of which tries to place a pickup, asks the config for the
 * next delay and schedules itself again. The row comes from recent damage and health, the lane
 * from a random draw with a fallback scan. Occupancy is not stored anywhere: it is read from the
 * children of the anchors, so a pickup counts until it leaves its anchor. With no config the chain
 * does not start.
 */
#include "games/lane/match/HC_SpawnManagerScript.h"

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "games/lane/core/Consumables.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_Consumable.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_LaneScript.h"
#include "games/lane/match/HC_PlayerScript.h"

namespace jollivo::lane {

using Hornclash::HC_ConsumableConfigManager;
using Hornclash::HC_ConsumableManager;

// An unknown row or a lane outside the row's list gives an empty handle, so callers test the
// result instead of checking the indices first.
engine::Handle<engine::GameObject> HC_SpawnPointScript::GetParentOfConsumable(int iPos, int iLane) const {
  const std::vector<engine::Handle<engine::GameObject>>* row = iPos == 0   ? &OppSpawnPoint
                                                               : iPos == 1 ? &CommonSpawnPoint
                                                               : iPos == 2 ? &PlayerSpawnPoint
                                                                           : nullptr;
  if (!row || iLane < 0 || iLane >= int(row->size())) return {};
  return (*row)[iLane];
}

void HC_SpawnManagerScript::Awake() {
  registerOperation("PlaceConsumableBaseOnTime", &HC_SpawnManagerScript::PlaceConsumableBaseOnTime);
  // The load errors were logged as the documents loaded.
  if (HC_ConsumableManager::Usable() && HC_ConsumableConfigManager::Usable())
    currConsumableConfig = HC_ConsumableConfigManager::GetConfig_1();
}

void HC_SpawnManagerScript::StartSchedule() {
  if (!currConsumableConfig) {
    engine::logWarning("HC_SpawnManagerScript: no usable pickup config, the match runs without pickups");
    return;
  }
  PlaceConsumableBaseOnTime();
}

void HC_SpawnManagerScript::PlaceConsumableBaseOnTime() {
  // Drops a pending call, so running this directly cannot leave two chains going.
  cancelInvoke("PlaceConsumableBaseOnTime");
  if (!currConsumableConfig) return;
  AddConsumableRow();
  const auto manager = HC_InGameManager::Instance();
  const int secondsLeft = manager ? manager->iTimerValues : 0;
  // The last delay goes in as well, because it is what remains when no schedule step fits.
  iNextConsumablePlaceTime = Hornclash::NextRate(currConsumableConfig->SpawnObjs(), secondsLeft, iNextConsumablePlaceTime);
  invoke("PlaceConsumableBaseOnTime", float(iNextConsumablePlaceTime));
}

namespace {

// Health as a fraction, taken from the bar when there is one; a maximum of 0 gives 0 instead of a
// division by zero.
float HealthValue(const HC_PlayerScript& side) {
  if (side.healthBar) return side.healthBar->fillAmount();
  return side.fMaxHeath > 0 ? side.fCurrentHeath / side.fMaxHeath : 0;
}

}  // namespace

void HC_SpawnManagerScript::AddConsumableRow() {
  int row = CET;
  // This side is tested first, so when both took heavy damage the pickup goes to BOT.
  if (myPlayer && IsMassiveDamage(*myPlayer)) {
    row = BOT;
  } else if (oppPlayer && IsMassiveDamage(*oppPlayer)) {
    row = TOP;
  } else if (myPlayer && oppPlayer) {
    const float blue = HealthValue(*myPlayer), red = HealthValue(*oppPlayer);
    // Health matters only once a side is at 0.25 or less: 0.2 against 0.6 gives BOT, while 0.5
    // against 0.6 stays in the middle. Equal low values are settled by a draw.
    if (blue <= kLowHealth || red <= kLowHealth) {
      if (blue < red)
        row = BOT;
      else if (blue > red)
        row = TOP;
      else
        row = engine::Random::range(0, 100) % 2 == 1 ? BOT : TOP;
    }
  }
  AddConsumableInColBaseOnRowId(row);
}

bool HC_SpawnManagerScript::IsMassiveDamage(HC_PlayerScript& player) const {
  if (!currConsumableConfig) return false;
  // The window is in milliseconds: at 50,000,000 with 5 seconds it starts at 49,995,000. An entry
  // stamped exactly then is already too old.
  const int64_t windowStart = LocalTimeOfDayMillis() - int64_t(currConsumableConfig->InlastSecond()) * 1000;
  float sum = 0;
  for (auto it = player.dicDemage.begin(); it != player.dicDemage.end();) {
    if (it->first > windowStart) {
      sum += it->second;
      ++it;
    } else {
      // Expired entries are removed from the player's own log during the sum, so asking also trims
      // it; erase returns the next valid iterator.
      it = player.dicDemage.erase(it);
    }
  }
  return sum >= float(currConsumableConfig->Damage());
}

int HC_SpawnManagerScript::NumberOfConsumablesPresent() const {
  int count = 0;
  // Each lane adds 0 or 1, so this counts occupied lanes.
  for (int lane = 0; lane < int(listLanes.size()); ++lane) count += IsConsumableAlreadyInLane(lane);
  return count;
}

bool HC_SpawnManagerScript::IsConsumableAlreadyInLane(int iLaneNum) const {
  if (!spawnPoint) return false;
  for (int row : {TOP, CET, BOT}) {
    auto anchor = spawnPoint->GetParentOfConsumable(row, iLaneNum);
    if (anchor && anchor->transform().childCount() > 0) return true;
  }
  return false;
}

bool HC_SpawnManagerScript::IsBullPresentHere(const engine::GameObject& position, int iLaneNum) const {
  // An unknown lane counts as free of units.
  if (iLaneNum < 0 || iLaneNum >= int(listLanes.size()) || !listLanes[iLaneNum]) return true;
  const int p = int(position.transform().localPosition().y);
  for (const auto& unit : listLanes[iLaneNum]->listOfBullInLane) {
    if (!unit) continue;
    auto box = unit->getComponent<engine::BoxCollider>();
    if (!box) continue;
    const int h = int(box->size.y);
    const float y = unit->transform().localPosition().y;
    // With the anchor at y 100 and a box height of 40, a unit at 61 or 139 blocks the spot, while
    // 60 and 140 do not.
    if (y > float(p - h) && y < float(p + h)) return false;
  }
  return true;
}

void HC_SpawnManagerScript::AddConsumableInColBaseOnRowId(int iRowId) {
  if (!spawnPoint || NumberOfConsumablesPresent() >= kMaxPickups) return;
  auto usable = [&](int lane) {
    auto anchor = spawnPoint->GetParentOfConsumable(iRowId, lane);
    return anchor && anchor->transform().childCount() == 0 && !IsConsumableAlreadyInLane(lane) &&
           IsBullPresentHere(*anchor, lane);
  };
  // The drawn lane wins if it is usable; otherwise the lowest usable one is taken. If 3 is drawn
  // but blocked, and 0 is blocked too, lane 1 is tried next.
  int lane = engine::Random::range(0, 5);
  if (!usable(lane)) {
    lane = -1;
    for (int i = 0; i < 5 && lane < 0; ++i)
      if (usable(i)) lane = i;
  }
  if (lane < 0) return;
  auto kind = HC_ConsumableManager::GetConsumableByType(engine::Random::range(0, 2));
  auto anchor = spawnPoint->GetParentOfConsumable(iRowId, lane);
  if (!pfb_Consumable) return;
  // The template has to put the pickup under the anchor, since the occupancy checks look at the
  // anchor's children.
  engine::Handle<engine::GameObject> pickup = pfb_Consumable(*anchor);
  if (!pickup) return;
  pickup->transform().setLocalPosition({0, 0, kPickupZ});
  pickup->transform().setLocalScale({1, 1, 1});
  if (auto script = pickup->getComponent<HC_Consumable>()) script->SetConsumable(kind);
}

}  // namespace jollivo::lane
