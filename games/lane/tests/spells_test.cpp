// The spells' actions on their lanes, in the match scene.
#include <gtest/gtest.h>

#include "games/lane/menu/HC_SpellRowScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using Spells = MatchTest;

// The potion is checked just before and just after its end, 3.9 s and 4.2 s after the cast for a 4
// s card, so both a short and an overlong freeze fail. The unit in lane 2 is the control for the
// effect staying in one lane.
TEST_F(Spells, AFreezePotionHoldsEveryUnitOfItsLaneAndRefusesBothColoursForItsDuration) {
  LoadMatch();
  PastCountdown();
  auto bull = HeldUnit(3, true, "CDID_1", -200);
  auto enemy = HeldUnit(3, false, "CDID_2", 200);
  auto barrier = HeldUnit(3, false, "CDID_7", 100);
  auto elsewhere = HeldUnit(2, false, "CDID_2", 200);
  engine.step(kFrame);
  // The enemy needs a running animation and its matching id before the freeze: the potion blanks
  // the animation, and the thaw is later expected to bring back exactly this one.
  enemy->SetAnimation("push1");
  enemy->iLastAnimationId = HC_BullScript::PUSH1;
  Lane(3)->AddBullInLane(CardOf("CDID_13"), true, LocalTimeOfDayMillis());
  // The new unit is the last entry of the lane's list, so the handle is taken before anything else
  // is placed there. Once the potion is destroyed the handle tests false, which is how its end is
  // observed.
  Handle<engine::GameObject> potion = Lane(3)->listOfBullInLane.back();
  Frames(0.1);
  ASSERT_TRUE(potion);
  for (const auto& unit : {bull, enemy, barrier}) EXPECT_TRUE(unit->rigidbody->isKinematic()) << unit->gameObject().name();
  EXPECT_FALSE(elsewhere->rigidbody->isKinematic()) << "other lanes go on";
  EXPECT_EQ(enemy->currentAnimation, "");
  EXPECT_TRUE(Lane(3)->spr_Freeze->gameObject().activeSelf());
  // One blue potion raises the counters of both sides, so the caster's own colour is refused as
  // well.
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
  // The thaw has to tell units apart: releasing everything in the lane would also make the barrier
  // movable.
  EXPECT_TRUE(barrier->rigidbody->isKinematic()) << "a barrier stays immovable";
  EXPECT_EQ(enemy->currentAnimation, "push1");
  EXPECT_FALSE(Lane(3)->spr_Freeze->gameObject().activeSelf());
  EXPECT_EQ(Lane(3)->blueSideBlock, 0);
  EXPECT_EQ(Lane(3)->redSideBlock, 0);
  EXPECT_TRUE(Lane(3)->IsLaneAvailable(true));
  EXPECT_TRUE(Lane(3)->IsLaneAvailable(false));
}

// Placed by `isBlue` to go at once.
Handle<engine::GameObject> Cast(const Handle<HC_LaneScript>& lane, const char* id, bool isBlue) {
  // The present time of day is passed as the placing time. The result is read from the end of the
  // lane's list, so it is the unit just added.
  lane->AddBullInLane(CardManager::GetCardById(id), isBlue, LocalTimeOfDayMillis());
  return lane->listOfBullInLane.back();
}

TEST_F(Spells, ARocketRunsUpItsLaneBlowsUpOnePointSixSecondsAfterItsReleaseAndIsGoneFourTenthsLater) {
  LoadMatch();
  PastCountdown();
  auto rocket = Cast(Lane(2), "CDID_6", true);
  auto unit = rocket->getComponent<HC_BullScript>();
  // Counted from the cast, the checks fall at 1.55, 1.65, 1.95 and 2.05 s, on either side of the
  // blast at 1.6 s and the removal at 2.0 s.
  Frames(1.55);
  EXPECT_GT(rocket->transform().localPosition().y, unit->v3StartPos.y + 40) << "the shipped rocket pushes on like a bull";
  EXPECT_NE(unit->currentAnimation, "destroy");
  Frames(0.1);
  EXPECT_EQ(unit->currentAnimation, "destroy");
  Frames(0.3);
  EXPECT_TRUE(rocket) << "still there 0.35 s into its blast";
  Frames(0.1);
  EXPECT_FALSE(rocket);
}

