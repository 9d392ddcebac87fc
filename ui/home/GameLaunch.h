#pragma once
// What the two ways of starting a downloadable game share, the description popup on the home
// screen and the loading scene: the download's "Error" alert, the progress routine under the
// bar, the bar's percent text, the orientation, the launch analytics and the update and
// maintenance checks once the game's scene is up.
//
//   progressJob = vintor::Job::Create(launch::ShowDownloadProgress(game, show, onDone));
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "framework/OnceCallback.h"
#include "shell/game/GameLoader.h"

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home::launch {

inline constexpr const char* kUiType = "screen";
inline constexpr const char* kOkButton = "OK";
inline constexpr const char* kDownloadStart = "qnbk_gd_02_download_start";
inline constexpr const char* kDownloadComplete = "qnbk_gd_03_download_complete";
inline constexpr const char* kFirstLaunch = "qnbk_gd_04_game_first_launch";
// The bar without a download: half the frame time a frame, up to this.
inline constexpr float kCachedProgressCap = 0.9f;

// The game's download job exists and its tracking job still runs.
bool IsDownloading(const GameItem& game);
// "Error", with the generic text while the internet is reachable and the no-internet text
// when it is not, and one "OK" button.
void ShowErrorPopup();
// The integer part of value x 100 followed by "%": "37%" for 0.379.
std::string PercentText(float value);
// Landscape-left for a landscape game, portrait otherwise.
void SetOrientation(const GameItem& game);
void LogFunnel(const std::string& uiName, const std::string& step, const GameItem& game);
// Counts the play; the first one logs the first-launch step before the launch event.
void LogGameLaunch(const GameItem& game, const std::string& uiName);
// The game's update and maintenance notices, when the checker is up.
void CheckUpdateMaintenanceStatus(const std::string& gameCode);

// The download both start: the game's layer-collision settings, then GameLoader::Download,
// whose completion runs onComplete and then the caller's callback.
void Download(const std::shared_ptr<GameItem>& game, std::function<void(GameLoader::Job, GameLoadStatus)> onStart,
              std::function<void(bool, GameLoadStatus)> onComplete,
              std::function<void(bool, std::shared_ptr<GameItem>)> callback);
// The download's start: the job becomes the game's. True when the progress routine should
// run (cached, or a job runs); otherwise the start step is logged (a remote download without
// a job) or the "Error" alert shown (failed), and the download is stopped.
bool DownloadStarted(GameItem& game, GameLoader::Job job, GameLoadStatus status, const std::string& uiName);
// The download's end: a remote one that succeeded logs its step, a failed one is stopped.
// The success flag.
bool DownloadCompleted(GameItem& game, bool isSuccess, GameLoadStatus status, const std::string& uiName);

// Without a download job the value climbs from 0 by half the frame time a frame up to 0.9;
// while the game's download job runs, its progress; each value goes to `show` every frame.
// Then onDone runs, unless the download job was killed (failed, stopped or timed out) or this
// routine was stopped first.
engine::Routine ShowDownloadProgress(std::shared_ptr<GameItem> game, std::function<void(float)> show,
                                     vintor::SilentIfStopped<void()> onDone);

}  // namespace quenbrook::home::launch
