// The card game's quick play through real clients of the zone-and-room stand-in: rooms found
// or made by game type, bots making up the fewest players, the states on a manual clock and
// their early ends, the hand and the vote checked by the server, ranks, leaving, abandoning,
// and the same game from the same seed.
#include <gtest/gtest.h>

#include "devserver/ServerClock.h"
#include "devserver/cards/QuickPlayGame.h"
#include "devserver/tests/StorePlayers.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "sdk/tests/ZoneRoomPlayers.h"

namespace devserver::cards {
namespace {

using namespace sdk::zoneroom;
using namespace sdk::zoneroom::testing;
using Game = QuickPlayGame;

// Plays quick play through real clients against a server on a manual clock, so phases end when a
// test moves the time or when everyone has acted. Clients join by QUICK_JOIN and send their picks
// and votes as extension requests; the tests then compare the replies, the client's mirror of the
// room and the server's own room variables. The fixture shares one room name, frame number and
// current time among its helpers, so a test must set the room after joining and before it reads
// variables or moves to a state's end. The last test stands apart and reads settings documents
// without a server.
constexpr int64_t kStart = 1'700'000'000'000;

class QuickPlay : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  // The server stops before the system clock returns, so no running game sees time jump away from
  // the manual value.
  void TearDown() override {
    server->stop();
    ServerClock::useSystem();
  }
  static CardSettings settings() {
    CardSettings s;
    s.turns = 2;
    s.handSize = 4;
    s.minPlayers = 3;
    s.maxPlayers = 4;
    // Keyed by state number. States 3 and 4 last five seconds, longer than the three-second steps
    // the first test takes, so a phase that is over after such a step ended early.
    s.stateMillis = {{1, 1000}, {2, 1000}, {3, 5000}, {4, 5000}, {5, 1000}, {6, 1000}, {7, 1000}};
    return s;
  }
  // Can be called again within a test: it replaces the game and the server but keeps the player
  // store, so a device registered before keeps its player id. The time, the frame and the seed
  // start over, which the same-seed test relies on.
  void start() {
    if (server) server->stop();
    frame_ = 0;
    now_ = kStart;
    // Set before the game and server exist, so neither can read another time first.
    ServerClock::setManual(0, kStart);
    game = std::make_shared<QuickPlayGame>(CardContent::fixture(), settings());
    ZoneRoomServerOptions options;
    options.players = players;
    options.seed = 5;
    server = std::make_unique<ZoneRoomServer>(options);
    server->addZone(Game::kZone, game);
    ASSERT_EQ(server->start(), "");
  }

