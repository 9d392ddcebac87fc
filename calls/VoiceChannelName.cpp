/*
 * Builds the name in one left-to-right pass over the group id, skipping each prefix it meets, then
 * trims from the front.
 */
#include "calls/VoiceChannelName.h"

#include "base/chat/QBChatConstants.h"
#include "sdk/chat/ChatClient.h"

namespace quenbrook {

static_assert(std::string_view(QBChatConstants::GROUP_CHANNEL_PREFIX) == sdk::chat::kGroupChannelPrefix,
              "the chat layer's prefix is the hosted chat service's");

std::string VoiceChannelName(std::string_view groupId) {
  const std::string_view prefix = QBChatConstants::GROUP_CHANNEL_PREFIX;
  std::string name;
  for (std::size_t at = 0; at < groupId.size();) {
    if (groupId.substr(at).starts_with(prefix)) {
      at += prefix.size();
    } else {
      name += groupId[at++];
    }
  }
  // The test keeps the unsigned subtraction from wrapping; a name of 70 characters loses its first
  // 6.
  if (name.size() > kMaxVoiceChannelName) name.erase(0, name.size() - kMaxVoiceChannelName);
  return name;
}

}  // namespace quenbrook
