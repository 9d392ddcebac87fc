// Bytes the chat service sends a client as one message of its stream: the client reads an event
// as far as its type needs and hands it to every handler a listener has, or drops it.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "sdk/chat/ChatWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jollivo::chat::Downlink down;
  if (!down.ParseFromArray(data, static_cast<int>(size)) || !down.has_event()) return 0;
  std::optional<sdk::chat::ChatEvent> event = sdk::chat::decodeEvent(down.event());
  if (!event) return 0;
  size_t read = 0;
  auto channel = [&](const sdk::chat::GroupChannel& c) { read += c.url.size() + c.members.size(); };
  sdk::chat::ChannelListener listener;
  listener.onMessageReceived = [&](const sdk::chat::GroupChannel& c, const sdk::chat::UserMessage& m) {
    channel(c);
    read += m.text.size();
  };
  listener.onMessageUpdated = [&](const sdk::chat::GroupChannel& c, const sdk::chat::UserMessage& m, bool) {
    channel(c);
    read += m.data.size();
  };
  listener.onMessageDeleted = [&](const sdk::chat::GroupChannel& c, int64_t) { channel(c); };
  listener.onChannelChanged = [&](const sdk::chat::GroupChannel& c, bool) { channel(c); };
  listener.onChannelDeleted = [&](const std::string& url) { read += url.size(); };
  listener.onTypingStatusUpdated = channel;
  auto user = [&](const sdk::chat::GroupChannel& c, const sdk::chat::User& u) {
    channel(c);
    read += u.userId.size();
  };
  listener.onUserJoined = listener.onUserLeft = listener.onUserBanned = listener.onUserUnbanned = user;
  listener.onInvitationDeclined = user;
  listener.onInvitationReceived = [&](const sdk::chat::GroupChannel& c, const sdk::chat::User& u,
                                      const std::vector<sdk::chat::User>& invitees) {
    user(c, u);
    read += invitees.size();
  };
  sdk::chat::dispatch(*event, listener);
  return read == SIZE_MAX;  // keeps what the handlers read
}
