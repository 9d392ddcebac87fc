// The facade's catalogue data sync and its start-up routine.
#include <filesystem>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "framework/FileText.h"
#include "framework/UtilHttp.h"
#include "framework/api/API.h"
#include "framework/api/APIClient.h"
#include "framework/api/APIConstants.h"
#include "framework/api/APIState.h"
#include "framework/api/Schema.h"
#include "framework/QBDebug.h"

namespace vintor::api {

using namespace detail;
using R = Schema::APIResponse::ResultFields;

namespace {

constexpr float kStepTimeout = 40.0f;

// The file the catalogue reads its document from: the data folder's copy of the resource.
std::optional<std::filesystem::path> catalogueFile(const std::string& resourceName) {
  std::string folder = engine::Application::persistentDataPath();
  // Normalising first folds inner dots, so a look at the first component is enough:
  // "JSONs/../../x" becomes "../x" and is refused, while "JSONs/./Store" becomes "JSONs/Store" and
  // passes.
  std::filesystem::path relative = std::filesystem::path(resourceName).lexically_normal();
  // The empty test must come before begin() is dereferenced, as an empty path has no first
  // component. An absolute path is refused because operator/ would drop the folder and use that
  // path alone.
  if (folder.empty() || relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  return std::filesystem::path(folder) / relative;
}

// Writes the reply's whole result object, not just the value under the synced key. A refused name
// or a folder that cannot be made gives false; otherwise the answer is that of the file write.
bool writeResult(const APIResponse& reply, const std::string& fileName, const Util::TextCodec& encoder) {
  std::optional<std::filesystem::path> path = catalogueFile(fileName);
  if (!path) return false;
  try {
    CreateOwnerOnlyFolders(path->parent_path());
  } catch (const std::exception& failed) {
    vintor::QBDebug::LogError(std::string("could not make the folder of a synced catalogue: ") + failed.what());
    return false;
  }
  return Util::SerializeJsonDocToFile(path->string(), reply.Result(), encoder);
}

bool saveDataSync(const APIResponse& reply, const std::string& resultKey, const std::string& fileName,
                  const Util::TextCodec& encoder, bool onlyNonEmptyArrays) {
  if (!good(reply, {resultKey.c_str()})) return false;
  if (good(reply, {R::ServerTimeStamp})) {
    storeServerTime(reply);
    // A timestamp of zero leaves the stored difference as it was. Otherwise the difference is the
    // device's UTC seconds plus its zone offset, less the server's converted seconds: 5000 against
    // 4990 gives 10, the device being ahead.
    if (std::int64_t server = API::ServerTimestamp()) {
      std::int64_t utc = Util::CurrentUTCTimestamp();
      std::int64_t local = utc + engine::clock().utcOffsetSeconds(utc);
      API::ServerTimeDiff(std::chrono::seconds(local - Util::FromUnixTimestamp(server).seconds));
    }
  }
  if (onlyNonEmptyArrays) {
    // A value that is no array, or an array without elements, counts as success without a write,
    // so the file of an earlier sync stays in place.
    JsonArrayPtr data = reply.Result()->at(resultKey).array();
    if (!data || data->empty()) return true;
  }
  return writeResult(reply, fileName, encoder);
}

std::shared_ptr<Job> fetchCatalogue(const char* resultKey, SyncedCatalogue catalogue, BoolDone callback) {
  std::string key = resultKey;
  return API::FetchData(key, DataVersionLabels::StoreItemsVersion, kLocale,
                        [key, catalogue, callback = std::move(callback)](const APIResponse& reply) mutable {
                          // The file must be written before Reload, and the callback runs last so
                          // that its owner meets the reloaded catalogue. On a failed save no
                          // reload is asked for.
                          bool saved = API::SaveDataSyncToFile(reply, key, GameCatalogues::ResourceName(catalogue));
                          if (saved) GameCatalogues::Installed()->Reload(catalogue);
                          std::move(callback).Run(saved);
                        });
}

// Waits, a frame at a time, while the job runs; its kill after the time-out ends the wait.
engine::Routine awaitJob(std::shared_ptr<Job> job) {
  // The job is held by value, so the coroutine frame keeps it alive across the suspensions.
  // Without a job there is nothing to wait for, and the caller's flag stays as the step's callback
  // left it.
  if (!job) co_return;
  job->Kill(kStepTimeout);
  while (job->IsRunning()) co_await engine::nextFrame();
}

}  // namespace

std::vector<API::InitMethod>& API::ApiInitMethods() { return state().ApiInitMethods; }

// Runs the data status, then the queued steps, then the session. The lambdas below refer to the
// parameters, which live in the coroutine frame as long as the routine does.
engine::Routine API::InitAsync(SilentIfStopped<void(bool)> initCallback, std::function<void(float)> updateApiProgress) {
  auto progress = [&updateApiProgress](float value) {
    if (updateApiProgress) updateApiProgress(value);
  };
  // Moves the callback out as it runs it, so a path may call finish once and must then end.
  auto finish = [&initCallback](bool outcome) { std::move(initCallback).Run(outcome); };
  // Cleared before the status request, because that reply pushes the steps of this run; leftovers
  // of an earlier start-up would run again.
  state().ApiInitMethods.clear();
  VersionCheck();

  // Outcomes are shared with the callbacks: a killed step's reply may still come later.
  // Jobs are started before each co_await, not inside it: GCC 12 destroys the temporaries
  // of a co_await expression twice.
  auto statusOk = std::make_shared<bool>(false);
  std::shared_ptr<Job> status = FetchDataStatus([statusOk](bool ok) { *statusOk = ok; });
  co_await awaitJob(status);
  if (!*statusOk) {
    finish(false);
    co_return;
  }

  std::size_t queued = state().ApiInitMethods.size();
  if (queued > 0) {
    // With 3 steps queued the values are 0.25 here, 0.5 after the loop and 1.0 at the end.
    progress(1.0f / static_cast<float>(queued + 1));
    // The count is read before each step, so steps queued meanwhile run too.
    for (std::size_t i = 0; i < state().ApiInitMethods.size(); ++i) {
      // A copy, as a step pushed during the wait could reallocate the vector and leave a reference
      // dangling.
      InitMethod step = state().ApiInitMethods[i];
      // A fresh flag for each step, so a late reply to one step cannot turn a later step into a
      // success.
      auto stepOk = std::make_shared<bool>(false);
      std::shared_ptr<Job> started = step([stepOk](bool ok) { *stepOk = ok; });
      co_await awaitJob(started);
      // A step that is killed before it answers leaves its flag false; that fails the start-up,
      // and the steps after it do not run.
      if (!*stepOk) {
        finish(false);
        co_return;
      }
    }
    progress(0.5f);
  } else {
    progress(0.5f);
    progress(0.5f);
  }

  // A player who is not registered gets no session here, and the start-up still counts as a
  // success.
  if (!IsRegisteredPlayer()) {
    progress(1.0f);
    finish(true);
    co_return;
  }
  auto sessionOk = std::make_shared<bool>(false);
  std::shared_ptr<Job> session =
      StartSession([sessionOk](const std::optional<std::string>& id, std::shared_ptr<api::Player> player) {
        bool held = id && !id->empty();
        // Reachability follows the session id alone, while success needs the player too: an id
        // with a null player gives reachable true and start-up false.
        Util::SetInternetReachable(held);
        *sessionOk = held && player != nullptr;
      });
  if (session) {
    co_await awaitJob(session);
  } else {
    // A creation already in flight: its outcome is this start-up's.
    while (SessionCreateCallBeingExecuted()) co_await engine::nextFrame();
    *sessionOk = IsSessionValid() && Player() != nullptr;
  }
  progress(1.0f);
  finish(*sessionOk);
}

std::shared_ptr<Job> API::FetchData(const std::string& resultKey, const std::string& label, const std::string& locale,
                                    OnceCallback<void(const APIResponse&)> callback) {
  return APIClient::DataSync(resultKey, label, locale, std::move(callback));
}

// Its address fits the list of start-up steps, which is how FetchDataStatus queues it.
std::shared_ptr<Job> API::FetchStoreItems(BoolDone callback) {
  return fetchCatalogue(R::StoreItems, SyncedCatalogue::Store, std::move(callback));
}
std::shared_ptr<Job> API::FetchGameSettings(BoolDone callback) {
  return fetchCatalogue(R::GameSettings, SyncedCatalogue::GameSettings, std::move(callback));
}
std::shared_ptr<Job> API::FetchCharacters(BoolDone callback) {
  return fetchCatalogue(R::Characters, SyncedCatalogue::Characters, std::move(callback));
}
std::shared_ptr<Job> API::FetchAvatarParts(BoolDone callback) {
  return fetchCatalogue(R::AvatarParts, SyncedCatalogue::AvatarParts, std::move(callback));
}

// UpdateGameData writes the file before it runs the callback given here, so the reload comes after
// the write.
std::shared_ptr<Job> API::FetchGameElements(BoolDone callback) {
  return UpdateGameData(0, R::GameElements, GameCatalogues::ResourceName(SyncedCatalogue::GameElements),
                        APIClient::SyncGetGameElements, [callback = std::move(callback)](bool saved) mutable {
                          if (saved) GameCatalogues::Installed()->Reload(SyncedCatalogue::GameElements);
                          std::move(callback).Run(saved);
                        });
}

std::shared_ptr<Job> API::UpdateGameData(std::int64_t, const std::string& resultKey, const std::string& fileName,
                                         const Func& syncCall, BoolDone callback) {
  // Written as plain JSON: the in-game element catalogue reads its data-folder copy
  // unscrambled.
  return syncCall("", "", kLocale, 0, version(), build(),
                  [resultKey, fileName, callback = std::move(callback)](const APIResponse& reply) mutable {
                    bool saved = SaveDataSyncToFile(reply, resultKey, fileName);
                    std::move(callback).Run(saved);
                  });
}

// Passes true: an empty array leaves the file untouched and still answers true.
bool API::SaveDataSyncToFile(const APIResponse& reply, const std::string& resultKey, const std::string& fileName,
                             const Util::TextCodec& encoder) {
  return saveDataSync(reply, resultKey, fileName, encoder, true);
}

// Passes false, so an empty array, or a value that is an object, is written as well.
bool API::SaveJsonDataSyncToFile(const APIResponse& reply, const std::string& resultKey, const std::string& fileName,
                                 const Util::TextCodec& encoder) {
  return saveDataSync(reply, resultKey, fileName, encoder, false);
}

std::shared_ptr<Job> API::FetchDataStatus(BoolDone callback) {
  return APIClient::DataStatus(kDeviceType, version(), APIConstants::APP_BUILD_NUMBER(),
                               [callback = std::move(callback)](const APIResponse& reply) mutable {
                                 if (!good(reply)) {
                                   std::move(callback).Run(false);
                                   return;
                                 }
                                 // The store is fetched when its local copy is out of date (or the server sent no
                                 // hash).
                                 quenbrook::APIResponseValidation::ValidateDataHash(
                                     &reply, GameCatalogues::ResourceName(SyncedCatalogue::Store), "Store",
                                     DataVersionLabels::StoreItemsVersion,
                                     [](const std::string&) { return GameCatalogues::Installed()->StoreDocument(); },
                                     [](bool stale) {
                                       // The fetch is queued, not started; InitAsync runs it after
                                       // the status step has ended.
                                       if (stale) state().ApiInitMethods.push_back(&API::FetchStoreItems);
                                     });
                                 // True says that the status reply was usable, whether or not the
                                 // store was stale.
                                 std::move(callback).Run(true);
                               });
}

}  // namespace vintor::api
