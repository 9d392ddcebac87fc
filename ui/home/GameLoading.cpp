/*
 * Takes one launch from another scene through the loading scene into the game's own scene. Load
 * stores the launch in static members, because the controller that works on it comes only with the
 * new scene. OnSceneLoaded then starts WaitBeforeTrigger, which leads to Download, whose start
 * callback leads to StartLoading. The end of the progress routine, not the download's completion,
 * calls OnGameLoaded and through it PlayGame. Once the close button clears canLoadGame, a late
 * progress end starts no game. Callbacks hold the controller by handle and test it, as it can be
 * gone when they run.
 */
#include "ui/home/GameLoading.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Collider.h"
#include "engine/Texture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/Camera.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Job.h"
#include "framework/QBDebug.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/util/QBUtility.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/QBGameManager.h"
#include "ui/home/GameLaunch.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::home {

using core::GameActionManager;
using vintor::QBDebug;

void GameLoading::Load(const std::string& via, std::shared_ptr<GameItem> game, DownloadCallback onDownloadComplete,
                       vintor::JsonObjectPtr deeplinkData) {
  if (Instance()) return;
  if (!game) return QBDebug::LogError("game loading: no game to launch (via " + via + ")");
  SplashUrl = game->SplashUrl();
  GameName = game->Title();
  Item = game;
  canLoadGame = true;
  ViaScreen = via;
  GameLoader::UpdateDeeplinkData(std::move(deeplinkData));
  // Raised before the callback is moved into the static member, since a moved-from callback could
  // no longer be relied on for the listeners.
  if (GameActionManager::DLCActions::OnGameDownloadTap.size() > 0)
    GameActionManager::DLCActions::OnGameDownloadTap.raise(game, onDownloadComplete);
  OnGameDownloadComplete = std::move(onDownloadComplete);
  // BuildScene makes the scene in code, so its name and the listener must be in place before
  // loadScene. A nonzero sceneLoadedId_ means the listener is already there; a second one would
  // run OnSceneLoaded twice per load.
  engine::SceneManager::registerScene(kSceneName, &BuildScene);
  if (!sceneLoadedId_) sceneLoadedId_ = engine::SceneManager::sceneLoaded().add(&OnSceneLoaded);
  engine::SceneManager::loadScene(kSceneName);
  launch::SetOrientation(*game);
}

void GameLoading::Reset() {
  Item = nullptr;
  SplashUrl.clear();
  GameName.clear();
  ViaScreen.clear();
  OnGameDownloadComplete = nullptr;
  OnGameLoaded = nullptr;
  canLoadGame = false;
  sceneLoadedId_ = 0;
}

// Static: the launch was asked for from another scene, and the controller comes with this one.
void GameLoading::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
  engine::Handle<GameLoading> loading = Instance();
  if (scene.name() != kSceneName || !loading) return;
  loading->stopAllRoutines();
  loading->startRoutine(loading->WaitBeforeTrigger());
}

void GameLoading::Awake() {
  RegisterInstance();
  if (!CloseButton) return;
  engine::Handle<GameLoading> self = engine::handleOf(*this);
  closeTapId_ = engine::ui::EventListener::get(*CloseButton).onClick.add([self](engine::GameObject& source) {
    if (self) self->CloseButtonTapped(&source);
  });
}

void GameLoading::OnDestroy() {
  if (progressJob) progressJob->Kill();
  if (CloseButton) engine::ui::EventListener::get(*CloseButton).onClick.remove(closeTapId_);
  // The id goes back to 0 along with the removal, which lets the next Load subscribe again.
  engine::SceneManager::sceneLoaded().remove(std::exchange(sceneLoadedId_, 0));
}

// The delays add up: a portrait game starts its download about 0.4 s after the scene is loaded, a
// landscape one 0.1 + 0.4 = 0.5 s after. The close button is shown before the download begins, so
// the launch can be abandoned at any point of it.
engine::Routine GameLoading::WaitBeforeTrigger() {
  ShowCloseButton(false);
  ShowLogo(false);
  const bool landscape = Item && Item->IsLandScape();
  if (landscape) co_await engine::waitSeconds(kLandscapeCloseDelay);
  ShowCloseButton(true);
  const float scale = landscape ? kLandscapeCloseScale : 1.0f;
  if (CloseButton) CloseButton->transform().setLocalScale({scale, scale, scale});
  FetchSplash();
  co_await engine::waitSeconds(kDownloadDelay);
  Download(OnGameDownloadComplete);
  co_await engine::nextFrame();
}

void GameLoading::FetchSplash() {
  if (!Item || Item->SplashUrl().empty()) return ShowLogo(true);
  engine::Handle<GameLoading> self = engine::handleOf(*this);
  FileDownloader::DownloadFile(
      Item->SplashFileName(), Item->SplashUrl(), FileType::Image,
      FileDownloader::Callback([self](bool success, const std::string&, const FileObject& file) {
        const auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (self && success && texture && *texture) self->SetSplash(*texture);
      }),
      0, "", GameItem::DownloadRootPath());
}

