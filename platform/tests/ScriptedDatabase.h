#pragma once
// A database for tests that answers at once from documents kept by id, as the real one
// would: users and conversations as JSON texts, built with the constructor each read is
// given, and a record of every write. A listed or fetched document carries its id beside
// its fields; a conversation written without an id gets the next "c-N".
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "platform/backends/QBDataService.h"

namespace quenbrook::core::testing {

struct ScriptedDatabase : IQBDBService {
  struct Write {
    QBItem item;
    std::optional<std::string> parentId;
    FirestoreCollectionReference ref;
  };
  std::map<std::string, std::string> users, conversations;  // id -> document
  std::vector<Write> updated;
  std::vector<ConversationPtr> writtenConversations;
  bool fail = false;

  std::map<std::string, std::string>& Documents(FirestoreCollectionReference ref) {
    return ref == FirestoreCollectionReference::Conversations ? conversations : users;
  }

  void Update(QBItem item, std::optional<std::string> parentId, FirestoreCollectionReference ref, ResponseDone done) override {
    updated.push_back({item, parentId, ref});
    std::move(done).Run({!fail, ""});
  }
  void Delete(QBItem, std::optional<std::string>, FirestoreCollectionReference, ResponseDone done) override {
    std::move(done).Abandon();  // no test deletes
  }
  void UpdateConversation(std::string, ConversationPtr conv, ConversationDone done) override {
    if (fail) return std::move(done).Run({false, "offline"}, nullptr);
    if (conv->Id().empty()) conv->Id("c-" + std::to_string(writtenConversations.size() + 1));
    writtenConversations.push_back(conv);
    std::move(done).Run({true, ""}, conv);
  }
  void FetchConversations(std::string userId, ConversationConstructor build, ConversationListDone done) override {
    if (fail) return std::move(done).Run({false, "offline"}, {});
    std::vector<ConversationPtr> list;
    for (auto& [id, doc] : conversations)
      if (ConversationPtr conversation = build(doc)) {
        conversation->Id(id);
        if (std::optional<std::vector<std::string>> members = conversation->UserIds();
            members && std::find(members->begin(), members->end(), userId) != members->end())
          list.push_back(conversation);
      }
    std::move(done).Run({true, ""}, list);
  }
  void RetrieveObject(std::optional<std::string>, std::string itemId, QBItemConstructor build, FirestoreCollectionReference ref,
                      ItemDone done) override {
    auto& documents = Documents(ref);
    auto found = documents.find(itemId);
    if (fail || found == documents.end()) return std::move(done).Run({false, "no such document"}, nullptr);
    QBItem item = build(found->second);
    if (auto conversation = std::dynamic_pointer_cast<QBChatConversation>(item)) conversation->Id(itemId);
    std::move(done).Run({true, ""}, item);
  }
  void RetrieveWithListener(std::optional<std::string>, QBItemConstructor build, FirestoreCollectionReference ref,
                            ItemListListener done) override {
    if (fail) return done({false, "offline"}, std::nullopt);
    std::vector<QBItem> items;
    for (auto& [id, doc] : Documents(ref)) {
      auto user = std::dynamic_pointer_cast<models::QBUser>(build(doc));
      user->Id(id);
      items.push_back(user);
    }
    done({true, ""}, items);
  }
};

}  // namespace quenbrook::core::testing
