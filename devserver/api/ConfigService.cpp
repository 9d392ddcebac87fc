#include "devserver/api/ConfigService.h"

#include <fstream>
#include <sstream>

#include "devserver/api/SessionCalls.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"

namespace devserver {

std::string ConfigStore::HashOf(const std::string& text) {
  std::optional<vintor::JsonValue> value = vintor::TryParseJson(text);
  if (!value) return {};
  return vintor::Util::SortAndGenerateHash(*value).value_or("");
}

void ConfigStore::Put(const std::string& name, const std::string& label, const std::string& text) {
  Document document{text, HashOf(text)};
  std::lock_guard lock(mutex_);
  documents_[{name, label}] = std::move(document);
}

size_t ConfigStore::LoadFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  size_t loaded = 0;
  std::error_code error;
  for (const fs::directory_entry& document : fs::directory_iterator(folder, error)) {
    if (!document.is_directory()) continue;
    for (const fs::directory_entry& version : fs::directory_iterator(document.path(), error)) {
      if (!version.is_regular_file() || version.path().extension() != ".json") continue;
      std::ifstream file(version.path(), std::ios::binary);
      std::stringstream text;
      text << file.rdbuf();
      Put(document.path().filename().string(), version.path().stem().string(), text.str());
      ++loaded;
    }
  }
  return loaded;
}

std::map<std::string, std::string> ConfigStore::Versions(const std::string& name) const {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::string> versions;
  for (auto it = documents_.lower_bound({name, ""}); it != documents_.end() && it->first.first == name; ++it)
    versions[it->first.second] = it->second.text;
  return versions;
}

void ConfigStore::ReplyInstead(const std::string& name, api::ErrorCode code, const std::string& text) {
  std::lock_guard lock(mutex_);
  instead_[name] = {code, text};
}

void ConfigStore::FailCalls(std::optional<grpc::StatusCode> code) {
  std::lock_guard lock(mutex_);
  failure_ = code;
}

void ConfigStore::OmitStatus(bool omit) {
  std::lock_guard lock(mutex_);
  omitStatus_ = omit;
}

int ConfigStore::StatusCalls() const {
  std::lock_guard lock(mutex_);
  return statusCalls_;
}

std::optional<grpc::Status> ConfigStore::Failure() const {
  std::lock_guard lock(mutex_);
  if (!failure_) return std::nullopt;
  return grpc::Status(*failure_, "the stand-in was told to fail");
}

bool ConfigStore::OmitsStatus() const {
  std::lock_guard lock(mutex_);
  return omitStatus_;
}

void ConfigStore::List(api::GetStatusReply& reply) {
  std::lock_guard lock(mutex_);
  ++statusCalls_;
  for (const auto& [key, document] : documents_) {
    api::ConfigEntry* entry = reply.add_entries();
    entry->set_name(key.first);
    entry->set_label(key.second);
    entry->set_hash(document.hash);
  }
}

api::ErrorCode ConfigStore::Fetch(const api::FetchConfigRequest& request, api::FetchConfigReply& reply) {
  std::lock_guard lock(mutex_);
  fetched_.Add(request.name());
  if (auto it = instead_.find(request.name()); it != instead_.end()) {
    reply.set_config(it->second.second);
    return it->second.first;
  }
  auto it = documents_.find({request.name(), request.label()});
  if (it == documents_.end()) return api::UNKNOWN_ERROR;
  reply.set_config(it->second.text);
  return api::SUCCESS;
}

namespace {
template <class Reply, class Handle>
grpc::Status serveConfig(const PlayerStore& players, ConfigStore& store, grpc::ServerContextBase* context, Reply* reply,
                         Handle handle) {
  if (std::optional<grpc::Status> failure = store.Failure()) return *failure;
  grpc::Status status = serveCall(players, context, SessionRule::Optional, reply, [&](const std::string*) { return handle(); });
  if (store.OmitsStatus()) reply->clear_status();
  return status;
}
}  // namespace

grpc::ServerUnaryReactor* ConfigService::GetStatus(grpc::CallbackServerContext* context, const api::GetStatusRequest*,
                                                   api::GetStatusReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveConfig(*players_, *store_, context, reply, [&] {
      store_->List(*reply);
      return api::SUCCESS;
    });
  });
}

grpc::ServerUnaryReactor* ConfigService::FetchConfig(grpc::CallbackServerContext* context,
                                                     const api::FetchConfigRequest* request,
                                                     api::FetchConfigReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveConfig(*players_, *store_, context, reply, [&] { return store_->Fetch(*request, *reply); });
  });
}

}  // namespace devserver
