#pragma once
// The rules screen of a test build: every card of the catalogue in two tabs, units (every
// card, spells included, each row a tuning panel) and spells (only the spell cards), one row
// per card in catalogue order. A tab builds its rows on its first display and keeps them while
// the screen lives; back hides the screen and the rows stay for the next opening. Nothing on
// it is fixed: the rows come from the card catalogue. Main thread.
//
//   Handle<HC_RulesScript> rules = BuildRulesScreen(*top);
//   rules->gameObject().setActive(true);
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"

namespace jollivo::lane {

class HC_RuleRowScript;
class HC_SpellRowScript;

class HC_RulesScript : public engine::Behaviour {
 public:
  static constexpr const char* kTabSprite = "Blue_Button_Full";
  engine::Handle<engine::ui::Button> m_BullsButton, m_SpellsButton, m_BackButton;
  engine::Handle<engine::GameObject> m_Bull_Arrow, m_Spell_Arrow, m_Bull_Header, m_Spell_Header;
  engine::Handle<engine::ui::ScrollView> bull_scrollView, spell_scrollView;
  engine::Handle<engine::ui::Table> bull_table, spell_table;
  engine::Handle<engine::GameObject> bull_pfb_RuleCard, spell_pfb_RuleCard;
  std::vector<engine::Handle<HC_RuleRowScript>> listBulls;
  std::vector<engine::Handle<HC_SpellRowScript>> listSpells;

  void DisplayBullsScreen();
  void DisplaySpellsScreen();
  void BullsButtonOnTap();
  void SpellsButtonOnTap();
  void BackButtonOnTap();

 protected:
  void Start() override;

 private:
  void ShowTab(bool bulls);
};

// The screen, hidden, under `parent`, with its row templates.
engine::Handle<HC_RulesScript> BuildRulesScreen(engine::GameObject& parent);

}  // namespace jollivo::lane
