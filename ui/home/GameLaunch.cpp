/*
 * Carries a downloadable game from the start of its download to the launch of its scene, in free
 * functions that keep no state of their own. What they share is the game's downloaderJob:
 * DownloadStarted fills it, IsDownloading reads it and ShowDownloadProgress follows it frame by
 * frame. A screen therefore calls DownloadStarted from the start callback it gives to Download,
 * runs the progress routine if the answer is true, and calls DownloadCompleted when the download
 * ends. The launch logging and the update checks follow once the game's own scene is up.
 */
#include "ui/home/GameLaunch.h"

#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/popups/QBUpdateMaintenanceManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/downloads/AssetDownloaderJob.h"
#include "shell/game/LayerCollisionManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::home::launch {

bool IsDownloading(const GameItem& game) { return game.downloaderJob && game.downloaderJob->IsRunning(); }

void ShowErrorPopup() {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  if (!popups) return;
  const bool reachable = engine::Application::internetReachability() != engine::Reachability::NotReachable;
  popups->ShowPopup("", AlertTitle::Error(),
                    reachable ? ErrorMessages::GENERIC_ERROR_MESSAGE() : ErrorMessages::NO_INTERNET(),
                    kOkButton, "", nullptr);
}

std::string PercentText(float value) {
  // In float, so that 0.95 reads "95%" and not the "94%" of its double.
  const float percent = value * 100.0f;
  return std::to_string(static_cast<int>(percent)) + "%";
}

void SetOrientation(const GameItem& game) {
  engine::Application::setOrientation(game.IsLandScape() ? engine::ScreenOrientation::LandscapeLeft
                                                         : engine::ScreenOrientation::Portrait);
}

void LogFunnel(const std::string& uiName, const std::string& step, const GameItem& game) {
  GameAnalyticsEventTracker::Instance().LogGameDownloadFunnel(uiName, kUiType, step, game.GameCode());
}

void LogGameLaunch(const GameItem& game, const std::string& uiName) {
  // The count goes up with every call, so call this once per launch; only the call that brings it
  // to 1 logs the first-launch step.
  if (AnalyticsParameterTracking::Instance().IncrementGamePlayCount(game.Id().value_or(""), 1) == 1)
    LogFunnel(uiName, kFirstLaunch, game);
  GameAnalyticsEventTracker::Instance().LogGameLaunch(uiName, kUiType, game.GameCode());
}

void CheckUpdateMaintenanceStatus(const std::string& gameCode) {
  engine::Handle<core::QBUpdateMaintenanceManager> checker = core::QBUpdateMaintenanceManager::Instance();
  if (!checker) return;
  checker->CheckUpdate(gameCode, nullptr);
  checker->CheckMaintenance(gameCode, nullptr);
}

void Download(const std::shared_ptr<GameItem>& game, std::function<void(GameLoader::Job, GameLoadStatus)> onStart,
              std::function<void(bool, GameLoadStatus)> onComplete,
              std::function<void(bool, std::shared_ptr<GameItem>)> callback) {
  LayerCollisionManager::Instance().LoadLayerCollisonConfig(game->Name());
  // The lambda holds the game by shared_ptr, which keeps it alive until the download answers. The
  // screen's onComplete goes first, so its own state is settled before the caller hears the
  // result.
  GameLoader::Download(game, std::move(onStart),
                       [game, onComplete = std::move(onComplete), callback = std::move(callback)](bool isSuccess,
                                                                                                  GameLoadStatus status) {
                         if (onComplete) onComplete(isSuccess, status);
                         if (callback) callback(isSuccess, game);
                       });
}

bool DownloadStarted(GameItem& game, GameLoader::Job job, GameLoadStatus status, const std::string& uiName) {
  // Read before the move, after which job can no longer tell whether there was one.
  const bool hasJob = job != nullptr;
  game.downloaderJob = std::move(job);
  if (status == GameLoadStatus::Cache || hasJob) return true;
  if (status == GameLoadStatus::RemoteDownload)
    LogFunnel(uiName, kDownloadStart, game);
  else if (status == GameLoadStatus::Failed)
    ShowErrorPopup();
  game.StopDownload();
  return false;
}

bool DownloadCompleted(GameItem& game, bool isSuccess, GameLoadStatus status, const std::string& uiName) {
  if (isSuccess && status == GameLoadStatus::RemoteDownload) LogFunnel(uiName, kDownloadComplete, game);
  if (!isSuccess) game.StopDownload();
  return isSuccess;
}

engine::Routine ShowDownloadProgress(std::shared_ptr<GameItem> game, std::function<void(float)> show,
                                     vintor::SilentIfStopped<void()> onDone) {
  if (!game->downloaderJob) {
    float value = 0;
    show(value);
    // The cap is tested before the step: with frames of 0.1 s each step adds 0.05, so the climb
    // takes about 18 frames, or 1.8 s, and the last value may pass 0.9 by less than one step.
    while (value < kCachedProgressCap) {
      co_await engine::nextFrame();
      value += engine::Time::deltaTime() * 0.5f;
      show(value);
    }
  }
  // Also reached after the climb, for a job that was set meanwhile. The job is looked up through
  // the game again after each frame, since it may have been replaced or cleared while the routine
  // waited.
  while (IsDownloading(*game)) {
    show(game->downloaderJob->progress);
    co_await engine::nextFrame();
  }
  // A killed download ends here, its completion dropped with the routine's frame.
  if (game->downloaderJob && game->downloaderJob->IsKilled()) co_return;
  std::move(onDone).Run();
}

}  // namespace quenbrook::home::launch
