// The quiz's commands on the wire and their replies: each command's fields, types and order,
// the local failures, one pending reply per command held for its owner, the envelope, the
// pushes and the joined re-check.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/quiz_support.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::PayloadType;
using Toasts = common::HubSubscription<const sdk::zoneroom::UserPtr&, int32_t, const std::string&, const std::string&,
                                       const sdk::zoneroom::Payload&>;
using Joins = common::HubSubscription<const sdk::zoneroom::UserPtr&, const sdk::zoneroom::RoomPtr&, const std::string&,
                                      const std::string&, const sdk::zoneroom::Payload*>;

// Fixture of this suite. The tests drive the real connector and then look from two sides:
// `Extensions` reads what the server received, while `RepliesOf` counts what the client handed
// out, whether or not a callback took it.
class Commands : public testing::ConnectorWorld {
 protected:
  // A game room of the room state, as a create or a join leaves it.
  void InGameRoom() {
    // Put straight into the room state with no server round trip, so a test can ask for it before
    // signing in. Id 4242 is what the room-bound rows of the field table expect on the wire.
    auto game = std::make_shared<sdk::zoneroom::Room>();
    game->id = 4242;
    game->name = "KQ7Z";
    game->isGame = true;
    room->pCurrentRoom = game;
  }
  // Each reply heard, as "CMD ok|failed error [result]".
  Connector::Reply Recorded(std::vector<std::string>& into) {
    // `into` is captured by reference, so the vector has to outlive any reply still to come. A
    // success with a payload reads "FETCH_DECKS ok 100 result"; a null result drops the last word.
    // `alive` is the owner the reply is held for.
    return {alive, [&into](bool ok, const std::string& cmd, const Payload* result, Connector::ErrorCode error) {
              into.push_back(cmd + (ok ? " ok " : " failed ") + std::to_string(int(error)) + (result ? " result" : ""));
            }};
  }
  // Entries come back in the order received. The list is a fresh value at each call, so a pointer
  // into it dies with the statement unless the entry is copied first.
  std::vector<devserver::WireEntry> Extensions(const std::string& command) const {
    std::vector<devserver::WireEntry> sent;
    for (devserver::WireEntry& entry : Received("extension"))
      if (entry.params.getUtfString("cmd") == command) sent.push_back(std::move(entry));
    return sent;
  }
  // The extension responses of one command the client has handed out.
  size_t RepliesOf(const std::string& command) const {
    // Stays 0 until `HearResponses` has been called. It also counts replies that reach no
    // callback, which lets a test wait for an arrival and then check that nobody was told.
    return size_t(std::count(responses.begin(), responses.end(), command));
  }
  void HearResponses() {
    connector->client()->addEventListener(sdk::zoneroom::EventType::ExtensionResponse,
                                          [this](const Connector::Event& evt) { responses.push_back(evt.text("cmd")); });
  }
  std::vector<std::string> responses;
};

// Keeps the order given and sets just the id and the outcome, the two things the END_MATCH checks
// look at.
QuestionList Answered(std::vector<std::pair<std::string, bool>> outcomes) {
  QuestionList list;
  for (const auto& [id, right] : outcomes) {
    auto question = std::make_shared<Question>();
    question->Id = id;
    question->isCorrect = right;
    list.push_back(question);
  }
  return list;
}