void GameLoading::SetSplash(std::shared_ptr<engine::Texture> texture) {
  engine::ui::TextureWidget* picture = LoadingTexture.get();
  if (!picture) return ShowLogo(true);
  picture->setTexture(texture);
  const engine::ui::Sprite* box = BG.get();
  // The resize takes height before width, for the box and for the texture alike. With the
  // background made in BuildScene the box is 1280 high and 720 wide; without a background the
  // texture's own size is used.
  QBUtility::AspectResizeTexture(*picture, box ? float(box->height()) : float(texture->height()),
                                 box ? float(box->width()) : float(texture->width()), false, true, texture->height(),
                                 texture->width());
  ShowLogo(false);
}

void GameLoading::Download(DownloadCallback callback) {
  // PlayGame keeps the scene load's job in the same place as a download's, so this also returns
  // while the game's scene is loading.
  if (!Item || launch::IsDownloading(*Item)) return;
  engine::Handle<GameLoading> self = engine::handleOf(*this);
  OnGameLoaded = [self] {
    if (self) self->PlayGame(nullptr);
  };
  launch::Download(
      Item,
      [self](GameLoader::Job job, GameLoadStatus status) {
        if (self) self->OnDownloadStart(std::move(job), status);
      },
      [self](bool isSuccess, GameLoadStatus status) {
        if (self) self->OnDownloadComplete(isSuccess, status);
      },
      std::move(callback));
}

void GameLoading::OnDownloadStart(GameLoader::Job job, GameLoadStatus status) {
  ShowProgressBar(true);
  // DownloadStarted stores the job in Item before StartLoading runs: the progress routine looks
  // there on its first step to choose between the job's real progress and the timed climb.
  if (launch::DownloadStarted(*Item, std::move(job), status, ViaScreen)) return StartLoading();
  ShowProgressBar(false);
}

void GameLoading::OnDownloadComplete(bool isSuccess, GameLoadStatus status) {
  // Success needs nothing more here: the scene load waits for the progress routine, which ends by
  // itself once the job no longer runs.
  if (!launch::DownloadCompleted(*Item, isSuccess, status, ViaScreen)) ShowProgressBar(false);
}

void GameLoading::StartLoading() {
  StopLoading();
  engine::Handle<GameLoading> self = engine::handleOf(*this);
  auto show = [self](float value) {
    if (self && self->ProgressBar) self->ProgressBar->setValue(value);
  };
  auto done = [self] {
    // Tested now rather than when the progress began, because the close button can be tapped in
    // between. PlayGame runs inside this call, and the button is hidden after it.
    if (OnGameLoaded && canLoadGame) OnGameLoaded();
    if (self) self->ShowCloseButton(false);
  };
  progressJob = vintor::Job::Create(launch::ShowDownloadProgress(Item, show, done));
  progressJob->OnJobComplete.add([self](bool killed) {
    if (self) self->OnProgressComplete(killed);
  });
}

void GameLoading::StopLoading() {
  // The member is emptied before Kill, so a handler that Kill sets off finds no job here and
  // cannot kill it a second time.
  if (progressJob) std::exchange(progressJob, nullptr)->Kill();
}

// Runs for a finished and for a killed progress job alike. Once the controller is unregistered,
// Load accepts a new launch.
void GameLoading::OnProgressComplete(bool /*isKilled*/) {
  ShowProgressBar(false);
  UnregisterInstance();
}

void GameLoading::PlayGame(std::function<void(bool)> callback) {
  Item->StopDownload();
  StopLoading();
  if (launch::IsDownloading(*Item)) return;
  engine::Handle<GameLoading> self = engine::handleOf(*this);
  Item->downloaderJob = GameLoader::LoadGameScene(
      GameLoader::FirstAddress(*Item),
      [self, callback = std::move(callback)](bool status) { OnGameSceneLoaded(self, status, callback); });
  launch::SetOrientation(*Item);
}

// The game's scene has replaced this one by then, controller included: only a failed load
// finds it still up.
void GameLoading::OnGameSceneLoaded(engine::Handle<GameLoading> self, bool status, std::function<void(bool)> callback) {
  // This copy keeps the game alive through the calls below, even if one of them leads to another
  // launch that replaces Item.
  std::shared_ptr<GameItem> game = Item;
  if (status && game) {
    launch::LogGameLaunch(*game, ViaScreen);
    if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->EnableTouch(!game->DisableTouch());
    if (self) {
      self->StopLoading();
      self->ShowProgressBar(false);
    }
    QBGameManager::Instance()->SetOpponentType(quenbrook::PlayerType::Player);
    launch::CheckUpdateMaintenanceStatus(game->GameCode());
  } else if (self && canLoadGame) {
    // Reached only while the launch is still open: after a tap on the close button a failed load
    // shows no alert. The end of the progress hid the button, so it is shown again to give the
    // player a way out.
    QBDebug::LogError("game loading: the scene of " + (game ? game->GameCode() : std::string("no game")) +
                      " did not load");
    self->ShowCloseButton(true);
    launch::ShowErrorPopup();
  }
  if (callback) callback(status);
}

