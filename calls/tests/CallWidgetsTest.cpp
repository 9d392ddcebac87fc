// The call panels' small pieces against the real call manager and voice wrapper over the
// stand-ins: the member rows and their re-ring button, my voice controls and one player's,
// the control strip and the invite section.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/proto/Protos/message.pb.h"
#include "calls/AudioParticipantSetting.h"
#include "calls/QBAudioCallUIManager.h"
#include "calls/tests/CallScreensFixture.h"
#include "engine/ui/Label.h"
#include "sdk/android/DesktopPlatform.h"
#include "shell/game/QBGameManager.h"
#include "shell/screens/HUDManager.h"
#include "shell/util/QBPermissionUtility.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::models::OnlineStatus;
using Status = QBAudioCallJoinStatus;

std::string Text(const engine::Handle<engine::ui::Label>& label) { return label ? label->text() : "<none>"; }

class CallWidgets : public CallScreens {
 protected:
  // A member table of the people given, each row filled with its status.
  engine::Handle<lists::QBTableView> Members(std::vector<QBAudioCallManager::UserPtr> people,
                                             std::vector<Status> statuses, std::string admin = "") {
    engine::Handle<lists::QBTableView> table = callparts::MemberTable(*root_, 640, 700, 0);
    // The handler holds copies of the lists because the table keeps it after this function has
    // returned and runs it again when it fills a row.
    table->OnRowUpdate.add([people, statuses, admin](int, int row, lists::QBTableCell& cell) {
      auto* member = dynamic_cast<QBAudioCallUserRowView*>(&cell);
      // People are on rows counted from 1, so row r shows people[r - 1]: four people fill rows 1
      // to 4. Row 0 and rows past the end are left as they are.
      if (!member || row < 1 || row > int(people.size())) return;
      // Only the length of `people` is checked above, so `statuses` must be at least as long. With
      // the default empty `admin`, nobody who has an id is marked.
      member->Populate(people[row - 1], statuses[row - 1], people[row - 1]->playerId() == admin, nullptr);
    });
    // The inner braces make a list with one element: a single section, number 0, with as many rows
    // as there are people. Round brackets would make that many sections of zero rows.
    table->Populate(std::make_shared<std::vector<int>>(std::vector<int>{int(people.size())}), -1, -1, true, -1,
                    engine::ui::Pivot::Top);
    // A frame of zero seconds lets the table do its work without moving virtual time on, so the
    // call timers do not run down while the rows are being built.
    run_.engine.step(0.0);
    return table;
  }
  static QBAudioCallManager::UserPtr User(const std::string& id, const std::string& name) {
    return core::models::QBUser::GetUser(id, name, "", 0, OnlineStatus::Online);
  }
};

