/*
 * Runs the intro as a routine chosen by game mode on activation. Solo, fixed waits set the pace
 * and the routine raises the closing events itself; in a room the end of the "go" animation raises
 * the completion event.
 */
#include "games/quiz/round/InGameLoadingScript.h"

#include "engine/ui/Tweener.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameConstants.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

// With no game present the intro runs as solo.
bool Solo() {
  engine::Handle<Game> game = Game::Instance();
  return !game || game->pIsSinglePlayer;
}

void PlayGo(engine::anim::SkeletonAnimation& go, bool watched) {
  go.gameObject().setActive(true);
  engine::anim::TrackEntry entry = go.setAnimation(0, "go", false);
  // Solo leaves this callback out, since its routine raises the event and a second one would start
  // the question twice.
  if (watched) entry.onComplete([](engine::anim::TrackEntry) { Hub::Game::OnGoAnimationComplete.raise(); });
}

}  // namespace

void InGameLoadingScript::OnEnable() {
  if (Solo()) startRoutine(StartSinglePlayerAnim(), "intro");
  else startRoutine(StartMMOAnim(), "intro");
}

engine::Routine InGameLoadingScript::StartSinglePlayerAnim() {
  if (HeaderBG) HeaderBG->transform().setLocalScale({0, 0, 1});
  co_await engine::waitSeconds(0.1);
  if (HeaderBG) engine::ui::ScaleTween::begin(*HeaderBG, 0.1f, {1, 1, 1});
  co_await engine::waitSeconds(0.2);
  if (HeaderGo) PlayGo(*HeaderGo, false);
  PlayerProfile::UpdatePlays(1);
  co_await engine::waitSeconds(2);
  if (HeaderBG) engine::ui::ScaleTween::begin(*HeaderBG, 0.1f, {0, 0, 1});
  // Twice the tween's 0.1 s, so the header is gone before the events.
  co_await engine::waitSeconds(0.2);
  BKR_AnalyticsEventManager::LogSoloRoundStart();
  Hub::Game::OnRoundStarted.raise(true, 1);
  Hub::Game::OnGoAnimationComplete.raise();
}

engine::Routine InGameLoadingScript::StartMMOAnim() {
  if (_HeaderLabel) {
    std::string text = _RoundNumTxt;
    const std::string placeholder = GameConstants::NUMBER;
    // Replaces the first placeholder only: round 3 gives "Round 3", and no room manager gives 0.
    if (const std::size_t at = text.find(placeholder); at != std::string::npos)
      text.replace(at, placeholder.size(), std::to_string(_RoomManager ? _RoomManager->pRoundNumber : 0));
    _HeaderLabel->setText(text);
  }
  if (HeaderBG) HeaderBG->setActive(true);
  co_await engine::waitSeconds(0.3);
  // The mode is read again because it can change during the wait.
  if (Solo()) co_return;
  if (HeaderBG) HeaderBG->setActive(true);
  if (_HeaderLabel) _HeaderLabel->setText(_ReadyTxt);
  GameLoadBegin();
}

void InGameLoadingScript::GameLoadBegin() {
  if (HeaderGo && HeaderGo->valid()) PlayGo(*HeaderGo, true);
  if (HeaderBG) HeaderBG->setActive(false);
}

}  // namespace jollivo::bekora
