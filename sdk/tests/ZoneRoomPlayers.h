#pragma once
// Clients of the zone-and-room stand-in in tests: each records every event it raised, and
// the pumps wait for what a test expects, bounded, never for a fixed time.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace sdk::zoneroom::testing {

using namespace std::chrono_literals;

// Long enough for a loaded machine, short enough that a lost event fails the test.
constexpr auto kWait = 10s;

// One client and every event it raised, by type, in order.
struct Player {
  TcpZoneRoomClient client;
  std::deque<ZoneRoomEvent> seen;  // a deque: events handed out stay put as more arrive

  Player() {
    for (int type = 0; type <= int(EventType::RoomGroupUnsubscribe); ++type)
      client.addEventListener(EventType(type), [this](const ZoneRoomEvent& e) { seen.push_back(e); });
  }
  std::vector<const ZoneRoomEvent*> of(EventType type) const {
    std::vector<const ZoneRoomEvent*> found;
    for (const ZoneRoomEvent& e : seen)
      if (e.type == type) found.push_back(&e);
    return found;
  }
};

// Pumps every player until `done`, or fails after kWait.
template <class Done>
inline bool pumpUntil(std::initializer_list<Player*> players, Done done) {
  auto until = std::chrono::steady_clock::now() + kWait;
  while (std::chrono::steady_clock::now() < until) {
    for (Player* p : players) p->client.processEvents();
    if (done()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// Waits for the next event of that type after those already seen.
inline const ZoneRoomEvent* next(Player& p, EventType type, size_t& mark, std::initializer_list<Player*> others = {}) {
  const ZoneRoomEvent* found = nullptr;
  pumpUntil(others, [&] {
    p.client.processEvents();
    auto events = p.of(type);
    if (events.size() > mark) found = events[mark];
    return found != nullptr;
  });
  if (found) ++mark;
  return found;
}

// Settings for a stand-in on loopback.
inline ConnectionSettings loopback(int port, std::string zone = "Quiz", std::string caPem = "") {
  ConnectionSettings settings;
  settings.port = port;
  settings.zone = std::move(zone);
  settings.useEncryption = !caPem.empty();
  settings.caPem = std::move(caPem);
  return settings;
}

}  // namespace sdk::zoneroom::testing
