/*
 * Plays the end-of-match sequence over a hosted game. Show stores the two button actions, hides
 * the game's objects and passes the result to ShowScreen, which casts the avatars, places the
 * buttons and starts one of two slide-in layouts. A layout first puts its parts at their start
 * poses, then runs as nested tween callbacks that end in ShowButtons and the tutorial request.
 * SlideInWinLoseScreen reads CurrGameResult instead of a parameter, so Show sets that field before
 * it calls ShowScreen.
 */
#include "ui/home/GameEndDisplay.h"

#include <utility>

#include "engine/math/Quaternion.h"
#include "framework/BehaviourExtensions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "ui/home/OverlayTutorial.h"

namespace quenbrook::home {

using engine::Vector3;
using engine::ui::PositionTween;
using engine::ui::ScaleTween;

using vintor::BehaviourExtensions;

namespace {

template <class T>
void SetScale(const engine::Handle<T>& object, Vector3 scale) {
  if (object) object->transform().setLocalScale(scale);
}

template <class T>
void SetLocalX(const engine::Handle<T>& object, float x) {
  if (!object) return;
  Vector3 at = object->transform().localPosition();
  object->transform().setLocalPosition({x, at.y, at.z});
}

void SetLocal(const engine::Handle<engine::GameObject>& object, Vector3 position) {
  if (object) object->transform().setLocalPosition(position);
}

template <class T>
engine::GameObject* ObjectOf(const engine::Handle<T>& handle) {
  if (!handle) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>) return handle.get();
  else return &handle->gameObject();
}

// Starts the move or scale and runs `then` when it lands; without the object, nothing runs.
template <class T>
void Move(const engine::Handle<T>& object, Vector3 to, float seconds, std::function<void()> then = nullptr) {
  engine::GameObject* target = ObjectOf(object);
  if (!target) return;
  engine::Handle<PositionTween> tween = PositionTween::begin(*target, seconds, to);
  if (tween && then) tween->setOnFinished(std::move(then));
}
template <class T>
void Scale(const engine::Handle<T>& object, Vector3 to, float seconds, std::function<void()> then = nullptr) {
  engine::GameObject* target = ObjectOf(object);
  if (!target) return;
  engine::Handle<ScaleTween> tween = ScaleTween::begin(*target, seconds, to);
  if (tween && then) tween->setOnFinished(std::move(then));
}

}  // namespace

void GameEndDisplay::Awake() { RegisterInstance(); }

void GameEndDisplay::OnEnable() {
  stopAllRoutines();
  taps_.Add(mHomeBtnWinLose, [this] { OnHomeButtonClick(); });
  taps_.Add(mReplayBtnWinLose, [this] { OnReplayButtonClick(); });
}

void GameEndDisplay::OnDisable() {
  OnGameHomeClick = nullptr;
  CleanUp();
  taps_.Clear();
}

void GameEndDisplay::Show(GameResult gameResult, Parents parents, std::function<void()> OnHomeClick,
                          std::function<void()> OnReplayClick) {
  // Drops a tutorial wait left from an earlier Show, which would otherwise ask for its step while
  // the new layout is still moving in.
  stopAllRoutines();
  cancelInvoke();
  OnGameHomeClick = [OnHomeClick = std::move(OnHomeClick)] {
    if (OnHomeClick) OnHomeClick();
  };
  // Holds its own copy of the list, since the parameter ends with this call and the tap comes
  // later. Leaving by the home button keeps these objects hidden.
  OnGameReplayClick = [parents, OnReplayClick = std::move(OnReplayClick)] {
    for (const auto& parent : parents) BehaviourExtensions::SetActive(parent, true);
    if (OnReplayClick) OnReplayClick();
  };
  for (const auto& parent : parents) BehaviourExtensions::SetActive(parent, false);
  if (!gameObject().activeInHierarchy()) {
    gameObject().setActive(true);
    ScreenLoaded();
  }
  CurrGameResult = gameResult;
  ShowScreen(gameResult);
}

void GameEndDisplay::ResetUI() {
  BehaviourExtensions::SetActive(WinLoseScreen, false);
  BehaviourExtensions::SetActive(TieScreen, false);
}