TEST_F(Commands, EachCommandCarriesItsFieldsInOrderWithTheirTypesToTheZoneOrTheRoom) {
  // `toRoom` defaults to false, so the rows for zone commands simply leave it out.
  struct Row {
    const char* command;
    std::function<void(Connector&)> send;
    std::vector<std::pair<std::string, PayloadType>> fields;
    bool toRoom = false;
  };
  // One value for each kind of map, two for the ints. The rows expect them flattened as ints,
  // strings, bools, then objects. JOIN_ROOM gets the same parameters, but its row has no `extra`:
  // a join does not send the objects.
  const Connector::RoomParams roomParams{.ints = {{"TOBS", 2}, {"TTHEMES", 3}},
                                         .strings = {{"roomCode", "KQ7Z"}},
                                         .bools = {{"isPublic", true}},
                                         .objects = {{"extra", Payload().putInt("n", 1)}}};
  using T = PayloadType;
  const std::vector<Row> rows = {
      {"SET_PLAYER", [](Connector& c) { c.SetPlayer({}, "{}", true); }, {{"PROFILE", T::UtfString}, {"ISINVITED", T::Bool}}},
      {"REFRESH_PLAYER_GAME", [](Connector& c) { c.RefreshPlayer({}); }, {}},
      {"USE_REVEAL", [](Connector& c) { c.RevealAnswer({}); }, {}},
      {"USE_REVIVE", [](Connector& c) { c.Revive({}); }, {}},
      {"START_MATCH", [](Connector& c) { c.StartMatchExtension(true, "animals", 6, {}); },
       {{"isSolo", T::Bool}, {"deckId", T::UtfString}, {"questionCount", T::Int}}},
      {"END_MATCH", [](Connector& c) { c.EndMatchExtension(true, "m1", Answered({{"a1", true}}), {}); },
       {{"isSolo", T::Bool}, {"score", T::Int}, {"matchId", T::UtfString}, {"questionsSeen", T::ObjectArray}}},
      {"FETCH_DECKS", [](Connector& c) { c.FetchDecksExtension(false, {}); }, {{"isSolo", T::Bool}}},
      {"CREATE_ROOM", [&](Connector& c) { c.CreateRoom({}, roomParams); },
       {{"TOBS", T::Int}, {"TTHEMES", T::Int}, {"roomCode", T::UtfString}, {"isPublic", T::Bool}, {"extra", T::Object}}},
      {"STRANGER_MODE", [&](Connector& c) { c.JoinRandomRoom({}, roomParams); },
       {{"TOBS", T::Int}, {"TTHEMES", T::Int}, {"roomCode", T::UtfString}, {"isPublic", T::Bool}, {"extra", T::Object}}},
      {"JOIN_ROOM", [&](Connector& c) { c.JoinRoomExtension({}, roomParams); },
       {{"TOBS", T::Int}, {"TTHEMES", T::Int}, {"roomCode", T::UtfString}, {"isPublic", T::Bool}}},
      {"RECONNECT", [](Connector& c) { c.ReconnectRoom(77, {}); }, {{"roomId", T::Int}}},
      {"ROOM_INFO", [](Connector& c) { c.GetRoomInfo("KQ7Z", {}); }, {{"roomCode", T::UtfString}}},
      {"REPLAY", [&](Connector& c) { c.ReplayToLobbyExtension({}, roomParams); },
       {{"TOBS", T::Int}, {"TTHEMES", T::Int}, {"roomCode", T::UtfString}, {"isPublic", T::Bool}, {"extra", T::Object}},
       true},
      {"RECONNECT_INFO", [](Connector& c) { c.GetReconnectRoomInfo({}); }, {}, true},
      {"LEAVE_GAME", [](Connector& c) { c.LeaveRoomExtension({}); }, {}},
  };
  // Needed before the loop: without a connection, commands such as START_MATCH answer locally and
  // nothing would reach the server.
  SignIn();
  // Each alone, so the room the server puts the player in changes nothing of the next.
  for (const Row& row : rows) {
    // Set again for each row because an earlier command may have changed the room. REPLAY and
    // RECONNECT_INFO are refused outside a game room, and they must carry id 4242.
    InGameRoom();
    // Counting first means that an entry logged earlier under the same command cannot end the wait
    // or be mistaken for this row's.
    const size_t before = Extensions(row.command).size();
    row.send(*connector);
    ASSERT_TRUE(Pump([&] { return Extensions(row.command).size() > before; })) << row.command;
    // A copy, because `params` below points into it and the list returned by `Extensions` is gone
    // after this statement.
    const devserver::WireEntry sent = Extensions(row.command).back();
    const Payload* params = sent.params.getObject("params");
    ASSERT_TRUE(params) << row.command;
    std::vector<std::pair<std::string, PayloadType>> fields;
    // Name and type are taken by position, so the comparison is of sequences: START_MATCH with
    // `deckId` ahead of `isSolo` would fail even though the same fields are there.
    for (size_t i = 0; i < params->size(); ++i) fields.emplace_back(params->keys()[i], params->valueAt(i).type());
    EXPECT_EQ(fields, row.fields) << row.command;
    // A zone command must leave the room field out altogether, hence nullopt rather than 0 or -1.
    EXPECT_EQ(sent.params.getInt("room"), row.toRoom ? std::optional<int32_t>(4242) : std::nullopt) << row.command;
  }
}

