// Game invites as every device reads them: the invite message's values on the engine's
// clock, the lobby record's JSON, roster and expiry rules, and its expiry timer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "base/chat/ChatModelLookup.h"
#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "base/chat/QBLobbyDetails.h"
#include "base/profile/PlayerProfile.h"
#include "base/tests/ChatTestRun.h"
#include "framework/UtilTime.h"

namespace quenbrook {
namespace {

using core::models::QBUser;
using Status = QBGameInviteStatus;

// The layers above as an invite's entries and its timer reach them.
struct Lookup : ChatModelLookup {
  UserPtr MyChatUser() override { return me; }
  // Knows a single friend, "fr"; any other id is a stranger, which the roster test relies on.
  UserPtr PlatformFriend(const std::string& id) override { return id == friendOf->playerId() ? friendOf : nullptr; }
  std::shared_ptr<QBChatConversation> CachedConversation(const std::string& id) override {
    return conversation && conversation->Id() == id ? conversation : nullptr;
  }
  // Joins the three ids into one string, so a test can check with one comparison both how often
  // the timer reported and for which invite.
  void InviteTimerExpired(const std::string& convId, const std::string& inviteId, const std::string& lobbyId) override {
    expired.push_back(convId + " " + inviteId + " " + lobbyId);
  }
  UserPtr me = QBUser::GetUser("me", "Me", "", 0, core::models::OnlineStatus::Online);
  UserPtr friendOf = QBUser::GetUser("fr", "Fran", "", 0, core::models::OnlineStatus::Offline);
  std::shared_ptr<QBChatConversation> conversation;
  std::vector<std::string> expired;
};

class Invites : public ::testing::Test, public testing::ChatTestRun {
 protected:
  // Runs after the lookup member is built, so the registered pointer refers to a complete object.
  Invites() { ChatModelLookup::SetInstance(&lookup); }
  // Unregisters in the destructor body, before the lookup member is destroyed, so that no later
  // caller finds a dangling pointer.
  ~Invites() override { ChatModelLookup::SetInstance(nullptr); }

  int64_t Now() const { return vintor::Util::CurrentUTCTimestamp(); }
  // Moves the date only; waits on real time stay where they are.
  void JumpTo(int64_t unixSeconds) { engine.manualClock()->setUtcMillis(unixSeconds * 1000); }

  // Builds a "gameinvite" message. The text's parts are game id, duration in seconds, mode, fewest
  // and most players: "g1|300|2|2|4" is open for 300 seconds, in mode 2, for 2 to 4 players.
  static std::shared_ptr<QBChatMessage> Invite(const std::string& text, const std::string& data, int64_t createdAt,
                                               const std::string& sender = "a") {
    auto message = std::make_shared<QBChatMessage>();
    message->Id("m-1");
    message->ConversationId("conv-1");
    message->SenderId(sender);
    message->CustomType("gameinvite");
    message->CreationTimeStamp(createdAt);
    message->UpdateMessageDetails(text, data);
    return message;
  }
  static std::string StatusData(Status status) { return R"({"invstatus":)" + std::to_string(static_cast<int>(status)) + "}"; }

