// The spells' actions on their lanes, in the match scene.
#include <gtest/gtest.h>

#include "games/lane/menu/HC_SpellRowScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using Spells = MatchTest;

TEST_F(Spells, AFreezePotionHoldsEveryUnitOfItsLaneAndRefusesBothColoursForItsDuration) {
  LoadMatch();
  PastCountdown();
  auto bull = HeldUnit(3, true, "CDID_1", -200);
  auto enemy = HeldUnit(3, false, "CDID_2", 200);
  auto barrier = HeldUnit(3, false, "CDID_7", 100);
  auto elsewhere = HeldUnit(2, false, "CDID_2", 200);
  enemy->currentAnimation = "push1";
  Lane(3)->AddBullInLane(CardOf("CDID_13"), true, LocalTimeOfDayMillis());
  Handle<engine::GameObject> potion = Lane(3)->listOfBullInLane.back();
  Frames(0.1);
  ASSERT_TRUE(potion);
  for (const auto& unit : {bull, enemy, barrier}) EXPECT_TRUE(unit->rigidbody->isKinematic()) << unit->gameObject().name();
  EXPECT_FALSE(elsewhere->rigidbody->isKinematic()) << "other lanes go on";
  EXPECT_EQ(enemy->currentAnimation, "");
  EXPECT_TRUE(Lane(3)->spr_Freeze->gameObject().activeSelf());
  EXPECT_EQ(Lane(3)->blueSideBlock, 1);
  EXPECT_EQ(Lane(3)->redSideBlock, 1);
  EXPECT_FALSE(Lane(3)->IsLaneAvailable(true));
  EXPECT_FALSE(Lane(3)->IsLaneAvailable(false));

  Frames(3.8);
  EXPECT_TRUE(potion) << "the potion lasts its card's 4 s";
  EXPECT_TRUE(enemy->rigidbody->isKinematic());
  Frames(0.3);
  EXPECT_FALSE(potion);
  EXPECT_FALSE(bull->rigidbody->isKinematic());
  EXPECT_FALSE(enemy->rigidbody->isKinematic());
  EXPECT_TRUE(barrier->rigidbody->isKinematic()) << "a barrier stays immovable";
  EXPECT_EQ(enemy->currentAnimation, "push1");
  EXPECT_FALSE(Lane(3)->spr_Freeze->gameObject().activeSelf());
  EXPECT_EQ(Lane(3)->blueSideBlock, 0);
  EXPECT_EQ(Lane(3)->redSideBlock, 0);
  EXPECT_TRUE(Lane(3)->IsLaneAvailable(true));
  EXPECT_TRUE(Lane(3)->IsLaneAvailable(false));
}

TEST_F(Spells, TheSpellRowChangesTheCostByOneDownToZeroAndBelowAndTheNextReadKeepsIt) {
  LoadMatch();
  auto row = engine::GameObject::create("SpellRow", manager->gameObject());
  auto script = row->addComponent<HC_SpellRowScript>();
  auto part = [&](const char* name) { return engine::GameObject::create(name, *row); };
  script->lbl_Mana = part("Mana")->addComponent<engine::ui::Label>();
  script->lbl_Details = part("Details")->addComponent<engine::ui::Label>();
  script->spr_Icon = part("Icon")->addComponent<engine::ui::Sprite>();
  script->m_ManaIncButton = part("Plus")->addComponent<engine::ui::Button>();
  script->m_ManaDecButton = part("Minus")->addComponent<engine::ui::Button>();
  script->m_ManaDecButton->gameObject().setActive(false);
  engine.step(kFrame);
  EXPECT_TRUE(script->m_ManaDecButton->gameObject().activeSelf()) << "shown when the row starts";

  auto meteor = CardOf("CDID_12");
  const int shipped = meteor->Mana();
  script->SetRuleRow(meteor);
  EXPECT_EQ(script->lbl_Mana->text(), std::to_string(shipped));
  EXPECT_EQ(script->lbl_Details->text(), meteor->Details().value_or(""));
  for (int i = 0; i < shipped; ++i) script->m_ManaDecButton->click();
  EXPECT_EQ(script->lbl_Mana->text(), "0");
  script->m_ManaDecButton->click();
  EXPECT_EQ(script->lbl_Mana->text(), "-1");
  EXPECT_EQ(Store()->GetInt("ManaCDID_12"), -1);
  script->m_ManaIncButton->click();
  EXPECT_EQ(CardManager::GetCardById("CDID_12")->Mana(), 0) << "stored, so every later read has it";
}

}  // namespace
}  // namespace jollivo::lane::testing
