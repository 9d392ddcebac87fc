/*
 * Keeps one game tile in step with its GameItem: the texts, colours and picture, and the state of
 * a download or launch. Setting an item redraws the tile and asks for its thumbnail; Download and
 * PlayGame hand the work to the launch helpers and GameLoader and follow it through FollowJob.
 * There is one progressJob, so following a new job or drawing a new item kills the last. Answers
 * that come later hold a handle to the tile and check it before touching the tile.
 */
#include "ui/home/GameItemButton.h"

#include <utility>

#include "engine/ui/EventSystem.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/events/GameActionManager.h"
#include "platform/util/QBUtility.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "ui/home/GameLaunch.h"
#include "shell/game/Interim.h"

namespace quenbrook::home {

using core::GameActionManager;

namespace {
constexpr const char* kUiName = "home";

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}
}  // namespace

// The retry in FetchThumb calls invoke by this name, so the two strings must match.
void GameItemButton::Awake() { registerOperation("FetchThumb", &GameItemButton::FetchThumb); }

void GameItemButton::Start() {
  engine::Handle<GameItemButton> self = engine::handleOf(*this);
  engine::ui::EventListener::get(gameObject()).onClick.add([self](engine::GameObject&) {
    // Reads OnGameClicked at the tap, so a handler set later by UpdateGameItem is the one called.
    if (self && self->OnGameClicked) self->OnGameClicked(*self);
  });
  SetActive(loadingIcon, false);
  SetActive(BottomBanner, false);
  SetActive(ContestDetails, false);
  if (BG) BG->gameObject().setActive(false);
  disconnectId_ = GameActionManager::NetworkStatusActions::OnDisconnected.add([self] {
    if (self) self->HandleDisconnect();
  });
}

void GameItemButton::OnDestroy() {
  GameActionManager::NetworkStatusActions::OnDisconnected.remove(std::exchange(disconnectId_, 0));
  StopAllJobs();
}

void GameItemButton::SetItem(std::shared_ptr<GameItem> game) {
  item_ = std::move(game);
  UpdateUI();
}

void GameItemButton::UpdateGameItem(std::shared_ptr<GameItem> game, float minW, float maxW, float maxH,
                                    ClickHandler onClick, LoadedHandler onLoaded) {
  gameObject().setActive(true);
  OnGameClicked = std::move(onClick);
  OnGameLoaded = std::move(onLoaded);
  minWidth = minW;
  maxWidth = maxW;
  maxHeight = maxH;
  SetItem(std::move(game));
}

void GameItemButton::StopAllJobs() {
  // The slot is emptied before the kill, so a completion handler that comes back here finds no job
  // to kill twice.
  if (progressJob) std::exchange(progressJob, nullptr)->Kill();
}

void GameItemButton::ShowProgressBar(bool show) {
  if (ProgressSlider) ProgressSlider->gameObject().setActive(show);
}

void GameItemButton::UpdateUI() {
  // Done before the check for an item, so that clearing the item also drops a pending thumbnail
  // retry and the running job.
  cancelInvoke();
  StopAllJobs();
  if (!item_) return;
  const bool banner = item_->IsBanner();
  if (ItemWidget) ItemWidget->setSize(int(banner ? maxWidth : minWidth), int(maxHeight));
  if (gameNameLabel) {
    gameNameLabel->gameObject().setActive(banner);
    gameNameLabel->setText(item_->ContestName());
  }
  if (descLabel) {
    descLabel->gameObject().setActive(banner);
    descLabel->setText(item_->Desc());
  }
  if (titleLabel) titleLabel->setText(item_->Title());
  if (Banner) Banner->setColor(item_->RibbonColor());
  if (BG) BG->setColor(item_->BGColor());
  if (ProgressSlider) ProgressSlider->setValue(0);
  ShowProgressBar(false);
  SetActive(FadedOverlay, false);
  SetActive(Loader, false);
  // A narrow tile hides descLabel, so its description goes into the reward label instead.
  if (rewardLabel) rewardLabel->setText(banner ? item_->RewardDetails() : item_->Desc());
  FetchThumb();
}

