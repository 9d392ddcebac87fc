// The call record's one text form, its reading back from groups and status messages, and the
// rules that decide whether a group may start a call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "base/tests/ChatTestRun.h"
#include "calls/QBAudioCallDetails.h"
#include "calls/QBChatExtensions.h"

namespace quenbrook {
namespace {

// Pins the JSON text of a call record against exact strings, then reads such text back through
// FromJson, through a conversation and through a message. The static builders put record text into
// a group or an "audio" message, so the tests of QBChatExtensions start from the same stored form
// that the first test checks character by character. Setters and list operations change the record
// in between, and the written text shows what they left behind.
class CallRecord : public ::testing::Test {
 protected:
  static std::shared_ptr<QBChatConversation> Group(const std::string& type, const std::string& data) {
    auto group = std::make_shared<QBChatConversation>();
    group->Id("group_channel_g1");
    group->CustomType(type);
    group->SetCustomData(data);
    return group;
  }
  // One id and one time serve both the message and the record inside it. The "audio" type matters
  // as much as the data: the same text under another type yields no record.
  static std::shared_ptr<QBChatMessage> CallMessage(const std::string& id, int64_t at, QBAudioCallStatus status) {
    QBAudioCallDetails call(CallLogType::Group, "g1", std::nullopt, "Team", std::nullopt, std::nullopt, at, id);
    call.SetCallStatus(status);
    auto message = std::make_shared<QBChatMessage>();
    message->Id(id);
    message->CreationTimeStamp(at);
    message->CustomType("audio");
    message->CustomData(call.ToString());
    return message;
  }

