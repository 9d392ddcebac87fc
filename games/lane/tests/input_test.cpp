/*
 * Drives a match by injected touches and mouse moves and checks what each side's hand, mana and
 * lanes make of them. Start loads the match, passes the countdown and fills both sides' mana, so a
 * card is refused only for the reason a test sets up. Input is taken as the engine steps, so each
 * gesture runs frames before its result is read. Offline a placement shows at once as a unit in
 * the lane; online it shows only as a message to the room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using engine::Input;
using engine::Vector2;

// Touches on the shared phone, injected into the engine's input and taken by its event system.
class SideInput : public MatchTest {
 protected:
  // The mode is set before the match loads, so the match comes up in it. Mana is held as filling
  // time, with fTimeToFillFullMana as a full bar.
  void Start(bool online = false) {
    PlayerProfile::isLiveMode = online;
    LoadMatch();
    PastCountdown();
    for (auto side : {blue, red}) side->fCurrentFillMana = side->fTimeToFillFullMana;
  }

  // Lanes count from 1 and the list of lights from 0, so lane 1 is entry 0. The alpha is the
  // measure: 1 is lit and 0 is dark.
  float Lit(const Handle<HC_PlayerScript>& side, int lane) {
    return side->listLaneHeightLight[size_t(lane - 1)]->getComponent<engine::ui::Widget>()->color().a;
  }
  size_t Units(int lane) { return Lane(lane)->listOfBullInLane.size(); }
  // Replaces the card the slot was dealt, so a test gets the kind of card it is about whatever the
  // hand holds.
  void Put(int slot, const char* card) { blue->listSlots[size_t(slot)]->SetSlot(CardOf(card), true); }
};

TEST_F(SideInput, ACardThenALaneIsPlayedAndARetapOrAnUnaffordableCardDeselects) {
  Start();
  ASSERT_TRUE(blue->m_FingerEffefct);
  EXPECT_TRUE(blue->m_FingerEffefct->activeInHierarchy()) << "the blue side's finger hint shows over its hand";
  EXPECT_FALSE(red->m_FingerEffefct) << "only the blue side has one";
  auto slot = blue->listSlots[0];
  Tap(Slot(blue, 0));
  EXPECT_FALSE(blue->m_FingerEffefct->activeSelf()) << "hidden at the selection";
  EXPECT_EQ(blue->iFingerAnimIndex, 2);
  EXPECT_EQ(blue->selectedCrad, slot);
  EXPECT_TRUE(blue->spr_ManaRequiredThatCard->gameObject().activeSelf());
  // The marker covers the card's share of a ten-point bar, cut to whole pixels: a cost of 3 on a
  // bar 200 wide gives 60.
  EXPECT_EQ(blue->spr_ManaRequiredThatCard->width(), int(slot->fRequredMana / 10 * float(blue->manaBar->width())));
  Tap(Slot(blue, 0));
  EXPECT_FALSE(blue->selectedCrad) << "a re-tap deselects";
  EXPECT_FALSE(blue->spr_ManaRequiredThatCard->gameObject().activeSelf());

  const float before = blue->fCurrentFillMana;
  const float cost = slot->fRequredMana;
  Tap(Slot(blue, 0));
  // The selection has already hidden the hint, so it is shown again here to see the placement hide
  // it by itself.
  blue->m_FingerEffefct->setActive(true);
  Tap(Area(3));
  EXPECT_EQ(Units(3), 1u);
  EXPECT_FALSE(blue->m_FingerEffefct->activeSelf()) << "hidden at the placement";
  EXPECT_EQ(blue->iFingerAnimIndex, 3);
  // A cost is in tenths of a full bar: with a filling time of 20, a card of 3 takes 6. The
  // tolerance allows for mana that refills during the tap's frames.
  EXPECT_NEAR(blue->fCurrentFillMana, before - cost * blue->fTimeToFillFullMana / 10, 0.05f);
  EXPECT_FALSE(blue->selectedCrad);
  EXPECT_FALSE(blue->selectedLane);

  blue->fCurrentFillMana = 0;
  blue->selectedLane = Lane(2);
  Tap(Slot(blue, 1));
  EXPECT_FALSE(blue->selectedCrad);
  EXPECT_EQ(blue->selectedLane, Lane(2)) << "the lane chosen earlier stays";
}

TEST_F(SideInput, ADragLightsOnlyItsOwnLanesAndPlaysWhereItIsReleased) {
  Start();
  Down(1, Slot(blue, 1));
  Move(1, Slot(blue, 1), Area(2));
  EXPECT_EQ(Lit(blue, 2), 1) << "over its own lane";
  EXPECT_EQ(Lit(blue, 3), 0);
  Move(1, Area(2), Area(4, false));
  for (int lane = 1; lane <= 5; ++lane) EXPECT_EQ(Lit(blue, lane), 0) << "the opponent's areas light nothing";
  Up(1, Area(4, false));
  EXPECT_FALSE(blue->selectedCrad);
  EXPECT_EQ(Units(4), 0u);

  // Noted before the drag, because the slot's card can't be counted on once it has been played.
  auto card = blue->listSlots[2]->card;
  Drag(Slot(blue, 2), Area(5));
  ASSERT_EQ(Units(5), 1u);
  EXPECT_EQ(Lane(5)->listOfBullInLane[0]->getComponent<HC_BullScript>()->card, card);
  Frames(0.6);
  EXPECT_EQ(Lit(blue, 5), 0) << "faded once released";
}

// On a desktop the mouse is the one pointer: its drag lights and plays as a finger's does,
// released over the lane as well as moved over it.
TEST_F(SideInput, AMouseDragPlaysWhereItIsReleasedAsAFingersDoes) {
  Start();
  // Each injection gets a frame of its own, so press, four moves of a quarter of the way each, and
  // release are seen apart. beforeRelease runs with the button still down, while the lane is lit.
  const auto mouseDrag = [this](Vector2 from, Vector2 to, const std::function<void()>& beforeRelease) {
    Input::injectMouseMove(from);
    engine.step(kFrame);
    Input::injectMouseButton(0, true);
    engine.step(kFrame);
    for (int i = 1; i <= 4; ++i) {
      Input::injectMouseMove(from + (to - from) * (float(i) / 4));
      engine.step(kFrame);
    }
    beforeRelease();
    Input::injectMouseButton(0, false);
    engine.step(kFrame);
    engine.step(kFrame);
  };
  auto card = blue->listSlots[1]->card;
  mouseDrag(Slot(blue, 1), Area(3), [&] { EXPECT_EQ(Lit(blue, 3), 1) << "over its own lane"; });
  ASSERT_EQ(Units(3), 1u);
  EXPECT_EQ(Lane(3)->listOfBullInLane[0]->getComponent<HC_BullScript>()->card, card);
  EXPECT_FALSE(blue->selectedCrad);

  mouseDrag(Slot(blue, 2), Area(4, false), [] {});
  EXPECT_FALSE(blue->selectedCrad) << "released over the opponent's area: back into the hand";
  EXPECT_EQ(Units(4), 0u);
}

TEST_F(SideInput, ATakenStartPlaceRefusesABullButNotAPowerCardAndABarrierNeedsAFreeSpot) {
  Start();
  // This unit stands exactly where blue's bulls enter lane 2, so the next one has no room to
  // start.
  HeldUnit(2, true, "CDID_1", Lane(2)->SpawnY(true));
  Put(0, "CDID_3");
  Drag(Slot(blue, 0), Area(2));
  EXPECT_FALSE(blue->selectedCrad);
  EXPECT_EQ(Units(2), 1u);
  EXPECT_TRUE(Lane(2)->m_NoMoreSpaceBg->activeSelf()) << "the badge shows";

  Put(1, "CDID_8");
  Drag(Slot(blue, 1), Area(2));
  EXPECT_EQ(Units(2), 2u) << "a power card other than the barrier is placed";

  // The unit is away from the start place, and the barrier is dropped right on it: what counts for
  // a barrier is the spot it lands on.
  HeldUnit(4, true, "CDID_1", -100);
  Put(2, "CDID_7");
  Drag(Slot(blue, 2), At(*Lane(4)->listOfBullInLane[0]));
  EXPECT_EQ(Units(4), 1u) << "the barrier's landing spot is taken";
  EXPECT_TRUE(Lane(4)->m_NoMoreSpaceBg->activeSelf()) << "refused at the spot, not missed";
  EXPECT_FALSE(blue->selectedCrad);
}

TEST_F(SideInput, OnlineTheSendLowersTheCardAndKeepsTheSelectionUntilTheEcho) {
  Start(true);
  auto slot = blue->listSlots[0];
  const float before = blue->fCurrentFillMana;
  Tap(Slot(blue, 0));
  Tap(Area(3));
  // One message and no local effect: the mana is unspent and lane 3 is empty until the room sends
  // the play back.
  ASSERT_EQ(manager->room->sent.size(), 1u);
  EXPECT_EQ(manager->room->sent[0].laneId, 3);
  EXPECT_EQ(blue->selectedCrad, slot);
  EXPECT_EQ(blue->selectedLane, Lane(3));
  EXPECT_FALSE(slot->GetSelected()) << "lowered back into the row";
  EXPECT_EQ(blue->fCurrentFillMana, before);
  EXPECT_EQ(Units(3), 0u);
}

TEST_F(SideInput, AfterTheEndATapDoesNothingAndADragPutsTheCardBack) {
  Start();
  Down(1, Slot(blue, 0));
  Move(1, Slot(blue, 0), Area(1));
  ASSERT_TRUE(blue->selectedCrad);
  // The match ends while the finger is still down, so the next move, and not the release, has to
  // return the card.
  manager->isGameOver = true;
  Move(1, Area(1), Area(2));
  EXPECT_FALSE(blue->selectedCrad);
  EXPECT_EQ(blue->listSlots[0]->m_Card->gameObject().transform().localPosition().y, 0) << "back in the row";
  Up(1, Area(2));
  Tap(Slot(blue, 1));
  EXPECT_FALSE(blue->selectedCrad);
  for (int lane = 1; lane <= 5; ++lane) EXPECT_EQ(Units(lane), 0u);
}

TEST_F(SideInput, TwoFingersEachFollowTheirOwnUntilTheFirstLifts) {
  Start();
  auto blueCard = blue->listSlots[0]->card;
  auto redCard = red->listSlots[0]->card;
  Down(1, Slot(blue, 0));
  Move(1, Slot(blue, 0), Area(2));
  Down(2, Slot(red, 0));
  Move(2, Slot(red, 0), Area(4, false));
  EXPECT_EQ(blue->InputTouchCount, 1);
  EXPECT_EQ(red->InputTouchCount, 2);
  EXPECT_EQ(Lit(blue, 2), 1);
  EXPECT_EQ(Lit(red, 4), 1) << "red follows the second touch";
  Up(1, Area(2));
  ASSERT_EQ(Units(2), 1u);
  EXPECT_EQ(Lane(2)->listOfBullInLane[0]->getComponent<HC_BullScript>()->card, blueCard);
  // Red's finger was the second touch and is now the only one, so red has to keep following it
  // although its place among the touches has changed.
  Move(2, Area(4, false), Area(5, false));
  EXPECT_EQ(Lit(red, 5), 1) << "once the first lifted, the only touch left";
  Up(2, Area(5, false));
  ASSERT_EQ(Units(5), 1u);
  EXPECT_EQ(Lane(5)->listOfBullInLane[0]->getComponent<HC_BullScript>()->card, redCard);
}

TEST_F(SideInput, ATapAreaWithoutALaneIsLoggedAndIgnored) {
  Start();
  // A tap area named for a ninth lane where the match has five. It is wired to LaneOnTap by hand,
  // so the tap reaches the lane look-up and finds nothing.
  auto stray = engine::GameObject::create("MyCollider-9", blue->gameObject());
  stray->transform().setPosition({0, 0, 0});
  stray->addComponent<engine::BoxCollider>()->size = {60, 60, 1};
  Handle<HC_PlayerScript> side = blue;
  engine::ui::EventListener::get(*stray).onClick.add([side](engine::GameObject& go) { side->LaneOnTap(go); });
  // With a card selected, the last check can show that the failed look-up leaves the selection as
  // it was.
  Tap(Slot(blue, 0));
  errors.clear();
  Tap(At(*stray));
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "[ERROR] LaneOnTap >> hc_LaneScript == null"), 1);
  EXPECT_EQ(blue->selectedCrad, blue->listSlots[0]) << "otherwise ignored";
}

}  // namespace
}  // namespace jollivo::lane::testing
