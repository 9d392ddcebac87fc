// The call panel's waiting, incoming and in-progress views against the real call manager over
// the stand-ins, the other players through the stand-ins' test controls, taps through the
// driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calls/screens/CallPanelViews.h"
#include "calls/tests/CallScreensFixture.h"
#include "calls/VoiceChannelName.h"
#include "platform/events/GameActionManager.h"
#include "platform/ui/QBColorUtility.h"
#include "sdk/voice/HubEngine.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::models::OnlineStatus;

// Drives the three call panel views through taps and frames while a call manager runs behind them.
// A test puts the manager in a call, fills a view from the current call item, taps through ui,
// then reads labels, buttons and table rows; effects that take time are awaited with FramesUntil.
// Lines turns a member table into short strings, so a test can compare who is listed, in what
// order and with what status. Sounds, analytics lines and counted calls such as EndCall show what
// a tap set off beyond the view.
class CallViews : public CallScreens {
 protected:
  void SetUp() override {
    CallScreens::SetUp();
    // A failed ASSERT in the base set-up returns from that function alone, so without this check
    // the views would be built on a root that may not exist.
    if (HasFatalFailure()) return;
    views_ = callparts::BuildCallViews(*root_);
  }

  // The lines of a member table once it is filled: headers as "# title", people as their
  // printed name and status text ("Ann ringing"), a shown re-ring button as "Ann [ring]".
  std::vector<std::string> Lines(const lists::QBTableView& table) {
    std::vector<std::string> lines;
    if (!table.gameObject().activeInHierarchy()) return lines;
    for (const lists::QBTableView::Cell& cell : table.GridItemList) {
      // Inactive cells and cells bound to no section are skipped; otherwise they would be listed
      // as if they were on screen.
      if (!cell || !cell->gameObject().activeSelf() || cell->SectionIndex < 0) continue;
      if (cell->CellType() == lists::QBTableCellType::Header) {
        lines.push_back("# " + (cell->RowLabel ? cell->RowLabel->printedText() : ""));
      } else if (auto* row = dynamic_cast<QBAudioCallUserRowView*>(cell.get())) {
        // The printed text has its markup resolved, so a name holding brackets comes out as it was
        // given.
        std::string line = row->RowLabel->printedText();
        if (Shown(row->m_StatusLabel)) line += " " + row->m_StatusLabel->text();
        if (Shown(row->m_Button)) line += " [ring]";
        lines.push_back(line);
      }
    }
    return lines;
  }
  // Frames until the table lists these lines.
  ::testing::AssertionResult Lists(const engine::Handle<lists::QBTableView>& table, std::vector<std::string> expected) {
    if (FramesUntil([&] { return Lines(*table) == expected; }, 0.05)) return ::testing::AssertionSuccess();
    std::string seen;
    for (const std::string& line : Lines(*table)) seen += "\n  " + line;
    return ::testing::AssertionFailure() << "the table lists:" << seen;
  }
  // A group call of Bob's ringing me: Bob (its admin) and Cy on it, Ann and me invited.
  QBAudioCallManager::RowPtr BobsGroupRingsMe() {
    Registered();
    cy_ = Friend("cy", "Cy", OnlineStatus::Online);
    chat_.users["cy"] = cy_;
    auto group = chat_.Add("group_channel_g3", "Club", {chat_.me, ann, bob, cy_});
    // All four are invited, and cy is named before Bob among the joined. A view that lists Bob
    // first and keeps the joined out of its invited part must have sorted and filtered them
    // itself.
    const std::string data = R"({"type":3,"call_grp_id":"group_channel_g3","invited":[")" + me_.id + R"(",")" + ann_.id +
                             R"(",")" + bob_.id + R"(","cy"],"joined":["cy",")" + bob_.id +
                             R"("],"status":4,"admin":")" + bob_.id + R"("})";
    group->SetCustomData(data);
    // The voice side gets the same text as the group, so both tell of one call by the time the
    // ring is handled.
    EXPECT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g3", data));
    calls_->HandleIncomingCall(Request("group_channel_g3"));
    return calls_->GetCurrentCallItem();
  }
  static std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::ranges::sort(lines);
    return lines;
  }

  callparts::CallViews views_;
  std::shared_ptr<core::models::QBFriend> cy_;
};