TEST_F(Spells, ABarrierHoldsBullsOfBothColoursForItsDurationWithItsOwnImmovableBox) {
  LoadMatch();
  PastCountdown();
  auto barrier = Cast(Lane(3), "CDID_7", true);
  auto wall = barrier->getComponent<HC_BullScript>();
  // No frame has run since the cast, so the immovable body and the box must already be set by the
  // placing itself.
  EXPECT_TRUE(wall->rigidbody->isKinematic());
  EXPECT_EQ(wall->boxCollider->size, (engine::Vector3{80, 70, 50}));
  EXPECT_EQ(wall->boxCollider->center, (engine::Vector3{0, 5, 0}));
  auto bull = Cast(Lane(3), "CDID_2", true)->getComponent<HC_BullScript>();
  auto enemy = Cast(Lane(3), "CDID_2", false)->getComponent<HC_BullScript>();
  // All three units are moved before the next frame runs, so the bulls start their walk from these
  // positions and not from where they were placed.
  barrier->transform().setLocalPosition({0, 0, HC_LaneScript::kObjectZ});
  const float at = 0;
  // Both a walk of about three seconds away from it.
  bull->gameObject().transform().setLocalPosition({0, at - 150, HC_LaneScript::kObjectZ});
  enemy->gameObject().transform().setLocalPosition({0, at + 150, HC_LaneScript::kObjectZ});
  Frames(4.8);
  ASSERT_TRUE(barrier) << "it lasts its card's 5 s";
  EXPECT_EQ(barrier->transform().localPosition().y, at) << "never pushed";
  // Both bulls must have survived the wait, as their positions are read through these handles
  // next.
  ASSERT_TRUE(bull && enemy);
  const float blueAt = bull->gameObject().transform().localPosition().y;
  const float redAt = enemy->gameObject().transform().localPosition().y;
  // Held against the box's edges (35 either side of its centre at +5) by each bull's walking
  // box: 50 high, its centre 5 towards its front (a spell is no bull to push against).
  const float reach = 50.0f / 2 + 5;
  // With the barrier at 0, blue stops at 0 + 5 - 35 - 30 = -60 and red at 0 + 5 + 35 + 30 = 70.
  // The two differ in size because the barrier's box is centred 5 above its position.
  EXPECT_NEAR(blueAt, at + 5 - 35 - reach, 0.5f);
  EXPECT_NEAR(redAt, at + 5 + 35 + reach, 0.5f);
  // The expected stops above hold only for a box 50 high, so this confirms that the bulls kept
  // their walking box while held.
  EXPECT_EQ(bull->boxCollider->size.y, 50);
  Frames(0.3);
  EXPECT_FALSE(barrier);
}

