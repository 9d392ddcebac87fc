// The game-invite lobbies over the hosted chat stand-in: A is the app and the invite's
// creator; B and C answer through the stand-in's controls, into the lobby group A made. What
// A writes (the invite message, the group), posts and raises at each answer, the start and
// the end, including an end whose writes fail before they succeed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatLobbyManager.h"
#include "chat/tests/HostedChatRun.h"
#include "devserver/chat/ChatHub.h"
#include "engine/Clock.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook {
namespace {

namespace wire = jollivo::chat;
using ConversationPtr = QBChatManager::ConversationPtr;
using MessagePtr = QBChatManager::MessagePtr;
using Lobbies = QBGameLobbyManager;

class LobbyManager : public testing::HostedChatRun {
 protected:
  void SetUp() override {
    HostedChatRun::SetUp();
    chat_->recording = false;
    // The manager and the listeners are in place before the chat connects below, so nothing raised
    // during the connection is missed.
    QBGameLobbyManager::SetInstance(&lobbies);
    Hear(Lobbies::OnPlayerJoinedLobby, "joined");
    Hear(Lobbies::OnPlayerLeftLobby, "left");
    Hear(Lobbies::OnPlayerDeclinedLobby, "declined");
    Hear(Lobbies::OnCreatedLobby, "created");
    Hear(Lobbies::OnGameEnded, "ended");
    // The subscription is made in the capture, at the moment the outer lambda is built. Its body
    // runs only in TearDown and removes the listener by the id caught here.
    unhook.push_back([id = Lobbies::OnLobbyUpdated.add([this] {
                        if (hearUpdates) heard.push_back("updated");
                      })] {
      Lobbies::OnLobbyUpdated.remove(id);
    });
    unhook.push_back([id = Lobbies::OnCreatorLeft.add([this] { heard.push_back("creator left"); })] {
      Lobbies::OnCreatorLeft.remove(id);
    });
    chat_->SetUp();
    FramesUntil([&] { return chat_->IsConnected() && chat_->MyUser(); });
    c_ = devserver::testing::registerDevicePlayer(devserver::testing::trustingChannel(*server_), "device-c", "");
    // The optional tells "not answered yet" from "answered with a failure", which is stored as a
    // null pointer. The wait below therefore ends in both cases, and the assertion after it
    // reports the failure.
    std::optional<ConversationPtr> made;
    chat_->CreatePublicGroupChat("Party", "", "", {b_.id, c_.id}, "", a_.id,
                                 [&](bool ok, ConversationPtr c) { made = ok ? c : nullptr; });
    FramesUntil([&] { return made.has_value(); });
    ASSERT_NE(*made, nullptr);
    origin = *made;
  }
  void TearDown() override {
    // The listeners capture this fixture, so they are taken off first. The base class is torn down
    // last because it owns the chat that the manager works on.
    for (auto& off : unhook) off();
    QBGameLobbyManager::SetInstance(nullptr);
    HostedChatRun::TearDown();
  }
  // Logs the event as its name and the player's letter, for example "joined B". The event is
  // captured by reference for the later removal; those passed in are static members of the manager
  // class, so they outlive the fixture.
  void Hear(engine::Event<std::string>& event, const std::string& name) {
    const auto id = event.add([this, name](const std::string& who) { heard.push_back(name + " " + Name(who)); });
    unhook.push_back([&event, id] { event.remove(id); });
  }
  std::string Name(const std::string& id) const {
    if (id == a_.id) return "A";
    if (id == b_.id) return "B";
    if (id == c_.id) return "C";
    return id;
  }
  // Replaces each player's id with a letter wherever it occurs, so a record can be compared as
  // "A^0,B^0" whatever ids the run handed out. In such an entry the number after the caret is the
  // team.
  std::string Names(std::string text) const {
    for (const auto& [id, name] : {std::pair{a_.id, "A"}, {b_.id, "B"}, {c_.id, "C"}})
      for (size_t at; (at = text.find(id)) != std::string::npos;) text.replace(at, id.size(), name);
    return text;
  }