// The four rows hold one status each, so a single string shows how all of them react as the
// manager's wait ends, a person is rung, the wait ends again and the timer is stopped.
TEST_F(CallWidgets, RowsShowTheirStatusAndTheReRingButtonFollowsTheManagersWaitAndATapRingsThatPerson) {
  InStartedCall();
  // Starting the call may already have sent pushes. The count taken here lets the wait after the
  // tap look only for a newer one.
  const size_t pushes = Pushes().size();
  engine::Handle<lists::QBTableView> table = Members({ann, bob, User("cy", "Cy"), User("dee", "Dee")},
                                                     {Status::Retry, Status::Ringing, Status::Connected, Status::None});
  struct Row {
    bool button, text;
    std::string status;
  };
  // The rows are read from the table on each call, so the same helper shows the state after every
  // frame or tap.
  auto rows = [&] {
    std::vector<Row> seen;
    for (int r = 1; r <= 4; ++r) {
      QBAudioCallUserRowView* row = MemberRow(*table, 0, r);
      // A row that is not there empties the whole list. Both strings then come out empty and the
      // comparisons fail, without a null row being read.
      if (!row) return std::vector<Row>{};
      seen.push_back({Shown(row->m_Button), Shown(row->m_StatusLabel), Text(row->m_StatusLabel)});
    }
    return seen;
  };
  auto buttons = [&] {
    std::string line;
    // One character per row, top to bottom: "B--B" means that rows 1 and 4 offer the button.
    for (const Row& row : rows()) line += row.button ? "B" : "-";
    return line;
  };
  auto texts = [&] {
    std::string line;
    // A hidden label reads "-" whatever text it still holds, so old text in it cannot pass for a
    // status on the screen.
    for (const Row& row : rows()) line += (row.text ? row.status : "-") + "|";
    return line;
  };
  // Before the wait ends only the Retry row has the button and only the Ringing row has a text.
  // Connected and None show neither.
  EXPECT_EQ(buttons(), "B---");
  EXPECT_EQ(texts(), "-|ringing|-|-|");

  // The manager's re-ring wait runs out: everyone not joined gets the button instead of a text.
  ASSERT_TRUE(FramesUntil([&] { return Heard("retry on group_channel_g1"); }, 0.5));
  // Connected, on row 3, is now the one row without a button. Ringing and None have gained it
  // beside Retry.
  EXPECT_EQ(buttons(), "BB-B");
  EXPECT_EQ(texts(), "-|-|-|-|");

  ui.click(MemberRow(*table, 0, 2)->m_Button);
  ASSERT_TRUE(FramesUntil([&] { return Pushes().size() > pushes; }));
  const api::SendPushRequest push = Pushes().back();
  // Ann's and Dee's rows offer the button too, so a list holding just Bob's id shows that the tap
  // rings one person and not everyone who has not joined.
  EXPECT_EQ(std::vector<std::string>(push.toplayerids().begin(), push.toplayerids().end()),
            std::vector<std::string>{bob_.id});
  EXPECT_TRUE(Logged("qb_audio_call_retry_tapped {}"));
  // Only the tapped row goes back to its text. Rows 1 and 4 keep the button.
  EXPECT_EQ(buttons(), "B--B");
  EXPECT_EQ(texts(), "-|ringing|-|-|");

  // The stored status did not change: the next wait shows the button on that row again.
  calls_->StartRetryCallTimer();
  // The line from the first wait is still in the list and would end the next wait at once, before
  // the timer had run.
  heard_.clear();
  ASSERT_TRUE(FramesUntil([&] { return Heard("retry on group_channel_g1"); }, 0.5));
  EXPECT_EQ(buttons(), "BB-B");
  calls_->StopRetryCallTimer();
  // Stopping the timer takes the button from every row, even from row 1, whose status is Retry.
  // Bob's row falls back to its stored Ringing text.
  EXPECT_EQ(buttons(), "----");
  EXPECT_EQ(texts(), "-|ringing|-|-|");
}

TEST_F(CallWidgets, TheAdminsRowCarriesTheGreyMarkAndNamesCannotOpenMarkup) {
  auto bo = User("bo", "Bo");
  auto sly = User("sly", "Sly[ff0000]");
  engine::Handle<lists::QBTableView> table = Members({bo, sly}, {Status::Connected, Status::Connected}, "bo");
  EXPECT_EQ(Text(MemberRow(*table, 0, 1)->RowLabel), "[010b19]Bo [9FA3A8]| Admin[-]");
  // The opening bracket of the name is written as "[[]", so the characters after it are not read
  // as a colour tag.
  EXPECT_EQ(Text(MemberRow(*table, 0, 2)->RowLabel), "[010b19]Sly[[]ff0000]");
  // The printed text drops the row's own colour tag and gives the name back exactly as it was
  // typed, brackets included.
  EXPECT_EQ(MemberRow(*table, 0, 2)->RowLabel->printedText(), "Sly[ff0000]");

  // The same person refilled without the admin flag reads the plain name line.
  MemberRow(*table, 0, 1)->Populate(bo, Status::Connected, false, nullptr);
  EXPECT_EQ(Text(MemberRow(*table, 0, 1)->RowLabel), "[010b19]Bo");
}

