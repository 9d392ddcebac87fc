// The call manager's list, starts, joins and ringing over the wire: the backend stand-in's
// Audio and Message services and its voice hub on loopback TLS, the real voice wrapper, the
// facade's push path, on the engine's virtual time. The chat layer is a small in-memory one
// (groups the test makes), as the calls need only its cache, its fetch and its writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBAudioClientManager.h"
#include "backend/proto/Protos/anaytics.pb.h"
#include "backend/proto/Protos/message.pb.h"
#include "calls/VoiceChannelName.h"
#include "calls/tests/CallFlowFixture.h"
#include "calls/tests/RemoteSettings.h"
#include "engine/Time.h"
#include "engine/ui/Markup.h"
#include "framework/UtilHash.h"
#include "platform/events/GameActionManager.h"
#include "sdk/voice/HubEngine.h"

namespace quenbrook {
namespace {

using namespace calls_testing;
using core::models::OnlineStatus;


TEST_F(CallFlow, TheListSortsByOnlineThenKindThenLastEndThenTitleAndAFriendWithoutAChatIsCallable) {
  friends_.list = {bob, ann, Friend("cy", "Cy", OnlineStatus::Online)};
  chat_.Add("group_channel_team", "Team", {chat_.me, bob});
  auto ended = [](int64_t end) {
    return R"({"type":3,"invited":[],"end":)" + std::to_string(end) + R"(,"status":6})";
  };
  chat_.Add("group_channel_alpha", "Alpha", {chat_.me, bob})->SetCustomData(ended(500));
  chat_.Add("group_channel_beta", "Beta", {chat_.me, bob})->SetCustomData(ended(900));
  chat_.Add("group_channel_lobby", "Lobby", {chat_.me, bob}, "hidden");

  std::vector<std::string> titles;
  int raised = 0;
  calls_->OnAudioCallListUpdated.add([&](const CallCoreManager::Rows&) { ++raised; });
  calls_->GetAudioCallList([&](const CallCoreManager::Rows& rows) {
    for (const auto& row : rows) titles.push_back(row->Title());
  });
  EXPECT_EQ(titles, (std::vector<std::string>{"Ann", "Cy", "Beta", "Alpha", "Team", "Bob"}));
  EXPECT_EQ(raised, 1);

  CallCoreManager::RowPtr row = calls_->GetRowViewModelForFriend(ann);
  EXPECT_TRUE(row->CanStartAudioCall());
  EXPECT_EQ(row->UniqueId(), ann_.id);
  EXPECT_FALSE(row->GetCallLogDetails()->ChatGroupId.has_value());
  EXPECT_EQ(row->GetCallLogDetails()->Invited, (std::vector<std::string>{me_.id, ann_.id}));
}

TEST_F(CallFlow, ACustomCallIsNamedFromMeTheFirstOtherAndHowManyMore) {
  auto user = [](const std::string& id, const std::string& name) {
    return core::models::QBUser::GetUser(id, name, "", 0, OnlineStatus::Online);
  };
  const auto me = user("m", "Me"), a = user("a", "Ann"), b = user("b", "Bo"), c = user("c", "Cy");
  struct Case {
    std::vector<QBAudioCallManager::UserPtr> people;
    std::string name;
  };
  for (const Case& c : std::vector<Case>{{{me, a}, "Me, Ann"},
                                         {{a, b, me}, "Me, Ann + 1 other"},
                                         {{me, a, b, c}, "Me, Ann + 2 others"},
                                         {{me}, "Me, "},
                                         {{a, b}, "Ann,  + 1 other"},
                                         {{}, ""}})
    EXPECT_EQ(CallCoreManager::CustomCallName(c.people, "m"), c.name);
}

TEST_F(CallFlow, AHundredPeopleWithMeStartAHundredAndOneAreRefusedAndAFriendInAGroupCountsOnce) {
  auto members = [&](int count) {
    std::vector<QBAudioCallManager::UserPtr> people{chat_.me};
    for (int i = 1; i < count; ++i)
      people.push_back(core::models::QBUser::GetUser("p" + std::to_string(i), "P", "", 0, OnlineStatus::Offline));
    return people;
  };
  std::optional<bool> answer;
  // 99 others and me in one group, and Ann in it and as a friend row: 100 (Ann counted once).
  auto people = members(99);
  people.push_back(ann);
  auto big = calls_->GetRowViewModelForChatGroup(chat_.Add("group_channel_big", "Big", people));
  calls_->StartCall(CallCoreManager::Rows{big, calls_->GetRowViewModelForFriend(ann)}, [&](bool ok) { answer = ok; });
  ASSERT_NE(chat_.Find("group_channel_c1"), nullptr);
  EXPECT_EQ(chat_.Find("group_channel_c1")->UserIds()->size(), 100u);
  EXPECT_TRUE(chat_.Find("group_channel_c1")->Title().ends_with(" + 98 others"));

  calls_->SetCall(nullptr);
  heard_.clear();
  answer.reset();
  people.push_back(bob);
  auto bigger = calls_->GetRowViewModelForChatGroup(chat_.Add("group_channel_bigger", "Bigger", people));
  calls_->StartCall(CallCoreManager::Rows{bigger, calls_->GetRowViewModelForFriend(ann)}, [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  EXPECT_EQ(heard_, (std::vector<std::string>{"init failed  2 1"}));
}

TEST_F(CallFlow, AGroupCallStartsAtTheBackendBeforeItsRecordIsSavedJoinsAndRingsTheOthers) {
  Registered();
  auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
  std::optional<bool> answer;
  calls_->StartCall(group, nullptr, [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer, true);
  ASSERT_FALSE(chat_.writes.empty());
  EXPECT_EQ(chat_.writes.front(), "group_channel_g1 after start");
  EXPECT_TRUE(Heard("init ok group_channel_g1 1 1"));

  // I am in the channel: the others are rung, field by field, and the record says Waiting.
  ASSERT_TRUE(FramesUntil([&] { return !Pushes().empty(); }));
  const api::SendPushRequest push = Pushes()[0];
  EXPECT_EQ(push.templateid(), "GENERIC-AUDIO-MSG");
  std::vector<std::string> rung(push.toplayerids().begin(), push.toplayerids().end());
  std::ranges::sort(rung);
  std::vector<std::string> others{ann_.id, bob_.id};
  std::ranges::sort(others);
  EXPECT_EQ(rung, others);
  const std::string name = PlayerProfile::PlayerName().value_or("");
  EXPECT_EQ(push.dataasjson(),
            R"({"title":"Incoming Call","body":")" + name + R"( is calling you","data":{"view":"audio","tp":"audio",)"
            R"("item":"group_channel_g1","ctp":"3","creatorid":")" + me_.id +
                R"(","creatorName":")" + name + R"(","creatorurl":")" + PlayerProfile::AvatarUrl() +
                R"(","is_end":"False"},"tag":")" + vintor::Util::SHA1Encode("group_channel_g1") +
                R"(","sound":"ring_notif_sound2"})");
  EXPECT_EQ(calls_->CurrentCallStatus(), QBAudioCallStatus::Waiting);
  EXPECT_TRUE(calls_->IsRingingPlayer(ann_.id));
  EXPECT_FALSE(calls_->CanRetryRingPlayer(ann_.id));

  // Re-ringing is offered after 15 s of game time, not before.
  Pass(14.5);
  EXPECT_FALSE(calls_->CanRetryRingPlayer(ann_.id));
  Pass(1);
  EXPECT_TRUE(calls_->CanRetryRingPlayer(ann_.id));
  EXPECT_TRUE(Heard("retry on group_channel_g1"));
}

TEST_F(CallFlow, ACallRunningAlreadyIsJoinedWithTheBackendsAdminWithoutWritingAndALostOneRestarts) {
  Registered();
  auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g1",
                                              R"({"invited":[")" + me_.id + R"(",")" + bob_.id + R"("]})"));
  std::optional<bool> answer;
  calls_->StartCall(group, nullptr, [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer, true);
  EXPECT_TRUE(Heard("init ok group_channel_g1 1 1"));
  EXPECT_EQ(calls_->GetCurrentCallItem()->Admin(), bob_.id);
  ASSERT_TRUE(FramesUntil([&] { return calls_->IsInJoinedList(); }));
  EXPECT_EQ(calls_->CurrentCallStatus(), QBAudioCallStatus::InProgress);
  EXPECT_TRUE(chat_.writes.empty());

  // A call the backend does not know is started anew, with me as its admin.
  wrapper_->LeaveAllVoiceChannels();
  calls_->SetCall(nullptr);
  auto other = calls_->GetRowViewModelForChatGroup(chat_.Add("group_channel_g2", "Two", {chat_.me, ann}));
  answer.reset();
  calls_->JoinCall(other, [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); })) << ::testing::PrintToString(heard_);
  EXPECT_EQ(answer, true);
  EXPECT_TRUE(calls_->IsAudioCallAdmin());
}