  // Signed in and seated by QUICK_JOIN; its player id.
  std::string join(Player& p, const std::string& device, const std::string& type = "MEME") {
    auto [id, session] = testing::registerDevice(*players, device);
    p.client.connect(loopback(server->port(), Game::kZone));
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.isConnected(); }));
    p.client.login("", "", "", Payload().putUtfString("utoken", session));
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.mySelf() != nullptr; }));
    Payload request;
    // The id claims to be someone else, the name is 99 bytes long and eyes is sent as a number.
    // The first test checks what the server makes of them: the session's id, a name of 40 bytes
    // and the text "2".
    request.putUtfString("id", "someone-else").putUtfString("pf", "https://x/" + device).putUtfString("dn", std::string(99, 'd'));
    request.putObject("av", Payload().putUtfString("hair", "3").putInt("eyes", 2)).putUtfString("GTYPE", type);
    EXPECT_EQ(ask(p, "QUICK_JOIN", request).getBool("success"), true);
    return id;
  }
  // Counts the earlier replies to the command before sending, so an old reply is not taken for the
  // new one. On a timeout it returns an empty payload, whose missing success field equals neither
  // true nor false, so the caller's check fails as well.
  Payload ask(Player& p, const std::string& command, const Payload& params, const RoomPtr& room = nullptr) {
    const size_t before = repliesOf(p, command).size();
    p.client.sendExtensionRequest(command, params, room);
    EXPECT_TRUE(pumpUntil({&p}, [&] { return repliesOf(p, command).size() > before; })) << command;
    auto replies = repliesOf(p, command);
    return replies.size() > before ? replies.back() : Payload{};
  }
  // The client must already be in the room: otherwise roomByName gives null and the request
  // carries no room, as QUICK_JOIN does.
  Payload inRoom(Player& p, const std::string& command, const Payload& params = {}) {
    return ask(p, command, params, p.client.roomByName(room));
  }
  static std::vector<Payload> repliesOf(const Player& p, const std::string& command) {
    std::vector<Payload> found;
    for (const ZoneRoomEvent* e : p.of(EventType::ExtensionResponse))
      if (e->text("cmd") == command && e->object("params")) found.push_back(*e->object("params"));
    return found;
  }
  // Until the player's mirror of the room shows the state.
  void seeState(Player& p, int32_t state) {
    // The mirror trails the server, so it is polled while events are pumped. Only this player's
    // client is pumped; the mirrors of the others may still show an earlier state.
    ASSERT_TRUE(pumpUntil({&p}, [&] {
      RoomPtr r = p.client.roomByName(room);
      return r && r->variables.getInt("STT") == state;
    })) << "state " << state;
  }
  // Each step takes a new frame number along with the new time, and now_ remembers that time so
  // that later steps can be relative.
  void moveClockBy(int64_t millis) {
    now_ += millis;
    ServerClock::setManual(++frame_, now_);
  }
  // Moves exactly to the deadline: with an end at kStart + 6000 and now_ at kStart + 2000, the
  // clock moves 4000 ms. A state without an end time, such as GameEnd, fails here.
  void toStateEnd() {
    std::optional<int64_t> ends = game->stateEndsAt(room);
    ASSERT_TRUE(ends);
    moveClockBy(*ends - now_);
  }
  // The server's own variables rather than a client's mirror, so nothing has to be pumped first.
  // An unknown room gives an empty payload.
  Payload vars() { return server->roomVariables(Game::kZone, room).value_or(Payload{}); }
  Payload var(const std::string& name) {
    Payload all = vars();
    return all.getObject(name) ? *all.getObject(name) : Payload{};
  }
  std::vector<std::string> users() {
    Payload all = vars();
    return all.getUtfStringArray("AUSRS") ? *all.getUtfStringArray("AUSRS") : std::vector<std::string>{};
  }
  // The id must belong to a player seated in the room, whose record holds the acs array.
  std::vector<std::string> hand(const std::string& id) {
    std::vector<std::string> cards;
    const Payload record = var(id + "_VAR");
    for (const Payload& c : *record.getObjectArray("acs")) cards.push_back(*c.getUtfString("id"));
    return cards;
  }
  // The card a player played this turn, as the room shows it.
  std::string playedBy(const std::string& id) {
    // Each entry in anws pairs a player id with the card it played. A player who has not played
    // this turn gives an empty string.
    const Payload turn = var("GDATA");
    for (const Payload& a : *turn.getObjectArray("anws"))
      if (a.getUtfString("ply") == id) return *a.getObject("ans")->getUtfString("id");
    return "";
  }
  // Hands the test the zone's API through the server. The generic game argument is ignored because
  // the fixture already holds the same game by its own type.
  void control(const std::function<void(QuickPlayGame&, ZoneApi&)>& call) {
    ASSERT_TRUE(server->callGame(Game::kZone, [&](ZoneGame&, ZoneApi& api) { call(*game, api); }));
  }
  // Looks through every event the client has received so far, so a match may come from an earlier
  // turn.
  static bool userEvent(const Player& p, const std::string& evt, const std::string& id) {
    for (const Payload& e : repliesOf(p, "USER_EVENT"))
      if (e.getUtfString("evt") == evt && e.getUtfString("id") == id) return true;
    return false;
  }

  std::shared_ptr<PlayerStore> players = std::make_shared<PlayerStore>();
  std::shared_ptr<QuickPlayGame> game;
  std::unique_ptr<ZoneRoomServer> server;
  std::string room;
  int64_t frame_ = 0, now_ = kStart;
};

