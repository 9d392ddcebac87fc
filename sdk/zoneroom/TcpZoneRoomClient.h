#pragma once
// The zone-and-room client over TCP (and TLS when the settings ask for encryption). One
// network thread per connection does all socket work; it hands what arrives to a queue
// that processEvents() empties on the main thread (inside a frame, of what came before the
// frame: engine/Handoff.h), where the client's lists (rooms, users, buddies) are kept and
// the events raised. disconnect() only tells the network
// thread to stop; the thread is joined when its connectionLost is processed, so the main
// thread never waits for a read or a decode in progress.
//
// Settle counters (engine/NetworkActivity.h): connecting (through the TLS handshake) and
// disconnecting count as a call in flight until their events have arrived; the connection is
// a stream named "zone-room <local address>" counting the requests sent and the messages
// received, each counted once it is in the queue of processEvents().
//
// Main thread, except for the network thread it owns; destroying the client ends the
// connection without raising events (an attempt still dialling first runs out its
// connect time-out).
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/Handoff.h"
#include "engine/NetworkActivity.h"
#include "sdk/zoneroom/ZoneRoomClient.h"
#include "sdk/zoneroom/Wire.h"

namespace sdk::zoneroom {

class TcpZoneRoomClient final : public ZoneRoomClient {
 public:
  TcpZoneRoomClient();
  ~TcpZoneRoomClient() override;

  void connect(const ConnectionSettings& settings) override;
  void disconnect() override;
  bool isConnected() const override { return connected_; }
  bool isConnecting() const override { return connecting_; }
  void processEvents() override;

  void login(const std::string& userName, const std::string& password, const std::string& zone,
             const Payload& params) override;
  void logout() override;
  void joinRoom(const std::string& name) override;
  void subscribeRoomGroup(const std::string& group) override;
  void unsubscribeRoomGroup(const std::string& group) override;
  void leaveRoom(const RoomPtr& room) override;
  void setRoomVariables(const RoomPtr& room, const Payload& variables) override;
  void setUserVariables(const Payload& variables) override;
  void sendExtensionRequest(const std::string& command, const Payload& params, const RoomPtr& room) override;
  void sendPublicMessage(const std::string& message, const Payload& params, const RoomPtr& room) override;
  void sendPrivateMessage(const std::string& message, int32_t recipientId, const Payload& params) override;

  void initBuddyList() override;
  void addBuddy(const std::string& name) override;
  void removeBuddy(const std::string& name) override;
  void blockBuddy(const std::string& name, bool blocked) override;
  void goOnline(bool online) override;
  void setBuddyVariables(const Payload& variables) override;
  void sendBuddyMessage(const std::string& message, const std::string& buddyName, const Payload& params) override;

  UserPtr mySelf() const override { return me_; }
  std::string currentZone() const override { return zone_; }
  std::vector<RoomPtr> joinedRooms() const override { return rooms_; }
  RoomPtr lastJoinedRoom() const override { return lastJoined_; }
  RoomPtr roomByName(const std::string& name) const override;
  std::vector<BuddyPtr> buddyList() const override { return buddies_; }
  BuddyPtr buddyByName(const std::string& name) const override;
  bool isBuddyListInited() const override { return buddyListInited_; }

 protected:
  void queueLocal(ZoneRoomEvent event) override;

 private:
  // What the network thread hands over: an event of its own, or a message of the server.
  using Arrival = std::variant<ZoneRoomEvent, Message>;

  // What a network thread that takes a dropped session back needs: the server's key for it,
  // and until when dialling again is worth it.
  struct Resume {
    std::string key;
    std::chrono::steady_clock::time_point until;
  };

  void send(Message message);
  void startThread(const ConnectionSettings& settings, Resume resume);
  void run(ConnectionSettings settings, Resume resume);
  void serve(const ConnectionSettings& settings, const Resume& resume, bool& connecting);
  std::unique_ptr<class Connection> dialOrRetry(const ConnectionSettings& settings, const Resume& resume,
                                                std::string& error);
  void arrive(Arrival arrival);
  void stopThread();
  void wake();

  // Turning the server's messages into events, on the main thread.
  std::optional<ZoneRoomEvent> apply(const Message& message);
  std::optional<ZoneRoomEvent> applyLocal(ZoneRoomEvent event);
  void applyResume(const Payload& in, ZoneRoomEvent& event);
  void forgetSession();
  RoomPtr roomById(int32_t id) const;
  UserPtr userFrom(const Payload& object);
  BuddyPtr buddyFrom(const Payload& object);

  // Shared with the network thread, under mutex_.
  std::mutex mutex_;
  engine::Handoff<Arrival> arrivals_;
  std::vector<Message> outgoing_;
  bool stopping_ = false;
  bool runEnded_ = false;     // the network thread has made its last arrival
  bool stopCounted_ = false;  // a disconnect counted in flight until then
  std::atomic<engine::NetworkActivity::StreamId> stream_{0};

  std::thread network_;
  int wakeFd_ = -1;

  // Main thread.
  int64_t sentSequence_ = 0;
  bool connected_ = false;
  bool connecting_ = false;
  std::string zone_;
  UserPtr me_;
  std::vector<RoomPtr> rooms_;
  RoomPtr lastJoined_;
  std::vector<BuddyPtr> buddies_;
  Payload myBuddyVariables_;
  bool buddyListInited_ = false;
  ConnectionSettings settings_;
  // The signed-in session's key to take it back after a drop, and how long the server keeps it.
  std::string resumeKey_;
  int32_t resumeSeconds_ = 0;
  bool retrying_ = false;
  std::string refusal_;  // why the server would not give the session back
};

}  // namespace sdk::zoneroom
