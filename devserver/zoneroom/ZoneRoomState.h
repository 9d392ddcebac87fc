#pragma once
// What the zone-and-room stand-in keeps of sessions, rooms, zones and buddy accounts: the
// private parts of ZoneRoomServer that its sources share. The server's lock guards all of it.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devserver/zoneroom/ZoneRoomServer.h"
#include "sdk/zoneroom/Connection.h"
#include "sdk/zoneroom/Protocol.h"

namespace devserver {

struct ZoneRoomServer::Session {
  std::unique_ptr<sdk::zoneroom::Connection> connection;  // none while the link is down
  std::string peer;
  int64_t processed = 0, sent = 0;
  std::deque<std::pair<int64_t, sdk::zoneroom::Message>> held;  // by the frame each is let go in
  bool overHeld = false;  // more held than kMaxHeldPerClient: closed at the next turn
  bool dropRequested = false, dropResumable = false;  // dropClient's, for the next turn
  bool closing = false;
  bool signedIn = false;
  int32_t userId = -1;
  std::string zone;
  std::string name;
  sdk::zoneroom::Payload variables;
  bool buddyListReady = false;
  std::set<std::string> groups;  // room groups subscribed
  std::string resumeKey;
  std::optional<int64_t> resumeBy;  // while the link is down: the clock's time it must come back by
  int32_t lastRoom = -1;
};

struct ZoneRoomServer::RoomState {
  int32_t id = -1;
  std::string zone, name, group;
  int32_t maxUsers = 0;
  bool isGame = false;
  sdk::zoneroom::Payload variables;
  std::vector<int32_t> members;  // user ids, in joining order

  bool has(int32_t userId) const { return std::find(members.begin(), members.end(), userId) != members.end(); }
};

struct ZoneRoomServer::Zone {
  std::string name;
  std::shared_ptr<ZoneGame> game;
  RandomSource random;
  std::map<std::string, int64_t> timers;  // name -> the clock's time it fires at
};

struct BuddyEntry {
  std::string name;
  bool blocked = false;
};

struct ZoneRoomServer::Account {
  std::vector<BuddyEntry> buddies;
  sdk::zoneroom::Payload variables;  // buddy variables
  bool online = true;
};

inline sdk::zoneroom::Payload errorOf(sdk::zoneroom::ErrorCode code, const std::string& text) {
  sdk::zoneroom::Payload params;
  params.putInt("errorCode", int32_t(code)).putUtfString("errorMessage", text);
  return params;
}

inline sdk::zoneroom::Payload objectOr(const sdk::zoneroom::Payload& params, const char* key) {
  const sdk::zoneroom::Payload* object = params.getObject(key);
  return object ? *object : sdk::zoneroom::Payload{};
}

// How many variables `current` holds once `changed` is put and `removed` taken out.
inline size_t countAfter(const sdk::zoneroom::Payload& current, const sdk::zoneroom::Payload& changed,
                         const std::vector<std::string>& removed) {
  size_t count = current.size();
  for (const std::string& key : changed.keys()) count += current.contains(key) ? 0 : 1;
  for (const std::string& key : removed) count -= current.contains(key) && !changed.contains(key) ? 1 : 0;
  return count;
}

}  // namespace devserver