TEST_F(CallViews, TheWaitingViewOfAGroupCallRingsEveryoneButMeAndOnlyTheAdminsEndEndsItForAll) {
  InStartedCall();
  QBAudioCallWaitingView& waiting = *views_.waiting;
  waiting.Populate(calls_->GetCurrentCallItem());
  EXPECT_TRUE(waiting.isShowing());
  EXPECT_EQ(waiting.mHeaderLabel->text(), "Waiting for people \n to join the call");
  // 19 characters, the line break and 17 more make 37, so the spaces around the break are part of
  // the text.
  EXPECT_EQ(waiting.mHeaderLabel->text().size(), 37u);
  EXPECT_EQ(waiting.mHeaderLabel->topAnchor.absolute, -28);
  EXPECT_EQ(waiting.m_GroupNameLabel->text(), "Team");
  EXPECT_FALSE(Shown(waiting.m_CallControlButtons->m_AddFriendButton));
  EXPECT_FALSE(Shown(waiting.mOneOnOneCallView));
  ASSERT_TRUE(FramesUntil([&] { return Lines(*waiting.m_InvitedTable).size() == 3; }, 0.05));
  EXPECT_EQ(Sorted(Lines(*waiting.m_InvitedTable)), (std::vector<std::string>{"# ", "Ann ringing", "Bob ringing"}));
  EXPECT_EQ(waiting.m_InvitedTable->GridItemList.front()->Width(), int(callparts::kPanelWidth * 0.9));

  ui.click(engine::handleOf(waiting.m_EndButton->gameObject()));
  EXPECT_EQ(Played(), "call_leave.wav");
  ASSERT_TRUE(FramesUntil([&] { return Seen("EndCall") == 1 && !waiting.m_EndButton->isEnabled(); }));
}