TEST_F(CallFlow, AnEmptyListAnswersFalseAndForgetsThePendingCallAndARefusedGroupAnswersFalse) {
  calls_->HandleAudioCallRequest(Request("group_channel_g9"));
  ASSERT_TRUE(calls_->HasIncomingCall());
  std::optional<bool> answer;
  calls_->StartCall(CallCoreManager::Rows{}, [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(calls_->HasIncomingCall());

  chat_.refuseCreate = true;
  answer.reset();
  calls_->StartCall(CallCoreManager::Rows{calls_->GetRowViewModelForFriend(ann), calls_->GetRowViewModelForFriend(bob)},
                    [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  EXPECT_TRUE(Heard("init failed  100 1"));
}

TEST_F(CallFlow, CallSignalsAreReadAliveAndDroppedAsTheirFieldsSay) {
  struct Case {
    std::map<std::string, std::string> fields;
    bool pending;
  };
  for (const Case& c : std::vector<Case>{{{{"ctp", "2"}}, true},
                                         {{{"ctp", "x"}}, true},
                                         {{}, false},
                                         {{{"ctp", "-1"}}, false},
                                         {{{"ctp", "3"}, {"item", ""}}, false}}) {
    calls_->RejectCall("");
    QBAudioCallManager::CallData data{{"item", "group_channel_g1"}, {"creatorName", "Bob"}};
    for (const auto& [key, value] : c.fields) data[key] = value;
    calls_->HandleAudioCallRequest(std::make_shared<QBAudioCallManager::CallData>(data));
    EXPECT_EQ(calls_->HasIncomingCall(), c.pending) << (c.fields.empty() ? "no ctp" : c.fields.begin()->second);
  }
  for (const char* end : {"true", "True", "TRUE"}) {
    calls_->HandleAudioCallRequest(Request("group_channel_g1"));
    auto ending = Request("group_channel_g1");
    (*ending)["is_end"] = end;
    calls_->HandleAudioCallRequest(ending);
    EXPECT_FALSE(calls_->HasIncomingCall()) << end;
  }
  EXPECT_TRUE(Heard("received \"\" group_channel_g1 ended"));
}

TEST_F(CallFlow, APendingCallTheBackendHasNoRecordOfEndsWhenItsStatusIsAskedAndOnlyThatOne) {
  calls_->HandleAudioCallRequest(Request("group_channel_g1"));
  ASSERT_TRUE(calls_->HasIncomingCall());
  bool answered = false;
  calls_->GetCallStatus("group_channel_g9", [&](const auto&) { answered = true; });
  ASSERT_TRUE(FramesUntil([&] { return answered; }));
  EXPECT_TRUE(calls_->HasIncomingCall()) << "another group's missing call leaves the pending one";
  EXPECT_FALSE(Heard("received \"\" group_channel_g1 ended"));
  answered = false;
  calls_->GetCallStatus("group_channel_g1", [&](const auto&) { answered = true; });
  ASSERT_TRUE(FramesUntil([&] { return answered; }));
  EXPECT_FALSE(calls_->HasIncomingCall());
  EXPECT_TRUE(Heard("received \"\" group_channel_g1 ended"));
}

TEST_F(CallFlow, TheCallersNameComesFromTheGroupIHoldAndAPushsOwnNameIsShownAsPlainText) {
  chat_.Add("group_channel_g1", "Team", {chat_.me, Friend(bob_.id, "Robert", OnlineStatus::Online)});
  calls_->HandleAudioCallRequest(Request("group_channel_g1"));
  EXPECT_TRUE(Heard("received \"Robert is inviting you to a call\" group_channel_g1"));
  calls_->RejectCall("");
  auto push = Request("group_channel_g2");
  (*push)["creatorName"] = "[ff0000]Bob";
  calls_->HandleAudioCallRequest(push);
  EXPECT_TRUE(Heard("received \"" + engine::ui::EscapeMarkup("[ff0000]Bob") + " is inviting you to a call\" group_channel_g2"));
  EXPECT_NE(engine::ui::EscapeMarkup("[ff0000]Bob"), "[ff0000]Bob");
}

TEST_F(CallFlow, OneCallIsPendingARepeatRestartsItsSixtySecondsOfRealTimeEvenWithTheGamePaused) {
  engine::Time::setTimeScale(0);
  calls_->HandleAudioCallRequest(Request("group_channel_g1"));
  calls_->HandleAudioCallRequest(Request("group_channel_g2"));
  EXPECT_EQ(calls_->GetIncomingCallData()->at("item"), "group_channel_g1");
  EXPECT_TRUE(Heard("received \"Bob is inviting you to a call\" group_channel_g1"));
  EXPECT_FALSE(Heard("received \"Bob is inviting you to a call\" group_channel_g2"));
  Pass(30);
  calls_->HandleAudioCallRequest(Request("group_channel_g1"));
  Pass(59);
  EXPECT_TRUE(calls_->HasIncomingCall());
  Pass(1.5);
  EXPECT_FALSE(calls_->HasIncomingCall());
  EXPECT_TRUE(Heard("received \"Bob is inviting you to a call\" group_channel_g1 ended"));
}

TEST_F(CallFlow, AnIncomingCallLoadsOnlyFromAGroupThatListsMeAndAOneToOneOnlyFromAFriend) {
  chat_.Add("group_channel_g1", "Team", {ann, bob});
  calls_->HandleIncomingCall(Request("group_channel_g1"));
  EXPECT_TRUE(Heard("init failed 100 group_channel_g1"));
  EXPECT_EQ(calls_->GetCurrentCallItem(), nullptr);

  heard_.clear();
  chat_.Add("group_channel_p9", "Bob", {chat_.me, bob}, "visible", true);
  calls_->HandleIncomingCall(Request("group_channel_p9", "2"));  // Bob is no friend of mine
  EXPECT_TRUE(Heard("init failed 100 group_channel_p9"));

  heard_.clear();
  chat_.Add("group_channel_g2", "Mine", {chat_.me, bob});
  auto push = Request("group_channel_g2");
  (*push)["isforeground"] = "false";
  calls_->HandleIncomingCall(push);
  EXPECT_EQ(heard_, (std::vector<std::string>{"init ok group_channel_g2 1 3", "state group_channel_g2 3"}));
  EXPECT_EQ(calls_->CurrentCallStatus(), QBAudioCallStatus::IncomingCall);
}

TEST_F(CallFlow, TheAdminsEndForAllWritesEndedClearsTheJoinedSignalsTheEndThenTellsTheBackendAndLeaves) {
  InStartedCall();
  chat_.writes.clear();
  bool ended = false;
  calls_->EndCall("group_channel_g1", [&] { ended = true; }, true, false);
  // The end signal and the backend's end travel apart: wait for both.
  ASSERT_TRUE(FramesUntil([&] { return ended && Seen("EndCall") == 1 && Pushes().size() >= 2; }));
  const std::string record = chat_.Find("group_channel_g1")->CustomData();
  EXPECT_NE(record.find(R"("joined":[])"), std::string::npos) << record;
  EXPECT_NE(record.find(R"("status":6)"), std::string::npos) << record;
  ASSERT_EQ(PushTemplates(), (std::vector<std::string>{"GENERIC-AUDIO-MSG", "GENERIC-SILENT-MSG"}));
  EXPECT_NE(Pushes()[1].dataasjson().find(R"("is_end":"True")"), std::string::npos);
  EXPECT_NE(Pushes()[1].dataasjson().find(R"("title":"Missed Call")"), std::string::npos);
  EXPECT_TRUE(Heard("retry off group_channel_g1"));
}

TEST_F(CallFlow, AnAdminAloneWhoTapsEndEndsTheCallOnlyWhereEndingOnLeavingIsAllowed) {
  struct Case {
    std::string settings;
    bool endsForAll;
  };
  for (const Case& c : std::vector<Case>{{R"({"allow_end_on_leave":true})", true},
                                         {R"({"allow_end_on_leave":false})", false},
                                         {R"({"audio":true})", false}}) {
    SCOPED_TRACE(c.settings);
    testing::UseGameSettings(c.settings);
    const std::string group = "group_channel_a" + std::to_string(Seen("StartCall"));
    InStartedCall(group);
    const size_t ends = Seen("EndCall");
    calls_->EndCall(group, {}, false, true);
    if (c.endsForAll) {
      ASSERT_TRUE(FramesUntil([&] { return Seen("EndCall") == ends + 1; }));
      wrapper_->LeaveAllVoiceChannels();
      calls_->SetCall(nullptr);
    } else {
      ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem() == nullptr; }));
      EXPECT_EQ(Seen("EndCall"), ends);
    }
  }
}

TEST_F(CallFlow, AnAdminLeftAloneEndsTheCallAfterSixtySecondsOfGameTime) {
  InStartedCall();
  Pass(59);
  EXPECT_EQ(Seen("EndCall"), 0u);
  Pass(1.5);
  ASSERT_TRUE(FramesUntil([&] { return Seen("EndCall") == 1; }));
}

TEST_F(CallFlow, AMemberFollowsTheGroupsRecordAndTakesANewAdminOnlyWhenTheBackendNamesIt) {
  Registered();
  auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
  auto record = [&](const std::string& admin, int status, const std::string& joined) {
    return R"({"type":3,"call_grp_id":"group_channel_g1","joined":[)" + joined + R"(],"invited":[")" + me_.id +
           R"(",")" + bob_.id + R"("],"start":100,"name":"Team","cnt":1,"status":)" + std::to_string(status) +
           R"(,"admin":")" + admin + R"("})";
  };
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g1", record(bob_.id, 4, "")));
  group->SetCustomData(record(bob_.id, 4, "\"" + bob_.id + "\""));
  calls_->SetCall(calls_->GetRowViewModelForChatGroup(group));
  int groupUpdates = 0;
  calls_->OnAudioCallGroupInfoUpdated.add([&](std::shared_ptr<QBChatConversation>) { ++groupUpdates; });
  auto update = [&](const std::string& data) {
    auto fresh = std::make_shared<QBChatConversation>();
    fresh->Id(group->Id());
    fresh->Clone(*group);
    fresh->SetCustomData(data);
    core::QBEventManager::Instance().OnConversationInfoUpdated.raise(fresh);
  };

  // The same status: copied without a word.
  update(record(bob_.id, 4, "\"" + bob_.id + "\",\"" + me_.id + "\""));
  EXPECT_TRUE(calls_->GetCurrentCallItem()->IsInJoinedList(me_.id));
  EXPECT_FALSE(Heard("state group_channel_g1 4"));
  EXPECT_EQ(groupUpdates, 1);

  // Ann names herself admin, but the backend says Bob: mine stays.
  update(record(ann_.id, 4, ""));
  ASSERT_TRUE(FramesUntil([&] { return Seen("CallStatus") == 1; }));
  Pass(0.5);
  EXPECT_EQ(calls_->GetCurrentCallItem()->Admin(), bob_.id);
  EXPECT_TRUE(calls_->GetCurrentCallItem()->IsInJoinedList(me_.id));

  // Ended while in progress is told and leaves nothing; the next update leaves.
  update(record(bob_.id, 6, ""));
  EXPECT_TRUE(Heard("state group_channel_g1 6"));
  ASSERT_NE(calls_->GetCurrentCallItem(), nullptr);
  update(record(bob_.id, 6, ""));
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem() == nullptr; }));
}

