// The create-call view and its search screen against the real call manager over the
// stand-ins: the list's sections, picking, joining, starting, and the start bar after a
// failed start.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calls/screens/CallPanelViews.h"
#include "calls/VoiceChannelName.h"
#include "calls/tests/CallScreensFixture.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::models::OnlineStatus;

// Drives the view through simulated clicks and reads the result back from the table's live cells,
// so the tests check what is on screen and not only the view's own data. Lists of expected lines
// therefore count headers and footers as well as rows.
class CreateCall : public CallScreens {
 protected:
  void SetUp() override {
    CallScreens::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // the view would be built on a half-made screen.
    if (HasFatalFailure()) return;
    view_ = callparts::CreateView(*root_);
  }
  // Headers as "# title | description", rows by their printed title, footers by kind.
  std::vector<std::string> Lines() {
    // Lines come in the order of GridItemList. An inactive table gives an empty list, which lets a
    // test tell a hidden table from one still showing old rows.
    std::vector<std::string> lines;
    const lists::QBTableView& table = *view_->m_AudioCallTable;
    if (!table.gameObject().activeInHierarchy()) return lines;
    for (const lists::QBTableView::Cell& cell : table.GridItemList) {
      // The cell list may hold empty handles, switched-off cells and cells with a negative
      // section; none of these counts as a line.
      if (!cell || !cell->gameObject().activeSelf() || cell->SectionIndex < 0) continue;
      if (cell->CellType() == lists::QBTableCellType::Header)
        lines.push_back("# " + cell->RowLabel->printedText() + " | " + cell->DescLabel->text());
      else if (cell->CellType() == lists::QBTableCellType::Footer)
        lines.push_back(dynamic_cast<QBAudioCreateFooterView*>(cell.get())  ? "invite footer"
                        : dynamic_cast<lists::QBTableFooter*>(cell.get()) ? "plain footer"
                                                                            : "gap");
      else
        lines.push_back(cell->RowLabel->printedText());
    }
    return lines;
  }
  // Gives up with false instead of asserting, so the caller can stop its own test and print the
  // lines it found. The count takes in headers and footers: two friends make 4 lines, with one
  // header and one footer.
  bool Listed(size_t count) {
    return FramesUntil([&] { return Lines().size() == count; }, 0.05);
  }
  // Takes the first active row with a view model whose printed title matches, or null when there
  // is none. The match is by title alone, so a test needs distinct titles.
  QBAudioCallRowView* Row(const std::string& title) {
    for (const auto& cell : view_->m_AudioCallTable->GridItemList)
      if (auto* row = dynamic_cast<QBAudioCallRowView*>(cell.get());
          row && row->gameObject().activeSelf() && row->ViewModel() && row->RowLabel->printedText() == title)
        return row;
    return nullptr;
  }
  // Looks the row up afresh at each tap, so no row pointer outlives a rebuilt list. A missing row
  // fails the test but returns only from this helper; the test body runs on.
  void Tap(const std::string& title) {
    QBAudioCallRowView* row = Row(title);
    ASSERT_NE(row, nullptr) << title;
    ui.click(engine::handleOf(row->gameObject()));
  }
  // Bob's running call in group "Club", to which I am invited.
  void BobsCallInvitesMe() {
    // The group id in this data, the chat channel's id, the id the call is started under and the
    // voice channel's name must all agree, since they describe one call.
    const std::string data = R"({"type":3,"call_grp_id":"group_channel_g2","invited":[")" + me_.id + R"(",")" + bob_.id +
                             R"("],"status":4,"admin":")" + bob_.id + R"("})";
    chat_.Add("group_channel_g2", "Club", {chat_.me, bob})->SetCustomData(data);
    ASSERT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g2", data));
    BobJoinsVoice(VoiceChannelName("group_channel_g2"));
  }

  engine::Handle<QBAudioCallCreateView> view_;
};

