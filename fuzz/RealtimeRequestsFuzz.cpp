// Operations clients send the realtime room hub: each input is the streams of two clients, a
// run of [client byte][2-byte length][operation bytes]; the hub answers, refuses or ends that
// client and goes on serving. Bytes that are no operation end the stream, as the wire's do. A
// connect whose session is "s" carries a real player's session, so the rest is reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "devserver/api/PlayerStore.h"
#include "devserver/realtime/RoomHub.h"
#include <google/protobuf/stubs/logging.h>

#include "engine/Log.h"

namespace {

class Sink final : public devserver::RoomLink {
 public:
  void Write(const jollivo::realtime::Event& event) override { bytes += event.ByteSizeLong(); }
  void End(const std::string&) override { ended = true; }
  size_t bytes = 0;
  bool ended = false;
};

// A player of the stand-in and its session, made once.
struct Signed {
  std::shared_ptr<devserver::PlayerStore> players = std::make_shared<devserver::PlayerStore>();
  std::string session;
};

const Signed& signedIn() {
  static const Signed* made = [] {
    auto* s = new Signed;
    api::ProfileRegistrationRequest request;
    request.set_type(api::ANDROID_DEVICE);
    request.set_profileid("device-0");
    request.set_deviceid("device-0");
    api::ProfileRegistrationReply reply;
    if (s->players->RegisterProfile(std::nullopt, request, reply).code != api::SUCCESS) std::abort();
    s->session = reply.token();
    return s;
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Text fields that are not UTF-8 are what the fuzzer sends most: the library's note of each is noise.
  static const bool quiet = (engine::setLogEnabled(false), google::protobuf::SetLogHandler(nullptr), true);
  (void)quiet;
  const Signed& player = signedIn();
  devserver::RoomHub hub(player.players);
  hub.Seed(1);
  hub.AddBot({.prefab = "OnLinePlayer"});
  std::shared_ptr<Sink> sinks[2] = {std::make_shared<Sink>(), std::make_shared<Sink>()};
  const uint64_t clients[2] = {hub.Open(sinks[0], "127.0.0.1:1"), hub.Open(sinks[1], "127.0.0.1:2")};
  for (size_t at = 0; at + 3 <= size;) {
    const size_t who = data[at] & 1;
    const size_t length = size_t(data[at + 1]) << 8 | data[at + 2];
    at += 3;
    if (length > size - at) break;
    jollivo::realtime::Operation operation;
    if (!operation.ParseFromArray(data + at, static_cast<int>(length))) hub.Close(clients[who]);
    else {
      if (operation.has_connect() && operation.connect().session() == "s")
        operation.mutable_connect()->set_session(player.session);
      hub.Handle(clients[who], operation);
    }
    at += length;
  }
  hub.Close(clients[0]);
  hub.Close(clients[1]);
  return 0;
}
