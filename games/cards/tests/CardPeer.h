#pragma once
// Another player of a friends-mode test: a plain zone-and-room client of the test, signed in
// to the friends zone by its own backend session, speaking the card game's one extension
// request ("client_cmd" with {"cmd", "data"}) and keeping every reply it is sent. It pumps
// through the fixture's wait, polling itself on each turn, so a peer never blocks the scene.
//
//   CardPeer ben(port, caPem, bensToken, [this](auto done) { return Pump(done); });
//   ASSERT_TRUE(ben.Enter("Ben"));
//   ASSERT_TRUE(ben.JoinGame(code));   // 602, then READY in the game's room
//   ben.Send(602, Payload().putUtfString("answer", "Boss"));
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/zoneroom/Payload.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace jollivo::cards::testing {

class CardPeer {
 public:
  using Wait = std::function<bool(const std::function<bool()>&)>;
  static constexpr const char* kZone = "Vizuv";
  static constexpr const char* kLobby = "Lobby";
  static constexpr const char* kRequest = "client_cmd";

  CardPeer(int port, std::string caPem, std::string utoken, Wait wait)
      : port_(port), caPem_(std::move(caPem)), utoken_(std::move(utoken)), wait_(std::move(wait)) {
    client_.addEventListener(sdk::zoneroom::EventType::ExtensionResponse, [this](const sdk::zoneroom::ZoneRoomEvent& e) {
      if (const sdk::zoneroom::Payload* params = e.object("params")) replies.emplace_back(params->getInt("action").value_or(0), *params);
    });
  }
  ~CardPeer() {
    if (!client_.isConnected()) return;
    client_.disconnect();
    Until([&] { return !client_.isConnected(); });
  }
  CardPeer(const CardPeer&) = delete;
  CardPeer& operator=(const CardPeer&) = delete;

  // Connected, signed in, its profile named (1600 to the zone, answered by 1801) and in the
  // lobby, declared ready there.
  bool Enter(const std::string& name) {
    client_.connect({.port = port_, .zone = kZone, .useEncryption = true, .caPem = caPem_});
    if (!Until([&] { return client_.isConnected(); })) return false;
    client_.login("", "", "", sdk::zoneroom::Payload().putUtfString("utoken", utoken_));
    if (!Until([&] { return client_.mySelf() != nullptr; })) return false;
    const size_t before = replies.size();
    client_.sendExtensionRequest(
        kRequest,
        sdk::zoneroom::Payload().putInt("cmd", 1600).putObject(
            "data", sdk::zoneroom::Payload().putUtfString("username", name).putUtfString("avatar", "2")),
        nullptr);
    if (!Await(1801, before)) return false;
    client_.joinRoom(kLobby);
    if (!Until([&] { return client_.roomByName(kLobby) != nullptr; })) return false;
    Send(600, sdk::zoneroom::Payload().putUtfString("room", kLobby), kLobby);
    return true;
  }
  // The game of that code joined (its 702), then READY in its room.
  bool JoinGame(const std::string& code) {
    const size_t before = replies.size();
    Send(602, sdk::zoneroom::Payload().putUtfString("room", kLobby).putUtfString("game_secret", code), kLobby);
    if (!Until([&] { return Find(702, before) != nullptr; })) return false;
    const sdk::zoneroom::Payload* game = Find(702, before)->getObject("game");
    if (!game) return false;
    room = game->getUtfString("roomName").value_or("");
    if (!Until([&] { return client_.roomByName(room) != nullptr; })) return false;
    Send(600, sdk::zoneroom::Payload().putUtfString("room", room), room);
    return true;
  }
  // A command to a room the peer is in (its game's when none is named).
  void Send(int32_t cmd, const sdk::zoneroom::Payload& data, const std::string& inRoom = {}) {
    client_.sendExtensionRequest(kRequest, sdk::zoneroom::Payload().putInt("cmd", cmd).putObject("data", data),
                                 client_.roomByName(inRoom.empty() ? room : inRoom));
  }
  void LeaveGame() {
    if (sdk::zoneroom::RoomPtr game = client_.roomByName(room)) client_.leaveRoom(game);
    Until([&] { return client_.roomByName(room) == nullptr; });
  }
  // The first reply of `action` from the `from`th on; none yet.
  const sdk::zoneroom::Payload* Find(int32_t action, size_t from = 0) const {
    for (size_t i = from; i < replies.size(); ++i)
      if (replies[i].first == action) return &replies[i].second;
    return nullptr;
  }
  bool Await(int32_t action, size_t from = 0) {
    return Until([&] { return Find(action, from) != nullptr; });
  }
  void Poll() { client_.processEvents(); }

  std::string room;  // the game room, once joined
  std::vector<std::pair<int32_t, sdk::zoneroom::Payload>> replies;

 private:
  bool Until(const std::function<bool()>& done) {
    return wait_([&] {
      Poll();
      return done();
    });
  }

  int port_;
  std::string caPem_, utoken_;
  Wait wait_;
  sdk::zoneroom::TcpZoneRoomClient client_;
};

}  // namespace jollivo::cards::testing