TEST_F(CallViews, TheWaitingViewOfAOneToOneCallNamesTheCalleeWithMovingDotsOnHisOfflineCard) {
  Registered();
  std::optional<bool> answer;
  // The name itself looks like a markup tag. In the raw header its opening bracket is escaped as
  // [[] so that it prints literally, while the bold tags around the name stay live.
  ann->displayName("Ann [b]");
  calls_->StartCall(nullptr, ann, [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
  QBAudioCallWaitingView& waiting = *views_.waiting;
  waiting.Populate(calls_->GetCurrentCallItem());
  // Kept to compare with later text: the dots follow the fixed words, so the beginning is matched
  // as a prefix and a change afterwards is their movement.
  const std::string line = waiting.mHeaderLabel->text();
  EXPECT_EQ(line.rfind("Waiting for [b]Ann [[]b][/b] to join", 0), 0u) << line;
  EXPECT_EQ(waiting.mHeaderLabel->topAnchor.absolute, -16);
  EXPECT_TRUE(FramesUntil([&] { return waiting.mHeaderLabel->text() != line; })) << "the dots move";
  EXPECT_EQ(waiting.m_GroupNameLabel->text(), "");
  EXPECT_TRUE(Shown(waiting.mOneOnOneCallView));
  EXPECT_FALSE(Shown(waiting.m_InvitedTable));
  EXPECT_EQ(waiting.mOneOnOneCallView->mPlayerName->printedText(), "Ann [b]");
  EXPECT_EQ(waiting.mOneOnOneCallView->mProfileAvatar->OnlineBadge->color(),
            QBColorUtility::GetColorForOnlineStatus(OnlineStatus::Offline));
}

TEST_F(CallViews, EndTappedByAMemberOfTheWaitingCallDoesNothing) {
  InBobsCall();
  views_.waiting->Populate(calls_->GetCurrentCallItem());
  ui.click(engine::handleOf(views_.waiting->m_EndButton->gameObject()));
  // An absent effect can't be awaited, so a second passes to give a late EndCall time to show.
  Pass(1.0);
  EXPECT_EQ(Seen("EndCall"), 0u);
  EXPECT_TRUE(views_.waiting->m_EndButton->isEnabled());
  EXPECT_TRUE(calls_->IsInJoinedList());
}

TEST_F(CallViews, AnIncomingGroupCallListsWhoIsOnItAdminFirstAndWhoIsInvitedAndAcceptJoinsIt) {
  QBAudioCallAcceptView& accept = *views_.accept;
  accept.Populate(BobsGroupRingsMe());
  EXPECT_EQ(accept.m_HeaderLabel->text(), "Incoming Call");
  EXPECT_EQ(accept.m_HeaderLabel->bottomAnchor.absolute, -127);
  EXPECT_EQ(accept.m_HeaderLabel->topAnchor.absolute, -79);
  ASSERT_TRUE(FramesUntil([&] { return Lines(*accept.m_InvitedTable).size() == 6; }, 0.05));
  // The admin comes first although the record names cy first. The order of the invited is left
  // open, so those two are sorted before comparing.
  std::vector<std::string> lines = Lines(*accept.m_InvitedTable);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
            (std::vector<std::string>{"# On the call", "Bob | Admin", "Cy"}));
  EXPECT_EQ(lines[3], "# Invited");
  EXPECT_EQ(Sorted({lines[4], lines[5]}), (std::vector<std::string>{"Ann", "Me"}));

  ui.click(engine::handleOf(accept.m_AcceptButton->gameObject()));
  // Both buttons go off with the tap, so the same ring can't be answered twice from here; the
  // joining itself is awaited below.
  EXPECT_FALSE(accept.m_AcceptButton->isEnabled());
  EXPECT_FALSE(accept.m_RejectButton->isEnabled());
  EXPECT_EQ(Played(), "call_join.wav");
  EXPECT_TRUE(Logged("qb_audio_call_accept {}"));
  ASSERT_TRUE(FramesUntil([&] { return calls_->IsInJoinedList(); }));
}

TEST_F(CallViews, AnIncomingOneToOneCallShowsTheCallersCardAndRejectTurnsItDown) {
  Registered();
  friends_.list = {bob};
  chat_.Add("group_channel_p9", "Bob", {chat_.me, bob}, "visible", true);
  // "2" is the number a Friend record is written with, which makes this a one-to-one call although
  // it is named by a group id.
  calls_->HandleIncomingCall(Request("group_channel_p9", "2"));
  ASSERT_NE(calls_->GetCurrentCallItem(), nullptr);
  QBAudioCallAcceptView& accept = *views_.accept;
  accept.Populate(calls_->GetCurrentCallItem());
  EXPECT_EQ(accept.m_HeaderLabel->bottomAnchor.absolute, -262);
  EXPECT_EQ(accept.m_HeaderLabel->topAnchor.absolute, -98);
  EXPECT_TRUE(Shown(accept.mOneOnOneCallView));
  EXPECT_FALSE(Shown(accept.m_InvitedTable));
  EXPECT_EQ(accept.mOneOnOneCallView->mPlayerName->printedText(), "Bob");

  ui.click(engine::handleOf(accept.m_RejectButton->gameObject()));
  EXPECT_FALSE(accept.m_AcceptButton->isEnabled());
  EXPECT_EQ(Played(), "call_hangup.wav");
  EXPECT_TRUE(Logged("qb_audio_call_reject {}"));
  EXPECT_NE(calls_->CurrentCallStatus(), QBAudioCallStatus::IncomingCall);
}

TEST_F(CallViews, AMemberOfARunningCallSeesWhoIsOnItLeavesAloneAndTakesTheAdminLayoutWhenTheRolePassesToHim) {
  InBobsCall();
  QBAudioCallInProgressView& call = *views_.inProgress;
  call.Populate(calls_->GetCurrentCallItem());
  EXPECT_EQ(call.m_HeaderLabel->text(), "Team");
  // Ann has no status here: a member sees that she is invited, while the admin's view in the next
  // test adds "ringing".
  EXPECT_TRUE(Lists(call.m_InvitedTable, {"# On the call", "Bob | Admin", "Me", "# Also Invited", "Ann"}));
  EXPECT_FALSE(Shown(call.m_EndButton));
  EXPECT_TRUE(Shown(call.m_LeaveButton));
  EXPECT_EQ(call.m_LeaveButton->gameObject().getComponent<engine::ui::Widget>()->rightAnchor.relative, 1.0f);
  EXPECT_FALSE(Shown(call.m_LeaveButtonBG));
  EXPECT_FALSE(Shown(call.m_EditButton));

  // Bob leaves: my claim makes me the admin, and the layout follows at once.
  bobEngine_->Leave();
  ASSERT_TRUE(FramesUntil([&] { return Heard("admin group_channel_g1 me"); }));
  EXPECT_TRUE(Shown(call.m_EndButton));
  EXPECT_EQ(call.m_EndButton->gameObject().getComponent<engine::ui::Widget>()->leftAnchor.relative, 0.5f);
  EXPECT_EQ(call.m_LeaveButton->gameObject().getComponent<engine::ui::Widget>()->rightAnchor.relative, 0.5f);
  EXPECT_TRUE(Shown(call.m_EndButtonBG));
  EXPECT_TRUE(Shown(call.m_EditButton));
}

TEST_F(CallViews, TheAdminsRunningCallShowsRingingThenTheReRingButtonAndRenamesOnlyWithANewName) {
  InStartedCall();
  BobJoinsVoice(VoiceChannelName("group_channel_g1"));
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem()->IsInJoinedList(bob_.id); }));
  QBAudioCallInProgressView& call = *views_.inProgress;
  call.Populate(calls_->GetCurrentCallItem());
  EXPECT_TRUE(Lists(call.m_InvitedTable, {"# On the call", "Me | Admin", "Bob", "# Also Invited", "Ann ringing"}));
  // Until this event Ann counts as ringing; after it, the refresh swaps her status text for the
  // re-ring button.
  ASSERT_TRUE(FramesUntil([&] { return Heard("retry on group_channel_g1"); }, 0.5));
  call.RefreshCallUI();
  EXPECT_TRUE(Lists(call.m_InvitedTable, {"# On the call", "Me | Admin", "Bob", "# Also Invited", "Ann [ring]"}));

  // Renaming: the edit button opens the field; an unchanged name keeps the header.
  ui.click(call.m_EditButton);
  EXPECT_TRUE(call.IsEditingName());
  EXPECT_FALSE(Shown(call.m_EditButton));
  call.RefreshCallUI();
  EXPECT_FALSE(Shown(call.m_EditButton)) << "a refresh keeps the edit button hidden while renaming";
  ui.submit();
  EXPECT_FALSE(call.IsEditingName());
  EXPECT_EQ(call.m_HeaderLabel->text(), "Team");
  ui.click(call.m_EditButton);
  // Emptied first so that the typed text is the whole new name and is not added to the old one.
  call.m_GroupNameInput->setValue("");
  ui.type("Crew");
  ui.submit();
  ASSERT_TRUE(FramesUntil([&] { return call.m_HeaderLabel->text() == "Crew"; }));
  EXPECT_TRUE(Shown(call.m_EditButton));
}

