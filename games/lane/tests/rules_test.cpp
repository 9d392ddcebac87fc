// The test build's rules screen, opened from the menu by taps: its two tabs list the catalogue
// once, and each unit row tunes its card's stats as stored overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/testing/Driver.h"
#include "games/lane/core/SceneTop.h"
#include "games/lane/menu/HC_RuleRowScript.h"
#include "games/lane/menu/HC_RulesScript.h"
#include "games/lane/menu/HC_SpellRowScript.h"
#include "games/lane/menu/HC_MainMenuScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

// Each test picks the build flavour, loads the menu, taps through to the rules screen and then
// reads that screen's own rows and labels. LoadMenu must run before OpenRules, which needs the
// menu's button to tap. Ids and IdsOf reduce rows and cards to lists of ids, so one comparison
// covers count, order and content.
class Rules : public MatchTest {
 protected:
  void TearDown() override {
    // The flag is static and outlives the fixture, so the build's own value goes back here;
    // otherwise a later test in the same process would inherit whatever LoadMenu set last.
    Hornclash::GameConfig::isTestingBuild = Hornclash::GameConfig::kTestingBuild;
    MatchTest::TearDown();
  }
  void LoadMenu(bool testingBuild) {
    // Set ahead of the load, so that the menu comes up under the wanted flavour. A test that
    // changes the flavour loads the menu again.
    Hornclash::GameConfig::isTestingBuild = testingBuild;
    engine::SceneManager::registerScene("Empty", [] {});
    engine::SceneManager::loadScene(kMainMenuSceneName);
    Frames(0.1);
  }
  // The rules screen after a tap on the menu's edit-values button.
  Handle<HC_RulesScript> OpenRules() {
    ui.click(engine::GameObject::find(HC_MainMenuScript::kEditValuesButtonName));
    Frames(0.1);
    Handle<engine::GameObject> screen = engine::GameObject::find("RulesScreen");
    // An absent screen gives an empty handle, which a caller must check before use.
    return screen ? screen->getComponent<HC_RulesScript>() : Handle<HC_RulesScript>();
  }
  template <class Row>
  static std::vector<std::string> Ids(const std::vector<Handle<Row>>& rows) {
    std::vector<std::string> ids;
    // A missing row or a row without a card becomes "(none)", so the list comparison fails with a
    // readable difference instead of a null access.
    for (const auto& row : rows) ids.push_back(row && row->card ? row->card->CardId() : "(none)");
    return ids;
  }
  template <class Cards>
  static std::vector<std::string> IdsOf(const Cards& cards) {
    std::vector<std::string> ids;
    for (const auto& card : cards) ids.push_back(card->CardId());
    return ids;
  }
  Handle<HC_RuleRowScript> Row(const HC_RulesScript& rules, const std::string& id) {
    for (const auto& row : rules.listBulls)
      if (row->card->CardId() == id) return row;
    // An id that no row carries gives an empty handle, so the caller asserts on it first.
    return {};
  }

  engine::ui::testing::Driver ui{engine};
};

TEST_F(Rules, OnlyATestBuildsMenuOffersTheScreenWhoseTabsListTheCatalogueOnceEach) {
  LoadMenu(false);
  // Finding the practice button proves that the menu did load, which gives the missing edit button
  // below its meaning.
  ASSERT_TRUE(engine::GameObject::find(HC_MainMenuScript::kPracticeButtonName));
  EXPECT_FALSE(engine::GameObject::find(HC_MainMenuScript::kEditValuesButtonName)) << "hidden in the shipped game";

  LoadMenu(true);
  Handle<HC_RulesScript> rules = OpenRules();
  ASSERT_TRUE(rules);
  ASSERT_TRUE(rules->gameObject().activeInHierarchy());
  const std::vector<std::string> all = IdsOf(CardManager::AllCards());
  const std::vector<std::string> spells = IdsOf(CardManager::GetAllSpellCards());
  // The fixed sizes keep the comparisons below from passing on two empty lists.
  ASSERT_EQ(all.size(), 12u);
  ASSERT_EQ(spells.size(), 6u);
  EXPECT_EQ(Ids(rules->listBulls), all) << "units and spells alike, in catalogue order";
  EXPECT_TRUE(rules->listSpells.empty()) << "a tab builds on its first display";
  const Handle<HC_RuleRowScript> first = rules->listBulls.front();
  EXPECT_EQ(first->lbl_Mana->text(), "2");
  EXPECT_EQ(first->lbl_Weight->text(), "3");
  EXPECT_EQ(first->lbl_Damage->text(), "10");
  EXPECT_EQ(first->lbl_Speed->text(), "4.5");
  EXPECT_EQ(first->lbl_RageIncFactor->text(), "1.2");
  EXPECT_EQ(first->spr_Icon->spriteName(), "Card_Blue_01");
  // The larger side must equal kIconSide, whichever of the two it is for this picture.
  EXPECT_EQ(std::max(first->spr_Icon->width(), first->spr_Icon->height()), HC_RuleRowScript::kIconSide);

  ui.click(ObjectOf(rules->m_SpellsButton));
  Frames(0.1);
  EXPECT_EQ(Ids(rules->listSpells), spells);
  EXPECT_FALSE(rules->bull_scrollView->gameObject().activeSelf());
  EXPECT_TRUE(rules->spell_scrollView->gameObject().activeSelf());
  EXPECT_TRUE(rules->m_Spell_Arrow->activeSelf());
  EXPECT_TRUE(rules->m_Spell_Header->activeSelf());
  EXPECT_FALSE(rules->m_Bull_Arrow->activeSelf());
  EXPECT_FALSE(rules->m_Bull_Header->activeSelf());

  // The units tab is chosen again before Back, and the second opening must show it with the same
  // 12 rows. Rows built a second time would make 24 in the list or under the table, so both are
  // counted.
  ui.click(ObjectOf(rules->m_BullsButton));
  ui.click(ObjectOf(rules->m_BackButton));
  Frames(0.1);
  EXPECT_FALSE(rules->gameObject().activeSelf());
  OpenRules();
  EXPECT_EQ(rules->listBulls.size(), all.size()) << "built once";
  EXPECT_EQ(rules->bull_table->transform().childCount(), int(all.size()));
  EXPECT_TRUE(rules->bull_scrollView->gameObject().activeSelf());
  EXPECT_FALSE(rules->spell_scrollView->gameObject().activeSelf());
  EXPECT_TRUE(rules->m_Bull_Header->activeSelf());
}

