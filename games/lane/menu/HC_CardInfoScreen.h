#pragma once
// The card-details popup: the card's picture, name, mana and description, and the stat rows
// its kind has (weight, damage and speed for a unit and the rocket, duration for the timed
// spells, none beyond mana for the UFO and the meteor rain). Spells sit on a shorter panel.
// Opened from a control it grows out of it. Main thread.
//
//   info->Show(CardManager::GetCardById("CDID_6"), engine::handleOf(slot));
#include <memory>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class Card;

class HC_CardInfoScreen : public engine::Behaviour {
 public:
  static constexpr int kUnitHeight = 580;
  static constexpr int kSpellHeight = 500;

  engine::Handle<engine::ui::Button> m_ClosedButton, m_OverlayButton;
  engine::Handle<engine::GameObject> manaObject, weightObject, damageObject, speedObject, durationObject;
  engine::Handle<engine::ui::Sprite> spr_BullIcon, sprt_Bg;
  engine::Handle<engine::ui::Label> lbl_Mana, lbl_Weight, lbl_Damage, lbl_Speed, lbl_Name, lbl_Duration;
  engine::Handle<engine::GameObject> descriptionObject_Unit, descriptionObject_Spell;
  engine::Handle<engine::ui::Label> lbl_Description_Unit, lbl_Description_Spell;

  // Fills the popup from `card`; with `origin` it grows from that control.
  void Show(const std::shared_ptr<Card>& card, engine::Handle<engine::GameObject> origin);
  void ClosedButtonOnTap(bool withSound);

 protected:
  void Start() override;

 private:
  vintor::WeakReceiver alive_;
};

// The popup, hidden, under `parent`, drawn from `depth` up.
engine::Handle<HC_CardInfoScreen> BuildCardInfoScreen(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