TEST_F(CallWidgets, APlayersControlWaitsForItsPlayerInTheChannelAndItsIconFollowsHisSpeech) {
  Registered();
  engine::Handle<AudioParticipantSetting> control = callparts::PlayerVoiceControl(*root_);
  run_.engine.step(0.0);
  control->Initialize(bob_.id, "g1", false);
  control->Initialize(bob_.id, "g1", false);
  // The control is already visible at this point, but its switch and slider stay disabled until
  // Bob is in the voice channel.
  EXPECT_TRUE(control->gameObject().activeSelf());
  EXPECT_FALSE(control->m_muteSwitch->isEnabled);
  EXPECT_FALSE(control->m_volumeSlider->enabled());
  EXPECT_EQ(wrapper_->OnUserJoinedCall.size(), 2u) << "the manager's and one of the control's, however often set up";

  InBobsCall();
  ASSERT_TRUE(FramesUntil([&] { return control->IsInitialized(); }));
  EXPECT_TRUE(control->m_muteSwitch->isEnabled);
  EXPECT_TRUE(control->m_volumeSlider->enabled());
  EXPECT_NEAR(control->m_volumeSlider->Slider()->value(), 10.0f / 35.0f, 1e-4);

  // The level is set at the hub and has to come back through the engine and the wrapper. These
  // frames carry 0.1 s each because levels are told at an interval.
  ASSERT_TRUE(SetSpeaking("g1", bob_.id, 40));
  ASSERT_TRUE(FramesUntil([&] { return control->_muteIconAnimation->enabled(); }, 0.1));
  ASSERT_TRUE(SetSpeaking("g1", bob_.id, 0));
  ASSERT_TRUE(FramesUntil([&] { return !control->_muteIconAnimation->enabled(); }, 0.1));
  // The switch's icon must be white again once he is silent, and not stay on a colour the
  // animation was passing through.
  EXPECT_EQ(control->m_muteSwitch->m_Icon->color(), engine::Color::white());

  // My own control never animates; a tap on Bob's switch mutes him.
  engine::Handle<AudioParticipantSetting> mine = callparts::PlayerVoiceControl(*root_);
  // Both controls are built at the same place under the root. Moving mine away keeps it from
  // covering Bob's switch when that is tapped below.
  mine->transform().setLocalPosition({0, 300, 0});
  run_.engine.step(0.0);
  mine->Initialize(me_.id, "g1", true);
  // The control is called directly because the wrapper never tells my own speech level, so no
  // event from the hub could reach it.
  mine->UpdateAudioIcon(false, true, true);
  EXPECT_FALSE(mine->_muteIconAnimation->enabled());
  ui.toggle(engine::handleOf(control->m_muteSwitch->gameObject()));
  EXPECT_TRUE(control->m_muteSwitch->value());
}

TEST_F(CallWidgets, MyControlsMuteMeAndTheOthersAtTheWrapperWhileTheSliderReachesNothing) {
  Registered();
  engine::Handle<QBCallControlButtons> strip = callparts::ControlStrip(*root_, 0);
  run_.engine.step(0.0);
  bool tapped = false;
  // The first set-up has no callback and the second has one. The later tap must find the second,
  // so setting up again replaces what was given before.
  strip->Initialize(false, "group_channel_g1", nullptr);
  strip->Initialize(false, "group_channel_g1", [&] { tapped = true; });
  // Taken after two set-ups. The third one below must leave this count unchanged, or each new
  // set-up would handle the same speech once more.
  const size_t speechHandlers = wrapper_->OnSpeechDetected.size();
  AudioGroupParticipantSetting& voice = *strip->m_AudioSetting;
  EXPECT_TRUE(voice.ListenersAdded());
  EXPECT_FALSE(Shown(strip->m_AddFriendButton));

  ui.toggle(engine::handleOf(voice.m_micMuteSwitch->gameObject()));
  EXPECT_TRUE(wrapper_->IsMicMuted);
  // The two switches are independent: muting the microphone must leave the sound of the others on.
  EXPECT_FALSE(wrapper_->IsSpeakerMuted);
  ui.toggle(engine::handleOf(voice.m_speakerMuteSwitch->gameObject()));
  EXPECT_TRUE(wrapper_->IsSpeakerMuted);
  ui.slide(engine::handleOf(voice.m_micVolumeSlider->gameObject()), 0.8f);
  EXPECT_NEAR(voice.m_micVolumeSlider->Slider()->value(), 0.8f, 0.05f);
  EXPECT_EQ(voice._currentValue, 0) << "the range is never set: no volume comes of it";

  // The strip was set up with false, which hides the button. It has to be shown here before it can
  // be tapped.
  strip->RefreshButtons(true);
  ui.click(strip->m_AddFriendButton);
  EXPECT_TRUE(tapped);
  strip->Initialize(true, "group_channel_g1", nullptr);
  ui.click(strip->m_AddFriendButton);  // no callback: nothing happens
  EXPECT_EQ(wrapper_->OnSpeechDetected.size(), speechHandlers) << "set up again, subscribed once";
}

