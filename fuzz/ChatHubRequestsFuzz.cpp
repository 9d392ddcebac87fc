// Bytes a client sends the chat stand-in as one request of a stream: the hub decodes them,
// answers with a code and goes on serving. Each input is one request, acted as one of two
// players on a hub that holds a channel of theirs with a message, so most fields reach a rule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "devserver/api/PlayerStore.h"
#include "devserver/chat/ChatHub.h"
#include "engine/Log.h"

namespace {

namespace wire = jollivo::chat;

devserver::ChatHub& hub() {
  static std::shared_ptr<devserver::ChatHub> held = [] {
    engine::setLogEnabled(false);
    auto made = std::make_shared<devserver::ChatHub>(std::make_shared<devserver::PlayerStore>());
    wire::Request create;
    create.mutable_create()->set_url("room");
    create.mutable_create()->add_userids("b");
    create.mutable_create()->add_operatorids("a");
    wire::Request send;
    send.mutable_send()->set_url("room");
    send.mutable_send()->set_text("hello");
    if (made->act("a", create).code() != wire::OK || made->act("a", send).code() != wire::OK) std::abort();
    return made;
  }();
  return *held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wire::Request request;
  if (size == 0 || !request.ParseFromArray(data + 1, static_cast<int>(size - 1))) return 0;
  wire::Reply reply = hub().act(data[0] % 2 ? "a" : "b", request);
  if (reply.code() < wire::OK || reply.code() > wire::NOT_CONNECTED) std::abort();
  return 0;
}
