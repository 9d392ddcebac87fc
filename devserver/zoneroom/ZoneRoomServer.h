#pragma once
// The local stand-in of the zone-and-room game server: zones, signed-in users, rooms with
// their variables, user variables, room groups, buddy lists with buddy variables and
// messages, public and private messages, all in memory, over the protocol of sdk/zoneroom
// (Protocol.h). Each zone's game module (ZoneGame.h) runs its server side: sign-in checks,
// extension requests, rooms it makes and puts users in, timers, and the filter of what
// clients write.
//
// Sign-in: the parameters' "utoken" is the player's backend session, checked against the
// PlayerStore of the options (PlayerStore::SessionOf); the user's name becomes that player
// id, and a login naming anyone else is refused. Without a token only a zone whose module
// allows guests lets a user in (under the name given, "Guest#<id>" for none). Every refusal is
// a loginError of ErrorCode::LoginRefused. Nothing logs a token or a payload.
//
// Reconnection: a signed-in session whose link drops (not one that logged out or was dropped
// as not resumable) stays in its rooms, and its module is told, for `resumeMillis` of the
// stand-ins' clock (ServerClock.h); a client that comes back within it with the login's
// "resumeKey" (the login's data also carries "resumeSeconds") takes the session back
// ("connectionResume": its user, its rooms and the last one it joined) and the module is
// told again. Past the time the session ends as a logout would and a late resume is refused.
// While the link is down nothing is kept for the session: the rooms it gets back are as they
// are then.
//
// Room groups are ours: "subscribeRoomGroup" answers "roomGroupSubscribe" with the group's
// rooms, and from then on a room made or removed in the group reaches the subscriber as
// "roomAdd" or "roomRemove"; a room join needs no subscription.
//
// Bounds: kMaxRoomsPerZone rooms per zone, kMaxVariablesPerRoom variables per room and per
// user (a write past them is refused), kMaxSuspended sessions waiting to be taken back (past
// it the one waiting longest ends), the wire log's cap, and kMaxHeldPerClient messages
// held for a client by the latency controls (past it the client loses its connection). A peer
// that breaks the protocol (a frame that does not decode, one over the size limit) loses its
// connection, as a drop; the reason is kept in peerErrors() and everyone else goes on. Buddy
// lists and "$" buddy variables are kept per zone and user name across sessions; everything
// else ends with the session.
//
//   devserver::ZoneRoomServer server({.players = api.player});
//   server.addZone("Quiz", std::make_shared<QuizGame>());  server.addRoom("Quiz", "The Lobby");
//   if (std::string error = server.start(); !error.empty()) ...;   // port 0: ephemeral
//
// With a certificate in the options every connection is TLS under it (the backend's, in the
// binary and under Party); with `encrypted` alone, under a throwaway authority (caCertPem()).
//
// Per client it reports (clientReports) the requests it has handled and the messages it has
// sent, so the lockstep harness can tell a client's stream settled (engine/NetworkActivity.h);
// setLatency(k) holds every message to a client by k lockstep frames of the stand-ins' clock,
// in order, and what it holds is reported apart, as settled.
//
// Test controls and start/stop: any thread. Sessions and modules run on the server's one
// thread, except what a manual clock's move lets fall due (ZoneGame.h).
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/ServerClock.h"
#include "devserver/api/RandomText.h"
#include "devserver/api/RecentLog.h"
#include "devserver/zoneroom/ZoneGame.h"
#include "sdk/zoneroom/Payload.h"

namespace sdk::zoneroom {
class TlsContext;
}

namespace devserver {

class PlayerStore;

struct ZoneRoomServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: an ephemeral port, read it back with port()
  bool encrypted = false;
  // The certificate and key (PEM) to serve TLS with; when empty and `encrypted`, a throwaway
  // authority's.
  std::string certPem = {}, keyPem = {};
  // Whose sessions sign players in; without one only guests get in.
  std::shared_ptr<const PlayerStore> players = {};
  int64_t resumeMillis = 30000;
  size_t logCap = kTestLogCap;  // the wire log's (RecentLog.h); 0 keeps none
  // The user and room ids it issues (and so guest names) are drawn from a generator with this
  // seed, so they repeat per seed and can't be guessed without it; without one, from the
  // system's random source.
  std::optional<uint64_t> seed = {};
};