TEST_F(QuickPlay, OnePlayerAndBotsPlayEveryTurnToTheEndWithTheHandAndTheVoteChecked) {
  Player ann;
  const std::string annId = join(ann, "ann");
  room = *game->roomOf(annId);
  ASSERT_TRUE(ann.client.roomByName(room)) << "in the room before the reply";
  EXPECT_EQ(users(), std::vector<std::string>{annId});
  EXPECT_EQ(vars().getInt("STT"), Game::Lobby);
  EXPECT_EQ(var("CFG").getObject("tds")->getInt("3"), 5000);
  EXPECT_EQ(var(annId + "_FIX").getUtfString("id"), annId) << "the session's player, not the payload's";
  EXPECT_EQ(var(annId + "_FIX").getUtfString("dn")->size(), 40u);
  EXPECT_EQ(var(annId + "_FIX").getObject("av")->getUtfString("eyes"), "2");

  toStateEnd();
  seeState(ann, Game::GameStart);
  // One person joined and minPlayers is 3, so two bots were added.
  ASSERT_EQ(users().size(), 3u) << "bots make up the fewest players";
  for (const std::string& id : users()) EXPECT_EQ(var(id + "_FIX").getBool("bot"), id != annId);
  toStateEnd();
  seeState(ann, Game::ShowQuestion);
  EXPECT_EQ(var("GDATA").getInt("tno"), 1);
  ASSERT_EQ(hand(annId).size(), 4u);

  // A card not in the hand is no pick, nor is a second one.
  EXPECT_EQ(inRoom(ann, "PICK_ANSWER", Payload().putUtfString("pai", "MEME-a999")).getBool("success"), false);
  const std::string card = hand(annId)[1];
  EXPECT_EQ(inRoom(ann, "PICK_ANSWER", Payload().putUtfString("pai", card)).getBool("success"), true);
  // This card is still in the hand, so the refusal can only come from the pick already made this
  // turn.
  EXPECT_EQ(inRoom(ann, "PICK_ANSWER", Payload().putUtfString("pai", hand(annId)[0])).getBool("success"), false);
  EXPECT_EQ(var(annId + "_VAR").getUtfString("pai"), card);
  EXPECT_EQ(hand(annId).size(), 3u);
  // The bots play within the phase, which then ends before its time.
  const int64_t turnStart = now_;
  moveClockBy(3000);
  seeState(ann, Game::ShowAnswers);
  // The next phase gets its full five seconds from the early end: turnStart + 8000, not turnStart
  // + 10000.
  EXPECT_EQ(game->stateEndsAt(room), turnStart + 3000 + 5000);
  ASSERT_EQ(var("GDATA").getObjectArray("anws")->size(), 3u);

  EXPECT_EQ(inRoom(ann, "PICK_VOTE", Payload().putUtfString("vai", card)).getBool("success"), false) << "not one's own";
  // Ann joined first and stands at index 0, so index 1 is a bot.
  const std::string bot = users()[1];
  EXPECT_EQ(inRoom(ann, "PICK_VOTE", Payload().putUtfString("vai", playedBy(bot))).getBool("success"), true);
  moveClockBy(3000);
  seeState(ann, Game::ShowVotes);
  int32_t votes = 0;
  for (const std::string& id : users()) {
    const Payload record = var(id + "_VAR");
    votes += int32_t(record.getUtfStringArray("voters")->size());
    EXPECT_EQ(record.getInt("tsc"), Game::kVotePoints * int32_t(record.getUtfStringArray("voters")->size()));
    int32_t higher = 0;
    for (const std::string& other : users()) higher += var(other + "_VAR").getInt("sc") > record.getInt("sc");
    // A rank is one more than the number of players with a higher score: 200, 100 and 0 rank 1, 2
    // and 3, while 100, 100 and 0 rank 1, 1 and 3.
    EXPECT_EQ(record.getInt("rk"), 1 + higher);
  }
  // One vote from each of the three players, bots included.
  EXPECT_EQ(votes, 3);
  const std::vector<std::string> botVoters = *var(bot + "_VAR").getUtfStringArray("voters");
  EXPECT_NE(std::find(botVoters.begin(), botVoters.end(), annId), botVoters.end());

  // The next turn deals the hand up again and clears the turn's ids; ann does nothing and the
  // phases end at their time.
  toStateEnd();
  seeState(ann, Game::ShowQuestion);
  EXPECT_EQ(var("GDATA").getInt("tno"), 2);
  // One card was played from the four, so one is dealt to fill the hand again.
  EXPECT_EQ(hand(annId).size(), 4u);
  EXPECT_EQ(var(annId + "_VAR").getUtfString("pai"), "");
  EXPECT_EQ(var(annId + "_VAR").getUtfString("vai"), "");
  toStateEnd();
  seeState(ann, Game::ShowAnswers);
  EXPECT_EQ(var(annId + "_VAR").getBool("act"), true) << "played nothing";
  control([&](QuickPlayGame& g, ZoneApi& api) { g.runTo(api, room, Game::GameEnd); });
  seeState(ann, Game::GameEnd);
  // GameEnd is final, so it has no time at which it would end.
  EXPECT_FALSE(game->stateEndsAt(room));
}