TEST_F(Commands, EndMatchListsTheAnsweredQuestionsInOrderAndLeavesOutAnEmptyMatchId) {
  SignIn();
  connector->EndMatchExtension(true, "", Answered({{"a3", true}, {"a1", false}, {"a6", true}}), {});
  ASSERT_TRUE(Pump([&] { return !Extensions("END_MATCH").empty(); }));
  // Copied out of the temporary list, since `seen` points into it for the rest of the test.
  const Payload params = *Extensions("END_MATCH")[0].params.getObject("params");
  EXPECT_FALSE(params.contains("matchId"));
  const std::vector<Payload>* seen = params.getObjectArray("questionsSeen");
  ASSERT_TRUE(seen);
  std::vector<std::pair<std::string, int32_t>> got;
  for (const Payload& q : *seen) {
    EXPECT_EQ(q.keys(), (std::vector<std::string>{"answeredType", "questionId"}));
    // The fallback 0 is neither of the expected values, so a missing or wrongly typed
    // `answeredType` shows up as a mismatch.
    got.emplace_back(q.getUtfString("questionId").value_or(""), q.getInt("answeredType").value_or(0));
  }
  // A right answer travels as 1 and a wrong one as 2: a3 true gives 1, a1 false gives 2. The order
  // is that of the answers, not of the ids.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int32_t>>{{"a3", 1}, {"a1", 2}, {"a6", 1}}));
}

TEST_F(Commands, WithoutAConnectionOrAGameRoomTheGuardedCommandsAnswerAtOnceAndSendNothing) {
  std::vector<std::string> replies;
  // Nothing is pumped between these calls and the check, so the callbacks have to run inside the
  // calls themselves.
  connector->StartMatchExtension(true, "animals", 6, Recorded(replies));
  connector->EndMatchExtension(true, "m", {}, Recorded(replies));
  connector->FetchDecksExtension(true, Recorded(replies));
  connector->LeaveRoomExtension(Recorded(replies));  // in no room
  InGameRoom();
  connector->LeaveRoomExtension(Recorded(replies));  // in one, with no connection: out already
  EXPECT_EQ(replies, (std::vector<std::string>{"START_MATCH failed 100", "END_MATCH failed 100", "FETCH_DECKS failed 100",
                                               "LEAVE_GAME failed 100", "LEAVE_GAME ok 100"}));

  SignIn();
  replies.clear();
  testing::LoggedErrors errors;
  // Two ways of not being in a game: no room at all, then the lobby, recognised here by its
  // default name. Both must refuse both commands, which makes four replies.
  for (bool lobby : {false, true}) {
    room->pCurrentRoom = nullptr;
    if (lobby) {
      room->pCurrentRoom = std::make_shared<sdk::zoneroom::Room>();
      room->pCurrentRoom->name = Connector::DEFAULT_ROOM_NAME;
    }
    connector->ReplayToLobbyExtension(Recorded(replies), {});
    connector->GetReconnectRoomInfo(Recorded(replies));
  }
  EXPECT_EQ(replies, (std::vector<std::string>{"REPLAY failed 100", "RECONNECT_INFO failed 100", "REPLAY failed 100",
                                               "RECONNECT_INFO failed 100"}));
  // One line per pass of the loop, so the refused REPLAY adds none.
  EXPECT_EQ(errors.lines.size(), 2u) << "each RECONNECT_INFO outside a game room is logged";
  // Serves as a fence: it is sent last on the same connection, so once the server has it, a REPLAY
  // or RECONNECT_INFO sent earlier would be in the log too.
  connector->RefreshPlayer({});
  ASSERT_TRUE(Pump([&] { return !Extensions("REFRESH_PLAYER_GAME").empty(); }));
  EXPECT_TRUE(Extensions("REPLAY").empty());
  EXPECT_TRUE(Extensions("RECONNECT_INFO").empty());
}