// One message the server received or sent, as the wire log keeps it: a login's "utoken"
// and a resume's key are not kept.
struct WireEntry {
  bool received = false;
  std::string peer;
  std::string action;
  sdk::zoneroom::Payload params;
  std::string refusal;  // why a client's write was not applied
};

class ZoneRoomServer {
 public:
  using Options = ZoneRoomServerOptions;
  struct ClientReport {
    std::string peer;        // the client's address ("127.0.0.1:40112"), as its stream names it
    int64_t processed = 0;   // sequence number of the last request handled
    int64_t sent = 0;        // sequence number of the last message sent to it
    int64_t undelivered = 0; // messages the latency control holds for it
  };
  static constexpr size_t kMaxRoomsPerZone = 1000;
  static constexpr size_t kMaxVariablesPerRoom = 256;
  static constexpr size_t kMaxSuspended = 1000;

  explicit ZoneRoomServer(Options options = {});
  ~ZoneRoomServer();
  ZoneRoomServer(const ZoneRoomServer&) = delete;
  ZoneRoomServer& operator=(const ZoneRoomServer&) = delete;

  // Empty once listening, otherwise why not.
  [[nodiscard]] std::string start();
  void stop();
  int port() const { return port_; }
  const std::string& caCertPem() const { return caCertPem_; }

  // Without a module the zone lets no guest in, answers no extension request and takes
  // every client write.
  void addZone(const std::string& zone, std::shared_ptr<ZoneGame> game = nullptr);
  // A lobby room; its id.
  int32_t addRoom(const std::string& zone, const std::string& name, const std::string& group = "default",
                  const sdk::zoneroom::Payload& variables = {});
  // An extension response the user did not ask for; false when no such user is signed in.
  bool pushExtension(const std::string& zone, const std::string& user, const std::string& command,
                     const sdk::zoneroom::Payload& params);
  // Closes every client's socket at once, as a restart of the server would: no session is
  // kept to be taken back.
  void dropConnections();
  // Closes that user's socket, as a network fault would; `resumable`: its session waits to be
  // taken back. False when no such user has a link.
  bool dropClient(const std::string& zone, const std::string& user, bool resumable);
  // The next login is refused whatever it carries.
  void refuseNextSignIn();
  // What the server sends the requester while handling the next request of that action
  // reaches it `frames` lockstep frames late; with omitNextReplies, never. "extension:CMD"
  // names the next extension request of that one command.
  void delayNextReplies(const std::string& action, int frames);
  void omitNextReplies(const std::string& action);
  // The next request of that action fails with the code, in the action's error event (an
  // extension's: the command's response {"success": false, "errorCode"}; an action without an
  // error event answers nothing), and changes nothing.
  void failNext(const std::string& action, int32_t errorCode);
  std::vector<WireEntry> wireLog() const { return log_.Entries(); }
  // A test's hand on the zone's module: `call` runs as the module's own calls do, under the
  // server's lock, and what it asks of the api is applied once it returns. False without a module.
  bool callGame(const std::string& zone, const std::function<void(ZoneGame&, ZoneApi&)>& call);
  // Every message to a client from now on reaches it k frames later than it would (0: at once
  // again, at most kMaxLatencyFrames); it still comes after those held before it. A client
  // for whom more than kMaxHeldPerClient wait loses its connection, as a drop.
  static constexpr int kMaxLatencyFrames = 600;
  static constexpr size_t kMaxHeldPerClient = 4096;
  void setLatency(int frames);
  std::vector<ClientReport> clientReports() const;
  // Messages held by the latency controls, or a session or timer waiting on the clock.
  bool holdsMessages() const;