void GameItemButton::FetchThumb() {
  if (!item_) return;
  engine::Handle<GameItemButton> self = engine::handleOf(*this);
  // A tile can be given another game while the picture is on its way; the late answer then fails
  // the comparison and is dropped. The weak pointer keeps the request from holding the old game
  // alive.
  std::weak_ptr<GameItem> asked = item_;
  FileDownloader::DownloadFile(
      item_->TileThumbFileName(), item_->ImgUrl(), FileType::Image,
      FileDownloader::Callback([self, asked](bool success, const std::string&, const FileObject& file) {
        if (!self || !self->item_ || self->item_ != asked.lock()) return;
        const auto* picture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (!success || !picture || !*picture) {
          // A hidden tile is not retried; its picture is asked for again when an item is next set.
          if (self->gameObject().activeInHierarchy()) self->invoke("FetchThumb", kRetryDelay);
          return;
        }
        engine::ui::TextureWidget* texture = self->gameTexture.get();
        if (!texture) return;
        texture->setTexture(*picture);
        if (self->TexParent)
          QBUtility::AspectResizeTexture(*texture, float(self->TexParent->height()), float(self->TexParent->width()),
                                         false, false, (*picture)->height(), (*picture)->width());
        if (self->item_->IsBanner() && self->OnThumbFetched) self->OnThumbFetched(texture->width(), texture->height());
      }),
      0, "", GameItem::DownloadRootPath());
}

// Needs item_ to be set. A finished download goes on to onDone, a killed job to
// OnGameLoaded(false); the bar is hidden either way.
void GameItemButton::FollowJob(vintor::OnceCallback<void()> onDone) {
  StopAllJobs();
  engine::Handle<GameItemButton> self = engine::handleOf(*this);
  auto show = [self](float value) {
    if (self && self->ProgressSlider) self->ProgressSlider->setValue(value);
  };
  auto done = [self, onDone = std::move(onDone)]() mutable {
    // A button gone before the download ended tells nobody.
    if (!self) return std::move(onDone).Abandon();
    self->ShowProgressBar(false);
    std::move(onDone).Run();
  };
  std::shared_ptr<vintor::Job> job = vintor::Job::Create(launch::ShowDownloadProgress(item_, show, std::move(done)));
  job->OnJobComplete.add([self](bool killed) {
    if (!self) return;
    self->ShowProgressBar(false);
    if (killed && self->OnGameLoaded) self->OnGameLoaded(false);
  });
  job->Kill(kProgressTimeLimit);
  progressJob = std::move(job);
}

// Returns without calling back when there is no item or the game is already downloading; the
// callback is also dropped if the tile is gone by the end.
void GameItemButton::Download(Downloaded callback) {
  if (!item_ || launch::IsDownloading(*item_)) return;
  engine::Handle<GameItemButton> self = engine::handleOf(*this);
  std::shared_ptr<GameItem> game = item_;
  launch::Download(
      game,
      [self, game](GameLoader::Job job, GameLoadStatus status) {
        if (!self) return;
        const bool started = launch::DownloadStarted(*game, job, status, kUiName);
        if (status == GameLoadStatus::Cache) {
          SetActive(self->Loader, true);
        } else if (started && job) {
          self->ShowProgressBar(true);
          self->FollowJob([self] {
            if (self && self->OnGameLoaded) self->OnGameLoaded(true);
          });
        }
        if (!started) {
          self->ShowProgressBar(false);
          SetActive(self->Loader, false);
        }
      },
      [self, game](bool isSuccess, GameLoadStatus status) {
        // DownloadCompleted comes first in the test, so it runs even when the tile is gone.
        if (launch::DownloadCompleted(*game, isSuccess, status, kUiName) || !self) return;
        self->ShowProgressBar(false);
        SetActive(self->Loader, false);
      },
      [self, callback = std::move(callback)](bool success, std::shared_ptr<GameItem>) {
        if (self && callback) callback(success, *self);
      });
}

void GameItemButton::PlayGame(Played callback) {
  if (!item_) return;
  // The item's own download is stopped first; if the game still counts as downloading after that,
  // the call ends without an answer.
  item_->StopDownload();
  StopAllJobs();
  if (launch::IsDownloading(*item_)) return;
  engine::Handle<GameItemButton> self = engine::handleOf(*this);
  std::shared_ptr<GameItem> game = item_;
  launch::SetOrientation(*game);
  Interim::Load(
      [self, game, callback = std::move(callback)]() mutable {
        game->downloaderJob = GameLoader::LoadGameScene(GameLoader::FirstAddress(*game), [self, callback](bool status) {
          if (self) self->StopAllJobs();
          // Unlike in Download, the caller is answered even when the tile is gone.
          if (callback) callback(status);
        });
        if (self && game->downloaderJob) self->FollowJob(nullptr);
      },
      true);
}

void GameItemButton::HandleDisconnect() {
  StopAllJobs();
  ShowProgressBar(false);
  // Killing the job does not touch the loader, so it is switched off separately.
  SetActive(Loader, false);
  if (item_) item_->StopDownload();
}

}  // namespace quenbrook::home