TEST_F(Commands, TheFirstReplyGoesToTheLatestCallbackOfItsNameAndASecondReplyFindsNone) {
  SignIn();
  HearResponses();
  std::vector<std::string> first, second;
  connector->FetchDecksExtension(true, Recorded(first));
  connector->FetchDecksExtension(true, Recorded(second));
  // Waits for both replies, not just the first, so that a second call of the callback would be
  // seen as an extra entry in `second`.
  ASSERT_TRUE(Pump([&] { return RepliesOf("FETCH_DECKS") == 2; }));
  EXPECT_TRUE(first.empty()) << "a replaced callback is never called";
  EXPECT_EQ(second, std::vector<std::string>{"FETCH_DECKS ok 100 result"});

  // A send without a callback leaves the waiting one in place.
  std::vector<std::string> kept;
  connector->FetchDecksExtension(true, Recorded(kept));
  connector->FetchDecksExtension(true, {});
  // The count runs on from the two above, 2 + 2 = 4. Waiting for the last one also shows that
  // `kept` is called once, not for both replies.
  ASSERT_TRUE(Pump([&] { return RepliesOf("FETCH_DECKS") == 4; }));
  EXPECT_EQ(kept, std::vector<std::string>{"FETCH_DECKS ok 100 result"});
}

TEST_F(Commands, ASuccessCarriesError100WhateverTheEnvelopeSaysAndAFailureTheServersCode) {
  SignIn();
  std::vector<std::string> replies;
  // Holds back the server's own answer, so the hand-made push below is the one that meets the
  // waiting callback.
  zones->omitNextReplies("extension:ROOM_INFO");
  connector->GetRoomInfo("KQ7Z", Recorded(replies));
  ASSERT_TRUE(Pump([&] { return !Extensions("ROOM_INFO").empty(); }));
  ASSERT_TRUE(zones->pushExtension(devserver::quiz::QuizGame::kZone, me, "ROOM_INFO",
                                   Payload().putBool("success", true).putInt("errorCode", 203)));
  quiz->failNext("START_MATCH", 202);
  connector->StartMatchExtension(true, "animals", 6, Recorded(replies));
  ASSERT_TRUE(Pump([&] { return replies.size() == 2; }));
  // The pushed 203 is replaced by 100 because `success` was true, and with no `result` object in
  // the envelope the callback gets null. The failed START_MATCH keeps its 202 and does bring a
  // result.
  EXPECT_EQ(replies, (std::vector<std::string>{"ROOM_INFO ok 100", "START_MATCH failed 202 result"}));
  EXPECT_EQ(Connector::ErrorCodeName(Connector::ErrorCode::ROOM_FULL), "ROOM_FULL");
  EXPECT_EQ(Connector::ErrorCodeNamed("ROOM_DOES_NOT_EXIT"), Connector::ErrorCode::ROOM_DOES_NOT_EXIT);
  // Names are matched by exact spelling, and an unmatched one gives nullopt instead of some
  // default code.
  EXPECT_EQ(Connector::ErrorCodeNamed("ROOM_DOES_NOT_EXIST"), std::nullopt);
}

