#pragma once
// One of the five lanes: what was played on it, where new units are put down, whether a side
// may place there, the push weight where the two colours meet and the periodic push of the
// heavier chain, and the lane's hints (spawn arrow, no-more-space badge, damage numbers).
//
// Guarantees:
// - A spawn place (x 0, y twice its marker's local y) is taken while any unit lies strictly
//   within 50 of it; a blocked lane is taken for every side and places nothing.
// - The colours touch when the blue front edge + 3 reaches the red front edge. The push weight
//   of a colour is the sum of its chain's forces, each cut to a whole number; a "CDID_9" unit
//   makes no front and counts in no chain, yet takes spawn places.
// - A push needs contact, two or more units in the pushing chain and a weight strictly above
//   the other colour's; it multiplies each collected unit's force by 1.6 for 1.3 s.
// - Units are named "Blue" or "Red" followed by the count of the list before them (destroyed
//   entries counted until the next placement drops them).
// Main thread.
//
//   if (lane->IsLaneAvailable(true) && lane->IsStartPlaceEmpty(true, true)) lane->AddBullInLane(card, true, stamp);
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

class Card;
class HC_BullScript;

class HC_LaneScript : public engine::Behaviour {
 public:
  static constexpr float kSpawnClearance = 50;
  static constexpr float kContactGap = 3;
  static constexpr float kPushFactor = 1.6f;
  static constexpr float kPushSeconds = 1.3f;
  static constexpr float kObjectZ = 200;
  // The unit template, made under the lane.
  using UnitTemplate = std::function<engine::Handle<engine::GameObject>(engine::GameObject& lane, const std::string& name)>;

  int iLaneId = 0;
  std::vector<engine::Handle<engine::GameObject>> listOfBullInLane;
  int iBlueTeamWeight = 0, iRedTeamWeight = 0;
  float fBlueFrontPosY = 0, fRedFrontPosY = 0;
  float dragEndPositionY = 0.5f;
  float oppostionDragEndY = 0;
  int blueSideBlock = 0, redSideBlock = 0;
  bool isBlockLane = false;
  std::vector<engine::Handle<engine::GameObject>> listOfBullNeedToPush;
  bool isCollectPushingBull = false;
  bool bPushingTeam = true;
  int iDamageTextDepth = 10;
  // A strike of kHeavyDamage flashes red, its flash reaching kFarFlashReach in from the lane's
  // end; any other flashes white, kNearFlashReach in.
  static constexpr int kHeavyDamage = 9;
  static constexpr int kFarFlashReach = 200;
  static constexpr int kNearFlashReach = 100;
  UnitTemplate pfb_Bull;
  engine::Handle<engine::GameObject> tr_MyCollider, tr_OppCollider;
  engine::Handle<engine::GameObject> m_Arrow, tr_WeightBg, m_NoMoreSpaceBg, m_LaneDestroyBg;
  engine::Handle<engine::ui::Label> lbl_MyWeight, lbl_OppWeight;
  engine::Handle<engine::GameObject> m_MyDamageHeightLight, m_OppDamageHeightLight;
  // The lane's own picture: its height is what a meteor rain measures its strikes by.
  engine::Handle<engine::ui::Sprite> spr_Lane;
  // Shown while a freeze potion holds the lane.
  engine::Handle<engine::ui::Sprite> spr_Freeze;
  // The push weights of the last measurement.
  int iBluePushWeight = 0, iRedPushWeight = 0;
  bool isInContact = false;

  void AddBullInLane(const std::shared_ptr<Card>& card, bool isBlueTeam, int64_t lTimeToPlacecard);
  bool IsStartPlaceEmpty(bool isBlueTeam, bool isNeedToShowNoMoreSpace);
  bool IsDragEndPlaceEmpty(bool isBlueTeam, float position, bool showPopoup);
  bool IsLaneAvailable(bool isBlueTeam);
  bool CanPlacePowerCardOnThatLaneForAI();
  int NumberOfBullsInLane(bool isBlueTeam) const;
  int getBlueTeamTotalWeight();
  int getRedTeamTotalWeight();
  int getTotalWeight() const { return iBlueTeamWeight + iRedTeamWeight; }
  void CalculateTheWeight();
  void UpdateWeight();
  void BlockLane();
  void DestroyAllBulls();
  void DamageTextAnim(bool isBlueTeam, int iDamage);
  void SmartLanePush();
  void PlayLaneDestroy();
  float SpawnY(bool isBlueTeam) const;
  // Both halves' highlights pulsing (alpha 0 to 1 and back over 0.2 s) or hidden.
  void LightLane(bool on);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine StartPushBull(bool pushingTeam);
  engine::Routine DisplayArrow(bool isBlueTeam, float fDelay);
  engine::Routine ShowNoMoreSpace(bool isBlueTeam);
  engine::Routine DamageNumber(bool isBlueTeam, int iDamage);
  bool PlaceTaken(float y) const;
  void UnBlockLane();
  std::vector<HC_BullScript*> LiveUnits() const;

};

}  // namespace jollivo::lane
