// The quiz's server side through real clients of the zone-and-room stand-in: solo matches
// credited from their own questions, rooms moved through the game states on a manual clock,
// the admin's writes and nobody else's, spends checked against the record, drops, and the
// same script from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "devserver/ServerClock.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/TournamentService.h"
#include "devserver/quiz/QuizGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/SourceTree.h"
#include "sdk/tests/ZoneRoomPlayers.h"

namespace devserver::quiz {
namespace {

using namespace sdk::zoneroom;
using namespace sdk::zoneroom::testing;

// Milliseconds on the manual clock where each server of these tests begins. The tournament test
// divides it by 1000, since tournament times are in seconds.
constexpr int64_t kStart = 1'700'000'000'000;

// The tests lean on this content's exact shape: ids starting with "a" mark the animals deck, the
// order of the three decks is read by index, and the single question of the space deck is
// recognised by its text.
QuizContent decks() {
  QuizContent content;
  // Level 1 is a new player's level, so this deck is open from the start. Its eight questions
  // cover the four that a solo match asks for without a repeat.
  QuizDeck animals{.id = "animals", .name = "Animals", .unlockLvl = 1};
  for (int i = 0; i < 8; ++i)
    animals.questions.push_back({"a" + std::to_string(i), "Question " + std::to_string(i), "Trivia", i % 3,
                                 i % 2 ? "QUIB" : "YEVO"});
  // With one question the round played from this deck has a known text, whatever the draw. Its id
  // also serves as an answer that a match on animals never asked for.
  QuizDeck space{.id = "space", .name = "Space", .unlockLvl = 1, .questions = {{"s1", "Is the sun a star?", "", 0, "YEVO"}}};
  // Locked for a new player, and opened by the level test's second match, which ends at level 9
  // after the first one stopped at 8.
  QuizDeck deep{.id = "deep", .name = "Deep", .unlockLvl = 9, .questions = {{"d1", "Deep?", "", 2, "QUIB"}}};
  // Deep has to stay third: tests read its lock through at(2) of the FETCH_DECKS reply.
  content.decks = {animals, space, deep};
  // Deep is left out, so the category lists two decks while the reply lists three.
  content.categories = {{"nature", "Nature", "#33AA55", {"animals", "space"}}};
  return content;
}

// Runs a real server with real client links on loopback while the game's time stands still until a
// test moves it. Messages therefore need pumping and states need moveClockTo: a test first waits
// until the clients' writes are in, then moves the clock. Server-side truth is read through game
// and roomVars, what a player sees through its client's mirror.
class QuizGames : public ::testing::Test {
 protected:
  // Every test thus begins with a running server. One that needs other settings calls start again,
  // which replaces this server.
  void SetUp() override { start(settings()); }
  // The server stops before the clock goes back to the system's, so rooms timed from kStart never
  // see the jump to the real time.
  void TearDown() override {
    if (server) server->stop();
    ServerClock::useSystem();
  }
  // Three players are needed and one bot is supplied, so two people are enough to bring a
  // strangers' room to 101. Two rounds of two questions let a test see both a next question and a
  // next round.
  static QuizSettings settings() {
    QuizSettings s;
    s.minPlayers = 3;
    s.rounds = 2;
    s.questionsPerRound = 2;
    s.strangerBots = 1;
    s.botRightPercent = 50;
    return s;
  }
  // Replaces the game, the board and the server, but not the player store: players registered
  // before a second start are still known after it, while records and rooms begin anew.
  void start(QuizSettings s, QuizContent content = decks()) {
    // The old server must be down before the clock is set back to kStart under it.
    if (server) server->stop();
    frame_ = 0;
    // Frame and time restart together with frame_ and now_, so the first moveClockTo after this
    // passes frame 1.
    ServerClock::setManual(0, kStart);
    now_ = kStart;
    game = std::make_shared<QuizGame>(std::move(content), s);
    board = std::make_shared<TournamentBoard>(players);
    // Ended matches reach the tournaments through this ledger, so it is set before a client can
    // play.
    game->setLedger(board);
    // The fixed seed makes room codes and draws repeat from one start to the next, which the
    // same-script test compares. Clients ask the server for its port instead of assuming one.
    server = std::make_unique<ZoneRoomServer>(ZoneRoomServerOptions{.players = players, .resumeMillis = 30000, .seed = 7});
    server->addZone(QuizGame::kZone, game);
    server->addRoom(QuizGame::kZone, QuizGame::kLobby);
    // An empty string means the server is listening. A failed ASSERT leaves only this function,
    // and the test body would still go on.
    ASSERT_EQ(server->start(), "");
  }