TEST_F(CallViews, TheAddPeoplePickerPrePicksTheInvitedAndAddsOnlyNewPicks) {
  friends_.list = {ann, bob, Friend("cy", "Cy", OnlineStatus::Online), Friend("dee", "Dee", OnlineStatus::Offline)};
  InStartedCall();
  QBAudioCallInProgressView& call = *views_.inProgress;
  call.Populate(calls_->GetCurrentCallItem());
  ASSERT_TRUE(call.CanAddFriend());
  ui.click(call.m_CallControlButtons->m_AddFriendButton);
  EXPECT_TRUE(Logged("qb_audio_call_add_people_tapped {}"));
  QBAddFriendSelectorView& picker = *call.m_AudioCallGenericSearchView;
  EXPECT_TRUE(picker.isShowing());
  EXPECT_FALSE(Shown(call.m_CallView));
  ASSERT_TRUE(FramesUntil([&] { return picker.m_AudioCallTable->GridItemList.size() >= 4; }, 0.05));
  // Finds a row by its friend's name. Cells of other kinds and rows without a friend are passed
  // over, and null comes back when the name is not listed, hence the assert before the rows are
  // used.
  auto rowOf = [&](const std::string& name) -> QBAddFriendRowView* {
    for (const auto& cell : picker.m_AudioCallTable->GridItemList)
      if (auto* row = dynamic_cast<QBAddFriendRowView*>(cell.get()); row && row->Friend() &&
                                                                    row->Friend()->displayName() == name)
        return row;
    return nullptr;
  };
  ASSERT_TRUE(rowOf("Ann") && rowOf("Cy") && rowOf("Dee"));
  EXPECT_TRUE(rowOf("Ann")->IsSelected());
  EXPECT_FALSE(rowOf("Ann")->IsEnabled()) << "an invited friend can't be picked";
  EXPECT_FLOAT_EQ(rowOf("Ann")->m_SelectionSprite->alpha(), 0.4f);
  EXPECT_EQ(rowOf("Dee")->m_Badge->m_Badge->color(), QBColorUtility::GetColorForOnlineStatus(OnlineStatus::Offline));
  EXPECT_EQ(rowOf("Cy")->m_Badge->m_Badge->color(), QBColorUtility::GetColorForOnlineStatus(OnlineStatus::Online));
  // With no new pick the buttons are hidden and the list's bottom offset is 40; once they show, it
  // goes to the default scroll anchor.
  EXPECT_FALSE(Shown(picker.m_ButtonsParent)) << "only the pre-picked: nothing new counts";
  EXPECT_EQ(picker.BottomOffset(), 40);

  // A tap on a disabled row changes nothing. Ann stays selected, yet the selected items counted
  // below are two, Cy and Dee.
  ui.click(engine::handleOf(rowOf("Ann")->gameObject()));
  EXPECT_TRUE(rowOf("Ann")->IsSelected());
  ui.click(engine::handleOf(rowOf("Cy")->gameObject()));
  ui.click(engine::handleOf(rowOf("Dee")->gameObject()));
  EXPECT_TRUE(Shown(picker.m_ButtonsParent));
  EXPECT_EQ(picker.BottomOffset(), picker.m_defaultScrollBottomAnchor);
  ASSERT_TRUE(picker.GetSelectedItems().has_value());
  EXPECT_EQ(picker.GetSelectedItems()->size(), 2u);

  // The same search twice is counted once.
  ui.focus(engine::handleOf(picker.m_SearchInput->gameObject()));
  ui.type("c");
  ui.submit();
  ui.submit();
  EXPECT_EQ(CountLogged("qb_audio_call_search_used"), 1u);
  // "c" matches Cy alone. Picks outlive the filter: the action button still reports two people
  // added, though Dee is no longer among the filtered.
  EXPECT_EQ(picker.FilteredItems().size(), 1u);

  ui.click(picker.m_ActionButton);
  EXPECT_TRUE(Logged(R"(qb_audio_call_add_people_done {"num_people_added":2})"));
  EXPECT_FALSE(picker.isShowing());
  EXPECT_TRUE(Shown(call.m_CallView));
}