TEST_F(Commands, AReplyWhoseOwnerIsGoneOrWhoseConnectionWasDroppedReachesNobody) {
  SignIn();
  HearResponses();
  std::vector<std::string> replies;
  {
    // Goes out of scope before the reply is waited for, so the callback is still registered when
    // its owner has died.
    vintor::WeakReceiver owner;
    connector->FetchDecksExtension(true, {owner, [&](bool, const std::string&, const Payload*, auto) { replies.push_back("gone"); }});
  }
  // The arrival is counted apart from the callback; without this wait the empty list could just
  // mean that the reply was still on its way.
  ASSERT_TRUE(Pump([&] { return RepliesOf("FETCH_DECKS") == 1; }));
  EXPECT_TRUE(replies.empty());

  // With the answer withheld, the callback is still pending when the connection is dropped.
  zones->omitNextReplies("extension:FETCH_DECKS");
  connector->FetchDecksExtension(true, Recorded(replies));
  ASSERT_TRUE(Pump([&] { return Extensions("FETCH_DECKS").size() == 2; }));
  connector->Disconnects(false);
  heard.clear();
  SignIn();
  HearResponses();
  // A reply by the same command name on the new connection: it would find the old callback if the
  // disconnect had left it registered.
  ASSERT_TRUE(zones->pushExtension(devserver::quiz::QuizGame::kZone, me, "FETCH_DECKS", Payload().putBool("success", true)));
  ASSERT_TRUE(Pump([&] { return RepliesOf("FETCH_DECKS") == 1; }));
  EXPECT_TRUE(replies.empty()) << "a disconnect leaves no reply waiting";
}

TEST_F(Commands, PongUnknownAndMalformedServerDataChangeNothingAndCrashNothing) {
  SignIn();
  HearResponses();
  auto sentinel = std::make_shared<sdk::zoneroom::Room>();
  connector->pCurrentRoom = sentinel;
  ASSERT_TRUE(zones->pushExtension(devserver::quiz::QuizGame::kZone, me, "PONG", {}));
  ASSERT_TRUE(Pump([&] { return RepliesOf("PONG") == 1; }));
  // Compares the pointer, so even an equal room put in its place would fail.
  EXPECT_EQ(connector->pCurrentRoom, sentinel) << "a PONG is not even read";

  std::vector<std::string> toasts;
  // Declared after `toasts`, hence destroyed before it, as its handler writes to that vector by
  // reference.
  Toasts heardToasts;
  heardToasts.Add(MMOConnector::OnRoomToasts, [&](const auto& user, int32_t ucs, const std::string& player, const std::string& msg, const auto&) {
    toasts.push_back(std::string(user ? "user " : "none ") + std::to_string(ucs) + " " + player + " " + msg);
  });
  testing::LoggedErrors errors;
  const std::string zone = devserver::quiz::QuizGame::kZone;
  ASSERT_TRUE(zones->pushExtension(zone, me, "SOMETHING_NEW", Payload().putBool("success", true)));
  // Both fields have the wrong type. The toast is still raised, with defaults in place of what
  // could not be read.
  ASSERT_TRUE(zones->pushExtension(zone, me, "TOAST", Payload().putUtfString("success", "yes").putInt("result", 3)));
  // Here the envelope is sound and the inner fields are not: `ucs` as the string "103" is not
  // converted but read as 0, and `msg` as a number is read as empty.
  ASSERT_TRUE(zones->pushExtension(
      zone, me, "TOAST", Payload().putBool("success", true).putObject("result", Payload().putUtfString("ucs", "103").putInt("msg", 1))));
  ASSERT_TRUE(zones->pushExtension(zone, me, "SET_PLAYER", Payload()));
  ASSERT_TRUE(zones->pushExtension(zone, me, "REVEAL_USED", Payload().putBool("success", true)));
  // The last push of the batch, so by the time it is counted the ones before it have been handled
  // as well.
  ASSERT_TRUE(Pump([&] { return RepliesOf("REVEAL_USED") == 1; }));
  // No user, code 0, then an empty player and an empty message, which leaves two trailing spaces.
  // The unknown command raises no toast.
  EXPECT_EQ(toasts, (std::vector<std::string>{"none 0  ", "none 0  "}));
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Set player extension came with error"});
}