  // Sends A's invite and waits for its answer. The result is null when the manager refuses, as it
  // does while another invite of A's is live. The 120 is the waiting time in seconds, which the
  // expiry tests pass by advancing 121.
  MessagePtr Invite(GameMode mode, int32_t min, int32_t max) {
    std::optional<MessagePtr> sent;
    lobbies.SendGameInviteRequest("QB-T01", 120, mode, min, max, origin,
                                  [&](bool ok, MessagePtr m) {
                                    sent = ok ? m : nullptr;
                                    // What the invite raises comes after its answer.
                                    heard.clear();
                                  });
    FramesUntil([&] { return sent.has_value(); });
    return *sent;
  }
  bool Heard(const std::string& event) const {
    return std::find(heard.begin(), heard.end(), event) != heard.end();
  }
  wire::Reply Act(const std::string& who, wire::Request request) { return api_.chat->act(who, request); }
  // The player joins the lobby with the origin's id as access code and answers there.
  void Answer(const std::string& who, const std::string& text, const std::string& inviteId) {
    wire::Request join;
    join.mutable_join()->set_url(inviteId);
    join.mutable_join()->set_accesscode(origin->Id());
    Act(who, join);
    Send(who, inviteId, text, inviteId);
  }
  // An answer to an invite is a message of the custom type "invresp": its text is the answer
  // itself ("accept", "reject", "cancel" or a team number) and its data is the invite's id.
  // Returns the id the message was given.
  int64_t Send(const std::string& who, const std::string& url, const std::string& text, const std::string& data) {
    wire::Request send;
    send.mutable_send()->set_url(url);
    send.mutable_send()->set_text(text);
    send.mutable_send()->set_data(data);
    send.mutable_send()->set_customtype("invresp");
    return Act(who, send).message().messageid();
  }
  // For a channel that no longer exists the result is an empty one with an empty url, which is how
  // the tests tell a deleted lobby from one that still stands.
  wire::Channel Channel(const std::string& url) {
    wire::Request get;
    get.mutable_get()->set_url(url);
    return Act(b_.id, get).channel();
  }
  // The stand-in's copy of the invite message, as C would fetch it.
  wire::Message Stored(const MessagePtr& invite) {
    wire::Request around;
    around.mutable_around()->set_url(origin->Id());
    // The window opens at the invite's own timestamp, with nothing before it and up to five
    // messages after, and the id then picks the right one. If it isn't found, the empty message
    // returned has empty data, so a search for a status in it fails.
    around.mutable_around()->set_atms(invite->CreationTimeStamp());
    around.mutable_around()->set_prevlimit(0);
    around.mutable_around()->set_nextlimit(5);
    const wire::Reply reply = Act(c_.id, around);
    for (const wire::Message& m : reply.messages())
      if (std::to_string(m.messageid()) == invite->Id()) return m;
    return {};
  }
  std::vector<wire::Message> Posted(const std::string& url, const std::string& customType) {
    wire::Request previous;
    previous.mutable_previous()->set_url(url);
    // The largest possible time puts no upper bound on the messages, so the limit of 50 is what
    // caps the result. The type is filtered here afterwards, and plain lines count towards the 50
    // too.
    previous.mutable_previous()->set_beforems(INT64_MAX);
    previous.mutable_previous()->set_limit(50);
    std::vector<wire::Message> kept;
    const wire::Reply reply = Act(a_.id, previous);
    for (const wire::Message& m : reply.messages())
      if (m.customtype() == customType) kept.push_back(m);
    return kept;
  }
  // The message updates answered since the count was last zeroed.
  int Edits() const { return chat_->updatesAnswered; }
  // B's invite in the origin chat and its hidden lobby, as B's device makes them (or, given a
  // maker, as another member makes one under the invite's name); the record lists `accepted`.
  // The invite as A's cache holds it.
  MessagePtr InviteOfB(GameMode mode, int32_t min, int32_t max, const std::string& accepted, bool withLobby = true,
                       const std::string& maker = "") {
    // The same text the manager writes for its own invites: level, seconds, mode, least and most
    // players. Multi_Group with 2 to 6 players gives "QB-T01|120|4|2|6".
    const std::string text = "QB-T01|120|" + std::to_string(static_cast<int>(mode)) + "|" + std::to_string(min) + "|" +
                             std::to_string(max);
    wire::Request send;
    send.mutable_send()->set_url(origin->Id());
    send.mutable_send()->set_text(text);
    send.mutable_send()->set_customtype("gameinvite");
    // The first record has its status as a bare number, "invstatus":0, while records written later
    // have it in quotes, as in "invstatus":"4". Searching for the bare form thus shows that an
    // invite still has its first record.
    send.mutable_send()->set_data(R"({"invstatus":0,"accepted":")" + accepted + R"(","rejected":"none","creator":")" +
                                  b_.id + R"("})");
    const std::string id = std::to_string(Act(b_.id, send).message().messageid());
    if (withLobby) {
      const int64_t now = engine::utcSeconds();
      // The end time is now plus the same 120 seconds the text announces. The accepted argument
      // may already list two players, parted by a comma as in the record's text form, and goes in
      // as one element.
      QBLobbyDetails record("QB-T01", static_cast<int32_t>(mode), min, max, b_.id, now + 120, id, now, origin->Id(),
                            QBGameInviteStatus::Waiting, std::vector<std::string>{accepted}, std::nullopt);
      record.LobbyId(id);
      wire::Request create;
      // The lobby's channel has the invite's message id as its url, so a lobby can be looked up
      // from the invite alone. The origin chat's id serves as the access code.
      create.mutable_create()->set_url(id);
      create.mutable_create()->set_name(id);
      create.mutable_create()->set_customtype("hidden");
      create.mutable_create()->set_data(record.LobbyDataString());
      create.mutable_create()->set_ispublic(true);
      create.mutable_create()->set_accesscode(origin->Id());
      // The operator is what ties a lobby to its maker. Passing another member as maker gives a
      // channel with the right name but the wrong owner.
      create.mutable_create()->add_operatorids(maker.empty() ? b_.id : maker);
      Act(maker.empty() ? b_.id : maker, create);
    }
    // Waits for A's chat to receive the invite. The lobby was made before this, so a caller can
    // act on the returned message straight away.
    FramesUntil([&] { return origin->GetMessage(id) != nullptr; });
    return origin->GetMessage(id);
  }
  // A in B's live lobby (of at least that many players), found again through the invite (as a
  // message fetch finds it).
  MessagePtr InLobbyOfB(int32_t minPlayers = 2) {
    // The record lists both players in team 0 from the start, so the manager finds A among the
    // accepted. With the default of 2 the lobby has enough players; with 3 it is one short.
    MessagePtr invite = InviteOfB(GameMode::Multi_Group, minPlayers, 6, b_.id + "^0," + a_.id + "^0");
    lobbies.ReconnectLobby(invite);
    FramesUntil([&] { return lobbies.CurrentGameLobby() != nullptr; });
    std::optional<bool> joined;
    // Being listed in the record does not make A a member of the channel. This join does, so that
    // a later leave shows up in Members.
    lobbies.CurrentGameLobby()->JoinGroup(origin->Id(), [&](bool ok, const std::string&) { joined = ok; });
    FramesUntil([&] { return joined.has_value(); });
    return invite;
  }
  // B writes its record into its invite, as its device does after an answer.
  void RecordOfB(const MessagePtr& invite, const std::string& json) {
    wire::Request edit;
    edit.mutable_edit()->set_url(origin->Id());
    edit.mutable_edit()->set_messageid(std::stoll(invite->Id()));
    // The text and the custom type are sent again unchanged; the data is the one part that
    // differs, and it replaces the whole record.
    edit.mutable_edit()->set_text(invite->Message());
    edit.mutable_edit()->set_data(json);
    edit.mutable_edit()->set_customtype("gameinvite");
    Act(b_.id, edit);
  }
  // Keeps the order in which the channel lists its members, so the expected lists below read the
  // maker first and the joiner after.
  std::vector<std::string> Members(const std::string& url) {
    std::vector<std::string> ids;
    const wire::Channel channel = Channel(url);
    for (const wire::User& u : channel.members()) ids.push_back(Name(u.userid()));
    return ids;
  }
  // Needs a current record. After an expiry there is none and CurrentLobbyRoster returns null, so
  // it must not be called there.
  std::string Accepted() { return Names(lobbies.CurrentLobbyRoster()->AcceptedStr()); }

  ChatLobbyManager lobbies;
  devserver::testing::DevicePlayer c_;
  ConversationPtr origin;
  std::vector<std::string> heard;
  bool hearUpdates = false;  // OnLobbyUpdated also follows every echo of the creator's own writes
  std::vector<std::function<void()>> unhook;
};