  // Signed in with a fresh player's session, in the lobby, its player set; its id.
  std::string enter(Player& p, const std::string& device) {
    // One string is both the profile id and the device id, so a test names a player by a single
    // word.
    api::ProfileRegistrationRequest request;
    request.set_type(api::ANDROID_DEVICE);
    request.set_profileid(device);
    request.set_deviceid(device);
    api::ProfileRegistrationReply registered;
    // EXPECT and not ASSERT here and below, because a fatal assertion can't be used in a function
    // that returns a value.
    EXPECT_EQ(players->RegisterProfile(std::nullopt, request, registered), api::SUCCESS);
    // Kept so that a test can sign the same player in again over a new link, or try the session
    // under another player's name.
    tokens[registered.profile().playerid()] = registered.token();
    // No name is given: the session decides who this is, and the rooms then know the user by the
    // player's id.
    EXPECT_EQ(signIn(p, "", registered.token()), "");
    p.client.joinRoom(QuizGame::kLobby);
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.roomByName(QuizGame::kLobby) != nullptr; }));
    const std::string id = registered.profile().playerid();
    // The markup in the name is there on purpose: a later test checks that the profile comes back
    // character for character. A reply without "success" counts as a failure through value_or.
    EXPECT_TRUE(ask(p, "SET_PLAYER", Payload().putUtfString("PROFILE", R"({"ID":")" + id + R"(","Name":"<b>"})").putBool("ISINVITED", false)).getBool("success").value_or(false));
    return id;
  }

  // A new link signed in under that name with that session: empty once in, else the refusal.
  std::string signIn(Player& p, const std::string& name, const std::string& token) {
    p.client.connect(loopback(server->port(), QuizGame::kZone));
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.isConnected(); }));
    p.client.login(name, "", "", Payload().putUtfString("utoken", token));
    // Either outcome ends the wait, so a refused sign-in comes back at once with its message.
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.mySelf() || !p.of(EventType::LoginError).empty(); }));
    return p.client.mySelf() ? "" : p.of(EventType::LoginError).front()->text("errorMessage");
  }

  // The params of the reply to a request of that command.
  Payload ask(Player& p, const std::string& command, const Payload& params = {}, const RoomPtr& room = nullptr) {
    // Replies pile up in the player's events, so the new one is recognised by the count having
    // grown. This holds as long as no earlier request of the same command is still waiting for its
    // answer.
    const size_t before = repliesOf(p, command).size();
    p.client.sendExtensionRequest(command, params, room);
    EXPECT_TRUE(pumpUntil({&p}, [&] { return repliesOf(p, command).size() > before; })) << command;
    // Collected again, as the list counted before the request can't hold the reply that arrived
    // while pumping.
    auto replies = repliesOf(p, command);
    return replies.size() > before ? *replies.back()->object("params") : Payload{};
  }
  // Pushes that no request caused, such as TOAST or REVEAL_USED, arrive as the same kind of event,
  // so this finds them too. The events stay the player's; the list merely points at them.
  static std::vector<const ZoneRoomEvent*> repliesOf(const Player& p, const std::string& command) {
    std::vector<const ZoneRoomEvent*> found;
    for (const ZoneRoomEvent* e : p.of(EventType::ExtensionResponse))
      if (e->text("cmd") == command) found.push_back(e);
    return found;
  }
  // A refusal carries no result to read; the empty payload makes a later getInt or getUtfString
  // come out empty instead of following a null pointer.
  static Payload resultOf(const Payload& reply) { return reply.getObject("result") ? *reply.getObject("result") : Payload{}; }
  // A solo match of that many animals questions, the first `right` answered right; END_MATCH's reply.
  Payload playSolo(Player& p, int asked, int right) {
    // The question ids are the server's choice, so the answers can be built only after this reply.
    // A count outside the server's bounds, or a locked deck, would be refused and leave no
    // questions to answer.
    const Payload match = resultOf(ask(p, "START_MATCH", Payload().putBool("isSolo", true).putUtfString("deckId", "animals").putInt("questionCount", asked)));
    // An answeredType of 1 is a right answer and 2 a wrong one. With asked 4 and right 3 the list
    // reads 1, 1, 1, 2.
    std::vector<Payload> seen;
    for (int i = 0; i < asked; ++i)
      seen.push_back(Payload().putInt("answeredType", i < right ? 1 : 2).putUtfString("questionId", *match.getObjectArray("questions")->at(size_t(i)).getUtfString("id")));
    // No score is sent: what the match is worth follows from the answers.
    return ask(p, "END_MATCH", Payload().putBool("isSolo", true).putUtfString("matchId", *match.getUtfString("matchId")).putObjectArray("questionsSeen", seen));
  }

  // Until every player's mirror of the room shows the state.
  void seeState(std::initializer_list<Player*> ps, const std::string& code, int32_t state) {
    // This looks at the clients' mirrors, which trail the server until pumped. A room that hasn't
    // reached a client yet counts as not there. Since the clock stands still meanwhile, a timed
    // state can't slip past during the wait.
    ASSERT_TRUE(pumpUntil(ps, [&] {
      for (Player* p : ps) {
        RoomPtr room = p->client.roomByName(code);
        if (!room || room->variables.getInt("GS") != state) return false;
      }
      return true;
    })) << "state " << state;
  }
  // The clock moved to the end of each state until the room is in `state`.
  void runTo(const std::string& code, int32_t state) {
    // A room already in the wanted state isn't moved, so going to the next question's 114 takes a
    // stop at a later state such as 106 in between.
    for (int steps = 0; game->stateOf(code) != state; ++steps) {
      // Empty when the state has no end of its own, as in deck selection or after the game. The
      // helper then fails instead of looping, and 200 steps bound a script that never comes to the
      // wanted state.
      std::optional<int64_t> ends = game->stateEndsAt(code);
      ASSERT_TRUE(ends && steps < 200) << "stuck in " << game->stateOf(code) << " on the way to " << state;
      moveClockTo(*ends);
    }
  }
  // Tests move on from now_, so the clock should change through here alone; a direct setManual
  // would leave now_ and frame_ behind.
  void moveClockTo(int64_t millis) {
    now_ = millis;
    // The frame number grows with each move, even one to the same millisecond.
    ServerClock::setManual(++frame_, millis);
  }
  // Two players in a strangers' room with the bot, at 101; its code.
  std::string strangersRoom(Player& ann, Player& bob) {
    // The first to ask opens the room and becomes its admin, which tests rely on when ann writes
    // GS 102.
    const std::string code = resultOf(ask(ann, "STRANGER_MODE", Payload().putInt("TOBS", 3).putInt("TTHEMES", 2))).getUtfString("roomCode").value_or("");
    EXPECT_EQ(code.size(), QuizGame::kRoomCodeLength);
    // Ann alone leaves the room waiting at 100, and seeing that makes sure it is open before bob
    // asks.
    seeState({&ann}, code, 100);
    // Bob must be matched into the waiting room and not given one of his own.
    EXPECT_EQ(resultOf(ask(bob, "STRANGER_MODE", Payload().putInt("TOBS", 3))).getUtfString("roomCode"), code);
    // Two people and the one bot make the three of minPlayers, so the room moves on to 101.
    seeState({&ann, &bob}, code, 101);
    return code;
  }
  // The server's own variables, with no pumping needed; empty if there is no such room.
  std::optional<Payload> roomVars(const std::string& code) { return server->roomVariables(QuizGame::kZone, code); }
  // A player without an entry, or a room that is gone, gives an empty payload. Tests use its size
  // of 0 to show that a place was given up.
  Payload userData(const std::string& code, const std::string& player) {
    std::optional<Payload> vars = roomVars(code);
    const Payload* all = vars ? vars->getObject("USER_DATA") : nullptr;
    return all && all->getObject(player) ? *all->getObject(player) : Payload{};
  }

  // Shared by the server and the board, and kept over a second start, so ids and sessions stay
  // good.
  std::shared_ptr<PlayerStore> players = std::make_shared<PlayerStore>();
  std::map<std::string, std::string> tokens;  // each entered player's session
  // Also held by the server as the zone's game. Tests read records, states and the state log from
  // it directly, without a client.
  std::shared_ptr<QuizGame> game;
  std::shared_ptr<TournamentBoard> board;  // the matches' ledger
  std::unique_ptr<ZoneRoomServer> server;
  // What the manual clock was last set to, so that a test can move on by a distance.
  int64_t frame_ = 0, now_ = kStart;
};

// The clock isn't moved anywhere in this test, so cat's lookups all fall at one reading of it.
TEST_F(QuizGames, CodesCannotBeWalkedAPlayersLookupsAreBoundedAndAnotherPlayerStillFindsTheRoom) {
  start(settings());
  Player ann, bob, cat;
  enter(ann, "ann");
  enter(bob, "bob");
  enter(cat, "cat");
  const std::string code =
      resultOf(ask(ann, "CREATE_ROOM", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1))).getUtfString("roomCode").value_or("");
  ASSERT_FALSE(code.empty());
  // Cat walks codes, by both doors; past its lookups even the room's own code finds nothing.
  for (size_t i = 0; i < QuizGame::kCodeLookupsPerMinute; ++i) {
    // A room code is made of digits, so a walked number could happen to be the real one. "ZZZZ"
    // can't be, and it still uses up a lookup.
    const std::string walked = std::to_string(9000 + i) == code ? "ZZZZ" : std::to_string(9000 + i);
    EXPECT_EQ(ask(cat, i % 2 ? "ROOM_INFO" : "JOIN_ROOM", Payload().putUtfString("roomCode", walked)).getInt("errorCode"),
              QuizGame::kRoomDoesNotExist);
  }
  for (const char* door : {"ROOM_INFO", "JOIN_ROOM"})
    EXPECT_EQ(ask(cat, door, Payload().putUtfString("roomCode", code)).getInt("errorCode"), QuizGame::kRoomDoesNotExist)
        << door;
  // Bob asks after cat has run out: the bound is counted for each player, and the room itself was
  // not closed by the walking.
  EXPECT_EQ(resultOf(ask(bob, "ROOM_INFO", Payload().putUtfString("roomCode", code))).getInt("state"), 100);
  EXPECT_EQ(ask(bob, "JOIN_ROOM", Payload().putUtfString("roomCode", code)).getBool("success"), true);
}

TEST_F(QuizGames, AProfileLongerThanItsBoundIsRefusedAndTheLastOneStays) {
  start(settings());
  Player ann;
  const std::string id = enter(ann, "ann");
  // The 19 is the JSON around the two values: 7 characters before the id, 10 between id and name
  // and 2 at the end. The name fills the rest, so the profile lands exactly on the bound.
  const std::string kept = "{\"ID\":\"" + id + "\",\"Name\":\"" + std::string(QuizGame::kMaxProfileBytes - 19 - id.size(), 'a') + "\"}";
  ASSERT_EQ(kept.size(), QuizGame::kMaxProfileBytes);
  EXPECT_EQ(ask(ann, "SET_PLAYER", Payload().putUtfString("PROFILE", kept)).getBool("success"), true);
  // One trailing space leaves the JSON valid, so its length is the one thing that can have it
  // refused.
  const Payload refused = ask(ann, "SET_PLAYER", Payload().putUtfString("PROFILE", kept + " "));
  EXPECT_EQ(refused.getBool("success"), false);
  EXPECT_EQ(refused.getInt("errorCode"), QuizGame::kUnknown);
  // A room made now copies the player's stored profile into USER_DATA, which shows which of the
  // two was kept.
  const std::string code =
      resultOf(ask(ann, "CREATE_ROOM", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1))).getUtfString("roomCode").value_or("");
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(userData(code, id).getUtfString("PROFILE"), kept) << "the refused profile changed nothing";
}

