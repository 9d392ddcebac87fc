// The course of a match: where items come from, who a landing scores for, the end by the
// target or by time, and what the next match starts from.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "games/mini/fusecheck/FCGameEventManager.h"
#include "games/mini/fusecheck/FCUIManager.h"
#include "games/mini/fusecheck/tests/fusecheck_support.h"

namespace jollivo::fusecheck::testing {
namespace {

using common::testing::TapCounts;

// Rules are checked here mostly by moving a match along through the shared helpers and then
// reading the scores, the doors and the recorded ends; only the scoring table calls the score
// manager directly, without a board.
class Rules : public FusecheckTest {
 protected:
  std::string label(int index) { return game->getComponent<FCUIManager>()->mScoreHolders[size_t(index)]->text(); }
  // A door counts as closed only when it is both shown and at full height, because open doors are
  // hidden and the scale alone would not tell. An empty locker list also gives true, so ask only
  // while the lockers exist.
  bool doorsClosed() {
    for (const auto& locker : game->mLockerList)
      if (!locker->mDoorUpObject->activeSelf() || locker->mDoorUpObject->transform().localScale().y != 1) return false;
    return true;
  }
};

TEST_F(Rules, ALandingScoresAGiftForItsAreaAndABombForTheOtherSide) {
  struct Case {
    FCParticipantType area;
    FCSpawnItems item;
    int player, opponent;
    FCParticipantType heard;
    const char* counted;
  };
  // The point and the count follow different rules: a bomb in the player's area gives the opponent
  // the point (0 to 1) and announces the opponent, yet is counted under "self_total_bombs_got",
  // the area it fell in.
  for (Case c : std::vector<Case>{
           {FCParticipantType::ePlayer, FCSpawnItems::eGift, 1, 0, FCParticipantType::ePlayer, "self_total_gifts_got"},
           {FCParticipantType::ePlayer, FCSpawnItems::eBomb, 0, 1, FCParticipantType::eOpponent, "self_total_bombs_got"},
           {FCParticipantType::eOpponent, FCSpawnItems::eGift, 0, 1, FCParticipantType::eOpponent, "opp_total_gifts_got"},
           {FCParticipantType::eOpponent, FCSpawnItems::eBomb, 1, 0, FCParticipantType::ePlayer, "opp_total_bombs_got"},
       }) {
    // Each case needs a fresh manager; otherwise the second would start with the player's point
    // from the first and with a spawn index already moved on.
    FCScoreAndSpawnManager::DestroyInstance();
    std::vector<FCParticipantType> heard;
    common::HubSubscription<FCParticipantType> scored;
    scored.Add(FCGameEventManager::Instance().OnScoreUpdated, [&](FCParticipantType who) { heard.push_back(who); });
    FCScoreAndSpawnManager& scores = FCScoreAndSpawnManager::Instance();
    scores.UpdateParticipantScore(c.area, c.item);
    EXPECT_EQ(scores.mPlayerCurrentScore, c.player) << c.counted;
    EXPECT_EQ(scores.mOpponentCurrentScore, c.opponent) << c.counted;
    EXPECT_EQ(scores.GetCurrentSpawnIndex(), 1);
    EXPECT_EQ(heard, std::vector<FCParticipantType>{c.heard});
    const common::GameAnalyticsData counts = scores.FillAndGetAnalyticsData();
    // The other keys must stay at 0, so a landing counted twice under different names fails too.
    for (const auto& [key, value] : *counts)
      EXPECT_EQ(value.asInteger(), key == c.counted ? 1 : 0) << key;
  }
}

TEST_F(Rules, TheFirstTwoItemsAreGiftsFromTheMiddleLockerAndLaterLockersAreDrawn) {
  build();
  start();
  std::vector<int> lockers;
  std::vector<FCSpawnItems> kinds;
  // Stopping when the match ends leaves fewer than five entries, which the size check below
  // catches before anything is indexed.
  for (int item = 0; item < 5 && ends.empty(); ++item) {
    toItem();
    engine::Handle<FCSpawnItem> shown = ItemOnBoard();
    // Taken before the swipe, while the item still hangs under the locker it came from.
    lockers.push_back(shown->transform().parent()->gameObject().getComponent<FCLocker>()->mLockerId);
    kinds.push_back(shown->mSpawnedItem);
    // Areas alternate, starting with the opponent's. As the first two items are gifts, each side
    // has a point after two landings, so neither can have more than 4 after five and the target of
    // 5 is not reached.
    finger->Swipe(shown->gameObject(), item % 2 ? kInPlayerArea : kInOpponentArea);
  }
  ASSERT_EQ(lockers.size(), 5u);
  EXPECT_EQ(lockers[0], 1);
  EXPECT_EQ(lockers[1], 1);
  EXPECT_EQ(kinds[0], FCSpawnItems::eGift);
  EXPECT_EQ(kinds[1], FCSpawnItems::eGift);
  // Locker 1 may be drawn again, so three in a row would be a legal outcome. The check rests on
  // the seed, and a change in the number or order of random draws can upset it.
  EXPECT_NE(std::vector<int>(lockers.begin() + 2, lockers.end()), std::vector<int>(3, 1))
      << "this seed draws another locker among the next three";
}

TEST_F(Rules, ReachingTheTargetEndsAtOnceTheWinningItemBurstsTheLockersStayClosedAndATimerEndAfterDoesNothing) {
  build();
  start();
  for (int point = 1; point <= 5; ++point) {
    EXPECT_TRUE(ends.empty());
    scoreForPlayer();
    // The point arrives only when the flying item lands, so each round waits for it before the
    // next one checks that the match is still on.
    ASSERT_TRUE(engine.runUntil([&] { return score(FCParticipantType::ePlayer) == point; }, 30));
  }
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].won);
  EXPECT_FALSE(ends[0].tie);
  EXPECT_EQ(label(0), "5");
  EXPECT_EQ(label(1), "0");
  EXPECT_EQ(FCGameManager::Instance().GetGameState(), FCGameState::eGameOver);
  engine::Handle<engine::GameObject> player = engine::GameObject::find(C::kAnimationPlayerName);
  engine::Handle<engine::anim::Animator> burst =
      player->transform().child(0)->gameObject().getComponent<engine::anim::Animator>();
  EXPECT_TRUE(burst->gameObject().activeSelf()) << "the winning item still bursts";
  // Either clip is right, since the winning point may come from a gift in the player's area or a
  // bomb in the opponent's.
  engine.runFrames(3, kFrame);
  EXPECT_TRUE(burst->currentState() == "GiftShine" || burst->currentState() == "BombBlast") << burst->currentState();