// Before the invite subsystem is installed a screen's answer still comes back, once.
TEST(LobbyFace, WithoutALobbyEveryParticipantCallAnswersOnceWithNoDetails) {
  // This is the base class used directly, with no chat behind it. The calls answer before they
  // return, so no frames are run, and null invites and conversations are never an obstacle.
  QBGameLobbyManager face;
  std::vector<std::pair<bool, std::string>> answers;
  auto hear = [&answers](bool ok, const std::string& e) { answers.emplace_back(ok, e); };
  face.AcceptGameInvite(nullptr, nullptr, hear);
  face.DeclineGameInvite(nullptr, nullptr, hear);
  face.SelectTeamForInvite(nullptr, 0, nullptr, hear);
  EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>(3, {false, Lobbies::kNoLobbyDetails})));
  std::optional<bool> cancelled;
  face.CancelInvite([&](bool ok) { cancelled = ok; });
  // With no lobby to leave, a cancel counts as done and answers true. Comparing the optional
  // itself also fails the test if no answer came.
  EXPECT_EQ(cancelled, true);
}

TEST_F(LobbyManager, AnInviteIsPostedWithItsFirstRecordAndItsHiddenLobbyMadeBeforeTheEvents) {
  // Updates are logged in this test because their place between "joined A" and "created A" is part
  // of what is checked.
  hearUpdates = true;
  MessagePtr invite = Invite(GameMode::Multi_Group, 2, 6);
  ASSERT_NE(invite, nullptr);
  EXPECT_EQ(invite->Message(), "QB-T01|120|4|2|6");
  EXPECT_EQ(Names(Stored(invite).data()), R"({"invstatus":0,"accepted":"A^0","rejected":"none","creator":"A"})");
  EXPECT_EQ(heard, (std::vector<std::string>{"joined A", "updated", "created A"}));
  hearUpdates = false;

  ConversationPtr lobby = lobbies.CurrentGameLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->Id(), invite->Id());
  const wire::Channel group = Channel(invite->Id());
  EXPECT_EQ(group.name(), invite->Id());
  EXPECT_EQ(group.customtype(), "hidden");
  EXPECT_TRUE(group.hasaccesscode());
  wire::Request wrongCode;
  wrongCode.mutable_join()->set_url(invite->Id());
  wrongCode.mutable_join()->set_accesscode("not-the-origin");
  EXPECT_NE(Act(c_.id, wrongCode).code(), wire::OK) << "the origin chat's id is the access code";
  auto record = lobbies.CurrentLobbyRoster();
  EXPECT_EQ(record->LobbyId(), invite->Id());
  EXPECT_EQ(record->InviteId(), invite->Id());
  // The creator is in a lobby as soon as the invite is out, so a second invite is refused and the
  // helper returns null.
  EXPECT_FALSE(lobbies.CanCreateOrJoinLobby());
  EXPECT_EQ(Invite(GameMode::Multi_Group, 2, 6), nullptr) << "one live invite of mine at a time";
}

TEST_F(LobbyManager, AnswersChangeTheRecordOnceEachAndAreWrittenToTheInviteThenTheGroup) {
  MessagePtr invite = Invite(GameMode::Multi_Group, 2, 3);
  ASSERT_NE(invite, nullptr);
  heard.clear();
  Answer(b_.id, "accept", invite->Id());
  FramesUntil([&] { return heard.size() == 1; });
  EXPECT_EQ(heard, std::vector<std::string>{"joined B"});
  EXPECT_EQ(Accepted(), "A^0,B^0");
  // The invite already has the new record when the event is heard, so no waiting is needed. The
  // group's copy is written after it, which is why the next line runs frames until it appears.
  EXPECT_NE(Names(Stored(invite).data()).find(R"("accepted":"A^0,B^0")"), std::string::npos);
  FramesUntil([&] { return Names(Channel(invite->Id()).data()).find("B^0") != std::string::npos; });

  // Neither a second accept, nor answers that are not ones, nor a team that does not exist.
  for (const char* ignored : {"accept", "-1", "abc", "2"}) Send(b_.id, invite->Id(), ignored, invite->Id());
  Answer(c_.id, "reject", invite->Id());
  FramesUntil([&] { return heard.size() == 2; });
  EXPECT_EQ(heard[1], "declined C");
  EXPECT_EQ(Accepted(), "A^0,B^0");
  EXPECT_EQ(Names(lobbies.CurrentLobbyRoster()->RejectedStr()), "C");

  // A reject after an accept moves the player; an accept makes the lobby full.
  Send(c_.id, invite->Id(), "accept", invite->Id());
  FramesUntil([&] { return heard.size() == 3; });
  EXPECT_EQ(heard[2], "joined C");
  // C, rejected a moment ago, now counts as accepted, and A, B and C make three of at most three.
  EXPECT_TRUE(lobbies.CurrentLobbyRoster()->IsLobbyFull());
  // Full: accept and reject are dropped, cancel still applies.
  Send(b_.id, invite->Id(), "reject", invite->Id());
  Send(c_.id, invite->Id(), "cancel", invite->Id());
  // B's reject was sent first, so had it been applied the fourth event would concern B. Finding
  // "left C" there, with B still on the accepted list, shows the reject was dropped.
  FramesUntil([&] { return heard.size() == 4; });
  EXPECT_EQ(heard[3], "left C");
  EXPECT_EQ(Accepted(), "A^0,B^0");
}

