#pragma once
// The local stand-in of the zone-and-room game server: zones, signed-in users, rooms with
// their variables, user variables, buddy lists with buddy variables and messages, public
// and private messages, all in memory, over the protocol of sdk/zoneroom (Protocol.h).
// Extension requests go to a handler that a test registers per zone; what it returns is
// the reply (a zone without a handler answers nothing). Sign-in takes any password and
// hands out "Guest#<id>" for an empty name; the sign-in parameters are not read. With `encrypted` every connection is TLS under a throwaway authority
// (caCertPem() is what clients trust).
//
// A peer that breaks the protocol (a frame that does not decode, one over the size limit)
// loses its connection, as a drop; the reason is kept in peerErrors() and everyone else
// goes on. Buddy lists and "$" buddy variables are kept per zone and user name across
// sessions; everything else ends with the session.
//
//   devserver::ZoneRoomServer server;
//   server.addZone("Quiz");  server.addRoom("Quiz", "The Lobby");
//   server.setExtensionHandler("Quiz", [](const devserver::ExtensionCall& call) { ... });
//   if (std::string error = server.start(); !error.empty()) ...;   // port 0: ephemeral
//
// Per client it reports (clientReports) the requests it has handled and the messages it has
// sent, so the lockstep harness can tell a client's stream settled (engine/NetworkActivity.h);
// setLatency(k) holds every message to a client by k lockstep frames of the stand-ins' clock
// (ServerClock.h), in order, and what it holds is reported apart, as settled.
//
// Test controls and start/stop: any thread. Sessions run on the server's one thread, which
// also calls the extension handlers (under the server's lock: a handler must not call back
// into the server).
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
#include "sdk/zoneroom/Payload.h"

namespace sdk::zoneroom {
class TlsContext;
}

namespace devserver {

struct ZoneRoomServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: an ephemeral port, read it back with port()
  bool encrypted = false;
  // The user and room ids it issues (and so guest names) are drawn from a generator with this
  // seed, so they repeat per seed and can't be guessed without it; without one, from the
  // system's random source.
  std::optional<uint64_t> seed = {};
};

struct ExtensionCall {
  std::string zone;
  std::string user;
  std::string room;  // empty for the zone's extension
  std::string command;
  sdk::zoneroom::Payload params;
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
  // The reply's parameters, or none for no reply.
  using ExtensionHandler = std::function<std::optional<sdk::zoneroom::Payload>(const ExtensionCall&)>;

  explicit ZoneRoomServer(Options options = {});
  ~ZoneRoomServer();
  ZoneRoomServer(const ZoneRoomServer&) = delete;
  ZoneRoomServer& operator=(const ZoneRoomServer&) = delete;

  // Empty once listening, otherwise why not.
  [[nodiscard]] std::string start();
  void stop();
  int port() const { return port_; }
  const std::string& caCertPem() const { return caCertPem_; }

  void addZone(const std::string& zone);
  // The room's id.
  int32_t addRoom(const std::string& zone, const std::string& name, const std::string& group = "default",
                  const sdk::zoneroom::Payload& variables = {});
  void setExtensionHandler(const std::string& zone, ExtensionHandler handler);
  // An extension response the user did not ask for; false when no such user is signed in.
  bool pushExtension(const std::string& zone, const std::string& user, const std::string& command,
                     const sdk::zoneroom::Payload& params);
  // Closes every client's socket at once, as a network fault would.
  void dropConnections();
  // Every message to a client from now on reaches it k frames later than it would (0: at once
  // again, at most kMaxLatencyFrames); it still comes after those held before it. A client
  // for whom more than kMaxHeldPerClient wait loses its connection, as a drop.
  static constexpr int kMaxLatencyFrames = 600;
  static constexpr size_t kMaxHeldPerClient = 4096;
  void setLatency(int frames);
  std::vector<ClientReport> clientReports() const;
  bool holdsMessages() const;

  std::vector<std::string> signedIn(const std::string& zone) const;
  std::optional<sdk::zoneroom::Payload> roomVariables(const std::string& zone, const std::string& room) const;
  std::vector<std::string> peerErrors() const;

 private:
  struct Session;
  struct RoomState;
  struct Account;

  void run();
  void wake();
  void handle(Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  void handleBuddy(Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  void handleRoom(Session& session, const std::string& action, const sdk::zoneroom::Payload& params);
  void endSession(Session& session);
  void leave(Session& session, RoomState& room);
  void deliver(Session& to, const std::string& action, sdk::zoneroom::Payload params);
  int32_t freshUserId();
  void releaseDue(int64_t frame);
  bool holdsMessagesLocked() const;
  Session* sessionOf(const std::string& zone, const std::string& name);
  Session* sessionById(int32_t userId);
  RoomState* roomById(int32_t id);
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
  std::vector<std::string> zones_;
  std::vector<std::unique_ptr<RoomState>> rooms_;
  std::vector<std::unique_ptr<Session>> sessions_;
  std::map<std::string, Account> accounts_;  // by zone and user name
  std::map<std::string, ExtensionHandler> handlers_;
  std::vector<std::string> peerErrors_;
  bool dropAll_ = false;
  RandomSource random_;
  int latencyFrames_ = 0;
  ServerClock::Listener frames_;  // last: gone before what it touches
};

}  // namespace devserver
