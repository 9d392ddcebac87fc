/*
 * Syncs JSON documents from the backend into the data folder and has their owners reload.
 * SyncGameConfigs creates one shared Sync and asks GetStatus for the server's list. Walk then
 * compares each wanted document with its local text and starts a Fetch where they differ. Fetch
 * checks, saves and reports what arrives. The Sync is kept alive by the handlers still waiting for
 * a reply, and its counters decide who calls Finish: Walk itself, or the last fetch to answer.
 * Saving must come before Reload, since the reloading code reads the stored copy.
 */
#include "backend/clients/QBConfigService.h"

#include <filesystem>
#include <grpcpp/channel.h>
#include <system_error>

#include "backend/proto/Protos/config.grpc.pb.h"
#include "engine/Application.h"
#include "framework/FileText.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "framework/UtilJson.h"

namespace quenbrook {

namespace fs = std::filesystem;

namespace {
// Document names as the table spells them; Reload compares against them to pick which hooks to
// run.
constexpr const char* kABTestRootKey = "testsetting";
constexpr const char* kHomeTileRootKey = "hometiles";

// Puts every local failure under the one code UNKNOWN_ERROR, so callers tell failures apart by
// message only. The text may still carry a document, as it does for an unlisted one.
QBAPIResponse<std::string> failure(const std::string& message, std::string text) {
  return QBAPIResponse<std::string>(api::UNKNOWN_ERROR, message, std::move(text));
}

// The data folder's copy, else the shipped one; a copy that cannot be read counts as none.
std::optional<std::string> localText(const std::string& root, const std::string& name) {
  // A missing or unreadable copy must not stop the sync: it becomes none, which Walk treats as an
  // empty text and so as a reason to fetch.
  try {
    return vintor::Util::ReadConfigFromFileOrResource(root + "/" + name);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A name from the table becomes a file only as a bare name.
bool isBareName(const std::string& name) {
  // Refuses separators of both kinds on every platform, so "a/b" and "a\b" fail as ".." does,
  // while "bkrsettings" passes.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// The root folder inside the data folder, or none when it would lead elsewhere.
std::optional<fs::path> folderInData(const std::string& root) {
  std::string data = engine::Application::persistentDataPath();
  // Normalising first leaves a ".." only at the front, where one look finds it: "a/../b" becomes
  // "b" and is accepted, "a/../../b" becomes "../b" and is refused below.
  fs::path relative = fs::path(root).lexically_normal();
  // Joining an absolute path, or one with a drive name, would replace the data folder instead of
  // extending it, so both are refused before the join.
  if (data.empty() || relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  if (*relative.begin() == "..") return std::nullopt;
  return fs::path(data) / relative;
}

// Arrays and plain values are refused too. ValidateDataHash accepts only objects, so a saved array
// could never match its hash and would be fetched again at every sync.
bool isJsonObject(const std::string& text) {
  std::optional<vintor::JsonValue> value = vintor::TryParseJson(text);
  return value && value->isObject();
}
}  // namespace

// The state of one sync, shared by Walk and the reply handlers. For a table with one unlisted, one
// matching and one outdated document, the walk ends with started 2 and pending 1, and the reply to
// that one fetch brings pending to 0 and finishes the sync.
struct QBConfigService::Sync {
  ConfigTable table;
  std::string root;
  ConfigCallback callback;
  SyncDone onSyncDone;
  int started = 0;  // documents the server listed, checked or fetched
  int pending = 0;  // fetches still out
  // Holds Finish back while Walk is still in its loop. Otherwise a fetch answered early could
  // bring pending from 1 to 0 before the later documents were looked at.
  bool walking = true;
  bool failed = false;

  // A sync whose replies are dropped (its wrapper gone) still ends once, with false.
  ~Sync() {
    // An exception leaving a destructor would end the program, so whatever the callback throws
    // stops here.
    try {
      std::move(onSyncDone).Run(false);
    } catch (...) {
    }
  }
};

QBConfigService::QBConfigService(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), stub_(channel) {}

// Defined here, where the generated service is a complete type; the header only declares it.
QBConfigService::~QBConfigService() = default;

// After this IsInitialized() is false, so GetStatus and FetchConfig answer with a failure. A sync
// started later therefore gets no list, reports the local texts and ends with false.
void QBConfigService::Dispose() { stub_.Close(); }

void QBConfigService::GetStatus(Done<Entries> callback) {
  // The callback can run only once but is needed by both the reply and the failure handler, so
  // they share it.
  auto done = std::make_shared<Done<Entries>>(std::move(callback));
  auto failed = [this, done] {
    std::move(*done).Run(QBAPIResponse<Entries>(api::UNKNOWN_ERROR, Environment().Messages.GENERIC_ERROR_MESSAGE, std::nullopt));
  };
  if (!IsInitialized()) {
    Post(failed);
    return;
  }
  Send<api::GetStatusReply>(
      api::GetStatusRequest(), [async = stub_->async()](auto... call) { async->GetStatus(call...); },
      {.raiseSessionEvent = false, .cancelledAfterReply = true},
      [this, done](const api::GetStatusReply& reply) {
        // A failing code and an empty list both leave this as none, so Walk has a single case for
        // having nothing to compare with.
        Entries entries;
        if (reply.status().code() == api::SUCCESS && !reply.entries().empty())
          entries.emplace(reply.entries().begin(), reply.entries().end());
        std::move(*done).Run(FromStatus(reply.status(), std::move(entries)));
      },
      [failed](const RpcFailure&) { failed(); });
}

void QBConfigService::FetchConfig(const std::string& name, const std::string& label, Done<std::string> callback) {
  engine::assertMainThread("QBConfigService::FetchConfig");
  auto done = std::make_shared<Done<std::string>>(std::move(callback));
  // The failure goes through Post like any other answer, with an empty text, so the caller handles
  // it in the same callback.
  if (!IsInitialized()) {
    Post([this, done] { std::move(*done).Run(failure(Environment().Messages.GENERIC_ERROR_MESSAGE, {})); });
    return;
  }
  api::FetchConfigRequest request;
  request.set_name(name);
  request.set_label(label);
  Send<api::FetchConfigReply>(
      std::move(request), [async = stub_->async()](auto... call) { async->FetchConfig(call...); },
      {.raiseSessionEvent = false, .cancelledAfterReply = true},
      [this, done](const api::FetchConfigReply& reply) { std::move(*done).Run(FromStatus(reply.status(), reply.config())); },
      [this, done](const RpcFailure& failed) {
        switch (failed.kind) {
          case RpcFailure::Kind::Transport: return std::move(*done).Run(failure("Rpc Exception :" + failed.message, {}));
          case RpcFailure::Kind::Cancelled: return std::move(*done).Run(failure("Operation Cancelled", {}));
          case RpcFailure::Kind::NoStatus:
            return std::move(*done).Run(failure(Environment().Messages.GENERIC_ERROR_MESSAGE, {}));
        }
      });
}

// The empty root and the missing table make SyncGameConfigs choose the platform's own.
void QBConfigService::SyncPlatformConfigs(ConfigCallback callback, SyncDone onSyncDone) {
  SyncGameConfigs({}, std::nullopt, std::move(callback), std::move(onSyncDone));
}

void QBConfigService::SyncGameConfigs(const std::string& directoryRootPath, std::optional<ConfigTable> versionDictionary,
                                      ConfigCallback callback, SyncDone onSyncDone) {
  engine::assertMainThread("QBConfigService::SyncGameConfigs");
  auto sync = std::make_shared<Sync>();
  // Only a missing table falls back to the environment's. A table that is given but empty stays
  // empty: nothing is started, and the sync ends with false.
  sync->table = versionDictionary ? std::move(*versionDictionary) : Environment().VersionDictionary;
  sync->root = directoryRootPath.empty() ? PlatformRoot : directoryRootPath;
  sync->callback = std::move(callback);
  sync->onSyncDone = std::move(onSyncDone);
  // The handler holds the Sync. If it is dropped without being called, the last reference goes and
  // the destructor reports the end.
  GetStatus([this, sync](QBAPIResponse<Entries> list) { Walk(sync, list.Response()); });
}

// Handles the table in order and without waiting for replies. If the list request failed, entries
// is none and each document is reported as unlisted with its local text.
void QBConfigService::Walk(const std::shared_ptr<Sync>& sync, const Entries& entries) {
  for (const auto& [name, label] : sync->table) {
    try {
      // Points into the server's list, which lives only as long as this call. Fetch copies what
      // its handler needs.
      const api::ConfigEntry* entry = nullptr;
      if (entries)
        for (const api::ConfigEntry& listed : *entries)
          if (listed.name() == name && listed.label() == label) {
            entry = &listed;
            break;
          }
      if (!entry) {
        Report(sync, false, name, failure("No such config available", localText(sync->root, name).value_or("")));
        continue;
      }
      // Counted before the local copy is read, so a document that throws later still counts as
      // listed.
      ++sync->started;
      std::string text = localText(sync->root, name).value_or("");
      if (text.empty()) {
        // Counted before the fetch starts, because its handler counts down.
        ++sync->pending;
        Fetch(sync, *entry);
        continue;
      }
      if (ValidateDataHash(text, entry->hash())) {
        // didSave is false because the stored text is already current, so nothing reloads.
        Report(sync, false, name, QBAPIResponse<std::string>(api::SUCCESS, "", std::move(text)));
      } else {
        ++sync->pending;
        Fetch(sync, *entry);
      }
    } catch (...) {
      // A reload or a callback that threw ends that document's step, and the sync fails.
      sync->failed = true;
    }
  }
  sync->walking = false;
  // With no wanted document on the server's list nothing was synced, and that counts as a failure.
  if (sync->started == 0) sync->failed = true;
  // With fetches still out, the last of their handlers finishes the sync instead.
  if (sync->pending == 0) Finish(sync);
}

// Tests the reply from the cheapest check to the save, and each outcome leads to one Report. The
// name is copied into the handler because the entry is gone by the time the reply comes.
void QBConfigService::Fetch(const std::shared_ptr<Sync>& sync, const api::ConfigEntry& entry) {
  FetchConfig(entry.name(), entry.label(), [this, sync, name = entry.name()](QBAPIResponse<std::string> fetched) {
    try {
      const std::string& text = fetched.Response();
      if (text.empty()) {
        // A successful reply without text would otherwise pass as a document, so it is turned into
        // a failure; a failed one keeps its own message.
        Report(sync, false, name, fetched.IsSuccess() ? failure("Fetched config is empty", {}) : fetched);
      } else if (!fetched.IsSuccess()) {
        // Only a successful reply is saved: an error's text is no document.
        Report(sync, false, name, fetched);
      } else if (!isJsonObject(text) || (Environment().AcceptsConfig && !Environment().AcceptsConfig(name, text))) {
        Report(sync, false, name, failure("Failed to deserialize", text));
      } else if (std::optional<QBAPIResponse<bool>> saved = SaveDataSyncToFile(text, sync->root, name);
                 !saved || !saved->IsSuccess()) {
        // A document that could not be kept is not synced: the sync must not end as done.
        sync->failed = true;
        Report(sync, false, name,
               QBAPIResponse<std::string>(saved ? saved->Status() : api::UNKNOWN_ERROR, "Failed to save to file", text));
      } else {
        // The only report with didSave true, and so the only one that triggers a reload.
        Report(sync, true, name, fetched);
      }
    } catch (...) {
      sync->failed = true;
    }
    // Kept outside the try block so that a document that threw is counted down too. Otherwise
    // pending would never reach 0 and Finish would not run.
    if (--sync->pending == 0 && !sync->walking) Finish(sync);
  });
}

void QBConfigService::Report(const std::shared_ptr<Sync>& sync, bool didSave, const std::string& name,
                             const QBAPIResponse<std::string>& response) {
  // The reload comes first, so the callback runs when the new document is already in use.
  if (didSave) Reload(name);
  if (sync->callback) sync->callback(didSave, name, response);
}

void QBConfigService::Finish(const std::shared_ptr<Sync>& sync) {
  std::move(sync->onSyncDone).Run(!sync->failed);
}

// Chooses by document name what must be refreshed after a save. A name not listed here is saved
// without any reload.
void QBConfigService::Reload(const std::string& name) {
  const ClientEnvironment& env = Environment();
  // Hooks the environment leaves unset are skipped.
  auto run = [](const std::function<void()>& step) {
    if (step) step();
  };
  if (name == "gamesettings") {
    run(env.RefreshGameSettings);
    // The voice chat follows the reloaded audio setting, but not in the middle of a game.
    if (!env.IsInGame() && env.IsRegistered()) run(env.SetUpVoiceChat);
  } else if (name == "gameitems") {
    run(env.RefreshGameItems);
  } else if (name == kABTestRootKey) {
    run(env.RefreshABTests);
    run(env.InitOnboarding);
  } else if (name == kHomeTileRootKey) {
    run(env.RefreshHomeTiles);
  }
}

bool QBConfigService::ValidateDataHash(const std::string& localText, const std::string& serverHash,
                                       const TextTransform& transform) {
  // Text that does not parse, or is not an object, yields false rather than an error, so a damaged
  // local copy is simply fetched again.
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(transform ? transform(localText) : localText);
  return parsed && parsed->isObject() && vintor::Util::SortAndGenerateHash(*parsed) == serverHash;
}

std::optional<QBAPIResponse<bool>> QBConfigService::SaveDataSyncToFile(const std::string& original,
                                                                       const std::string& root, const std::string& name,
                                                                       const TextTransform& transform) {
  // Tested before the transform, so only an empty original counts as nothing to write.
  if (original.empty()) return std::nullopt;
  const std::string text = transform ? transform(original) : original;
  std::optional<fs::path> folder = folderInData(root);
  // Both checks come before the disk is touched, so a refused root or name leaves no folder
  // behind.
  if (!folder || !isBareName(name)) return QBAPIResponse<bool>(api::UNKNOWN_ERROR, "Failed to save to file", false);
  try {
    // The folder must exist before the file can be written into it.
    vintor::CreateOwnerOnlyFolders(*folder);
    vintor::WriteTextFileAtomically(*folder / name, text);
  } catch (const std::exception&) {
    // File errors become a response, which Fetch turns into a failed sync and a report carrying
    // the unsaved text.
    return QBAPIResponse<bool>(api::UNKNOWN_ERROR, "Failed to save to file", false);
  }
  return QBAPIResponse<bool>(api::SUCCESS, "", true);
}

}  // namespace quenbrook