TEST_F(Spells, AnEnergizerBoostsItsOwnColourAndMarksItsRearmostBullElseLightsTheLaneForASecond) {
  LoadMatch();
  PastCountdown();
  // Blue advances towards higher y, so the bull at -300 is the rearmost and the one at -100 is
  // ahead of it.
  auto rear = HeldUnit(3, true, "CDID_1", -300);
  auto front = HeldUnit(3, true, "CDID_2", -100);
  auto enemy = HeldUnit(3, false, "CDID_2", 200);
  auto energizer = Cast(Lane(3), "CDID_8", true);
  Frames(0.1);
  for (const auto& unit : {rear, front}) {
    EXPECT_TRUE(unit->isApplyMaxForceActive) << unit->gameObject().name();
    // The timer counts down from the card's 6 s, leaving about 5.9 after 0.1 s; the tolerance
    // absorbs the frame steps.
    EXPECT_NEAR(unit->energizerTimer, 6 - 0.1, 0.05);
  }
  EXPECT_FALSE(enemy->isApplyMaxForceActive) << "the other colour is left alone";
  EXPECT_TRUE(rear->obj_rage->activeSelf());
  EXPECT_FALSE(front->obj_rage->activeSelf());
  // This reaches 5.9 s after the cast and the next wait 6.1 s, either side of the 6 s duration.
  Frames(5.8);
  EXPECT_TRUE(energizer);
  EXPECT_TRUE(rear->obj_rage->activeSelf());
  Frames(0.2);
  EXPECT_FALSE(energizer);
  EXPECT_FALSE(rear->obj_rage->activeSelf());
  EXPECT_FALSE(rear->isApplyMaxForceActive);

  // Without a bull of its colour it lights both halves of the lane for 1 s.
  auto lonely = Cast(Lane(1), "CDID_8", false);
  // The lights are children of the lane's colliders, named with the lane's number. They outlive
  // the spell, so they can still be read after it has gone.
  auto* mine = Lane(1)->tr_MyCollider->transform().find("MyLaneHeightLight-1");
  auto* theirs = Lane(1)->tr_OppCollider->transform().find("OppLaneHeightLight-1");
  ASSERT_TRUE(mine && theirs);
  Frames(0.1);
  EXPECT_TRUE(mine->gameObject().activeSelf());
  EXPECT_TRUE(theirs->gameObject().activeSelf());
  Frames(1.0);
  EXPECT_FALSE(lonely);
  EXPECT_FALSE(mine->gameObject().activeSelf());
  EXPECT_FALSE(theirs->gameObject().activeSelf());
}

TEST_F(Spells, AUfoCarriesOffTheEnemysMostAdvancedBullAndDestroysItselfWhenThatBullDiesInFlight) {
  LoadMatch();
  PastCountdown();
  // Red advances towards lower y, so the bull at -50 is further on than the one at 250.
  auto leader = HeldUnit(4, false, "CDID_2", -50);
  auto behind = HeldUnit(4, false, "CDID_1", 250);
  auto ufo = Cast(Lane(4), "CDID_9", true);
  Frames(0.5);
  EXPECT_EQ(ufo->getComponent<HC_BullScript>()->currentAnimation, "ufo_entrance");
  Frames(2.2);
  EXPECT_FALSE(leader) << "taken";
  EXPECT_TRUE(behind) << "only the most advanced one";
  Frames(0.1);
  EXPECT_FALSE(ufo);

  auto prey = HeldUnit(5, true, "CDID_1", 100);
  auto red = Cast(Lane(5), "CDID_9", false);
  Frames(0.4);
  // The ufo must still be flying here, or its absence below would prove nothing about the loss of
  // its target.
  ASSERT_TRUE(red);
  engine::destroy(prey->gameObject());
  // The first ufo was active for well over two seconds, so vanishing within two frames at about
  // 0.4 s can only come from the prey's death.
  Frames(2 * kFrame);
  EXPECT_FALSE(red) << "its target died in flight";
}

