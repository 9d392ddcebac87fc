#pragma once
// The stand-in's Config service: named JSON documents, each under a version label, listed
// with the content hash the app computes for its local copies (the canonical digest, so
// member order and white space do not count) and served whole on request.
//
// Documents come from a folder laid out as "<folder>/<name>/<label>.json", or from a test
// through Put(). Calls may come before any session, but a token they carry must be good.
// The test controls play a failing server: a document's reply replaced by another code or
// text, every call failing in transport, replies without their Status.
//
//   auto service = std::make_unique<ConfigService>(api.player);
//   std::shared_ptr<ConfigStore> documents = service->store();
//   documents->Put("gamesettings", "1.12", R"({"EnableAudioChat":true})");
//
// Runs on gRPC's threads; the store locks.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/proto/Protos/config.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/RecentLog.h"

namespace devserver {

class ConfigStore {
 public:
  // Replaces the document of that name and label; text that is not JSON gets no hash.
  void Put(const std::string& name, const std::string& label, const std::string& text);
  // Every "<name>/<label>.json" of the folder; returns how many were read.
  size_t LoadFolder(const std::filesystem::path& folder);
  // The hash a document is listed with (empty when it is not JSON).
  static std::string HashOf(const std::string& text);
  // The texts of the documents of that name, by label.
  std::map<std::string, std::string> Versions(const std::string& name) const;

  // --- Test controls ---------------------------------------------------------------
  // FetchConfig of that name answers this code and text instead of the document.
  void ReplyInstead(const std::string& name, api::ErrorCode code, const std::string& text);
  // Every call fails with this transport status (none: calls are served).
  void FailCalls(std::optional<grpc::StatusCode> code);
  void OmitStatus(bool omit);
  // The names fetched so far, in order (the latest the log keeps, RecentLog.h), and the
  // number of list calls.
  std::vector<std::string> Fetched() const { return fetched_.Entries(); }
  void LogCalls(size_t cap) { fetched_.SetCap(cap); }
  int StatusCalls() const;

  // --- The service's operations ---------------------------------------------------
  std::optional<grpc::Status> Failure() const;
  bool OmitsStatus() const;
  void List(api::GetStatusReply& reply);
  api::ErrorCode Fetch(const api::FetchConfigRequest& request, api::FetchConfigReply& reply);

 private:
  struct Document {
    std::string text, hash;
  };
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, Document> documents_;
  std::map<std::string, std::pair<api::ErrorCode, std::string>> instead_;
  std::optional<grpc::StatusCode> failure_;
  bool omitStatus_ = false;
  RecentLog<std::string> fetched_;
  int statusCalls_ = 0;
};

class ConfigService final : public api::Config::CallbackService {
 public:
  explicit ConfigService(std::shared_ptr<PlayerStore> players)
      : players_(std::move(players)), store_(std::make_shared<ConfigStore>()) {}
  const std::shared_ptr<ConfigStore>& store() const { return store_; }

  grpc::ServerUnaryReactor* GetStatus(grpc::CallbackServerContext* context, const api::GetStatusRequest* request,
                                      api::GetStatusReply* reply) override;
  grpc::ServerUnaryReactor* FetchConfig(grpc::CallbackServerContext* context, const api::FetchConfigRequest* request,
                                        api::FetchConfigReply* reply) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<ConfigStore> store_;
};

}  // namespace devserver
