// The course of a match: the pattern draw, the deal, the end by the target or the timer,
// the replay and an objective past the pattern's end.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "games/mini/pennyvault/tests/pennyvault_support.h"

namespace jollivo::pennyvault::testing {
namespace {

// Plays whole matches at a fixed frame step, from the pattern draw through deals and wins to the
// end and the replay. A test writes its document before the scene is built, buys objectives with
// drags, and ends the match by reaching the target, by raising the timer's event or by running out
// of items. The match results pile up in one list across replays, so a later match is read at the
// next index. Waiting for a deal also stops when a result arrives, since no deal follows the end.
class Flow : public PennyvaultTest {
 protected:
  // Runs until the next objective's coins are dealt, or the end.
  void toNextDeal() {
    for (int i = 0; i < 60 * 5 && dealt() == false && ends.empty(); ++i) engine.runFrames(1, kFrame);
    for (int i = 0; i < 60 * 5 && !dealt() && ends.empty(); ++i) engine.runFrames(1, kFrame);
  }
};

TEST_F(Flow, WithThreePatternsOnlyTheFirstTwoAreEverDrawn) {
  writeConfig(R"({"patt_detls": [{"patt_id": 0, "item_detls": [{"item_id": 0, "item_cost": 1}]},)"
              R"( {"patt_id": 1, "item_detls": [{"item_id": 1, "item_cost": 2}]},)"
              R"( {"patt_id": 2, "item_detls": [{"item_id": 2, "item_cost": 3}]}]})");
  build();
  std::set<int> drawn;
  // The costs are 1, 2 and 3 for ids 0, 1 and 2, so cost minus one names the pattern drawn. Many
  // draws are needed for both expected ids to turn up.
  for (int i = 0; i < 60; ++i) {
    game->GetAndStorePatternIdDetail();
    drawn.insert(CPGameManager::Instance().ItemDetails().at(0).ItemCost - 1);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1}));

  writeConfig(R"({"patt_detls": [{"patt_id": 3, "item_detls": [{"item_id": 0, "item_cost": 1}]},)"
              R"( {"patt_id": 4, "item_detls": []}, {"patt_id": 5, "item_detls": []}]})");
  // Drops the items stored by the draws above, so an empty list below means that no draw stored
  // any.
  CPGameManager::DestroyInstance();
  CPConfigManager::Instance().LoadGameDetailsFromFile();
  // Three patterns still give draws of 0 or 1, and no pattern here has such an id. A lookup by
  // position would sometimes find the first pattern, which does have an item.
  for (int i = 0; i < 20; ++i) game->GetAndStorePatternIdDetail();
  EXPECT_TRUE(CPGameManager::Instance().ItemDetails().empty()) << "ids are looked up, not positions";
}