TEST_F(CallFlow, ACallMessageSaysHowTheCallWent) {
  const std::string me = PlayerProfile::PlayerName().value_or("");
  struct Case {
    QBAudioCallStatus status;
    bool missed;
    int64_t end;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{QBAudioCallStatus::Waiting, false, 0, "Call started"},
                                         {QBAudioCallStatus::Ended, true, 5, "Missed call from " + me},
                                         {QBAudioCallStatus::Ended, false, 0, "Call ended "},
                                         {QBAudioCallStatus::Ended, false, 3725, "Call ended 1h 2m 5s "},
                                         {QBAudioCallStatus::EndInProgress, false, 5, ""}})
    EXPECT_EQ(CallCoreManager::GetAudioCallMessage(c.status, c.missed, 0, c.end), c.text);
}

TEST_F(CallFlow, WhenTheAdminLeavesMyGrantedClaimMakesMeAdminAndTheGroupIsTold) {
  InBobsCall();
  chat_.writes.clear();
  bobEngine_->Leave();
  ASSERT_TRUE(FramesUntil([&] { return Heard("admin group_channel_g1 me"); }));
  EXPECT_TRUE(calls_->IsAudioCallAdmin());
  EXPECT_FALSE(calls_->IsClaimingAdmin());
  ASSERT_TRUE(FramesUntil([&] { return !chat_.writes.empty(); }));
  EXPECT_NE(chat_.Find("group_channel_g1")->CustomData().find(R"("admin":")" + me_.id + "\""), std::string::npos);
  EXPECT_TRUE(calls_->IsRetryingForPlayer(bob_.id));
}