  std::vector<std::string> signedIn(const std::string& zone) const;
  // Signed in with their link down, waiting to be taken back.
  std::vector<std::string> suspended(const std::string& zone) const;
  std::vector<std::string> roomsOf(const std::string& zone) const;
  std::optional<sdk::zoneroom::Payload> roomVariables(const std::string& zone, const std::string& room) const;
  std::vector<std::string> peerErrors() const;

 private:
  friend class ZoneApi;
  struct Session;
  struct RoomState;
  struct Account;
  struct Zone;
  struct ReplyControl {
    int frames = 0;  // < 0: omitted
  };

  void run();
  void wake();
  void serviceSessions(const std::vector<Session*>& polled, const std::vector<short>& revents);
  void acceptAll();
  void handle(Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  void handleLogin(Session& session, const sdk::zoneroom::Payload& params);
  void handleResume(Session& session, const sdk::zoneroom::Payload& params);
  void handleBuddy(Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  void handleRoom(Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  void handleGroup(Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  bool failed(Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  void linkLost(Session& session, bool resumable);
  void endSession(Session& session);
  // endSession for a session that did not sign out: its module is told first.
  void endUnasked(Session& session);
  void join(Session& session, RoomState& room);
  void leave(Session& session, RoomState& room);
  void deliver(Session& to, const std::string& action, sdk::zoneroom::Payload params);
  void record(bool received, const Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  int32_t freshUserId();
  void releaseDue(int64_t frame);
  bool holdsMessagesLocked() const;
  Session* sessionOf(const std::string& zone, const std::string& name) const;
  Session* sessionById(int32_t userId) const;
  RoomState* roomById(int32_t id) const;
  RoomState* roomNamed(const std::string& zone, const std::string& name) const;
  Zone* zoneNamed(const std::string& zone) const;
  // Module calls: the call with an api whose queue is applied once it returns.
  void withGame(const std::string& zone, const std::function<void(ZoneGame&, ZoneApi&)>& call);
  void fireDue();
  std::optional<int64_t> nextDueMillis() const;
  void refuseWrite(Session& session, const std::string& action, const std::string& why);
  // What module and test controls do, by name.
  RoomState* makeRoom(const std::string& zone, RoomSpec spec);
  void removeRoom(RoomState& room);
  void updateRoomVariables(RoomState& room, const sdk::zoneroom::Payload& changed,
                           const std::vector<std::string>& removed);
  void updateUserVariables(Session& session, const sdk::zoneroom::Payload& changed,
                           const std::vector<std::string>& removed);
  sdk::zoneroom::Payload roomObject(const RoomState& room, bool withUsers) const;
  void tellGroup(const RoomState& room, const std::string& action);
  Account& account(const std::string& zone, const std::string& name);
  sdk::zoneroom::Payload userObject(const Session& session) const;
  sdk::zoneroom::Payload buddyObject(const std::string& zone, const std::string& owner, const std::string& buddy);
  void tellWatchers(Session& session, const std::string& action, const sdk::zoneroom::Payload& extra);

  Options options_;
  int port_ = 0;
  std::string caCertPem_;
  std::shared_ptr<sdk::zoneroom::TlsContext> tls_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_{false};

  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Zone>> zones_;
  std::vector<std::unique_ptr<RoomState>> rooms_;
  std::vector<std::unique_ptr<Session>> sessions_;
  std::map<std::string, Account> accounts_;  // by zone and user name
  std::vector<std::string> peerErrors_;
  bool dropAll_ = false;
  RandomSource random_;
  int latencyFrames_ = 0;
  bool refuseNextSignIn_ = false;
  std::map<std::string, ReplyControl> replyControls_;  // by action, for its next request
  std::map<std::string, int32_t> failures_;            // by action, for its next request
  std::optional<ReplyControl> replying_;               // the control of the request being handled
  Session* replyingTo_ = nullptr;                      // and who sent it
  RecentLog<WireEntry> log_;
  ServerClock::Listener frames_;  // last: gone before what it touches
};

}  // namespace devserver