TEST_F(LobbyManager, InAOneAgainstOneTheJoinerAsksRedAndARedAnswerWhenRedIsTakenIsIgnored) {
  MessagePtr invite = Invite(GameMode::Multi_Single, 2, 2);
  ASSERT_NE(invite, nullptr);
  heard.clear();
  // The creator holds team 0, so the joiner asks for team 1 by sending its number instead of
  // "accept", and the record becomes "A^0,B^1".
  Answer(b_.id, "1", invite->Id());
  FramesUntil([&] { return heard.size() == 1; });
  EXPECT_EQ(Accepted(), "A^0,B^1");
  Answer(c_.id, "1", invite->Id());
  Answer(c_.id, "0", invite->Id());
  // An ignored answer raises nothing that could be awaited. B's cancel is sent after C's two
  // answers, so once "left B" is heard both have been dealt with, and an exact log of two events
  // shows that neither had an effect.
  Send(b_.id, invite->Id(), "cancel", invite->Id());
  FramesUntil([&] { return heard.size() == 2; });
  EXPECT_EQ(heard, (std::vector<std::string>{"joined B", "left B"})) << "C found both teams taken";
}

TEST_F(LobbyManager, TheStartIsWrittenAndAnnouncedAndTheEndAfterFailedWritesClosesTheLobbyOnce) {
  MessagePtr invite = Invite(GameMode::Multi_Group, 2, 6);
  ASSERT_NE(invite, nullptr);
  Answer(b_.id, "accept", invite->Id());
  Answer(c_.id, "accept", invite->Id());
  FramesUntil([&] { return Heard("joined B") && Heard("joined C"); });

  lobbies.SendGameRoomDetails(R"({"seed":7})");
  FramesUntil([&] { return Posted(invite->Id(), "gamestart").size() == 1; });
  const wire::Message start = Posted(invite->Id(), "gamestart")[0];
  EXPECT_EQ(start.text(), "");
  // The status is 2 for started, 3 for ended and 4 for cancelled, as the stored records in these
  // tests show.
  EXPECT_NE(start.data().find(R"("invstatus":"2")"), std::string::npos);
  // The room details are JSON put inside a JSON record as a string, so their own quotes arrive
  // escaped.
  EXPECT_NE(start.data().find(R"("gameroom":"{\"seed\":7}")"), std::string::npos);
  EXPECT_NE(Stored(invite).data().find(R"("invstatus":"2")"), std::string::npos);

  heard.clear();
  // The invite and the answers have caused updates already. From zero, the count covers only the
  // writes that belong to the end.
  chat_->updatesAnswered = 0;
  // The first write and its first retry fail; each retry waits half a second of game time.
  api_.chat->failNext("edit");
  lobbies.EndGame(a_.id, "C won");
  FramesUntil([&] { return Edits() == 1; });
  // Armed only after the first write was answered, so the failure falls on the retry and not on
  // the same request twice.
  api_.chat->failNext("edit");
  // The retry's job takes its first step a frame after it was made, and waits from there.
  for (int i = 0; i < 3; ++i) Advance(0.0);
  // 0.4 seconds is short of the half second. The twenty frames that follow take no game time, so
  // they would show a retry that came too early without bringing one about.
  Advance(0.4);
  for (int i = 0; i < 20; ++i) Advance(0.0);
  EXPECT_EQ(Edits(), 1) << "no retry before half a second";
  // Together with the 0.4 above this makes 0.6 seconds, past the half second, and the second write
  // goes out and fails. The next retry waits afresh, so it gets three frames to begin and then 0.6
  // seconds of its own.
  Advance(0.2);
  FramesUntil([&] { return Edits() == 2; });
  for (int i = 0; i < 3; ++i) Advance(0.0);
  Advance(0.6);
  hearUpdates = true;
  // Updates are logged again here, so asking for the end to be the last entry also shows that it
  // is raised after any update caused by the successful write.
  FramesUntil([&] { return !heard.empty() && heard.back() == "ended C won"; });
  // A second end while the lobby is still closing. The count below shows that the first end was
  // announced once only.
  lobbies.EndGame(a_.id, "again");
  FramesUntil([&] { return chat_->GetChatConversation(invite->Id()) == nullptr; });
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "ended C won"), 1);
  EXPECT_EQ(lobbies.CurrentGameLobby(), nullptr) << "the deleted group is dropped";
  // The group is gone but its record stays readable with the final status, and it no longer keeps
  // A from another lobby.
  EXPECT_EQ(lobbies.CurrentLobbyRoster()->InviteStatus(), QBGameInviteStatus::Ended);
  EXPECT_NE(Stored(invite).data().find(R"("invstatus":"3")"), std::string::npos);
  EXPECT_TRUE(lobbies.CanCreateOrJoinLobby());
}