TEST_F(Flow, ADealScalesNamesAndTurnsEachCoinAndLaysTheLastOneAndTwoUnderTheGhosts) {
  startAndDeal();
  const std::vector<CPCoin*> dealt = coins();
  ASSERT_EQ(dealt.size(), 5u);
  struct Kind {
    int value;
    const char* name;
    float scale;
  };
  const Kind kinds[] = {{5, "coin_5", 1}, {2, "coin_2", 0.8f}, {1, "coin_1", 0.7f}};
  // Indexed by the coin's value, which goes up to 5, hence six places.
  int byValue[6] = {};
  for (CPCoin* coin : dealt) {
    const Kind& kind = *std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) { return k.value == coin->mCoinValue; });
    ++byValue[coin->mCoinValue];
    EXPECT_EQ(coin->gameObject().name(), kind.name);
    EXPECT_EQ(coin->getComponent<CPBoardImage>()->spriteName.get(), kind.name);
    EXPECT_FLOAT_EQ(coin->transform().localScale().x, kind.scale);
    const float turn = coin->transform().localRotation().eulerAngles().z;
    // The angle is read back from a rotation, so the whole degrees from 89 to 180 may come out
    // slightly off.
    EXPECT_TRUE(turn >= 89 - 0.01f && turn <= 180 + 0.01f) << turn;
    EXPECT_NEAR(turn, std::round(turn), 0.01) << "whole degrees";
  }
  EXPECT_EQ(byValue[5], 1);
  EXPECT_EQ(byValue[2], 2);
  EXPECT_EQ(byValue[1], 2);

  // The order of the list is fixed: the 1-coin comes first and the 2-coin second, matching the two
  // ghosts.
  ASSERT_EQ(game->mHintCoins.size(), 2u);
  const engine::Vector3 ghost1 = game->mCoin1RefPos->transform().position(), ghost2 = game->mCoin2RefPos->transform().position();
  EXPECT_EQ(game->mHintCoins[0]->getComponent<CPCoin>()->mCoinValue, 1);
  EXPECT_EQ(game->mHintCoins[0]->transform().position(), ghost1);
  EXPECT_EQ(game->mHintCoins[1]->getComponent<CPCoin>()->mCoinValue, 2);
  EXPECT_EQ(game->mHintCoins[1]->transform().position(), ghost2);
  engine::Transform& holder = game->mCoinHolder->transform();
  EXPECT_EQ(holder.child(holder.childCount() - 1), &game->mHintCoins[1]->transform()) << "the two-coin on top";
  // The two hint coins lie at the ghosts' places and are left out here. The scatter rule applies
  // to the other three.
  for (CPCoin* coin : dealt)
    if (&coin->gameObject() != game->mHintCoins[0].get() && &coin->gameObject() != game->mHintCoins[1].get()) {
      EXPECT_TRUE(CPCoin::Holds(game->mCoinSourceBounds->bounds(), at(*coin))) << "scattered in the pile's box";
    }
}

TEST_F(Flow, TheTargetOpensNoFurtherObjectiveAndTheEndFollowsOneSecondLater) {
  startAndDeal();
  buy(P::ePlayer);
  EXPECT_EQ(rules().GetCurrentScoreFor(P::ePlayer), 1);
  // The second purchase needs a new deal, because the win hides the pile.
  toNextDeal();
  buy(P::ePlayer);
  ASSERT_EQ(rules().GetCurrentScoreFor(P::ePlayer), 2);
  // The win animation, then the target check; the end 1 s after it.
  int frames = 0;
  while (state() != CPGameState::eGameOver && frames < 600) engine.runFrames(1, kFrame), ++frames;
  ASSERT_EQ(state(), CPGameState::eGameOver);
  // Stops two frames short of the second, and the next run goes one frame past it, so the end is
  // pinned to within three frames.
  engine.runFor(1 - 2 * kFrame, kFrame);
  EXPECT_TRUE(ends.empty());
  engine.runFor(3 * kFrame, kFrame);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].won);
  EXPECT_FALSE(ends[0].tie);
  EXPECT_EQ(ends[0].counts, (common::testing::TapCounts{{"self_total_items_bought", 2}, {"opp_total_items_bought", 0}}));
  // The index also moves on after the last win, so it equals the number of objectives won and not
  // the position of the last one played.
  EXPECT_EQ(rules().GetMiniObjectiveIdIndex(), 2);
  engine.runFor(3, kFrame);
  EXPECT_FALSE(dealt()) << "no further objective";
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Flow, EqualStarsAtTimeUpTieAndMoreStarsWin) {
  startAndDeal();
  // Raising the event stands for the timer running out. The result and the game-over state are
  // there at once, without another frame.
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].won);
  EXPECT_TRUE(ends[0].tie);
  EXPECT_EQ(state(), CPGameState::eGameOver);

  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  start();
  toDeal();
  buy(P::eOpponent, kOtherFinger);
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  ASSERT_EQ(ends.size(), 2u);
  // The result is told from the player's side, so the opponent's win reads as neither won nor tie.
  EXPECT_FALSE(ends[1].won);
  EXPECT_FALSE(ends[1].tie);
  EXPECT_EQ(ends[1].counts, (common::testing::TapCounts{{"self_total_items_bought", 0}, {"opp_total_items_bought", 1}}));
}

