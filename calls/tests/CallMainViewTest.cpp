// The call panel choosing its view against the real call manager over the stand-ins: the
// network, the friends and the call's status decide; the small views' texts and timing; its
// sounds, its placement and its background tap.
#include <gtest/gtest.h>

#include "calls/QBAudioCallDetails.h"
#include "calls/QBAudioCallUIManager.h"
#include "calls/screens/CallPanelViews.h"
#include "calls/tests/CallScreensFixture.h"
#include "platform/events/GameActionManager.h"
#include "sdk/voice/HubEngine.h"
#include "shell/game/QBGameManager.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::GameActionManager;
using core::models::OnlineStatus;

// The call UI manager as far as the panel calls it, closing the panel it is given.
struct Screens : QBAudioCallUIManager {
  // Registering makes this object the instance that the panel's close request reaches.
  void Awake() override { RegisterInstance(); }
  // The count shows that the request came through here, since a hidden panel alone could have
  // closed itself. A test that hands over no panel still gets the count.
  void CloseAudioUI() override {
    ++closed;
    if (panel) panel->gameObject().setActive(false);
  }
  engine::Handle<QBAudioCallMainView> panel;
  int closed = 0;
};

class CallPanel : public CallScreens {
 protected:
  // A fatal assertion in the base set-up ends only that function, so the failure is checked here
  // before `root_` is used to build the panel.
  void SetUp() override {
    CallScreens::SetUp();
    if (HasFatalFailure()) return;
    panel_ = callparts::MainView(*root_);
    // The event outlives the fixture and the lambda holds `this`, so the id is kept for TearDown
    // to remove the listener. Left in place, it would be called on a destroyed test object.
    endScreens_ = GameActionManager::AudioScreenStateActions::OnEndScreenClosed.add([this] { ++endScreens; });
  }
  void TearDown() override {
    GameActionManager::AudioScreenStateActions::OnEndScreenClosed.remove(endScreens_);
    // Reachability and screen size are set through static calls, so a test's changes would
    // otherwise reach the tests after it.
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    engine::Application::setScreenSize(1080, 1920);  // and the whole screen safe again
    CallScreens::TearDown();
  }
  void Open() {
    panel_->gameObject().setActive(true);
    // One frame of zero length lets the newly active panel run its frame code without moving any
    // view's timer.
    run_.engine.step(0.0);
  }
  // The one view shown, by its object's name; "" for none, "several" for more.
  std::string ShownView() const {
    std::string shown;
    // The second view found showing turns the result into "several", and further ones keep it so.
    // Comparing with a single name therefore also proves that the other six views are hidden.
    for (AbstractView* view : std::initializer_list<AbstractView*>{
             panel_->m_AudioCreateView.get(), panel_->m_AudioWaitingView.get(), panel_->m_AudioCallInProgressView.get(),
             panel_->m_AudioCallEndedView.get(), panel_->m_AudioCallNoNetworkView.get(),
             panel_->m_AudioCallNoFriendsView.get(), panel_->m_AudioCallAcceptView.get()})
      if (view->isShowing()) shown = shown.empty() ? view->gameObject().name() : "several";
    return shown;
  }
  // This changes the list only and tells the panel nothing, so a panel that is already open needs
  // UpdateUI to notice the friend.
  void AFriend() { friends_.list.push_back(ann); }

  engine::Handle<QBAudioCallMainView> panel_;
  int endScreens = 0;
  engine::Event<>::Id endScreens_ = 0;
};

TEST_F(CallPanel, NobodyToCallShowsTheNoFriendsViewAndAFriendTheCreateView) {
  Open();
  EXPECT_EQ(ShownView(), "NoFriendsView");
  QBAudioCallNoFriendsView& none = *panel_->m_AudioCallNoFriendsView;
  EXPECT_EQ(none.mStatusLabel->text(), QBAudioCallNoFriendsView::kAudioChatDescText);
  EXPECT_EQ(none.mInviteBtnLabel->text(), "Invite your friends");
  EXPECT_TRUE(Shown(none.mInviteSection->mInviteFriendsBtn)) << "outside games, the Friends tab";
  EXPECT_FALSE(Shown(none.mInviteSection->m_InGameModeUI));
  QBGameManager::ChangeGameState(core::QBGameState::InGame);
  panel_->UpdateUI();
  EXPECT_FALSE(Shown(none.mInviteSection->mInviteFriendsBtn));
  EXPECT_TRUE(Shown(none.mInviteSection->m_InGameModeUI)) << "inside one, the share buttons";
  EXPECT_EQ(none.mShareBtnLabel->text(), "Send elsewhere");
  // The game state is changed through a static call and is put back before the panel chooses its
  // next view.
  QBGameManager::ChangeGameState(core::QBGameState::Home);

  AFriend();
  panel_->UpdateUI();
  EXPECT_EQ(ShownView(), "CreateView");
}

