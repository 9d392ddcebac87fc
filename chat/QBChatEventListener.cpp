/*
 * Pumps the delivery queue each frame once Deliver has supplied one, and passes app pause and quit
 * to the manager.
 */
#include "chat/QBChatEventListener.h"

#include "platform/chat/QBChatManager.h"

namespace quenbrook {

void QBChatEventListener::Update() {
  if (queue_) queue_->pump();
}

void QBChatEventListener::OnApplicationPause(bool paused) { QBChatManager::Instance().OnApplicationPause(paused); }

void QBChatEventListener::OnApplicationQuit() { QBChatManager::Instance().OnApplicationQuit(); }

}  // namespace quenbrook
