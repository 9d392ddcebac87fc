#pragma once
// The card game's quick play on the zone-and-room stand-in (zone "QuickTullimo"): strangers
// and bots matched into rooms of one game type, dealt hands, every phase timed, and the whole
// game published as room variables that the clients only read.
//
// QUICK_JOIN (zone level, {id, pf, dn, av, GTYPE "MEME"|"TN"|"FIB"}) seats the player in an
// open room of that type still in its Lobby, else a new one, and puts it into the room before
// it replies {"success"}; the seat's id is the session's player, whatever "id" says. In the
// room: PICK_ANSWER {pai} plays a card of the player's hand, once a turn; PICK_VOTE {vai}
// votes for a played card that is not the voter's own, once a turn; LEAVE_GAME gives up the
// seat. Each is answered {"success"}, and the others hear USER_EVENT {evt, id} (JOINED,
// ANSWERED, VOTED, LEFT).
//
// Variables: AUSRS, GID, CFG {wt, tt, scc, minp, maxp, tds}, GDATA {tno, ques, anws}, STT, and
// per player "<id>_VAR" {sc, rk, tsc, pai, voters, vai, act, oog, acs} and "<id>_FIX" {id, pf,
// dn, av, bot}. Every change is one update naming what changed, STT among them.
//
// States: 1 Lobby (until its time, filled up with bots to the fewest players, or at once when
// full), 2 GameStart, per turn 3 ShowQuestion, 4 ShowAnswers, 5 ShowVotes, then 6 GameEnd;
// each lasts its "tds" time or ends once everyone has acted. ShowVotes writes each player's
// voters and points of the turn (tsc), its total (sc) and rank (rk, ties share the better
// rank). A running game left with fewer than its fewest players ends in 7 GameAbandoned; a
// room left without people goes. A player whose link drops has left: quick play resumes
// nothing. Each turn writes every player's pai and vai again, cleared: whether a client
// counts "" as played is the clients' question, and the server leaves it to them.
//
// Bots are seats of the room with "bot" true, not users of the server; they play and vote at
// times drawn from the zone's source within each phase. The same seed gives the same game.
//
// Called by the server on its thread, one call at once; the read-outs take the module's lock.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/cards/CardContent.h"
#include "devserver/zoneroom/ZoneGame.h"

namespace devserver::cards {

class QuickPlayGame : public ZoneGame {
 public:
  static constexpr const char* kZone = "QuickTullimo";
  static constexpr const char* kRoomGroup = "games";
  static constexpr size_t kMaxRooms = 500;
  static constexpr size_t kMaxNameBytes = 40, kMaxUrlBytes = 512, kMaxAvatarParts = 32, kMaxPartBytes = 64;
  static constexpr int32_t kVotePoints = 100;
  enum State : int32_t { Lobby = 1, GameStart, ShowQuestion, ShowAnswers, ShowVotes, GameEnd, GameAbandoned };

  explicit QuickPlayGame(CardContent content = CardContent::fixture(), CardSettings settings = {});
  ~QuickPlayGame() override;

  void onRequest(ZoneApi& api, const ExtensionCall& call) override;
  void onUserJoined(ZoneApi& api, const std::string& user, const std::string& room) override;
  void onUserLeft(ZoneApi& api, const std::string& user, const std::string& room) override;
  void onUserDropped(ZoneApi& api, const std::string& user) override;
  void onTimer(ZoneApi& api, const std::string& name) override;
  bool acceptsRoomVariable(const std::string&, const std::string&, const std::string&,
                           const sdk::zoneroom::PayloadValue&) override {
    return false;  // the room is the server's to write
  }

  // A test's hand, through ZoneRoomServer::callGame: each phase ended as its time running out
  // would (bots acting first) until the room is in `state` or its game is over.
  void runTo(ZoneApi& api, const std::string& room, int32_t state);
  // A bot seated in the room now, while it is in its Lobby.
  void addBot(ZoneApi& api, const std::string& room);
  // The seat gives up its place now, as a dropped link would make it: a bot can leave too.
  void seatLeaves(ZoneApi& api, const std::string& room, const std::string& player);

  // Read-outs, any thread.
  std::optional<std::string> roomOf(const std::string& player) const;
  std::optional<int32_t> stateOf(const std::string& room) const;
  // When the room's state ends by its time (clock ms).
  std::optional<int64_t> stateEndsAt(const std::string& room) const;
  // Every variable update, in order, the last kMaxUpdateLog.
  struct Update {
    std::string room;
    sdk::zoneroom::Payload changed;
    std::vector<std::string> removed;
    bool operator==(const Update&) const = default;
  };
  static constexpr size_t kMaxUpdateLog = 4096;
  std::vector<Update> updateLog() const;

 private:
  struct Seat;
  struct Played;
  struct Room;

  void quickJoin(ZoneApi& api, const ExtensionCall& call);
  void pickAnswer(ZoneApi& api, Room& room, Seat& seat, const std::string& card);
  void pickVote(ZoneApi& api, Room& room, Seat& seat, const std::string& card);
  void leave(ZoneApi& api, Room& room, const std::string& player);

  Room* roomNamed(const std::string& name);
  const Room* roomNamed(const std::string& name) const;
  Room* roomWith(const std::string& player);
  Room& makeRoom(ZoneApi& api, const QuickDeck& deck);
  void seat(ZoneApi& api, Room& room, Seat seat);
  Seat botFor(ZoneApi& api, Room& room);
  void enter(ZoneApi& api, Room& room, int32_t state);
  void endState(ZoneApi& api, Room& room);
  void startTurn(ZoneApi& api, Room& room);
  void showAnswers(ZoneApi& api, Room& room);
  void showVotes(ZoneApi& api, Room& room);
  void checkActed(ZoneApi& api, Room& room);
  void botActs(ZoneApi& api, Room& room, Seat& bot);
  void deal(ZoneApi& api, Room& room, Seat& seat);
  void userEvent(ZoneApi& api, const Room& room, const std::string& event, const std::string& player);
  // One update: the named variables as they stand, and STT.
  void publish(ZoneApi& api, Room& room, std::vector<std::string> names, std::vector<std::string> removed = {});
  void putVariable(sdk::zoneroom::Payload& out, const Room& room, const std::string& name) const;
  bool running(const Room& room) const;

  CardContent content_;
  CardSettings settings_;
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Room>> rooms_;
  std::deque<Update> updates_;
};

}  // namespace devserver::cards
