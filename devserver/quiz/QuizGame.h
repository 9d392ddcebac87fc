#pragma once
// The quiz's server side on the zone-and-room stand-in (zone "BekoraProgression"): the
// player-game records and what spends from them, solo matches, and game rooms that it moves
// through the game states on the stand-ins' clock, with bots of its own.
//
// A game room is named by its 4-digit code, drawn from the zone's seeded source, in
// group "games". Its admin (DADMIN) is the player who made it, and, once that player leaves,
// the earliest one remaining. Every state is one room-variable update that also carries
// USER_DATA (each member's record, bots included) and lasts its TTIMES entry; only the admin
// writes GS (102 at 101, 113 at 110 once a deck was chosen), CDNAME (a deck's name) and MINP
// (2 to MAXP, before the game starts), and a player writes only its own CPOS ("YEVO" or
// "QUIB") and ISBG, which is the clients' keep-alive and is answered with a PONG.
//
// The script: 100 while fewer than MINP play, 101 at MINP (in a strangers' room the server
// writes 102 after 101's time unless the admin did first), the admin's 102, 103, 113; per round 104; per question 114
// with the question, 105, 106 (whoever stands on the wrong side, or on none, is ISDEAD for
// the round; each one's GPOS is a cell of its side, "L" yes and "R" no, the wrong side for
// one on none), 107; then 117, 108, 112 (the scores so far) and 109 (the round's counted in),
// and 110 (friends: until the admin's CDNAME and 113) or 113 for the next round; after the
// last round 111 with GHIGHS, when the records are credited. A running game that falls below MINP players, or to no player at all, ends
// in 116.
//
// A player of a started game whose link ends without a logout (lost for good, not taken back
// in time, or replaced by the same player's new sign-in) keeps its place, dropped, for
// `seatHoldMillis`: RECONNECT with the room's id from a session signed in as that player (its
// backend session checked at the sign-in) puts it back, and anyone else's is refused as a
// room that does not exist. Past the hold the place goes as a leave's would.
//
// Bots are members of the room's USER_DATA only (ISBOT, a PROFILE), not users of the server:
// they answer right at `botRightPercent`, drawn from the zone's source.
//
// Called by the server on its thread, one call at once; the read-outs and the controls below
// take the module's own lock, so a test may call them from its thread.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/api/CallerQuota.h"
#include "devserver/api/GameAccounts.h"
#include "devserver/quiz/QuizContent.h"
#include "devserver/zoneroom/ZoneGame.h"

namespace devserver::quiz {

// The player's progress record, as the player-game object carries it.
struct PlayerGame {
  int32_t lvl = 1, wins = 0, games = 0, revealUsed = 0, reviveUsed = 0;
  int32_t coins = 0, gems = 0, xp = 0, score = 0, crowns = 0, revealCount = 0;
  std::optional<sdk::zoneroom::Payload> earnings;
  // What each level the last match raised brought, one entry per level; none before a match.
  std::optional<std::vector<sdk::zoneroom::Payload>> rewards;
};

class QuizGame : public ZoneGame, public GameWallet {
 public:
  static constexpr const char* kZone = "BekoraProgression";
  static constexpr const char* kLobby = "The Lobby";
  static constexpr const char* kRoomGroup = "games";
  static constexpr size_t kRoomCodeLength = 4;  // ROOM_CODE_LENGTH
  // Error codes of the replies.
  static constexpr int32_t kUnknown = 100, kRoomDoesNotExist = 201, kRoomFull = 202, kRoomGameStarted = 203;
  // A player looks rooms up by code (JOIN_ROOM, ROOM_INFO) at most this often a minute; beyond,
  // every lookup answers the room does not exist, so codes cannot be walked.
  static constexpr size_t kCodeLookupsPerMinute = 30;
  // A SET_PLAYER's profile text (the app's is a few hundred bytes), which each room the player
  // is in holds and sends every member and joiner: the lobby's join carries all of them.
  static constexpr size_t kMaxProfileBytes = 2 * 1024;
  // A player's first solo END_MATCH without a match is its tutorial round, credited once as a
  // solo match of at most this many questions (the app's own, not the server's): experience
  // for each answered right, and a win's coins when at least half are.
  static constexpr size_t kTutorialQuestions = 3;

  explicit QuizGame(QuizContent content, QuizSettings settings = {});
  ~QuizGame() override;

  void onRequest(ZoneApi& api, const ExtensionCall& call) override;
  void onUserJoined(ZoneApi& api, const std::string& user, const std::string& room) override;
  void onUserLeft(ZoneApi& api, const std::string& user, const std::string& room) override;
  void onUserDropped(ZoneApi& api, const std::string& user) override;
  void onUserResumed(ZoneApi& api, const std::string& user) override;
  void onUserLinkEnded(ZoneApi& api, const std::string& user) override;
  void onUserGone(ZoneApi& api, const std::string& user) override;
  void onTimer(ZoneApi& api, const std::string& name) override;
  bool acceptsRoomVariable(const std::string& user, const std::string& room, const std::string& name,
                           const sdk::zoneroom::PayloadValue& value) override;
  bool acceptsUserVariable(const std::string& user, const std::string& name,
                           const sdk::zoneroom::PayloadValue& value) override;
  void onRoomVariablesWritten(ZoneApi& api, const std::string& user, const std::string& room,
                              const sdk::zoneroom::Payload& changed) override;
  void onUserVariablesWritten(ZoneApi& api, const std::string& user, const sdk::zoneroom::Payload& changed) override;

