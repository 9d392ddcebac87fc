#pragma once
// The two service interfaces behind the realtime-database storage path: a document database
// and a file store. Items are chosen per call; a read builds its items from their documents'
// JSON text with the constructor it is given. Every answer carries a ResponseStatus. A
// write's or a read's completion answers once; a listener hears of every change.
//
// The services we ship (QBFireServices.h) accept every request and never answer, so a caller
// of these interfaces must not wait on an answer it needs. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "base/events/BusTypes.h"
#include "framework/OnceCallback.h"

namespace quenbrook::core {

enum class FirestoreCollectionReference { Users = 1, Conversations = 2, Messages = 3, UserConversations = 4 };

struct ResponseStatus {
  bool isSuccess = false;
  std::string msg;
};

using QBItem = std::shared_ptr<models::IQBObject>;
using QBItemConstructor = std::function<QBItem(std::string_view json)>;
using ResponseDone = OnceCallback<void(const ResponseStatus&)>;
using ItemDone = OnceCallback<void(const ResponseStatus&, QBItem)>;
using ItemListListener = std::function<void(const ResponseStatus&, std::optional<std::vector<QBItem>>)>;
using ConversationPtr = std::shared_ptr<QBChatConversation>;
using ConversationConstructor = std::function<ConversationPtr(std::string_view json)>;
using ConversationDone = OnceCallback<void(const ResponseStatus&, ConversationPtr)>;
using ConversationListDone = OnceCallback<void(const ResponseStatus&, std::vector<ConversationPtr>)>;
using FileDone = OnceCallback<void(const ResponseStatus&, const std::string& address)>;

// parentId names the document under which a sub-collection lies; none for a top-level one.
class IQBDBService {
 public:
  virtual ~IQBDBService() = default;
  virtual void Update(QBItem item, std::optional<std::string> parentId, FirestoreCollectionReference ref, ResponseDone done) = 0;
  virtual void Delete(QBItem item, std::optional<std::string> parentId, FirestoreCollectionReference ref, ResponseDone done) = 0;
  virtual void RetrieveObject(std::optional<std::string> parentId, std::string itemId, QBItemConstructor constructor,
                              FirestoreCollectionReference ref, ItemDone done) = 0;
  virtual void RetrieveWithListener(std::optional<std::string> parentId, QBItemConstructor constructor,
                                    FirestoreCollectionReference ref, ItemListListener listener) = 0;
  virtual void UpdateConversation(std::string userId, ConversationPtr conv, ConversationDone done) = 0;
  virtual void FetchConversations(std::string userId, ConversationConstructor convConstructor, ConversationListDone done) = 0;
};

class IQBStorageService {
 public:
  virtual ~IQBStorageService() = default;
  virtual void Update(QBItem item, FirestoreCollectionReference ref, FileDone done) = 0;
};

}  // namespace quenbrook::core
