/*
 * Takes a hosted game from a catalogue item to a running scene and back. Download records the
 * item, asks how many bytes are missing, then reports from the cache or starts a job; StartGame
 * loads the scene at the item's first address, and UnloadGame returns to the main scene by way of
 * Interim. The recorded item and the deep-link data are static: StartGame does not record its
 * item, so the getters further down answer for what Download or SetLoadedItem stored before it.
 */
#include "shell/game/GameLoader.h"

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/downloads/AssetContent.h"
#include "shell/game/QBGameManager.h"
#include "base/util/QBConstants.h"
#include "platform/popups/PopupLayer.h"
#include "shell/screens/ScreenManager.h"
#include "shell/game/Interim.h"

namespace quenbrook {

using core::GameActionManager;

namespace {

// Turns a content result into a plain yes or no: a result holding monostate carries no content and
// counts as failure, and anything else is success. The content itself is not passed on.
AssetDownloaderJob::ResultDone arrived(GameLoader::LoadCallback onComplete) {
  return [onComplete = std::move(onComplete)](const ContentResult& result) {
    if (onComplete) onComplete(!std::holds_alternative<std::monostate>(result));
  };
}

void setOrientation(bool landscape) {
  engine::Application::setOrientation(landscape ? engine::ScreenOrientation::LandscapeLeft
                                                : engine::ScreenOrientation::Portrait);
}

}  // namespace

// A null list, an empty list and a null first entry all give the empty string, which LoadScene and
// LoadGameScene then turn into no job.
std::string GameLoader::FirstAddress(const GameItem& item) {
  auto assets = item.AssetDetailList();
  return assets && !assets->empty() && assets->front() ? assets->front()->Address() : std::string();
}

GameLoader::Job GameLoader::LoadScene(const std::string& sceneName, LoadCallback onComplete) {
  engine::assertMainThread("GameLoader::LoadScene");
  if (sceneName.empty()) return nullptr;
  return AssetDLCManager::LoadScene(sceneName, [onComplete = std::move(onComplete)](bool loaded) {
    // A failed load ends here unreported, so the callback StartGame passes in runs with true or
    // not at all.
    if (loaded && onComplete) onComplete(true);
  });
}

GameLoader::Job GameLoader::LoadGameScene(const std::string& address, LoadCallback onComplete) {
  engine::assertMainThread("GameLoader::LoadGameScene");
  // Comes before the address check, so the current screens are dropped even when the address is
  // empty and the answer is false.
  ScreenManager::Instance().ClearScreen();
  if (address.empty()) {
    if (onComplete) onComplete(false);
    return nullptr;
  }
  return AssetDLCManager::LoadScene(address, std::move(onComplete));
}

GameLoader::Job GameLoader::DownloadAsset(const std::string& sceneLabel, LoadCallback onComplete) {
  engine::assertMainThread("GameLoader::DownloadAsset");
  return AssetDLCManager::DownloadAsset(sceneLabel, arrived(std::move(onComplete)));
}

GameLoader::Job GameLoader::DownloadAssetList(const std::vector<std::string>& sceneLabels, LoadCallback onComplete) {
  engine::assertMainThread("GameLoader::DownloadAssetList");
  return AssetDLCManager::DownloadAssetList(sceneLabels, arrived(std::move(onComplete)));
}

void GameLoader::GetDownloadSize(const std::string& address, OnceCallback<void(std::int64_t)> callback) {
  AssetDLCManager::GetDownloadSize(address, std::move(callback));
}

// Zero bytes left to fetch means cached. An unknown size of -1 therefore answers false, the same
// as a bundle that still has to be downloaded.
void GameLoader::IsBundleCached(const std::string& address, OnceCallback<void(bool)> callback) {
  // The lambda is mutable because running a OnceCallback uses it up, which a const capture would
  // not allow.
  GetDownloadSize(address, [callback = std::move(callback)](std::int64_t size) mutable {
    std::move(callback).Run(size == 0);
  });
}

void GameLoader::Download(const std::shared_ptr<GameItem>& item, std::function<void(Job, GameLoadStatus)> onDownloadStart,
                          std::function<void(bool, GameLoadStatus)> onDownloadComplete) {
  engine::assertMainThread("GameLoader::Download");
  // Stored before the null check, so Download(nullptr) forgets the previous game and calls neither
  // callback.
  loadedItem_ = item;
  if (!item) return;
  const std::string address = FirstAddress(*item);
  auto start = [onDownloadStart](Job job, GameLoadStatus status) {
    if (onDownloadStart) onDownloadStart(std::move(job), status);
  };
  auto complete = [onDownloadComplete](bool ok, GameLoadStatus status) {
    if (onDownloadComplete) onDownloadComplete(ok, status);
  };
  // The lambdas are captured by value, as the size may arrive after Download has returned. An item
  // without an address gets no answer from GetDownloadSize, so neither callback runs for it.
  GetDownloadSize(address, [address, start, complete](std::int64_t size) {
    if (size < 0) {
      start(nullptr, GameLoadStatus::Failed);
      complete(false, GameLoadStatus::Failed);
    } else if (size == 0) {
      // Nothing to fetch: start gets no job, and complete follows straight after it, so a caller
      // sees the same order as in a real download.
      start(nullptr, GameLoadStatus::Cache);
      complete(true, GameLoadStatus::Cache);
    } else if (engine::Application::internetReachability() == engine::Reachability::NotReachable) {
      start(nullptr, GameLoadStatus::Failed);
    } else {
      // The job has to exist before start can hand it over. DownloadAsset reports a bare bool, so
      // the lambda adds the RemoteDownload status, for failure as well as success.
      Job job = DownloadAsset(address, [complete](bool ok) { complete(ok, GameLoadStatus::RemoteDownload); });
      start(job, GameLoadStatus::RemoteDownload);
    }
  });
}

void GameLoader::StartGame(const std::shared_ptr<GameItem>& item, LoadCallback OnGameLoadComplete) {
  engine::assertMainThread("GameLoader::StartGame");
  if (!item) return;
  item->StopDownload();
  GameActionManager::DLCActions::OnGamePreload.raise(item);
  // A scene job still running for this item means a launch is under way, and a second one is
  // dropped. OnGamePreload has been raised by then, so its handlers can hear more than one preload
  // for a single load.
  if (item->downloaderJob && item->downloaderJob->IsRunning()) return;
  ScreenManager::Instance().ClearScreen();
  // The lambda holds the item, so it stays alive until the scene is up even if the caller lets go
  // of it.
  item->downloaderJob = LoadScene(FirstAddress(*item), [item, OnGameLoadComplete](bool status) {
    engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance();
    if (popups && !item->DisableTouch()) popups->EnableTouch(true);
    GameActionManager::DLCActions::OnGameLoadComplete.raise(status, item);
    if (OnGameLoadComplete) OnGameLoadComplete(status);
    // Set after the event and the caller's callback, so it replaces an opponent type that either
    // of them chose.
    QBGameManager::Instance()->SetOpponentType(PlayerType::Player);
    // The orientation was already set when the load began; setting it again covers a change made
    // while loading.
    setOrientation(item->IsLandScape());
  });
  GameActionManager::DLCActions::OnGameLoadStart.raise(item);
  setOrientation(item->IsLandScape());
}

// Clears the app's own state at once and leaves the rest to the action given to Interim. The
// loaded item is kept, because that action and the game-unloaded event still need it.
void GameLoader::UnloadGame(std::function<void()> OnUnloadStart) {
  engine::assertMainThread("GameLoader::UnloadGame");
  deepLinkData_ = nullptr;
  ScreenManager::Instance().ClearScreen();
  setOrientation(false);
  GameAnalyticsEventTracker::Instance().StopTracking();
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideGameStart();
  engine::Application::setSleepTimeout(engine::SleepTimeout::SystemSetting);
  // The action runs after the interim scene's wait and fade, so OnUnloadStart is called then and
  // not when UnloadGame is. If an interim is already up or on its way, this action is dropped and
  // the first one stands.
  Interim::Load(
      [OnUnloadStart = std::move(OnUnloadStart)] {
        if (OnUnloadStart) OnUnloadStart();
        if (loadedItem_) AssetDLCManager::UnloadGameOperations();
        core::QBSDKManager::LeaveAllAudioChannels();
        // A game may have paused or slowed time; the app runs at normal speed.
        engine::Time::setTimeScale(1);
        engine::SceneManager::loadScene(QBConstants::MainScene);
      },
      true);
}

void GameLoader::UpdateDeeplinkData(vintor::JsonObjectPtr deeplinkData) {
  // Stored before the event is raised, so a handler that reads DeepLinkData() sees the new data.
  deepLinkData_ = deeplinkData;
  GameActionManager::SDKActions::OnDeeplinkInfoUpdated.raise(deeplinkData);
}

std::optional<std::string> GameLoader::GameItemId() {
  return loadedItem_ ? loadedItem_->Id() : std::nullopt;
}

// Without a loaded game the app's own code stands in, so the result names the app instead of being
// empty. GameName does the same with the app's name.
std::string GameLoader::GameCode() { return loadedItem_ ? loadedItem_->GameCode() : QBConstants::AppCode; }

std::string GameLoader::GameName() { return loadedItem_ ? loadedItem_->GameProduct() : QBConstants::PlatformAppName; }

std::string GameLoader::Cohort() { return loadedItem_ ? loadedItem_->Cohort() : std::string(); }

std::string GameLoader::FirstGameCohort() { return loadedItem_ ? loadedItem_->FirstGameCohort() : std::string(); }

bool GameLoader::IsLoadedGameLandscape() { return loadedItem_ && loadedItem_->IsLandScape(); }

bool GameLoader::IsPlayingFirstTime() {
  // An item without an id is looked up under the empty string; with no item the tracker is not
  // asked.
  return loadedItem_ && AnalyticsParameterTracking::Instance().IsPlayingForFirstTime(loadedItem_->Id().value_or(""));
}

void GameLoader::Reset() {
  loadedItem_ = nullptr;
  deepLinkData_ = nullptr;
}

}  // namespace quenbrook
