// A call row over a friend, a group or a record alone: its ids, texts, people, online state
// and the voice channel it names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "base/chat/QBChatConversation.h"
#include "base/tests/ChatTestRun.h"
#include "calls/QBAudioCallRowViewModel.h"
#include "calls/VoiceChannelName.h"

namespace quenbrook {
namespace {

using core::models::OnlineStatus;
using core::models::QBUser;

// Builds a call row from a friend, a group or a call record and checks the texts, people and
// states it derives from them. The static builders make the users and groups, with member ids
// whose leading letter fixes the order. The row shares the group and record it is given, so later
// changes to them show through it. SetChatGroup decides whether the record stays, is replaced or
// is dropped, depending on the group's custom data.
class CallRow : public ::testing::Test {
 protected:
  static std::shared_ptr<QBUser> User(const std::string& id, const std::string& name, bool online) {
    return QBUser::GetUser(id, name, "", 0, online ? OnlineStatus::Online : OnlineStatus::Offline);
  }
  // Members by id: a-ann, b-bo, c-cy, ... in that order; the first `online` are online.
  static std::shared_ptr<QBChatConversation> Group(const std::vector<std::string>& names, size_t online,
                                                   const std::string& type = "visible") {
    auto group = std::make_shared<QBChatConversation>();
    group->Id("group_channel_g1");
    group->Title("Team");
    group->CustomType(type);
    QBChatConversation::MemberMap members;
    for (size_t i = 0; i < names.size(); ++i) {
      // The id keeps the name's case, so the second member "Bo" is "b-Bo", and the tests below
      // look members up in that spelling.
      const std::string id = std::string(1, char('a' + i)) + "-" + names[i];
      members[id] = User(id, names[i], i < online);
    }
    group->Members(members);
    return group;
  }
  static std::vector<std::string> Ids(const std::optional<QBAudioCallRowViewModel::Users>& users) {
    std::vector<std::string> ids;
    // No list and an empty list both come out as an empty vector, so a test that must tell them
    // apart checks the optional itself.
    if (users)
      for (const auto& user : *users) ids.push_back(user->playerId());
    return ids;
  }

