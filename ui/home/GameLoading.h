#pragma once
// The loading scene "QBGameLoading": the way into a game from outside the home screen's
// description popup (a lobby, a deep link, the sub-game screen). Load keeps the launch in
// static state across the scene switch; the scene's controller shows the game's splash (or
// the logo), a progress bar and a close button, downloads the game when it is not on the
// device, then loads the game's scene. The close button abandons the launch and goes back
// through the interim scene to the main scene.
//
// Guarantees:
// - A Load without a game is refused with a logged error and switches nothing; a Load while
//   a controller is up and its progress routine has not completed is ignored.
// - A landscape game turns the screen before the loading scene is up, and shows the close
//   button 0.1 s later than a portrait one, at scale 1.5.
// - The game's scene is loaded only after the progress routine completes and only while the
//   launch has not been closed; a download that fails, is stopped or times out starts nothing.
// - A scene load that fails or times out shows the close button and the "Error" alert; the
//   caller's play callback hears false.
//
//   GameLoading::Load("deeplink", game, nullptr, linkData);
//
// Main thread only; the controller is a scene component of the loading scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"
#include "platform/events/GameActionManager.h"
#include "shell/game/GameLoader.h"

namespace engine {
class Texture;
namespace ui {
class Slider;
class Sprite;
class TextureWidget;
}  // namespace ui
}  // namespace engine

namespace vintor {
class Job;
}

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home {

class GameLoading : public engine::Behaviour, public vintor::SceneSingleton<GameLoading> {
 public:
  static constexpr const char* kSceneName = "QBGameLoading";
  static constexpr const char* kLeaveReason = "Home button tapped";
  static constexpr float kLandscapeCloseDelay = 0.1f;
  static constexpr float kLandscapeCloseScale = 1.5f;
  static constexpr float kDownloadDelay = 0.4f;

  // The download's outcome; kept across the scene switch and handed to each try, so it is a
  // plain callback, not a completion.
  using DownloadCallback = core::GameActionManager::DLCActions::DownloadCallback;

  // --- the launch, across the scene switch ---
  static inline std::shared_ptr<GameItem> Item;
  static inline std::string SplashUrl;
  static inline std::string GameName;  // the title: kept, not shown
  static inline std::string ViaScreen;
  static inline DownloadCallback OnGameDownloadComplete;
  static inline std::function<void()> OnGameLoaded;
  static inline bool canLoadGame = false;

  static void Load(const std::string& via, std::shared_ptr<GameItem> game, DownloadCallback onDownloadComplete,
                   vintor::JsonObjectPtr deeplinkData);
  // For tests: forgets the launch.
  static void Reset();

  // --- set in the scene ---
  engine::Handle<engine::ui::TextureWidget> LoadingTexture;
  engine::Handle<engine::ui::Sprite> BG;
  engine::Handle<engine::GameObject> Logo;
  engine::Handle<engine::ui::Slider> ProgressBar;
  engine::Handle<engine::GameObject> CloseButton;
  engine::Handle<engine::ui::Sprite> CloseBtnSprite;

  std::shared_ptr<vintor::Job> progressJob;

  void CloseButtonTapped(engine::GameObject* source);
  void StopLoading();
  void UpdateClose(const std::string& spriteName);

  void ShowLogo(bool value);
  void ShowCloseButton(bool value);
  void ShowProgressBar(bool value);
  float ProgressValue() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  static void BuildScene();

  engine::Routine WaitBeforeTrigger();
  void FetchSplash();
  void SetSplash(std::shared_ptr<engine::Texture> texture);
  void Download(DownloadCallback callback);
  void OnDownloadStart(GameLoader::Job job, GameLoadStatus status);
  void OnDownloadComplete(bool isSuccess, GameLoadStatus status);
  void StartLoading();
  void OnProgressComplete(bool isKilled);
  void PlayGame(std::function<void(bool)> callback);
  static void OnGameSceneLoaded(engine::Handle<GameLoading> self, bool status, std::function<void(bool)> callback);

  static inline engine::Event<engine::Scene, engine::LoadSceneMode>::Id sceneLoadedId_ = 0;
  engine::Event<engine::GameObject&>::Id closeTapId_ = 0;
};

}  // namespace quenbrook::home
