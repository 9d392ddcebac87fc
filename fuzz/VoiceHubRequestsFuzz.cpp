// Requests an engine sends the voice hub, as the hub decodes them off its streams: two peers
// take turns, each chunk of the input (a length byte, then that many bytes) one request; the hub
// answers or refuses each and goes on. Accounts "p0" and "p1" stand for two players of the
// stand-in, a register whose session is "s" carries its account's session, and a join whose
// token is "t" carries a real token of its account for channel "c", so that registrations,
// joins, fan-out, mutes and leaves are reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "backend/proto/Protos/audio.pb.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/voice/VoiceHub.h"
#include "engine/Log.h"
#include "sdk/voice/proto/voice_hub.pb.h"

namespace {

struct Tokens {
  std::shared_ptr<devserver::PlayerStore> players = std::make_shared<devserver::PlayerStore>();
  std::shared_ptr<devserver::CallStore> calls;
  std::string ids[2], sessions[2], tokens[2];
};

Tokens& issued() {
  static Tokens* made = [] {
    engine::setLogEnabled(false);
    auto* h = new Tokens;
    for (int i = 0; i < 2; ++i) {
      api::ProfileRegistrationRequest request;
      request.set_type(api::ANDROID_DEVICE);
      request.set_profileid("device-" + std::to_string(i));
      request.set_deviceid(request.profileid());
      api::ProfileRegistrationReply reply;
      if (h->players->RegisterProfile(std::nullopt, request, reply).code != api::SUCCESS) std::abort();
      h->ids[i] = reply.profile().playerid();
      h->sessions[i] = reply.token();
    }
    const std::set<std::string> members{h->ids[0], h->ids[1]};
    h->calls = std::make_shared<devserver::CallStore>([members](const std::string& group) {
      return group == "group_channel_c" ? std::optional(members) : std::nullopt;
    });
    api::StartCallRequest start;
    start.set_callid("group_channel_c");
    if (h->calls->StartCall(h->ids[0], start).code != api::SUCCESS) std::abort();
    for (int i = 0; i < 2; ++i) {
      api::GenerateAgoraTokenRequest asked;
      asked.set_playerid(h->ids[i]);
      asked.set_channelname("c");
      api::GenerateAgoraTokenReply reply;
      if (h->calls->AgoraToken(asked.playerid(), asked, reply) != api::SUCCESS) std::abort();
      h->tokens[i] = reply.token();
    }
    return h;
  }();
  return *made;
}

// "p0" and "p1" as the players' ids.
void realAccount(const Tokens& h, std::string& account) {
  for (int i = 0; i < 2; ++i)
    if (account == "p" + std::to_string(i)) account = h.ids[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tokens& h = issued();
  devserver::VoiceHub hub(h.players, h.calls);  // a fresh one each time: what one input did is not the next's
  devserver::VoiceHub::PeerId peers[2] = {hub.Connect("ipv4:127.0.0.1:1", {}), hub.Connect("ipv4:127.0.0.1:1", {})};
  int turn = 0;
  for (size_t at = 0; at < size;) {
    const size_t length = data[at++];
    const size_t taken = length < size - at ? length : size - at;
    jollivo::voice::Request request;
    if (request.ParseFromArray(data + at, static_cast<int>(taken))) {
      if (request.has_register_()) {
        realAccount(h, *request.mutable_register_()->mutable_account());
        if (request.register_().session() == "s")
          for (int i = 0; i < 2; ++i)
            if (request.register_().account() == h.ids[i]) request.mutable_register_()->set_session(h.sessions[i]);
      }
      if (request.has_join()) realAccount(h, *request.mutable_join()->mutable_account());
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
