// The card game's friends mode through real clients of the zone-and-room stand-in: sign-in
// replies, a game made and joined by its code and played to its winner, the host's rights and
// nobody else's, answers and picks checked by the server, drops, returns and a leaving host.
#include <gtest/gtest.h>

#include "devserver/ServerClock.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/cards/FriendsGame.h"
#include "devserver/tests/StorePlayers.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "framework/JsonText.h"
#include "sdk/tests/ZoneRoomPlayers.h"

namespace devserver::cards {
namespace {

using namespace sdk::zoneroom;
using namespace sdk::zoneroom::testing;

constexpr int64_t kStart = 1'700'000'000'000;

class FriendsGames : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerClock::setManual(0, kStart);
    game = std::make_shared<FriendsGame>();
    ZoneRoomServerOptions options;
    options.players = players;
    options.seed = 11;
    server = std::make_unique<ZoneRoomServer>(options);
    server->addZone(FriendsGame::kZone, game);
    server->addRoom(FriendsGame::kZone, FriendsGame::kLobby);
    ASSERT_EQ(server->start(), "");
  }
  void TearDown() override {
    server->stop();
    ServerClock::useSystem();
  }

  // A fresh player's id and backend session.
  std::pair<std::string, std::string> registered(const std::string& device) {
    return devserver::testing::registerDevice(*players, device);
  }
  void signIn(Player& p, const std::string& session) {
    p.client.connect(loopback(server->port(), FriendsGame::kZone));
    ASSERT_TRUE(pumpUntil({&p}, [&] { return p.client.isConnected(); }));
    p.client.login("", "", "", Payload().putUtfString("utoken", session).putBool("isGuest", true));
    ASSERT_TRUE(pumpUntil({&p}, [&] { return p.client.mySelf() != nullptr; }));
  }
  // Signed in, its profile sent and answered, in the lobby; its id.
  std::string enter(Player& p, const std::string& name) {
    auto [id, session] = registered("device-" + name);
    signIn(p, session);
    sendAtZone(p, 1600, Payload().putInt("avatar", 3).putUtfString("username", name).putUtfString("user_photo", "https://x/" + name)
                      .putUtfString("player_avatar_cfg", "[{}]").putUtfString("appVer", "10.0.0.0"));
    waitFor(p, 1801);
    p.client.joinRoom(FriendsGame::kLobby);
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.roomByName(FriendsGame::kLobby) != nullptr; }));
    send(p, 600, Payload().putUtfString("room", "Lobby"));
    waitFor(p, 700);
    return id;
  }

  // To the player's room of that name, the lobby by default; nullptr: at zone level.
  static void sendAtZone(Player& p, int32_t cmd, Payload data) { send(p, cmd, std::move(data), RoomPtr{}); }
  static void send(Player& p, int32_t cmd, Payload data, RoomPtr room) {
    p.client.sendExtensionRequest(FriendsGame::kCommand, Payload().putInt("cmd", cmd).putObject("data", std::move(data)), room);
  }
  static void send(Player& p, int32_t cmd, Payload data = {}, const std::string& room = FriendsGame::kLobby) {
    RoomPtr joined = p.client.roomByName(room);
    ASSERT_TRUE(joined) << room;
    send(p, cmd, std::move(data), joined);
  }
  // The replies of that action, in order.
  static std::vector<Payload> replies(const Player& p, int32_t number) {
    std::vector<Payload> found;
    for (const ZoneRoomEvent* e : p.of(EventType::ExtensionResponse))
      if (e->text("cmd") == FriendsGame::kReply && e->object("params") && e->object("params")->getInt("action") == number)
        found.push_back(*e->object("params"));
    return found;
  }
  static Payload waitFor(Player& p, int32_t number, size_t count = 1) {
    EXPECT_TRUE(pumpUntil({&p}, [&] { return replies(p, number).size() >= count; })) << "action " << number << " x" << count;
    auto found = replies(p, number);
    return found.size() >= count ? found[count - 1] : Payload{};
  }
  static vintor::JsonValue json(const Payload& reply, const char* key) {
    return vintor::ParseJson(reply.getUtfString(key).value_or("null"));
  }

  // Host ann made a game on the deck that bob and cat joined by its code; all are READY in it.
  struct Table {
    Player ann, bob, cat;
    std::string annId, bobId, catId, room;
  };
  void seat(Table& t, int32_t deck = 5) {
    t.annId = enter(t.ann, "ann");
    t.bobId = enter(t.bob, "bob");
    t.catId = enter(t.cat, "cat");
    send(t.ann, 601, Payload().putUtfString("room", "Lobby").putUtfString("deckId", std::to_string(deck)));
    const Payload made = *waitFor(t.ann, 701).getObject("game");
    t.room = *made.getUtfString("roomName");
    ASSERT_TRUE(t.ann.client.roomByName(t.room)) << "in the game room before the reply";
    ASSERT_TRUE(t.ann.client.roomByName(FriendsGame::kLobby)) << "and still in the lobby";
    std::string code = *made.getUtfString("secret");
    for (char& c : code) c = char(std::tolower(c));
    for (Player* p : {&t.bob, &t.cat}) {
      send(*p, 602, Payload().putUtfString("room", "Lobby").putUtfString("game_secret", code));
      EXPECT_EQ(waitFor(*p, 702).getObject("game")->getUtfString("roomName"), t.room);
      ASSERT_TRUE(p->client.roomByName(t.room));
    }
    for (Player* p : {&t.ann, &t.bob, &t.cat}) send(*p, 600, Payload().putUtfString("room", t.room), t.room);
    // Everyone hears each arrival, and each newcomer is told of the two others.
    for (Player* p : {&t.ann, &t.bob, &t.cat}) waitFor(*p, 701, 3);
    ASSERT_TRUE(pumpUntil({&t.ann, &t.bob, &t.cat}, [&] { return replies(t.cat, 701).size() == 5; }));
  }
  void start(Table& t, int32_t rounds) {
    send(t.ann, 601, Payload().putInt("adult_mode", 1).putInt("match_length", rounds).putUtfString("room", t.room), t.room);
    // bob and cat had a 702 in the lobby already: the set there answers a join with it.
    for (Player* p : {&t.ann, &t.bob, &t.cat}) EXPECT_EQ(waitFor(*p, 702, p == &t.ann ? 1 : 2).getInt("rounds"), rounds);
    ServerClock::setManual(1, kStart + 3000);
    for (Player* p : {&t.ann, &t.bob, &t.cat}) EXPECT_EQ(waitFor(*p, 703).getInt("round"), 1);
  }
  // The options a player was offered last: id by answer text, and which one is its own.
  static std::map<std::string, std::string> options(Player& p, size_t count, std::string* own = nullptr) {
    std::map<std::string, std::string> byText;
    vintor::JsonValue list = json(waitFor(p, 705, count), "options");
    for (const vintor::JsonValue& o : *list.array()) {
      byText[vintor::ValueText(*o.object()->find("answer"))] = vintor::ValueText(*o.object()->find("id"));
      if (own && o.object()->find("isMe")->getIf<bool>() && *o.object()->find("isMe")->getIf<bool>())
        *own = vintor::ValueText(*o.object()->find("answer"));
    }
    return byText;
  }

  std::shared_ptr<PlayerStore> players = std::make_shared<PlayerStore>();
  std::shared_ptr<FriendsGame> game;
  std::unique_ptr<ZoneRoomServer> server;
};

