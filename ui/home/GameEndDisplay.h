#pragma once
// The overlay a hosted game shows when a match is over: both players' animated avatars with
// a win and a lose banner (or two tie banners), then home and replay. While it is up the
// game's overlay objects (`parents`) are hidden; replay shows them again before the caller's
// replay action, home leaves the game through GameLoader::UnloadGame and closes once the
// unload reaches the interim scene.
//
// The layouts animate in as a chain of the toolkit's position and scale tweens (unscaled):
// backgrounds, then avatars, then banners, then buttons. The first win/lose slot always
// holds the winner. A Lose in portrait turns the layout by 180° (the loser holds the phone
// from the other side); in landscape it mirrors the layout instead and keeps the banners
// readable. A new Show while up starts the chosen layout again from its start positions.
// 0.2 s after the buttons are in, the tutorial's "GameEnd" step is asked for; its item "home"
// is the home button.
// Every scene reference may be absent; a step that needs one skips it (the whole chain is
// needed for the buttons to appear).
//
//   end->Show(GameResult::Win, {hud}, goHome, replay);
//
// Main thread only; a scene component.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "social/AvatarSkeletonAnimation.h"
#include "ui/home/OverlayTaps.h"
#include "engine/Routine.h"
#include "framework/SceneSingleton.h"
#include "ui/screens/AbstractGameScreen.h"
#include "ui/tutorial/TutorialManager.h"

namespace quenbrook::home {

// Always from the local player's side. Scene data numbers: they never change.
enum class GameResult { Win = 0, Lose = 1, Tie = 2 };

class GameEndDisplay : public screens::AbstractGameScreen, public vintor::SceneSingleton<GameEndDisplay> {
 public:
  using Parents = std::vector<engine::Handle<engine::GameObject>>;
  static constexpr float kSlideSeconds = 0.3f, kPopSeconds = 0.2f;

  GameEndDisplay() { Screen = ScreenType::GameEnd; }

  // Instance(): the first one that woke and is not destroyed, or none.

  engine::Handle<engine::GameObject> ButtonParent, mHomeBtnWinLose, mReplayBtnWinLose;
  engine::Handle<engine::GameObject> WinLoseScreen, TieScreen;
  engine::Handle<engine::GameObject> mWinnerBg, mLoseBg, mWinBanner, mLoseBanner;
  engine::Handle<AvatarSkeletonAnimation> mPlayerAvatarWinLose, mOppoAvatarWinLose;
  engine::Handle<engine::GameObject> mUpTieBg, mDownTieBg, mUpTieBanner, mDownTieBanner;
  engine::Handle<engine::GameObject> mUpAvatarHolder, mDownAvatarHolder;
  engine::Handle<AvatarSkeletonAnimation> mPlayerAvatarUp, mOppoAvatarUp, mPlayerAvatarDown, mOppoAvatarDown;

  void Show(GameResult gameResult, Parents parents, std::function<void()> OnHomeClick,
            std::function<void()> OnReplayClick);
  void ResetUI();
  void OnHomeButtonClick();
  void OnReplayButtonClick();
  // The tutorial's hook: only "home" is answered, with the home tap as its action.
  void SetTutorialObject(const std::string& item, const ui::TutorialManager::Selector& onHighlighted);

  GameResult CurrGameResult = GameResult::Win;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowScreen(GameResult result);
  void SetButtons(GameResult result, bool isLandscape);
  void SlideInWinLoseScreen(bool isLandscape);
  void SlideInTieScreen(bool isLandscape);
  void ShowButtons();
  static engine::Routine TutorialWait(GameEndDisplay* self);
  void Close();

  std::function<void()> OnGameHomeClick, OnGameReplayClick;
  OverlayTaps taps_;
};

}  // namespace quenbrook::home
