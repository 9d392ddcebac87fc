/*
 * Presents one local result: Populate stores the score and win in PlayerProfile, spawns the runner
 * and fills the labels, and the next button passes the result on. Populate has to run before the
 * tap, because NextButtonTapped copies the isImWin it left behind to the GameOverScreen. The
 * runner in anim comes from a pool, so LoadCharacter and OnDestroy give the old one back.
 */
#include "games/quiz/results/GameResultScreen.h"

#include "framework/ScenePool.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/CharacterAnimation.h"
#include "games/quiz/results/GameOverScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/screens/GameUIManager.h"

namespace jollivo::bekora {

using engine::GameObject;
using engine::Handle;

GameResultScreen::GameResultScreen() {
  _CanDeactivate = true;
  _FillAnimationDuration = 0.4f;
  _FillAnimationDelay = 0.4f;
}

void GameResultScreen::Start() {
  if (NextButton)
    taps_.Add(NextButton, [this] {
      if (NextButton) NextButtonTapped(*NextButton);
    });
}

void GameResultScreen::OnDestroy() {
  taps_.Clear();
  if (anim) vintor::ScenePool::Recycle(anim);
  // Cleared after the return to the pool, so that the same runner cannot be recycled a second time
  // through this handle.
  anim = nullptr;
}

std::string GameResultScreen::ScoreLine(int score) { return "YOU WON " + std::to_string(score) + " POINT" + (score > 0 ? "S" : ""); }

void GameResultScreen::LoadCharacter() {
  // The former runner goes back before its handle is overwritten; otherwise repeated calls would
  // leave runners under CharacterParent.
  if (anim) vintor::ScenePool::Recycle(anim);
  anim = CharacterParent ? SpawnRunnerAvatar(*CharacterParent, {0, 0, 0}, kCharacterName, CharacterDepth) : nullptr;
  if (Handle<CharacterAnimation> animation = anim ? anim->getComponentInChildren<CharacterAnimation>() : nullptr)
    animation->PlayAnimation(CharacterAnimState::Lobby, true, true, IsMaleRunner(anim.get()), "");
}

void GameResultScreen::Populate(bool didWin, int score) {
  // Score and win are stored by this call itself, so calling it twice for one result counts that
  // result twice.
  PlayerProfile::UpdateScore(score);
  LoadCharacter();
  isImWin = didWin;
  if (didWin) PlayerProfile::UpdateWins(1);
  else if (Handle<CharacterAnimation> animation = anim ? anim->getComponentInChildren<CharacterAnimation>() : nullptr)
    animation->PlayAnimation(CharacterAnimState::Sad, true, true, IsMaleRunner(anim.get()), "");
  if (WinStatusLabel) WinStatusLabel->setText(didWin ? kWon : kLost);
  if (ScoreStatusLabel) ScoreStatusLabel->setText(ScoreLine(score));
  // Read after UpdateWins, so the label includes the win just stored: 4 wins before a won game
  // show as "WINS 5".
  if (WinsLabel) WinsLabel->setText("WINS " + std::to_string(PlayerProfile::Wins()));
  if (PlaysLabel) PlaysLabel->setText("PLAYS " + std::to_string(PlayerProfile::Plays()));
}

void GameResultScreen::NextButtonTapped(GameObject&) {
  if (!AcceptsTaps()) return;
  Handle<GameUIManager> hub = GameUIManager::Instance();
  // The flag must be handed over before the event below, since the game over screen reads it while
  // it is being shown.
  if (Handle<GameOverScreen> overview = hub ? engine::handleCast<GameOverScreen>(hub->OverviewScreen) : nullptr) overview->isImWin = isImWin;
  BKActionManager::Controls::OnLoadResultOverview.raise();
  gameObject().setActive(false);
}

}  // namespace jollivo::bekora