  Lookup lookup;
};

TEST_F(Invites, AnInviteExpiresAfterItsDurationAndAStartedOneOnlyAfterTheGrace) {
  const int64_t t = Now(), d = 300;
  for (Status status : {Status::Waiting, Status::Starting, Status::Started}) {
    SCOPED_TRACE(static_cast<int>(status));
    auto invite = Invite("g1|300|2|2|4", StatusData(status), t);
    // The last second still counts as open: with a duration of 300 the invite holds at t + 300 and
    // has run out at t + 301.
    JumpTo(t + d);
    EXPECT_FALSE(invite->IsInviteExpired());
    EXPECT_FALSE(invite->HasGameExpired());
    JumpTo(t + d + 1);
    EXPECT_TRUE(invite->IsInviteExpired());
    // Past the expiry a waiting game is over at once, while one that is starting or started gets
    // 900 seconds more, through t + 1200, and is over at t + 1201.
    EXPECT_EQ(invite->HasGameExpired(), status == Status::Waiting);
    JumpTo(t + d + 900);
    EXPECT_EQ(invite->HasGameExpired(), status == Status::Waiting);
    JumpTo(t + d + 901);
    EXPECT_TRUE(invite->HasGameExpired());
    // Back to the creation time, so that the next status starts with an open invite.
    JumpTo(t);
  }
  // These two are over from the first second, with the clock still at the creation time.
  for (Status over : {Status::Ended, Status::Cancelled})
    EXPECT_TRUE(Invite("g1|300|2|2|4", StatusData(over), t)->HasGameExpired()) << static_cast<int>(over);
}

TEST_F(Invites, DataWithoutARecordReadsAsOverAndATextWithBarsIsNoInvite) {
  const int64_t t = Now();
  // Readable data without a status counts as Ended, so a half-filled invite cannot be joined.
  auto noStatus = Invite("g1|300|2|2|4", R"({"accepted":"a^0"})", t);
  EXPECT_EQ(noStatus->InviteStatus(), Status::Ended);
  EXPECT_TRUE(noStatus->HasGameExpired());

  // Data of another kind gives no record at all, and the message's own getters must still answer
  // with defaults.
  auto call = Invite("a call", R"({"invited":["p2"]})", t);
  EXPECT_EQ(call->LobbyDetails(), nullptr);
  EXPECT_EQ(call->InviteStatus(), Status::Ended);
  EXPECT_EQ(call->Accepted(), "none");
  EXPECT_EQ(call->Rejected(), "none");
  EXPECT_EQ(call->Participants(), std::nullopt);

  // An ordinary text may contain bars, so it must not be split into parts. Without parts the
  // expiry falls back to the creation time and the lobby url to the message's own id.
  auto plain = QBChatMessage::GetChatMessage("conv-1", "a", "", "", "A", "a|b|c", t, std::nullopt, false, "", "", "");
  plain->Id("m-2");
  EXPECT_EQ(plain->MsgParts(), std::nullopt);
  EXPECT_EQ(plain->GameId(), "");
  EXPECT_EQ(plain->GameName(), "");
  EXPECT_EQ(plain->CurrGameMode(), 1);
  EXPECT_EQ(plain->MinNumPlayers(), 1);
  EXPECT_EQ(plain->MaxNumPlayers(), 1);
  EXPECT_EQ(plain->ExpiryTimeStamp(), t);
  EXPECT_EQ(plain->LobbyUrl(), "m-2");
  EXPECT_TRUE(plain->IsTextOnly());
}

TEST_F(Invites, AnotherPlayersNumbersThatDoNotReadGiveTheDefaults) {
  const int64_t t = Now();
  struct Case {
    const char* text;
    int mode, min, max;
    int64_t expiry;
  };
  // The first row reads fully. In the second, "5m" adds nothing to the creation time, and a
  // maximum too large for an int falls back to 1. The third shows that a minus sign is accepted (t
  // - 20) while a leading space, a plus sign and an empty part are not. The last has no parts
  // after the game id.
  const Case cases[] = {
      {"g1|300|3|2|4", 3, 2, 4, t + 300},
      {"g1|5m|x|2.5|99999999999", 1, 1, 1, t},
      {"g1|-20| 2|+2|", 1, 1, 1, t - 20},
      {"g1", 1, 1, 1, t},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto invite = Invite(c.text, R"({"invstatus":"zero","min":"many","expiry":"soon"})", t);
    EXPECT_EQ(invite->CurrGameMode(), c.mode);
    EXPECT_EQ(invite->MinNumPlayers(), c.min);
    EXPECT_EQ(invite->MaxNumPlayers(), c.max);
    EXPECT_EQ(invite->ExpiryTimeStamp(), c.expiry);
    EXPECT_EQ(invite->InviteStatus(), Status::Ended);
    // The data's own "soon" does not win: the record takes the expiry worked out from the message.
    EXPECT_EQ(invite->LobbyDetails()->Expiry(), c.expiry);
  }
  // A number must read as a whole, so "2x" does not become mode 2. The unreadable creation time
  // becomes the present, which equals t because this test never moves the clock.
  QBLobbyDetails record(R"({"mode":"2x","max":"","team":"two","createdat":"x","accepted":"p1^red"})");
  EXPECT_EQ(record.Mode(), GameMode::Local);
  EXPECT_EQ(record.MaxNumPlayers(), 1);
  EXPECT_EQ(record.NumPlayersAllowedInTeam(), 1);
  EXPECT_EQ(record.CreatedAt(), t);
  // The player is in the lobby, so an unreadable team gives team 0 and not the -1 of someone
  // absent.
  EXPECT_EQ(record.GetPlayerTeam("p1"), 0);
}

TEST_F(Invites, TheRecordFollowsTheCustomDataAndCarriesTheMessagesOwnValues) {
  const int64_t t = Now();
  auto invite = Invite("g1|60|2|2|2", R"({"invstatus":0,"accepted":"a^0","lobbyId":"lob-1"})", t);
  std::shared_ptr<QBLobbyDetails> first = invite->LobbyDetails();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->InviteStatus(), Status::Waiting);
  // Replaces the data as a whole: the lobby id it no longer mentions is gone, and LobbyUrl falls
  // back to the message id.
  invite->SetCustomData(R"({"invstatus":2,"accepted":"a^0,me^1"})");
  std::shared_ptr<QBLobbyDetails> second = invite->LobbyDetails();
  EXPECT_EQ(second, first) << "the message keeps one record";
  EXPECT_EQ(second->InviteStatus(), Status::Started);
  // Values are written as strings, numbers included. The message's own values come after the keys
  // of the data, with the expiry at t + 60.
  EXPECT_EQ(second->LobbyDataString(),
            R"({"invstatus":"2","accepted":"a^0,me^1","origconvid":"conv-1","expiry":")" + std::to_string(t + 60) +
                R"(","inviteid":"m-1","min":"2","max":"2"})");
  EXPECT_EQ(invite->LobbyUrl(), "m-1") << "the new data has no lobby id";
  EXPECT_TRUE(invite->IncludesMeInInvite());
}