  // The session timer can still fire after a win by points; the match must not report a second
  // end.
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  EXPECT_EQ(ends.size(), 1u);
  // Three seconds is well past the roughly 1.6 s from a swipe to the next item, so a round wrongly
  // begun would show by now.
  engine.runFor(3, kFrame);
  EXPECT_TRUE(doorsClosed()) << "closed after the winning point, and they stay so";
  EXPECT_FALSE(ItemOnBoard());
  EXPECT_EQ(burst->currentState(), "Idle") << "the clip's end sends it back to idle";
}

TEST_F(Rules, EqualScoresAtTimeUpTieTheItemOnTheBoardVanishesAndNoneFollows) {
  build();
  start();
  toItem();
  // The first two items are gifts, so one in each area makes it 1 to 1. The third is left
  // untouched to be on the board when time runs out.
  finger->Swipe(ItemOnBoard()->gameObject(), kInPlayerArea);
  toItem();
  finger->Swipe(ItemOnBoard()->gameObject(), kInOpponentArea);
  toItem();
  ASSERT_EQ(score(FCParticipantType::ePlayer), 1);
  ASSERT_EQ(score(FCParticipantType::eOpponent), 1);
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_FALSE(ends[0].won);
  EXPECT_TRUE(ends[0].tie);
  engine.runFrames(1, kFrame);
  EXPECT_FALSE(ItemOnBoard()) << "the item on the board vanishes";
  engine.runFor(5, kFrame);
  EXPECT_FALSE(ItemOnBoard()) << "and no item follows";
}

TEST_F(Rules, AnItemStillWaitingInItsLockerAtTheSessionsEndNeverShows) {
  build();
  start();
  scoreForPlayer();
  // The items in the lockers, shown or not.
  auto inLockers = [&] {
    std::vector<engine::Handle<engine::GameObject>> items;
    // Children are matched by name whether active or not, because the case of interest is an item
    // that exists but is still hidden.
    for (const auto& locker : game->mLockerList)
      for (engine::Transform* child : locker->transform().children())
        if (child->gameObject().name() == C::kSpawnItemName) items.emplace_back(&child->gameObject());
    return items;
  };
  ASSERT_TRUE(engine.runUntil([&] { return !inLockers().empty(); }, 120));
  ASSERT_FALSE(inLockers()[0]->activeSelf()) << "the next item waits hidden for its growth";
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  ASSERT_EQ(ends.size(), 1u);
  // One second outlasts both the short wait before an item shows and its half second of growth.
  engine.runFor(1, kFrame);
  EXPECT_TRUE(inLockers().empty());
  EXPECT_EQ(FCGameManager::Instance().GetGameState(), FCGameState::eGameOver);
}

TEST_F(Rules, TheFourCountsCoverTheMatchJustEndedAndTheNextStartsFromZero) {
  build();
  start();
  for (int point = 0; point < 5; ++point) scoreForPlayer();
  ASSERT_TRUE(engine.runUntil([&] { return !ends.empty(); }, 30));
  const TapCounts first = ends[0].counts;
  int landed = 0;
  for (const auto& [key, value] : first) landed += value;
  EXPECT_EQ(landed, 5);
  EXPECT_EQ(first[0].first, "self_total_bombs_got");
  EXPECT_EQ(first[3].first, "opp_total_gifts_got");
  // The counts come in a fixed order: own bombs, own gifts, opponent's bombs, opponent's gifts.
  // The player scores by the middle two, so three gifts and two bombs, say, give 3 + 2 = 5 and
  // leave nothing for the outer two.
  EXPECT_EQ(first[1].second + first[2].second, 5) << "the player's gifts and the opponent's bombs";

  common::GamesCommonEventHandler::Instance().TriggerReplyButtonClickEvent();
  EXPECT_EQ(label(0), "0");
  engine.runFrames(1, kFrame);
  EXPECT_TRUE(game->mLockerList.empty());
  EXPECT_EQ(game->mLockerHolderObject->transform().childCount(), 0);
  start();
  toItem();
  // Each landing gives one side a point, so with a target of 5 nine items always decide a match: 4
  // to 4 at worst, then one more. A sequence added to the old one would be longer.
  EXPECT_EQ(FCGameManager::Instance().SpawnSequence().size(), 9u) << "a fresh sequence";
  common::GamesCommonEventHandler::Instance().TriggerOnSessionTimerEndEvent();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[1].counts, (TapCounts{{"self_total_bombs_got", 0}, {"self_total_gifts_got", 0},
                                       {"opp_total_bombs_got", 0}, {"opp_total_gifts_got", 0}}));
  EXPECT_TRUE(ends[1].tie);
}

}  // namespace
}  // namespace jollivo::fusecheck::testing