TEST_F(QuizGames, ASoloMatchGivesItsQuestionsFromTheDeckAndIsCreditedFromThemOnly) {
  Player ann;
  const std::string annId = enter(ann, "ann");
  const Payload decksReply = resultOf(ask(ann, "FETCH_DECKS", Payload().putBool("isSolo", true)));
  // A locked deck is still listed, with its flag, so the client can show it.
  ASSERT_EQ(decksReply.getObjectArray("decks")->size(), 3u);
  // Deep needs level 9 and ann is at level 1.
  EXPECT_EQ(decksReply.getObjectArray("decks")->at(2).getBool("isLocked"), true);
  EXPECT_EQ(decksReply.getObjectArray("categories")->at(0).getUtfStringArray("deckIds")->size(), 2u);

  // Refused: an unknown deck, a locked one, a count out of bounds.
  for (auto [deck, count] : {std::pair<std::string, int32_t>{"none", 3}, {"deep", 1}, {"animals", 0}, {"animals", 51}})
    EXPECT_EQ(ask(ann, "START_MATCH", Payload().putBool("isSolo", true).putUtfString("deckId", deck).putInt("questionCount", count)).getBool("success"), false) << deck << count;

  const Payload match = resultOf(ask(ann, "START_MATCH", Payload().putBool("isSolo", true).putUtfString("deckId", "animals").putInt("questionCount", 4)));
  const std::vector<Payload>& questions = *match.getObjectArray("questions");
  ASSERT_EQ(questions.size(), 4u);
  // A set drops repeats, so its size equals the number of questions only if none came twice.
  std::set<std::string> ids;
  for (const Payload& q : questions) {
    ids.insert(*q.getUtfString("id"));
    // Each id of the animals deck starts with "a", so a question from another deck would show
    // here.
    EXPECT_EQ(q.getUtfString("id")->substr(0, 1), "a");
  }
  EXPECT_EQ(ids.size(), 4u) << "no question twice while the deck lasts";

  // Three right of four, plus an id the match never asked and one answered twice.
  std::vector<Payload> seen;
  // The second answer is the wrong one, which leaves three right.
  for (size_t i = 0; i < 4; ++i)
    seen.push_back(Payload().putInt("answeredType", i == 1 ? 2 : 1).putUtfString("questionId", *questions[i].getUtfString("id")));
  // Both extras are marked as right. If they were counted, five right answers would give 5 * 10 +
  // 50 = 100 XP and not 80.
  seen.push_back(Payload().putInt("answeredType", 1).putUtfString("questionId", "s1"));
  seen.push_back(seen[0]);
  // The score sent is far from the real one, so taking it over could not go unnoticed.
  const Payload end = ask(ann, "END_MATCH", Payload().putBool("isSolo", true).putInt("score", 999999)
                                               .putUtfString("matchId", *match.getUtfString("matchId")).putObjectArray("questionsSeen", seen));
  ASSERT_EQ(end.getBool("success"), true);
  const Payload pgame = resultOf(end);
  // Ten for each of the three right answers and 50 for the win.
  EXPECT_EQ(pgame.getInt("xp"), 3 * 10 + 50);
  EXPECT_EQ(pgame.getInt("wins"), 1);
  EXPECT_EQ(pgame.getInt("games"), 1);
  EXPECT_EQ(pgame.getInt("score"), 300) << "the client's score is not taken";
  EXPECT_EQ(pgame.getObject("earnings")->getInt("xp"), 80);
  // The new record also reaches the player as a user variable, separately from the reply, hence
  // the wait.
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return ann.client.mySelf()->variables.getObject("PGAME") &&
                                             ann.client.mySelf()->variables.getObject("PGAME")->getInt("xp") == 80; }));
  // The match is closed: its id credits nothing a second time.
  EXPECT_EQ(ask(ann, "END_MATCH", Payload().putBool("isSolo", true).putUtfString("matchId", *match.getUtfString("matchId")).putObjectArray("questionsSeen", seen)).getBool("success"), false);
  // Read from the server's record, so the refused second end is shown to have counted no game.
  EXPECT_EQ(game->record(annId)->games, 1);
}

// The tutorial round ends with no match of the server's: the first such end is credited as a
// solo match of its first three questions, and only once.
TEST_F(QuizGames, ATutorialRoundsEndIsCreditedOnceOnItsFirstThreeQuestions) {
  Player ann;
  const std::string annId = enter(ann, "ann");
  std::vector<Payload> seen;
  // No deck holds these ids. Of the first three answers the second is wrong, which leaves two
  // right; counting all five would make it four and the XP 90.
  for (int i = 0; i < 5; ++i) seen.push_back(Payload().putInt("answeredType", i == 1 ? 2 : 1).putUtfString("questionId", "onb" + std::to_string(i)));
  // There is no matchId, which is how this end differs from that of a match started on the server.
  const Payload tutorial = Payload().putBool("isSolo", true).putObjectArray("questionsSeen", seen);
  const Payload end = ask(ann, "END_MATCH", tutorial);
  ASSERT_EQ(end.getBool("success"), true);
  const Payload pgame = resultOf(end);
  EXPECT_EQ(pgame.getInt("games"), 1);
  EXPECT_EQ(pgame.getInt("wins"), 1) << "two of its three right";
  // Two right answers at 10 and the win's 50 make 70.
  EXPECT_EQ(pgame.getObject("earnings")->getInt("xp"), 2 * 10 + 50);
  EXPECT_EQ(pgame.getObject("earnings")->getInt("coins"), 20);
  // The same payload is sent again, so the refusal comes from the first end having been credited,
  // not from its contents.
  EXPECT_EQ(ask(ann, "END_MATCH", tutorial).getBool("success"), false) << "a second tutorial credits nothing";
  EXPECT_EQ(game->record(annId)->games, 1);
}

// The daily leaderboard is what was played: each ended match joins the player to the game's
// open tournaments and adds its score, the match and a win; an ended one and another game's
// stay as they were.
TEST_F(QuizGames, AnEndedSoloMatchCountsInTheGamesOpenTournamentsOnly) {
  const int64_t now = kStart / 1000;
  // Every tournament here began ten seconds ago; whether it is open depends on the end time alone.
  auto tournament = [&](const std::string& gameId, const std::string& id, int64_t ends) {
    api::TournamentEntry entry;
    entry.set_id(id);
    entry.set_starttime(now - 10);
    entry.set_endtime(ends);
    board->AddTournament(gameId, entry);
  };
  // One that is open, one that ended a second ago, and an open one of another game. Just the first
  // may change.
  tournament(QuizGame::kGameId, "BKR-LDR-DAILY", now + 86400);
  tournament(QuizGame::kGameId, "ended", now - 1);
  tournament("other", "elsewhere", now + 86400);
  Player ann;
  const std::string annId = enter(ann, "ann");
  auto play = [&](int asked, int right) { EXPECT_EQ(playSolo(ann, asked, right).getBool("success"), true); };
  // Asks as ann, so the reply's self part is her own standing.
  auto rows = [&](const std::string& gameId, const std::string& id) {
    api::LeaderboardRequest request;
    request.set_gameid(gameId);
    request.set_playerid(annId);
    request.set_tournamentid(id);
    api::LeaderboardReply reply;
    EXPECT_EQ(board->Leaderboard(annId, request, reply), api::SUCCESS) << id;
    return reply;
  };
  play(4, 3);  // won, 300
  play(2, 0);  // lost, 0
  const api::LeaderboardReply daily = rows(QuizGame::kGameId, "BKR-LDR-DAILY");
  // Two matches, one row: the second adds to the player's entry instead of making another.
  ASSERT_EQ(daily.standings_size(), 1);
  EXPECT_EQ(daily.standings(0).player().playerforgame().playerid(), annId);
  EXPECT_EQ(daily.self().position(), 1) << "the player joined by playing";
  const auto& row = daily.standings(0).properties();
  // 300 from the won match and 0 from the lost one.
  EXPECT_EQ(row.at("sc").intvalue(), 300);
  EXPECT_EQ(row.at("gms").intvalue(), 2);
  EXPECT_EQ(row.at("wns").intvalue(), 1);
  EXPECT_EQ(rows(QuizGame::kGameId, "ended").standings_size(), 0);
  EXPECT_EQ(rows("other", "elsewhere").standings_size(), 0);
}