TEST_F(LobbyManager, TheCreatorLeavingCancelsTheInviteDeletesTheGroupAndAnswersWithTheWrite) {
  MessagePtr invite = Invite(GameMode::Multi_Group, 2, 6);
  ASSERT_NE(invite, nullptr);
  heard.clear();
  api_.chat->failNext("edit");
  std::optional<bool> left;
  lobbies.CancelInvite([&](bool ok) { left = ok; });
  FramesUntil([&] { return left.has_value(); });
  EXPECT_FALSE(*left) << "a failed write is answered, so the bar's overlay goes";
  // A failed cancel changes nothing here: no event is raised and the lobby is still held, which is
  // what lets the second attempt below go through.
  EXPECT_TRUE(heard.empty());

  left.reset();
  lobbies.CancelInvite([&](bool ok) { left = ok; });
  FramesUntil([&] { return left.has_value(); });
  EXPECT_TRUE(*left);
  // The creator's own departure raises two events in this order: first that the lobby has lost its
  // creator, then that A has left it.
  EXPECT_EQ(heard, (std::vector<std::string>{"creator left", "left A"}));
  EXPECT_NE(Stored(invite).data().find(R"("invstatus":"4")"), std::string::npos);
  // The answer comes with the write to the invite. The group is deleted after that, so its
  // disappearance has to be awaited separately.
  FramesUntil([&] { return chat_->GetChatConversation(invite->Id()) == nullptr; });
  EXPECT_TRUE(lobbies.CanCreateOrJoinLobby());
}

TEST_F(LobbyManager, ALobbyAnotherMadeUnderAnInvitesNameIsNoLobbyOfItAndNobodyJoinsIt) {
  // The invite is B's, but the channel under its id is made and operated by C, and it has the
  // correct access code. The maker is all that is wrong with it.
  MessagePtr invite = InviteOfB(GameMode::Multi_Group, 2, 6, b_.id + "^0", true, c_.id);
  std::optional<std::pair<bool, std::string>> answered;
  Lobbies::Instance().AcceptGameInvite(invite, origin, [&](bool ok, const std::string& e) { answered.emplace(ok, e); });
  FramesUntil([&] { return answered.has_value(); });
  EXPECT_EQ(*answered, std::make_pair(false, std::string(ChatLobbyManager::kNoLobby)));
  EXPECT_EQ(lobbies.CurrentGameLobby(), nullptr);
  EXPECT_EQ(Members(invite->Id()), std::vector<std::string>{"C"}) << "A never joined the squatter's channel";
  EXPECT_TRUE(Posted(invite->Id(), "invresp").empty());
}

TEST_F(LobbyManager, AJoinerHoldsTheLobbyFollowsTheCreatorsRecordAndObeysOnlyTheCreatorsStart) {
  MessagePtr invite = InviteOfB(GameMode::Multi_Group, 2, 6, b_.id + "^0");
  std::optional<std::pair<bool, std::string>> answered;
  // The chat screens answer through the installed face.
  Lobbies::Instance().AcceptGameInvite(invite, origin,
                                       [&](bool ok, const std::string& e) { answered.emplace(ok, e); });
  FramesUntil([&] { return answered.has_value(); });
  EXPECT_EQ(*answered, std::make_pair(true, std::string()));
  ASSERT_NE(lobbies.CurrentGameLobby(), nullptr);
  EXPECT_EQ(lobbies.CurrentGameLobby()->Id(), invite->Id());
  EXPECT_EQ(Members(invite->Id()), (std::vector<std::string>{"B", "A"}));
  ASSERT_EQ(Posted(invite->Id(), "invresp").size(), 1u);
  EXPECT_EQ(Posted(invite->Id(), "invresp")[0].text(), "accept");
  EXPECT_EQ(Posted(invite->Id(), "invresp")[0].data(), invite->Id());

  // A copy made from the record's text, so changing it leaves A's own record alone. Accepting only
  // sent a message; A counts as in the lobby once B's record, written below, lists it.
  QBLobbyDetails record(lobbies.CurrentLobbyRoster()->LobbyDataString());
  record.AddAcceptedMember(a_.id, 0);
  RecordOfB(invite, record.LobbyDataString());
  FramesUntil([&] { return lobbies.IsInLobby(); });

  record.SetGameRoomDetails(R"({"seed":9})");
  record.ChangeInviteStatus(QBGameInviteStatus::Started);
  // One request object is sent twice, first by C and then by B. The contents are identical, so the
  // sender alone explains why the second is obeyed and the first is not.
  wire::Request start;
  start.mutable_send()->set_url(invite->Id());
  start.mutable_send()->set_customtype("gamestart");
  start.mutable_send()->set_data(record.LobbyDataString());
  wire::Request join;
  join.mutable_join()->set_url(invite->Id());
  join.mutable_join()->set_accesscode(origin->Id());
  Act(c_.id, join);
  Act(c_.id, start);
  // B's plain line after C's start reaches A after it.
  bool after = false;
  const auto heardLine = core::QBEventManager::Instance().OnPrivateMessage.add(
      [&](bool, const std::string& convId, MessagePtr m) { after = after || (convId == invite->Id() && m->Message() == "after"); });
  wire::Request line;
  line.mutable_send()->set_url(invite->Id());
  line.mutable_send()->set_text("after");
  Act(b_.id, line);
  FramesUntil([&] { return after; });
  core::QBEventManager::Instance().OnPrivateMessage.remove(heardLine);
  EXPECT_EQ(lobbies.CurrentLobbyRoster()->GameRoomDetails(), "") << "a member's start is not the creator's";
  Act(b_.id, start);
  FramesUntil([&] { return lobbies.CurrentLobbyRoster()->GameRoomDetails() == R"({"seed":9})"; });
  EXPECT_EQ(lobbies.CurrentLobbyRoster()->InviteStatus(), QBGameInviteStatus::Started);
}

