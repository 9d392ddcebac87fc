#pragma once
// One of the six participant plates of a Slicehaul match: a pizza box with numbered slots
// (1 to the configured count, clockwise) that takes a piece when every slot it covers is free,
// completes a pizza when its last slot fills, scores for its owner and slides its box out and
// an empty one back in. A worm dropped on it eats slices after its bite, lowest slot first;
// on a plate without slices it waits and eats the next piece. Until a human has completed a
// pizza, a plate that took a piece shows a blinking hint of the pizza's shape after 5 s.
//
// Guarantees:
// - The plate refuses items while its box slides (from the completing slot until the empty
//   box is back) and while a worm bites; every slot is free again at once on completion.
// - At game over a box that is sliding out stays out.
// - At most one worm waits; a second goes back to its generator plate.
// The box's slide ends come from its animator's clip events (OnCompleteOfPizzaBoxSlideOutAnim,
// OnCompleteOfPizzaBoxSlideInAnim). Main thread only; a scene component.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/slicehaul/SHGameConstants.h"

namespace jollivo::slicehaul {

class SHGamePlayController;
class SHSpawnItem;

class SHParticipantPizzaPlate : public engine::Behaviour {
 public:
  static constexpr const char* kAppearTrigger = "showPizzaBoxAppearAnim";
  static constexpr const char* kDisappearTrigger = "showPizzaBoxDisappearAnim";
  static constexpr float kPlaceHolderDelay = 5;
  static constexpr float kHintAlpha = 0.15f, kHintPeakAlpha = 0.27f, kHintBlink = 0.3f;
  static constexpr float kSelectedScale = 1.2f, kWormScale = 0.6f, kWormLifeAfterBite = 2;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> mPizzaPlate;
  std::vector<engine::Handle<engine::GameObject>> mPizzaSlices;
  engine::Handle<engine::ui::Sprite> mParticipantOpenPlateColor, mParticipantClosePlateColor;
  engine::Handle<engine::GameObject> mOpenPlateHolder, mTutoPizzaHolder;
  engine::Handle<engine::anim::Animator> mPizzaBoxAnimator;

  void InitializePlateDetails(SHPlatePosition platePosition, common::JVParticipantType participantType);
  void PlacePizzaSliceInPlate(engine::GameObject& pizzaSliceObject, int32_t sliceId);
  void UpdateVacantPizzaSlots(int32_t pizzaId);
  void PlaceWormInPlate(SHSpawnItem& spawnItem);
  void ConsumePizzaByWorm();
  void ShowPizzaPlaceHolderAnim();
  void StopPizzaPlaceHolderTutoAnim();
  void OnCompleteOfPizzaBoxSlideOutAnim();
  void OnCompleteOfPizzaBoxSlideInAnim();
  void AddVacantPizzaSlotsToList(int32_t slotId);
  bool CheckCanPlacePizza(int32_t pizzaId) const;
  bool CheckCanPlaceWorm() const { return !mPresentWormIdInPlate.has_value(); }
  bool IsPizzaPlateInAnimationMode() const { return mIsPizzaPlateAnimating || mIsShowingWormBiteAnimation; }
  void ShowSelectDeselectPlateAnim(bool isPlateSelected);
  void CleanUpThePlateOnPizzaComplete();
  const std::vector<int32_t>& GetVacantPizzaSlots() const { return mVacantPizzaSlots; }
  common::JVParticipantType GetParticipantType() const { return mParticipantType; }
  SHPlatePosition GetPlatePosition() const { return mPlatePosition; }
  std::vector<int32_t> GetRequiredPizzaSliceCombinations() const;
  const std::optional<std::string>& GetPresentWormId() const { return mPresentWormIdInPlate; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // The plate counts for the human side of this match (both sides between two people).
  bool CountsForHuman() const;
  int32_t SlotCount() const;
  void FreeEverySlot();
  std::vector<engine::Handle<engine::ui::Sprite>> HintPictures() const;

  SHPlatePosition mPlatePosition = SHPlatePosition::eLeftPlate;
  common::JVParticipantType mParticipantType = common::JVParticipantType::eNone;
  std::vector<int32_t> mVacantPizzaSlots;
  engine::Handle<SHGamePlayController> mGamePlayController;
  std::optional<std::string> mPresentWormIdInPlate;
  engine::Handle<engine::GameObject> mPresentWormGOInPlate;
  bool mIsPizzaPlateAnimating = false;
  bool mHasStartedPlaceHolderTuto = false;
  bool mIsShowingWormBiteAnimation = false;
  common::HubSubscription<> stopHint_;
};

}  // namespace jollivo::slicehaul