TEST_F(FriendsGames, TheFirstProfileOfASessionSignsInAndLaterOnesUpdateWithTheSameIdAndToken) {
  Player ann;
  auto [id, session] = registered("device-ann");
  signIn(ann, session);
  sendAtZone(ann, 1600, Payload().putInt("avatar", 4).putUtfString("username", std::string(300, 'n')));
  sendAtZone(ann, 1600, Payload().putUtfString("user_photo", "https://x/ann.png"));
  const Payload signedIn = *waitFor(ann, 1801).getObject("profile");
  const Payload updated = *waitFor(ann, 1803).getObject("profile");
  ASSERT_EQ(replies(ann, 1800).size(), 1u);
  EXPECT_EQ(signedIn.getUtfString("id"), id);
  EXPECT_EQ(signedIn.getUtfString("avatar"), "4");
  EXPECT_EQ(signedIn.getUtfString("username")->size(), FriendsGame::kMaxNameBytes) << "cut to its cap";
  EXPECT_EQ(updated.getUtfString("photo"), "https://x/ann.png");
  EXPECT_EQ(updated.getUtfString("token"), signedIn.getUtfString("token"));
  EXPECT_EQ(replies(ann, 1801).size(), 1u);

  // Signed in again: a sign-in again, as the same player with the same token.
  ann.client.disconnect();
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return !ann.of(EventType::ConnectionLost).empty(); }));
  Player again;
  signIn(again, session);
  sendAtZone(again, 1600, Payload().putUtfString("user_photo", "https://x/ann.png"));
  const Payload back = *waitFor(again, 1801).getObject("profile");
  EXPECT_EQ(back.getUtfString("id"), id);
  EXPECT_EQ(back.getUtfString("token"), signedIn.getUtfString("token"));
  for (const WireEntry& entry : server->wireLog()) EXPECT_NE(entry.params.getUtfString("utoken"), session);
}