TEST_F(CallWidgets, WithoutTheMicrophonePermissionBothControlsHideUnlessMineIsSetToAsk) {
  Registered();
  // The permission is taken away only after voice is on and registered, which leaves it as the one
  // reason for the controls to hide.
  platform_->grantedPermissions.clear();
  engine::Handle<AudioParticipantSetting> player = callparts::PlayerVoiceControl(*root_);
  engine::Handle<AudioGroupParticipantSetting> mine = callparts::GroupVoiceControls(*root_);
  run_.engine.step(0.0);
  player->Initialize(bob_.id, "g1", false);
  mine->Initialize(me_.id, "group_channel_g1");
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_FALSE(mine->gameObject().activeSelf());
  // Hiding is silent: a control that hides for want of the permission does not ask the player for
  // it.
  EXPECT_TRUE(platform_->permissionRequests.empty());

  // With this off my control stays visible and asks for the permission instead, once and for
  // recording only.
  mine->m_ShouldHideIfNoAudioPermission = false;
  mine->Initialize(me_.id, "group_channel_g1");
  EXPECT_TRUE(mine->gameObject().activeSelf());
  EXPECT_EQ(platform_->permissionRequests, std::vector<std::string>{QBPermissionUtility::RECORD_AUDIO});

  // Voice chat off hides both, whatever the permission.
  platform_->grantedPermissions.insert(QBPermissionUtility::RECORD_AUDIO);
  wrapper_->EnableAudioChat(false);
  // The flag that keeps my control visible without the permission is still set, and the control
  // hides all the same: voice being off outweighs it.
  mine->Initialize(me_.id, "group_channel_g1");
  player->Initialize(bob_.id, "g1", false);
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_FALSE(mine->gameObject().activeSelf());
}

// The main tab bar as the HUD's face, recording the tabs asked for.
struct Tabs : HUDManager {
  // Overriding Awake without calling the base registers this object as the HUD and skips whatever
  // else the real one does on waking.
  void Awake() override { RegisterInstance(); }
  void SwitchToTab(int tabIndex) override { shown.push_back(tabIndex); }
  std::vector<int> shown;
};

struct Panel : QBAudioCallUIManager {
  // Registered in the same way as the tabs above, so the invite view finds this panel and its
  // closing can be counted.
  void Awake() override { RegisterInstance(); }
  void CloseAudioUI() override { ++closed; }
  int closed = 0;
};

TEST_F(CallWidgets, TheInviteSectionTakesNoHeightOutsideGamesAndLogsWhereItWasTapped) {
  engine::Handle<Tabs> tabs = engine::GameObject::create("HUD")->addComponent<Tabs>();
  engine::Handle<Panel> panel = engine::GameObject::create("CallUI")->addComponent<Panel>();
  engine::Handle<QBInviteFriendButtonView> invite = callparts::InviteSection(*root_, 0);
  run_.engine.step(0.0);
  invite->SetUpInviteSection();
  EXPECT_TRUE(Shown(invite->mInviteFriendsBtn));
  EXPECT_FALSE(Shown(invite->m_InGameModeUI));
  // Besides being hidden, the in-game part is scaled to zero height. The same scale is back at 1
  // once the view is set up inside a game.
  EXPECT_EQ(invite->m_InGameModeUI->transform().localScale().y, 0.0f);
  ui.click(invite->mInviteFriendsBtn);
  EXPECT_TRUE(Logged(R"(qb_audio_call_invite_friends {"from":"Jollivo"})"));
  EXPECT_EQ(panel->closed, 1) << "the call panel closes for the Friends tab";
  EXPECT_EQ(tabs->shown, std::vector<int>{int(QBMainTabBarType::Friends)});
  // Both objects are registered as shared instances, so they are destroyed at once. The in-game
  // tap below then runs without them, and later tests do not find them.
  engine::destroyImmediate(panel->gameObject());
  engine::destroyImmediate(tabs->gameObject());

  // The state has to change before the set-up call, which chooses between the two parts by it.
  QBGameManager::ChangeGameState(core::QBGameState::InGame);
  invite->SetUpInviteSection();
  EXPECT_FALSE(Shown(invite->mInviteFriendsBtn));
  EXPECT_TRUE(Shown(invite->m_InGameModeUI));
  EXPECT_EQ(invite->m_InGameModeUI->transform().localScale().y, 1.0f);
  ui.click(invite->mShareGameLinkBtn);
  // The game state is static and outlives this test, so it is put back for the tests that follow.
  QBGameManager::ChangeGameState(core::QBGameState::Home);
  // The count covers the whole test: one entry from the invite button outside a game and one from
  // the share button inside it.
  EXPECT_EQ(CountLogged("qb_audio_call_invite_friends"), 2u);
}

}  // namespace
}  // namespace quenbrook