void GameEndDisplay::ShowScreen(GameResult result) {
  ResetUI();
  auto show = [](const engine::Handle<AvatarSkeletonAnimation>& avatar, bool isMyPlayer, bool didWin) {
    if (avatar) avatar->ShowCharacter(isMyPlayer, didWin);
  };
  switch (result) {
    case GameResult::Tie:
      show(mPlayerAvatarUp, true, true);
      show(mPlayerAvatarDown, true, true);
      show(mOppoAvatarUp, false, true);
      show(mOppoAvatarDown, false, true);
      break;
    case GameResult::Win:
      show(mPlayerAvatarWinLose, true, true);
      show(mOppoAvatarWinLose, false, false);
      break;
    // The winner's slot takes the opponent here: ShowCharacter gets isMyPlayer false with didWin
    // true, and the other slot gets the reverse.
    case GameResult::Lose:
      show(mPlayerAvatarWinLose, false, true);
      show(mOppoAvatarWinLose, true, false);
      break;
  }
  const bool landscape = GameLoader::IsLoadedGameLandscape();
  SetButtons(result, landscape);
  if (result == GameResult::Tie) SlideInTieScreen(landscape);
  else SlideInWinLoseScreen(landscape);
}

// Landscape moves the holder sideways by its anchors, portrait up or down by its position. With
// the banner's parent at y 200, a portrait win puts the buttons at 200, a loss at -200 and a tie
// at 0; the sign for a loss matches the half turn SlideInWinLoseScreen gives the layout. Without a
// banner or its parent the height is 0.
void GameEndDisplay::SetButtons(GameResult result, bool isLandscape) {
  if (!ButtonParent) return;
  if (isLandscape) {
    const float relative = result == GameResult::Win ? 0.3f : result == GameResult::Lose ? 0.7f : 0.5f;
    if (engine::Handle<engine::ui::Widget> holder = ButtonParent->getComponent<engine::ui::Widget>()) {
      holder->leftAnchor.relative = relative;
      holder->rightAnchor.relative = relative;
    }
    return;
  }
  engine::Transform& holder = ButtonParent->transform();
  const engine::Transform* bannerParent = mWinBanner ? mWinBanner->transform().parent() : nullptr;
  const float bannerY = bannerParent ? bannerParent->localPosition().y : 0;
  const float y = result == GameResult::Win ? bannerY : result == GameResult::Lose ? -bannerY : 0;
  holder.setLocalPosition({holder.localPosition().x, y, 0});
}

void GameEndDisplay::SlideInWinLoseScreen(bool isLandscape) {
  const bool lost = CurrGameResult == GameResult::Lose;
  float mirror = 1;
  if (WinLoseScreen) {
    engine::Transform& screen = WinLoseScreen->transform();
    if (isLandscape) {
      mirror = lost ? -1 : 1;
      Vector3 scale = screen.localScale();
      // Written for a win as well, so a mirror left by an earlier loss is undone; only the x scale
      // changes.
      screen.setLocalScale({mirror, scale.y, scale.z});
    } else {
      screen.setRotation(lost ? engine::Quaternion::euler({0, 0, 180}) : engine::Quaternion::identity());
    }
  }
  // The start poses go in while the screen is still inactive, so the finished layout of the last
  // run does not flash up before the tweens begin.
  SetLocal(mWinnerBg, {0, -1000, 0});
  SetLocal(mLoseBg, {0, 400, 0});
  for (const auto& object : {mHomeBtnWinLose, mReplayBtnWinLose, mWinBanner, mLoseBanner})
    SetScale(object, Vector3::zero());
  SetScale(mPlayerAvatarWinLose, Vector3::zero());
  SetScale(mOppoAvatarWinLose, Vector3::zero());
  SetLocalX(mPlayerAvatarWinLose, 0);
  SetLocalX(mOppoAvatarWinLose, 0);
  BehaviourExtensions::SetActive(WinLoseScreen, true);

  const Vector3 winner = isLandscape ? Vector3{150, 150, 150} : Vector3{100, 100, 100};
  const Vector3 loser = isLandscape ? Vector3{100, 100, 100} : Vector3{55, -55, 55};
  // A landscape loss gives the banners an x scale of -100, which under the screen's -1 comes out
  // as 100 and keeps the text readable.
  const Vector3 banner = isLandscape ? Vector3{100 * mirror, 100, 100} : Vector3{100, 100, 100};
  Move(mWinnerBg, Vector3::zero(), kSlideSeconds);
  // Both backgrounds take the same time, so one of them carries the next step. The carriers are
  // mLoseBg, mOppoAvatarWinLose and mLoseBanner: if one is absent the chain stops there and the
  // buttons stay at scale zero, while a missing partner costs only its own tween.
  Move(mLoseBg, Vector3::zero(), kSlideSeconds, [this, winner, loser, banner] {
    Scale(mPlayerAvatarWinLose, winner, kPopSeconds);
    Scale(mOppoAvatarWinLose, loser, kPopSeconds, [this, banner] {
      Scale(mWinBanner, banner, kPopSeconds);
      Scale(mLoseBanner, banner, kPopSeconds, [this] { ShowButtons(); });
    });
  });
}