  // Controls through ZoneRoomServer::callGame, on the server's terms:
  //   server.callGame(QuizGame::kZone, [&](ZoneGame& g, ZoneApi& api) { quiz->runTo(api, code, 105); });
  // The room's script taken on at once, state by state, until it is in `state` (or waits).
  void runTo(ZoneApi& api, const std::string& room, int32_t state);
  // A TOAST about the player to its room's users, or to the player alone outside a room.
  void toast(ZoneApi& api, const std::string& player, int32_t ucs, const std::string& msg);
  // The player's record replaced and pushed as its PGAME.
  void pgame(ZoneApi& api, const std::string& player, PlayerGame record);

  // The shop's purchases of "qb_bekora", paid from the player's record here: "coins", "gems"
  // and "reveals" are its currencies and what an item may grant; the next player-game object
  // carries the balances. Any thread.
  static constexpr const char* kGameId = "qb_bekora";
  api::ErrorCode Pay(const std::string& player, const std::string& currency, int64_t total,
                     const std::vector<api::Reward>& rewards) override;

  // Where every ended match (solo or a room's game) is credited, player by player (bots
  // not): the daily leaderboard's tournaments. Set before the server starts.
  void setLedger(std::shared_ptr<PlayedMatches> ledger) { ledger_ = std::move(ledger); }

  // Controls and read-outs, any thread.
  // The next request of that command fails with the code and changes nothing.
  void failNext(const std::string& command, int32_t errorCode);
  // Replaces a player's record; what the next reply or update carries.
  void setRecord(const std::string& player, PlayerGame record);
  std::optional<PlayerGame> record(const std::string& player) const;
  // The game room the player is a member of, its state and when its state ends (clock ms).
  std::optional<std::string> roomOf(const std::string& player) const;
  int32_t stateOf(const std::string& room) const;
  std::optional<int64_t> stateEndsAt(const std::string& room) const;
  // The room-variable updates of each state, as "room: GS=..", in order; the last kMaxStateLog.
  static constexpr size_t kMaxStateLog = 4096;
  std::vector<std::string> stateLog() const;

 private:
  struct Member;
  struct Room;

  void handle(ZoneApi& api, const ExtensionCall& call);
  void setPlayer(ZoneApi& api, const ExtensionCall& call);
  void startMatch(ZoneApi& api, const ExtensionCall& call);
  void endMatch(ZoneApi& api, const ExtensionCall& call);
  void fetchDecks(ZoneApi& api, const ExtensionCall& call);
  void usePowerUp(ZoneApi& api, const ExtensionCall& call, bool reveal);
  void createRoom(ZoneApi& api, const ExtensionCall& call, bool strangers);
  void joinRoom(ZoneApi& api, const ExtensionCall& call);
  void replay(ZoneApi& api, const ExtensionCall& call);
  void reconnect(ZoneApi& api, const ExtensionCall& call);
  void roomInfo(ZoneApi& api, const ExtensionCall& call);
  void leaveGame(ZoneApi& api, const ExtensionCall& call);
  void leaveOld(ZoneApi& api, const std::string& player);

  Room* roomNamed(const std::string& code);
  // The room of the code a player asked for, none beyond the player's lookups.
  Room* roomLookedUp(const ExtensionCall& call);
  Room* roomWith(const std::string& player);
  Room& makeRoom(ZoneApi& api, const std::string& admin, bool strangers, const sdk::zoneroom::Payload& params);
  void admit(ZoneApi& api, Room& room, const std::string& player);
  void removeMember(ZoneApi& api, Room& room, const std::string& player);
  // Keeps the place of a player whose link ended, until the hold's timer.
  void holdPlace(ZoneApi& api, Room& room, const std::string& player);
  // One update: GS and the named variables, USER_DATA, each human's own variables; the
  // state's timer follows when it has a time of its own.
  void enter(ZoneApi& api, Room& room, int32_t state, sdk::zoneroom::Payload extra = {});
  void advance(ZoneApi& api, Room& room);
  void startRound(ZoneApi& api, Room& room);
  void nextQuestion(ZoneApi& api, Room& room);
  void closeQuestion(ZoneApi& api, Room& room);
  void endGame(ZoneApi& api, Room& room);
  void lobbyState(ZoneApi& api, Room& room);
  sdk::zoneroom::Payload roomReply(const Room& room) const;
  sdk::zoneroom::Payload userData(const Room& room) const;
  sdk::zoneroom::Payload pgame(const std::string& player);
  PlayerGame& recordOf(const std::string& player);
  // The record raised to the level its experience reaches; each level gained is credited with
  // its coins, gems and reveals and listed, with the decks it unlocks, as the record's rewards.
  void raiseLevel(PlayerGame& record);
  void pushPgame(ZoneApi& api, const std::string& player);
  void toast(ZoneApi& api, const Room& room, const std::string& player, int32_t ucs, const std::string& msg);
  int32_t millisOf(int32_t state) const;
  bool roll(ZoneApi& api, int32_t percent);
  int32_t below(ZoneApi& api, int32_t bound);
  void logState(std::string line);

  QuizContent content_;
  QuizSettings settings_;
  std::shared_ptr<PlayedMatches> ledger_;
  mutable std::mutex mutex_;
  std::map<std::string, PlayerGame> records_;
  std::map<std::string, std::string> profiles_;  // as SET_PLAYER gave them, never read
  std::map<std::string, bool> invited_;
  struct Match {
    std::string id;
    std::vector<std::string> questionIds;
  };
  std::map<std::string, Match> matches_;  // each player's open solo match
  std::set<std::string> tutored_;  // whose tutorial round was credited
  std::set<std::string> linkEnded_;  // whose session is ending unasked, until it has
  std::vector<std::unique_ptr<Room>> rooms_;
  CallerQuota codeLookups_{kCodeLookupsPerMinute, std::chrono::minutes(1)};
  std::map<std::string, int32_t> failures_;
  std::deque<std::string> stateLog_;
  int32_t nextRoomId_ = 1;
};

}  // namespace devserver::quiz
