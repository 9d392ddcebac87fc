#pragma once
// One spell's row of the rules screen: its icon, cost and details, and the plus and minus
// buttons that change its cost by 1, stored as the card's mana override (so the next match
// plays with it). The minus has no lower limit. Main thread.
//
//   row->SetRuleRow(CardManager::GetCardById("CDID_12"));
#include <memory>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::lane {

class Card;

class HC_SpellRowScript : public engine::Behaviour {
 public:
  static constexpr int kIconSide = 100;
  engine::Handle<engine::ui::Sprite> spr_Icon;
  engine::Handle<engine::ui::Label> lbl_Mana, lbl_Details;
  engine::Handle<engine::ui::Button> m_ManaIncButton, m_ManaDecButton;
  std::shared_ptr<Card> card;

  void SetRuleRow(std::shared_ptr<Card> spell);

 protected:
  void Start() override;

 private:
  void ChangeMana(int by);
};

}  // namespace jollivo::lane