TEST_F(Invites, IdsMatchOnlyAsWholeEntries) {
  const int64_t t = Now();
  // "12" is the start of "123" and the end of both "a12" and "112", so a plain substring search
  // would wrongly match all of these entries.
  PlayerProfile::SetId("12");
  auto invite = Invite("g1|60|2|2|2", R"({"invstatus":0,"accepted":"123^0,a12^1","rejected":"none,112"})", t, "123");
  EXPECT_FALSE(invite->IncludesMeInInvite());
  EXPECT_FALSE(invite->IncludesMeInDeclined());
  PlayerProfile::SetId("on");
  EXPECT_FALSE(invite->IncludesMeInDeclined()) << "\"on\" is not in \"none\"";

  QBLobbyDetails record(R"({"accepted":"123^0,a12^1","rejected":"none,112","creator":"123"})");
  EXPECT_FALSE(record.IncludesPlayerInLobby("12"));
  // -1 means not in the lobby, which keeps it apart from team 0.
  EXPECT_EQ(record.GetPlayerTeam("12"), -1);
  EXPECT_FALSE(record.RemoveAcceptedMember("12"));
  EXPECT_TRUE(record.AddAcceptedMember("12", 1)) << "a prefix of another id is another player";
  EXPECT_EQ(record.AcceptedStr(), "123^0,a12^1,12^1");
  EXPECT_FALSE(record.RemoveRejectedMember("12"));
  PlayerProfile::SetId("12");
  // True only because of the entry added above. The creator "123" still does not match "12".
  EXPECT_TRUE(record.IncludesMeInLobby());
  EXPECT_FALSE(record.IsCreator());

  auto mine = Invite("g1|60|2|2|2", R"({"invstatus":0,"accepted":"a^0,12^1","rejected":"b,12"})", t);
  EXPECT_TRUE(mine->IncludesMeInInvite());
  EXPECT_TRUE(mine->IncludesMeInDeclined());
}

TEST_F(Invites, ParticipantsResolveInTheListsOrderAndSkipTheUnknown) {
  lookup.conversation = std::make_shared<QBChatConversation>();
  lookup.conversation->Id("conv-1");
  auto member = QBUser::GetUser("mem", "Mem", "", 0, core::models::OnlineStatus::Offline);
  lookup.conversation->Members({{"mem", member}});
  // Each entry takes another route: "fr" is the platform friend, "me" the local user, "mem" a
  // member of the conversation whose id the message carries, and "nobody" is found nowhere. "mem"
  // names no team and so gets 0.
  auto invite = Invite("g1|60|2|2|4", R"({"invstatus":0,"accepted":"fr^1,nobody^0,me^0,mem"})", Now());
  std::optional<std::vector<QBLobbyPlayer>> players = invite->Participants();
  ASSERT_TRUE(players);
  std::vector<std::string> entries;
  for (const QBLobbyPlayer& player : *players) entries.push_back(player.ToString());
  EXPECT_EQ(entries, (std::vector<std::string>{"fr^1", "me^0", "mem^0"}));
  // Index 1, because the unknown player leaves no gap in the list.
  EXPECT_EQ((*players)[1].User, lookup.me);
  EXPECT_EQ((*players)[2].User, member);
}