TEST_F(Flow, AReplayDrawsANewPatternDealsNewCoinsAndShowsTheHintAgain) {
  // The first prices of 3 and 4 tell the two drawable patterns apart. The empty third one is never
  // drawn but has to exist for id 1 to be drawable.
  writeConfig(R"({"sess_time": 60, "five_con_no": 1, "two_con_no": 2, "one_con_no": 2, "targt_scor": 2, "patt_detls": [)"
              R"({"patt_id": 0, "item_detls": [{"item_id": 0, "item_cost": 3}, {"item_id": 1, "item_cost": 3}, {"item_id": 2, "item_cost": 3}]},)"
              R"({"patt_id": 1, "item_detls": [{"item_id": 5, "item_cost": 4}, {"item_id": 6, "item_cost": 4}, {"item_id": 7, "item_cost": 4}]},)"
              R"({"patt_id": 2, "item_detls": []}]})");
  startAndDeal();
  buy(P::ePlayer);
  toNextDeal();
  // A win stops the hint for the rest of its match, so the replay has to undo this as well for the
  // hint to play again below.
  EXPECT_TRUE(rules().GetDidWinAtleastOneObjective());
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  std::set<int> prices{CPGameManager::Instance().ItemDetails().at(0).ItemCost};
  for (int round = 0; round < 8; ++round) {
    common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
    // Stars and scores are read straight after the event, before a frame has run, while the old
    // coins are looked for one frame later.
    EXPECT_FALSE(shown(screen().mPlayerScoreHolder[0])) << "the stars hidden";
    EXPECT_EQ(rules().GetCurrentScoreFor(P::ePlayer), 0);
    engine.runFrames(1, kFrame);
    EXPECT_TRUE(coins().empty()) << "the old coins are gone";
    start();
    toDeal();
    EXPECT_EQ(coins().size(), 5u);
    EXPECT_EQ(game->mHintCoins.size(), 2u) << "laid under the ghosts again";
    engine.runFor(CPUIManager::kHintDelay, kFrame);
    EXPECT_TRUE(shown(game->mCoin1RefPos)) << "the hint plays again";
    prices.insert(CPGameManager::Instance().ItemDetails().at(0).ItemCost);
    common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  }
  EXPECT_EQ(prices, (std::set<int>{3, 4})) << "each replay draws afresh";
  // The first match and eight replays give one result each: 1 + 8 = 9.
  EXPECT_EQ(ends.size(), 9u);
}

TEST_F(Flow, AnObjectivePastThePatternsItemsIsLoggedAndEndsTheMatchByStars) {
  struct Case {
    const char* items;
    int buys;
    bool tie;
    const char* what;
  };
  for (Case c : {Case{"[]", 0, true, "an empty pattern: no first item"},
                 Case{R"([{"item_id": 0, "item_cost": 3}])", 1, false, "one item where three are needed"}}) {
    SCOPED_TRACE(c.what);
    // The target of 2 keeps a single win from ending the match by itself, so in the second case
    // the end comes from the missing second item.
    writeConfig(std::string(R"({"five_con_no": 1, "two_con_no": 2, "one_con_no": 2, "targt_scor": 2, "patt_detls": [{"patt_id": 0, "item_detls": )") +
                c.items + "}]}");
    fresh();
    start();
    // An empty pattern never deals, so there is nothing to wait for: the match is over with 0 to
    // 0, a tie.
    if (c.buys) {
      toDeal();
      buy(P::ePlayer);
      // Leaves time for the win to play out and for the next objective to be asked for, which ends
      // the match 1 to 0.
      engine.runFor(2, kFrame);
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].tie, c.tie);
    EXPECT_EQ(ends[0].won, !c.tie);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no item"), std::string::npos);
  }
}

}  // namespace
}  // namespace jollivo::pennyvault::testing
