// Requests an engine sends the voice hub, as the hub decodes them off its streams: two peers
// take turns, each chunk of the input (a length byte, then that many bytes) one request; the hub
// answers or refuses each and goes on. A join whose token is "t" carries a real token of its
// account for channel "c", so that joins, fan-out, mutes and leaves are reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "backend/proto/Protos/audio.pb.h"
#include "devserver/api/AudioService.h"
#include "devserver/voice/VoiceHub.h"
#include "engine/Log.h"
#include "sdk/voice/proto/voice_hub.pb.h"

namespace {

struct Tokens {
  std::shared_ptr<devserver::CallStore> calls = std::make_shared<devserver::CallStore>();
  std::string tokens[2];
};

Tokens& issued() {
  static Tokens* made = [] {
    engine::setLogEnabled(false);
    auto* h = new Tokens;
    api::StartCallRequest start;
    start.set_callid("chat_c");
    start.set_dataasjson(R"({"invited":["p1"]})");
    if (h->calls->StartCall("p0", start).code != api::SUCCESS) std::abort();
    for (int i = 0; i < 2; ++i) {
      api::GenerateAgoraTokenRequest asked;
      asked.set_playerid("p" + std::to_string(i));
      asked.set_channelname("c");
      api::GenerateAgoraTokenReply reply;
      if (h->calls->AgoraToken(asked.playerid(), asked, reply) != api::SUCCESS) std::abort();
      h->tokens[i] = reply.token();
    }
    return h;
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tokens& h = issued();
  devserver::VoiceHub hub(h.calls);  // a fresh one each time: what one input did is not the next's
  devserver::VoiceHub::PeerId peers[2] = {hub.Connect("ipv4:127.0.0.1:1", {}), hub.Connect("ipv4:127.0.0.1:1", {})};
  int turn = 0;
  for (size_t at = 0; at < size;) {
    const size_t length = data[at++];
    const size_t taken = length < size - at ? length : size - at;
    jollivo::voice::Request request;
    if (request.ParseFromArray(data + at, static_cast<int>(taken))) {
      if (request.has_join() && request.join().token() == "t") request.mutable_join()->set_token(h.tokens[turn]);
      hub.Handle(peers[turn], request);
    }
    at += taken;
    turn = 1 - turn;
  }
  // Every request is answered, and what is queued can be taken.
  for (devserver::VoiceHub::PeerId peer : peers) {
    while (hub.TakeDue(peer)) {
    }
    hub.Disconnected(peer);
  }
  return 0;
}
