#pragma once
// The pickup schedule: fifteen anchors (three rows across the five lanes) and the manager that
// puts a pickup on one of them every few seconds, by the seconds left on the match clock.
//
// Guarantees:
// - StartSchedule runs the first step; each step places at most one pickup and schedules the
//   next by the first schedule step whose time is at most the seconds left (none: the last
//   rate stays). Without usable pickup catalogues the match runs without pickups.
// - The row favours a side that took heavy damage, then a side at or below a quarter of its
//   health; never more than two lanes hold a pickup. Draws go through engine::Random.
// Main thread.
//
//   spawner->StartSchedule();   // when the match clock starts
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace jollivo::lane {

namespace Hornclash {
class ConsumableConfig;
}
class HC_LaneScript;
class HC_PlayerScript;

class HC_SpawnPointScript : public engine::Behaviour {
 public:
  // Index 0 is lane 1.
  std::vector<engine::Handle<engine::GameObject>> OppSpawnPoint, CommonSpawnPoint, PlayerSpawnPoint;
  // The anchor of row 0 (red half), 1 (middle) or 2 (blue half) and lane index 0 to 4.
  engine::Handle<engine::GameObject> GetParentOfConsumable(int iPos, int iLane) const;
};

class HC_SpawnManagerScript : public engine::Behaviour {
 public:
  enum POS { TOP = 0, CET = 1, BOT = 2 };
  static constexpr int kMaxPickups = 2;
  static constexpr float kLowHealth = 0.25f;
  static constexpr float kPickupZ = 200;
  using PickupTemplate = std::function<engine::Handle<engine::GameObject>(engine::GameObject& anchor)>;

  std::vector<engine::Handle<HC_LaneScript>> listLanes;
  engine::Handle<HC_PlayerScript> myPlayer, oppPlayer;
  engine::Handle<HC_SpawnPointScript> spawnPoint;
  PickupTemplate pfb_Consumable;
  int iNextConsumablePlaceTime = 0;
  std::shared_ptr<Hornclash::ConsumableConfig> currConsumableConfig;

  void StartSchedule();
  void PlaceConsumableBaseOnTime();
  void AddConsumableRow();
  void AddConsumableInColBaseOnRowId(int iRowId);
  bool IsMassiveDamage(HC_PlayerScript& player) const;
  int NumberOfConsumablesPresent() const;
  bool IsConsumableAlreadyInLane(int iLaneNum) const;
  // True when no unit of the lane stands at the anchor (the name is kept as the bot knows it).
  bool IsBullPresentHere(const engine::GameObject& position, int iLaneNum) const;

 protected:
  void Awake() override;
};

}  // namespace jollivo::lane
