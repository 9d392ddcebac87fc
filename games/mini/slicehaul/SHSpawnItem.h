#pragma once
// An item lying on a Slicehaul generator plate: a pizza piece (one slice or two neighbouring
// ones, turned to the slots it covers) or a worm with its skeleton. A finger drags it through
// the UI camera; the participant plate it is held over is its drop target; let go there it
// asks the plate to take it, otherwise, or when refused, it glides back to its generator
// plate. The bot's moves end in the same placement step.
//
// Guarantees:
// - A drag starts only while the game lets pieces be dragged, with no more fingers down than
//   the mode allows (one against the bot, two between two people), on an item that nobody is
//   moving; an item dragged off the visible screen goes back at once.
// - The first plate entered stays the target until the item leaves it, so over two plates the
//   first one takes it.
// - Against the bot the player's pieces are refused on the bot's plates; worms are taken.
// - The pause's return step leaves an item that a plate has already taken where it is, so a
//   waiting worm stays on its plate and the generator record agrees.
// Main thread only; a scene component on the item's object (which carries its trigger boxes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/slicehaul/SHGameConstants.h"

namespace jollivo::slicehaul {

class SHGamePlayController;
class SHParticipantPizzaPlate;

class SHSpawnItem : public engine::Behaviour {
 public:
  static constexpr float kDraggedScale = 1.2f, kGlideBack = 0.2f, kBotGlide = 0.5f, kBotHandGlide = 0.55f;
  static constexpr int kDraggedDepth = 100, kRestingWormDepth = 11, kRestingPieceDepth = 2, kBotHandDepth = 7;
  static constexpr float kBiteScale = 60;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> mItemImage;
  std::vector<engine::Handle<engine::ui::Sprite>> mSpawnItemSprites;
  engine::Handle<engine::anim::SkeletonAnimation> mWormAnimation;
  std::vector<std::shared_ptr<const engine::anim::SkeletonData>> mWormSkeletonDataAsset;

  void InitializeSpawnItem(const std::string& itemId, SHPlatePosition platePos, SHSpawnItemType itemType);
  void PlaceSpawnItemInPlate(engine::GameObject& parentPlate, bool isPlacedByBot);
  // The return step; `plate` (may be null) is shown unselected once the item is back.
  void SetBackToInitialPos(SHParticipantPizzaPlate* plate);
  void ShowWormBiteAnimation(std::function<void(bool)> onBiteAnimComplete);
  void ShowSpawnItemDragAnimByBot(engine::GameObject& parentEle);
  bool CanPlacePizzaByParticipantIn(bool isPlacedByBot, const SHParticipantPizzaPlate& plate) const;
  void EnableDisableColliders(bool shouldEnable);
  std::shared_ptr<const engine::anim::SkeletonData> GetSkeletonDataAssetForWorm(const std::string& wormId) const;
  static float GetRotationforPizzaSlice(const std::string& itemId);

  const std::string& GetSpawnItemId() const { return mItemId; }
  SHPlatePosition GetGeneratedPizzaPlatePos() const { return mGeneratedPlatePosition; }
  SHSpawnItemType GetSpawnItemType() const { return mSpawnItemType; }
  bool IsItemBeignDragged() const { return mIsItemBeingDragged; }
  bool IsSpawnItemAlreadyPlacedInPlate() const { return mIsAlreadyPlacedInPlate; }
  void SetIsItemBeingDraggedByBot(bool value) { mIsItemBeingDragged = mIsItemBeingDraggedByBot = value; }
  SHParticipantPizzaPlate* Target() const;
  static bool isWithinBounds(float value) { return value >= 0 && value <= 1; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  // The touch listener's handlers and the pause's.
  void OnDragStart();
  void OnDrag();
  void OnDragEnd();
  void OnGamePaused();
  void AddDragListensers();
  void RemoveAllDragListeners();
  void LoadWormSkeletonAnimations();
  void SetSpriteDepths(int depth);
  void SetImageScale(float scale);
  void TakeTarget(engine::Collider2D& other);
  bool CanDragPizza() const;
  SHGamePlayController* Controller();

  std::string mItemId;
  SHSpawnItemType mSpawnItemType = SHSpawnItemType::ePizzaSlice;
  SHPlatePosition mGeneratedPlatePosition = SHPlatePosition::eLeftPlate;
  engine::Vector3 mInitialItemPos;
  engine::Transform* mOriginalParentEle = nullptr;
  engine::Handle<SHGamePlayController> mGamePlayController;
  bool mIsItemBeingDragged = false;
  bool mIsItemBeingDraggedByBot = false;
  bool mIsAlreadyPlacedInPlate = false;
  engine::Handle<SHParticipantPizzaPlate> mItemCurrentlyPlacedIn;
  engine::Event<>::Id dragStartId_ = 0, dragId_ = 0, dragEndId_ = 0;
  engine::anim::Tween glide_;
  common::HubSubscription<> paused_;
};

}  // namespace jollivo::slicehaul