TEST_F(Spells, AMeteorRainStrikesFourTimesDestroyingBothColoursButNeverTheLastingSpellsAndRefusesPlacingMeanwhile) {
  LoadMatch();
  PastCountdown();
  // The lane is 900 high: blue strikes at -270, -90, 90 and 270, each within 200.
  auto bull = HeldUnit(2, true, "CDID_1", -300);
  // Distances to the strikes decide when each unit falls. The enemy at 150 is 240 from the second
  // strike and 60 from the third, so it outlives the first check. The barrier at -60 is 210 from
  // the first strike, just out of reach, and 30 from the second.
  auto enemy = HeldUnit(2, false, "CDID_2", 150);
  auto rocket = HeldUnit(2, false, "CDID_6", 20);
  auto barrier = HeldUnit(2, true, "CDID_7", -60);
  // The three units meant to survive stand well inside a strike: the energizer is 20 from the
  // first, the potion 10 from the fourth and the second rain 10 from the third. They live because
  // of their kind, not their distance.
  auto energizer = HeldUnit(2, true, "CDID_8", -250);
  auto potion = HeldUnit(2, false, "CDID_13", 260);
  auto other = HeldUnit(2, false, "CDID_12", 100);
  auto meteor = Cast(Lane(2), "CDID_12", true);
  Frames(0.1);
  EXPECT_EQ(Lane(2)->blueSideBlock, 1);
  EXPECT_EQ(Lane(2)->redSideBlock, 1);
  EXPECT_TRUE(Lane(2)->tr_MyCollider->transform().find("MyLaneHeightLight-2")->gameObject().activeSelf());
  Frames(0.75);
  EXPECT_FALSE(bull) << "the first strike";
  EXPECT_TRUE(enemy);
  // This comes to 4.25 s after the cast, when all the strikes have fallen but the rain still
  // exists and keeps the lane closed.
  Frames(3.4);
  ASSERT_TRUE(meteor) << "four strikes of about a second each";
  for (const auto& unit : {enemy, rocket, barrier}) EXPECT_FALSE(unit);
  for (const auto& unit : {energizer, potion, other}) EXPECT_TRUE(unit) << unit->gameObject().name();
  EXPECT_FALSE(Lane(2)->IsLaneAvailable(true));
  Frames(0.4);
  EXPECT_FALSE(meteor);
  // The counters return to 0 although the held potion and rain are still in the lane, so only the
  // cast rain had raised them.
  EXPECT_EQ(Lane(2)->blueSideBlock, 0);
  EXPECT_EQ(Lane(2)->redSideBlock, 0);
  // The held potion and rain on it still count as acting.
  engine::destroy(potion->gameObject());
  engine::destroy(other->gameObject());
  engine.step(kFrame);
  EXPECT_TRUE(Lane(2)->IsLaneAvailable(true));
  EXPECT_TRUE(Lane(2)->IsLaneAvailable(false));
  EXPECT_FALSE(Lane(2)->tr_MyCollider->transform().find("MyLaneHeightLight-2")->gameObject().activeSelf());
}

TEST_F(Spells, TheSpellRowChangesTheCostByOneDownToZeroAndBelowAndTheNextReadKeepsIt) {
  LoadMatch();
  auto row = engine::GameObject::create("SpellRow", manager->gameObject());
  auto script = row->addComponent<HC_SpellRowScript>();
  auto part = [&](const char* name) { return engine::GameObject::create(name, *row); };
  // Every widget is attached before the frame below, in which the row starts and uses them.
  script->lbl_Mana = part("Mana")->addComponent<engine::ui::Label>();
  script->lbl_Details = part("Details")->addComponent<engine::ui::Label>();
  script->spr_Icon = part("Icon")->addComponent<engine::ui::Sprite>();
  script->m_ManaIncButton = part("Plus")->addComponent<engine::ui::Button>();
  script->m_ManaDecButton = part("Minus")->addComponent<engine::ui::Button>();
  // Hidden on purpose, so that finding it active after one frame shows that the row's start turned
  // it on.
  script->m_ManaDecButton->gameObject().setActive(false);
  engine.step(kFrame);
  EXPECT_TRUE(script->m_ManaDecButton->gameObject().activeSelf()) << "shown when the row starts";

  auto meteor = CardOf("CDID_12");
  // The cost is read before any click, since the clicks change it; it then serves as the number of
  // clicks needed to reach 0.
  const int shipped = meteor->Mana();
  script->SetRuleRow(meteor);
  EXPECT_EQ(script->lbl_Mana->text(), std::to_string(shipped));
  EXPECT_EQ(script->lbl_Details->text(), meteor->Details().value_or(""));
  for (int i = 0; i < shipped; ++i) script->m_ManaDecButton->click();
  EXPECT_EQ(script->lbl_Mana->text(), "0");
  script->m_ManaDecButton->click();
  EXPECT_EQ(script->lbl_Mana->text(), "-1");
  // The new cost is stored under "Mana" followed by the card's id, and a negative value is kept as
  // it is.
  EXPECT_EQ(Store()->GetInt("ManaCDID_12"), -1);
  script->m_ManaIncButton->click();
  // The card is looked up again by id to show that the change reaches a new read: -1 plus one
  // click gives 0.
  EXPECT_EQ(CardManager::GetCardById("CDID_12")->Mana(), 0) << "stored, so every later read has it";
}

}  // namespace
}  // namespace jollivo::lane::testing