TEST_F(LobbyManager, ATeamChoiceForAFullTeamOrWithoutARecordIsRefusedAndSendsNothing) {
  // A lobby of at most two leaves one place in each of the teams 0 and 1. B holds the place in
  // team 0, so asking for 0 finds it full.
  MessagePtr invite = InviteOfB(GameMode::Multi_Team, 2, 2, b_.id + "^0");
  std::optional<std::pair<bool, std::string>> answered;
  lobbies.SelectTeamForInvite(invite, 0, origin, [&](bool ok, const std::string& e) { answered.emplace(ok, e); });
  FramesUntil([&] { return answered.has_value(); });
  EXPECT_EQ(*answered, std::make_pair(false, std::string("Team is full")));
  EXPECT_TRUE(Posted(invite->Id(), "invresp").empty());
  EXPECT_EQ(Members(invite->Id()), std::vector<std::string>{"B"});

  auto bare = std::make_shared<QBChatMessage>();
  // No lobby has the id "1", so the lookup fails and the error differs from the one for an invite
  // without a record.
  bare->Id("1");
  answered.reset();
  lobbies.SelectTeamForInvite(bare, 1, origin, [&](bool ok, const std::string& e) { answered.emplace(ok, e); });
  FramesUntil([&] { return answered.has_value(); });
  EXPECT_EQ(answered->second, "Failed to create game invite");

  // The lobby is there, but the invite carries no record to choose a team in.
  auto recordless = std::make_shared<QBChatMessage>();
  recordless->Id(invite->Id());
  // The sender is B, who really made the lobby, so the missing record is the only thing standing
  // in the way.
  recordless->SenderId(b_.id);
  answered.reset();
  lobbies.SelectTeamForInvite(recordless, 1, origin, [&](bool ok, const std::string& e) { answered.emplace(ok, e); });
  FramesUntil([&] { return answered.has_value(); });
  EXPECT_EQ(*answered, std::make_pair(false, std::string(Lobbies::kNoLobbyDetails)));
  EXPECT_EQ(Members(invite->Id()), std::vector<std::string>{"B"}) << "nothing joined, nothing sent";
}

TEST_F(LobbyManager, AnInviteWhoseLobbyIsGoneIsMarkedCancelledHereOnlyAndNothingIsHeld) {
  // The last argument leaves out the lobby channel, although the record lists A as accepted.
  // Reconnecting therefore looks for a channel that isn't there.
  MessagePtr invite = InviteOfB(GameMode::Multi_Group, 2, 6, b_.id + "^0," + a_.id + "^0", false);
  lobbies.ReconnectLobby(invite);
  FramesUntil([&] { return invite->InviteStatus() == QBGameInviteStatus::Cancelled; });
  EXPECT_EQ(lobbies.CurrentGameLobby(), nullptr);
  EXPECT_NE(Stored(invite).data().find(R"("invstatus":0)"), std::string::npos) << "the chat's copy is B's";
}

TEST_F(LobbyManager, TheCreatorGoingOfflineCancelsTheInviteOnThisDeviceAndTheJoinerLeaves) {
  MessagePtr invite = InLobbyOfB();
  std::vector<std::string> told;
  const auto id = core::QBEventManager::Instance().OnMessageDataUpdated.add(
      [&](bool, const std::string&, const std::string& msgId, const std::string&) { told.push_back(msgId); });
  // Raised on the event bus by hand, in place of a presence change from the service. B's account
  // is still connected to nothing different, so all that follows comes from this event.
  core::QBEventManager::Instance().OnUpdateOnlineState.raise(b_.id, core::models::OnlineStatus::Offline, 0);
  FramesUntil([&] { return !told.empty(); });
  core::QBEventManager::Instance().OnMessageDataUpdated.remove(id);
  // One update for this one invite. By then A has also left the channel, so Members needs no
  // further frames.
  EXPECT_EQ(told, std::vector<std::string>{invite->Id()});
  EXPECT_EQ(invite->InviteStatus(), QBGameInviteStatus::Cancelled);
  EXPECT_EQ(Members(invite->Id()), std::vector<std::string>{"B"});
  EXPECT_TRUE(Heard("left A"));
  EXPECT_NE(Stored(invite).data().find(R"("invstatus":0)"), std::string::npos) << "nothing written to the chat";
}

TEST_F(LobbyManager, TheExpiryDeletesOnlyTheCreatorsUnderFilledLobby) {
  MessagePtr invite = Invite(GameMode::Multi_Group, 2, 6);
  ASSERT_NE(invite, nullptr);
  // The expiry job needs a few frames to begin its wait before time jumps, as with the retries
  // above. Then 121 seconds pass the 120 of the invite, with A alone as one of the two players
  // needed.
  for (int i = 0; i < 3; ++i) Advance(0.0);
  Advance(121.0);
  FramesUntil([&] { return chat_->GetChatConversation(invite->Id()) == nullptr && !lobbies.CurrentGameLobby(); });
  // Unlike an ended game, an expiry leaves no record behind.
  EXPECT_EQ(lobbies.CurrentLobbyRoster(), nullptr);
  EXPECT_TRUE(lobbies.CanCreateOrJoinLobby());
}

TEST_F(LobbyManager, TheExpiryLeavesALobbyWithEnoughPlayersAlone) {
  MessagePtr invite = Invite(GameMode::Multi_Group, 2, 6);
  ASSERT_NE(invite, nullptr);
  heard.clear();
  Answer(b_.id, "accept", invite->Id());
  FramesUntil([&] { return Heard("joined B"); });
  for (int i = 0; i < 3; ++i) Advance(0.0);
  Advance(121.0);
  // Nothing is supposed to happen, so there is nothing to await. These frames give a deletion time
  // to show itself before the checks; A and B are the two players required.
  for (int i = 0; i < 50; ++i) Advance(0.0);
  EXPECT_NE(lobbies.CurrentGameLobby(), nullptr);
  EXPECT_EQ(Channel(invite->Id()).url(), invite->Id());
}

