/*
 * Draws one card's numbers and lets taps change them. SetRuleRow hands the row its card and draws
 * it, and Start connects the plus and minus buttons to their handlers. Each handler gives Tune a
 * small function that reads one value, moves it by a step and writes it; Tune then has ShowValues
 * read the card again. The shared state is the card pointer: while it is empty, a tap changes
 * nothing.
 */
#include "games/lane/menu/HC_RuleRowScript.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "framework/ToText.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/HC_Util.h"

namespace jollivo::lane {

void HC_RuleRowScript::Start() {
  using Tap = void (HC_RuleRowScript::*)();
  // Button and handler sit side by side, so one loop can treat the ten alike; an unset handle is
  // skipped.
  const std::pair<engine::Handle<engine::ui::Button>, Tap> buttons[] = {
      {m_ManaIncButton, &HC_RuleRowScript::ManaIncButtonOnTap},     {m_ManaDecButton, &HC_RuleRowScript::ManaDecButtonOnTap},
      {m_WeightIncButton, &HC_RuleRowScript::WeightIncButtonOnTap}, {m_WeightDecButton, &HC_RuleRowScript::WeightDecButtonOnTap},
      {m_DamageIncButton, &HC_RuleRowScript::DamageIncButtonOnTap}, {m_DamageDecButton, &HC_RuleRowScript::DamageDecButtonOnTap},
      {m_SpeedIncButton, &HC_RuleRowScript::SpeedIncButtonOnTap},   {m_SpeedDecButton, &HC_RuleRowScript::SpeedDecButtonOnTap},
      {m_RageIncButton, &HC_RuleRowScript::RageIncButtonOnTap},     {m_RageDecButton, &HC_RuleRowScript::RageDecButtonOnTap}};
  for (const auto& entry : buttons) {
    const auto& button = entry.first;
    if (!button) continue;
    button->gameObject().setActive(true);
    // Copied out of the entry, because the table is a local that ends with Start while the click
    // handler lives on.
    const Tap tap = entry.second;
    button->onClick.add([this, tap] { (this->*tap)(); });
  }
}

void HC_RuleRowScript::SetRuleRow(std::shared_ptr<Card> rowCard) {
  card = std::move(rowCard);
  // With no card the row keeps the text and icon it had, and later taps find the empty pointer.
  if (!card) return;
  ShowValues();
  if (!spr_Icon) return;
  spr_Icon->setSpriteName(card->ImageGlow(true).value_or(""));
  Hornclash::HC_Util::SetObjectBySize(kIconSide, spr_Icon->gameObject());
}

void HC_RuleRowScript::ShowValues() {
  if (!card) return;
  if (lbl_Mana) lbl_Mana->setText(std::to_string(card->Mana()));
  if (lbl_Weight) lbl_Weight->setText(std::to_string(card->Weight()));
  if (lbl_Damage) lbl_Damage->setText(std::to_string(card->Damage()));
  if (lbl_Speed) lbl_Speed->setText(vintor::ToText(card->Force()));
  if (lbl_RageIncFactor) lbl_RageIncFactor->setText(vintor::ToText(card->RageIncFactor()));
}

// Each tap writes through the card's setter, so the row shows what the store now holds.
void HC_RuleRowScript::Tune(void (*change)(const Card&)) {
  if (card) change(*card);
  ShowValues();
}

void HC_RuleRowScript::ManaIncButtonOnTap() { Tune([](const Card& c) { c.Mana(c.Mana() + 1); }); }
void HC_RuleRowScript::ManaDecButtonOnTap() { Tune([](const Card& c) { c.Mana(c.Mana() - 1); }); }
void HC_RuleRowScript::WeightIncButtonOnTap() { Tune([](const Card& c) { c.Weight(c.Weight() + 1); }); }
void HC_RuleRowScript::WeightDecButtonOnTap() { Tune([](const Card& c) { c.Weight(c.Weight() - 1); }); }
void HC_RuleRowScript::DamageIncButtonOnTap() { Tune([](const Card& c) { c.Damage(c.Damage() + 1); }); }
void HC_RuleRowScript::DamageDecButtonOnTap() { Tune([](const Card& c) { c.Damage(c.Damage() - 1); }); }
// The speed names act on the card's force, a float, hence the step of 1.0f.
void HC_RuleRowScript::SpeedIncButtonOnTap() { Tune([](const Card& c) { c.Force(c.Force() + 1.0f); }); }
void HC_RuleRowScript::SpeedDecButtonOnTap() { Tune([](const Card& c) { c.Force(c.Force() - 1.0f); }); }
void HC_RuleRowScript::RageIncButtonOnTap() { Tune([](const Card& c) { c.RageIncFactor(c.RageIncFactor() + kRageStep); }); }
void HC_RuleRowScript::RageDecButtonOnTap() {
  Tune([](const Card& c) {
    // With the step of 0.05, 0.12 becomes 0.07, while 0.03 would give -0.02 and is stored as 0.
    const float lowered = c.RageIncFactor() - kRageStep;
    c.RageIncFactor(lowered <= 0 ? 0.0f : lowered);
  });
}

}  // namespace jollivo::lane
