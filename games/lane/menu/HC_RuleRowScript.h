#pragma once
// One unit's row of the rules screen, and its tuning panel: the card's icon, mana, weight,
// damage, force and rage factor, each with a plus and a minus button that stores the changed
// value at once as the card's override (so every later match on the device plays with it) and
// then shows the value read back. Only the rage factor has a floor: a decrease that reaches 0
// or below leaves 0. Main thread.
//
//   row->SetRuleRow(CardManager::GetCardById("CDID_3"));
#include <memory>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

class Card;

class HC_RuleRowScript : public engine::Behaviour {
 public:
  static constexpr int kIconSide = 100;
  static constexpr float kRageStep = 0.05f;
  engine::Handle<engine::ui::Sprite> spr_Icon;
  engine::Handle<engine::ui::Label> lbl_Mana, lbl_Weight, lbl_Damage, lbl_Speed, lbl_RageIncFactor;
  engine::Handle<engine::ui::Button> m_ManaIncButton, m_ManaDecButton, m_WeightIncButton, m_WeightDecButton,
      m_DamageIncButton, m_DamageDecButton, m_SpeedIncButton, m_SpeedDecButton, m_RageIncButton, m_RageDecButton;
  std::shared_ptr<Card> card;

  void SetRuleRow(std::shared_ptr<Card> rowCard);

  void ManaIncButtonOnTap();
  void ManaDecButtonOnTap();
  void WeightIncButtonOnTap();
  void WeightDecButtonOnTap();
  void DamageIncButtonOnTap();
  void DamageDecButtonOnTap();
  void SpeedIncButtonOnTap();
  void SpeedDecButtonOnTap();
  void RageIncButtonOnTap();
  void RageDecButtonOnTap();

 protected:
  void Start() override;

 private:
  void ShowValues();
  void Tune(void (*change)(const Card&));
};

}  // namespace jollivo::lane