TEST_F(Invites, ARecordReadsAndWritesItsJsonInItsOwnKeyOrder) {
  QBLobbyDetails record(R"({"invstatus":0,"accepted":"A^0","rejected":"none","creator":"A"})");
  PlayerProfile::SetId("A");
  EXPECT_EQ(record.InviteStatus(), Status::Waiting);
  EXPECT_EQ(record.Accepted(), std::vector<std::string>{"A^0"});
  EXPECT_EQ(record.GetPlayerTeam("A"), 0);
  EXPECT_TRUE(record.IsCreator());
  EXPECT_EQ(record.LobbyDataString(), R"({"invstatus":"0","accepted":"A^0","rejected":"none","creator":"A"})");

  // A null is left out, a repeated key keeps its first place but takes the last value, booleans
  // become "True" or "False", and a nested object is kept as its JSON text.
  QBLobbyDetails kinds(R"({"a":null,"b":true,"c":false,"d":1.5,"e":{"x":[1]},"b":"again"})");
  EXPECT_EQ(kinds.LobbyDataString(), R"({"b":"again","c":"False","d":"1.5","e":"{\"x\":[1]}"})");
  EXPECT_EQ(QBLobbyDetails(R"({"b":true})").Value("b"), "True");

  QBLobbyDetails room(R"({"gameroom":"line\u0001end\n"})");
  EXPECT_EQ(room.LobbyDataString(), R"({"gameroom":"line\u0001end\n"})") << "a peer's reader takes it";

  EXPECT_EQ(QBLobbyDetails::FromJson("not json"), nullptr);
  EXPECT_FALSE(record.SetLobbyData("{"));
  EXPECT_EQ(record.CreatorId(), "A") << "text that is not JSON keeps the data";
  // Valid JSON that is not an object is accepted and empties the record, unlike the broken text
  // above, which is refused.
  EXPECT_TRUE(record.SetLobbyData("[1]"));
  EXPECT_EQ(record.LobbyDataString(), "{}");

  QBLobbyDetails made("g1", 4, 3, 6, "A", 1000, "", 900, "conv", Status::Waiting, std::vector<std::string>{"A^0"},
                      std::nullopt);
  // The invite id lands before "accepted" although it is set after construction, whereas the lobby
  // id goes to the end. The rejected list passed as none is not written at all.
  made.SetInviteId("m-1");
  made.LobbyId("m-1");
  EXPECT_EQ(made.LobbyDataString(),
            R"({"gameId":"g1","mode":"4","min":"3","max":"6","creator":"A","expiry":"1000","createdat":"900",)"
            R"("origconvid":"conv","invstatus":"0","inviteid":"m-1","accepted":"A^0","lobbyId":"m-1"})");
}

TEST_F(Invites, AnEmptyRecordIsALocalOneThatIsOver) {
  QBLobbyDetails empty("{}");
  EXPECT_EQ(empty.InviteStatus(), Status::Ended);
  EXPECT_EQ(empty.Mode(), GameMode::Local);
  EXPECT_EQ(empty.MinNumPlayers(), 1);
  EXPECT_EQ(empty.MaxNumPlayers(), 1);
  EXPECT_EQ(empty.NumPlayersAllowedInTeam(), 1);
  // A missing expiry reads as the present second. The invite therefore has not expired, yet the
  // room has, because the missing status reads as Ended.
  EXPECT_EQ(empty.Expiry(), Now());
  EXPECT_FALSE(empty.HasInviteExpired());
  EXPECT_TRUE(empty.HasLobbyRoomExpired());
  EXPECT_EQ(empty.Accepted(), std::nullopt);
  EXPECT_EQ(empty.BlueTeamPlayers(), std::nullopt);
  EXPECT_FALSE(empty.IsLobbyFull());
}

