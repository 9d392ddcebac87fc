// The bot's level and its choice of move: worms first, its own nearest pizza next, the plates'
// order kept between equal ones, never a finger's item; and a move under way at the end.
#include <gtest/gtest.h>

#include <set>

#include "games/mini/slicehaul/SHBotController.h"
#include "games/mini/slicehaul/tests/slicehaul_support.h"

namespace jollivo::slicehaul::testing {
namespace {

class Bot : public SlicehaulTest {
 protected:
  void SetUp() override {
    build();
    start(kVsBot);
    SHConfigManager::Instance().mConfigData.BotDetails.clear();  // its routine sits still: the test moves it
  }
  // The bot's choice, handed back untaken: the plate's object and the item's, or none.
  std::pair<GameObject*, SHSpawnItem*> choice() {
    std::vector<Handle<GameObject>> move = rules().GetSpawnItemToBeDraggedByBot();
    if (move.empty()) return {nullptr, nullptr};
    SHSpawnItem* item = move[1]->getComponent<SHSpawnItem>().get();
    item->SetIsItemBeingDraggedByBot(false);
    return {move[0].get(), item};
  }
  // Puts a piece on a plate as its owner's drop would.
  void place(Side side, int i, const char* id) {
    offer(Pos::eRightPlate, id).PlaceSpawnItemInPlate(plate(side, i).gameObject(), /*isPlacedByBot=*/true);
    run(kFrame);
  }
};

TEST_F(Bot, AWormAttackBeatsCompletingItsOwnPizza) {
  place(Side::eOpponent, 0, "12");
  place(Side::eOpponent, 0, "3");
  offer(Pos::eLeftPlate, "4");  // would complete the bot's pizza
  SHSpawnItem& worm = offer(Pos::eMiddlePlate, "w_0");
  const auto [target, item] = choice();
  EXPECT_EQ(item, &worm);
  EXPECT_EQ(target, &plate(Side::ePlayer, 0).gameObject());

  // Carried out, the worm lands on the player's plate.
  game->mBotController->ShowPizzaDragByBot();
  EXPECT_TRUE(game->mBotHandGO[0]->activeSelf()) << "the hand of the target's position carries it";
  run(0.6);
  EXPECT_FALSE(game->mBotHandGO[0]->activeSelf());
  EXPECT_EQ(plate(Side::ePlayer, 0).GetPresentWormId(), std::optional<std::string>("w_0"));
}

TEST_F(Bot, WithAWormOnEveryPlayerPlateAndNoFittingPieceItSkipsTheTurn) {
  for (int i = 0; i < 3; ++i) drop(offer(Pos::eLeftPlate, "w_0"), plate(Side::ePlayer, i));
  for (int i = 0; i < 3; ++i) place(Side::eOpponent, i, "12");
  offer(Pos::eLeftPlate, "w_1");
  offer(Pos::eMiddlePlate, "2");
  offer(Pos::eRightPlate, "41");
  EXPECT_EQ(choice().second, nullptr);
  offer(Pos::eMiddlePlate, "3");
  EXPECT_EQ(choice().second, offered(Pos::eMiddlePlate)) << "a piece that fits is taken";
}

TEST_F(Bot, PlatesWithEqualFreeSlotsKeepThePreviousTurnsOrder) {
  drop(offer(Pos::eLeftPlate, "12"), plate(Side::ePlayer, 1));  // middle: 2 free
  drop(offer(Pos::eLeftPlate, "1"), plate(Side::ePlayer, 0));   // left: 3 free
  offer(Pos::eMiddlePlate, "w_0");
  EXPECT_EQ(choice().first, &plate(Side::ePlayer, 1).gameObject()) << "the nearest to completion";
  drop(offer(Pos::eLeftPlate, "2"), plate(Side::ePlayer, 0));  // left: 2 free too
  EXPECT_EQ(choice().first, &plate(Side::ePlayer, 1).gameObject()) << "middle came first after the last turn";
}

TEST_F(Bot, AnItemAFingerDragsIsNeverTaken) {
  SHSpawnItem& worm = offer(Pos::eMiddlePlate, "w_0");
  offer(Pos::eLeftPlate, "1");
  offer(Pos::eRightPlate, "2");
  down(1, worm);
  moveTo(1, screenOf(*worm.mItemImage) + engine::Vector2{0, 80}, 3);
  ASSERT_TRUE(worm.IsItemBeignDragged());
  EXPECT_NE(choice().second, &worm);
  up(1);
}

TEST_F(Bot, AMoveUnderWayAtTheEndStillLandsAndScores) {
  place(Side::eOpponent, 2, "23");
  place(Side::eOpponent, 2, "4");
  offer(Pos::eLeftPlate, "1");
  offer(Pos::eMiddlePlate, "3");
  offer(Pos::eRightPlate, "3");
  game->mBotController->ShowPizzaDragByBot();
  run(0.2);
  rules().SetGameState(common::JVGameState::eGameOver);
  run(0.5);
  EXPECT_EQ(rules().mOpponentScore, 1);
}

TEST_F(Bot, TheFirstThreeCountedMatchesMeetTheEasyBotThenEachLevelHasItsChance) {
  std::set<common::JVBotType> levels;
  for (int before = 0; before < 40; ++before) {
    played(std::min(before, 3));
    game->OnReplayGameButtonClick();
    run(kFrame);
    start(kVsBot);
    if (before < 3) { EXPECT_EQ(rules().GetSelectedBot(), common::JVBotType::eJVEasyBot) << before; }
    else levels.insert(rules().GetSelectedBot());
  }
  EXPECT_EQ(levels.size(), 3u);
  played(1);
  game->OnReplayGameButtonClick();
  start(kVsPlayer);
  EXPECT_EQ(SHGameManager::NumberofTimesSHGamePlayed(), 2) << "a match between two people counts too";
}

}  // namespace
}  // namespace jollivo::slicehaul::testing
