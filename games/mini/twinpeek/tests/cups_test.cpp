// The cups: swaps on contact while dragged, the play area, drags outside the shuffle and the
// reveal of a wrong tap.
#include <gtest/gtest.h>

#include "games/mini/twinpeek/tests/twinpeek_support.h"

namespace jollivo::twinpeek::testing {
namespace {

// Every test starts inside the first drag window of a two-player match: the scene is built, the
// match started and time run until drags open. A cup's index in its row never changes, while its
// CupID names the slot it stands on, so tests hold references by index and read swaps from CupID.
class Cups : public TwinpeekTest {
 protected:
  void SetUp() override {
    build();
    game->StartTheGame(kVsPlayer);
    toDrags();
  }
  // Looks up a slot's resting position; the id is an unchecked index, so it must be 0 to 2.
  engine::Vector2 slot(bool p1, int id) { return game->SlotsOf(p1)[static_cast<std::size_t>(id)]; }
  void expectAt(Draggable& c, engine::Vector2 at, const char* what) {
    EXPECT_NEAR(c.Anchored().x, at.x, 0.01) << what;
    EXPECT_NEAR(c.Anchored().y, at.y, 0.01) << what;
  }
};

TEST_F(Cups, ADragOntoTheNeighbourSwapsAndTheOtherGlidesAtOnceAndACrossingDragSwapsTwice) {
  Draggable &left = cup(false, 0), &middle = cup(false, 1), &right = cup(false, 2);
  // Ten steps of a tenth of the spacing each bring the cup exactly onto its neighbour. It stays
  // held, so the swap is seen to come from contact and not from the release.
  drag(left, {kCupSpacing, 0}, 10, /*release=*/false);
  EXPECT_EQ(left.CupID, 1);
  EXPECT_EQ(middle.CupID, 0);
  EXPECT_TRUE(engine::anim::isTweening(middle.transform())) << "the other cup is on its way at once";
  engine.runFor(GameManager::kGlideAfterDrag, kFrame);
  expectAt(middle, slot(false, 0), "the other cup on the old slot");
  // The release comes by hand here, after the other cup has finished its glide, so the two glides
  // are checked apart.
  left.OnDragEnd();
  engine.runFor(GameManager::kGlideAfterDrag, kFrame);
  expectAt(left, slot(false, 1), "the dragged cup settles on its new slot");

  // The left cup is now the middle one's: dragging the one on slot 0 across to slot 2.
  drag(middle, {2 * kCupSpacing, 0});
  // By slot the row read middle, left, right. Passing the left cup gives middle 1 and left 0;
  // passing the right one gives middle 2 and right 1.
  EXPECT_EQ(middle.CupID, 2);
  EXPECT_EQ(left.CupID, 0);
  EXPECT_EQ(right.CupID, 1);
  engine.runFor(GameManager::kGlideAfterDrag, kFrame);
  expectAt(middle, slot(false, 2), "");
  expectAt(right, slot(false, 1), "");
}

TEST_F(Cups, AFingerSwipeThroughTheUiDragsTheCupAcrossBothOthers) {
  Draggable &left = cup(false, 0), &middle = cup(false, 1), &right = cup(false, 2);
  // Goes through the UI's pointer handling, where the other tests call the drag handlers directly.
  ui.swipe(engine::Handle<engine::GameObject>(&left.gameObject()), engine::ui::testing::Driver::Direction::Right);
  EXPECT_EQ(left.CupID, 2);
  EXPECT_EQ(middle.CupID, 0);
  EXPECT_EQ(right.CupID, 1);
  engine.runFor(GameManager::kGlideAfterDrag + kFrame, kFrame);
  expectAt(left, slot(false, 2), "released: on its new slot");
  EXPECT_EQ(left.getComponent<engine::ui::Sprite>()->width(), GameManager::kRestSize);
}

TEST_F(Cups, CupsOfDifferentRowsNeverSwap) {
  // Row 2 stands 2 x kRowY below row 1: straight up onto row 1's middle cup.
  drag(cup(false, 1), {0, 2 * kRowY}, 20, /*release=*/false);
  // In a fresh match each cup's CupID equals its index, so one swap in either row would show up
  // here.
  for (bool p1 : {true, false})
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cup(p1, i).CupID, i);
}

TEST_F(Cups, ACupPulledPastThePlayAreaGlidesBackAndFollowsAgainOnTheNextMove) {
  struct Case {
    engine::Vector2 pull;
    const char* what;
  };
  // Each pull arrives as a single move from the cup's slot and breaks one limit: y 750, y -125, x
  // 750 or x -750.
  for (Case c : {Case{{0, 800}, "above 750"}, Case{{0, -200}, "below -125"}, Case{{1000, 0}, "beyond +750"},
                 Case{{-600, 0}, "beyond -750"}}) {
    Draggable& held = cup(false, 0);
    held.OnDragStart();
    held.OnDrag(c.pull);
    // The cup is let go without any OnDragEnd, since the pull itself ends the drag.
    EXPECT_FALSE(held.isDragged) << c.what;
    engine.runFor(GameManager::kGlideAfterDrag, kFrame);
    expectAt(held, slot(false, held.CupID), c.what);
    // No new OnDragStart is sent: the next move alone picks the cup up again, and it follows from
    // its slot, 10 units up.
    held.OnDrag({0, 10});
    EXPECT_NEAR(held.Anchored().y, slot(false, held.CupID).y + 10, 0.01) << c.what;
    held.OnDragEnd();
    // Lets the cup settle, so the next case starts from rest.
    engine.runFor(GameManager::kGlideAfterDrag, kFrame);
  }
}

TEST_F(Cups, DragsOutsideTheShuffleDoNothing) {
  toTaps();
  // A copy, taken before the handlers run, so it can't follow the cup.
  const engine::Vector2 before = cup(false, 0).Anchored();
  cup(false, 0).OnDragStart();
  cup(false, 0).OnDrag({kCupSpacing, 0});
  engine.runFrames(2, kFrame);
  EXPECT_FALSE(cup(false, 0).isDragged);
  expectAt(cup(false, 0), before, "unmoved");
  // The drag would have reached the middle cup; its unchanged slot shows that no swap took place
  // either.
  EXPECT_EQ(cup(false, 1).CupID, 1);
}

TEST_F(Cups, AWrongTapShowsTheHeartUnderTheHeartCupAndTheCrossGoesTwoSecondsAfterTheTap) {
  toTaps();
  Draggable& wrong = wrongCup(true);
  Draggable& heart = heartCup(true);
  tap(wrong);
  // Asserted rather than expected, as the position read next means nothing while the heart's
  // picture is hidden.
  ASSERT_TRUE(game->P1_Image->gameObject().activeSelf());
  EXPECT_NEAR(game->P1_Image->transform().localPosition().x, heart.Anchored().x, 0.01);
  EXPECT_TRUE(wrong.TopImage->gameObject().activeSelf());
  EXPECT_EQ(wrong.TopImage->spriteName(), wrong.CrossImage);
  // Brackets the two seconds: the cross still stands after 1.95 s and is gone after 2.05 s.
  engine.runFor(1.95, kFrame);
  EXPECT_TRUE(wrong.TopImage->gameObject().activeSelf());
  engine.runFor(0.1, kFrame);
  EXPECT_FALSE(wrong.TopImage->gameObject().activeSelf());
  EXPECT_EQ(game->TotalPlayerWrongTap, 1);
}

}  // namespace
}  // namespace jollivo::twinpeek::testing
