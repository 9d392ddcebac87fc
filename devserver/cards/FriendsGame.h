#pragma once
// The card game's friends mode on the zone-and-room stand-in (zone "Vizuv", lobby "Lobby",
// game rooms in group "games"): one extension, "client_cmd" {cmd, data}, answered by
// extension responses named "701" whose "action" says what they are.
//
// Sign-in: a player's first UPDATE_PROFILE (1600, at zone level) of a session answers 1800
// then 1801 with its profile; every later one answers 1803. The profile's id is the player id
// of the backend session; its token is the card server's own and stays the same across
// sessions, so a player that signs in again is the same player to every game it was in.
//
// The numbers mean different things in the lobby and in a game room, so each set has its own
// table of handlers. In the lobby: READY (700), create on a deck (701 with the game), join by
// the game's code (702, or 705), the deck list (704). Create and join put the player into the
// game room server-side, before the reply, while it stays in the lobby. In a game room:
// READY (701 to everyone and, to the newcomer, one 701 per other player), the host's start
// (702, then 703 once the start's time has passed), answers (704 to everyone, 713 to a sender
// whose answer is the truth's or another's), options per player once all have answered (705,
// the player's own marked "isMe" and never a pick of its own), picks (706), the results per
// player once all have picked (707), ready for the next question (712, then the next 703),
// the host's deck change (708), restart, continue, end (501 and 799 to everyone) and removal (799 to
// the removed, 798 to the others).
//
// Who may do what is the server's: a command from someone who is not a player of the room is
// dropped (logged), a host command from another player is refused with a notice (714), and
// texts are cut to their caps. A user that joins a game room it was not let into is put out.
//
// Drops: a player whose link drops stays a player (715 to the others) and the game waits for
// the others only; back, by taking its session back or by signing in again and joining by the
// code, its READY tells everyone 701 with "reconnect" and sends it the current phase again. A
// player that leaves goes (798); a host that leaves, or whose session ends while dropped,
// hands the host role to the earliest player left (797 first). A game with nobody connected
// left is gone.
//
// Called by the server on its thread, one call at once; the read-outs take the module's lock.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/cards/CardContent.h"
#include "devserver/zoneroom/ZoneGame.h"

namespace devserver::cards {

class FriendsGame : public ZoneGame {
 public:
  static constexpr const char* kZone = "Vizuv";
  static constexpr const char* kLobby = "Lobby";
  static constexpr const char* kRoomGroup = "games";
  static constexpr const char* kCommand = "client_cmd";
  static constexpr const char* kReply = "701";
  static constexpr size_t kSecretLength = 4;  // the client's code boxes and its links hold four
  // Bounds: games at once, profiles kept (the oldest of those signed out go first), texts.
  static constexpr size_t kMaxGames = 500, kMaxProfiles = 20000;
  // A game continued again and again keeps only its latest highlights.
  static constexpr size_t kMaxHighlights = 30;
  static constexpr size_t kMaxAnswerBytes = 100, kMaxNameBytes = 40, kMaxUrlBytes = 512, kMaxConfigBytes = 2048;
  // The reasons 799 and 501 carry.
  static constexpr int32_t kGameEnded = 501, kPlayerRemoved = 502;
  // Points: a pick of the truth, and each pick of one's own answer by another.
  static constexpr int32_t kTruthPoints = 1000, kFoolPoints = 500;

  enum class Phase { Creating, Starting, Answering, Picking, Results, Over };

  explicit FriendsGame(CardContent content = CardContent::fixture(), CardSettings settings = {});
  ~FriendsGame() override;

