#pragma once
// Conversations kept in the realtime database, with a cache of those it has heard of by id.
// The database's answers come as callbacks of QBDataServiceManager, and each updates the
// cache before the caller hears of it (an answer that comes after the manager has gone
// still reaches the caller); the shipped database never answers.
//
//   manager->FetchConversationsForUser(me, [](const ResponseStatus& s, std::vector<ConversationPtr> list) { ... });
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "framework/WeakReceiver.h"
#include "platform/backends/QBDataService.h"

namespace quenbrook::core {

class QBConversationManager {
 public:
  QBConversationManager() = default;
  QBConversationManager(const QBConversationManager&) = delete;
  QBConversationManager& operator=(const QBConversationManager&) = delete;

  std::map<std::string, ConversationPtr> Conversations;

  // Writes a new plain conversation of userId and the participants; the database gives it
  // its id. convId, isGroup, roomId and isItMine are not written.
  void CreateConversation(const std::string& userId, const std::string& convId, std::string title, std::string displayUrl,
                          std::string desc, const std::vector<std::string>& participants, std::string lastMsg,
                          int64_t createTimeStamp, std::string creatorId, bool isPvt, bool isGroup, const std::string& roomId,
                          bool isItMine, ConversationDone callback);
  // On failure the callback gets the cached conversation of that id, or none.
  void FetchConversation(const std::string& convId, ConversationDone callback);
  // Then raises QBEventManager.OnChatConversationsFetched with the same answer.
  void FetchConversationsForUser(const std::string& userId, ConversationListDone completeCallback);

  // A present conversation, under its id.
  void AddConversation(const ConversationPtr& conversation);
  ConversationPtr GetConversation(const std::string& convId) const;
  void RemoveConversation(const std::string& convId);

 private:
  // Lets an answer find out whether this manager is still there.
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook::core
