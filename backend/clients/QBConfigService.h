#pragma once
// Keeps the app's JSON configuration documents in step with the backend's Config service.
//
// Every document ships as a resource under "<root>/<name>"; a newer copy fetched from the
// backend goes to the data folder under the same relative path, which every reader prefers.
// A sync asks once for the server's list (name, label, content hash), hashes the local copy
// of each wanted document (SortAndGenerateHash: member order and white space do not count),
// fetches every one whose hash differs, saves it, and has the catalogue that owns it reload.
//
// Guarantees of a sync:
//   - onSyncDone is called exactly once, last, whatever fails: true when every listed
//     document was checked (and fetched where needed) without an exception, false when the
//     list failed, nothing was listed, or a step threw;
//   - a fetched copy is written only when its reply succeeded and its text is a JSON object,
//     atomically (the old copy stays whole on any failure), UTF-8 as received;
//   - only names of the table become files, and only as bare names inside the root folder;
//   - the per-document callback hears each listed document once: at once for a matching
//     hash, after its save and reload for a fetched one; unlisted ones as "No such config
//     available", with their local text.
// The config wrapper answers every failure with code 2 and raises no session event.
//
//   config.SyncPlatformConfigs(nullptr, [](bool ok) { continueStartUp(); });
//   config.SyncGameConfigs("Bekora/jsons", {{"bkrsettings", "1.0"}}, onDocument, nullptr);
//
// Main thread only.
#include <grpcpp/channel.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/GRPCClientBase.h"
#include "backend/proto/Protos/config.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Config;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

// Name and label of each wanted document, walked in order.
using ConfigTable = std::vector<std::pair<std::string, std::string>>;
// (didSave, name, the response whose payload is the document's text, local or fetched).
using ConfigCallback = std::function<void(bool, const std::string&, const QBAPIResponse<std::string>&)>;
using SyncDone = OnceCallback<void(bool)>;

class IQBConfigService {
 public:
  virtual ~IQBConfigService() = default;
  virtual void SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone) = 0;
  // No table: the platform's; an empty root: the platform's.
  virtual void SyncGameConfigs(const std::string& directoryRootPath, std::optional<ConfigTable> versionDictionary,
                               ConfigCallback callback, SyncDone onSyncDone) = 0;
  virtual void FetchConfig(const std::string& name, const std::string& label, Done<std::string> callback) = 0;
};

class QBConfigService final : public GRPCClientBase, public IQBConfigService {
 public:
  // "<app name>/jsons".
  static constexpr const char* PlatformRoot = "Quenbrook/jsons";

  QBConfigService(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBConfigService() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  void SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone) override;
  void SyncGameConfigs(const std::string& directoryRootPath, std::optional<ConfigTable> versionDictionary,
                       ConfigCallback callback, SyncDone onSyncDone) override;
  // The reply's code and text with the document, whatever the code; code 2 for a failure.
  void FetchConfig(const std::string& name, const std::string& label, Done<std::string> callback) override;

  // The server's documents; none after any failure (or an empty list).
  using Entries = std::optional<std::vector<api::ConfigEntry>>;
  void GetStatus(Done<Entries> callback);

  // Turns a document's text into the text that is hashed or written (the sync uses none).
  using TextTransform = std::function<std::string(const std::string&)>;
  // Whether the local text, transformed first when a transform is given, is a JSON object
  // whose SortAndGenerateHash is the server's hash.
  static bool ValidateDataHash(const std::string& localText, const std::string& serverHash,
                               const TextTransform& transform = nullptr);
  // Writes one document, transformed first when a transform is given, to "<data folder>/
  // <root>/<name>" atomically: code 0 and true, or code 2 "Failed to save to file" and false.
  // An empty text writes nothing and yields no response.
  std::optional<QBAPIResponse<bool>> SaveDataSyncToFile(const std::string& text, const std::string& root,
                                                        const std::string& name,
                                                        const TextTransform& transform = nullptr);

 private:
  struct Sync;
  void Walk(const std::shared_ptr<Sync>& sync, const Entries& entries);
  void Fetch(const std::shared_ptr<Sync>& sync, const api::ConfigEntry& entry);
  void Report(const std::shared_ptr<Sync>& sync, bool didSave, const std::string& name,
              const QBAPIResponse<std::string>& response);
  void Finish(const std::shared_ptr<Sync>& sync);
  void Reload(const std::string& name);

  sdk::ServiceStub<api::Config> stub_;
};

}  // namespace quenbrook