TEST_F(QuickPlay, ThreePeopleShareTheFirstRankOnATieAndNobodyWaitsForTheClock) {
  Player ann, bob, cat;
  const std::string annId = join(ann, "ann"), bobId = join(bob, "bob"), catId = join(cat, "cat");
  room = *game->roomOf(annId);
  EXPECT_EQ(game->roomOf(catId), room) << "the open room of that type";
  toStateEnd();
  toStateEnd();
  seeState(ann, Game::ShowQuestion);
  EXPECT_EQ(users().size(), 3u) << "no bot where enough came";
  // Votes: turn 1 ann 2, bob 1, cat 0; turn 2 cat 2, bob 1: everyone on 200.
  const std::vector<std::vector<std::pair<Player*, std::string>>> votes = {
      {{&ann, bobId}, {&bob, annId}, {&cat, annId}}, {{&ann, catId}, {&bob, catId}, {&cat, bobId}}};
  for (const auto& turn : votes) {
    for (auto [p, id] : {std::pair{&ann, annId}, {&bob, bobId}, {&cat, catId}})
      EXPECT_EQ(inRoom(*p, "PICK_ANSWER", Payload().putUtfString("pai", hand(id)[0])).getBool("success"), true);
    // The clock has not moved since the question appeared; the third pick alone ends the phase.
    seeState(ann, Game::ShowAnswers);
    EXPECT_TRUE(userEvent(ann, "ANSWERED", catId));
    for (auto [p, id] : turn) EXPECT_EQ(inRoom(*p, "PICK_VOTE", Payload().putUtfString("vai", playedBy(id))).getBool("success"), true);
    seeState(ann, Game::ShowVotes);
    EXPECT_TRUE(userEvent(bob, "VOTED", annId));
    // The loop goes by reference, so comparing addresses tells the first turn from the second.
    // Only the first moves on to another question; after the second the room stays in ShowVotes
    // while the final scores are checked.
    if (&turn == &votes[0]) {
      EXPECT_EQ(var(annId + "_VAR").getInt("rk"), 1);
      EXPECT_EQ(var(bobId + "_VAR").getInt("rk"), 2);
      EXPECT_EQ(var(catId + "_VAR").getInt("rk"), 3);
      toStateEnd();
      seeState(ann, Game::ShowQuestion);
    }
  }
  for (const std::string& id : {annId, bobId, catId}) {
    EXPECT_EQ(var(id + "_VAR").getInt("sc"), 200);
    EXPECT_EQ(var(id + "_VAR").getInt("rk"), 1) << "a tie shares the rank";
  }
  // The settings allow two turns, so this time the votes lead to GameEnd instead of another
  // question.
  toStateEnd();
  seeState(ann, Game::GameEnd);
}