TEST_F(CallPanel, NoInternetShowsTheNoNetworkViewEvenInACallAndTheCallAgainOnceBack) {
  // The call is started first, so the check below shows that a missing network outranks a running
  // call.
  InStartedCall();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Open();
  EXPECT_EQ(ShownView(), "NoNetworkView");
  QBAudioCallNoNetworkView& lost = *panel_->m_AudioCallNoNetworkView;
  EXPECT_EQ(lost.mStatusLabel->text(), QBAudioCallNoNetworkView::kNoActiveInternetText);
  EXPECT_EQ(lost.mHeaderLabel->text(), "");

  // Set up while reachable with a call title: the call lost to a bad network, by its title.
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  // The screen is set up directly while it is still the view shown. With the network back and a
  // call title present, it takes the texts for a dropped call and not those for missing internet.
  lost.InitializeScreen();
  EXPECT_EQ(lost.mHeaderLabel->text(), "Call Disconnected");
  EXPECT_EQ(lost.mStatusLabel->text(), QBAudioCallNoNetworkView::kPoorNetworkDesc);
  EXPECT_EQ(lost.mGroupNameLabel->text(), "Team");
  // Restoring the network did not switch the view by itself; the panel chooses again when it is
  // asked to update.
  panel_->UpdateUI();
  EXPECT_EQ(ShownView(), "WaitingView") << "my call, friends or not";
  EXPECT_EQ(lost.mHeaderLabel->text(), "") << "hidden, its texts are emptied";
}

TEST_F(CallPanel, AMemberSeesTheCallTheEndedViewAdminFirstForTwoSecondsThenTheNextView) {
  AFriend();
  InBobsCall();
  Open();
  EXPECT_EQ(ShownView(), "InProgressView");
  // Someone else joining plays the join sound while I am on the call.
  calls_->OnUserJoinedCall.raise("group_channel_g1", ann_.id, ann);
  EXPECT_EQ(Played(), "call_join.wav");

  // Only the panel is given this status. The call itself goes on, which is why the in-progress
  // view returns once the ended view closes.
  panel_->ShowUI(QBAudioCallStatus::EndInProgress);
  EXPECT_EQ(ShownView(), "EndedView");
  Pass(0.5);
  ASSERT_TRUE(panel_->m_AudioCallEndedView->UserList());
  std::vector<std::string> names;
  for (const auto& user : *panel_->m_AudioCallEndedView->UserList()) names.push_back(user->displayName());
  std::vector<std::string> expected{"Bob"};
  // The list is held in a local for the whole loop, since a temporary dereferenced in the loop
  // head may be destroyed before the first step.
  const auto invited = calls_->GetCurrentCallItem()->InvitedUsers();
  for (const auto& user : *invited)
    if (user->displayName() != "Bob") expected.push_back(user->displayName());
  EXPECT_EQ(names, expected) << "the admin first, the others in their order";
  EXPECT_EQ(names.size(), 3u);
  // The steps sit on either side of the two seconds: 0.5 + 1.4 = 1.9 keeps the view, and another
  // 0.2 makes 2.1 and closes it.
  Pass(1.4);
  EXPECT_EQ(ShownView(), "EndedView");
  EXPECT_EQ(endScreens, 0);
  Pass(0.2);
  EXPECT_EQ(endScreens, 1);
  EXPECT_EQ(ShownView(), "InProgressView") << "the close callback chose the view again";
}

// Bob ends his call for all as an admin's app does: the record says ended, then its joined
// list empties, then he leaves the channel. Leaving it myself must not cut the ended view short.
TEST_F(CallPanel, AMemberWhoseAdminEndsTheCallKeepsTheEndedViewUntilItClosesThenSeesTheCreateView) {
  AFriend();
  InBobsCall();
  Open();
  ASSERT_EQ(ShownView(), "InProgressView");
  // The record is parsed from the call's text into a separate object, so editing it changes
  // nothing in the manager until an update is raised.
  std::shared_ptr<QBAudioCallDetails> record =
      QBAudioCallDetails::FromJson(calls_->GetCurrentCallItem()->CallCustomData().value_or(""));
  ASSERT_TRUE(record);
  // Each write goes out as a fresh copy of the conversation carrying the edited record, so the
  // manager learns of the change from the event and not from an object it may already hold.
  auto bobWrites = [&] {
    auto fresh = std::make_shared<QBChatConversation>();
    fresh->Id("group_channel_g1");
    fresh->Clone(*chat_.Find("group_channel_g1"));
    fresh->SetCustomData(record->ToString());
    core::QBEventManager::Instance().OnConversationInfoUpdated.raise(fresh);
  };
  // Status and joined list go out as two updates, so the manager meets an ended record whose
  // joined list is still untouched before it sees the emptied one.
  record->SetCallStatus(QBAudioCallStatus::Ended);
  bobWrites();
  record->ClearJoinedList();
  bobWrites();
  bobEngine_->Leave();
  // The manager drops the call some frames after Bob leaves, so the test runs frames until that
  // happens before it looks at the view.
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem() == nullptr; }));
  EXPECT_EQ(ShownView(), "EndedView") << "the call is gone from the manager, the ended view stays";
  EXPECT_EQ(endScreens, 0);
  Pass(2.1);
  EXPECT_EQ(endScreens, 1);
  // In the previous test the call was still there and its view came back. Here it is gone, and
  // with a friend in the list the create view is next.
  EXPECT_EQ(ShownView(), "CreateView");
}

