/*
 * Shows one game's description and takes the player from PLAY to the running game.
 * InitializeGameDescPopUp has to come first: it sets mGameDetails, which the download and launch
 * steps dereference without a test. A tap on PLAY runs LoadGame and Download; once the download
 * has started, a progress job drives the bar, and its end calls OnGameLoaded, which leads to
 * PlayGame and then OnGameSceneLoaded. Callbacks hold a handle to the popup and test it before
 * use, since they can run after the popup is gone. mCanClosePopup locks the popup while a scene is
 * loading.
 */
#include "ui/home/QBGameDescPopUp.h"

#include <utility>

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Legibility.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenChanges.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "framework/Job.h"
#include "framework/Json.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "platform/util/QBUtility.h"
#include "shell/downloads/AssetContent.h"
#include "shell/downloads/AssetDownloaderJob.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/QBGameManager.h"
#include "framework/UtilDevice.h"
#include "ui/home/GameLaunch.h"
#include "ui/home/GameStandings.h"
#include "ui/home/QBGameDescCaroselItem.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::home {

using core::GameActionManager;

namespace {

// The catalogue keeps the header and the explanation as lists of lines.
std::string Lines(const std::vector<std::string>& lines) {
  // Puts a line break between lines, not after the last: "A" and "B" give "A\nB". The break
  // depends on there being text already, so empty lines at the start add nothing, and an empty
  // list gives an empty string.
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

void QBGameModeDetail::InitializeGameModeDetail(const std::string& iconName, const std::string& desc) {
  if (mIcon) mIcon->setSpriteName(iconName);
  if (mDesc) mDesc->setText(desc);
}

// Falls back to white when the button or its sprite is missing, so the label's contrast can still
// be worked out against some colour.
engine::Color QBGameDescPopUp::PlayButtonFace() const {
  if (!mPlayBtn) return engine::Color::white();
  const engine::Handle<engine::ui::Sprite> face = mPlayBtn->getComponent<engine::ui::Sprite>();
  return face ? face->color() : engine::Color::white();
}

void QBGameDescPopUp::InitializeGameDescPopUp(std::shared_ptr<GameItem> game) {
  // A null game changes nothing: the popup keeps the game and the visibility it had.
  if (!game) return;
  mGameDetails = std::move(game);
  // Lifts the lock PlayGame sets, so a popup opened anew can be closed whatever became of the last
  // launch.
  mCanClosePopup = true;
  const engine::Color banner = mGameDetails->GetBannerColor();
  if (Banner) Banner->setColor(banner);
  std::shared_ptr<GameDescDetails> details = mGameDetails->GameDescDetails();
  if (mGameDetailHdr) {
    mGameDetailHdr->setText(details ? Lines(details->GameDescHdr()) : "");
    // The name lies on the banner: white, shaded where the game's colour is too light for it.
    mGameDetailHdr->setColor(engine::readableOn(engine::Color::white(), banner, kLabelContrast));
  }
  if (mGameDetailDesc) mGameDetailDesc->setText(details ? Lines(details->GameDescExplanation()) : "");
  FillGameModes();
  // The top of a ranked game's standings, under its play button.
  const bool ranked = mStandings && GameStandings::IsRanked(mGameDetails->GameCode());
  // Set either way, because the same popup serves one game after another and an unranked game must
  // hide the standings of the one before.
  if (mStandings) mStandings->gameObject().setActive(ranked);
  if (ranked) mStandings->ShowStandings(mGameDetails->GameCode());
  if (mCard) mCard->setHeight(ranked ? mRankedCardHeight : mCardHeight);
  SetButtonContent(false);
  if (mPlayBtnLabel) {
    mPlayBtnLabel->setText(kPlayBtnLabel);
    // Here the banner's colour is the text and the button the ground, the reverse of the header
    // above, where the banner is the ground.
    mPlayBtnLabel->setColor(engine::readableOn(banner, PlayButtonFace(), kLabelContrast));
  }
  gameObject().setActive(true);
  // A popup over home, seen as the popup layer's are.
  engine::ui::ScreenChanges::get().screenChanged("popup " + gameObject().name());
  // The table lays its entries out in the frames after they were made.
  if (!mGameDetails->GamePlayMode().empty()) {
    // Opening the popup again within the delay would otherwise leave two runs pending. The name
    // given to stopRoutine has to match the one given to startRoutine.
    stopRoutine("RepositionGridElements");
    startRoutine(RepositionSoon(), "RepositionGridElements");
  }
  stopRoutine("FillCarouselImages");
  startRoutine(FillCarouselSoon(), "FillCarouselImages");
}

engine::Routine QBGameDescPopUp::FillCarouselSoon() {
  // The wait lets InitializeGameDescPopUp finish before the carousel's width is read for the
  // pictures.
  co_await engine::waitSeconds(kLayoutDelay);
  FillCarouselImages();
}

void QBGameDescPopUp::FillCarouselImages() {
  if (!mGameDetails) return;
  std::shared_ptr<GameDescDetails> details = mGameDetails->GameDescDetails();
  // A game without details or pictures counts as zero pages, and the carousel and the dots are
  // still told so, rather than being left with the last game's pages.
  const int pages = details ? int(details->GameDescCarouselImg().size()) : 0;
  engine::Handle<QBGameDescPopUp> self = engine::handleOf(*this);
  if (mAutoScrollView)
    mAutoScrollView->Populate(
        pages, 0, 0,
        [self](int page, lists::QBPoolableGridItem& item) {
          if (self) self->FillCarouselImageDetails(page, item);
        },
        [self](int page) {
          if (self) self->UpdateImageNumberIndex(page);
        });
  if (mPageControlScript)
    mPageControlScript->GeneratePageControl(pages, mGameDetails->GetBannerColor(), mPageControlDefaultColor);
}

// The carousel calls this back for a page it wants filled. The pictures are looked up afresh from
// mGameDetails, so a page filled late shows the game the popup holds now.
void QBGameDescPopUp::FillCarouselImageDetails(int page, lists::QBPoolableGridItem& item) {
  std::shared_ptr<GameDescDetails> details = mGameDetails ? mGameDetails->GameDescDetails() : nullptr;
  const std::vector<std::string> images = details ? details->GameDescCarouselImg() : std::vector<std::string>{};
  auto* picture = dynamic_cast<QBGameDescCaroselItem*>(&item);
  // With three pictures, pages 0 to 2 pass. A cell of another type or a page outside the list is
  // left as it is.
  if (!picture || page < 0 || page >= int(images.size())) return;
  const engine::ui::Widget* carousel = mAutoScrollView ? mAutoScrollView->getComponent<engine::ui::Widget>().get() : nullptr;
  const int w = carousel ? carousel->width() : 0;
  // details cannot be null here: without it the list of images is empty, and the range check above
  // has already returned.
  const std::string hex = details->GameDescBgColor();
  // A game without a background colour gets a clear one; the empty string is not handed to the
  // parser.
  const engine::Color background = hex.empty() ? engine::Color::clear() : vintor::Util::GetColor(hex);
  picture->Populate(page, int(images.size()), w, w, images[page], w, w, background, w, w);
}

void QBGameDescPopUp::UpdateImageNumberIndex(int page) {
  if (mPageControlScript) mPageControlScript->ChangeControlIndex(page);
}

void QBGameDescPopUp::ResetScrollPosition() {
  if (mAutoScrollView) mAutoScrollView->ResetScrollPosition();
}

// Reuses the table's entries instead of destroying them: all are hidden first, then one is filled
// and shown for each mode. With four entries from the last game and two modes now, entries 0 and 1
// are refilled while 2 and 3 stay hidden.
void QBGameDescPopUp::FillGameModes() {
  engine::ui::Table* table = mGameModesTable.get();
  if (!table) return;
  engine::Transform& modes = table->gameObject().transform();
  for (engine::Transform* child : modes.children()) child->gameObject().setActive(false);
  const std::vector<std::int32_t> playModes = mGameDetails->GamePlayMode();
  for (size_t i = 0; i < playModes.size(); ++i) {
    engine::Handle<engine::GameObject> entry;
    // Entries that exist are used up before new ones are made from the template. With two entries
    // and three modes, modes 0 and 1 take the old ones and mode 2 gets a new one.
    if (static_cast<int>(i) < modes.childCount())
      entry = engine::handleOf(modes.child(static_cast<int>(i))->gameObject());
    else if (mGameModeTemplate)
      entry = engine::instantiate(*mGameModeTemplate, &modes);
    // Without a template, modes beyond the existing entries are left out.
    if (!entry) continue;
    entry->transform().setLocalScale({kModeScale, kModeScale, kModeScale});
    std::string desc, iconName;
    // Fills desc and iconName by reference; the icon's name also becomes the entry's name.
    QBUtility::GetGamePlayeModeDesc(playModes[i], desc, iconName);
    entry->setName(iconName);
    if (engine::Handle<QBGameModeDetail> detail = entry->getComponent<QBGameModeDetail>())
      detail->InitializeGameModeDetail(iconName, desc);
    entry->setActive(true);
  }
}

engine::Routine QBGameDescPopUp::RepositionSoon() {
  co_await engine::waitSeconds(kLayoutDelay);
  RepositionGridElements();
}

void QBGameDescPopUp::RepositionGridElements() {
  if (mGameModesTable) mGameModesTable->reposition();
  engine::ui::Widget* holder = mGameModesHolder.get();
  if (!holder || !mGameDetails) return;
  const size_t modes = mGameDetails->GamePlayMode().size();
  const float bannerWidth = Banner ? float(Banner->width()) : 0;
  // A holder 450 wide on a banner of 500 gives 0.9 and fits; one of 400 gives 0.8 and is scaled to
  // 0.85, unless there is just one mode. A missing or zero-width banner counts as not fitting,
  // which also avoids dividing by zero.
  const bool fits = bannerWidth > 0 && float(holder->width()) / bannerWidth >= 0.87f;
  const float scale = fits || modes == 1 ? 1.0f : 0.85f;
  holder->gameObject().transform().setLocalScale({scale, scale, 1});
  // Up to two modes get offsets 56 apart (-31 and -87); three or more get 110 (-33 and -143).
  holder->bottomAnchor.absolute = modes < 3 ? -87 : -143;
  holder->topAnchor.absolute = modes < 3 ? -31 : -33;
  holder->updateAnchors();
}

void QBGameDescPopUp::SetButtonContent(bool isDownloading) {
  if (mProgressBarHolder) mProgressBarHolder->setActive(isDownloading);
  if (mPlayBtnLabel) mPlayBtnLabel->gameObject().setActive(!isDownloading);
}

// The value is a fraction, with 1 for a full bar; the same number feeds the bar and the percent
// text.
void QBGameDescPopUp::SetProgressBarValue(float value) {
  if (mProgressBar) mProgressBar->setValue(value);
  if (mProgressPercentText) mProgressPercentText->setText(launch::PercentText(value));
}

void QBGameDescPopUp::OnPlayBtnClicked(engine::GameObject* /*source*/) {
  if (!mGameDetails) return;
  // Keeps further taps out while the game is on its way. ClosePopUp and a failed scene load turn
  // the collider on again.
  if (mPlayBtnCollider) mPlayBtnCollider->setEnabled(false);
  SetButtonContent(true);
  if (mProgressBarImage) mProgressBarImage->setColor(mGameDetails->GetBannerColor());
  engine::Handle<QBGameDescPopUp> self = engine::handleOf(*this);
  LoadGame([self](bool isSuccess, std::shared_ptr<GameItem> game) {
    if (self) self->OnGameDownloaded(isSuccess, std::move(game));
  });
  SendAnalyticsEvents("qb_desc_popup_play");
}

void QBGameDescPopUp::LoadGame(Downloaded callback) {
  // Listeners are told first and the download follows whether or not there are any. The callback
  // is moved only in the last call, because it is still needed for the listeners before that.
  if (GameActionManager::DLCActions::OnGameDownloadTap.size() > 0)
    GameActionManager::DLCActions::OnGameDownloadTap.raise(mGameDetails, callback);
  Download(std::move(callback));
}

void QBGameDescPopUp::SendAnalyticsEvents(const std::string& eventName) {
  vintor::JsonObjectPtr params = vintor::JsonObject::make();
  params->set("target_game_code", mGameDetails ? mGameDetails->GameCode() : std::string());
  params->set("games_played", AnalyticsParameterTracking::Instance().GamesPlayed());
  GameAnalyticsEventTracker::Instance().LogEventWithBasicParameters(QBConstants::PlatformAppName, eventName, params);
}

void QBGameDescPopUp::Download(Downloaded callback) {
  // With a download already running, OnGameLoaded stays as it was set and this callback is not
  // called.
  if (launch::IsDownloading(*mGameDetails)) return;
  engine::Handle<QBGameDescPopUp> self = engine::handleOf(*this);
  // Set before the download starts, because the progress job calls it when it ends. The game is
  // therefore started by the end of the progress, not by the download's own completion callback.
  OnGameLoaded = [self] {
    if (!self) return;
    self->SendAnalyticsEvents("qb_desc_popup_loading_done");
    self->PlayGame(nullptr);
  };
  launch::Download(
      mGameDetails,
      [self](GameLoader::Job job, GameLoadStatus status) {
        if (self) self->OnDownloadStart(std::move(job), status);
      },
      [self](bool isSuccess, GameLoadStatus status) {
        if (self) self->OnDownloadComplete(isSuccess, status);
      },
      std::move(callback));
}

void QBGameDescPopUp::OnDownloadStart(GameLoader::Job job, GameLoadStatus status) {
  SetButtonContent(true);
  // A true result hands over to the progress job; otherwise the label comes back in place of the
  // bar.
  if (launch::DownloadStarted(*mGameDetails, std::move(job), status, kUiName)) return StartLoading();
  SetButtonContent(false);
}

void QBGameDescPopUp::OnDownloadComplete(bool isSuccess, GameLoadStatus status) {
  // A download whose host failed it (out of reach, or refusing), not one cut off by its time
  // limit or stopped by the player's close.
  const std::shared_ptr<AssetDownloaderJob>& job = mGameDetails->downloaderJob;
  // Worked out before DownloadCompleted is called, since that is handed the same game whose job is
  // examined here.
  const bool failed = job && job->DownloadOperation && job->DownloadOperation->IsDone() &&
                      job->DownloadOperation->Status() != ContentStatus::Succeeded;
  // On true the popup stays open, and the launch is left to the progress job's done callback.
  if (launch::DownloadCompleted(*mGameDetails, isSuccess, status, kUiName)) return;
  // Failed under the player's PLAY, it says so as the popup closes.
  if (failed && gameObject().activeInHierarchy()) launch::ShowErrorPopup();
  SetButtonContent(false);
  ClosePopUp(nullptr);
}

void QBGameDescPopUp::StartLoading() {
  // Ends an earlier progress job, so that two never write to the same bar.
  StopLoading();
  engine::Handle<QBGameDescPopUp> self = engine::handleOf(*this);
  auto show = [self](float value) {
    if (self) self->SetProgressBarValue(value);
  };
  auto done = [self] {
    if (!self) return;
    // Stops short of full: PlayGame sets 1 once it is past its own checks, just before the scene
    // load.
    self->SetProgressBarValue(0.95f);
    if (self->OnGameLoaded) self->OnGameLoaded();
  };
  progressJob = vintor::Job::Create(launch::ShowDownloadProgress(mGameDetails, show, done));
}

void QBGameDescPopUp::StopLoading() {
  // The member is emptied before Kill runs, so a call made during the kill, or a second one later,
  // finds nothing to stop.
  if (progressJob) std::exchange(progressJob, nullptr)->Kill();
}

void QBGameDescPopUp::OnGamePreLoad(const std::shared_ptr<GameItem>& game) {
  // Compares the pointers, so only the very item this popup holds stops its progress.
  if (game && game == mGameDetails) StopLoading();
}

void QBGameDescPopUp::PlayGame(Played callback) {
  mGameDetails->StopDownload();
  StopLoading();
  if (launch::IsDownloading(*mGameDetails)) return;
  // From here until OnGameSceneLoaded, ClosePopUp does nothing, whether a tap or the home screen's
  // OnDisable asks for it.
  mCanClosePopup = false;
  SetProgressBarValue(1);
  launch::SetOrientation(*mGameDetails);
  if (auto popups = ui::PopupManager::Instance()) popups->ShowTransitionScreen(mGameDetails->IsLandScape());
  engine::Handle<QBGameDescPopUp> self = engine::handleOf(*this);
  // The load keeps its own hold on the game, so its result applies to the game that was launched
  // even if the popup is gone or shows another by then.
  std::shared_ptr<GameItem> game = mGameDetails;
  game->downloaderJob = GameLoader::LoadGameScene(
      GameLoader::FirstAddress(*game),
      [self, game, callback = std::move(callback)](bool status) { OnGameSceneLoaded(self, game, status, callback); });
}

// By then the game's scene has replaced the home screen's, popup included, unless the load
// failed: what the popup itself does is done only while it is still there.
void QBGameDescPopUp::OnGameSceneLoaded(engine::Handle<QBGameDescPopUp> self, std::shared_ptr<GameItem> game,
                                        bool status, Played callback) {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  // The overlay goes down before the status is looked at, so both outcomes remove it.
  if (popups) popups->ShowTransitionScreen(false);
  if (!status) {
    // The home screen stays: portrait again, closable, and the player is told.
    engine::Application::setOrientation(engine::ScreenOrientation::Portrait);
    if (self) {
      self->mCanClosePopup = true;
      self->SetButtonContent(false);
      if (self->mPlayBtnCollider) self->mPlayBtnCollider->setEnabled(true);
    }
    launch::ShowErrorPopup();
    if (callback) callback(status);
    return;
  }
  if (engine::Handle<ui::PopupLayer> layer = ui::PopupLayer::Instance()) layer->EnableTouch(!game->DisableTouch());
  if (self) {
    self->StopLoading();
    // Has to precede ClosePopUp, which returns at once while the flag is false.
    self->mCanClosePopup = true;
    self->ClosePopUp(nullptr);
  }
  // From here on only the game is used, so the launch is logged and the notices are asked for with
  // the popup gone too.
  launch::LogGameLaunch(*game, kUiName);
  GameStandings::Launched(*game);
  QBGameManager::Instance()->SetOpponentType(quenbrook::PlayerType::Player);
  launch::SetOrientation(*game);
  launch::CheckUpdateMaintenanceStatus(game->GameCode());
  if (callback) callback(status);
}

void QBGameDescPopUp::LogGameLaunch() {
  if (mGameDetails) launch::LogGameLaunch(*mGameDetails, kUiName);
}

void QBGameDescPopUp::CheckUpdateMaintenanceStatus(const std::string& gameId) {
  launch::CheckUpdateMaintenanceStatus(gameId);
}

// The source tells who is closing. A tap on the faded background passes its object, which stops
// the progress and the download and logs the close; code passes null, which only hides the popup
// and leaves a running download alone.
void QBGameDescPopUp::ClosePopUp(engine::GameObject* source) {
  if (!mCanClosePopup) return;
  if (source) {
    OnDisconnect();
    SendAnalyticsEvents("qb_desc_popup_close");
  }
  if (mPlayBtnCollider) mPlayBtnCollider->setEnabled(true);
  mCanClosePopup = true;
  // Announced only if the popup was showing, and so before it is deactivated: closing a hidden
  // popup reports nothing.
  if (gameObject().activeSelf()) engine::ui::ScreenChanges::get().screenChanged("popup " + gameObject().name() + " closed");
  gameObject().setActive(false);
}

void QBGameDescPopUp::OnDisconnect() {
  // The progress job goes first, so its done callback cannot start the game once the download is
  // being stopped.
  StopLoading();
  if (mGameDetails) mGameDetails->StopDownload();
}

// Each id returned here is kept for OnDisable, which needs it to remove that same listener; the
// two methods must stay in step.
void QBGameDescPopUp::OnEnable() {
  engine::Handle<QBGameDescPopUp> self = engine::handleOf(*this);
  if (mFadedBg)
    fadedTapId_ = engine::ui::EventListener::get(*mFadedBg).onClick.add([self](engine::GameObject& source) {
      if (self) self->ClosePopUp(&source);
    });
  if (mPlayBtn)
    playTapId_ = engine::ui::EventListener::get(*mPlayBtn).onClick.add([self](engine::GameObject& source) {
      if (self) self->OnPlayBtnClicked(&source);
    });
  disconnectId_ = GameActionManager::NetworkStatusActions::OnDisconnected.add([self] {
    if (self) self->OnDisconnect();
  });
}

void QBGameDescPopUp::OnDisable() {
  // Zeroing each id as it is used means an old one is not removed a second time.
  if (mFadedBg) engine::ui::EventListener::get(*mFadedBg).onClick.remove(std::exchange(fadedTapId_, 0));
  if (mPlayBtn) engine::ui::EventListener::get(*mPlayBtn).onClick.remove(std::exchange(playTapId_, 0));
  GameActionManager::NetworkStatusActions::OnDisconnected.remove(std::exchange(disconnectId_, 0));
}

void QBGameDescPopUp::OnDestroy() { StopLoading(); }

}  // namespace quenbrook::home