TEST_F(CallFlow, WhenARivalsClaimCameFirstIWriteNothingAndTakeTheBackendsRecord) {
  InBobsCall();
  ASSERT_TRUE(AnnClaims());
  chat_.writes.clear();
  bobEngine_->Leave();
  ASSERT_TRUE(FramesUntil([&] { return Seen("ClaimAdmin") == 2 && !calls_->IsClaimingAdmin(); }));
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem()->Admin() == ann_.id; }));
  EXPECT_FALSE(Heard("admin group_channel_g1 me"));
  EXPECT_TRUE(chat_.writes.empty());
}

TEST_F(CallFlow, AGroupUpdateWhileMyClaimIsOutIsNotApplied) {
  InBobsCall();
  bobEngine_->Leave();
  ASSERT_TRUE(FramesUntil([&] { return calls_->IsClaimingAdmin(); }));
  auto fresh = std::make_shared<QBChatConversation>();
  fresh->Id("group_channel_g1");
  fresh->Clone(*chat_.Find("group_channel_g1"));
  fresh->SetCustomData(R"({"type":3,"call_grp_id":"group_channel_g1","invited":[")" + me_.id +
                       R"("],"name":"Elsewhere","status":6,"admin":")" + bob_.id + R"("})");
  core::QBEventManager::Instance().OnConversationInfoUpdated.raise(fresh);
  EXPECT_FALSE(Heard("state group_channel_g1 6"));
  EXPECT_NE(calls_->GetCurrentCallItem()->GetCallLogDetails()->GroupName, "Elsewhere");
  ASSERT_TRUE(FramesUntil([&] { return Heard("admin group_channel_g1 me"); }));
  EXPECT_EQ(calls_->CurrentCallStatus(), QBAudioCallStatus::InProgress);
}