TEST_F(QuizGames, AMatchThatRaisesTheLevelListsEachLevelGainedWithWhatItBringsAndTheDecksItUnlocks) {
  QuizSettings s = settings();
  // At 10 XP a level, one short match climbs several levels: the level is 1 plus the XP divided by
  // 10.
  s.xpPerLevel = 10;
  // SetUp has already started a game with the default settings, so the changed ones need a new
  // start.
  start(s);
  Player ann;
  const std::string annId = enter(ann, "ann");
  auto play = [&](int asked, int right) { return resultOf(playSolo(ann, asked, right)); };
  // Two right and the win: 70 XP, from level 1 to 8.
  const Payload raised = play(2, 2);
  // 2 * 10 + 50 = 70 XP, and 1 + 70 / 10 = 8.
  EXPECT_EQ(raised.getInt("lvl"), 8);
  const std::vector<Payload>* rewards = raised.getObjectArray("rewards");
  ASSERT_NE(rewards, nullptr);
  // Levels 2 to 8, lowest first; level 1 was there from the start and brings nothing.
  ASSERT_EQ(rewards->size(), 7u);
  EXPECT_EQ(rewards->front().getInt("lvl"), 2);
  EXPECT_EQ(rewards->front().getUtfString("lvlName"), "Level 2");
  // Level 2 covers 10 to 20 XP in all, not the XP gained since the match began.
  EXPECT_EQ(*rewards->front().getIntArray("xpRange"), (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(rewards->front().getInt("coins"), 50);
  EXPECT_EQ(rewards->front().getInt("gems"), 1);
  EXPECT_EQ(rewards->front().getInt("revealCount"), 1);
  // The key is missing when no deck unlocks, whereas the rewards list itself is present even when
  // empty, as the end of this test shows.
  EXPECT_EQ(rewards->front().getObjectArray("decks"), nullptr) << "no deck unlocks at level 2";
  // 100 coins to start with, 20 from the match and 50 for each of seven levels: 470.
  EXPECT_EQ(raised.getInt("coins"), 100 + 20 + 7 * 50) << "what the levels bring is credited";
  // Ten gems to start with and one for each level gained.
  EXPECT_EQ(raised.getInt("gems"), 10 + 7);
  // One right of three, no win: 10 XP, level 9, which unlocks the deep deck, named by id.
  const Payload deeper = play(3, 1);
  // 70 + 10 = 80 XP makes level 9, a single step up from 8.
  ASSERT_EQ(deeper.getObjectArray("rewards")->size(), 1u);
  const std::vector<Payload>* unlocked = deeper.getObjectArray("rewards")->front().getObjectArray("decks");
  ASSERT_NE(unlocked, nullptr);
  ASSERT_EQ(unlocked->size(), 1u);
  EXPECT_EQ(unlocked->front().getUtfString("id"), "deep");
  // A match within the level lists no reward, so the last match's never shows again.
  const Payload same = play(3, 0);
  ASSERT_NE(same.getObjectArray("rewards"), nullptr);
  EXPECT_TRUE(same.getObjectArray("rewards")->empty());
  EXPECT_EQ(game->record(annId)->lvl, 9);
}

TEST_F(QuizGames, AnOnlineRoomRunsTheScriptWithTheAdminsStartAndKillsTheWrongSide) {
  Player ann, bob;
  const std::string annId = enter(ann, "ann");
  const std::string bobId = enter(bob, "bob");
  const std::string code = strangersRoom(ann, bob);
  RoomPtr annRoom = ann.client.roomByName(code), bobRoom = bob.client.roomByName(code);
  // Ann asked first, so the room is hers to start.
  EXPECT_EQ(roomVars(code)->getUtfString("DADMIN"), annId);
  EXPECT_EQ(roomVars(code)->getObject("USER_DATA")->size(), 3u);
  // The room carries the length of its states, here the default 10 seconds for 105.
  EXPECT_EQ(roomVars(code)->getObject("TTIMES")->getInt("105"), 10000);
  int bots = 0;
  // A copy, because roomVars returns a temporary that is gone at the end of the statement.
  const Payload everyone = *roomVars(code)->getObject("USER_DATA");
  for (const std::string& id : everyone.keys())
    if (userData(code, id).getBool("ISBOT") == true) {
      ++bots;
      EXPECT_FALSE(userData(code, id).getUtfString("PROFILE")->empty());
    }
  EXPECT_EQ(bots, 1);
  // The angle brackets from enter have to come back unescaped.
  EXPECT_EQ(userData(code, annId).getUtfString("PROFILE"), R"({"ID":")" + annId + R"(","Name":"<b>"})") << "stored as given";

  // Not the admin: refused, nothing changes and nobody hears of it.
  const size_t annUpdates = ann.of(EventType::RoomVariablesUpdate).size();
  bob.client.setRoomVariables(bobRoom, Payload().putInt("GS", 102));
  // The writer gets no state to wait for, so the refusal is awaited in the server's own log of the
  // traffic.
  ASSERT_TRUE(pumpUntil({&bob}, [&] {
    auto log = server->wireLog();
    return std::any_of(log.begin(), log.end(), [](const WireEntry& e) { return !e.refusal.empty(); });
  }));
  EXPECT_EQ(roomVars(code)->getInt("GS"), 101);
  ann.client.setRoomVariables(annRoom, Payload().putInt("GS", 104));  // not a state the admin writes
  ann.client.setRoomVariables(annRoom, Payload().putInt("GS", 102));
  seeState({&ann, &bob}, code, 102);
  // Exactly one update more than before: the move to 102. Bob's write and ann's 104 would each
  // have shown as another one. Ann's two writes travel in order on one link, so the 104 was dealt
  // with before the 102 was seen.
  EXPECT_EQ(ann.of(EventType::RoomVariablesUpdate).size(), annUpdates + 1);

  runTo(code, 114);
  seeState({&ann, &bob}, code, 114);
  const std::string answer = *annRoom->variables.getUtfString("CANSWER");
  EXPECT_FALSE(annRoom->variables.getUtfString("CQUES")->empty());
  // Questions and rounds are counted from 1.
  EXPECT_EQ(annRoom->variables.getInt("QUESX"), 1);
  EXPECT_EQ(annRoom->variables.getInt("RNDX"), 1);
  // One of the room's theme's obstacles, whatever the creator's own track counted (TOBS 3).
  const std::vector<int32_t> themeObstacles = QuizSettings().themeObstacles;
  // THEME is used as an index on the next line, so it is checked against the table first.
  ASSERT_LT(size_t(*annRoom->variables.getInt("THEME")), themeObstacles.size());
  // The obstacle is counted from 0, so it stays below its theme's number.
  EXPECT_LT(*annRoom->variables.getInt("OBSX"), themeObstacles[size_t(*annRoom->variables.getInt("THEME"))]);
  const std::string wrong = answer == "YEVO" ? "QUIB" : "YEVO";
  ann.client.setUserVariables(Payload().putBool("ISBG", false));  // the keep-alive
  // The write of ISBG is answered by a PONG, and that one write brings exactly one.
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return repliesOf(ann, "PONG").size() == 1; }));
  bob.client.setUserVariables(Payload().putUtfString("CPOS", "SIDEWAYS"));  // out of range: refused
  ann.client.setUserVariables(Payload().putUtfString("CPOS", answer));
  // Sent after the refused one on the same link, so once this is seen the "SIDEWAYS" write has
  // been handled as well.
  bob.client.setUserVariables(Payload().putUtfString("CPOS", wrong));
  // Both choices must be on the server before the clock moves; otherwise the question could be
  // judged without them and both runners would count as having chosen no side.
  ASSERT_TRUE(pumpUntil({&ann, &bob}, [&] {  // each write in, as the other player sees it
    UserPtr a = bobRoom->userByName(annId), b = annRoom->userByName(bobId);
    return a && b && a->variables.getUtfString("CPOS") == answer && b->variables.getUtfString("CPOS") == wrong;
  }));
  // The last line written so far is the one for 114, so the check below starts one before this
  // index.
  const size_t logFrom = game->stateLog().size();
  runTo(code, 107);
  seeState({&ann, &bob}, code, 107);
  EXPECT_EQ(userData(code, annId).getBool("ISDEAD"), false);
  EXPECT_EQ(userData(code, annId).getInt("QSCORE"), 100);
  EXPECT_EQ(userData(code, bobId).getBool("ISDEAD"), true);
  EXPECT_EQ(userData(code, bobId).getInt("QSCORE"), 0);
  // The verdict is in two places, the room's USER_DATA and the player's own variable, and they
  // have to agree.
  EXPECT_EQ(bob.client.mySelf()->variables.getBool("ISDEAD"), true);
  // Each stands in a cell of the side it chose: yes on the left, no on the right.
  const char right = answer == "YEVO" ? 'L' : 'R', other = right == 'L' ? 'R' : 'L';
  // A cell begins with its lane's letter, L or R; the digits after it depend on who else stands
  // there and are left to the verdict tests.
  EXPECT_EQ(userData(code, annId).getUtfString("GPOS").value_or("").substr(0, 1), std::string(1, right));
  EXPECT_EQ(userData(code, bobId).getUtfString("GPOS").value_or("").substr(0, 1), std::string(1, other));
  EXPECT_EQ(bob.client.mySelf()->variables.getUtfString("GPOS"), userData(code, bobId).getUtfString("GPOS"));

  // 114 -> 105 -> 106 -> 107, each after the room's own time for the state before it.
  std::vector<std::string> log = game->stateLog();
  // Pairs of the state and the millisecond it began, read from a log line's "GS=" number and its
  // last word.
  std::vector<std::pair<int32_t, int64_t>> states;
  for (size_t i = logFrom - 1; i < log.size(); ++i) {
    const std::string& line = log[i];
    states.emplace_back(std::stoi(line.substr(line.find("GS=") + 3)), std::stoll(line.substr(line.rfind(' ') + 1)));
  }
  // 114 itself and the three states that follow it.
  ASSERT_EQ(states.size(), 4u);
  const Payload& times = *annRoom->variables.getObject("TTIMES");
  for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i].first, std::vector<int32_t>({114, 105, 106, 107})[i]);
  // The clock was moved exactly to each state's end, so the gaps equal the room's table to the
  // millisecond. The time to compare with is that of the earlier state of the pair.
  for (size_t i = 1; i < states.size(); ++i)
    EXPECT_EQ(states[i].second - states[i - 1].second, *times.getInt(std::to_string(states[i - 1].first)));

  runTo(code, 112);
  runTo(code, 111);
  seeState({&ann, &bob}, code, 111);
  ASSERT_TRUE(annRoom->variables.getObjectArray("GHIGHS"));
  EXPECT_FALSE(annRoom->variables.getObjectArray("GHIGHS")->at(0).getUtfStringArray("hlPlayers")->empty());
  // stateLog was copied before, so it is fetched again for the new lines.
  log = game->stateLog();
  EXPECT_NE(log[log.size() - 3].find("GS=112"), std::string::npos) << "the last round's scores so far";
  EXPECT_NE(log[log.size() - 2].find("GS=109"), std::string::npos) << "then its own counted in";
  EXPECT_FALSE(game->stateEndsAt(code)) << "the game is over";
  // Both are credited with the game, bob too, although he was out after its first question.
  EXPECT_EQ(game->record(annId)->games, 1);
  EXPECT_EQ(game->record(bobId)->games, 1);
  ASSERT_TRUE(pumpUntil({&bob}, [&] { return bob.client.mySelf()->variables.getObject("PGAME")->getInt("games") == 1; }));
}