void GameLoading::CloseButtonTapped(engine::GameObject* /*source*/) {
  // Cleared first, so that a progress end set off by the calls below cannot start the game.
  // stopAllRoutines also ends a pending WaitBeforeTrigger: after a tap within its 0.4 s wait,
  // Download is not called.
  canLoadGame = false;
  stopAllRoutines();
  StopLoading();
  if (Item) Item->StopDownload();
  if (core::QBSDKManager::HasInstance()) core::QBSDKManager::Instance().LeaveGame(kLeaveReason);
  GameLoader::UnloadGame(nullptr);
}

void GameLoading::UpdateClose(const std::string& spriteName) {
  if (CloseBtnSprite) CloseBtnSprite->setSpriteName(spriteName);
}

void GameLoading::ShowLogo(bool value) {
  if (Logo) Logo->setActive(value);
}

void GameLoading::ShowCloseButton(bool value) {
  if (CloseButton) CloseButton->setActive(value);
}

void GameLoading::ShowProgressBar(bool value) {
  if (ProgressBar) ProgressBar->gameObject().setActive(value);
}

float GameLoading::ProgressValue() const { return ProgressBar ? ProgressBar->value() : 0; }

// The splash in a portrait box, the logo over it, the bar below and the close button in the
// top corner.
void GameLoading::BuildScene() {
  engine::Handle<engine::GameObject> root = engine::GameObject::create(kSceneName);
  root->addComponent<engine::ui::Root>()->setManualHeight(engine::ui::Root::kPortraitHeight);
  engine::Handle<engine::Camera> camera = root->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;  // under the popup layer's
  // The app's own pictures, as the splash draws them, until the game's splash arrives.
  engine::Handle<engine::ui::Sprite> bg = engine::GameObject::create("BG", *root)->addComponent<engine::ui::Sprite>();
  bg->setSpriteName("Background");
  bg->setSize(720, 1280);
  engine::Handle<engine::ui::TextureWidget> splash =
      engine::GameObject::create("Splash", bg->gameObject())->addComponent<engine::ui::TextureWidget>();
  splash->setSize(720, 1280);
  // Depths set the drawing order: the splash at 1 covers the background, the logo and the track
  // share 2, the fill lies over the track at 3, and the close button at 4 stays above them all.
  splash->setDepth(1);
  engine::Handle<engine::GameObject> logo = engine::GameObject::create("Logo", *root);
  engine::Handle<engine::ui::Sprite> logoSprite = logo->addComponent<engine::ui::Sprite>();
  logoSprite->setSpriteName("Logo");
  logoSprite->setSize(480, 240);
  logoSprite->setDepth(2);
  engine::Handle<engine::GameObject> barObject = engine::GameObject::create("ProgressBar", *root);
  barObject->transform().setLocalPosition({0, -520, 0});
  // The track is the bar's own picture, dimmed.
  engine::Handle<engine::ui::Sprite> track = barObject->addComponent<engine::ui::Sprite>();
  track->setSpriteName("Bar");
  track->type = engine::ui::Sprite::Type::Sliced;
  track->setColor({0.25f, 0.28f, 0.4f, 1});
  track->setSize(560, 24);
  track->setDepth(2);
  engine::Handle<engine::GameObject> fill = engine::GameObject::create("Fill", *barObject);
  engine::Handle<engine::ui::Sprite> fillSprite = fill->addComponent<engine::ui::Sprite>();
  fillSprite->setSpriteName("Bar");
  fillSprite->type = engine::ui::Sprite::Type::Filled;
  fillSprite->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  fillSprite->setSize(560, 24);
  fillSprite->setDepth(3);
  engine::Handle<engine::ui::Slider> bar = barObject->addComponent<engine::ui::Slider>();
  bar->foreground = fill;
  bar->setValue(0);
  engine::Handle<engine::GameObject> close = engine::GameObject::create("CloseButton", *root);
  close->transform().setLocalPosition({300, 580, 0});
  engine::Handle<engine::ui::Sprite> closeSprite = close->addComponent<engine::ui::Sprite>();
  closeSprite->setSpriteName("close");
  close->addComponent<engine::BoxCollider>();
  // Switched on after the collider is added and before the size is set, so that the tap area can
  // follow the 80 by 80 picture.
  closeSprite->autoResizeBoxCollider = true;
  closeSprite->setSize(80, 80);
  closeSprite->setDepth(4);
  engine::Handle<GameLoading> controller = root->addComponent<GameLoading>();
  controller->LoadingTexture = splash;
  controller->BG = bg;
  controller->Logo = logo;
  controller->ProgressBar = bar;
  controller->CloseButton = close;
  controller->CloseBtnSprite = closeSprite;
}

}  // namespace quenbrook::home