  testing::ChatTestRun run;
};

TEST_F(CallRow, AFriendWithoutAChatIsCalledByItsIdAndKeepsOneListOfTheFriendAndMe) {
  QBAudioCallRowViewModel row(CallLogType::Friend, nullptr, User("p-ann", "Ann", true), nullptr);
  EXPECT_EQ(row.UniqueId(), "p-ann");
  EXPECT_TRUE(row.CanStartAudioCall());
  EXPECT_EQ(row.GroupId(), "");
  EXPECT_EQ(row.AudioChannelId(), "");
  auto first = row.InvitedUsers();
  EXPECT_EQ(Ids(first), (std::vector<std::string>{"p-ann", "me"}));
  auto again = row.InvitedUsers();
  ASSERT_TRUE(first && again);
  // Pointers are compared here: the second read has to give the same user object, not just an
  // equal id.
  EXPECT_EQ((*first)[0], (*again)[0]);
  EXPECT_EQ(Ids(again), Ids(first)) << "the same people on the next read, the friend not doubled";
  EXPECT_EQ(row.GetOnlineCountAsString(), "2 / 2 Online");
  EXPECT_EQ(row.GetOnlineStatus(), OnlineStatus::Online);
  EXPECT_EQ(row.GetCalleeDetails()->playerId(), "p-ann");
}

TEST_F(CallRow, TheMemberLineNamesTwoAndCountsTheOthers) {
  const struct {
    std::vector<std::string> names;
    CallLogType type;
    std::string line;
  } cases[] = {
      {{"Ann", "Bo", "Cy"}, CallLogType::Group, "Ann,Bo +1 other"},
      {{"Ann", "Bo", "Cy", "Di", "Ed"}, CallLogType::Group, "Ann,Bo +3 others"},
      {{"Ann", "Bo"}, CallLogType::Group, "Ann,Bo"},
      {{"Ann", "Bo", "Cy"}, CallLogType::Custom, ""},
  };
  for (const auto& c : cases) {
    // No member is online here, so the line does not depend on online state. With five names the
    // first two are printed and 5 - 2 = 3 are counted; a single one left over takes the singular.
    QBAudioCallRowViewModel row(c.type, Group(c.names, 0), nullptr, nullptr);
    EXPECT_EQ(row.Description(), c.line);
  }
  QBAudioCallRowViewModel audioGroup(CallLogType::Group, Group({"Ann", "Bo"}, 0, "audio"), nullptr, nullptr);
  EXPECT_EQ(audioGroup.Title(), "Ann,Bo") << "a call's own group is titled by its members";
}

TEST_F(CallRow, AGroupIsOnlineFromThreeOnlineMembersAndCountsThemAgainstAll) {
  // Two online members are one short of the three needed. A Custom row stays Offline even with
  // three.
  EXPECT_EQ(QBAudioCallRowViewModel(CallLogType::Group, Group({"Ann", "Bo", "Cy", "Di", "Ed"}, 2), nullptr, nullptr).GetOnlineStatus(),
            OnlineStatus::Offline);
  EXPECT_EQ(QBAudioCallRowViewModel(CallLogType::Group, Group({"Ann", "Bo", "Cy"}, 3), nullptr, nullptr).GetOnlineStatus(),
            OnlineStatus::Online);
  EXPECT_EQ(QBAudioCallRowViewModel(CallLogType::Custom, Group({"Ann", "Bo", "Cy"}, 3), nullptr, nullptr).GetOnlineStatus(),
            OnlineStatus::Offline);
  QBAudioCallRowViewModel row(CallLogType::Group, Group({"Ann", "Bo", "Cy", "Di", "Ed"}, 2), nullptr, nullptr);
  EXPECT_EQ(row.GetOnlineCountAsString(), "2 / 5 Online");
  QBAudioCallRowViewModel empty(CallLogType::Group, Group({}, 0), nullptr, nullptr);
  EXPECT_EQ(empty.GetOnlineCountAsString(), "") << "nobody to count";
}

TEST_F(CallRow, AVoiceChannelIsTheGroupIdWithoutTheChatPrefixAndAtMostItsLast64Characters) {
  // Without the 14-character prefix 70 characters remain, so the six x at the front are cut and
  // the 64 y stay. The next id is 90 long, leaves 76 and loses 12.
  const std::string seventy = std::string(6, 'x') + std::string(64, 'y');
  EXPECT_EQ(VoiceChannelName("group_channel_" + seventy), std::string(64, 'y'));
  const std::string ninety = "group_channel_" + std::string(76, 'z') ;
  ASSERT_EQ(ninety.size(), 90u);
  EXPECT_EQ(VoiceChannelName(ninety), std::string(64, 'z'));
  EXPECT_EQ(VoiceChannelName("ab12"), "ab12");
  EXPECT_EQ(VoiceChannelName("agroup_channel_bgroup_channel_"), "ab") << "every occurrence goes";
  auto group = Group({"Ann"}, 1);
  group->Id("group_channel_" + seventy);
  EXPECT_EQ(QBAudioCallRowViewModel(CallLogType::Group, group, nullptr, nullptr).AudioChannelId(), std::string(64, 'y'));
}

TEST_F(CallRow, CallStateComesFromTheRecordAndAnIncomingCallIsNotOngoingForTheRow) {
  auto call = std::make_shared<QBAudioCallDetails>(CallLogType::Group, "group_channel_g1", std::nullopt, "Team",
                                                   std::nullopt, std::nullopt, 40, std::nullopt);
  call->SetCallStatus(QBAudioCallStatus::IncomingCall);
  // The record counts an incoming call as ongoing while the row does not. Both share one record
  // object, so the status and joined changes made on call below are seen through the row.
  QBAudioCallRowViewModel row(CallLogType::Group, Group({"Ann", "Bo", "Cy"}, 3), nullptr, call);
  EXPECT_TRUE(call->HasOngoingCall());
  EXPECT_FALSE(row.HasOngoingCall());
  EXPECT_EQ(row.StartTimeStamp, 40);
  EXPECT_FALSE(row.JoinedUsers()) << "nobody joined: none, not an empty list";
  call->AddToJoinedList("b-Bo");
  call->SetCallStatus(QBAudioCallStatus::InProgress);
  EXPECT_TRUE(row.HasOngoingCall());
  EXPECT_FALSE(row.HasJoinedOngoingCall());
  EXPECT_EQ(Ids(row.JoinedUsers()), std::vector<std::string>{"b-Bo"});
  EXPECT_TRUE(row.ClearJoinedList());
  EXPECT_FALSE(row.JoinedUsers());

  // Clear lets go of the record too: the status falls back to None, the recent time to -1, and
  // adding a person is refused.
  row.Clear();
  EXPECT_EQ(row.UniqueId(), "");
  EXPECT_EQ(row.GetCallStatus(), QBAudioCallStatus::None);
  EXPECT_EQ(row.RecentCallTimeStamp(), -1);
  EXPECT_FALSE(row.AddToJoinedList("me")) << "no record";
}

TEST_F(CallRow, TheNextAdminIsTheFirstOnlineMemberWhoIsNotMe) {
  auto group = Group({"Ann", "Bo", "Cy"}, 1);
  QBChatConversation::MemberMap members = group->Members();
  members["0-me"] = User("me", "Me", true);  // first by id, and online
  group->Members(members);
  QBAudioCallRowViewModel row(CallLogType::Group, group, nullptr, nullptr);
  ASSERT_TRUE(row.GetNextPossibleAdmin());
  EXPECT_EQ(row.GetNextPossibleAdmin()->playerId(), "a-Ann");
  // The map was copied but its users are shared, so this turns the group's own Ann offline without
  // setting the members again.
  members["a-Ann"]->SetIsOnline(false);
  EXPECT_FALSE(row.GetNextPossibleAdmin()) << "only I am online";
}

TEST_F(CallRow, AGroupThatIsNotACallRecordLeavesTheRowWithoutOne) {
  auto record = std::make_shared<QBAudioCallDetails>(CallLogType::Custom, "", std::nullopt, "", std::nullopt,
                                                     std::nullopt, 1, std::nullopt);
  QBAudioCallRowViewModel row(record);
  EXPECT_EQ(row.Type, CallLogType::Custom);
  auto group = Group({"Ann", "Bo"}, 2, "audio");
  // This group has no custom data, which leaves the row's record in place.
  row.SetChatGroup(group);
  EXPECT_EQ(row.GetChatGroup(), group);
  EXPECT_EQ(record->ChatGroupId, "group_channel_g1") << "the record learns its group";
  EXPECT_EQ(row.GetCallLogDetails(), record);

  auto fresher = Group({"Ann", "Bo", "Cy"}, 2, "audio");
  // Same group id, new object: the row updates the group it holds and takes a new record from this
  // text, where status 4 is InProgress.
  fresher->SetCustomData(R"({"invited":["a-Ann"],"status":4})");
  row.SetChatGroup(fresher);
  EXPECT_EQ(row.GetChatGroup(), group) << "the row keeps its own group object, refreshed";
  ASSERT_TRUE(row.GetCallLogDetails());
  EXPECT_EQ(row.GetCallStatus(), QBAudioCallStatus::InProgress);

  auto foreign = Group({"Ann"}, 1, "audio");
  // Data without an invited key is no call record, so the row drops the one it had, unlike with
  // the empty data of the first group.
  foreign->SetCustomData(R"({"lobby":1})");
  row.SetChatGroup(foreign);
  EXPECT_FALSE(row.GetCallLogDetails());
}

}  // namespace
}  // namespace quenbrook