  void onRequest(ZoneApi& api, const ExtensionCall& call) override;
  void onUserJoined(ZoneApi& api, const std::string& user, const std::string& room) override;
  void onUserLeft(ZoneApi& api, const std::string& user, const std::string& room) override;
  void onUserDropped(ZoneApi& api, const std::string& user) override;
  void onUserResumed(ZoneApi& api, const std::string& user) override;
  void onUserGone(ZoneApi& api, const std::string& user) override;
  void onTimer(ZoneApi& api, const std::string& name) override;
  bool acceptsRoomVariable(const std::string&, const std::string&, const std::string&,
                           const sdk::zoneroom::PayloadValue&) override {
    return false;  // the server keeps the games; nothing a client writes is read
  }

  // A test's hand, through ZoneRoomServer::callGame: a starting game's first question now.
  void runStart(ZoneApi& api, const std::string& room);

  // Read-outs, any thread.
  std::optional<std::string> roomOf(const std::string& player) const;
  std::optional<Phase> phaseOf(const std::string& room) const;
  std::optional<std::string> hostOf(const std::string& room) const;
  std::optional<std::string> secretOf(const std::string& room) const;
  size_t games() const;

 private:
  struct Profile;
  struct Player;
  struct Option;
  struct Game;
  using Handler = void (FriendsGame::*)(ZoneApi&, const ExtensionCall&, const sdk::zoneroom::Payload&);

  void updateProfile(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  // The lobby set.
  void lobbyReady(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void createGame(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void joinGame(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void listDecks(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  // The game set.
  void gameReady(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void startGame(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void submitAnswer(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void selectAnswer(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void readyForNext(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void restartGame(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void changeDeck(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void continueGame(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void endGame(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);
  void removePlayer(ZoneApi& api, const ExtensionCall& call, const sdk::zoneroom::Payload& data);

  Game* gameIn(const std::string& room);
  const Game* gameIn(const std::string& room) const;
  Game* gameWith(const std::string& player);
  Game* gameBySecret(const std::string& secret);
  Profile& profileOf(ZoneApi& api, const std::string& player);
  sdk::zoneroom::Payload shortProfile(const std::string& player) const;
  sdk::zoneroom::Payload profileObject(const std::string& player, const Game* game) const;
  sdk::zoneroom::Payload gameObject(const Game& game) const;
  sdk::zoneroom::Payload joinedReply(const Game& game, const std::string& player, bool reconnect) const;
  sdk::zoneroom::Payload startingReply(const Game& game, int32_t action) const;

  void toRoom(ZoneApi& api, const Game& game, sdk::zoneroom::Payload reply, const std::string& except = "");
  void toPlayer(ZoneApi& api, const Game& game, const std::string& player, sdk::zoneroom::Payload reply);
  void notice(ZoneApi& api, const Game& game, const std::string& player, const std::string& message);
  bool hostOnly(ZoneApi& api, const Game& game, const std::string& player);
  void beginStart(ZoneApi& api, Game& game);
  void askQuestion(ZoneApi& api, Game& game);
  void sendQuestion(ZoneApi& api, const Game& game, const std::string& player);
  void offerOptions(ZoneApi& api, Game& game);
  void sendOptions(ZoneApi& api, const Game& game, const std::string& player);
  void scoreRound(ZoneApi& api, Game& game);
  void sendResults(ZoneApi& api, const Game& game, const std::string& player);
  void sendPhase(ZoneApi& api, const Game& game, const std::string& player);
  // Moves the phase on once every connected player has done its part.
  void checkPhase(ZoneApi& api, Game& game);
  void removeFromGame(ZoneApi& api, Game& game, const std::string& player, bool tellLeft);
  void moveHost(ZoneApi& api, Game& game);
  void closeGame(ZoneApi& api, Game& game);
  void forget(const Game& game);

  CardContent content_;
  CardSettings settings_;
  mutable std::mutex mutex_;
  std::map<std::string, Profile> profiles_;  // by player id
  std::deque<std::string> profileOrder_;     // oldest first
  std::set<std::string> greeted_;            // sessions whose sign-in was answered
  std::vector<std::unique_ptr<Game>> games_;
};

}  // namespace devserver::cards