TEST_F(CallPanel, AnEndForAPlayerNeverJoinedGoesStraightToTheCreateViewAndSomeoneJoiningIsSilent) {
  AFriend();
  Open();
  calls_->OnUserJoinedCall.raise("group_channel_g1", ann_.id, ann);
  EXPECT_EQ(Played(), "") << "not on a call";
  panel_->ShowUI(QBAudioCallStatus::EndInProgress);
  EXPECT_EQ(ShownView(), "CreateView");
  // No time has passed since ShowUI, so the closing is told at once and not after the ended view's
  // two seconds.
  EXPECT_EQ(endScreens, 1);
  // The loading indicator follows the set-up's start and failure.
  calls_->OnCallInitStarted.raise(true, "g", 0, QBAudioCallInitStatus{});
  EXPECT_TRUE(Shown(panel_->m_LoadingView));
  calls_->OnCallInitFailed.raise(3, "g");
  EXPECT_FALSE(Shown(panel_->m_LoadingView));
}

TEST_F(CallPanel, ABackgroundTapClosesThePanelThroughTheCallUIManager) {
  AFriend();
  engine::Handle<Screens> screens = engine::GameObject::create("CallUI")->addComponent<Screens>();
  screens->panel = panel_;
  Open();
  ui.click(panel_->m_FadedOverlay);
  EXPECT_EQ(screens->closed, 1);
  EXPECT_FALSE(panel_->isShowing());
  engine::destroyImmediate(screens->gameObject());
}

TEST_F(CallPanel, ThePanelTakesItsSideAndWidthAndSitsUnderAPortraitNotch) {
  engine::ui::Widget& frame = *panel_->m_ParentWidget;
  struct Case {
    engine::ui::Pivot pivot;
    float left, right;
    int leftAbsolute, rightAbsolute;
  };
  // An edge lies at a fraction of the parent's width plus an offset. Left runs from 0 to 0 + 720,
  // Right from 1 - 720 to 1 + 0, and Center stretches from edge to edge, ignoring the width of
  // 720.
  for (const Case& c : {Case{engine::ui::Pivot::Left, 0, 0, 0, 720}, Case{engine::ui::Pivot::Right, 1, 1, -720, 0},
                        Case{engine::ui::Pivot::Center, 0, 1, 0, 0}}) {
    panel_->AnchorHorizontally(c.pivot, 720);
    EXPECT_EQ(frame.leftAnchor.relative, c.left);
    EXPECT_EQ(frame.rightAnchor.relative, c.right);
    EXPECT_EQ(frame.leftAnchor.absolute, c.leftAbsolute);
    EXPECT_EQ(frame.rightAnchor.absolute, c.rightAbsolute);
  }
  // The frame still has the Center values from the loop's last pass, so a width of 100 wrongly
  // applied would show in the right offset.
  panel_->AnchorHorizontally(engine::ui::Pivot::Top, 100);
  EXPECT_EQ(frame.leftAnchor.relative, 0) << "another pivot changes nothing";
  EXPECT_EQ(frame.rightAnchor.absolute, 0);

  // The safe area leaves out 120 of the 1920 height on an upright screen, which counts as a notch.
  engine::Application::setSafeArea({0, 0, 1080, 1800});
  panel_->AdjustParentForSafeArea();
  EXPECT_EQ(frame.topAnchor.absolute, QBAudioCallMainView::kNotchTop);
  engine::Application::setScreenSize(1920, 1080);
  // The safe area is smaller in both directions here, yet the top offset goes back to 0 because
  // the screen is wider than it is high.
  engine::Application::setSafeArea({0, 0, 1800, 1000});
  panel_->AdjustParentForSafeArea();
  EXPECT_EQ(frame.topAnchor.absolute, 0) << "landscape";
  // Setting the size also makes the whole screen safe again, so this case is upright without a
  // notch.
  engine::Application::setScreenSize(1080, 1920);
  panel_->AdjustParentForSafeArea();
  EXPECT_EQ(frame.topAnchor.absolute, 0) << "no notch";
}

}  // namespace
}  // namespace quenbrook