TEST_F(Rules, EachTuningButtonStoresItsStepAndShowsTheValueReadBackAndOnlyRageStopsAtZero) {
  // Both values are set before the menu loads: 0.03 lies less than one rage step above zero, and
  // zero mana makes the first decrease go negative.
  CardOf("CDID_2")->RageIncFactor(0.03f);
  CardOf("CDID_3")->Mana(0);
  LoadMenu(true);
  Handle<HC_RulesScript> rules = OpenRules();
  ASSERT_TRUE(rules);
  struct Case {
    const char* id;
    // Pointers to members let one loop drive every button and label pair of a row.
    engine::Handle<engine::ui::Button> HC_RuleRowScript::* button;
    int taps;
    engine::Handle<engine::ui::Label> HC_RuleRowScript::* label;
    const char* shown;
    const char* key;
  };
  // The cases run in order on the same rows and build on each other. CDID_5 shows 41 after one
  // increase, and three decreases then make 38. The last case repeats the one before it, to show
  // that a tap at zero stays at zero.
  const Case cases[] = {
      {"CDID_1", &HC_RuleRowScript::m_ManaIncButton, 2, &HC_RuleRowScript::lbl_Mana, "4", "ManaCDID_1"},
      {"CDID_3", &HC_RuleRowScript::m_ManaDecButton, 2, &HC_RuleRowScript::lbl_Mana, "-2", "ManaCDID_3"},
      {"CDID_1", &HC_RuleRowScript::m_WeightIncButton, 1, &HC_RuleRowScript::lbl_Weight, "4", "WeightCDID_1"},
      {"CDID_4", &HC_RuleRowScript::m_WeightDecButton, 8, &HC_RuleRowScript::lbl_Weight, "-1", "WeightCDID_4"},
      {"CDID_5", &HC_RuleRowScript::m_DamageIncButton, 1, &HC_RuleRowScript::lbl_Damage, "41", "DamageCDID_5"},
      {"CDID_5", &HC_RuleRowScript::m_DamageDecButton, 3, &HC_RuleRowScript::lbl_Damage, "38", "DamageCDID_5"},
      {"CDID_1", &HC_RuleRowScript::m_SpeedIncButton, 1, &HC_RuleRowScript::lbl_Speed, "5.5", "ForceCDID_1"},
      {"CDID_2", &HC_RuleRowScript::m_SpeedDecButton, 7, &HC_RuleRowScript::lbl_Speed, "-1", "ForceCDID_2"},
      {"CDID_3", &HC_RuleRowScript::m_RageIncButton, 2, &HC_RuleRowScript::lbl_RageIncFactor, "1.3", "RageIncFactorCDID_3"},
      {"CDID_2", &HC_RuleRowScript::m_RageDecButton, 1, &HC_RuleRowScript::lbl_RageIncFactor, "0", "RageIncFactorCDID_2"},
      {"CDID_2", &HC_RuleRowScript::m_RageDecButton, 1, &HC_RuleRowScript::lbl_RageIncFactor, "0", "RageIncFactorCDID_2"},
  };
  for (const Case& c : cases) {
    Handle<HC_RuleRowScript> row = Row(*rules, c.id);
    ASSERT_TRUE(row) << c.id;
    for (int i = 0; i < c.taps; ++i) ((*row).*c.button)->click();
    EXPECT_EQ(((*row).*c.label)->text(), c.shown) << c.key;
    EXPECT_TRUE(Store()->HasKey(c.key)) << c.key << " is stored at once";
  }
  EXPECT_EQ(Store()->GetInt("ManaCDID_3"), -2) << "mana has no floor";
  EXPECT_EQ(Store()->GetFloat("RageIncFactorCDID_2"), 0.0f) << "0.03 less 0.05 is 0, not -0.02";
  // One step of 0.05 from 1.2 gives 1.15, compared with a tolerance because the steps are floating
  // point.
  Row(*rules, "CDID_4")->m_RageDecButton->click();
  EXPECT_NEAR(Store()->GetFloat("RageIncFactorCDID_4"), 1.15f, 1e-5f) << "above the floor a decrease is a plain step";
  // The first case took this card from 2 to 4 with two taps; here the card itself is read, not the
  // row's label.
  EXPECT_EQ(CardOf("CDID_1")->Mana(), 4) << "every later read has it, so the next match plays with it";
}

}  // namespace
}  // namespace jollivo::lane::testing