TEST_F(QuizGames, AFriendsRoomWaitsAtDeckSelectionForTheAdminsDeckThenItsNextRound) {
  // Two players fill this room and are enough to start it, so a third finds it full. One question
  // to a round brings deck selection after a single question.
  QuizSettings s = settings();
  s.minPlayers = 2;
  s.maxPlayers = 2;
  s.questionsPerRound = 1;
  start(s);
  Player ann, bob, cat;
  const std::string annId = enter(ann, "ann");
  const std::string bobId = enter(bob, "bob");
  enter(cat, "cat");
  const Payload created = resultOf(ask(ann, "CREATE_ROOM", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1)));
  const std::string code = created.getUtfString("roomCode").value_or("");
  EXPECT_EQ(code.size(), QuizGame::kRoomCodeLength);
  EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) << code << ": the code field takes digits";
  // These two check just that the value is there with its type; its size isn't fixed.
  EXPECT_TRUE(created.getInt("roomId"));
  EXPECT_TRUE(created.getLong("totalWaitTime")) << "times that are longs stay longs";
  // A code with letters can't be a room's, so this is a miss whatever code was drawn.
  EXPECT_EQ(ask(cat, "JOIN_ROOM", Payload().putUtfString("roomCode", "ZZZZ")).getInt("errorCode"), QuizGame::kRoomDoesNotExist);
  // A client that joins by itself, past the command, is put out again.
  cat.client.joinRoom(code);
  // The join is let through and then undone, so the wait is for the exit and not for a join error.
  ASSERT_TRUE(pumpUntil({&cat}, [&] { return !cat.of(EventType::UserExitRoom).empty(); }));
  EXPECT_FALSE(cat.client.roomByName(code));
  EXPECT_EQ(ask(bob, "JOIN_ROOM", Payload().putUtfString("roomCode", code)).getBool("success"), true);
  EXPECT_EQ(ask(cat, "JOIN_ROOM", Payload().putUtfString("roomCode", code)).getInt("errorCode"), QuizGame::kRoomFull);
  // Two players meet minPlayers, which moves the room to 101 with no bot needed.
  seeState({&ann, &bob}, code, 101);

  RoomPtr annRoom = ann.client.roomByName(code), bobRoom = bob.client.roomByName(code);
  ann.client.setRoomVariables(annRoom, Payload().putInt("GS", 102));
  seeState({&ann}, code, 102);
  runTo(code, 104);
  // The room is both full and started by now, and the answer is the second: a started game is
  // reported before the count of players matters.
  EXPECT_EQ(ask(cat, "JOIN_ROOM", Payload().putUtfString("roomCode", code)).getInt("errorCode"), QuizGame::kRoomGameStarted);
  // Someone outside the room may still look it up.
  Payload info = resultOf(ask(cat, "ROOM_INFO", Payload().putUtfString("roomCode", code)));
  EXPECT_EQ(info.getBool("isStarted"), true);
  EXPECT_EQ(info.getUtfString("startedBy"), annId);
  EXPECT_TRUE(info.getLong("startedAt"));
  runTo(code, 110);
  seeState({&ann, &bob}, code, 110);
  // Neither chose a side: both were put in the obstacle's lane, the wrong answer's, in cells of
  // their own, and are out.
  const std::string wrongLane = roomVars(code)->getUtfString("CANSWER") == "YEVO" ? "R" : "L";
  // Ann joined first and takes the first cell of the first row, bob the second. Staying out of
  // each other's cell doesn't depend on having answered.
  EXPECT_EQ(userData(code, annId).getUtfString("GPOS"), wrongLane + "11");
  EXPECT_EQ(userData(code, bobId).getUtfString("GPOS"), wrongLane + "12");
  EXPECT_EQ(userData(code, bobId).getBool("ISDEAD"), true);
  EXPECT_FALSE(game->stateEndsAt(code)) << "deck selection waits for the admin";
  // A minute passes with nothing due, and the next line finds the room where it was.
  moveClockTo(now_ + 60000);
  EXPECT_EQ(game->stateOf(code), 110);

  // 113 before a deck, the other player's deck, a deck that is not there: all refused.
  ann.client.setRoomVariables(annRoom, Payload().putInt("GS", 113));
  bob.client.setRoomVariables(bobRoom, Payload().putUtfString("CDNAME", "Space"));
  ann.client.setRoomVariables(annRoom, Payload().putUtfString("CDNAME", "Nowhere"));
  ann.client.setRoomVariables(annRoom, Payload().putUtfString("CDNAME", "Space"));
  // The admin writes a deck's name, and the server answers by publishing the whole deck in CDECK.
  // Waiting for it also makes sure the 113 and the unknown deck sent earlier on this link have
  // been dealt with.
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return annRoom->variables.getObject("CDECK") && annRoom->variables.getObject("CDECK")->getUtfString("id") == "space"; }));
  // Choosing a deck doesn't start the round; that takes the admin's 113, which is accepted now
  // that there is a deck.
  EXPECT_EQ(game->stateOf(code), 110);
  ann.client.setRoomVariables(annRoom, Payload().putInt("GS", 113));
  seeState({&ann, &bob}, code, 113);
  runTo(code, 114);
  seeState({&ann, &bob}, code, 114);
  EXPECT_EQ(annRoom->variables.getInt("RNDX"), 2);
  // The deck's single question proves that the round is played from the deck the admin chose.
  EXPECT_EQ(annRoom->variables.getUtfString("CQUES"), "Is the sun a star?");
}

