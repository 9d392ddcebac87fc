#pragma once
// The voice channel of a call, named after the chat group that carries it: the group id
// without any occurrence of the hosted chat service's group-channel prefix, and of what is
// left at most the last 64 characters (the longest name the voice engine takes). The call
// rows and the voice wrapper's join name channels this one way.
//
//   VoiceChannelName("group_channel_ab12");   // "ab12"
//
// Any thread; no state.
#include <cstddef>
#include <string>
#include <string_view>

namespace quenbrook {

inline constexpr std::size_t kMaxVoiceChannelName = 64;

std::string VoiceChannelName(std::string_view groupId);

}  // namespace quenbrook