void GameEndDisplay::SlideInTieScreen(bool isLandscape) {
  SetLocal(mUpTieBg, {0, 650, 0});
  SetLocal(mDownTieBg, {0, -650, 0});
  for (const auto& object : {mHomeBtnWinLose, mReplayBtnWinLose, mUpAvatarHolder, mDownAvatarHolder, mUpTieBanner,
                             mDownTieBanner})
    SetScale(object, Vector3::zero());
  for (const auto& avatar : {mPlayerAvatarUp, mOppoAvatarUp, mPlayerAvatarDown, mOppoAvatarDown}) SetLocalX(avatar, 0);
  BehaviourExtensions::SetActive(TieScreen, true);

  // Landscape leaves the two backgrounds side by side, the upper at x -140 and the lower at 140;
  // in portrait both end at 0.
  const float apart = isLandscape ? 140 : 0;
  Move(mDownTieBg, {apart, 0, 0}, kSlideSeconds);
  Move(mUpTieBg, {-apart, 0, 0}, kSlideSeconds, [this] {
    Scale(mDownAvatarHolder, Vector3::one(), kPopSeconds);
    Scale(mUpAvatarHolder, Vector3::one(), kPopSeconds, [this] {
      Scale(mDownTieBanner, Vector3::one(), kPopSeconds);
      Scale(mUpTieBanner, Vector3::one(), kPopSeconds, [this] { ShowButtons(); });
    });
  });
}

void GameEndDisplay::ShowButtons() {
  Scale(mReplayBtnWinLose, Vector3::one(), kPopSeconds);
  Scale(mHomeBtnWinLose, Vector3::one(), kPopSeconds, [this] { startRoutine(TutorialWait(this)); });
}

// Unscaled, as the tweens; ends with the overlay.
engine::Routine GameEndDisplay::TutorialWait(GameEndDisplay* self) {
  co_await engine::waitUnscaledSeconds(0.2);
  AskTutorial("GameEnd", *self, &GameEndDisplay::SetTutorialObject);
}

void GameEndDisplay::SetTutorialObject(const std::string& item, const ui::TutorialManager::Selector& onHighlighted) {
  if (item != "home" || !onHighlighted || !mHomeBtnWinLose) return;
  engine::Handle<engine::ui::Sprite> sprite = mHomeBtnWinLose->getComponentInChildren<engine::ui::Sprite>(true);
  engine::Transform& home = mHomeBtnWinLose->transform();
  // The tutorial may keep the action past this overlay's life, so the action holds a handle and
  // does nothing once the overlay is gone.
  const engine::Handle<GameEndDisplay> alive = engine::handleOf(*this);
  onHighlighted(&home, home.position(), sprite ? sprite->width() : 0, sprite ? sprite->height() : 0, [alive] {
    if (alive) alive->OnHomeButtonClick();
  });
}

// The caller's action runs first, then the unload. The overlay stays up until the unload calls
// back, by which time it may have been destroyed.
void GameEndDisplay::OnHomeButtonClick() {
  if (OnGameHomeClick) OnGameHomeClick();
  GameLoader::UnloadGame([this, alive = engine::handleOf(*this)] {
    if (alive) Close();
  });
}

void GameEndDisplay::OnReplayButtonClick() {
  // Runs a copy, so the function stays whole if the action leads to OnGameReplayClick being
  // replaced while it is still executing.
  if (auto replay = OnGameReplayClick) replay();
  Close();
}

void GameEndDisplay::Close() { gameObject().setActive(false); }

}  // namespace quenbrook::home
