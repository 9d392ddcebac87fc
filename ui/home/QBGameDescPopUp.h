#pragma once
// The home screen's description of one downloadable game: a banner in the game's colour, its
// header and explanation, its play modes, a carousel of pictures with page dots, a PLAY
// button and, for a game the leaderboards rank, the top three of its standings (today's and
// all time). PLAY downloads the game's first bundle under a progress bar, turns the screen for
// the game, loads its scene, and once the scene is up closes the popup, logs the launch and
// asks for the game's update and maintenance notices.
//
// Guarantees:
// - A second play while the game's download runs is ignored; a lost connection stops the
//   progress and the download in any state.
// - While the game's scene is being started the popup cannot be closed. A scene load that
//   fails or times out hides the transition overlay, allows closing again and shows the
//   "Error" alert, so the popup is never left stuck.
// - A download that fails while the popup shows (its host out of reach) closes it with the
//   "Error" alert; a size that cannot be found shows the alert as the download starts. One
//   stopped, or cut off by its time limit, closes it without a message.
// - The popup's progress outlives a close with no source (the home screen going away): its
//   download still starts the game.
//
//   popup->InitializeGameDescPopUp(game);
//
// Main thread only; a scene component of the home screen.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/Routine.h"
#include "shell/game/GameLoader.h"
#include "ui/home/MiniLeaderBoard.h"
#include "ui/lists/PageControlScript.h"
#include "ui/lists/QBAutoScrollCarousel.h"

namespace engine {
class Collider;
namespace ui {
class Label;
class Slider;
class Sprite;
class Table;
class Widget;
}  // namespace ui
}  // namespace engine

namespace vintor {
class Job;
}

namespace quenbrook {
class GameItem;
}

namespace quenbrook::home {

// One play mode of the popup: its icon and its description.
class QBGameModeDetail : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> mIcon;
  engine::Handle<engine::ui::Label> mDesc;

  void InitializeGameModeDetail(const std::string& iconName, const std::string& desc);
};

class QBGameDescPopUp : public engine::Behaviour {
 public:
  static constexpr const char* kPlayBtnLabel = "PLAY";
  static constexpr const char* kUiName = "jollivo";
  static constexpr float kModeScale = 1.1f;
  static constexpr float kLayoutDelay = 0.01f;
  // The play label keeps the banner's hue, shaded where that colour would not read on the
  // button; the header, on the banner, reads on it at the same ratio.
  static constexpr float kLabelContrast = 4.5f;

  using Played = std::function<void(bool)>;
  using Downloaded = std::function<void(bool, std::shared_ptr<GameItem>)>;

  // --- set in the scene ---
  engine::Handle<engine::GameObject> mFadedBg;
  engine::Handle<engine::ui::Label> mGameDetailHdr, mGameDetailDesc;
  engine::Handle<engine::ui::Sprite> Banner;
  engine::Handle<engine::Collider> mPlayBtnCollider;
  engine::Handle<engine::GameObject> mPlayBtn;
  engine::Handle<engine::ui::Label> mPlayBtnLabel;
  engine::Handle<engine::GameObject> mProgressBarHolder;
  engine::Handle<engine::ui::Sprite> mProgressBarImage;
  engine::Handle<engine::ui::Slider> mProgressBar;
  engine::Handle<engine::ui::Label> mProgressPercentText;
  engine::Handle<engine::ui::Widget> mGameModesHolder;
  engine::Handle<engine::ui::Table> mGameModesTable;
  engine::Handle<engine::GameObject> mGameModeTemplate;
  engine::Handle<lists::QBAutoScrollCarousel> mAutoScrollView;
  engine::Handle<lists::PageControlScript> mPageControlScript;
  engine::Handle<MiniLeaderBoard> mStandings;  // a ranked game's daily and all-time top three
  // The card behind the popup's content, hanging from its top: this tall, and taller by the
  // standings' share for a ranked game, whose standings lie at its foot.
  engine::Handle<engine::ui::Widget> mCard;
  int mCardHeight = 0, mRankedCardHeight = 0;
  engine::Color mPageControlDefaultColor = engine::Color::white();

  std::shared_ptr<GameItem> mGameDetails;
  std::function<void()> OnGameLoaded;
  std::shared_ptr<vintor::Job> progressJob;
  bool mCanClosePopup = true;

  void InitializeGameDescPopUp(std::shared_ptr<GameItem> game);
  void OnPlayBtnClicked(engine::GameObject* source);
  void ClosePopUp(engine::GameObject* source);
  void OnDisconnect();

  void LoadGame(Downloaded callback);
  void Download(Downloaded callback);
  void OnDownloadStart(GameLoader::Job job, GameLoadStatus status);
  void OnDownloadComplete(bool isSuccess, GameLoadStatus status);
  void PlayGame(Played callback);
  void LogGameLaunch();
  void CheckUpdateMaintenanceStatus(const std::string& gameId);
  void SendAnalyticsEvents(const std::string& eventName);

  void StartLoading();
  void StopLoading();
  void StopAllJobs() { StopLoading(); }
  void SetButtonContent(bool isDownloading);
  void SetProgressBarValue(float value);
  void OnGamePreLoad(const std::shared_ptr<GameItem>& game);
  void SetGameUpdateDesc() {}
  void OnGameDownloaded(bool /*isSuccess*/, std::shared_ptr<GameItem> /*game*/) {}
  void RepositionGridElements();
  void FillCarouselImages();
  void FillCarouselImageDetails(int page, lists::QBPoolableGridItem& item);
  void UpdateImageNumberIndex(int page);
  void ResetScrollPosition();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The colour the play button shows under its label: its picture is white, tinted by the sprite.
  engine::Color PlayButtonFace() const;
  void FillGameModes();
  engine::Routine RepositionSoon();
  engine::Routine FillCarouselSoon();
  static void OnGameSceneLoaded(engine::Handle<QBGameDescPopUp> self, std::shared_ptr<GameItem> game, bool status,
                                Played callback);

  engine::Event<engine::GameObject&>::Id fadedTapId_ = 0, playTapId_ = 0;
  engine::Event<>::Id disconnectId_ = 0;
};

}  // namespace quenbrook::home
