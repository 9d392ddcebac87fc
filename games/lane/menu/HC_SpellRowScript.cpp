/*
 * Shows one spell and changes its mana: SetRuleRow stores and draws the card, and the buttons
 * wired in Start call ChangeMana, which writes the new cost and shows the value read back.
 */
#include "games/lane/menu/HC_SpellRowScript.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "games/lane/core/Cards.h"

namespace jollivo::lane {

void HC_SpellRowScript::Start() {
  for (const auto& [button, by] : {std::pair{m_ManaIncButton, 1}, std::pair{m_ManaDecButton, -1}}) {
    if (!button) continue;
    button->gameObject().setActive(true);
    // A plain copy, since C++17 does not let a lambda capture a structured binding.
    const int step = by;
    button->onClick.add([this, step] { ChangeMana(step); });
  }
}

void HC_SpellRowScript::SetRuleRow(std::shared_ptr<Card> spell) {
  card = std::move(spell);
  if (!card) return;
  if (lbl_Mana) lbl_Mana->setText(std::to_string(card->Mana()));
  if (lbl_Details) lbl_Details->setText(card->Details().value_or(""));
  if (!spr_Icon) return;
  spr_Icon->setSpriteName(card->ImageGlow(true).value_or(""));
  if (const engine::ui::SpriteFrame* frame = spr_Icon->frame(); frame && frame->width > 0 && frame->height > 0) {
    // Fits the longer side to 100 and keeps the proportions: 200 by 150 becomes 100 by 75. Adding
    // 0.5 rounds to the nearest unit.
    const float scale = float(kIconSide) / float(std::max(frame->width, frame->height));
    spr_Icon->setSize(int(frame->width * scale + 0.5f), int(frame->height * scale + 0.5f));
  }
}

void HC_SpellRowScript::ChangeMana(int by) {
  if (!card) return;
  card->Mana(card->Mana() + by);
  if (lbl_Mana) lbl_Mana->setText(std::to_string(card->Mana()));
}

}  // namespace jollivo::lane
