#pragma once
// One card of a side's hand, or the side's next-card preview. It shows the card's picture in
// the side's colour, its cost on a leaf, its damage and name, and a grey fill over the picture
// that empties as the owner's mana reaches the cost.
//
// Guarantees:
// - A hand slot is grey and covered by 1 - mana / cost while the owner cannot pay, full colour
//   and uncovered once it can; a cost of 0 or below is always paid, with no fill.
// - The shine plays once per card put in, when it first becomes affordable; a slot without
//   shine sprites never shows one.
// - The preview holds a new card back for 1.5 s (grey), then tells its callback about 0.7 s
//   later, and about every 0.7 s after that while it stays ready.
// Main thread.
//
//   slot->SetSlot(card, side->isBlueTeam);
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

class Card;
class HC_PlayerScript;

class HC_SlotScript : public engine::Behaviour {
 public:
  static constexpr float kPreviewWait = 1.5f;
  static constexpr float kReadyRepeat = 0.7f;
  static constexpr float kLift = 14;
  static constexpr float kShineSeconds = 0.55f;

  engine::Handle<HC_PlayerScript> hc_PlayerScript;
  bool isNextCardSlot = false;
  std::shared_ptr<Card> card;
  float fRequredMana = 5;
  float fNextCardsVisiableTime = kPreviewWait;
  bool isSelected = false;
  bool isPlayShine = true;
  engine::Vector3 v3CardPos{};
  std::function<void(bool)> _callBack;

  engine::Handle<engine::ui::Sprite> m_Card;
  engine::Handle<engine::GameObject> m_Leaf;
  engine::Handle<engine::ui::Label> lbl_Mana;
  engine::Handle<engine::ui::Sprite> m_Card_Filler;
  engine::Handle<engine::ui::Sprite> stpr_CardInfo, stpr_Damage_Icon, stpr_Arrow;
  engine::Handle<engine::ui::Label> lbl_Damage, lbl_Name;
  engine::Handle<engine::ui::Sprite> spr_CardShine;
  engine::Handle<engine::ui::FrameAnimation> ani_CardShine;

  void SetSlot(std::shared_ptr<Card> next, bool isBlueTeam);
  void SetEmpty();
  bool IsEmpty() const { return card == nullptr; }
  void SetSelected(bool bValues);
  bool GetSelected() const { return isSelected; }
  void SetDepth();
  void ResetDepth();
  void SetCallBack(std::function<void(bool)> callBack) { _callBack = std::move(callBack); }
  void SendCallBack();
  engine::Routine PlayShineAnim();
  void GameUpdate();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { GameUpdate(); }

 private:
  void ShowInfo(bool shown);
  void HideShine();
  void StartShine();
  void ApplyDepths(bool dragged);
};

}  // namespace jollivo::lane
