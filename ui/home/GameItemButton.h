#pragma once
// A self-contained game button: the game's title, colours and thumbnail (retried 0.5 s apart
// for as long as it fails), its own download with a progress bar, and the start of the game
// through the interim scene. A progress job follows a running download or scene load and is
// killed after 100 s; OnGameLoaded hears true when the job it followed finished and false
// when the progress job was killed. A lost connection stops it all.
//
//   button->UpdateGameItem(game, 230, 480, 256, onClick, onLoaded);
//   button->Download([button](bool ok, GameItemButton&) { if (ok) button->PlayGame(nullptr); });
//
// Main thread only.
#include <functional>
#include <memory>

#include "engine/Event.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Job.h"
#include "framework/OnceCallback.h"

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home {

class GameItemButton : public engine::Behaviour {
 public:
  static constexpr float kRetryDelay = 0.5f;
  static constexpr float kProgressTimeLimit = 100;
  using ClickHandler = std::function<void(GameItemButton&)>;
  using LoadedHandler = std::function<void(bool)>;
  using ThumbHandler = std::function<void(int width, int height)>;
  using Downloaded = std::function<void(bool success, GameItemButton& button)>;
  using Played = std::function<void(bool status)>;

  engine::Handle<engine::ui::Widget> ItemWidget, TexParent;
  engine::Handle<engine::ui::Label> titleLabel, gameNameLabel, descLabel, rewardLabel;
  engine::Handle<engine::ui::TextureWidget> gameTexture;
  engine::Handle<engine::ui::Sprite> Banner, BG;
  engine::Handle<engine::ui::Slider> ProgressSlider;
  engine::Handle<engine::GameObject> loadingIcon, BottomBanner, ContestDetails, Loader, FadedOverlay;
  ClickHandler OnGameClicked;
  LoadedHandler OnGameLoaded;
  ThumbHandler OnThumbFetched;
  float minWidth = 0, maxWidth = 0, maxHeight = 0;
  std::shared_ptr<vintor::Job> progressJob;

  const std::shared_ptr<GameItem>& Item() const { return item_; }
  void SetItem(std::shared_ptr<GameItem> game);
  void UpdateGameItem(std::shared_ptr<GameItem> game, float minWidth, float maxWidth, float maxHeight,
                      ClickHandler onClick, LoadedHandler onLoaded);
  void Download(Downloaded callback);
  void PlayGame(Played callback);
  void StopAllJobs();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateUI();
  void FetchThumb();
  void ShowProgressBar(bool show);
  // Follows the game's running job; `onDone` after it finished, unless the progress job died.
  void FollowJob(vintor::OnceCallback<void()> onDone);
  void HandleDisconnect();

  std::shared_ptr<GameItem> item_;
  engine::Event<>::Id disconnectId_ = 0;
};

}  // namespace quenbrook::home
