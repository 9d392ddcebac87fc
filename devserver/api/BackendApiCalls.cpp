/*
 * Wires the audio, voice and message services from the player, chat, push and social handles that
 * earlier groups have put in the BackendApi.
 */
#include "devserver/api/BackendApiGroups.h"

#include "devserver/api/AudioService.h"
#include "devserver/api/MessageService.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/voice/VoiceHub.h"

namespace devserver {

void addCallServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options) {
  // The lambda keeps its own chat pointer and asks for members at each call, so api.chat must
  // already be set.
  api.audio = serve(server,
                    std::make_unique<AudioService>(
                        api.player, [chat = api.chat](const std::string& groupId) { return chat->MembersOf(groupId); }),
                    &AudioService::store);
  // The voice and message services both take api.audio, so it is assigned first.
  api.voice = serve(server, std::make_unique<VoiceHubService>(api.player, api.audio), &VoiceHubService::hub);
  api.messages = serve(server, std::make_unique<MessageService>(api.player, api.push, api.social, api.audio),
                       &MessageService::store);
  api.audio->LogCalls(options.callLogCap);
  api.messages->LogCalls(options.callLogCap);
}

}  // namespace devserver