TEST_F(CallFlow, ACallIsCountedFromHowItWasMadeToTheGamesItsAdminStartsAndItsActivityIsPublished) {
  struct Case {
    int friends, groups;
    std::string type;
  };
  for (const Case& c : std::vector<Case>{{1, 0, "1on1"}, {0, 1, "group"}, {2, 0, "individuals"}, {1, 1, "mixed"},
                                         {0, 2, "groups"}, {0, 0, ""}}) {
    calls_->SetCreationSourceType(c.friends, c.groups);
    EXPECT_EQ(calls_->CreationType(), c.type) << c.friends << " " << c.groups;
  }
  Events events;
  GameAnalyticsEventTracker::SetInstance(&events);
  InStartedCall();
  EXPECT_EQ(vintor::WriteJson(vintor::JsonValue(calls_->GetAnalyticsParametersForCallStart())),
            R"({"num_groups":1,"total_people":3,"type":"group"})");

  // Round 1 counts a game for the admin, twice over two games; another round counts nothing.
  using Rounds = core::GameActionManager::InGameActions;
  Rounds::OnRoundStarted.raise("Quenbrook", "quiz", 1);
  Rounds::OnRoundStarted.raise("Quenbrook", "quiz", 2);
  Rounds::OnRoundStarted.raise("Quenbrook", "lane", 1);
  EXPECT_EQ(events.logged, (std::vector<std::string>{
                               R"(qb_audio_call_first_game_started {"num_people":1,"type":"group","game":"quiz","max_people":1})",
                               R"(qb_audio_call_game_played {"num_people":1,"type":"group","game":"quiz","max_people":1,"num_games":1})",
                               R"(qb_audio_call_game_played {"num_people":1,"type":"group","game":"lane","max_people":1,"num_games":2})"}));

  // The milestones at 10, 20 and 30 minutes, by the admin and for all users.
  // The frame tick is the game manager's; nobody else joins, so the alone-admin end is held off.
  calls_->StopDisconnectTimer();
  events.logged.clear();
  for (int tick = 0; tick < 3; ++tick) {
    for (int second = 0; second <= 601 && calls_->CanUpdate(); ++second) calls_->Update(1);
    ASSERT_TRUE(FramesUntil([&] { return calls_->CanUpdate(); }));
  }
  std::vector<std::string> names;
  for (const std::string& line : events.logged) names.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(names, (std::vector<std::string>{"qb_audio_call_10_mins", "qb_audio_call_10_mins_all_users",
                                             "qb_audio_call_20_mins", "qb_audio_call_20_mins_all_users",
                                             "qb_audio_call_30_mins", "qb_audio_call_30_mins_all_users"}));

  // The start and join of the call went to the backend as activity events.
  const std::vector<api::PublishEventsRequest> published = PublishedEvents();
  ASSERT_GE(published.size(), 2u);
  const int64_t start = calls_->GetCurrentCallItem()->GetCallLogDetails()->StartTimeStamp;
  EXPECT_EQ(published[0].eventtype(), "audio-activity");
  for (int action : {1, 2})
    EXPECT_EQ(published[action - 1].eventasjson(0),
              R"({"player":{"id":")" + me_.id + R"(","createdtime":)" + std::to_string(start) +
                  R"(},"message":{"action":)" + std::to_string(action) + R"(,"callid":"group_channel_g1"}})");
  GameAnalyticsEventTracker::SetInstance(nullptr);
}

