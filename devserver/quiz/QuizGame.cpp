/*
 * Runs the quiz party game on the server: it answers the clients' commands, keeps the rooms and
 * their members, and credits the players' records. Requests, server events and timers enter
 * through public methods that take mutex_; the private helpers behind them take no lock and expect
 * it held. A room is driven by its state number: advance picks what follows, enter publishes it to
 * the room, and a timer named by the room's code leads back to advance through onTimer. A player
 * enters a room in two steps, first admit on the command, then onUserJoined when the join arrives.
 * Variables written by clients pass an accepts method before the matching Written method acts on
 * them.
 */
#include "devserver/quiz/QuizGame.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "devserver/ServerClock.h"
#include "devserver/api/Rewards.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Log.h"

namespace devserver::quiz {

using sdk::zoneroom::Payload;
using sdk::zoneroom::PayloadValue;

namespace {

// Digits only: the party mode's code field takes nothing else, so a code with a letter could
// never be typed to join.
constexpr std::string_view kCodeAlphabet = "0123456789";
constexpr std::string_view kIdAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
// The two sides a CPOS may name. closeQuestion compares them with a question's answer as plain
// text, so the decks' answers have to be spelled the same way.
constexpr const char* kYes = "YEVO";
constexpr const char* kNo = "QUIB";
// The grid of standing places on each side of the track, as the clients' rooms lay it out.
constexpr int32_t kGridRows = 6, kGridColumns = 2;
// The toasts' connection states.
constexpr int32_t kDropped = 100, kDisconnected = 101, kJoinedBack = 102, kJoined = 103;
constexpr std::string_view kHoldTimer = "hold:";  // + the player; a room's timer is its 4-character code

// 103 counts as lobby although advance has already set started when it enters 103, so code that
// must know whether the game has begun tests started as well.
bool inLobby(int32_t state) { return state == 100 || state == 101 || state == 102 || state == 103 || state == 115; }

// The result object is always present, empty if none is given, while errorCode is sent only with a
// failure and is kUnknown unless the caller names another.
Payload reply(bool success, Payload result = {}, int32_t errorCode = QuizGame::kUnknown) {
  Payload params;
  params.putBool("success", success).putObject("result", std::move(result));
  if (!success) params.putInt("errorCode", errorCode);
  return params;
}

}  // namespace

// One seat in a room, human or bot. A bot exists only here: it has no session, so others see it
// through USER_DATA and never through user variables.
struct QuizGame::Member {
  std::string id;
  bool bot = false;
  std::string profile;
  bool invited = false;
  // The side last written as CPOS, or picked for a bot by closeQuestion. Empty means no side was
  // chosen; it lasts from question to question until startRound clears it.
  std::string cpos;
  std::string gpos;  // the cell it stood in when the last question closed
  // dead means out until the next round or a revive. dropped remembers that the link was reported
  // down, so that holdPlace does not announce the same drop twice.
  bool dead = false, dropped = false;
  bool held = false;  // its place kept while it has no session
  bool back = false;  // taken back by RECONNECT, until its join
  // The score of the last question, of the round and of the whole game. right counts the right
  // answers over the game and becomes experience in endGame.
  int32_t qscore = 0, rscore = 0, gscore = 0, rank = 1, right = 0;
};

// Lives on the heap behind rooms_, so a Room pointer stays valid when other rooms are added or
// erased, and ends when removeMember takes out the last human.
struct QuizGame::Room {
  std::string code;
  int32_t id = 0;
  bool strangers = false;
  int32_t state = 100;
  int64_t stateStartedAt = 0;
  // Set while the state has a timer running and empty while it waits for players or for the admin.
  // lobbyState, roomReply and runTo all tell a countdown from a wait by it.
  std::optional<int64_t> stateEndsAt;
  std::vector<Member> members;  // in joining order; the admin is the earliest human
  std::set<std::string> admitted;  // humans let in by a command, who may be put in the room
  std::string admin;
  // theme is an index drawn below themes when the room is made; nextQuestion uses it to look up
  // how many obstacles that theme has.
  int32_t minPlayers = 2, obstacles = 2, themes = 1, theme = 0;
  int32_t round = 0, question = 0;
  std::string deckId;
  bool deckChosen = false;
  // These point into content_ and are compared by address in nextQuestion, so the decks must not
  // be moved or changed while a room exists.
  std::vector<const QuizQuestion*> asked;
  const QuizQuestion* current = nullptr;
  std::string startedBy;
  int64_t startedAt = 0;
  // started is set when the 102 countdown ends and closes the room to JOIN_ROOM. over is set at
  // the game's end, or when too few members or no questions remain. replaying holds from REPLAY
  // until that next game starts.
  bool started = false, over = false, replaying = false;