TEST_F(LobbyManager, AfterAPlainReconnectTheJoinerStaysAndAfterAChatLoginItLeavesEvenALiveLobby) {
  MessagePtr invite = InLobbyOfB();
  auto& bus = core::QBEventManager::Instance();
  std::optional<bool> reconnected;
  const auto id = bus.OnReconnectEnded.add([&](bool ok) { reconnected = ok; });
  api_.chat->dropConnections(a_.id, true);
  FramesUntil([&] { return reconnected.has_value(); });
  bus.OnReconnectEnded.remove(id);
  EXPECT_TRUE(*reconnected);
  for (int i = 0; i < 20; ++i) Advance(0.0);
  EXPECT_EQ(Members(invite->Id()), (std::vector<std::string>{"B", "A"}));
  EXPECT_FALSE(Heard("left A"));

  // The login event is raised directly, without a real login. B's record still calls the lobby
  // live, so it is the login alone that makes A leave.
  bus.OnChatLoginEnd.raise(true, "", chat_->MyUser());
  FramesUntil([&] { return Heard("left A"); });
  EXPECT_EQ(Members(invite->Id()), std::vector<std::string>{"B"});
}

TEST_F(LobbyManager, TheBackgroundDisconnectAsCreatorCancelsTheInviteByItsNumericIdAndLeaves) {
  MessagePtr invite = Invite(GameMode::Multi_Group, 2, 6);
  ASSERT_NE(invite, nullptr);
  Answer(b_.id, "accept", invite->Id());
  FramesUntil([&] { return Heard("joined B"); });
  heard.clear();
  lobbies.DisconnectLobby();
  FramesUntil([&] { return Stored(invite).data().find(R"("invstatus":"4")") != std::string::npos; });
  FramesUntil([&] { return Members(invite->Id()) == std::vector<std::string>{"B"}; });
  EXPECT_TRUE(heard.empty()) << "the disconnect raises nothing";
}

TEST_F(LobbyManager, ADeclineJoinsTheLobbySendsRejectAndHoldsItWithMeRejectedAndFree) {
  MessagePtr invite = InviteOfB(GameMode::Multi_Group, 2, 6, b_.id + "^0");
  std::optional<std::pair<bool, std::string>> answered;
  lobbies.DeclineGameInvite(invite, origin, [&](bool ok, const std::string& e) { answered.emplace(ok, e); });
  FramesUntil([&] { return answered.has_value(); });
  EXPECT_EQ(*answered, std::make_pair(true, std::string()));
  ASSERT_EQ(Posted(invite->Id(), "invresp").size(), 1u);
  EXPECT_EQ(Posted(invite->Id(), "invresp")[0].text(), "reject");
  EXPECT_EQ(Posted(invite->Id(), "invresp")[0].data(), invite->Id());
  // The answer reports that the reject was sent. The lobby is taken up afterwards, so it is
  // awaited here.
  FramesUntil([&] { return lobbies.CurrentGameLobby() != nullptr; });
  EXPECT_EQ(Names(lobbies.CurrentLobbyRoster()->RejectedStr()), "A");
  EXPECT_EQ(Accepted(), "B^0");
  // The lobby is held, yet A is not in it: that depends on the accepted list, which contains only
  // B, and not on whether CurrentGameLobby is set.
  EXPECT_FALSE(lobbies.IsInLobby());
  EXPECT_TRUE(lobbies.CanCreateOrJoinLobby()) << "a declined lobby keeps nobody from another";
}

TEST_F(LobbyManager, ATeamWithRoomIsAskedForInTheLobbyAndOnceInItOtherInvitesAreRefused) {
  MessagePtr invite = InviteOfB(GameMode::Multi_Team, 2, 4, b_.id + "^0");
  std::optional<std::pair<bool, std::string>> answered;
  auto hear = [&](bool ok, const std::string& e) { answered.emplace(ok, e); };
  // With room for four, team 1 has a place. A takes no place by itself: it sends the team's number
  // as its answer and B's record confirms it further down.
  lobbies.SelectTeamForInvite(invite, 1, origin, hear);
  FramesUntil([&] { return answered.has_value(); });
  EXPECT_EQ(*answered, std::make_pair(true, std::string()));
  ASSERT_EQ(Posted(invite->Id(), "invresp").size(), 1u);
  EXPECT_EQ(Posted(invite->Id(), "invresp")[0].text(), "1");
  EXPECT_EQ(Members(invite->Id()), (std::vector<std::string>{"B", "A"}));
  FramesUntil([&] { return lobbies.CurrentGameLobby() != nullptr; });
  EXPECT_EQ(lobbies.CurrentGameLobby()->Id(), invite->Id());

  QBLobbyDetails record(lobbies.CurrentLobbyRoster()->LobbyDataString());
  record.AddAcceptedMember(a_.id, 1);
  RecordOfB(invite, record.LobbyDataString());
  FramesUntil([&] { return lobbies.IsInLobby(); });
  MessagePtr other = InviteOfB(GameMode::Multi_Team, 2, 4, b_.id + "^0");
  // Both teams are tried because B sits in team 0 and team 1 is empty. The refusal must be the
  // same for each, as it comes from the lobby already held and not from a lack of room.
  for (int team : {0, 1}) {
    answered.reset();
    lobbies.SelectTeamForInvite(other, team, origin, hear);
    // No frames run between the call and this check, so the answer has to come before the call
    // returns. Nothing can have been asked of the service first.
    ASSERT_TRUE(answered.has_value()) << "refused at once";
    EXPECT_EQ(*answered, std::make_pair(false, std::string(ChatLobbyManager::kAlreadyInLobby)));
  }
  answered.reset();
  lobbies.AcceptGameInvite(other, origin, hear);
  ASSERT_TRUE(answered.has_value());
  EXPECT_EQ(answered->second, ChatLobbyManager::kAlreadyInLobby);
  for (int i = 0; i < 20; ++i) Advance(0.0);
  EXPECT_EQ(Members(other->Id()), std::vector<std::string>{"B"}) << "nothing joined, nothing sent";
  EXPECT_EQ(lobbies.CurrentGameLobby()->Id(), invite->Id()) << "the lobby held is still the first";
}