TEST_F(CallFlow, AGroupMadeForACallAndNeverKeptIsDeletedWhenItsAdminLeavesAloneWhateverTheChatAnswers) {
  Registered();
  std::optional<bool> answer;
  calls_->StartCall(CallCoreManager::Rows{calls_->GetRowViewModelForFriend(ann), calls_->GetRowViewModelForFriend(bob)},
                    [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value() && calls_->IsInJoinedList(); }));
  ASSERT_EQ(answer, true);
  const std::string group = calls_->CurrentCallGroupId();
  EXPECT_EQ(chat_.Find(group)->CustomType(), "audio");
  calls_->LeaveCall(group, {}, true);
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem() == nullptr; }));
  EXPECT_EQ(chat_.deleted, (std::vector<std::string>{group}));
}

TEST_F(CallFlow, ACallStartedByMessageSavesMeAsAdminAndJoinsAndItsEndRewritesTheMessage) {
  Registered();
  auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
  // This start tells the backend nothing; the voice token needs a call the backend knows.
  std::optional<bool> known;
  audio_->StartCall("group_channel_g1", R"({"type":3,"call_grp_id":"group_channel_g1"})",
                    [&](QBAPIResponse<bool> reply) { known = reply.IsSuccess(); });
  ASSERT_TRUE(FramesUntil([&] { return known.has_value(); }));
  ASSERT_EQ(known, true);
  std::optional<bool> answer;
  calls_->StartGroupAudioCall(calls_->GetRowViewModelForChatGroup(group), [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value() && calls_->IsInJoinedList(); }));
  EXPECT_EQ(answer, true);
  ASSERT_EQ(chat_.messages.size(), 1u);
  EXPECT_EQ(chat_.messages[0], "audio: Call started ");
  const std::string record = group->CustomData();
  for (const std::string& part : {R"("admin":")" + me_.id + "\"", R"("creator":")" + me_.id + "\"",
                                  std::string(R"("msgid":"msg1")"), std::string(R"("status":2)")})
    EXPECT_NE(record.find(part), std::string::npos) << part << " in " << record;

  bool ended = false;
  calls_->EndAudioCall([&] { ended = true; });
  ASSERT_TRUE(FramesUntil([&] { return ended; }));
  ASSERT_EQ(chat_.messages.size(), 2u);
  EXPECT_EQ(chat_.messages[1].rfind("update msg1 audio: Call ended ", 0), 0u) << chat_.messages[1];
  EXPECT_NE(chat_.messages[1].find(R"("status":6)"), std::string::npos) << chat_.messages[1];
}