TEST_F(CallViews, NoOneCanBeAddedToAOneToOneCallWithoutFriendsOrWithEveryFriendInvited) {
  InStartedCall();
  QBAudioCallInProgressView& call = *views_.inProgress;
  call.Populate(calls_->GetCurrentCallItem());
  // The view is not filled again between these three answers, so CanAddFriend goes by the friends
  // list as it stands at the call. The button is checked after the event that makes the view look
  // again.
  EXPECT_FALSE(call.CanAddFriend()) << "no friends";
  friends_.list = {ann, bob};
  EXPECT_FALSE(call.CanAddFriend()) << "every friend is invited";
  friends_.list.push_back(Friend("cy", "Cy", OnlineStatus::Online));
  EXPECT_TRUE(call.CanAddFriend());
  core::GameActionManager::FriendActions::OnFriendAdded.raise(friends_.list.back());
  EXPECT_TRUE(Shown(call.m_CallControlButtons->m_AddFriendButton)) << "re-evaluated when a friend is added";

  // This row has no group and no record. Cy is still a friend who isn't invited, so the refusal
  // comes from the kind of call. The header falls back to a fixed text, and end starts at 0.0
  // because no leave button shares the width.
  call.Populate(std::make_shared<QBAudioCallRowViewModel>(CallLogType::Friend, nullptr, ann, nullptr));
  EXPECT_FALSE(call.CanAddFriend()) << "one-to-one";
  EXPECT_EQ(call.m_HeaderLabel->text(), "Ongoing Call");
  EXPECT_TRUE(Shown(call.m_EndButton));
  EXPECT_EQ(call.m_EndButton->gameObject().getComponent<engine::ui::Widget>()->leftAnchor.relative, 0.0f);
  EXPECT_FALSE(Shown(call.m_LeaveButton));
  EXPECT_FALSE(Shown(call.m_EditButton));
}

}  // namespace
}  // namespace quenbrook