TEST_F(FriendsGames, ThreeFriendsPlayAGameByItsCodeToItsWinnerUnderTheServersRules) {
  Table t;
  seat(t);
  EXPECT_EQ(game->hostOf(t.room), t.annId);
  // The host's commands are the host's only.
  send(t.bob, 608, Payload().putUtfString("room", t.room), t.room);
  EXPECT_EQ(waitFor(t.bob, 714).getUtfString("message"), "Only the host can do that");
  EXPECT_EQ(game->phaseOf(t.room), FriendsGame::Phase::Creating);
  send(t.cat, 601, Payload().putInt("match_length", 9).putUtfString("room", t.room), t.room);
  waitFor(t.cat, 714);
  EXPECT_EQ(game->phaseOf(t.room), FriendsGame::Phase::Creating);
  start(t, 2);
  EXPECT_EQ(replies(t.bob, 703).back().getUtfString("myAnswer"), "undefined");

  for (int round = 1; round <= 2; ++round) {
    const std::string question = *replies(t.ann, 703).back().getUtfString("question");
    std::string truth;
    const CardContent decks = CardContent::fixture();
    for (const FriendsQuestion& q : decks.deck(5)->questions)
      if (q.text == question) truth = q.truth;
    // The truth, and an answer another gave, are taken; an empty one is no answer.
    send(t.bob, 602, Payload().putUtfString("question_answer", "  " + truth + " "), t.room);
    waitFor(t.bob, 713, size_t(2 * round - 1));
    send(t.ann, 602, Payload().putUtfString("question_answer", "ann's bluff " + std::to_string(round)), t.room);
    waitFor(t.cat, 704, size_t(3 * round - 2));
    send(t.bob, 602, Payload().putUtfString("question_answer", "ANN'S BLUFF " + std::to_string(round)), t.room);
    waitFor(t.bob, 713, size_t(2 * round));
    send(t.bob, 602, Payload().putUtfString("question_answer", "   "), t.room);
    send(t.bob, 602, Payload().putUtfString("question_answer", "bob's bluff " + std::to_string(round)), t.room);
    EXPECT_TRUE(replies(t.ann, 705).size() == size_t(round - 1)) << "no options before everyone has answered";
    send(t.cat, 602, Payload().putUtfString("question_answer", "cat's bluff " + std::to_string(round)), t.room);

    std::string own;
    auto annOptions = options(t.ann, size_t(round), &own);
    EXPECT_EQ(own, "ann's bluff " + std::to_string(round));
    EXPECT_EQ(annOptions.size(), 4u) << "three bluffs and the truth";
    EXPECT_TRUE(annOptions.count(truth));
    auto bobOptions = options(t.bob, size_t(round));
    auto catOptions = options(t.cat, size_t(round));
    // One's own answer is not one's pick, nor is an answer that was never offered.
    const size_t notices = replies(t.ann, 714).size();
    send(t.ann, 603, Payload().putUtfString("selected_answer", annOptions[own]), t.room);
    send(t.ann, 603, Payload().putUtfString("selected_answer", "nothing"), t.room);
    waitFor(t.ann, 714, notices + 2);
    // Round 1: bob and cat pick ann's bluff; round 2: cat finds the truth.
    send(t.ann, 603, Payload().putUtfString("selected_answer", annOptions["bob's bluff " + std::to_string(round)]), t.room);
    send(t.bob, 603, Payload().putUtfString("selected_answer", bobOptions["ann's bluff " + std::to_string(round)]), t.room);
    send(t.cat, 603, Payload().putUtfString("selected_answer", round == 1 ? catOptions["ann's bluff 1"] : catOptions[truth]), t.room);
    const Payload bobResults = waitFor(t.bob, 707, size_t(round));
    const Payload catResults = waitFor(t.cat, 707, size_t(round));
    EXPECT_EQ(bobResults.getBool("gameOver"), round == 2);
    EXPECT_EQ(bobResults.getObject("psyched")->getUtfString("id"), t.annId) << "bob was fooled by ann";
    EXPECT_EQ(bobResults.getObject("psyched")->getBool("isHost"), true);
    EXPECT_EQ(catResults.getBool("isCorrect"), round == 2);
    if (round == 1) {
      send(t.ann, 604, Payload().putUtfString("room", t.room), t.room);
      send(t.bob, 604, Payload().putUtfString("room", t.room), t.room);
      waitFor(t.ann, 712, 2);
      EXPECT_EQ(replies(t.ann, 703).size(), 1u) << "the next question waits for everyone";
      send(t.cat, 604, Payload().putUtfString("room", t.room), t.room);
      for (Player* p : {&t.ann, &t.bob, &t.cat}) EXPECT_EQ(waitFor(*p, 703, 2).getInt("round"), 2);
    }
  }
  const Payload last = waitFor(t.ann, 707, 2);
  const vintor::JsonValue scores = json(last, "scores");
  // ann fooled bob and cat, then bob; bob fooled ann twice; cat found the truth once.
  EXPECT_EQ(vintor::ValueText(*scores.object()->find(t.annId)), "1500");
  EXPECT_EQ(vintor::ValueText(*scores.object()->find(t.bobId)), "1000");
  EXPECT_EQ(vintor::ValueText(*scores.object()->find(t.catId)), "1000");
  const vintor::JsonValue stats = json(last, "stats");
  EXPECT_EQ(vintor::ValueText(*stats.object()->find(t.annId)->object()->find("wasPsyched")), "3");
  const vintor::JsonValue highlights = json(last, "highlights");
  ASSERT_EQ(highlights.array()->size(), 2u);
  EXPECT_EQ(vintor::ValueText(*highlights.array()->at(0).object()->find("answer")), "ann's bluff 1");
  EXPECT_EQ(highlights.array()->at(0).object()->find("voted")->array()->size(), 2u);
  EXPECT_TRUE(highlights.array()->at(0).object()->find("realAnswer"));
  const vintor::JsonValue answers = json(last, "answers");
  int correct = 0;
  for (const auto& [key, record] : *answers.object()) correct += record.object()->find("correct")->getIf<bool>() && *record.object()->find("correct")->getIf<bool>();
  EXPECT_EQ(correct, 1);

  // After the game only the host ends it, and everyone is put out.
  send(t.ann, 608, Payload().putUtfString("room", t.room), t.room);
  for (Player* p : {&t.ann, &t.bob, &t.cat}) {
    EXPECT_EQ(waitFor(*p, 799).getInt("reason"), FriendsGame::kGameEnded);
    EXPECT_EQ(replies(*p, 501).size(), 1u) << "the notice came first";
  }
  EXPECT_EQ(game->games(), 0u);
  ASSERT_TRUE(pumpUntil({&t.ann}, [&] { return !t.ann.client.roomByName(t.room); }));
}