TEST_F(CallFlow, ACallStartedByMessageInAGroupWithACallRunningTellsTheChatAndAnswersFalse) {
  Registered();
  auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
  group->SetCustomData(R"({"type":3,"call_grp_id":"group_channel_g1","invited":[")" + bob_.id +
                       R"("],"status":4,"admin":")" + bob_.id + R"("})");
  const std::string before = group->CustomData();
  std::optional<bool> answer;
  calls_->StartGroupAudioCall(calls_->GetRowViewModelForChatGroup(group), [&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, false);
  EXPECT_EQ(group->CustomData(), before);
  EXPECT_EQ(calls_->GetCurrentCallItem(), nullptr);
  ASSERT_EQ(chat_.messages.size(), 1u);
  const std::string& sent = chat_.messages[0];
  EXPECT_EQ(sent.rfind("audio: Call ended  {", 0), 0u) << sent;
  for (const std::string& part : {R"("admin":")" + me_.id + "\"", std::string(R"("status":6)"),
                                  std::string(R"("name":"Team")")})
    EXPECT_NE(sent.find(part), std::string::npos) << part << " in " << sent;
}

TEST_F(CallFlow, OnlyTheAdminEditsTheInvitedListAndAChangeIsWrittenWhenAsked) {
  InStartedCall();
  chat_.writes.clear();
  std::vector<bool> answers;
  auto answer = [&](bool ok) { answers.push_back(ok); };
  calls_->AddToInvitedList("cy", "group_channel_g1", true, answer);
  EXPECT_NE(chat_.Find("group_channel_g1")->CustomData().find(R"("cy")"), std::string::npos);
  calls_->AddToInvitedList("cy", "group_channel_g1", true, answer);  // already there: no write
  calls_->RemoveFromInvitedList("cy", "group_channel_g1", false, answer);
  calls_->AddToInvitedList("dee", "group_channel_other", true, answer);  // another group: nobody answered
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(chat_.writes.size(), 1u);
  EXPECT_FALSE(calls_->GetCurrentCallItem()->GetCallLogDetails()->IsInInvitedList("cy"));

  calls_->GetCurrentCallItem()->SetAdmin(bob_.id);
  calls_->AddToInvitedList("cy", "group_channel_g1", true, answer);
  EXPECT_EQ(answers.size(), 3u);
  EXPECT_FALSE(calls_->GetCurrentCallItem()->GetCallLogDetails()->IsInInvitedList("cy"));
}