  // Gives null for a player not in the room. The pointer goes into the members vector, so it must
  // not be used after a member is added or removed.
  Member* member(const std::string& player) {
    for (Member& m : members)
      if (m.id == player) return &m;
    return nullptr;
  }
  // Bots fill seats but do not keep a room alive: removeMember closes the room when this reaches
  // 0, however many bots remain.
  size_t humans() const {
    return size_t(std::count_if(members.begin(), members.end(), [](const Member& m) { return !m.bot; }));
  }
};

QuizGame::QuizGame(QuizContent content, QuizSettings settings)
    : content_(std::move(content)), settings_(std::move(settings)) {}

QuizGame::~QuizGame() = default;

// A state with no configured time counts as 0 milliseconds.
int32_t QuizGame::millisOf(int32_t state) const {
  auto found = settings_.stateMillis.find(state);
  return found == settings_.stateMillis.end() ? 0 : found->second;
}

// Gives a number from 0 to bound - 1: with bound 7, a draw of 17 gives 3. A bound of 1 or less
// gives 0 without drawing, which also keeps the remainder from dividing by zero.
int32_t QuizGame::below(ZoneApi& api, int32_t bound) {
  return bound <= 1 ? 0 : int32_t(uint32_t(api.random().positiveInt()) % uint32_t(bound));
}

// The draw runs from 0 to 99, so 70 succeeds on 0 to 69, 0 never succeeds and 100 always does.
bool QuizGame::roll(ZoneApi& api, int32_t percent) { return below(api, 100) < percent; }

// ----- requests

void QuizGame::onRequest(ZoneApi& api, const ExtensionCall& call) {
  std::lock_guard lock(mutex_);
  if (auto failure = failures_.find(call.command); failure != failures_.end()) {
    // Copied before the erase, which destroys the entry it is read from. Erasing makes a failure
    // set by failNext apply to one request only; the command's own work is not done for that
    // request.
    const int32_t code = failure->second;
    failures_.erase(failure);
    return api.respond(call.user, call.command, reply(false, {}, code), call.room);
  }
  handle(api, call);
}

// Commands that share a method are told apart by a flag or by call.command. An unknown command is
// still answered, with a failure, so the client is not left waiting.
void QuizGame::handle(ZoneApi& api, const ExtensionCall& call) {
  const std::string& cmd = call.command;
  if (cmd == "SET_PLAYER") return setPlayer(api, call);
  if (cmd == "REFRESH_PLAYER_GAME") return api.respond(call.user, cmd, reply(true, pgame(call.user)));
  if (cmd == "START_MATCH") return startMatch(api, call);
  if (cmd == "END_MATCH") return endMatch(api, call);
  if (cmd == "FETCH_DECKS") return fetchDecks(api, call);
  if (cmd == "USE_REVEAL" || cmd == "USE_REVIVE") return usePowerUp(api, call, cmd == "USE_REVEAL");
  if (cmd == "CREATE_ROOM" || cmd == "STRANGER_MODE") return createRoom(api, call, cmd == "STRANGER_MODE");
  if (cmd == "JOIN_ROOM") return joinRoom(api, call);
  if (cmd == "REPLAY") return replay(api, call);
  if (cmd == "RECONNECT" || cmd == "RECONNECT_INFO") return reconnect(api, call);
  if (cmd == "ROOM_INFO") return roomInfo(api, call);
  if (cmd == "LEAVE_GAME") return leaveGame(api, call);
  api.respond(call.user, cmd, reply(false));
}

// Keeps the profile and the invited flag by player, not by room: admit copies them into the seat,
// so a room joined earlier keeps the values it was given then.
void QuizGame::setPlayer(ZoneApi& api, const ExtensionCall& call) {
  std::string profile = call.params.getUtfString("PROFILE").value_or("");
  // Every member of the player's rooms is sent it: a longer one is refused, the last kept.
  if (profile.size() > kMaxProfileBytes) return api.respond(call.user, call.command, reply(false));
  // Kept as the player gave it: the clients that show it escape it.
  profiles_[call.user] = std::move(profile);
  invited_[call.user] = call.params.getBool("ISINVITED").value_or(false);
  Payload vars;
  vars.putUtfString("PROFILE", profiles_[call.user]).putBool("ISINVITED", invited_[call.user]);
  vars.putBool("ISBOT", false).putObject("PGAME", pgame(call.user));
  api.setUserVariables(call.user, std::move(vars));
  api.respond(call.user, call.command, reply(true, pgame(call.user)));
}

// Draws the questions of a solo match and remembers their ids under the player, for endMatch to
// credit against. A player has one open match, and starting another replaces it.
void QuizGame::startMatch(ZoneApi& api, const ExtensionCall& call) {
  const QuizDeck* deck = content_.deck(call.params.getUtfString("deckId").value_or(""));
  const int32_t count = call.params.getInt("questionCount").value_or(0);
  if (!deck || deck->questions.empty() || count < 1 || count > settings_.maxQuestionsPerMatch ||
      recordOf(call.user).lvl < deck->unlockLvl)
    return api.respond(call.user, call.command, reply(false));
  // Pointers stand in for the questions so that picking and erasing copies nothing. With a deck of
  // 3 and a count of 5, the first three picks differ, then the pool is filled again for the last
  // two.
  std::vector<const QuizQuestion*> pool;
  for (const QuizQuestion& q : deck->questions) pool.push_back(&q);
  Match match{api.random().text(16, kIdAlphabet), {}};
  std::vector<Payload> questions;
  // Without repeats while the deck lasts; a longer match goes round it again.
  for (int32_t i = 0; i < count; ++i) {
    if (pool.empty())
      for (const QuizQuestion& q : deck->questions) pool.push_back(&q);
    const size_t pick = size_t(below(api, int32_t(pool.size())));
    match.questionIds.push_back(pool[pick]->id);
    questions.push_back(questionObject(*pool[pick]));
    pool.erase(pool.begin() + std::ptrdiff_t(pick));
  }
  Payload result;
  result.putUtfString("matchId", match.id).putObjectArray("questions", std::move(questions));
  // Moved only after the id was copied into the reply above.
  matches_[call.user] = std::move(match);
  api.respond(call.user, call.command, reply(true, std::move(result)));
}

// A solo match is credited from its own questions only: an id it did not ask counts for
// nothing, each once, and the client's score is not taken.
void QuizGame::endMatch(ZoneApi& api, const ExtensionCall& call) {
  // Only solo matches are credited here. A party game has been credited by endGame already, so the
  // caller just gets its record back.
  if (!call.params.getBool("isSolo").value_or(false))
    return api.respond(call.user, call.command, reply(true, pgame(call.user)));
  auto open = matches_.find(call.user);
  const std::string matchId = call.params.getUtfString("matchId").value_or("");
  const std::vector<Payload>* seen = call.params.getObjectArray("questionsSeen");
  size_t total = 0;
  int32_t right = 0;
  if (open == matches_.end() && matchId.empty() && !tutored_.contains(call.user)) {
    // The tutorial round: played on the app's own questions, with no match of ours. It is
    // credited once, as a match of its first kTutorialQuestions questions.
    tutored_.insert(call.user);
    for (size_t i = 0; seen && i < seen->size() && i < kTutorialQuestions; ++i, ++total)
      right += (*seen)[i].getInt("answeredType").value_or(0) == 1;
  } else {
    // An empty matchId is taken to mean the open match; one that names another match is refused
    // and leaves the open one as it is.
    if (open == matches_.end() || (!matchId.empty() && matchId != open->second.id))
      return api.respond(call.user, call.command, reply(false, pgame(call.user)));
    // The ids are copied out before the match is erased, since the iterator is dead afterwards.
    // With the match gone, the same matchId sent again is refused instead of credited twice.
    std::set<std::string> asked(open->second.questionIds.begin(), open->second.questionIds.end());
    total = open->second.questionIds.size();
    matches_.erase(open);
    if (seen)
      for (const Payload& q : *seen)
        if (asked.erase(q.getUtfString("questionId").value_or("")) && q.getInt("answeredType").value_or(0) == 1) ++right;
  }
  PlayerGame& record = recordOf(call.user);
  // Half right is enough to win: 3 of 5 gives 6 >= 5 and wins, 2 of 5 gives 4 and does not. The
  // test on total keeps a match without questions from counting as won.
  const bool won = total > 0 && size_t(right) * 2 >= total;
  Payload earned;
  const int32_t xp = right * settings_.xpPerRightAnswer + (won ? settings_.xpPerWin : 0);
  const int32_t coins = won ? settings_.coinsPerWin : 0;
  const int32_t score = right * settings_.questionPoints;
  earned.putInt("coins", coins).putInt("gems", 0).putInt("xp", xp).putInt("score", score).putInt("crowns", 0).putInt("revealCount", 0);
  record.games += 1;
  record.wins += won ? 1 : 0;
  record.xp += xp;
  record.coins += coins;
  record.score += score;
  // Has to follow the new xp, from which the level is worked out, and come before pushPgame, so
  // that the pushed record carries the new level and its rewards.
  raiseLevel(record);
  record.earnings = std::move(earned);
  if (ledger_) ledger_->Credit(kGameId, call.user, score, won);
  pushPgame(api, call.user);
  api.respond(call.user, call.command, reply(true, pgame(call.user)));
}

// The player's level is handed to deckObject with each deck, so the listing is made for the one
// who asks. Asking also creates the record of a player not seen before.
void QuizGame::fetchDecks(ZoneApi& api, const ExtensionCall& call) {
  const int32_t level = recordOf(call.user).lvl;
  std::vector<Payload> decks, categories;
  for (const QuizDeck& deck : content_.decks) decks.push_back(deckObject(deck, level));
  for (const QuizCategory& category : content_.categories) {
    Payload object;
    object.putUtfString("name", category.name).putUtfString("id", category.id).putUtfString("color", category.color);
    object.putUtfStringArray("deckIds", category.deckIds);
    categories.push_back(std::move(object));
  }
  Payload result;
  result.putObjectArray("decks", std::move(decks)).putObjectArray("categories", std::move(categories));
  api.respond(call.user, call.command, reply(true, std::move(result)));
}

// Spent from the record, never on the client's word: a reveal takes a token, or its price
// in coins when none is left; a revive takes its price in gems and brings a runner that is
// out back for the round.
void QuizGame::usePowerUp(ZoneApi& api, const ExtensionCall& call, bool reveal) {
  Room* room = roomWith(call.user);
  Member* me = room ? room->member(call.user) : nullptr;
  PlayerGame& record = recordOf(call.user);
  // Also guards the pointers: where running is true the room was found, and me with it, since
  // roomWith only returns a room that has the player. Both branches return early when it is false.
  const bool running = room && !inLobby(room->state) && !room->over;
  if (reveal) {
    if (!running || (record.revealCount < 1 && record.coins < settings_.revealCost))
      return api.respond(call.user, call.command, reply(false, pgame(call.user)));
    // A token goes before coins. With 1 token and enough coins the first reveal costs the token
    // and the second the coins; the check above made sure one of the two is there.
    if (record.revealCount > 0) record.revealCount -= 1;
    else record.coins -= settings_.revealCost;
    record.revealUsed += 1;
  } else {
    if (!running || !me->dead || record.gems < settings_.reviveCost)
      return api.respond(call.user, call.command, reply(false, pgame(call.user)));
    record.gems -= settings_.reviveCost;
    record.reviveUsed += 1;
    me->dead = false;
    // The revived state goes out twice: to the player's own variables and in the room's USER_DATA,
    // which enter keeps in step in the same way.
    api.setUserVariables(call.user, Payload().putBool("ISDEAD", false));
    api.setRoomVariables(room->code, Payload().putObject("USER_DATA", userData(*room)));
  }
  pushPgame(api, call.user);
  api.respond(call.user, call.command, reply(true, pgame(call.user)));
  api.respondToRoom(room->code, reveal ? "REVEAL_USED" : "REVIVE_USED",
                    reply(true, Payload().putUtfString("player", call.user)));
}

// Leaving first may close the caller's old room, which then no longer counts against the zone's
// limit below. For strangers, the search does not stop at the first fit, so the newest open room
// with a free seat is taken.
void QuizGame::createRoom(ZoneApi& api, const ExtensionCall& call, bool strangers) {
  leaveOld(api, call.user);
  Room* room = nullptr;
  if (strangers)
    for (auto& open : rooms_)
      if (open->strangers && !open->started && int32_t(open->members.size()) < settings_.maxPlayers) room = open.get();
  // The server makes no more rooms than its zone holds, the lobby among them.
  if (!room && rooms_.size() + 1 >= ZoneRoomServer::kMaxRoomsPerZone) return api.respond(call.user, call.command, reply(false));
  if (!room) room = &makeRoom(api, call.user, strangers, call.params);
  admit(api, *room, call.user);
  api.respond(call.user, call.command, reply(true, roomReply(*room)));
}

// Both ways of asking about a room by its code spend from the same per-player quota. A player who
// is out of it gets null, and so the same reply as for a code that no room has.
QuizGame::Room* QuizGame::roomLookedUp(const ExtensionCall& call) {
  if (!codeLookups_.Take(call.user, CallerQuota::Clock::now())) return nullptr;
  return roomNamed(call.params.getUtfString("roomCode").value_or(""));
}

// The old room is left only once the new one is known to take the player, so a refused code costs
// nothing. A strangers' room is reported as not existing, and a member who asks again gets the
// reply without a second seat.
void QuizGame::joinRoom(ZoneApi& api, const ExtensionCall& call) {
  Room* room = roomLookedUp(call);
  if (!room || room->strangers) return api.respond(call.user, call.command, reply(false, {}, kRoomDoesNotExist));
  if (!room->member(call.user)) {
    if (room->started) return api.respond(call.user, call.command, reply(false, {}, kRoomGameStarted));
    if (int32_t(room->members.size()) >= settings_.maxPlayers)
      return api.respond(call.user, call.command, reply(false, {}, kRoomFull));
    leaveOld(api, call.user);
    admit(api, *room, call.user);
  }
  api.respond(call.user, call.command, reply(true, roomReply(*room)));
}

// After a game: the same room opens its lobby again, with the one who asked as its admin. A
// member asking while that lobby waits joins it as it stands.
void QuizGame::replay(ZoneApi& api, const ExtensionCall& call) {
  Room* room = roomNamed(call.room);
  if (!room || !room->member(call.user)) return api.respond(call.user, call.command, reply(false, {}, kRoomDoesNotExist), call.room);
  // Must be tested before over: the first member's REPLAY has cleared over already, so a second
  // member asking would otherwise be told that the game has started.
  if (room->replaying && !room->started) return api.respond(call.user, call.command, reply(true, roomReply(*room)), call.room);
  if (!room->over) return api.respond(call.user, call.command, reply(false, {}, kRoomGameStarted), call.room);
  room->over = room->started = false;
  room->replaying = true;
  room->startedBy.clear();
  room->round = room->question = 0;
  room->asked.clear();
  room->admin = call.user;
  // Each seat keeps who sits in it and loses everything of the last game, by starting from a fresh
  // Member and copying over only id, bot, profile and invited.
  for (Member& m : room->members) {
    Member fresh;
    fresh.id = m.id, fresh.bot = m.bot, fresh.profile = m.profile, fresh.invited = m.invited;
    m = std::move(fresh);
  }
  // Members are still seated from the last game, so the lobby may open at 101 straight away: with
  // a minimum of 2 and three seated it does, with one seated it waits at 100.
  enter(api, *room, int32_t(room->members.size()) >= room->minPlayers ? 101 : 100,
        Payload().putBool("RLOBBY", true).putUtfString("RADMIN", call.user).putUtfString("DADMIN", room->admin));
  api.respond(call.user, call.command, reply(true, roomReply(*room)), call.room);
}

// RECONNECT names the room by id, RECONNECT_INFO asks from inside it; either way only a
// member of that room reads it, and one whose link came back is put in it again.
void QuizGame::reconnect(ZoneApi& api, const ExtensionCall& call) {
  Room* room = nullptr;
  if (call.command == "RECONNECT") {
    const int32_t id = call.params.getInt("roomId").value_or(-1);
    for (auto& r : rooms_)
      if (r->id == id) room = r.get();
  } else {
    room = roomNamed(call.room);
  }
  if (!room || !room->member(call.user)) return api.respond(call.user, call.command, reply(false, {}, kRoomDoesNotExist), call.room);
  Member& member = *room->member(call.user);
  // The hold timer is stopped first, or it would still be running for a player who is back. back
  // then tells onUserJoined that the coming join is a return, not a newcomer.
  if (member.held) {
    api.cancelTimer(std::string(kHoldTimer) + call.user);
    member.held = false, member.back = true;
  }
  member.dropped = false;
  if (call.command == "RECONNECT") api.joinRoom(call.user, room->code);
  Payload result;
  // The elapsed time lets a returning client place itself within the running state: one that
  // started 4000 ms ago is reported as 4000, whatever its full length.
  result.putInt("gameState", room->state).putLong("timeElapsedInMs", ServerClock::unixMillis() - room->stateStartedAt);
  api.respond(call.user, call.command, reply(true, std::move(result)), call.room);
}

// Needs no membership: a code that names a room is enough, within the lookup quota. It changes
// nothing in the room.
void QuizGame::roomInfo(ZoneApi& api, const ExtensionCall& call) {
  Room* room = roomLookedUp(call);
  if (!room) return api.respond(call.user, call.command, reply(false, {}, kRoomDoesNotExist));
  Payload result;
  result.putInt("state", room->state).putBool("isStarted", room->started);
  // A room still waiting names the admin who will start it.
  result.putUtfString("startedBy", room->startedBy.empty() ? room->admin : room->startedBy).putLong("startedAt", room->startedAt);
  api.respond(call.user, call.command, reply(true, std::move(result)));
}

void QuizGame::leaveGame(ZoneApi& api, const ExtensionCall& call) {
  leaveOld(api, call.user);
  api.respond(call.user, call.command, reply(true));
}

// A player is in one game room at a time; the one it leaves may go with it.
void QuizGame::leaveOld(ZoneApi& api, const std::string& player) {
  if (Room* room = roomWith(player)) {
    // Copied because removeMember destroys the room when the player was its last human, and the
    // code is still needed for the call after it.
    const std::string code = room->code;
    removeMember(api, *room, player);
    api.leaveRoom(player, code);
  }
}

// ----- rooms and members

QuizGame::Room* QuizGame::roomNamed(const std::string& code) {
  for (auto& room : rooms_)
    if (room->code == code) return room.get();
  return nullptr;
}

// One match is enough because the create and join commands call leaveOld before they seat a player
// anywhere else.
QuizGame::Room* QuizGame::roomWith(const std::string& player) {
  for (auto& room : rooms_)
    if (room->member(player)) return room.get();
  return nullptr;
}

QuizGame::Room& QuizGame::makeRoom(ZoneApi& api, const std::string& admin, bool strangers, const Payload& params) {
  auto room = std::make_unique<Room>();
  // Draws again until no open room has the code, since rooms and their timers are found by it.
  do room->code = api.random().text(kRoomCodeLength, kCodeAlphabet);
  while (roomNamed(room->code));
  room->id = nextRoomId_++;
  room->strangers = strangers;
  room->admin = admin;
  room->minPlayers = settings_.minPlayers;
  // A missing value gives the default and a given one is held to 1 to 100: 0 becomes 1 and 500
  // becomes 100. The lower bound also keeps below from being asked for an empty range.
  room->obstacles = std::clamp(params.getInt("TOBS").value_or(2), 1, 100);
  room->themes = std::clamp(params.getInt("TTHEMES").value_or(1), 1, 100);
  room->stateStartedAt = ServerClock::unixMillis();
  if (!content_.decks.empty()) room->deckId = content_.decks[size_t(below(api, int32_t(content_.decks.size())))].id;
  // Bots are seated before the creator and count towards minPlayers and maxPlayers like anyone
  // else. With a minimum of 4 and three bots, the first human is enough to begin.
  for (int32_t i = 0; strangers && i < settings_.strangerBots; ++i) {
    Member bot;
    bot.bot = true;
    bot.id = "bot-" + api.random().text(8, kIdAlphabet);
    bot.profile = R"({"ID":")" + bot.id + R"(","Name":"Bot )" + std::to_string(i + 1) + R"("})";
    room->members.push_back(std::move(bot));
  }
  Payload times;
  for (const auto& [state, millis] : settings_.stateMillis) times.putInt(std::to_string(state), millis);
  Payload vars;
  vars.putUtfString("RMID", std::to_string(room->id)).putInt("MINP", room->minPlayers).putInt("MAXP", settings_.maxPlayers);
  vars.putInt("TR", settings_.rounds).putInt("TQPR", settings_.questionsPerRound).putInt("QDS", settings_.questionSeconds);
  room->theme = below(api, room->themes);
  vars.putInt("TOBS", room->obstacles).putInt("TTHEMES", room->themes).putInt("THEME", room->theme);
  vars.putObject("TTIMES", std::move(times)).putInt("RNDX", 1).putInt("QUESX", 1);
  // Has to agree with the state a new Room starts in, because no enter has run yet to publish it.
  vars.putUtfString("DADMIN", admin).putInt("GS", 100);
  if (const QuizDeck* deck = content_.deck(room->deckId))
    vars.putUtfString("CDNAME", deck->name).putObject("CDECK", deckObject(*deck, 1));
  api.createRoom({.name = room->code, .group = kRoomGroup, .maxUsers = settings_.maxPlayers, .isGame = true,
                  .variables = std::move(vars)});
  rooms_.push_back(std::move(room));
  return *rooms_.back();
}

// The seat is kept from the command on, so the player counts before the join arrives.
void QuizGame::admit(ZoneApi& api, Room& room, const std::string& player) {
  room.admitted.insert(player);
  Member m;
  m.id = player;
  // A player who never sent SET_PLAYER is seated with an empty profile and as not invited, since
  // the lookup creates the missing entry.
  m.profile = profiles_[player];
  m.invited = invited_[player];
  room.members.push_back(std::move(m));
  api.joinRoom(player, room.code);
}

void QuizGame::onUserJoined(ZoneApi& api, const std::string& user, const std::string& room) {
  std::lock_guard lock(mutex_);
  Room* found = roomNamed(room);
  if (!found) return;
  // A client that joins by itself, past the commands' checks, is put out again.
  if (!found->admitted.count(user) || !found->member(user)) return api.leaveRoom(user, room);
  Member& member = *found->member(user);
  // The flag is read and cleared in one step, so that only the first join after a RECONNECT is
  // announced as a return.
  if (std::exchange(member.back, false)) {
    toast(api, *found, user, kJoinedBack, "{player} is back");
    return inLobby(found->state) ? lobbyState(api, *found) : enter(api, *found, found->state);
  }
  // The room's USER_DATA names the newcomer before the room hears of the join: a client reads
  // the room's users again on its own join, and finds everyone there, the bots among them.
  if (inLobby(found->state)) lobbyState(api, *found);
  else enter(api, *found, found->state);
  toast(api, *found, user, kJoined, "{player} has joined");
}

// A player removed by a command is out of members before its leave arrives, so it is ignored here.
// A leave caused by a lost link during a running game keeps the seat; in a lobby or after the game
// the seat is given up.
void QuizGame::onUserLeft(ZoneApi& api, const std::string& user, const std::string& room) {
  std::lock_guard lock(mutex_);
  Room* found = roomNamed(room);
  if (!found || !found->member(user)) return;
  if (linkEnded_.count(user) && found->started && !found->over) return holdPlace(api, *found, user);
  removeMember(api, *found, user);
}

// Has to arrive before onUserLeft for the same player, since the mark made here is what lets that
// method tell a lost link from leaving on purpose.
void QuizGame::onUserLinkEnded(ZoneApi&, const std::string& user) {
  std::lock_guard lock(mutex_);
  linkEnded_.insert(user);
}

void QuizGame::onUserGone(ZoneApi& api, const std::string& user) {
  std::lock_guard lock(mutex_);
  linkEnded_.erase(user);
  // A held seat outlives the session: it stays until RECONNECT takes it back or the hold timer
  // removes it. A seat that is not held goes now.
  if (Room* room = roomWith(user); room && !room->member(user)->held) removeMember(api, *room, user);
  matches_.erase(user);
}

// The member stays in the list with its scores and goes on counting as a player and as a human, so
// the room does not end while the hold timer runs. dropped may be set already, in which case the
// toast has been sent.
void QuizGame::holdPlace(ZoneApi& api, Room& room, const std::string& player) {
  Member& member = *room.member(player);
  member.held = true;
  if (!std::exchange(member.dropped, true)) toast(api, room, player, kDropped, "{player} dropped");
  api.startTimer(std::string(kHoldTimer) + player, settings_.seatHoldMillis);
}

// Only marks and announces the drop: the seat stays, and the game does not pause for it.
void QuizGame::onUserDropped(ZoneApi& api, const std::string& user) {
  std::lock_guard lock(mutex_);
  if (Room* room = roomWith(user)) {
    room->member(user)->dropped = true;
    toast(api, *room, user, kDropped, "{player} dropped");
  }
}

void QuizGame::onUserResumed(ZoneApi& api, const std::string& user) {
  std::lock_guard lock(mutex_);
  if (Room* room = roomWith(user)) {
    room->member(user)->dropped = false;
    toast(api, *room, user, kJoinedBack, "{player} is back");
  }
}

// The player must be a member. player is read again after the erase, so it must not refer to the
// removed Member's own id. The room may be destroyed before this returns; a caller must not touch
// it afterwards.
void QuizGame::removeMember(ZoneApi& api, Room& room, const std::string& player) {
  if (room.member(player)->held) api.cancelTimer(std::string(kHoldTimer) + player);
  std::erase_if(room.members, [&](const Member& m) { return m.id == player; });
  room.admitted.erase(player);
  toast(api, room, player, kDisconnected, "{player} has left");
  if (room.humans() == 0) {
    // The timer goes before the room, and the erase comes last because room refers to the object
    // that it destroys.
    api.cancelTimer(room.code);
    api.removeRoom(room.code);
    std::erase_if(rooms_, [&](const std::unique_ptr<Room>& r) { return r.get() == &room; });
    return;
  }
  Payload extra;
  if (room.admin == player) {
    // Members stand in joining order, so the first one who is not a bot is the longest seated
    // human. There is one, because the return above has dealt with a room without humans.
    for (const Member& m : room.members)
      if (!m.bot) {
        room.admin = m.id;
        break;
      }
    extra.putUtfString("DADMIN", room.admin);
  }
  // A finished room keeps its end state however few remain; entering the same state just sends the
  // shorter member list.
  if (room.over) return enter(api, room, room.state, std::move(extra));
  // started sorts out 103, which inLobby accepts: there the game has begun, so a departure goes on
  // to the head count test below and may end it.
  if (inLobby(room.state) && !room.started) return lobbyState(api, room);
  // Bots count here too. With a minimum of 2, a human left with one bot plays on, while a human
  // left alone ends the game in 116.
  if (int32_t(room.members.size()) < room.minPlayers) {
    room.over = true;
    api.cancelTimer(room.code);
    return enter(api, room, 116, std::move(extra));
  }
  enter(api, room, room.state, std::move(extra));
}

// 100 and 101 follow the head count until the game starts; a strangers' room starts itself.
void QuizGame::lobbyState(ZoneApi& api, Room& room) {
  if (room.state == 102 || room.state == 103) return enter(api, room, room.state);
  const int32_t state = int32_t(room.members.size()) >= room.minPlayers ? 101 : 100;
  // Keeps a running countdown as it is: a third player joining a strangers' room at 101 must not
  // start the wait over for the two already there.
  if (state == room.state && room.stateEndsAt) return enter(api, room, state);  // USER_DATA only
  enter(api, room, state);
  if (state == 101 && room.strangers) {
    // Set after enter, which clears the end on a change of state. If members leave and the count
    // falls below the minimum, the branch below stops this countdown again.
    room.stateEndsAt = ServerClock::unixMillis() + millisOf(101);
    api.startTimer(room.code, millisOf(101));
  } else if (state == 100) {
    room.stateEndsAt.reset();
    api.cancelTimer(room.code);
  }
}

// ----- the script

void QuizGame::enter(ZoneApi& api, Room& room, int32_t state, Payload extra) {
  // A state that runs its time out sets its end after this; one that waits has none.
  if (state != room.state) room.stateStartedAt = ServerClock::unixMillis(), room.stateEndsAt.reset();
  room.state = state;
  Payload vars = std::move(extra);
  vars.putInt("GS", state).putObject("USER_DATA", userData(room));
  logState(room.code + ": GS=" + std::to_string(state) + " RNDX=" + std::to_string(room.round) +
           " QUESX=" + std::to_string(room.question) + " " + std::to_string(ServerClock::unixMillis()));
  // Each human gets its own figures as user variables before the room gets GS. Bots are skipped
  // because they have no user to set them on; theirs travel in USER_DATA.
  for (const Member& m : room.members) {
    if (m.bot) continue;
    Payload mine;
    mine.putBool("ISDEAD", m.dead).putInt("QSCORE", m.qscore).putInt("RSCORE", m.rscore);
    mine.putInt("GSCORE", m.gscore).putInt("CRANK", m.rank);
    if (!m.gpos.empty()) mine.putUtfString("GPOS", m.gpos);
    api.setUserVariables(m.id, std::move(mine));
  }
  api.setRoomVariables(room.code, std::move(vars));
}

// The timer of a room is its code: the state it is in has run its time.
void QuizGame::onTimer(ZoneApi& api, const std::string& name) {
  std::lock_guard lock(mutex_);
  // A room code is made of digits only, so it cannot be mistaken for the hold prefix. The held
  // test covers a player who has come back in the meantime.
  if (name.starts_with(kHoldTimer)) {
    const std::string player = name.substr(kHoldTimer.size());
    if (Room* room = roomWith(player); room && room->member(player)->held) removeMember(api, *room, player);
    return;
  }
  if (Room* room = roomNamed(name)) {
    // The time is used up, so the end is cleared before advance; whatever follows sets a new one
    // only if it is timed.
    room->stateEndsAt.reset();
    advance(api, *room);
  }
}

void QuizGame::advance(ZoneApi& api, Room& room) {
  // Enters a timed state and arms its end. The end is set after enter because enter clears it, and
  // it is set together with the timer so that the two agree.
  auto next = [&](int32_t state, Payload extra = {}) {
    enter(api, room, state, std::move(extra));
    room.stateEndsAt = ServerClock::unixMillis() + millisOf(state);
    api.startTimer(room.code, millisOf(state));
  };
  switch (room.state) {
    case 101:  // a strangers' room, whose admin is the server
      room.startedBy = room.admin;
      return next(102);
    case 102:
      // Set at the end of 102, not at its start: until then JOIN_ROOM still seats players, and a
      // departure is treated as one from a lobby.
      room.started = true;
      room.startedAt = ServerClock::unixMillis();
      // The admin's own write of 102 has filled this in already; otherwise the current admin
      // stands for the starter.
      if (room.startedBy.empty()) room.startedBy = room.admin;
      if (room.replaying) {  // the replay's game has started
        room.replaying = false;
        return next(103, Payload().putBool("RLOBBY", false));
      }
      return next(103);
    case 103:
      return next(113);
    case 113:
      return startRound(api, room);
    case 104:
    case 107:
      // question counts those asked in this round. With 3 to a round, the third one's 107 finds 3
      // >= 3 and leads to 117, while the first two go back to a question. 104 opens the round, so
      // it always goes on to one.
      if (room.state == 107 && room.question >= settings_.questionsPerRound) return next(117);
      return nextQuestion(api, room);
    case 114:
      return next(105);
    case 105:
      return closeQuestion(api, room);
    case 106:
      return next(107);
    case 117:
      return next(108);
    case 108:
      return next(112);  // the scores so far, then the round's counted in
    case 112:
      return next(109);
    case 109:
      // round was raised when this round started, so with 2 rounds the game ends after the second.
      // Before that, only a room that is not for strangers stops at 110 to let its admin choose a
      // deck.
      if (room.round >= settings_.rounds) return endGame(api, room);
      if (!room.strangers) {
        // Cleared so that each round needs a fresh choice: acceptsRoomVariable refuses the admin's
        // 113 until a deck has been written. No timer is started, so 110 lasts until then.
        room.deckChosen = false;
        enter(api, room, 110);  // the admin's deck, then its 113
        return;
      }
      return next(113);
    default:
      return;
  }
}

void QuizGame::startRound(ZoneApi& api, Room& room) {
  room.round += 1;
  room.question = 0;
  // A round starts with every runner back at the start, on no side.
  for (Member& m : room.members) m.dead = false, m.rscore = m.qscore = 0, m.cpos.clear(), m.gpos.clear();
  // QUESX is announced as 1 although question is still 0; nextQuestion raises it to 1 when the
  // first question opens.
  enter(api, room, 104, Payload().putInt("RNDX", room.round).putInt("QUESX", 1));
  room.stateEndsAt = ServerClock::unixMillis() + millisOf(104);
  api.startTimer(room.code, millisOf(104));
}

void QuizGame::nextQuestion(ZoneApi& api, Room& room) {
  const QuizDeck* deck = content_.deck(room.deckId);
  // Without a usable deck the game ends in 116 instead of drawing from an empty list. A room made
  // when there were no decks has an empty deckId.
  if (!deck || deck->questions.empty()) {
    room.over = true;
    return enter(api, room, 116);
  }
  // asked runs over the whole game, so a question does not come back in a later round while the
  // deck still has new ones. Once all have been asked, every draw is from the full deck.
  std::vector<const QuizQuestion*> fresh;
  for (const QuizQuestion& q : deck->questions)
    if (std::find(room.asked.begin(), room.asked.end(), &q) == room.asked.end()) fresh.push_back(&q);
  if (fresh.empty())
    for (const QuizQuestion& q : deck->questions) fresh.push_back(&q);
  room.current = fresh[size_t(below(api, int32_t(fresh.size())))];
  room.asked.push_back(room.current);
  room.question += 1;
  for (Member& m : room.members) m.qscore = 0;
  Payload vars;
  vars.putUtfString("CQUES", room.current->question).putUtfString("CTRIVIA", room.current->trivia);
  // The obstacle is one of the room's theme: the creator's TOBS counted its own track's, which
  // the THEME drawn since may not be.
  const std::vector<int32_t>& known = settings_.themeObstacles;
  // With themeObstacles of 3 and 5, theme 1 gives OBSX from 0 to 4; theme 2 is not in the list and
  // falls back to the room's own count. The lower limit of 1 below turns a count of 0 into OBSX 0.
  const int32_t obstacles = size_t(room.theme) < known.size() ? known[size_t(room.theme)] : room.obstacles;
  vars.putUtfString("CANSWER", room.current->answer).putInt("OBSX", below(api, std::max(obstacles, 1)));
  vars.putInt("QUESX", room.question).putInt("RNDX", room.round);
  enter(api, room, 114, std::move(vars));
  room.stateEndsAt = ServerClock::unixMillis() + millisOf(114);
  api.startTimer(room.code, millisOf(114));
}

// Whoever stands on the wrong side when the question closes, or on none, is out for the
// round; the bots choose now, from the zone's source.
void QuizGame::closeQuestion(ZoneApi& api, Room& room) {
  const std::string right = room.current ? room.current->answer : kYes;
  const std::string wrong = right == kYes ? kNo : kYes;
  int32_t taken[2] = {0, 0};  // the cells handed out on the yes side and on the no side
  for (Member& m : room.members) {
    // The bots' choice is made before the judging below, which then treats them like the humans. A
    // dead bot draws nothing.
    if (m.bot && !m.dead) m.cpos = roll(api, settings_.botRightPercent) ? right : wrong;
    if (m.dead) continue;
    // Where it stands (GPOS): a cell of its side, two to a row in joining order; one who chose
    // no side is put in the obstacle's lane, the wrong answer's, where the obstacle takes it.
    const bool yes = (m.cpos.empty() ? wrong : m.cpos) == kYes;
    // Cells are counted separately for each side. The third runner on the yes side gets cell 2, so
    // row 2, column 1, and GPOS L21. The thirteenth has cell 12, past the last row, and starts
    // again at L11.
    const int32_t cell = taken[yes ? 0 : 1]++;
    m.gpos = std::string(1, yes ? 'L' : 'R') + char('1' + (cell / kGridColumns) % kGridRows) + char('1' + cell % kGridColumns);
    if (m.cpos == right) {
      m.qscore = settings_.questionPoints;
      m.rscore += m.qscore;
      m.gscore += m.qscore;
      m.right += 1;
    } else {
      m.dead = true;
    }
  }
  // Needs its own pass, because a rank depends on all the new scores. It is one more than the
  // number of better scores: 300, 200, 200 and 100 rank 1, 2, 2 and 4.
  for (Member& m : room.members)
    m.rank = 1 + int32_t(std::count_if(room.members.begin(), room.members.end(),
                                       [&](const Member& o) { return o.gscore > m.gscore; }));
  enter(api, room, 106);
  room.stateEndsAt = ServerClock::unixMillis() + millisOf(106);
  api.startTimer(room.code, millisOf(106));
}

// The game's end credits every player who stayed: a game played, the win for the best
// score, the experience of its right answers.
void QuizGame::endGame(ZoneApi& api, Room& room) {
  room.over = true;
  // Bots are included, so a bot with the top score leaves the humans without a win.
  int32_t best = 0;
  for (const Member& m : room.members) best = std::max(best, m.gscore);
  std::vector<std::string> winners, everyone;
  for (const Member& m : room.members) {
    everyone.push_back(m.id);
    if (m.gscore == best) winners.push_back(m.id);
    if (m.bot) continue;
    PlayerGame& record = recordOf(m.id);
    // Everyone who ties for the best score wins, but a best of 0 gives nobody a win.
    const bool won = m.gscore == best && best > 0;
    const int32_t xp = m.right * settings_.xpPerRightAnswer + (won ? settings_.xpPerWin : 0);
    record.games += 1;
    record.wins += won ? 1 : 0;
    record.xp += xp;
    record.score += m.gscore;
    record.coins += won ? settings_.coinsPerWin : 0;
    record.crowns += won ? 1 : 0;
    raiseLevel(record);
    Payload earned;
    earned.putInt("coins", won ? settings_.coinsPerWin : 0).putInt("gems", 0).putInt("xp", xp);
    earned.putInt("score", m.gscore).putInt("crowns", won ? 1 : 0).putInt("revealCount", 0);
    record.earnings = std::move(earned);
    // The ledger is optional, so it is tested first. It gets the same score and win that went into
    // the record.
    if (ledger_) ledger_->Credit(kGameId, m.id, m.gscore, won);
    pushPgame(api, m.id);
  }
  Payload top;
  // The top scorers are the deck's masters (the client's highlight kind 6).
  top.putInt("hlType", 6).putUtfStringArray("forPlayers", everyone).putUtfStringArray("hlPlayers", winners);
  top.putUtfString("forDeck", content_.deck(room.deckId) ? content_.deck(room.deckId)->name : "");
  top.putUtfString("hlTitle", "Masters of {deck}").putUtfString("hlMessage", "{player} scored " + std::to_string(best));
  // 111 has no timer, and over is set, so the room stays here until a member asks for REPLAY or
  // the last human leaves.
  enter(api, room, 111, Payload().putObjectArray("GHIGHS", {std::move(top)}));
}

// ----- client writes

bool QuizGame::acceptsRoomVariable(const std::string& user, const std::string& room, const std::string& name,
                                   const PayloadValue& value) {
  std::lock_guard lock(mutex_);
  Room* found = roomNamed(room);
  if (!found || found->admin != user) return false;
  if (name == "GS") {
    const int32_t* state = value.getIf<int32_t>();
    if (!state) return false;
    // The admin can make just two moves: start the countdown once enough players are in, or go on
    // after choosing the round's deck. Every other state change is the server's own.
    return (*state == 102 && found->state == 101) ||
           (*state == 113 && found->state == 110 && found->deckChosen);
  }
  if (name == "CDNAME") {
    const std::string* deck = value.getIf<std::string>();
    return deck && content_.deckNamed(*deck) && (found->state == 110 || inLobby(found->state)) &&
           recordOf(user).lvl >= content_.deckNamed(*deck)->unlockLvl;
  }
  if (name == "MINP") {
    const int32_t* count = value.getIf<int32_t>();
    // The maximum is the configured room size, so the admin cannot ask for more players than the
    // room can hold.
    return count && *count >= 2 && *count <= settings_.maxPlayers && !found->started;
  }
  return false;
}

// Looks at the value only, so it needs no lock; whether a CPOS counts is decided when it has been
// written.
bool QuizGame::acceptsUserVariable(const std::string&, const std::string& name, const PayloadValue& value) {
  if (name == "CPOS") {
    const std::string* side = value.getIf<std::string>();
    return side && (*side == kYes || *side == kNo);
  }
  // getIf gives a pointer, so this asks whether the value is a bool at all: an ISBG of false is
  // accepted as well.
  return name == "ISBG" && value.getIf<bool>();
}

void QuizGame::onRoomVariablesWritten(ZoneApi& api, const std::string& user, const std::string& room,
                                      const Payload& changed) {
  std::lock_guard lock(mutex_);
  Room* found = roomNamed(room);
  if (!found) return;
  if (std::optional<std::string> deck = changed.getUtfString("CDNAME")) {
    // Used without a null test because acceptsRoomVariable lets a CDNAME through only if deckNamed
    // finds it.
    const QuizDeck* chosen = content_.deckNamed(*deck);
    found->deckId = chosen->id;
    found->deckChosen = true;
    api.setRoomVariables(room, Payload().putObject("CDECK", deckObject(*chosen, recordOf(user).lvl)));
  }
  if (std::optional<int32_t> min = changed.getInt("MINP")) {
    found->minPlayers = *min;
    // A new minimum can move the lobby at once: with four seated, raising it to 5 takes 101 back
    // to 100, and lowering it again returns to 101.
    lobbyState(api, *found);
  }
  if (std::optional<int32_t> state = changed.getInt("GS")) {
    // Does not go through enter, since the admin's own write has already set GS on the room. What
    // enter and its callers would do for the clock, the log and the timer is therefore done here.
    found->state = *state;
    found->stateStartedAt = ServerClock::unixMillis();
    logState(room + ": GS=" + std::to_string(*state) + " by the admin " + std::to_string(ServerClock::unixMillis()));
    if (*state == 102) found->startedBy = user;
    found->stateEndsAt = ServerClock::unixMillis() + millisOf(*state);
    api.startTimer(room, millisOf(*state));
  }
}

void QuizGame::onUserVariablesWritten(ZoneApi& api, const std::string& user, const Payload& changed) {
  std::lock_guard lock(mutex_);
  // The clients' keep-alive is their write of ISBG; the answer tells them the link holds.
  if (changed.contains("ISBG")) api.respond(user, "PONG", {});
  std::optional<std::string> side = changed.getUtfString("CPOS");
  // The room is looked up only when a side was written. Storing it is all that happens now;
  // closeQuestion judges the last side written before the question closes.
  Room* room = side ? roomWith(user) : nullptr;
  // An answer counts while the question is open, and only then.
  if (room && (room->state == 114 || room->state == 105)) room->member(user)->cpos = *side;
}

// ----- records and replies

namespace {

// The record field that a currency or item id stands for, or null for an unknown one. Pay refuses
// a purchase on null, but passes over a reward.
int32_t* Balance(PlayerGame& record, const std::string& currency) {
  if (currency == "coins") return &record.coins;
  if (currency == "gems") return &record.gems;
  if (currency == "reveals") return &record.revealCount;
  return nullptr;
}

}  // namespace

// Checks the currency and the balance before it changes anything, so a refused purchase leaves the
// record as it was. Rewards are added in 64 bits first, so a balance near the top of its range
// does not overflow in the sum.
api::ErrorCode QuizGame::Pay(const std::string& player, const std::string& currency, int64_t total,
                             const std::vector<api::Reward>& rewards) {
  std::lock_guard lock(mutex_);
  PlayerGame& record = recordOf(player);
  int32_t* held = Balance(record, currency);
  if (!held) return api::PURCHASE_MAKE_PURCHASE_INVALID_COST;
  if (*held < total) return api::PURCHASE_MAKE_PURCHASE_INSUFFICIENT_CURRENCY;
  *held = saturatingInt32(*held - total);
  for (const api::Reward& reward : rewards)
    if (int32_t* granted = Balance(record, reward.itemid())) *granted = saturatingInt32(int64_t{*granted} + reward.quantity());
  return api::SUCCESS;
}

// Creates the record on first use, and only then gives the starting balances. A record put in by
// setRecord exists already and is left as it is.
PlayerGame& QuizGame::recordOf(const std::string& player) {
  auto [found, made] = records_.try_emplace(player);
  if (made) {
    found->second.coins = settings_.startCoins;
    found->second.gems = settings_.startGems;
    found->second.revealCount = settings_.startReveals;
  }
  return found->second;
}

void QuizGame::raiseLevel(PlayerGame& record) {
  const int32_t before = record.lvl, span = std::max(1, settings_.xpPerLevel);
  // With 100 xp to a level, 250 xp gives 1 + 2 = level 3. The larger value is kept, so a record
  // set to a higher level than its xp supports does not fall.
  record.lvl = std::max(before, 1 + record.xp / span);
  std::vector<Payload> gained;
  // Every level passed is paid for, not just the last: going from 1 to 3 pays twice and lists
  // both. Level 3 then shows the range 200 to 300.
  for (int32_t level = before + 1; level <= record.lvl; ++level) {
    record.coins += settings_.levelUpCoins;
    record.gems += settings_.levelUpGems;
    record.revealCount += settings_.levelUpReveals;
    Payload reward;
    reward.putInt("lvl", level).putUtfString("lvlName", "Level " + std::to_string(level));
    reward.putIntArray("xpRange", {(level - 1) * span, level * span});
    reward.putInt("coins", settings_.levelUpCoins).putInt("gems", settings_.levelUpGems).putInt("xp", 0);
    reward.putInt("score", 0).putInt("crowns", 0).putInt("revealCount", settings_.levelUpReveals);
    std::vector<Payload> unlocked;
    for (const QuizDeck& deck : content_.decks)
      if (deck.unlockLvl == level) unlocked.push_back(deckObject(deck, level));
    if (!unlocked.empty()) reward.putObjectArray("decks", std::move(unlocked));
    gained.push_back(std::move(reward));
  }
  // Replaced even when nothing was gained, so the rewards of an earlier match are not shown again.
  record.rewards = std::move(gained);
}

// Builds what the client sees of a record. earnings and rewards are left out until a match has
// been credited, then stay the same in every copy until the next one.
Payload QuizGame::pgame(const std::string& player) {
  const PlayerGame& r = recordOf(player);
  const int32_t span = std::max(1, settings_.xpPerLevel);
  Payload object;
  object.putInt("lvl", r.lvl).putUtfString("lvlName", "Level " + std::to_string(r.lvl));
  object.putIntArray("xpRange", {(r.lvl - 1) * span, r.lvl * span});
  object.putInt("revealUsedCount", r.revealUsed).putInt("revealCost", settings_.revealCost);
  object.putInt("reviveUsedCount", r.reviveUsed).putInt("reviveCost", settings_.reviveCost);
  object.putInt("wins", r.wins).putInt("games", r.games);
  object.putInt("coins", r.coins).putInt("gems", r.gems).putInt("xp", r.xp).putInt("score", r.score);
  object.putInt("crowns", r.crowns).putInt("revealCount", r.revealCount);
  if (r.earnings) object.putObject("earnings", *r.earnings);
  if (r.rewards) object.putObjectArray("rewards", *r.rewards);
  return object;
}

void QuizGame::pushPgame(ZoneApi& api, const std::string& player) {
  api.setUserVariables(player, Payload().putObject("PGAME", pgame(player)));
}

void QuizGame::toast(ZoneApi& api, const Room& room, const std::string& player, int32_t ucs, const std::string& msg) {
  Payload result;
  result.putUtfString("msg", msg).putUtfString("player", player).putInt("ucs", ucs);
  api.respondToRoom(room.code, "TOAST", reply(true, std::move(result)));
}

// Made while the join is still on its way: admit has seated the player, but the state changes only
// in onUserJoined.
Payload QuizGame::roomReply(const Room& room) const {
  // A strangers' room that this join fills starts its countdown to the game as the join lands:
  // that countdown is the wait its lobby shows, not the no-end wait for players it is leaving.
  const bool filled = room.strangers && room.state == 100 && int32_t(room.members.size()) >= room.minPlayers;
  const int32_t state = filled ? 101 : room.state;
  const int64_t elapsed = filled ? 0 : ServerClock::unixMillis() - room.stateStartedAt;
  Payload result;
  result.putUtfString("roomCode", room.code).putInt("roomId", room.id);
  // A room without a running countdown reports 0 as completed, however long it has been open.
  result.putLong("totalWaitTime", millisOf(state)).putLong("waitTimeCompleted", room.stateEndsAt ? elapsed : 0);
  return result;
}

// The whole member list is rebuilt each time, keyed by member id. This is the only place where a
// bot's scores and side reach the clients.
Payload QuizGame::userData(const Room& room) const {
  Payload all;
  for (const Member& m : room.members) {
    Payload one;
    one.putBool("ISBOT", m.bot).putUtfString("PROFILE", m.profile).putBool("ISINVITED", m.invited);
    one.putUtfString("CPOS", m.cpos).putBool("ISDEAD", m.dead).putInt("QSCORE", m.qscore);
    one.putInt("RSCORE", m.rscore).putInt("GSCORE", m.gscore).putInt("CRANK", m.rank);
    if (!m.gpos.empty()) one.putUtfString("GPOS", m.gpos);
    all.putObject(m.id, std::move(one));
  }
  return all;
}

// ----- controls

void QuizGame::runTo(ZoneApi& api, const std::string& room, int32_t state) {
  std::lock_guard lock(mutex_);
  Room* found = roomNamed(room);
  // A waiting state (100, 110, 111, 116) has no end of its own: the script stops there.
  while (found && found->state != state && found->stateEndsAt) {
    found->stateEndsAt.reset();
    api.cancelTimer(room);
    advance(api, *found);
  }
}

// The overload that takes the lock; the one for a room expects it held. A player in no room gets
// the toast alone.
void QuizGame::toast(ZoneApi& api, const std::string& player, int32_t ucs, const std::string& msg) {
  std::lock_guard lock(mutex_);
  if (Room* room = roomWith(player)) return toast(api, *room, player, ucs, msg);
  api.respond(player, "TOAST", reply(true, Payload().putUtfString("msg", msg).putUtfString("player", player).putInt("ucs", ucs)));
}

// Replaces the whole record and sends it to the player, unlike setRecord, which stores it
// silently.
void QuizGame::pgame(ZoneApi& api, const std::string& player, PlayerGame record) {
  std::lock_guard lock(mutex_);
  records_[player] = std::move(record);
  pushPgame(api, player);
}

// Holds one failure per command, so a second call before the command arrives replaces the first.
void QuizGame::failNext(const std::string& command, int32_t errorCode) {
  std::lock_guard lock(mutex_);
  failures_[command] = errorCode;
}

void QuizGame::setRecord(const std::string& player, PlayerGame record) {
  std::lock_guard lock(mutex_);
  records_[player] = std::move(record);
}

// Searches without creating, unlike recordOf, so asking about an unknown player gives nothing and
// leaves no record behind.
std::optional<PlayerGame> QuizGame::record(const std::string& player) const {
  std::lock_guard lock(mutex_);
  auto found = records_.find(player);
  if (found == records_.end()) return std::nullopt;
  return found->second;
}

// Has its own loop because roomWith is not const and cannot be called from here.
std::optional<std::string> QuizGame::roomOf(const std::string& player) const {
  std::lock_guard lock(mutex_);
  for (const auto& room : rooms_)
    if (room->member(player)) return room->code;
  return std::nullopt;
}

// 0 means that there is no such room; room states start at 100.
int32_t QuizGame::stateOf(const std::string& room) const {
  std::lock_guard lock(mutex_);
  for (const auto& r : rooms_)
    if (r->code == room) return r->state;
  return 0;
}

// Empty both for an unknown room and for one whose state waits without a time limit.
std::optional<int64_t> QuizGame::stateEndsAt(const std::string& room) const {
  std::lock_guard lock(mutex_);
  for (const auto& r : rooms_)
    if (r->code == room) return r->stateEndsAt;
  return std::nullopt;
}

// Gives a copy made under the lock, oldest line first, so the caller can read it while games go
// on.
std::vector<std::string> QuizGame::stateLog() const {
  std::lock_guard lock(mutex_);
  return {stateLog_.begin(), stateLog_.end()};
}

// The binary runs for days: the oldest lines go.
void QuizGame::logState(std::string line) {
  if (stateLog_.size() == kMaxStateLog) stateLog_.pop_front();
  stateLog_.push_back(std::move(line));
}

}  // namespace devserver::quiz