// Each runner stands in a cell of the side it chose, two to a row in joining order, the
// seventh row back at the first; one who chose no side stands on the wrong answer's. The wrong
// side and no side are out for the round: at its next question they stay out where they fell,
// whatever they answer, and the next round brings them back. A runner ranks one below those
// who scored more. Both answers, so neither lane is the right one by chance.
class QuizVerdicts : public QuizGames, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuizVerdicts, EachRunnerStandsOnItsSideAndTheWrongSideOrNoneIsOutForTheRound) {
  // The parameter is the right answer of both questions, so the whole test runs once with the left
  // lane right and once with the right lane.
  const std::string right = GetParam(), wrong = right == "YEVO" ? "QUIB" : "YEVO";
  const std::string rightLane = right == "YEVO" ? "L" : "R", wrongLane = right == "YEVO" ? "R" : "L";
  QuizSettings s = settings();
  // Thirteen bots and three people make the sixteen that minPlayers asks for.
  s.strangerBots = 13;  // on the right side with ann: one past its sixth row
  // With every bot right, the right side's cells and scores are known in advance despite the bots'
  // draws.
  s.botRightPercent = 100;
  s.minPlayers = 16;
  // Both questions share one answer, so the order in which they are drawn makes no difference.
  QuizContent content;
  content.decks = {{.id = "one", .name = "One", .unlockLvl = 1,
                    .questions = {{"q1", "First?", "", 0, right}, {"q2", "Second?", "", 0, right}}}};
  start(s, content);
  Player ann, bob, cat;
  // The order of entering doesn't place anyone; the order of joining the room below does: ann,
  // bob, cat.
  const std::string annId = enter(ann, "ann"), bobId = enter(bob, "bob"), catId = enter(cat, "cat");
  const std::string code = resultOf(ask(ann, "STRANGER_MODE", Payload().putInt("TOBS", 3))).getUtfString("roomCode").value_or("");
  for (Player* p : {&bob, &cat})
    EXPECT_EQ(resultOf(ask(*p, "STRANGER_MODE", Payload().putInt("TOBS", 3))).getUtfString("roomCode"), code);
  seeState({&ann, &bob, &cat}, code, 101);
  RoomPtr annRoom = ann.client.roomByName(code), catRoom = cat.client.roomByName(code);

  // Each member as "cell in|out question-score #rank"; the bots by their number.
  auto standings = [&] {
    std::map<std::string, std::string> all;
    const Payload everyone = *roomVars(code)->getObject("USER_DATA");
    for (const std::string& id : everyone.keys()) {
      const Payload u = userData(code, id);
      // The bots' ids are the server's own, so they are told apart by the name in their profile:
      // the text from "Bot " up to the closing quote.
      const std::string profile = u.getUtfString("PROFILE").value_or("");
      const size_t bot = profile.find("Bot ");
      const std::string who = id == annId ? "ann" : id == bobId ? "bob" : id == catId ? "cat" : profile.substr(bot, profile.find('"', bot) - bot);
      // A missing value shows as "-" or -1, so it can't pass for a real cell or a score of 0.
      all[who] = u.getUtfString("GPOS").value_or("-") + (u.getBool("ISDEAD") == true ? " out " : " in ") +
                 std::to_string(u.getInt("QSCORE").value_or(-1)) + " #" + std::to_string(u.getInt("CRANK").value_or(-1));
    }
    return all;
  };
  // A cell is its row and then its place in the row. Six rows of two hold twelve, so the
  // thirteenth bot is back at 11 and ann, fourteenth on that side, stands at 12.
  const char* botCells[] = {"11", "12", "21", "22", "31", "32", "41", "42", "51", "52", "61", "62", "11"};
  // The bots' lines are the same after both questions; only the three people's change.
  auto expected = [&](const std::string& ann, const std::string& bob, const std::string& cat) {
    std::map<std::string, std::string> all{{"ann", ann}, {"bob", bob}, {"cat", cat}};
    for (int i = 0; i < 13; ++i) all["Bot " + std::to_string(i + 1)] = rightLane + botCells[i] + " in 100 #1";
    return all;
  };
  auto answer = [&](Player& p, const std::string& side) { p.client.setUserVariables(Payload().putUtfString("CPOS", side)); };
  // Read in another player's mirror, which shows a choice only after the server took it. Empty
  // while the user or the choice isn't there yet.
  auto chosen = [&](RoomPtr room, const std::string& id) {
    UserPtr user = room->userByName(id);
    return user ? user->variables.getUtfString("CPOS").value_or("") : "";
  };

  runTo(code, 114);
  answer(ann, right);
  answer(bob, wrong);  // cat chooses no side
  ASSERT_TRUE(pumpUntil({&ann, &bob, &cat}, [&] { return chosen(catRoom, annId) == right && chosen(catRoom, bobId) == wrong; }));
  runTo(code, 106);
  // Fourteen runners have 100 and share rank 1. Bob and cat have fourteen ahead of them, so both
  // rank 15.
  EXPECT_EQ(standings(), expected(rightLane + "12 in 100 #1", wrongLane + "11 out 0 #15", wrongLane + "12 out 0 #15"));

  // The room is at 106, so this runs on to the round's second question.
  runTo(code, 114);
  // The sides are swapped: ann goes wrong, while bob and cat are right but already out.
  answer(ann, wrong);
  answer(bob, right);
  answer(cat, right);
  ASSERT_TRUE(pumpUntil({&ann, &bob, &cat}, [&] {
    return chosen(catRoom, annId) == wrong && chosen(catRoom, bobId) == right && chosen(annRoom, catId) == right;
  }));
  runTo(code, 106);
  // The score shown is this question's, the rank goes by the total. The bots have 200 and ann
  // keeps 100, so thirteen are ahead of her and she ranks 14. She is placed in the wrong lane's
  // first cell although bob lies there: those who fell earlier keep their cells and aren't counted
  // in the new placing.
  EXPECT_EQ(standings(), expected(wrongLane + "11 out 0 #14", wrongLane + "11 out 0 #15", wrongLane + "12 out 0 #15"));

