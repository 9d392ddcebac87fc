// Fingers on the items through the UI camera: how many may drag, off screen, the first plate
// entered, the bot's plates, the end of the match and the pause; and the angle of each piece.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/Quaternion.h"
#include "games/mini/slicehaul/tests/slicehaul_support.h"

namespace jollivo::slicehaul::testing {
namespace {

// Plays finger input against a running match and checks which items start a drag, which plate
// becomes the target and where the item ends up. The tests pick an item from a generator plate,
// send down, move and up for a finger number, then read positions, free slots and counters from
// the plates and the shared rules object. Several checks run while the finger is still down,
// because they concern what happens before the release. The last test needs no finger and compares
// the angle computed for a piece with the one its object has.
class Drags : public SlicehaulTest {
 protected:
  void begin(common::JVGamePlayMode mode) {
    build();
    if (mode == kVsBot) SHConfigManager::Instance().mConfigData.BotDetails.clear();  // the bot sits still
    start(mode);
  }
  engine::Vector3 at(const SHSpawnItem& item) { return item.transform().position(); }
};

TEST_F(Drags, MoreFingersThanTheModeAllowsStartNoDrag) {
  struct Case {
    common::JVGamePlayMode mode;
    std::vector<bool> dragged;  // per finger, in the order they go down
  };
  build();
  SHConfigManager::Instance().mConfigData.BotDetails.clear();  // the bot sits still
  for (const Case& c : {Case{kVsPlayer, {true, true, false}}, Case{kVsBot, {true, false, false}}}) {
    // One built scene serves both cases, so the replay clears the previous match and its held
    // items before the next mode starts.
    game->OnReplayGameButtonClick();
    run(kFrame);
    start(c.mode);
    const Pos positions[] = {Pos::eLeftPlate, Pos::eMiddlePlate, Pos::eRightPlate};
    std::vector<SHSpawnItem*> items;
    for (int f = 0; f < 3; ++f) {  // each finger goes down and drags while the earlier ones hold theirs
      items.push_back(offered(positions[f]));
      down(f + 1, *items.back());
      moveTo(f + 1, screenOf(*items.back()->mItemImage) + engine::Vector2{0, -60}, 3);
    }
    // Checked before any finger lifts, since a release ends the drag. Between two people the third
    // finger is refused; against the bot the second is refused already.
    for (int f = 0; f < 3; ++f) EXPECT_EQ(items[size_t(f)]->IsItemBeignDragged(), c.dragged[size_t(f)]) << "finger " << f + 1;
    for (int f = 0; f < 3; ++f) up(f + 1);
  }
}

TEST_F(Drags, AnItemDraggedOffTheScreenGoesBackAtOnce) {
  begin(kVsPlayer);
  SHSpawnItem& item = *offered(Pos::eMiddlePlate);
  const engine::Vector3 home = at(item);
  down(1, item);
  moveTo(1, {360, 900});
  EXPECT_GT(at(item).y, home.y + 0.1f) << "it follows the finger";
  moveTo(1, {360, 1400}, 2);
  // The finger is still down here, so the return is caused by leaving the screen and not by
  // letting go.
  run(0.3);
  EXPECT_NEAR(at(item).x, home.x, 1e-4);
  EXPECT_NEAR(at(item).y, home.y, 1e-4) << "back on its generator plate";
  up(1);
  // The late release must change nothing: the same object is still the one on record for this
  // generator plate.
  EXPECT_EQ(offered(Pos::eMiddlePlate), &item);
}

TEST_F(Drags, LetGoOverTwoPlatesTheFirstEnteredTakesIt) {
  begin(kVsPlayer);
  SHSpawnItem& item = offer(Pos::eLeftPlate, "1");
  SHParticipantPizzaPlate& left = plate(Side::ePlayer, 0);
  SHParticipantPizzaPlate& middle = plate(Side::ePlayer, 1);
  down(1, item);
  moveTo(1, screenOf(left.gameObject()));
  // Into the gap, where the item's box overlaps both plates.
  const engine::Vector2 gap = (screenOf(left.gameObject()) + screenOf(middle.gameObject())) * 0.5f;
  // The item reached the left plate first, so touching the middle one as well must not move the
  // target.
  moveTo(1, gap, 3);
  EXPECT_EQ(item.Target(), &left);
  EXPECT_FLOAT_EQ(left.mOpenPlateHolder->transform().localScale().x, SHParticipantPizzaPlate::kSelectedScale);
  up(1);
  EXPECT_EQ(shown(left), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(shown(middle), (std::vector<bool>{false, false, false, false}));
  EXPECT_FLOAT_EQ(left.mOpenPlateHolder->transform().localScale().x, 1);
}

TEST_F(Drags, AgainstTheBotAPieceOnABotPlateGlidesBackAndAWormIsTaken) {
  begin(kVsBot);
  SHParticipantPizzaPlate& bots = plate(Side::eOpponent, 1);
  SHSpawnItem& piece = offer(Pos::eLeftPlate, "12");
  dragOnto(1, piece, bots.gameObject());
  run(0.3);
  // Four free slots mean that nothing was placed; the piece is refused although the plate is
  // empty.
  EXPECT_EQ(bots.GetVacantPizzaSlots().size(), 4u);
  EXPECT_EQ(offered(Pos::eLeftPlate), &piece);
  dragOnto(1, offer(Pos::eMiddlePlate, "w_0"), bots.gameObject());
  EXPECT_EQ(bots.GetPresentWormId(), std::optional<std::string>("w_0"));
  EXPECT_EQ(rules().GetAnalyticsDataFor(SHAnalyticsEventKeys::eWormInOpponentPlate), 1);
}

TEST_F(Drags, ADragEndingAfterTheMatchLeavesTheItemWhereItWasLetGo) {
  begin(kVsPlayer);
  SHSpawnItem& item = offer(Pos::eRightPlate, "3");
  down(1, item);
  moveTo(1, screenOf(plate(Side::ePlayer, 2).gameObject()));
  // The match ends while the finger holds the item, so the release comes in a state where no
  // placing or gliding is due.
  rules().SetGameState(common::JVGameState::eGameOver);
  const engine::Vector3 there = at(item);
  up(1);
  run(0.5);
  // Compared exactly, after 0.5 s: a glide back, given 0.3 s in the other tests, would have moved
  // the item by now.
  EXPECT_EQ(at(item).y, there.y);
  EXPECT_EQ(plate(Side::ePlayer, 2).GetVacantPizzaSlots().size(), 4u);
}

TEST_F(Drags, ThePauseSendsADraggedItemBackButAWaitingWormStaysOnItsPlate) {
  begin(kVsPlayer);
  SHParticipantPizzaPlate& p = plate(Side::eOpponent, 0);
  SHSpawnItem& worm = offer(Pos::eLeftPlate, "w_1");
  drop(worm, p);
  // The plate is empty, so the worm has nothing to eat and waits, which gives a fixed position to
  // compare with after the pause.
  const engine::Vector3 onPlate = at(worm);
  SHSpawnItem& item = *offered(Pos::eMiddlePlate);
  const engine::Vector3 home = at(item);
  down(1, item);
  moveTo(1, {360, 300});
  common::GamesCommonEventHandler::Instance().TriggerOnPauseButtonClickedEvent();
  run(0.3);
  EXPECT_NEAR(at(item).y, home.y, 1e-4);
  EXPECT_EQ(at(worm).y, onPlate.y);
  EXPECT_EQ(p.GetPresentWormId(), std::optional<std::string>("w_1"));
  EXPECT_EQ(rules().GetWormDetailsInGeneratorPlate().size(), 0u) << "and the record agrees: it is off its generator plate";
  up(1);
}

TEST_F(Drags, EveryPieceShowsTheAngleOfItsSlotsAndAWormZeroOrHalfATurn) {
  begin(kVsPlayer);
  // A pair has the angle of its first digit: "41" turns by 90 like "4", and "12" by 0 like "1".
  for (auto [id, angle] : std::vector<std::pair<const char*, float>>{
           {"1", 0}, {"2", -90}, {"3", 180}, {"4", 90}, {"12", 0}, {"23", -90}, {"34", 180}, {"41", 90}}) {
    EXPECT_FLOAT_EQ(SHSpawnItem::GetRotationforPizzaSlice(id), angle) << id;
    const float z = offer(Pos::eLeftPlate, id).transform().localRotation().eulerAngles().z;
    // Angles count as equal a full turn apart: z = 270 for -90 gives 270 + 90 + 720 = 1080, which
    // leaves 0. Adding 720 keeps the value positive, because fmod keeps the sign of its first
    // argument.
    EXPECT_NEAR(std::fmod(z - angle + 720, 360), 0, 0.01) << id;
  }
  std::set<float> worms;
  for (int i = 0; i < 20; ++i) worms.insert(SHSpawnItem::GetRotationforPizzaSlice("w_0"));
  EXPECT_EQ(worms, (std::set<float>{0, 180}));
}

}  // namespace
}  // namespace jollivo::slicehaul::testing
