// What players send the games' modules on the zone-and-room stand-in (the quiz's, the card
// game's friends mode and its quick play), as the server hands it on: extension requests with
// the fuzzer's parameters, users joining, leaving, dropping and coming back, and their writes
// of variables, from four users, while the stand-ins' clock moves so the modules' timers fire.
// Each input plays on fresh modules: a request is answered or refused, never a crash.
//
// An input is records of [what][user][room][command][2-byte length][that many bytes]: `what`
// picks the zone and the call, `room` the zone-level extension, its lobby or one of the rooms
// the module has made, `command` one of the zone's commands, and the bytes are the call's
// encoded parameters (a record whose bytes do not decode is skipped).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devserver/ServerClock.h"
#include "devserver/cards/CardContent.h"
#include "devserver/cards/FriendsGame.h"
#include "devserver/cards/QuickPlayGame.h"
#include "devserver/quiz/QuizContent.h"
#include "devserver/quiz/QuizGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/SourceTree.h"
#include "fuzz/Quiet.h"
#include "sdk/zoneroom/Wire.h"

using devserver::ZoneApi;
using devserver::ZoneGame;
using sdk::zoneroom::Payload;

namespace {

struct Zone {
  const char* name;
  const char* lobby;  // null: none
  std::vector<std::string> commands;
};

const Zone kZones[] = {
    {devserver::quiz::QuizGame::kZone, devserver::quiz::QuizGame::kLobby,
     {"SET_PLAYER", "REFRESH_PLAYER_GAME", "START_MATCH", "END_MATCH", "FETCH_DECKS", "USE_REVEAL", "USE_REVIVE",
      "CREATE_ROOM", "STRANGER_MODE", "JOIN_ROOM", "REPLAY", "RECONNECT", "RECONNECT_INFO", "ROOM_INFO", "LEAVE_GAME"}},
    {devserver::cards::FriendsGame::kZone, devserver::cards::FriendsGame::kLobby,
     {devserver::cards::FriendsGame::kCommand}},
    {devserver::cards::QuickPlayGame::kZone, nullptr, {"QUICK_JOIN", "PICK_ANSWER", "PICK_VOTE", "LEAVE_GAME"}},
};

const devserver::quiz::QuizContentResult& quizDecks() {
  static const devserver::quiz::QuizContentResult read = [] {
    fuzzing::quiet();
    return devserver::quiz::loadQuizContent(engine::sourceRoot() / "devserver/documents/quiz.json");
  }();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const devserver::quiz::QuizContentResult& decks = quizDecks();
  int64_t millis = 1'700'000'000'000;
  int64_t frame = 0;
  devserver::ServerClock::setManual(frame, millis);
  {
    devserver::ZoneRoomServer server({.logCap = 0, .seed = 1});
    server.addZone(kZones[0].name, std::make_shared<devserver::quiz::QuizGame>(
                                       decks.content.value_or(devserver::quiz::QuizContent{}), decks.settings));
    server.addZone(kZones[1].name, std::make_shared<devserver::cards::FriendsGame>());
    server.addZone(kZones[2].name, std::make_shared<devserver::cards::QuickPlayGame>());
    for (const Zone& zone : kZones)
      if (zone.lobby) server.addRoom(zone.name, zone.lobby);
    for (size_t at = 0; at + 6 <= size;) {
      const uint8_t what = data[at], who = data[at + 1], where = data[at + 2], which = data[at + 3];
      const size_t length = std::min(size_t(data[at + 4]) << 8 | data[at + 5], size - at - 6);
      const std::string_view bytes(reinterpret_cast<const char*>(data + at + 6), length);
      at += 6 + length;
      if ((what / 3) % 8 == 7) {
        // Time passes: a quarter of a second per byte, up to four and a half hours, and the
        // timers that fall due fire.
        millis += int64_t(length) * 250;
        devserver::ServerClock::setManual(++frame, millis);
        continue;
      }
      Payload params;
      if (!sdk::zoneroom::decodeObject(bytes, params).empty()) continue;
      const Zone& zone = kZones[what % 3];
      const std::string user = "p-" + std::to_string(who % 4);
      std::vector<std::string> rooms = server.roomsOf(zone.name);
      rooms.insert(rooms.begin(), "");  // the zone's own extension
      const std::string room = rooms[where % rooms.size()];
      const std::string command = zone.commands[which % zone.commands.size()];
      const devserver::ExtensionCall call{zone.name, user, room, command, params};
      switch ((what / 3) % 8) {
        case 0:
        case 1:
          server.callGame(zone.name, [&call](ZoneGame& game, ZoneApi& api) { game.onRequest(api, call); });
          break;
        case 2:
          server.callGame(zone.name, [&user, &room](ZoneGame& game, ZoneApi& api) { game.onUserJoined(api, user, room); });
          break;
        case 3:
          server.callGame(zone.name, [&user, &room](ZoneGame& game, ZoneApi& api) {
            game.onUserLeft(api, user, room);
          });
          break;
        case 4:
          server.callGame(zone.name, [&user, which](ZoneGame& game, ZoneApi& api) {
            if (which % 2) {
              game.onUserDropped(api, user);
            } else {
              game.onUserResumed(api, user);
            }
          });
          break;
        case 5:
          server.callGame(zone.name, [&user](ZoneGame& game, ZoneApi& api) {
            game.onUserLinkEnded(api, user);
            game.onUserGone(api, user);
          });
          break;
        default:
          // A client's write of variables, as the server filters and then reports it.
          server.callGame(zone.name, [&user, &room, &params](ZoneGame& game, ZoneApi& api) {
            bool taken = true;
            for (size_t i = 0; i < params.size(); ++i) {
              const std::string& name = params.keys()[i];
              taken = taken && (room.empty() ? game.acceptsUserVariable(user, name, params.valueAt(i))
                                             : game.acceptsRoomVariable(user, room, name, params.valueAt(i)));
            }
            if (!taken) return;
            if (room.empty()) {
              game.onUserVariablesWritten(api, user, params);
            } else {
              game.onRoomVariablesWritten(api, user, room, params);
            }
          });
          break;
      }
    }
  }
  devserver::ServerClock::useSystem();
  return 0;
}
