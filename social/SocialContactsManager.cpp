#include "social/SocialContactsManager.h"

#include <algorithm>

#include "backend/clients/ClientConstants.h"
#include "platform/chat/QBChatManager.h"
#include "framework/Etcetera.h"
#include "framework/QBDebug.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

void SocialContactsManager::Init() {
  if (loaded_) return;
  // The bridge is the platform layer's contacts reader; asking for it loads it.
  (void)vintor::Etcetera::Platform();
  loaded_ = true;
}

void SocialContactsManager::AddToRecentlyAddedList(const std::string& playerId) {
  if (playerId.empty() || std::find(recentlyAdded_.begin(), recentlyAdded_.end(), playerId) != recentlyAdded_.end()) return;
  recentlyAdded_.push_back(playerId);
}

void SocialContactsManager::CreateRecentlyAddedFriendChats() {
  if (!QBChatManager::Instance().IsSetUp()) return;
  const std::string platform(QBConstants::platformGameId);
  std::vector<std::string> candidates = recentlyAdded_;
  for (const std::string& id : candidates) {
    if (!QBFriendManager::Instance().IsFriend(platform, id)) continue;
    auto details = QBFriendManager::Instance().GetFriendDetails(platform, id);
    const std::string name = details ? details->displayName() : std::string();
    QBChatManager::Instance().CreatePrivateChat(name, id, "", [this, id, alive = alive_.Watch()](bool ok, std::shared_ptr<QBChatConversation>) {
      if (alive.Gone()) return;
      if (ok) std::erase(recentlyAdded_, id);
      else vintor::QBDebug::Log("contacts: no chat with the new friend " + id + " yet");
    }, true);
  }
}

}  // namespace quenbrook