TEST_F(LobbyManager, AParticipantsCancelLeavesTheGroupDropsItsOwnEntryAndAnswersAfterTheLeave) {
  MessagePtr invite = InLobbyOfB();
  // The whole stored record is kept for comparison, so any write by A would show, whichever field
  // it touched.
  const std::string before = Stored(invite).data();
  heard.clear();
  hearUpdates = true;
  std::optional<bool> left;
  lobbies.CancelInvite([&](bool ok) { left = ok; });
  EXPECT_FALSE(left.has_value()) << "it answers when the service has";
  FramesUntil([&] { return left.has_value(); });
  EXPECT_TRUE(*left);
  EXPECT_EQ(heard, (std::vector<std::string>{"left A", "updated"}));
  EXPECT_EQ(Members(invite->Id()), std::vector<std::string>{"B"});
  // A removes its entry from its own copy of the record only. The invite in the chat goes on
  // listing it until B writes again.
  EXPECT_EQ(Accepted(), "B^0");
  EXPECT_TRUE(lobbies.CanCreateOrJoinLobby());
  EXPECT_EQ(Stored(invite).data(), before) << "the record is written by its creator only";
}

TEST_F(LobbyManager, AMemberWhoLeavesTheGroupOrGoesOfflineIsTakenOutOfTheCreatorsRecord) {
  MessagePtr invite = Invite(GameMode::Multi_Group, 2, 6);
  ASSERT_NE(invite, nullptr);
  Answer(b_.id, "accept", invite->Id());
  Answer(c_.id, "accept", invite->Id());
  FramesUntil([&] { return Heard("joined B") && Heard("joined C"); });
  heard.clear();

  // B leaves the channel itself without sending "cancel", so the creator has to notice the change
  // in membership.
  wire::Request leave;
  leave.mutable_leave()->set_url(invite->Id());
  ASSERT_EQ(Act(b_.id, leave).code(), wire::OK);
  FramesUntil([&] { return Heard("left B"); });
  EXPECT_EQ(Accepted(), "A^0,C^0");
  FramesUntil([&] { return Names(Stored(invite).data()).find(R"("accepted":"A^0,C^0")") != std::string::npos; });

  core::QBEventManager::Instance().OnUpdateOnlineState.raise(c_.id, core::models::OnlineStatus::Offline, 0);
  FramesUntil([&] { return Heard("left C"); });
  EXPECT_EQ(Accepted(), "A^0");
  // The closing quote in the pattern matters. "A^0,C^0" has a comma after A's entry and does not
  // match; the record matches only once C is gone and A's entry is the last.
  FramesUntil([&] { return Names(Channel(invite->Id()).data()).find(R"(A^0")") != std::string::npos; });
  EXPECT_EQ(heard, (std::vector<std::string>{"left B", "left C"}));
  EXPECT_NE(lobbies.CurrentGameLobby(), nullptr) << "the creator's lobby goes on";
}

TEST_F(LobbyManager, AJoinerLeavesTheLobbyOnceTheCreatorsRecordSaysItIsOver) {
  // Each round makes a new invite and joins its lobby, so the second also depends on the first
  // having left A free.
  for (QBGameInviteStatus over : {QBGameInviteStatus::Cancelled, QBGameInviteStatus::Ended}) {
    MessagePtr invite = InLobbyOfB();
    heard.clear();
    // Taken from A's current record as text, so the status is changed on a copy and reaches A only
    // through the invite that B edits.
    QBLobbyDetails record(lobbies.CurrentLobbyRoster()->LobbyDataString());
    record.ChangeInviteStatus(over);
    RecordOfB(invite, record.LobbyDataString());
    FramesUntil([&] { return Heard("left A"); });
    EXPECT_EQ(Members(invite->Id()), std::vector<std::string>{"B"}) << static_cast<int>(over);
    EXPECT_TRUE(lobbies.CanCreateOrJoinLobby());
  }
}

TEST_F(LobbyManager, TheTimeOutOfTheCreatorsUnderFilledLobbyDeletesIt) {
  // The least number is three here, so A and B together are still one short. TimeOutLobby is
  // called directly, so no game time has to pass.
  MessagePtr invite = Invite(GameMode::Multi_Group, 3, 6);
  ASSERT_NE(invite, nullptr);
  Answer(b_.id, "accept", invite->Id());
  FramesUntil([&] { return Heard("joined B"); });
  lobbies.TimeOutLobby();
  FramesUntil([&] { return chat_->GetChatConversation(invite->Id()) == nullptr; });
  EXPECT_TRUE(Channel(invite->Id()).url().empty()) << "two of three";
}

TEST_F(LobbyManager, TheTimeOutOfAJoinersUnderFilledLobbyOnlyLeavesIt) {
  // The same shortage seen from the other side: B and A are two of the three needed, but B made
  // the lobby. A's time-out may take only A out of it.
  MessagePtr invite = InLobbyOfB(3);
  lobbies.TimeOutLobby();
  FramesUntil([&] { return Members(invite->Id()) == std::vector<std::string>{"B"}; });
  EXPECT_EQ(Channel(invite->Id()).url(), invite->Id()) << "the creator's lobby stands";
}

}  // namespace
}  // namespace quenbrook