  testing::ChatTestRun run;
};

// Absent and empty differ: a nullopt name drops the key, "" writes "name":"". The exception is
// invited, written as [] even when the constructor got nullopt. Key order is part of the
// comparison, so moving a key in ToString breaks these strings.
TEST_F(CallRecord, ItIsWrittenInOneCompactFormWithAbsentFieldsLeftOutAndEmptyOnesKept) {
  QBAudioCallDetails oneToOne(CallLogType::Friend, "", "p-2", "", {{"p-2", "me"}}, std::nullopt, 1700000000, std::nullopt);
  QBAudioCallDetails custom(CallLogType::Custom, "", std::nullopt, "Ann,Bo", std::nullopt, std::nullopt, 10, "");
  custom.SetAdmin("");
  custom.SetCreator("");
  QBAudioCallDetails cleared(CallLogType::Group, "g", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 5, std::nullopt);
  EXPECT_TRUE(cleared.ClearJoinedList()) << "true though there is no list";
  // The copy is taken while there is no joined list. Adding "me" creates one and clearing it
  // leaves an empty list, so this record writes "joined":[] where the other writes no such key.
  QBAudioCallDetails emptied = cleared;
  emptied.AddToJoinedList("me");
  emptied.ClearJoinedList();

  // The cases refer to the records instead of copying them, so further changes to custom must wait
  // until the loop has compared it.
  const struct {
    const QBAudioCallDetails& call;
    std::string text;
  } cases[] = {
      {oneToOne,
       R"({"type":2,"call_grp_id":"","friend_id":"p-2","invited":["p-2","me"],"start":1700000000,"name":"","end":0,)"
       R"("cnt":1,"status":0,"persist":false,"num_games":0})"},
      {custom,
       R"({"type":1,"call_grp_id":"","invited":[],"start":10,"name":"Ann,Bo","end":0,"cnt":1,"status":0,)"
       R"("admin":"","creator":"","msgid":"","persist":false,"num_games":0})"},
      {cleared, R"({"type":3,"call_grp_id":"g","invited":[],"start":5,"end":0,"cnt":1,"status":0,"persist":false,"num_games":0})"},
      {emptied,
       R"({"type":3,"call_grp_id":"g","joined":[],"invited":[],"start":5,"end":0,"cnt":1,"status":0,"persist":false,"num_games":0})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call.ToString(), c.text);

  custom.SetCallStatus(QBAudioCallStatus::InProgress);
  custom.SetIsPersisted(true);
  // Written raw, the quote and the control character would break the JSON. The fragment searched
  // for runs on to status 4, the number for InProgress.
  custom.GroupName = "quote \" and \x01";
  EXPECT_NE(custom.ToString().find(R"("name":"quote \" and \u0001","end":0,"cnt":1,"status":4,)"), std::string::npos)
      << custom.ToString();
  EXPECT_NE(custom.ToString().find(R"("persist":true)"), std::string::npos);
}

TEST_F(CallRecord, ListsAndEndsChangeAsTheirOperationsSay) {
  QBAudioCallDetails call(CallLogType::Group, "g", std::nullopt, "Team", std::nullopt, std::nullopt, 5, std::nullopt);
  EXPECT_TRUE(call.AddToJoinedList("a"));
  EXPECT_FALSE(call.AddToJoinedList("a"));
  EXPECT_EQ(*call.Joined, std::vector<std::string>{"a"});
  EXPECT_FALSE(call.RemoveFromInvitedList("a"));
  // The counter starts at 1 and goes up once per end: this makes 2, the cancel below makes 3, and
  // the Waiting update leaves it at 3.
  call.SetEndCallDetails(0, std::nullopt, std::nullopt);
  EXPECT_EQ(call.Counter, 2);
  EXPECT_EQ(call.CallStatus, QBAudioCallStatus::Ended);
  EXPECT_EQ(call.EndTimeStamp, 0) << "a time of 0 keeps the old one";
  EXPECT_EQ(*call.Joined, std::vector<std::string>{"a"}) << "no list given keeps the list";
  // An empty vector is a given list and replaces the joined people, unlike nullopt. The last two
  // arguments are start and end; the later update passes 7 and 0 and moves the start.
  call.UpdateDetails("me", "Team", QBAudioCallStatus::Cancelled, std::nullopt, std::vector<std::string>{}, 0, 99);
  EXPECT_EQ(call.Counter, 3) << "a cancel counts as an end";
  EXPECT_EQ(call.EndTimeStamp, 99);
  EXPECT_TRUE(call.Joined->empty());
  EXPECT_TRUE(call.IsSelfAdmin());
  call.UpdateDetails("p-9", std::nullopt, QBAudioCallStatus::Waiting, std::nullopt, std::nullopt, 7, 0);
  EXPECT_EQ(call.Counter, 3);
  EXPECT_EQ(call.StartTimeStamp, 7);
  EXPECT_FALSE(call.IsSelfAdmin());
}

TEST_F(CallRecord, ReadingTakesAFreshRecordsValuesForMissingKeysAndRefusesValuesOfTheWrongKind) {
  std::shared_ptr<QBAudioCallDetails> bare = QBAudioCallDetails::FromJson(R"({"invited":[]})");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->Counter, 1);
  EXPECT_EQ(bare->CallType, 0);
  EXPECT_EQ(bare->CallStatus, QBAudioCallStatus::None);
  EXPECT_EQ(bare->Invited, std::vector<std::string>{});
  EXPECT_FALSE(bare->Joined);

  std::shared_ptr<QBAudioCallDetails> foreign = QBAudioCallDetails::FromJson(R"({"game":"quiz","invited":["x"],"cnt":4})");
  ASSERT_TRUE(foreign) << "foreign keys are ignored";
  EXPECT_EQ(foreign->Counter, 4);
  EXPECT_FALSE(foreign->Admin);

  // All six texts contain the word invited, so what is refused is a wrong kind or shape: a word
  // for the status, a number among the ids, a fraction for the count, an array at the top, an
  // unclosed object.
  for (const char* text : {R"({"invited":[],"status":"x"})", R"({"invited":[1]})", R"({"invited":[],"cnt":1.5})",
                           R"({"invited":[],"admin":3})", R"(["invited"])", R"({"invited":[])"})
    EXPECT_FALSE(QBAudioCallDetails::FromJson(text)) << text;

  // Creator, persisted flag and games count are moved off their defaults, so a key lost in reading
  // would change the second text.
  QBAudioCallDetails call(CallLogType::Custom, "g", "f", "Ann,Bo", {{"a", "b"}}, {{"a"}}, 12, "m-1");
  call.UpdateDetails("a", "Ann,Bo", QBAudioCallStatus::InProgress, std::nullopt, std::nullopt, 0, 30);
  call.SetCreator("b");
  call.SetIsPersisted(true);
  call.IncrementNumGamesPlayed(2);
  std::shared_ptr<QBAudioCallDetails> back = QBAudioCallDetails::FromJson(call.ToString());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToString(), call.ToString()) << "a written record reads back whole";
}

TEST_F(CallRecord, AGroupOrMessageYieldsARecordOnlyOfItsOwnKindWithTheWordInvitedInIt) {
  const std::string record = R"({"type":3,"invited":[],"status":2})";
  EXPECT_TRUE(QBChatExtensions::GetCallLogDetails(*Group("visible", record)));
  EXPECT_TRUE(QBChatExtensions::GetCallLogDetails(*Group("audio", record)));
  EXPECT_FALSE(QBChatExtensions::GetCallLogDetails(*Group("hidden", record))) << "a lobby never holds a call";
  EXPECT_FALSE(QBChatExtensions::GetCallLogDetails(*Group("visible", R"({"type":3,"status":2})")));
  // The word alone is not enough: this text has it but is no JSON, which gives no record rather
  // than an exception.
  EXPECT_FALSE(QBChatExtensions::GetCallLogDetails(*Group("visible", "not json but invited")));

  QBChatMessage message;
  message.CustomType("audio");
  EXPECT_FALSE(QBChatExtensions::GetCallLogDetails(message)) << "empty data";
  message.CustomData(record);
  EXPECT_TRUE(QBChatExtensions::GetCallLogDetails(message));
  message.CustomType("useradded");
  EXPECT_FALSE(QBChatExtensions::GetCallLogDetails(message));
}

TEST_F(CallRecord, OnlyAVisibleGroupWithoutAnOngoingCallMayStartOne) {
  auto withStatus = [](QBAudioCallStatus status) {
    QBAudioCallDetails call(CallLogType::Group, "g", std::nullopt, "Team", std::nullopt, std::nullopt, 1, std::nullopt);
    call.SetCallStatus(status);
    return call.ToString();
  };
  const struct {
    std::string type, data;
    bool can;
  } cases[] = {
      {"visible", "", true},
      {"visible", withStatus(QBAudioCallStatus::Ended), true},
      {"visible", withStatus(QBAudioCallStatus::Waiting), false},
      {"visible", withStatus(QBAudioCallStatus::IncomingCall), false},
      {"visible", "{broken invited", true},
      {"audio", "", false},
      {"hidden", "", false},
  };
  // Unreadable data counts as no call, so "{broken invited" lets a visible group start one. An
  // audio or hidden group is refused even with no data at all.
  for (const auto& c : cases) EXPECT_EQ(QBChatExtensions::CanCreateAudioCall(*Group(c.type, c.data)), c.can) << c.type << " " << c.data;
}

TEST_F(CallRecord, OnlyTheNewestCallMessageDecidesWhetherACallGoesOn) {
  auto group = Group("visible", "");
  EXPECT_FALSE(QBChatExtensions::GetOngoingAudioCallMessage(*group)) << "no messages loaded";
  auto older = CallMessage("m-1", 100, QBAudioCallStatus::InProgress);
  auto text = std::make_shared<QBChatMessage>();
  text->Id("m-3");
  text->CreationTimeStamp(300);
  group->AddNewMessages({older, text});
  EXPECT_EQ(QBChatExtensions::GetOngoingAudioCallMessage(*group), older) << "plain messages are not calls";
  // At 200 this lies between the two others in time. It is the newest call message and has ended,
  // so the answer is none although m-1 still says InProgress.
  group->AddNewMessages({CallMessage("m-2", 200, QBAudioCallStatus::Ended)});
  EXPECT_FALSE(QBChatExtensions::GetOngoingAudioCallMessage(*group)) << "the newest call ended; the older is not looked at";
}

}  // namespace
}  // namespace quenbrook