TEST_F(Commands, TheJoinedToastWithinASecondOfAJoinReplyRaisesMyRoomJoinedOnceElseTheRecheckDoes) {
  SignIn();
  HearResponses();
  std::vector<std::string> joined, toasts;
  Joins heardJoins;
  Toasts heardToasts;
  // The payload pointer tells the two sources apart: a join raised by a toast brings its push and
  // ends in " pushed", while one raised by the re-check has null.
  heardJoins.Add(MMOConnector::OnMyRoomJoined, [&](const auto& user, const auto& in, const std::string& player, const std::string& msg,
                                       const Payload* push) {
    joined.push_back((user && in ? user->name == player ? "me " : "other " : "none ") + msg + (push ? " pushed" : ""));
  });
  heardToasts.Add(MMOConnector::OnRoomToasts, [&](const auto& user, int32_t ucs, const std::string& player, const std::string&, const auto&) {
    toasts.push_back(std::string(user ? "user " : "none ") + std::to_string(ucs) + (player == me ? " me" : " other"));
  });
  connector->CreateRoom({}, {.ints = {{"TOBS", 2}, {"TTHEMES", 1}}});
  ASSERT_TRUE(Pump([&] { return RepliesOf("CREATE_ROOM") == 1 && !joined.empty(); }));
  EXPECT_EQ(joined, std::vector<std::string>{"me {player} has joined pushed"}) << "a create's join comes by its toast";
  joined.clear();
  toasts.clear();

  // The server's answer to a join and its toast, within the second.
  ASSERT_TRUE(zones->pushExtension(devserver::quiz::QuizGame::kZone, me, "JOIN_ROOM", Payload().putBool("success", true)));
  ASSERT_TRUE(Pump([&] { return RepliesOf("JOIN_ROOM") == 1; }));
  // Half a second in, the re-check is still due, so the toast that follows has to cancel it.
  Advance(0.5);
  ASSERT_TRUE(zones->callGame(devserver::quiz::QuizGame::kZone, [&](devserver::ZoneGame&, devserver::ZoneApi& api) {
    quiz->toast(api, me, 103, "Welcome back {player}");
  }));
  // A toast about somebody else, with another code: it must be heard as a toast but must not count
  // as my join.
  Payload dropped;
  dropped.putUtfString("msg", "{player} dropped").putUtfString("player", "someone-else").putInt("ucs", 100);
  ASSERT_TRUE(zones->pushExtension(devserver::quiz::QuizGame::kZone, me, "TOAST",
                                   Payload().putBool("success", true).putObject("result", dropped)));
  ASSERT_TRUE(Pump([&] { return toasts.size() == 2; }));
  // Goes well past the one-second mark, so a re-check that had survived the toast would add a
  // second entry to `joined`.
  Advance(2);
  EXPECT_EQ(joined, std::vector<std::string>{"me Welcome back {player} pushed"});
  EXPECT_EQ(toasts, (std::vector<std::string>{"user 103 me", "none 100 other"}));

  joined.clear();
  // A refused join, with no toast to follow. The player is still in the room created above, which
  // is why the re-check can report "me".
  ASSERT_TRUE(zones->pushExtension(devserver::quiz::QuizGame::kZone, me, "JOIN_ROOM", Payload().putBool("success", false)));
  ASSERT_TRUE(Pump([&] { return RepliesOf("JOIN_ROOM") == 2; }));
  Advance(0.9);
  EXPECT_TRUE(joined.empty());
  // 0.9 + 0.2 = 1.1 seconds since the reply, just past the limit; the check at 0.9 shows it does
  // not fire early.
  Advance(0.2);
  EXPECT_EQ(joined, std::vector<std::string>{"me {player} has joined"}) << "the re-check, whatever the reply said";
  // Time for a repeat to show itself: the re-check runs once per join reply, not periodically.
  Advance(2);
  EXPECT_EQ(joined.size(), 1u);
}

}  // namespace
}  // namespace jollivo::bekora
