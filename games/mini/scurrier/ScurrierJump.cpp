/*
 * Judges a person's tap by comparing the button's colour with the arc at that player's list
 * counter. A match moves the runner through GameManager::MoveRunner; a miss locks the player's row
 * and schedules a hint. Both outcomes are counted and heard, while a tap after a time-up changes
 * nothing.
 */
#include "games/mini/scurrier/ScurrierJump.h"

#include "engine/anim/Actions.h"
#include "engine/anim/Sequence.h"
#include "engine/ui/Widget.h"
#include "games/mini/scurrier/ArcScript.h"
#include "games/mini/scurrier/GameManager.h"

namespace jollivo::scurrier {

void ScurrierJump::Start() { gameManagerRef = GameManager::instance; }

void ScurrierJump::Press() {
  engine::Handle<engine::ui::Widget> widget = getComponent<engine::ui::Widget>();
  if (!widget) return;
  engine::anim::sequence()
      .append(engine::anim::size(*widget, kPressedSize, kPressHalf))
      .append(engine::anim::size(*widget, kRestSize, kPressHalf))
      .setTarget(gameObject());
}

void ScurrierJump::Tap(int player, int colorCode) {
  // Start fills gameManagerRef; until then the shared instance serves.
  GameManager* game = gameManagerRef ? gameManagerRef.get() : GameManager::instance.get();
  if (!game || game->isTimeup || game->ArcCount() == 0) return;
  Press();
  // A reference, so the wrap from the arc count to 0 is written back and MoveRunner works from the
  // wrapped counter.
  int& counter = player == 1 ? game->ListCounter_Player1 : game->ListCounter_Player2;
  if (counter == game->ArcCount()) counter = 0;
  if (colorCode == static_cast<int>(game->ArcAt(counter).MyArcColor)) {
    Jump(player);
    game->PlaySound(GameManager::Sound::CorrectTap);
    ++(player == 1 ? game->TotalPlayerCorrectTap : game->TotalOpponentCorrectTap);
  } else {
    ++(player == 1 ? game->TotalPlayerWrongTap : game->TotalOpponentWrongTap);
    game->startRoutine(game->DisableButtons(player, GameManager::kLockSeconds), "DisableButtons");
    game->PlaySound(GameManager::Sound::WrongTap);
    // With the default HintDelay of 4 s the hint falls due about 3 s after the one-second lock
    // ends.
    game->invoke(player == 1 ? "ShowP1Highlighter" : "ShowP2Highlighter", game->HintDelay);
  }
}

// The colour is not checked here: the caller must have matched it and wrapped the list counter
// first, as Tap does.
void ScurrierJump::Jump(int PlayerID) {
  GameManager* game = gameManagerRef ? gameManagerRef.get() : GameManager::instance.get();
  if (!game) return;
  if (MyScurrier) MyScurrier->setAnimation(1, PlayerID == 1 ? "orange_jump_ver" : "blue_jump_ver", false);
  if (!game->isTimeup) game->MoveRunner(PlayerID, this);
}

}  // namespace jollivo::scurrier
