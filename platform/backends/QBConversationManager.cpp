#include "platform/backends/QBConversationManager.h"

#include "platform/backends/QBDataServiceManager.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook::core {

void QBConversationManager::CreateConversation(const std::string& userId, const std::string& /*convId*/, std::string title,
                                               std::string displayUrl, std::string desc,
                                               const std::vector<std::string>& participants, std::string lastMsg,
                                               int64_t createTimeStamp, std::string creatorId, bool isPvt, bool /*isGroup*/,
                                               const std::string& /*roomId*/, bool /*isItMine*/, ConversationDone callback) {
  std::map<std::string, bool> members{{userId, false}};
  for (const std::string& participant : participants) members[participant] = false;
  ConversationPtr conversation =
      QBChatConversation::GetConversationObject(std::move(title), std::move(displayUrl), std::move(desc), members,
                                                std::move(lastMsg), createTimeStamp, std::move(creatorId), isPvt);
  QBDataServiceManager::Instance().UpdateConversation(
      userId, conversation,
      [this, alive = alive_.Watch(), callback = std::move(callback)](const ResponseStatus& status,
                                                                      ConversationPtr written) mutable {
        if (!alive.Gone()) AddConversation(written);
        std::move(callback).Run(status, written);
      });
}

void QBConversationManager::FetchConversation(const std::string& convId, ConversationDone callback) {
  // The document is built into a conversation here as in the user's list: without a
  // builder the database could hand back nothing to cache.
  QBDataServiceManager::Instance().RetrieveObject(
      {}, convId, [](std::string_view json) -> QBItem { return QBChatConversation::GetChatConversation(json); },
      FirestoreCollectionReference::Conversations,
      [this, alive = alive_.Watch(), convId, callback = std::move(callback)](const ResponseStatus& status,
                                                                              QBItem item) mutable {
        ConversationPtr conversation = std::dynamic_pointer_cast<QBChatConversation>(item);
        const bool here = !alive.Gone();
        if (status.isSuccess && here) AddConversation(conversation);
        if (!status.isSuccess) conversation = here ? GetConversation(convId) : nullptr;
        std::move(callback).Run(status, conversation);
      });
}

void QBConversationManager::FetchConversationsForUser(const std::string& userId, ConversationListDone completeCallback) {
  QBDataServiceManager::Instance().FetchConversations(
      userId, QBChatConversation::GetChatConversation,
      [this, alive = alive_.Watch(), completeCallback = std::move(completeCallback)](
          const ResponseStatus& status, std::vector<ConversationPtr> list) mutable {
        if (!alive.Gone() && status.isSuccess)
          for (const ConversationPtr& conversation : list) AddConversation(conversation);
        std::move(completeCallback).Run(status, list);
        QBEventManager::Instance().OnChatConversationsFetched.raise(
            status.isSuccess, std::make_shared<std::vector<ConversationPtr>>(std::move(list)));
      });
}

void QBConversationManager::AddConversation(const ConversationPtr& conversation) {
  if (conversation) Conversations[conversation->Id()] = conversation;
}

ConversationPtr QBConversationManager::GetConversation(const std::string& convId) const {
  auto found = Conversations.find(convId);
  return found == Conversations.end() ? nullptr : found->second;
}

void QBConversationManager::RemoveConversation(const std::string& convId) {
  if (!convId.empty()) Conversations.erase(convId);
}

}  // namespace quenbrook::core
