// The chat list as the chat window fills it: the pool, the newest rows at the bottom, an
// older page, an empty fill, and the rows' subscriptions while they are scrolled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/chat/QBGameLobbyManager.h"
#include "chat/tests/ChatScreensRun.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook {
namespace {

using engine::Vector3;

using ChatGrid = testing::ChatListRun;

// Fewer messages than rows: the pool still holds 12, so messages 0, 1 and 2 take the first three
// rows and the other nine carry the data index -1, which goes with an inactive object.
TEST_F(ChatGrid, AShortConversationBindsItsRowsAndLeavesTheRestOfThePoolUnbound) {
  Load(3);
  grid->PopulateRecentMessages(3, true, -1, -1);
  EXPECT_EQ(grid->numPoolableItems, 12);
  std::vector<int> expected = Range(0, 3);
  expected.insert(expected.end(), 9, -1);
  EXPECT_EQ(Bound(), expected);
  for (const auto& row : grid->GridItemList) EXPECT_EQ(row->gameObject().activeSelf(), row->DataIndex >= 0);
  EXPECT_EQ(grid->GetRow(2)->gameObject().name(), "Item_2");
  // Oldest on top: each row below the one before.
  for (int p = 1; p < 3; ++p) EXPECT_LT(grid->GetRow(p)->transform().localPosition().y, grid->GetRow(p - 1)->transform().localPosition().y);
}

// With 100 messages and 12 rows, opening at the bottom binds indices 88 to 99; Range leaves its
// end out.
TEST_F(ChatGrid, ALongConversationOpensOnItsNewestRowsAtTheBottomAndStaysThereAfterTheSecondScroll) {
  Load(100);
  grid->PopulateRecentMessages(100, true, -1, -1);
  EXPECT_EQ(Bound(), Range(88, 100));
  EXPECT_EQ(binds, 12) << "a fill binds the pool, not the conversation";
  EXPECT_NEAR(BottomGap(), 0, 0.5f);
  View().moveRelative({0, -300, 0});  // the player drags before the rows settle
  // Runs just past the second scroll, which has to undo the drag. Checked earlier, the list could
  // still stand where the player left it.
  ui.runFor(QBChatGrid::kSecondScrollSeconds + 0.05);
  EXPECT_NEAR(BottomGap(), 0, 0.5f);
  EXPECT_EQ(Bound(), Range(88, 100));
}

TEST_F(ChatGrid, AnOlderPageShowsFromTheFormerFirstMessageAtTheTopAndScrollingUpBindsTheOlderOnes) {
  Load(100);
  grid->PopulateRecentMessages(100, true, -1, -1);
  ui.runFor(0.25);
  // The twenty older messages go in front, so the former first message m0 moves from index 0 to
  // 20. Binding 20 to 31 keeps it at the top of the view.
  LoadOlder(20);
  grid->PopulateOlderMessages(120, -1, -1);
  EXPECT_EQ(Bound(), Range(20, 32));
  EXPECT_EQ(messages[20]->Id(), "m0");
  EXPECT_NEAR(TopGap(), 0, 0.5f);
  ui.runFor(0.25);
  EXPECT_NEAR(TopGap(), 0, 0.5f);

  // Notes the top row's index when it changes, starting from 20. Small scrolls must give 19, 18,
  // 17, so no older message is skipped. The limit of 60 rounds ends the loop if the list stops
  // moving.
  std::vector<int> firsts;
  for (int i = 0; i < 60 && firsts.size() < 3; ++i) {
    ScrollBy(-20, 1);
    const int first = grid->GetRow(0)->DataIndex;
    if (first != (firsts.empty() ? 20 : firsts.back())) firsts.push_back(first);
  }
  EXPECT_EQ(firsts, (std::vector<int>{19, 18, 17}));
  EXPECT_EQ(grid->GridItemList.size(), 12u);
}

TEST_F(ChatGrid, AnOlderPageThatAddsNothingLeavesTheListAndAnEmptyFillReturnsEveryRow) {
  Load(100);
  grid->PopulateRecentMessages(100, true, -1, -1);
  const std::vector<int> before = Bound();
  const Vector3 at = grid->GetRow(0)->transform().localPosition();
  // The reset counter catches a needless rebind that Bound() would miss, since the indices would
  // come out the same. A count of 100 equals what is loaded and 90 is below it, so neither brings
  // an older page.
  binds = 0;
  for (int count : {100, 90}) {
    grid->PopulateOlderMessages(count, -1, -1);
    EXPECT_EQ(binds, 0) << count;
    EXPECT_EQ(Bound(), before) << count;
    EXPECT_EQ(grid->GetRow(0)->transform().localPosition(), at) << count;
  }

  // Unlike a short fill, an empty one keeps no unbound rows: the 12 go back to the pool.
  grid->PopulateRecentMessages(0, true, -1, -1);
  EXPECT_TRUE(grid->GridItemList.empty());
  EXPECT_EQ(binds, 0);
  EXPECT_EQ(vintor::ScenePool::CountSpawned(grid->GridItemTemplate), 0);
  EXPECT_EQ(vintor::ScenePool::CountPooled(grid->GridItemTemplate), 12);
}

TEST_F(ChatGrid, ScrollingBackAndForthLeavesEachRowOneSubscriptionPerEvent) {
  core::QBEventManager& events = core::QBEventManager::Instance();
  // Sizes taken before the fill let the later checks count the rows' handlers alone, whoever else
  // listens.
  const size_t updated = events.OnMessageUpdated.size(), data = events.OnMessageDataUpdated.size(),
               online = events.OnUpdateOnlineState.size(), lobby = QBGameLobbyManager::OnLobbyUpdated.size();
  Load(100);
  grid->PopulateRecentMessages(100, true, -1, -1);
  ui.runFor(0.25);
  for (int round = 0; round < 3; ++round) {
    ScrollBy(-40, 40);
    ScrollBy(40, 40);
  }
  EXPECT_GT(binds, 12 + 20) << "the rows were re-bound while scrolled";
  for (const auto& row : grid->GridItemList)
    EXPECT_EQ(static_cast<QBPoolableChatMessage&>(*row).Subscriptions(), 4) << row->DataIndex;
  // Had a rebind added handlers without dropping the old ones, these sizes would grow with the
  // binds and not stay 12 above the start.
  EXPECT_EQ(events.OnMessageUpdated.size(), updated + 12);
  EXPECT_EQ(events.OnMessageDataUpdated.size(), data + 12);
  EXPECT_EQ(events.OnUpdateOnlineState.size(), online + 12);
  EXPECT_EQ(QBGameLobbyManager::OnLobbyUpdated.size(), lobby + 12);

  // Refilled, then emptied: the pooled rows follow nothing.
  grid->PopulateRecentMessages(3, true, -1, -1);
  // Three bound rows give three handlers; the nine others have let go of theirs.
  EXPECT_EQ(events.OnMessageUpdated.size(), updated + 3);
  grid->PopulateRecentMessages(0, true, -1, -1);
  EXPECT_EQ(events.OnMessageUpdated.size(), updated);
  EXPECT_EQ(QBGameLobbyManager::OnLobbyUpdated.size(), lobby);
}

TEST_F(ChatGrid, AReloadBindsAroundTheLastVisibleRowAndNeverPastTheData) {
  Load(100);
  grid->PopulateRecentMessages(100, true, -1, -1);
  ui.runFor(0.25);
  std::vector<int> indices;
  grid->OnRowUpdate.add([&](int index, lists::QBPoolableGridItem&) { indices.push_back(index); });
  grid->ReloadData(100, 0, false);
  EXPECT_EQ(Bound(), Range(88, 100));
  // Stacked edge to edge from the bottom row up.
  for (int p = 1; p < 12; ++p) {
    const lists::QBPoolableGridItem &above = *grid->GetRow(p - 1), &row = *grid->GetRow(p);
    EXPECT_FLOAT_EQ(above.transform().localPosition().y - row.transform().localPosition().y,
                    above.PivotOffset().y * float(above.Height()) + row.PivotOffset().y * float(row.Height()))
        << p;
  }

  messages.resize(95);  // five deleted from the end
  // Cleared because the reload of 100 may have reported indices 95 to 99, which would fail the
  // check against the new end.
  indices.clear();
  grid->ReloadData(95, 0, false);
  // Rows still start at 88, so 88 to 94 fill seven and five stay unbound.
  std::vector<int> expected = Range(88, 95);
  expected.insert(expected.end(), 5, -1);
  EXPECT_EQ(Bound(), expected);
  for (int index : indices) EXPECT_LT(index, 95);
  for (const auto& row : grid->GridItemList) EXPECT_EQ(row->gameObject().activeSelf(), row->DataIndex >= 0);
}

}  // namespace
}  // namespace quenbrook