TEST_F(QuickPlay, LeavingPrunesThePlayersAndTooFewLeftAbandonTheGame) {
  Player ann, bob, cat, dan;
  const std::string annId = join(ann, "ann", "TN"), bobId = join(bob, "bob", "TN");
  room = *game->roomOf(annId);
  // A drop in the lobby is a leave: quick play takes nobody back.
  const std::string danId = join(dan, "dan", "TN");
  ASSERT_TRUE(server->dropClient(Game::kZone, danId, true));
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return userEvent(ann, "LEFT", danId); }));
  EXPECT_EQ(users(), (std::vector<std::string>{annId, bobId}));
  EXPECT_FALSE(vars().contains(danId + "_VAR"));
  // An unknown game type is refused, and bob keeps the seat he has.
  EXPECT_EQ(ask(bob, "QUICK_JOIN", Payload().putUtfString("GTYPE", "XYZ")).getBool("success"), false);
  // Someone without a seat is put out of the room, and its picks count for nothing.
  const std::string catId = join(cat, "cat", "FIB");
  EXPECT_NE(game->roomOf(catId), room) << "another type, another room";
  // Joins the room directly instead of by QUICK_JOIN, which is what gives a player a seat.
  cat.client.joinRoom(room);
  ASSERT_TRUE(pumpUntil({&cat}, [&] { return !cat.of(EventType::UserExitRoom).empty(); }));
  EXPECT_EQ(users().size(), 2u);

  toStateEnd();  // a bot makes three
  toStateEnd();
  seeState(ann, Game::ShowQuestion);
  // Three players were seated, bob among them. His leaving makes two, below minPlayers, so the
  // game under way is abandoned; two in the lobby only led to a bot being added.
  EXPECT_EQ(inRoom(bob, "LEAVE_GAME").getBool("success"), true);
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return userEvent(ann, "LEFT", bobId); }));
  seeState(ann, Game::GameAbandoned);
  EXPECT_EQ(users().size(), 2u);
  EXPECT_FALSE(vars().contains(bobId + "_FIX"));
  EXPECT_FALSE(game->roomOf(bobId));
}

TEST_F(QuickPlay, TheSameSeedPlaysTheSameGame) {
  // Plays one whole game and returns its log by value, so the first log outlives the game that
  // start() replaces.
  auto play = [&] {
    Player ann;
    const std::string annId = join(ann, "ann-seeded");
    room = *game->roomOf(annId);
    control([&](QuickPlayGame& g, ZoneApi& api) { g.runTo(api, room, Game::ShowAnswers); });
    seeState(ann, Game::ShowAnswers);
    control([&](QuickPlayGame& g, ZoneApi& api) { g.runTo(api, room, Game::GameEnd); });
    seeState(ann, Game::GameEnd);
    return game->updateLog();
  };
  const auto first = play();
  start();
  // The same player again: its id is the store's, which the second server shares.
  const auto second = play();
  // Two empty logs would be equal as well, so the first must show that a game was really played.
  ASSERT_GT(first.size(), 10u);
  EXPECT_TRUE(first == second);
}

TEST(CardSettingsDocument, ReplacesTheNumbersItNamesOrGivesNoneAtAll) {
  const CardSettingsResult read = readCardSettings(R"({"settings": {"turns": 2, "stateMillis": {"3": 30}}})");
  ASSERT_TRUE(read.settings) << read.error;
  EXPECT_EQ(read.settings->turns, 2);
  EXPECT_EQ(read.settings->stateMillis.at(3), 30);
  // stateMillis is merged entry by entry: naming state 3 leaves state 4 at its default.
  EXPECT_EQ(read.settings->stateMillis.at(4), CardSettings{}.stateMillis.at(4));
  // In turn: a document that is no object, settings that are no object, a negative number, a
  // number given as text, a state number beyond 7, and limits that are each valid but contradict
  // each other because the minimum exceeds the maximum.
  for (const char* bad : {"[]", R"({"settings": 3})", R"({"settings": {"turns": -1}})", R"({"settings": {"turns": "2"}})",
                          R"({"settings": {"stateMillis": {"8": 30}}})", R"({"settings": {"minPlayers": 5, "maxPlayers": 4}})"}) {
    const CardSettingsResult refused = readCardSettings(bad);
    EXPECT_FALSE(refused.settings) << bad;
    EXPECT_FALSE(refused.error.empty()) << bad;
  }
}

}  // namespace
}  // namespace devserver::cards