  // 104 belongs to the next round's start, and by then the runners are back in.
  runTo(code, 104);
  EXPECT_EQ(roomVars(code)->getInt("RNDX"), 2);
  // GPOS is removed and not set to an empty text, so a runner has no cell until the next verdict.
  for (const std::string& id : {annId, bobId, catId}) {
    EXPECT_EQ(userData(code, id).getBool("ISDEAD"), false) << id;
    EXPECT_FALSE(userData(code, id).getUtfString("GPOS")) << id;
  }
  // Nobody answers the second round; the game's end credits the one right answer ann gave.
  runTo(code, 111);
  EXPECT_EQ(game->record(annId)->xp, s.xpPerRightAnswer);
  // Bob's right answer to the second question came while he was out and earns nothing.
  EXPECT_EQ(game->record(bobId)->xp, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuizVerdicts, ::testing::Values("YEVO", "QUIB"));

TEST_F(QuizGames, ARevealSpendsFromTheRecordOnceAndIsToldToTheRoom) {
  Player ann, bob;
  const std::string annId = enter(ann, "ann");
  enter(bob, "bob");
  // There is no room yet, so the request is refused before any coins are looked at.
  EXPECT_EQ(ask(ann, "USE_REVEAL").getBool("success"), false) << "not in a game";
  const std::string code = strangersRoom(ann, bob);
  ann.client.setRoomVariables(ann.client.roomByName(code), Payload().putInt("GS", 102));
  seeState({&ann}, code, 102);
  runTo(code, 105);
  // Set after the game has started, with 30 coins: enough for one reveal at 25, but not for two.
  PlayerGame poor;
  poor.coins = 30;
  game->setRecord(annId, poor);

  const Payload spent = ask(ann, "USE_REVEAL");
  ASSERT_EQ(spent.getBool("success"), true);
  // 30 - 25 = 5.
  EXPECT_EQ(resultOf(spent).getInt("coins"), 5);
  EXPECT_EQ(resultOf(spent).getInt("revealUsedCount"), 1);
  // The other player hears of the reveal through a push under a command of its own.
  ASSERT_TRUE(pumpUntil({&bob}, [&] { return repliesOf(bob, "REVEAL_USED").size() == 1; }));
  EXPECT_EQ(resultOf(*repliesOf(bob, "REVEAL_USED")[0]->object("params")).getUtfString("player"), annId);

  // Five coins don't cover a second one, and a refusal must leave the record as it was.
  const Payload refused = ask(ann, "USE_REVEAL");
  EXPECT_EQ(refused.getBool("success"), false);
  EXPECT_EQ(refused.getInt("errorCode"), QuizGame::kUnknown);
  EXPECT_EQ(game->record(annId)->coins, 5);
  // Ann is still running, so the reason for the refusal isn't her empty purse alone.
  EXPECT_EQ(ask(ann, "USE_REVIVE").getBool("success"), false) << "a revive is for a runner that is out";
  EXPECT_EQ(game->record(annId)->gems, 0);
  ask(bob, "REFRESH_PLAYER_GAME");  // a request after the refusals: any push they made is in by now
  EXPECT_EQ(repliesOf(bob, "REVEAL_USED").size(), 1u);
}

TEST_F(QuizGames, ADroppedPlayerResumesIntoTheStateAndOneWhoDoesNotLeavesTheGameAbandoned) {
  Player ann, bob;
  enter(ann, "ann");
  const std::string bobId = enter(bob, "bob");
  const std::string code = strangersRoom(ann, bob);
  ann.client.setRoomVariables(ann.client.roomByName(code), Payload().putInt("GS", 102));
  seeState({&ann}, code, 102);
  runTo(code, 105);
  // A second and a half into 105, to be found again in what the returning player is told.
  moveClockTo(now_ + 1500);

  // The last argument says whether the link may be resumed; false, further down, loses it for
  // good.
  ASSERT_TRUE(server->dropClient(QuizGame::kZone, bobId, true));
  ASSERT_TRUE(pumpUntil({&ann}, [&] {
    for (const ZoneRoomEvent* t : repliesOf(ann, "TOAST"))
      if (resultOf(*t->object("params")).getInt("ucs") == 100) return true;
    return false;
  }));
  // The client must have its link back before it can ask anything.
  ASSERT_TRUE(pumpUntil({&bob}, [&] { return !bob.of(EventType::ConnectionResume).empty(); }));
  const Payload back = resultOf(ask(bob, "RECONNECT_INFO", {}, bob.client.roomByName(code)));
  EXPECT_EQ(back.getInt("gameState"), 105);
  // The clock hasn't moved since the drop, so the time is exact and not a range.
  EXPECT_EQ(back.getLong("timeElapsedInMs"), 1500);
  EXPECT_EQ(resultOf(ask(bob, "ROOM_INFO", Payload().putUtfString("roomCode", code))).getInt("state"), 105);
  // RMID is text in the room's variables, while RECONNECT takes a number.
  const int32_t roomId = std::stoi(*roomVars(code)->getUtfString("RMID"));
  EXPECT_EQ(resultOf(ask(bob, "RECONNECT", Payload().putInt("roomId", roomId))).getInt("gameState"), 105);
  EXPECT_EQ(ask(bob, "RECONNECT", Payload().putInt("roomId", roomId + 1)).getInt("errorCode"), QuizGame::kRoomDoesNotExist);

  // A link lost for good keeps the place for the hold; past it the game goes on without it.
  ASSERT_TRUE(server->dropClient(QuizGame::kZone, bobId, false));
  ask(ann, "REFRESH_PLAYER_GAME");
  EXPECT_EQ(game->stateOf(code), 105);
  // The entry is still there and still a person's: no bot has taken the place over.
  EXPECT_EQ(userData(code, bobId).getBool("ISBOT"), false);
  // Exactly the length of the hold, taken from the default settings, which settings() leaves alone
  // here.
  moveClockTo(now_ + QuizSettings{}.seatHoldMillis);
  // With the place given up, two of the three needed are left, and the room goes to 116, which has
  // no end of its own.
  seeState({&ann}, code, 116);
  EXPECT_EQ(userData(code, bobId).size(), 0u);
  EXPECT_FALSE(game->stateEndsAt(code));
}

// The toasts about one player that a room member has heard, their states in order.
std::vector<int32_t> toastsAbout(const Player& p, const std::string& player) {
  // In the order heard, so a test can compare the whole list or look at the last. A toast about
  // somebody else, or without a player, is passed over.
  std::vector<int32_t> states;
  for (const ZoneRoomEvent* e : p.of(EventType::ExtensionResponse))
    if (e->text("cmd") == "TOAST")
      if (const Payload* params = e->object("params"); params && params->getObject("result") &&
                                                        params->getObject("result")->getUtfString("player") == player)
        states.push_back(params->getObject("result")->getInt("ucs").value_or(-1));
  return states;
}

TEST_F(QuizGames, APlaceKeptForALostLinkIsTakenBackOnlyByItsPlayersValidSessionWithinTheHold) {
  Player ann, bob, cat;
  enter(ann, "ann");
  const std::string bobId = enter(bob, "bob");
  const std::string catId = enter(cat, "cat");
  const std::string code = strangersRoom(ann, bob);
  runTo(code, 105);
  const int32_t roomId = std::stoi(*roomVars(code)->getUtfString("RMID"));
  // The same request is sent by cat, by bob in time and by bob too late; who asks and when decides
  // the answer.
  const Payload reconnect = Payload().putInt("roomId", roomId);
  ASSERT_TRUE(server->dropClient(QuizGame::kZone, bobId, false));
  // The whole list is compared, so a repeated toast or one too many would fail as well.
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return toastsAbout(ann, bobId) == std::vector<int32_t>{103, 100}; }))
      << ::testing::PrintToString(toastsAbout(ann, bobId));

  // Another player naming the room is not let in, and a sign-in under the player's name
  // needs the player's own live session.
  EXPECT_EQ(ask(cat, "RECONNECT", reconnect).getInt("errorCode"), QuizGame::kRoomDoesNotExist);
  ask(ann, "REFRESH_PLAYER_GAME");
  // Cat's attempt must leave no trace in the room.
  EXPECT_EQ(userData(code, catId).size(), 0u);
  struct Refused {
    const char* why;
    std::string token;
  };
  // A session that is real but belongs to someone else, and one the store doesn't know. Naming bob
  // helps with neither.
  for (const Refused& c : {Refused{"another player's session", tokens[catId]}, Refused{"no session of the store", "x"}}) {
    Player stranger;
    EXPECT_NE(signIn(stranger, bobId, c.token), "") << c.why;
  }
  EXPECT_EQ(userData(code, bobId).getBool("ISBOT"), false) << "the place is still kept";

  // The player's own session takes the place back where the room is now.
  moveClockTo(now_ + 1000);
  // A new client with no memory of the old link, as after restarting the app; the stored session
  // is all it brings.
  Player back;
  ASSERT_EQ(signIn(back, "", tokens[bobId]), "");
  const Payload taken = ask(back, "RECONNECT", reconnect);
  ASSERT_EQ(taken.getBool("success"), true);
  EXPECT_EQ(resultOf(taken).getInt("gameState"), 105);
  // The client never joins the room by itself: RECONNECT puts it back in.
  ASSERT_TRUE(pumpUntil({&back}, [&] { return back.client.roomByName(code) != nullptr; }));
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return toastsAbout(ann, bobId).back() == 102; })) << "joined back";
  // Past the end of the hold that began with the drop. Had the return not cancelled it, the room
  // would now be at 116.
  moveClockTo(now_ + QuizSettings{}.seatHoldMillis);
  ask(back, "REFRESH_PLAYER_GAME");
  EXPECT_NE(game->stateOf(code), 116) << "the hold ended with the return";

  // A return after the hold finds the place given up; and a session that expired meanwhile
  // signs nobody in.
  ASSERT_TRUE(server->dropClient(QuizGame::kZone, bobId, false));
  // The drop has to be heard before the clock moves, so that the hold starts from the time before
  // the move.
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return toastsAbout(ann, bobId).back() == 100; }));
  moveClockTo(now_ + QuizSettings{}.seatHoldMillis);
  seeState({&ann}, code, 116);
  Player late;
  // The session is still good, so signing in works; what is gone is the place in the room.
  ASSERT_EQ(signIn(late, "", tokens[bobId]), "");
  EXPECT_EQ(ask(late, "RECONNECT", reconnect).getInt("errorCode"), QuizGame::kRoomDoesNotExist);
  players->ExpireSession(bobId);
  Player expired;
  EXPECT_NE(signIn(expired, "", tokens[bobId]), "");
}

TEST_F(QuizGames, NoPlaceIsKeptForASignOutOrForALinkLostBeforeTheGameStarts) {
  // The two ways of going that keep no place, each with the state the room falls to.
  struct Case {
    const char* name;
    bool started;
    int32_t left;  // the state the room is in at once without the player
  };
  // Both cases run on one server and one store, so the device names are numbered to get new
  // players each time.
  int n = 0;
  for (const Case& c : {Case{"signed out of a started game", true, 116}, Case{"link lost in the lobby", false, 100}}) {
    SCOPED_TRACE(c.name);
    Player ann, bob;
    enter(ann, "ann-" + std::to_string(++n));
    const std::string bobId = enter(bob, "bob-" + std::to_string(n));
    const std::string code = strangersRoom(ann, bob);
    if (c.started) {
      runTo(code, 105);
      bob.client.logout();
    } else {
      ASSERT_TRUE(server->dropClient(QuizGame::kZone, bobId, false));
    }
    // The clock isn't moved after the player goes, so the room must get here without waiting out a
    // hold. Before the start it falls back to 100 and waits for players again; a started game ends
    // at 116.
    seeState({&ann}, code, c.left);
    EXPECT_EQ(toastsAbout(ann, bobId).back(), 101) << "left, not dropped";
    EXPECT_EQ(userData(code, bobId).size(), 0u);
  }
}

