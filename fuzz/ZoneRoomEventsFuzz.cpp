// Well-formed frames of every event a zone-and-room server sends, carrying the fuzzer's
// parameters, to a signed-in client in a room: each becomes an event or is ignored, and the
// stream's end is one connectionLost (after a retry that nobody answers); never a crash or a
// hang. An input is records of a name byte, a 2-byte length and that many bytes: an encoded
// object sent as the event's parameters, or, when they do not decode, sent cut short as the
// stream's last frame.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/Loopback.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"
#include "sdk/zoneroom/Wire.h"

using namespace sdk::zoneroom;

namespace {

std::vector<std::string> names() {
  std::vector<std::string> all;
  for (int type = 0; type <= int(EventType::RoomGroupUnsubscribe); ++type)
    all.emplace_back(eventName(EventType(type)));
  all.emplace_back("resumeRefused");
  return all;
}

// The stream a server would send: a sign-in, a room, then what the input says.
std::string streamOf(const uint8_t* data, size_t size) {
  static const std::vector<std::string> actions = names();
  User me{7, "p-1", false, {}};
  Room lobby{11, "The Lobby", "default", 0, false, Payload().putInt("round", 1), {std::make_shared<User>(me)}};
  std::string out = encodeFrame({"login", Payload().putObject("user", me.toPayload()).putUtfString("zone", "Quiz")
                                              .putObject("data", Payload().putUtfString("resumeKey", "k").putInt("resumeSeconds", 1))});
  out += encodeFrame({"roomJoin", Payload().putObject("room", lobby.toPayload())});
  for (size_t at = 0; at + 3 <= size;) {
    const std::string& action = actions[data[at] % actions.size()];
    size_t length = size_t(data[at + 1]) << 8 | data[at + 2];
    at += 3;
    std::string_view bytes(reinterpret_cast<const char*>(data + at), std::min(length, size - at));
    at += bytes.size();
    Payload params;
    if (!decodeObject(bytes, params).empty()) {
      std::string frame = encodeFrame({action, Payload().putUtfString("cut", std::string(bytes))});
      out += frame.substr(0, frame.size() / 2);
      break;
    }
    out += encodeFrame({action, params});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int port = 0;
  const int fd = fuzzing::loopbackListener(port);
  TcpZoneRoomClient client;
  bool lost = false;
  size_t seen = 0;
  for (int type = 0; type <= int(EventType::RoomGroupUnsubscribe); ++type)
    client.addEventListener(EventType(type), [&](const ZoneRoomEvent& event) {
      // What a handler reads of an event is the client's own, whatever the server said.
      for (const auto& [key, value] : event.params) seen += key.size();
      if (RoomPtr room = event.room("room")) seen += room->users.size() + room->variables.size();
      if (UserPtr user = event.user("user")) seen += user->name.size();
      if (event.type == EventType::ConnectionLost) lost = true;
    });
  client.connect({.host = "127.0.0.1", .port = port, .zone = "Quiz"});
  int peer = fuzzing::acceptWithin(fd, 5000);
  if (peer < 0) std::abort();
  const std::string stream = streamOf(data, size);
  for (size_t sent = 0; sent < stream.size();) {
    ssize_t n = ::send(peer, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the client gave up on the stream
    sent += size_t(n);
  }
  ::close(peer);
  // The retry finds a server that closes at once; the loss comes within the time it was given.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!lost) {
    if (std::chrono::steady_clock::now() > end) std::abort();
    if (int again = fuzzing::acceptWithin(fd, 0); again >= 0) ::close(again);
    client.processEvents();
  }
  return seen > 0 ? 0 : 0;
}