TEST_F(FriendsGames, ADroppedFriendComesBackToThePhaseAndALeavingHostHandsOver) {
  Table t;
  seat(t);
  start(t, 3);
  send(t.bob, 602, Payload().putUtfString("question_answer", "bob's bluff"), t.room);
  waitFor(t.ann, 704);
  ASSERT_TRUE(server->dropClient(FriendsGame::kZone, t.bobId, true));
  EXPECT_EQ(waitFor(t.ann, 715).getObject("profile")->getUtfString("id"), t.bobId);
  waitFor(t.cat, 715);
  // Taken back, bob is told it is back and given the question again with its answer.
  ASSERT_TRUE(pumpUntil({&t.bob}, [&] { return !t.bob.of(EventType::ConnectionResume).empty(); }));
  ASSERT_TRUE(pumpUntil({&t.ann, &t.bob}, [&] {
    auto joined = replies(t.ann, 701);
    return !joined.empty() && joined.back().getBool("reconnect") == true;
  }));
  const Payload again = waitFor(t.bob, 703, 2);
  EXPECT_EQ(again.getUtfString("myAnswer"), "bob's bluff");
  EXPECT_EQ(again.getInt("round"), 1);

  // A public message goes out under the one who sent it, whatever its data claims.
  t.cat.client.sendPublicMessage("😂", Payload().putUtfString("from", t.annId), t.cat.client.roomByName(t.room));
  ASSERT_TRUE(pumpUntil({&t.ann}, [&] { return !t.ann.of(EventType::PublicMessage).empty(); }));
  ASSERT_TRUE(t.ann.of(EventType::PublicMessage).back()->user("sender"));
  EXPECT_EQ(t.ann.of(EventType::PublicMessage).back()->user("sender")->name, t.catId);

  // Someone never let in is put out of the game room, and its commands count for nothing.
  Player eve;
  const std::string eveId = enter(eve, "eve");
  eve.client.joinRoom(t.room);
  ASSERT_TRUE(pumpUntil({&eve}, [&] { return !eve.of(EventType::UserExitRoom).empty() || !eve.of(EventType::RoomJoinError).empty(); }));
  EXPECT_FALSE(game->roomOf(eveId));

  // The host leaves: the host role moves to the earliest player left, then everyone hears it left.
  t.ann.client.leaveRoom(t.ann.client.roomByName(t.room));
  const Payload host = waitFor(t.bob, 797);
  EXPECT_EQ(host.getObject("profile")->getUtfString("id"), t.bobId);
  EXPECT_EQ(waitFor(t.cat, 798).getObject("profile")->getUtfString("id"), t.annId);
  EXPECT_EQ(game->hostOf(t.room), t.bobId);
  // The new host removes cat, who is told why; the game goes on with bob alone answering.
  send(t.bob, 609, Payload().putUtfString("player_id", t.catId).putUtfString("room", t.room), t.room);
  EXPECT_EQ(waitFor(t.cat, 799).getInt("reason"), FriendsGame::kPlayerRemoved);
  EXPECT_FALSE(game->roomOf(t.catId));
  EXPECT_EQ(game->phaseOf(t.room), FriendsGame::Phase::Picking) << "bob's answer was the only one left to wait for";
}

