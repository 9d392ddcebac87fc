#pragma once
// A game's server side on the zone-and-room stand-in (ZoneRoomServer.h): one module per zone,
// called for the zone's sign-ins, extension requests, users joining,
// leaving, dropping and coming back, client writes of variables and its own timers.
//
// A module acts only through the ZoneApi it is handed. What it asks is queued and applied in
// order once its call has returned, so a module never re-enters the server: what it reads
// through the api (usersIn, roomVariables) is the state before its own queued changes.
//
//   class Quiz : public devserver::ZoneGame {
//     void onRequest(devserver::ZoneApi& api, const devserver::ExtensionCall& call) override {
//       api.createRoom({.name = "r1", .group = "games", .maxUsers = 4, .isGame = true});
//       api.joinRoom(call.user, "r1");
//       api.respond(call.user, call.command, Payload().putBool("success", true));
//     }
//   };
//   server.addZone("BekoraProgression", std::make_shared<Quiz>());
//
// Called with the server's lock held, never two calls at once: on the server's thread, or, for
// the timers and resume deadlines a manual clock's move (ServerClock.h) lets fall due, on the
// thread that moves it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/RandomText.h"
#include "sdk/zoneroom/Payload.h"

namespace devserver {

class ZoneRoomServer;

struct ExtensionCall {
  std::string zone;
  std::string user;
  std::string room;  // empty for the zone's extension
  std::string command;
  sdk::zoneroom::Payload params;
};

struct RoomSpec {
  std::string name = {};
  std::string group = "default";
  int32_t maxUsers = 0;  // 0: no bound
  bool isGame = false;   // a game room, else a lobby
  sdk::zoneroom::Payload variables = {};
};

struct SignIn {
  std::string user;  // the player id of the session, or the guest's name
  bool guest = false;
  sdk::zoneroom::Payload params;  // as sent, "utoken" taken out
};

class ZoneApi {
 public:
  // A room of that name already in the zone, or one past ZoneRoomServer::kMaxRoomsPerZone,
  // is not made (logged).
  void createRoom(RoomSpec room);
  // Its users leave it first, as if they had left it themselves.
  void removeRoom(const std::string& room);
  // Puts a signed-in user into the room (which it gets as a room join) while it stays in
  // the others; takes it out again.
  void joinRoom(const std::string& user, const std::string& room);
  void leaveRoom(const std::string& user, const std::string& room);
  // One update to every user of the room, the writer included, naming the changed and
  // removed variables; a null value (Payload::putNull) stays present and null.
  void setRoomVariables(const std::string& room, sdk::zoneroom::Payload changed,
                        std::vector<std::string> removed = {});
  void setUserVariables(const std::string& user, sdk::zoneroom::Payload changed,
                        std::vector<std::string> removed = {});
  // An extension response to one user (from the room's extension when `room` is given) or
  // to every user of a room.
  void respond(const std::string& user, const std::string& command, sdk::zoneroom::Payload params,
               const std::string& room = "");
  void respondToRoom(const std::string& room, const std::string& command, sdk::zoneroom::Payload params);
  // A public message in the room whose sender is that user, as if it had sent it.
  void publicMessage(const std::string& room, const std::string& sender, const std::string& message,
                     sdk::zoneroom::Payload data = {});
  // onTimer(name) once the stand-ins' clock (ServerClock.h) has moved `delayMillis` on; a
  // timer of the same name is replaced.
  void startTimer(const std::string& name, int64_t delayMillis);
  void cancelTimer(const std::string& name);

  // The zone's own source, seeded from the server's seed and the zone's name.
  RandomSource& random() { return random_; }
  const std::string& zone() const { return zone_; }
  std::vector<std::string> usersIn(const std::string& room) const;
  std::optional<sdk::zoneroom::Payload> roomVariables(const std::string& room) const;

 private:
  friend class ZoneRoomServer;
  using Op = std::function<void(ZoneRoomServer&)>;
  ZoneApi(const ZoneRoomServer& server, std::string zone, RandomSource& random)
      : server_(server), zone_(std::move(zone)), random_(random) {}

  const ZoneRoomServer& server_;
  std::string zone_;
  RandomSource& random_;
  std::vector<Op> queued_;
};

class ZoneGame {
 public:
  virtual ~ZoneGame() = default;

  // Sign-ins without a backend session; none by default.
  virtual bool allowsGuests() const { return false; }
  // Empty lets the user in; otherwise why not (the login error's text).
  virtual std::string checkSignIn(ZoneApi&, const SignIn&) { return {}; }
  virtual void onRequest(ZoneApi&, const ExtensionCall&) {}
  virtual void onUserJoined(ZoneApi&, const std::string& /*user*/, const std::string& /*room*/) {}
  virtual void onUserLeft(ZoneApi&, const std::string& /*user*/, const std::string& /*room*/) {}
  // The link dropped and the session waits to be taken back; it has come back.
  virtual void onUserDropped(ZoneApi&, const std::string& /*user*/) {}
  virtual void onUserResumed(ZoneApi&, const std::string& /*user*/) {}
  // Its session ends next without the user asking, as a link lost for good, not taken back
  // in time or replaced by the same player's new sign-in does (a logout is asked): a game may
  // keep the player's place for its own way back. onUserLeft and onUserGone follow.
  virtual void onUserLinkEnded(ZoneApi&, const std::string& /*user*/) {}
  // Signed out, or not taken back in time: it has left its rooms (onUserLeft came first).
  virtual void onUserGone(ZoneApi&, const std::string& /*user*/) {}
  virtual void onTimer(ZoneApi&, const std::string& /*name*/) {}
  // A client's own write of one variable: false refuses the whole write, which is logged and
  // changes nothing.
  virtual bool acceptsRoomVariable(const std::string& /*user*/, const std::string& /*room*/,
                                   const std::string& /*name*/, const sdk::zoneroom::PayloadValue&) {
    return true;
  }
  virtual bool acceptsUserVariable(const std::string& /*user*/, const std::string& /*name*/,
                                   const sdk::zoneroom::PayloadValue&) {
    return true;
  }
  // A client's write that was taken, once every user of the room has been sent it.
  virtual void onRoomVariablesWritten(ZoneApi&, const std::string& /*user*/, const std::string& /*room*/,
                                      const sdk::zoneroom::Payload& /*changed*/) {}
  virtual void onUserVariablesWritten(ZoneApi&, const std::string& /*user*/, const sdk::zoneroom::Payload& /*changed*/) {}
};

// Lets anyone in under the name given ("Guest#<id>" for none): for tests of the client and of
// the buddy list, which sign in without a backend session.
class GuestZone : public ZoneGame {
 public:
  bool allowsGuests() const override { return true; }
};

}  // namespace devserver
