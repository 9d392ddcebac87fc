// The participant plates: which pieces they take, worms eating and waiting, a completed pizza
// with its box's slide out and back, and the placeholder hint.
#include <gtest/gtest.h>

#include "games/mini/slicehaul/tests/slicehaul_support.h"

namespace jollivo::slicehaul::testing {
namespace {

// Checks how a participant plate reacts to pieces and worms, starting from a two-person match with
// empty plates. A drop either takes hold or sends the item back to its generator plate; a bite or
// a full pizza then plays out over time, during which the plate counts as animating. The free
// slots and the visible slices are separate state and can differ while that lasts, so the tests
// check both, before and after letting time run.
class Plates : public SlicehaulTest {
 protected:
  void SetUp() override {
    build();
    start(kVsPlayer);
  }
};

TEST_F(Plates, APieceOverATakenSlotIsRefusedAndGlidesBackLeavingThePlateAsItWas) {
  SHParticipantPizzaPlate& p = plate(Side::ePlayer, 0);
  fill(Side::ePlayer, 0, {"12"});
  SHSpawnItem& piece = offer(Pos::eMiddlePlate, "23");
  drop(piece, p);
  run(0.3);
  // Slot 3 was free, but a pair is taken whole or not at all, so the clash at slot 2 refuses both
  // halves.
  EXPECT_EQ(p.GetVacantPizzaSlots(), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(shown(p), (std::vector<bool>{true, true, false, false}));
  EXPECT_FALSE(piece.IsSpawnItemAlreadyPlacedInPlate());
  EXPECT_FALSE(piece.IsItemBeignDragged()) << "back on its generator plate";
  EXPECT_EQ(offered(Pos::eMiddlePlate), &piece) << "and still on record there";
  // The one counted is the "12"; a refused piece adds nothing.
  EXPECT_EQ(rules().GetAnalyticsDataFor(SHAnalyticsEventKeys::ePizzaSliceDraggedForPlayer), 1);
}

TEST_F(Plates, AWormEatsTheLowestShownSlicesUpToItsDamageAfterItsBite) {
  SHParticipantPizzaPlate& p = plate(Side::eOpponent, 1);
  // Slices 1, 3 and 4 are showing. Damage 2 takes the lowest two, 1 and 3, so the pair "34" is
  // split and its 4 stays.
  fill(Side::eOpponent, 1, {"1", "34"});
  drop(offer(Pos::eRightPlate, "w_1"), p);  // damage 2
  EXPECT_TRUE(p.IsPizzaPlateInAnimationMode()) << "biting";
  EXPECT_EQ(p.GetVacantPizzaSlots(), (std::vector<int32_t>{2})) << "nothing is free before the bite ends";
  run(1);
  EXPECT_FALSE(p.IsPizzaPlateInAnimationMode());
  EXPECT_EQ(shown(p), (std::vector<bool>{false, false, false, true})) << "slots 1 and 3 eaten";
  EXPECT_EQ(p.GetVacantPizzaSlots(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(p.CheckCanPlaceWorm()) << "the worm ate: none waits";
  EXPECT_EQ(rules().GetAnalyticsDataFor(SHAnalyticsEventKeys::eWormInOpponentPlate), 1);
  ASSERT_NE(offered(Pos::eRightPlate), nullptr) << "its generator plate made the next item";
}

TEST_F(Plates, AWormOnAnEmptyPlateWaitsEatsTheNextPieceAndASecondWormGoesBack) {
  SHParticipantPizzaPlate& p = plate(Side::ePlayer, 2);
  drop(offer(Pos::eLeftPlate, "w_0"), p);  // damage 1
  // Longer than a bite takes, so the worm is still there because there was nothing to eat and not
  // because it is busy.
  run(1);
  EXPECT_EQ(p.GetPresentWormId(), std::optional<std::string>("w_0")) << "it waits";
  SHSpawnItem& second = offer(Pos::eMiddlePlate, "w_1");
  // One worm may wait on a plate; the second is refused even though all four slots are free.
  drop(second, p);
  run(0.3);
  EXPECT_FALSE(second.IsSpawnItemAlreadyPlacedInPlate());
  EXPECT_EQ(offered(Pos::eMiddlePlate), &second) << "the second worm is back on its generator plate";

  drop(offer(Pos::eRightPlate, "23"), p);
  EXPECT_EQ(shown(p), (std::vector<bool>{false, true, true, false})) << "the piece shows first";
  EXPECT_EQ(rules().GetAnalyticsDataFor(SHAnalyticsEventKeys::ePizzaSliceDraggedForPlayer), 1) << "and counts";
  run(1);
  EXPECT_EQ(shown(p), (std::vector<bool>{false, false, true, false})) << "slot 2, the lowest, eaten";
  EXPECT_EQ(p.GetVacantPizzaSlots(), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_TRUE(p.CheckCanPlaceWorm());
}

TEST_F(Plates, TheLastSlotScoresOnceFreesEverySlotAtOnceAndTheBoxRefusesUntilItIsBack) {
  SHParticipantPizzaPlate& p = plate(Side::ePlayer, 0);
  // Two pieces fill three of the four slots: the score depends on slots covered, not on the number
  // of pieces.
  fill(Side::ePlayer, 0, {"12", "3"});
  EXPECT_EQ(rules().mPlayerScore, 0);
  fill(Side::ePlayer, 0, {"4"});
  EXPECT_EQ(rules().mPlayerScore, 1);
  EXPECT_EQ(rules().GetAnalyticsDataFor(SHAnalyticsEventKeys::ePizzaCompletionForPlayer), 1);
  // The slots are free on record while the old slices are still visible; the two agree again only
  // when the empty box has returned.
  EXPECT_EQ(p.GetVacantPizzaSlots(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(shown(p), (std::vector<bool>{true, true, true, true})) << "the slices ride out with the box";

  SHSpawnItem& early = offer(Pos::eMiddlePlate, "1");  // 0.7 s: the box is on its way back in
  drop(early, p);
  // Slot 1 is free by now, so the refusal comes from the sliding alone.
  EXPECT_FALSE(early.IsSpawnItemAlreadyPlacedInPlate()) << "a sliding box refuses";
  run(0.5);
  EXPECT_FALSE(p.IsPizzaPlateInAnimationMode());
  EXPECT_EQ(shown(p), (std::vector<bool>{false, false, false, false})) << "the empty box is back";
  drop(early, p);
  EXPECT_EQ(shown(p), (std::vector<bool>{true, false, false, false})) << "the open box takes it";
  // Still one point: neither the box's return nor the new piece scores the finished pizza again.
  EXPECT_EQ(rules().mPlayerScore, 1);
}

TEST_F(Plates, AtGameOverABoxOnItsWayOutStaysOut) {
  SHParticipantPizzaPlate& p = plate(Side::eOpponent, 2);
  fill(Side::eOpponent, 2, {"12"});
  fill(Side::eOpponent, 2, {"34"});
  rules().SetGameState(common::JVGameState::eGameOver);
  // Well past the time of a full trip out and back, so the box is held outside and not merely
  // late.
  run(2);
  EXPECT_TRUE(p.IsPizzaPlateInAnimationMode()) << "no slide in";
  EXPECT_EQ(shown(p), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(rules().mOpponentScore, 1);
}

TEST_F(Plates, ThePlaceholderHintStartsFiveSecondsAfterAPieceOnlyBeforeAnyPizzaAndStopsAtTheFirst) {
  fill(Side::ePlayer, 0, {"1"});
  std::vector<Handle<GameObject>> hint;
  for (int i = 0; i < 4; ++i) hint.emplace_back(&plate(Side::ePlayer, 0).mTutoPizzaHolder->transform().child(i)->gameObject());
  // 4.8 s and then 0.4 s more put the checks on either side of the five-second delay.
  run(4.8);
  EXPECT_FALSE(hint[0]->activeSelf());
  run(0.4);
  EXPECT_TRUE(hint[0]->activeSelf());
  EXPECT_EQ(ftue.logged, (std::vector<std::string>{"3 _03_overlay_shown v1"}));
  fill(Side::eOpponent, 0, {"12", "34"});
  EXPECT_FALSE(hint[0]->activeSelf()) << "a pizza by either person stops every hint";
  EXPECT_EQ(ftue.logged.back(), "4 _04_overlay_dismissed v1");
  fill(Side::ePlayer, 1, {"1"});
  // A full delay passes after the new piece, and the log must still hold just steps 3 and 4.
  run(6);
  EXPECT_EQ(ftue.logged.size(), 2u) << "with a score the hint starts no more";
}

TEST_F(Plates, AgainstTheBotAPieceOnTheBotsPlateStartsTheHintThereButShowsNothing) {
  // SetUp has already started a match between two people, so it is cleared before the one against
  // the bot.
  game->OnReplayGameButtonClick();
  run(kFrame);
  start(kVsBot);
  SHConfigManager::Instance().mConfigData.BotDetails.clear();  // the bot sits still
  engine::Handle<SHSpawnItem> piece(&offer(Pos::eLeftPlate, "1"));
  // Placed directly, without a finger, because a drag onto the bot's plate would send the piece
  // back. The flag marks it as the bot's own move.
  piece->PlaceSpawnItemInPlate(plate(Side::eOpponent, 0).gameObject(), /*isPlacedByBot=*/true);
  // Past both delays: the drag tutorial's at 3 s, which this piece did not prevent, and the hint's
  // at 5 s. The hint's step is logged even though its first placeholder stays hidden.
  run(5.2);
  EXPECT_EQ(ftue.logged, (std::vector<std::string>{"1 _01_arrow_shown v1", "3 _03_overlay_shown v1"}))
      << "the bot's piece does not count for the drag tutorial";
  EXPECT_FALSE(plate(Side::eOpponent, 0).mTutoPizzaHolder->transform().child(0)->gameObject().activeSelf());
}

}  // namespace
}  // namespace jollivo::slicehaul::testing