TEST_F(CreateCall, AnInvitedCallComesFirstWithoutDescriptionAndATapOnItJoinsAtOnceWithoutTheBar) {
  Registered();
  BobsCallInvitesMe();
  friends_.list = {ann, bob, Friend("cy", "Cy", OnlineStatus::Online)};
  view_->Show();
  // Eight lines: the invitation's header, Club and its gap, then the second header, three friends
  // and the invite footer at index 7.
  ASSERT_TRUE(Listed(8)) << ::testing::PrintToString(Lines());
  std::vector<std::string> lines = Lines();
  EXPECT_EQ(lines[0], "# Calls you are invited to | ");
  EXPECT_EQ(lines[1], "Club");
  EXPECT_EQ(lines[2], "gap") << "the join section ends in the table's own footer";
  EXPECT_EQ(lines[3], "# Your friends and groups | Select people to call");
  EXPECT_EQ(lines[7], "invite footer");
  EXPECT_TRUE(Shown(Row("Club")->m_JoinButton));
  EXPECT_FALSE(Shown(Row("Club")->m_SelectionSprite));

  Tap("Club");
  EXPECT_EQ(Played(), "call_join.wav");
  EXPECT_TRUE(Logged("qb_audio_join_call {}"));
  EXPECT_FALSE(Shown(view_->m_ButtonsParent));
  EXPECT_TRUE(view_->DidStartOrJoinCall());
  // The checks above hold straight after the tap, while joining takes further frames. Both
  // conditions sit in one wait so that being in some other call can't pass.
  ASSERT_TRUE(FramesUntil([&] { return calls_->IsInJoinedList() && calls_->CurrentCallGroupId() == "group_channel_g2"; }));
}

// Checks both sides of the limit. Five friends give header, 5 rows and footer, 7 lines; the sixth
// makes 8 and changes the footer's kind.
TEST_F(CreateCall, SixRowsGetThePlainFooterAndFiveTheInviteButtons) {
  for (const char* name : {"Ann", "Bo", "Cy", "Di", "Ed"}) friends_.list.push_back(Friend(name, name, OnlineStatus::Online));
  view_->Show();
  ASSERT_TRUE(Listed(7));
  EXPECT_EQ(Lines().back(), "invite footer");
  view_->Hide();
  friends_.list.push_back(Friend("Flo", "Flo", OnlineStatus::Online));
  view_->Show();
  ASSERT_TRUE(Listed(8));
  EXPECT_EQ(Lines().back(), "plain footer");
}

TEST_F(CreateCall, PicksAreLoggedByKindTheLastUnpickHidesTheBarAndARowWithoutAnIdIsDimmed) {
  Registered();
  friends_.list = {ann, bob, Friend("", "Nobody", OnlineStatus::Online)};
  chat_.Add("group_channel_team", "Team", {chat_.me, ann});
  view_->Show();
  // Header, four rows (three friends and one group) and footer make 6.
  ASSERT_TRUE(Listed(6)) << ::testing::PrintToString(Lines());
  EXPECT_FALSE(Shown(view_->m_ButtonsParent));
  // The list reaches down to the extended anchor while the bar is hidden, and goes back to the
  // default one when the first pick shows the bar.
  EXPECT_EQ(view_->BottomOffset(), view_->m_extendedScrollBottomAnchor);

  Tap("Ann");
  EXPECT_TRUE(Logged(R"(qb_audio_call_select_people {"num_people":1,"type":"1on1"})"));
  EXPECT_TRUE(Shown(view_->m_ButtonsParent));
  EXPECT_EQ(view_->BottomOffset(), view_->m_defaultScrollBottomAnchor);
  Tap("Bob");
  Tap("Team");
  // The event carries the totals after the tap, not the row just picked: Ann, Bob and Team give 2
  // people and 1 group.
  EXPECT_TRUE(Logged(R"(qb_audio_call_select_people {"num_people":2,"num_groups":1,"type":"mixed"})"));
  EXPECT_EQ(view_->Selection()->size(), 3u);

  QBAudioCallRowView* nobody = Row("Nobody");
  ASSERT_NE(nobody, nullptr);
  EXPECT_FLOAT_EQ(nobody->m_SelectionSprite->alpha(), 0.4f);
  // The tap must leave the three earlier picks alone as well as leave this row unselected.
  Tap("Nobody");
  EXPECT_FALSE(nobody->IsSelected());
  EXPECT_EQ(view_->Selection()->size(), 3u);

  const size_t logged = CountLogged("qb_audio_call_select_people");
  Tap("Ann");
  Tap("Bob");
  Tap("Team");
  // Unpicking Ann leaves Bob and Team, and unpicking Bob leaves Team, so each logs once. Unpicking
  // Team leaves nothing picked, hence 2 and not 3.
  EXPECT_EQ(CountLogged("qb_audio_call_select_people"), logged + 2) << "the last unpick logs nothing";
  EXPECT_FALSE(Shown(view_->m_ButtonsParent));
}