TEST_F(QuizGames, TheControlsRunTheScriptToastAndReplaceTheRecord) {
  Player ann, bob;
  const std::string annId = enter(ann, "ann");
  const std::string bobId = enter(bob, "bob");
  const std::string code = strangersRoom(ann, bob);
  // Runs the call through the server, which hands over the zone's api that the game needs to write
  // to rooms and players.
  auto control = [&](const std::function<void(QuizGame&, ZoneApi&)>& call) {
    ASSERT_TRUE(server->callGame(QuizGame::kZone, [&](ZoneGame&, ZoneApi& api) { call(*game, api); }));
  };
  // The game's own runTo goes through the states without waiting for their times, unlike the
  // fixture's, which moves the clock.
  control([&](QuizGame& quiz, ZoneApi& api) { quiz.runTo(api, code, 105); });
  seeState({&ann, &bob}, code, 105);
  EXPECT_EQ(now_, kStart) << "the clock did not move";
  EXPECT_EQ(roomVars(code)->getInt("QUESX"), 1);

  // The placeholder is sent as it is, with the player's id beside it; the check below expects the
  // text unfilled.
  control([&](QuizGame& quiz, ZoneApi& api) { quiz.toast(api, bobId, 101, "{player} lost the link"); });
  ASSERT_TRUE(pumpUntil({&ann}, [&] {
    for (const ZoneRoomEvent* t : repliesOf(ann, "TOAST")) {
      const Payload said = resultOf(*t->object("params"));
      if (said.getInt("ucs") == 101 && said.getUtfString("player") == bobId) return said.getUtfString("msg") == "{player} lost the link";
    }
    return false;
  }));

  // Level 9 is what deep asks for, so the new record shows both in PGAME and in the deck's lock.
  PlayerGame rich;
  rich.coins = 5000;
  rich.lvl = 9;
  control([&](QuizGame& quiz, ZoneApi& api) { quiz.pgame(api, annId, rich); });
  ASSERT_TRUE(pumpUntil({&ann}, [&] { return ann.client.mySelf()->variables.getObject("PGAME")->getInt("coins") == 5000; }));
  EXPECT_EQ(resultOf(ask(ann, "FETCH_DECKS", Payload().putBool("isSolo", true))).getObjectArray("decks")->at(2).getBool("isLocked"), false);

  // One command's replies held back, the others not.
  server->omitNextReplies("extension:FETCH_DECKS");
  // Sent directly, because ask would wait for the reply that is being held back.
  ann.client.sendExtensionRequest("FETCH_DECKS", Payload().putBool("isSolo", true), nullptr);
  // Another command is answered as usual, so the hold is on the one named.
  ask(ann, "REFRESH_PLAYER_GAME");
  ask(ann, "FETCH_DECKS", Payload().putBool("isSolo", true));
  EXPECT_EQ(repliesOf(ann, "FETCH_DECKS").size(), 2u) << "the one before the omitted one and the one after";

  // A strangers' room has no deck selection to wait at: it runs on to its end.
  control([&](QuizGame& quiz, ZoneApi& api) { quiz.runTo(api, code, 111); });
  seeState({&ann, &bob}, code, 111);

  // After the game the one who asks for a replay opens the room's lobby again, as its admin.
  const Payload replayed = ask(bob, "REPLAY", Payload().putInt("TOBS", 2), bob.client.roomByName(code));
  EXPECT_EQ(resultOf(replayed).getUtfString("roomCode"), code);
  // Both players stayed in the room after the game, so it has its three again and goes to 101.
  seeState({&ann, &bob}, code, 101);
  EXPECT_EQ(roomVars(code)->getBool("RLOBBY"), true);
  EXPECT_EQ(roomVars(code)->getUtfString("RADMIN"), bobId);
  EXPECT_EQ(roomVars(code)->getUtfString("DADMIN"), bobId);
  // The old game's scores are cleared for the new one.
  EXPECT_EQ(userData(code, annId).getInt("GSCORE"), 0);
  // Another member's REPLAY while that lobby waits joins it; the admin stays the one who asked.
  const Payload joined = ask(ann, "REPLAY", Payload().putInt("TOBS", 2), ann.client.roomByName(code));
  EXPECT_EQ(joined.getBool("success"), true);
  EXPECT_EQ(resultOf(joined).getUtfString("roomCode"), code);
  EXPECT_EQ(roomVars(code)->getUtfString("DADMIN"), bobId);
  bob.client.setRoomVariables(bob.client.roomByName(code), Payload().putInt("GS", 102));
  seeState({&bob}, code, 102);
  // Once the game is under way the room no longer counts as a replay's lobby.
  control([&](QuizGame& quiz, ZoneApi& api) { quiz.runTo(api, code, 103); });
  seeState({&ann, &bob}, code, 103);
  EXPECT_EQ(roomVars(code)->getBool("RLOBBY"), false);
}

// Plays a whole game twice on two servers with equal seed and start time and compares everything
// logged, times included.
TEST_F(QuizGames, TheSameSeedPlaysTheSameScript) {
  auto play = [&] {
    // The clients live inside the lambda, so they are gone before the second server replaces the
    // first.
    Player ann, bob;
    enter(ann, "ann");
    enter(bob, "bob");
    const std::string code = strangersRoom(ann, bob);
    runTo(code, 111);  // the server starts a strangers' room itself
    std::vector<std::string> script = game->stateLog();
    Payload bots;
    const Payload everyone = *roomVars(code)->getObject("USER_DATA");
    for (const std::string& id : everyone.keys())
      if (userData(code, id).getBool("ISBOT") == true) bots.putObject(id, userData(code, id));
    // The log is extended by the room's code, the number of bots and the bot's score, so a draw
    // that didn't change the states would still show. There is one bot in these settings, so index
    // 0 is that bot.
    script.push_back(code + " " + std::to_string(bots.size()) + " " + std::to_string(*bots.valueAt(0).getIf<Payload>()->getInt("GSCORE")));
    return script;
  };
  const std::vector<std::string> first = play();
  // Sets the clock back to kStart and gives the new server the same seed.
  start(settings());
  EXPECT_EQ(play(), first);
  // Guards against two logs that are equal because hardly anything was played.
  EXPECT_GT(first.size(), 30u);
}

TEST(QuizContentDocument, ReadsWholeOrNotAtAll) {
  // The least that is accepted here: a deck with its id and name and a question with an answer.
  // Left out, unlockLvl is no error.
  EXPECT_TRUE(readQuizContent(R"({"decks": [{"id": "d", "name": "D", "questions": [{"id": "q", "question": "?", "answer": "QUIB"}]}]})").content);
  // In order: no object at the top, a deck without a name, an answer that is neither word, a level
  // given as text, a deck id used twice, a state that doesn't exist, a percentage over 100 and a
  // game of no rounds.
  for (const char* bad : {"[]", R"({"decks": [{"id": "d"}]})", R"({"decks": [{"id": "d", "name": "D", "questions": [{"id": "q", "question": "?", "answer": "maybe"}]}]})",
                          R"({"decks": [{"id": "d", "name": "D", "unlockLvl": "one"}]})", R"({"decks": [{"id": "d", "name": "D"}, {"id": "d", "name": "E"}]})",
                          R"({"settings": {"stateMillis": {"999": 1}}})", R"({"settings": {"botRightPercent": 101}})", R"({"settings": {"rounds": 0}})"}) {
    QuizContentResult read = readQuizContent(bad);
    // A single bad value refuses the whole document, and the error text says why; content and
    // error are never both missing.
    EXPECT_FALSE(read.content) << bad;
    EXPECT_FALSE(read.error.empty()) << bad;
  }
  // A document may hold settings alone, with no decks.
  QuizContentResult tuned = readQuizContent(R"({"settings": {"rounds": 2, "stateMillis": {"105": 500}}})");
  ASSERT_TRUE(tuned.content) << tuned.error;
  EXPECT_EQ(tuned.settings.rounds, 2);
  EXPECT_EQ(tuned.settings.stateMillis.at(105), 500);
  // State 106 isn't named in the document and keeps its default: the table is changed entry by
  // entry, not replaced.
  EXPECT_EQ(tuned.settings.stateMillis.at(106), QuizSettings{}.stateMillis.at(106));
  // The document that ships goes through the same checks, so a mistake in editing it shows up
  // here.
  QuizContentResult shipped = loadQuizContent(engine::sourceRoot() / "devserver/documents/quiz.json");
  ASSERT_TRUE(shipped.content) << shipped.error;
  EXPECT_GE(shipped.content->decks.size(), 2u);
}

}  // namespace
}  // namespace devserver::quiz