TEST_F(Invites, TeamsCountsAndFullness) {
  struct Case {
    const char* record;
    bool enough, full;
  };
  // The third row has two of the three players needed, and a maximum of 0 does not make it full.
  // The last has two players in team 0 but only one in team 1 where teams hold two, so it cannot
  // start, and three of four places are taken.
  const Case cases[] = {
      {R"({"mode":"2","accepted":"P1^0,P2^1","max":"2"})", true, true},
      {R"({"mode":"2","accepted":"P1^0","max":"2"})", false, false},
      {R"({"mode":"4","min":"3","accepted":"P1^0,P2^0","max":"0"})", false, false},
      {R"({"mode":"4","min":"3","accepted":"P1^0,P2^0,P3^0","max":"3"})", true, true},
      {R"({"mode":"3","team":"2","accepted":"P1^0,P2^1,P3^0","max":"4"})", false, false},
  };
  for (const Case& c : cases) {
    QBLobbyDetails record(c.record);
    EXPECT_EQ(record.HasEnoughPlayers(), c.enough) << c.record;
    EXPECT_EQ(record.IsLobbyFull(), c.full) << c.record;
  }
  QBLobbyDetails teams(R"({"accepted":"P1^0,P2^1"})");
  EXPECT_EQ(teams.BlueTeamPlayers(), std::vector<std::string>{"P1^0"});
  EXPECT_EQ(teams.RedTeamPlayers(), std::vector<std::string>{"P2^1"});
  // Entries without a team count as team 0, which is blue. The red list is then empty but present,
  // unlike the none given when nobody has accepted.
  QBLobbyDetails bare(R"({"accepted":"P1,P2"})");
  EXPECT_EQ(bare.BlueTeamPlayers(), (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(bare.RedTeamPlayers(), std::vector<std::string>{});
  EXPECT_EQ(bare.GetPlayerTeam("P2"), 0);

  EXPECT_FALSE(teams.AddAcceptedMember("P2", 0)) << "a team changes by removing and adding";
  EXPECT_TRUE(teams.RemoveAcceptedMember("P1"));
  EXPECT_TRUE(teams.RemoveAcceptedMember("P2"));
  // Removing the last player leaves the key with an empty text, and the list form reads that as
  // none.
  EXPECT_EQ(teams.Value("accepted"), "");
  EXPECT_EQ(teams.Accepted(), std::nullopt);
  QBLobbyDetails declined(R"({"rejected":"none"})");
  EXPECT_TRUE(declined.AddRejectedMember("P"));
  EXPECT_FALSE(declined.AddRejectedMember("P"));
  // The new id is appended after "none" and does not replace it, so readers of the list must put
  // up with that entry.
  EXPECT_EQ(declined.RejectedStr(), "none,P");
}

TEST_F(Invites, AStartedLobbyLastsHalfAnHourPastItsExpiry) {
  const int64_t t = Now();
  // Two accepted with a minimum of two, so this lobby could be played and gets 1800 seconds past
  // its expiry. The waiting one below has a single player and closes one second after it.
  QBLobbyDetails started(R"({"invstatus":2,"accepted":"a^0,b^1","min":"2","expiry":")" + std::to_string(t) + R"("})");
  QBLobbyDetails waiting(R"({"invstatus":0,"accepted":"a^0","min":"2","expiry":")" + std::to_string(t) + R"("})");
  EXPECT_FALSE(started.HasInviteExpired()) << "open in the very second of its expiry";
  JumpTo(t + 1);
  EXPECT_TRUE(waiting.HasLobbyRoomExpired()) << "too few to start";
  JumpTo(t + 1800);
  EXPECT_FALSE(started.HasLobbyRoomExpired());
  JumpTo(t + 1801);
  EXPECT_TRUE(started.HasLobbyRoomExpired());
}

TEST_F(Invites, TheTimerTellsOnceWhenTheInviteRunsOutAndNeverAfterItWasStopped) {
  // All the records share the same ids, so the reports can be told apart only by their number: of
  // the four timers, exactly one may report.
  auto record = [&](int64_t in) {
    return std::make_shared<QBLobbyDetails>(R"({"invstatus":0,"origconvid":"conv-1","inviteid":"m-1","lobbyId":"lob-1",)"
                                            R"("expiry":")" + std::to_string(Now() + in) + R"("})");
  };
  // Already past its expiry when started, and it must add no report.
  auto past = record(-5);
  past->StartLobbyTimer();
  auto starting = record(2);
  starting->StartLobbyTimer();
  // Leaving the waiting state stops the timer before its two seconds are up.
  starting->ChangeInviteStatus(Status::Starting);
  auto destroyed = record(2);
  destroyed->StartLobbyTimer();
  // Drops the last reference while the timer is still pending, so the timer must neither keep the
  // record alive nor fire after it is gone.
  destroyed.reset();
  auto restarted = record(2);
  restarted->StartLobbyTimer();
  engine.runFor(1.0);
  // Started again halfway through: the second start must replace the first, or this record would
  // report twice.
  restarted->StartLobbyTimer();
  EXPECT_TRUE(lookup.expired.empty());
  // Brings the total to 5 seconds, well past the 2-second expiry, and the further 5 below show
  // that the report is not repeated.
  engine.runFor(4.0);
  EXPECT_EQ(lookup.expired, std::vector<std::string>{"conv-1 m-1 lob-1"});
  engine.runFor(5.0);
  EXPECT_EQ(lookup.expired.size(), 1u);
}

}  // namespace
}  // namespace quenbrook