TEST_F(CallFlow, SeveralIdsJoinAtOnceWithOneWrite) {
  InStartedCall();
  chat_.writes.clear();
  std::vector<std::string> joined;
  calls_->OnUserJoinedCall.add([&](const std::string&, const std::string& id, UserPtr) { joined.push_back(id); });
  std::vector<bool> answers;
  calls_->AddToJoinedList({ann_.id, me_.id, bob_.id}, "group_channel_g1", true, [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(joined, (std::vector<std::string>{ann_.id, me_.id, bob_.id}));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));  // me, there already; then the one write
  EXPECT_EQ(chat_.writes.size(), 1u);
  const std::string record = chat_.Find("group_channel_g1")->CustomData();
  EXPECT_NE(record.find(ann_.id), std::string::npos);
  EXPECT_TRUE(calls_->GetCurrentCallItem()->IsInJoinedList(bob_.id));
}

TEST_F(CallFlow, ARefreshDropsAPendingCallTheBackendLostAndWithoutChatTakesTheBackendsRecord) {
  calls_->HandleAudioCallRequest(Request("group_channel_g9"));
  ASSERT_TRUE(calls_->HasIncomingCall());
  calls_->RefreshCall();
  ASSERT_TRUE(FramesUntil([&] { return !calls_->HasIncomingCall(); }));
  EXPECT_TRUE(Heard("received \"\" group_channel_g9 ended"));

  auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
  auto record = [&](const std::string& joined) {
    return R"({"type":3,"call_grp_id":"group_channel_g1","joined":[)" + joined + R"(],"invited":[")" + me_.id +
           R"(",")" + ann_.id + R"(",")" + bob_.id + R"("],"status":4,"admin":")" + bob_.id + R"("})";
  };
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g1",
                                              record("\"" + bob_.id + "\",\"" + ann_.id + "\"")));
  group->SetCustomData(record("\"" + bob_.id + "\""));
  calls_->SetCall(calls_->GetRowViewModelForChatGroup(group));
  // With the chat up its group updates carry the record: the refresh leaves mine.
  calls_->RefreshCall();
  ASSERT_TRUE(FramesUntil([&] { return Seen("CallStatus") == 2; }));
  Pass(0.5);
  EXPECT_FALSE(calls_->GetCurrentCallItem()->IsInJoinedList(ann_.id));
  chat_.connected = false;
  calls_->RefreshCall();
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem()->IsInJoinedList(ann_.id); }));
}

TEST_F(CallFlow, SomeoneJoiningStopsTheAloneAdminsEnd) {
  InStartedCall();
  BobJoinsVoice("g1");
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem()->IsInJoinedList(bob_.id); }));
  EXPECT_EQ(calls_->CurrentCallStatus(), QBAudioCallStatus::InProgress);
  Pass(61);
  EXPECT_EQ(calls_->CurrentCallStatus(), QBAudioCallStatus::InProgress);
  EXPECT_EQ(Seen("EndCall"), 0u);
}

TEST_F(CallFlow, AOneToOneCallEndsForMeWhenTheOtherLeaves) {
  Registered();
  std::optional<bool> answer;
  calls_->StartCall(nullptr, bob, [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return answer.has_value() && calls_->IsInJoinedList(); }));
  ASSERT_EQ(answer, true);
  const std::string group = calls_->CurrentCallGroupId();
  BobJoinsVoice(VoiceChannelName(group));
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem()->IsInJoinedList(bob_.id); }));
  bobEngine_->Leave();
  ASSERT_TRUE(FramesUntil([&] { return calls_->GetCurrentCallItem() == nullptr && Seen("EndCall") == 1; }));
}

TEST_F(CallFlow, ARefusedVoiceJoinOrAddingOfPeopleAnswersFalse) {
  Registered();
  auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
  const std::string bobs = R"({"type":3,"call_grp_id":"group_channel_g2","invited":[")" + me_.id +
                           R"("],"status":4,"admin":")" + bob_.id + R"("})";
  auto running = chat_.Add("group_channel_g2", "Club", {chat_.me, bob});
  running->SetCustomData(bobs);
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g2", bobs));
  // With no voice wrapper up every channel refuses me.
  engine::destroyImmediate(wrapper_->gameObject());
  std::optional<bool> started, joined;
  calls_->StartCall(group, nullptr, [&](bool ok) { started = ok; });
  ASSERT_TRUE(FramesUntil([&] { return started.has_value(); }));
  EXPECT_EQ(started, false);
  EXPECT_EQ(calls_->GetCurrentCallItem(), nullptr);
  calls_->JoinCall(calls_->GetRowViewModelForChatGroup(running), [&](bool ok) { joined = ok; });
  ASSERT_TRUE(FramesUntil([&] { return joined.has_value(); }));
  EXPECT_EQ(joined, false);
  EXPECT_EQ(calls_->GetCurrentCallItem(), nullptr);

  std::optional<bool> added;
  calls_->AddUsersToCallGroup({ann}, group, [&](bool ok, const std::string&) { added = ok; });
  EXPECT_EQ(added, false);
}

}  // namespace
}  // namespace quenbrook