TEST_F(FriendsGames, AFriendWhoseSessionEndedWhileDroppedSignsInAgainAndComesBackByTheCode) {
  Table t;
  seat(t);
  const std::string code = *game->secretOf(t.room);
  start(t, 2);
  send(t.cat, 602, Payload().putUtfString("question_answer", "cat's bluff"), t.room);
  waitFor(t.ann, 704);
  ASSERT_TRUE(server->dropClient(FriendsGame::kZone, t.catId, true));
  waitFor(t.ann, 715);
  t.cat.client.disconnect();
  // Not taken back in time: the session ends, and cat stays a player of the game.
  ServerClock::setManual(2, kStart + 3000 + 31000);
  ASSERT_TRUE(pumpUntil({&t.ann}, [&] { return server->suspended(FriendsGame::kZone).empty(); }));
  EXPECT_EQ(game->roomOf(t.catId), t.room);
  EXPECT_TRUE(replies(t.ann, 798).empty()) << "a drop is no leave";

  Player again;
  signIn(again, registered("device-cat").second);
  sendAtZone(again, 1600, Payload().putUtfString("username", "cat"));
  EXPECT_EQ(waitFor(again, 1801).getObject("profile")->getUtfString("id"), t.catId);
  again.client.joinRoom(FriendsGame::kLobby);
  ASSERT_TRUE(pumpUntil({&again}, [&] { return again.client.roomByName(FriendsGame::kLobby) != nullptr; }));
  send(again, 602, Payload().putUtfString("room", "Lobby").putUtfString("game_secret", code));
  waitFor(again, 702);
  send(again, 600, Payload().putUtfString("room", t.room), t.room);
  ASSERT_TRUE(pumpUntil({&t.ann, &again}, [&] {
    auto joined = replies(t.ann, 701);
    return !joined.empty() && joined.back().getBool("reconnect") == true;
  }));
  EXPECT_EQ(waitFor(again, 703).getUtfString("myAnswer"), "cat's bluff");
  // Someone new is not let into a game under way.
  Player dan;
  enter(dan, "dan");
  send(dan, 602, Payload().putUtfString("room", "Lobby").putUtfString("game_secret", code));
  waitFor(dan, 705);
  EXPECT_FALSE(dan.client.roomByName(t.room));
}

}  // namespace
}  // namespace devserver::cards
