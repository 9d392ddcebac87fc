#pragma once
// The database and file-store services as the app ships them: every request is accepted and
// none is answered (no callback is ever called; each completion is abandoned, as no project
// is there to answer it). Their deployment settings are kept for the
// day they talk to a real project. Main thread only.
#include <string>

#include "platform/backends/QBDataService.h"

namespace quenbrook::core {

class QBFireDBService : public IQBDBService {
 public:
  // Settings of the deployment; empty until one is configured.
  static inline std::string projectId;
  static inline std::string dbUrl;

  // Not connected to any project: the request ends silently and nobody is called back.
  void Update(QBItem, std::optional<std::string>, FirestoreCollectionReference, ResponseDone done) override {
    std::move(done).Abandon();
  }
  void Delete(QBItem, std::optional<std::string>, FirestoreCollectionReference, ResponseDone done) override {
    std::move(done).Abandon();
  }
  void RetrieveObject(std::optional<std::string>, std::string, QBItemConstructor, FirestoreCollectionReference,
                      ItemDone done) override {
    std::move(done).Abandon();
  }
  void RetrieveWithListener(std::optional<std::string>, QBItemConstructor, FirestoreCollectionReference,
                            ItemListListener) override {}
  void UpdateConversation(std::string, ConversationPtr, ConversationDone done) override { std::move(done).Abandon(); }
  void FetchConversations(std::string, ConversationConstructor, ConversationListDone done) override {
    std::move(done).Abandon();
  }
  void Retrieve(std::optional<std::string>, FirestoreCollectionReference) {}
};

class QBFireStorageService : public IQBStorageService {
 public:
  static inline std::string MyStorageBucket;  // a setting of the deployment
  static inline const std::string UriFileScheme = std::string("file") + "://";
  static constexpr int kMaxLogSize = 16382;

  // Remembers the device's data folder; nothing is stored and nothing answers.
  void Update(QBItem item, FirestoreCollectionReference ref, FileDone done) override;

  // A name already in the file scheme as it is; any other as "file://<data folder>/<name>",
  // with an empty folder until an Update has remembered it.
  static std::string PathToPersistentDataPathUriString(const std::string& filename);

 private:
  static inline std::string persistentDataPath;
};

}  // namespace quenbrook::core
