#pragma once
// The client of a zone-and-room game server: connect to a host, port and zone, sign in,
// join and leave rooms, room and user variables, extension requests with object payloads,
// public and private messages, and the buddy list with its variables and messages.
//
// Guarantees:
// - Events (ZoneRoomEvent.h) wait in a queue and reach their handlers only inside
//   processEvents(), on the main thread, in the order they happened; handlers of one type
//   run in the order they were added.
// - Requests are sent in call order. One sent while not connected is dropped with a logged
//   error (callers send after the connection or sign-in event).
// - A connection that was up always ends with one connectionLost, also after disconnect();
//   a failed attempt ends with connection{success: false}. Neither waits for a peer: a
//   silent or broken server ends in an event, never a hang.
// - A signed-in session whose link drops is taken back once: connectionRetry, then either
//   connectionResume (the client is in its rooms again, the server having kept them) or,
//   when the server no longer holds the session or the time it gave at sign-in has passed,
//   connectionLost. Requests sent in between are dropped as when not connected.
// - With encryption the whole session runs over TLS, verified against the authority and
//   the host of the settings, and nothing is sent before the handshake has finished.
//
//   client.addEventListener(EventType::Login, [](const ZoneRoomEvent& e) { ... });
//   client.loadConfig(dataFolder / "config.xml");  // or connect(settings)
//   client.processEvents();  // once per frame
//
// Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "sdk/zoneroom/ZoneRoomEvent.h"

namespace sdk::zoneroom {

struct ConnectionSettings {
  std::string host = "127.0.0.1";
  int port = 9933;
  std::string zone;
  bool useEncryption = false;
  std::string caPem;  // the authority a TLS server must be signed by
  int connectTimeoutMs = 5000;
};

class ZoneRoomClient {
 public:
  using Listener = engine::Event<const ZoneRoomEvent&>;
  using Handler = Listener::Handler;
  struct ListenerId {
    EventType type;
    Listener::Id id;
  };

  virtual ~ZoneRoomClient();

  ListenerId addEventListener(EventType type, Handler handler);
  bool removeEventListener(ListenerId id);
  void removeAllEventListeners();

  // Reads the settings file (ConfigFile.h); raises configLoadSuccess or configLoadFailure,
  // and connects with the settings read when asked to.
  void loadConfig(const std::filesystem::path& file, bool connectOnSuccess = true);
  const std::optional<ConnectionSettings>& config() const { return config_; }

  virtual void connect(const ConnectionSettings& settings) = 0;
  virtual void disconnect() = 0;
  virtual bool isConnected() const = 0;
  virtual bool isConnecting() const = 0;
  // Delivers the queued events.
  virtual void processEvents() = 0;

  // Signs in to `zone`, or to the connection's zone when empty. An empty user name asks
  // the server for a guest name.
  virtual void login(const std::string& userName, const std::string& password, const std::string& zone,
                     const Payload& params) = 0;
  virtual void logout() = 0;
  virtual void joinRoom(const std::string& name) = 0;
  // The group's rooms come in roomGroupSubscribe, and rooms made or removed in it later as
  // roomAdd and roomRemove, until it is unsubscribed.
  virtual void subscribeRoomGroup(const std::string& group) = 0;
  virtual void unsubscribeRoomGroup(const std::string& group) = 0;
  virtual void leaveRoom(const RoomPtr& room) = 0;
  virtual void setRoomVariables(const RoomPtr& room, const Payload& variables) = 0;
  virtual void setUserVariables(const Payload& variables) = 0;
  // To the zone's extension when `room` is none, else to the room's.
  virtual void sendExtensionRequest(const std::string& command, const Payload& params, const RoomPtr& room) = 0;
  virtual void sendPublicMessage(const std::string& message, const Payload& params, const RoomPtr& room) = 0;
  virtual void sendPrivateMessage(const std::string& message, int32_t recipientId, const Payload& params) = 0;

  virtual void initBuddyList() = 0;
  virtual void addBuddy(const std::string& name) = 0;
  virtual void removeBuddy(const std::string& name) = 0;
  virtual void blockBuddy(const std::string& name, bool blocked) = 0;
  virtual void goOnline(bool online) = 0;
  virtual void setBuddyVariables(const Payload& variables) = 0;
  virtual void sendBuddyMessage(const std::string& message, const std::string& buddyName, const Payload& params) = 0;

  // What the server has told this client; none or empty before sign-in.
  virtual UserPtr mySelf() const = 0;
  virtual std::string currentZone() const = 0;
  virtual std::vector<RoomPtr> joinedRooms() const = 0;
  virtual RoomPtr lastJoinedRoom() const = 0;
  virtual RoomPtr roomByName(const std::string& name) const = 0;
  virtual std::vector<BuddyPtr> buddyList() const = 0;
  virtual BuddyPtr buddyByName(const std::string& name) const = 0;
  virtual bool isBuddyListInited() const = 0;

 protected:
  // The events queued by a subclass, delivered in its processEvents().
  void dispatch(const ZoneRoomEvent& event) const;
  // Queues an event made on this side (configuration, connection).
  virtual void queueLocal(ZoneRoomEvent event) = 0;

 private:
  std::map<EventType, Listener> listeners_;
  std::optional<ConnectionSettings> config_;
};

}  // namespace sdk::zoneroom