// Opened again, the view lists nothing until the fresh list is in: a row it shows takes the tap.
TEST_F(CreateCall, OpenedAgainItShowsNoRowOfTheLastOpeningAndTheFreshRowsArePicked) {
  Registered();
  friends_.list = {ann};
  view_->Show();
  ASSERT_TRUE(Listed(3)) << ::testing::PrintToString(Lines());
  // Switches the object off and on directly instead of calling Hide and Show, so the clearing must
  // come from the activation itself.
  view_->gameObject().setActive(false);
  view_->gameObject().setActive(true);
  // Read before any frame passes; a wait here would let the fresh list arrive and hide a leftover
  // row.
  EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
  ASSERT_TRUE(Listed(3)) << ::testing::PrintToString(Lines());
  Tap("Ann");
  EXPECT_EQ(view_->Selection()->size(), 1u);
  EXPECT_TRUE(Shown(view_->m_ButtonsParent));
}

TEST_F(CreateCall, ASecondStartTapDoesNothingButAFailedStartBringsBackABarThatWorks) {
  Registered();
  friends_.list = {ann, bob};
  // With two people picked the start needs a new chat group, and refusing it makes the start fail
  // after the tap was accepted.
  chat_.refuseCreate = true;
  view_->Show();
  ASSERT_TRUE(Listed(4));
  Tap("Ann");
  Tap("Bob");
  ui.click(engine::handleOf(view_->m_StartCallButton->gameObject()));
  EXPECT_EQ(Played(), "call_ring.wav");
  EXPECT_EQ(CountLogged("qb_audio_call_start_call"), 1u);
  // The chat refused the call's group: the manager reports the failure.
  ASSERT_TRUE(FramesUntil([&] { return !view_->DidStartOrJoinCall(); }));
  EXPECT_TRUE(Shown(view_->m_ButtonsParent));

  // Nobody is picked again before this second try, so it works only if the failed start kept the
  // selection.
  chat_.refuseCreate = false;
  ui.click(engine::handleOf(view_->m_StartCallButton->gameObject()));
  EXPECT_EQ(CountLogged("qb_audio_call_start_call"), 2u);
  ASSERT_TRUE(FramesUntil([&] { return calls_->IsInJoinedList(); }));
  // The count stays at 2, one for the refused start and one for the retry.
  ui.click(engine::handleOf(view_->m_StartCallButton->gameObject()));
  EXPECT_EQ(CountLogged("qb_audio_call_start_call"), 2u) << "a start went out: the button does nothing";
}

TEST_F(CreateCall, TheSearchScreenListsGroupsThenFriendsByTitleAndMatchesInAnyCase) {
  // Friends and groups are both added in reverse title order, so the expected order can't come
  // from the order of adding.
  friends_.list = {bob, ann};
  chat_.Add("group_channel_zed", "Zed crew", {chat_.me, ann});
  chat_.Add("group_channel_alps", "Alps", {chat_.me, bob});
  view_->Show();
  ASSERT_TRUE(Listed(6));
  // The cell at 0, 0 is the first section's header, and its button opens the search screen. The
  // cast is asserted before the button is used.
  auto header = view_->m_AudioCallTable->GetTableCellFor(0, 0);
  auto* withButton = dynamic_cast<lists::QBTableHeaderWithButton*>(header.get());
  ASSERT_NE(withButton, nullptr);
  ui.click(engine::handleOf(withButton->m_Button->gameObject()));
  QBAudioCallSelectorView& search = *view_->m_AudioCallSelectorView;
  EXPECT_TRUE(search.isShowing());
  EXPECT_FALSE(Shown(view_->m_CallLogView));
  std::vector<std::string> titles;
  for (const auto& row : search.FilteredItems()) titles.push_back(row->Title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Alps", "Zed crew", "Ann", "Bob"}));

  // The field needs the focus first, as typed text goes to the focused input.
  ui.focus(engine::handleOf(search.m_SearchInput->gameObject()));
  ui.type("ZED");
  // The loop below appends, so the four titles from the unfiltered list have to go first.
  titles.clear();
  for (const auto& row : search.FilteredItems()) titles.push_back(row->Title());
  EXPECT_EQ(titles, std::vector<std::string>{"Zed crew"});
  ui.click(search.m_BackButton);
  EXPECT_FALSE(search.isShowing());
  EXPECT_TRUE(Shown(view_->m_CallLogView));
}

}  // namespace
}  // namespace quenbrook
