/*
 * Plays player 2's turns as a loop of timers. StartBehavior draws a delay and schedules
 * GenerateNextJumpColor, which hands its colour to SimulateJumpvalue; a right press starts the
 * Jump routine, which moves the runner and calls StartBehavior again. A wrong press leaves the
 * loop until the lock ends. After a time-up SimulateJumpvalue returns before pressing, and the
 * loop runs out.
 */
#include "games/mini/scurrier/ScurrierBot.h"

#include "engine/Random.h"
#include "games/mini/scurrier/ArcScript.h"
#include "games/mini/scurrier/ScurrierJump.h"

namespace jollivo::scurrier {

ScurrierBot::ScurrierBot()
    : DrawInt([](int a, int b) { return engine::Random::range(a, b); }),
      DrawFloat([](float a, float b) { return engine::Random::range(a, b); }) {
  registerOperation(kGenerateNextJumpColor, &ScurrierBot::GenerateNextJumpColor);
}

void ScurrierBot::Start() { gameManagerRef = GameManager::instance; }

GameManager* ScurrierBot::manager() const {
  return gameManagerRef ? gameManagerRef.get() : GameManager::instance.get();
}

void ScurrierBot::StartBehavior(Difficulty BotDifficulty) {
  if (jump_.running()) stopRoutine(jump_);
  cancelInvoke(kGenerateNextJumpColor);  // a turn left over from an earlier start
  jump_ = {};
  // Tested after the old turn is dropped, so a call while canJump is false still stops the bot.
  if (!canJump) return;
  switch (BotDifficulty) {
    case Difficulty::Hard:
      ErrorProbabilty = 5;
      Delay = DrawFloat(0.3f, 0.4f);
      break;
    case Difficulty::Medium:
      // The draw is a whole number, so 12.5 lets 0 to 12 through, 13 of 101 values.
      ErrorProbabilty = 12.5f;
      Delay = DrawFloat(0.5f, 0.6f);
      break;
    case Difficulty::Easy:
      ErrorProbabilty = 25;
      Delay = DrawFloat(0.7f, 0.8f);
      break;
    default: return;
  }
  invoke(kGenerateNextJumpColor, Delay);
}

void ScurrierBot::GenerateNextJumpColor() {
  GameManager* game = manager();
  if (!game || game->ArcCount() == 0) return;
  // A counter equal to the arc count is one past the last arc: on 16 arcs, 16 becomes 0 before
  // ArcAt reads it here and in SimulateJumpvalue.
  if (game->ListCounter_Player2 == game->ArcCount()) game->ListCounter_Player2 = 0;
  // Drawn on each turn, even when the press is bound to be right, so a sure press uses up a draw
  // too.
  const int a = DrawInt(0, 101);
  ArcScript& target = game->ArcAt(game->ListCounter_Player2);
  engine::Handle<ArcScript> own;
  if (game->Player_2Ball) own = game->Player_2Ball->getComponentInParent<ArcScript>();
  int colour;
  // Counting from 0, initalJumps stops at 3, which gives three sure presses; a same-colour press
  // among them counts as one.
  if ((own && own->MyArcColor == target.MyArcColor) || game->initalJumps <= 2) {
    colour = static_cast<int>(target.MyArcColor);
    if (game->initalJumps <= 2) ++game->initalJumps;
  } else if (ErrorProbabilty > static_cast<float>(a)) {
    // One random colour in three is the right one, so at easy about 25/101 x 2/3, or 16.5%, of the
    // presses decided by the draw are wrong.
    colour = DrawInt(0, 3);
  } else {
    colour = static_cast<int>(target.MyArcColor);
  }
  NextColor = colour;
  if (colour >= 0 && colour <= 2 && BotJumpButtons[colour]) SimulateJumpvalue(colour, *BotJumpButtons[colour]);
}

void ScurrierBot::SimulateJumpvalue(int colorCode, ScurrierJump& button) {
  GameManager* game = manager();
  if (!game || game->isTimeup) return;
  button.Press();
  if (colorCode == static_cast<int>(game->ArcAt(game->ListCounter_Player2).MyArcColor)) {
    jump_ = startRoutine(Jump(), "Jump");
  } else {
    game->startRoutine(game->DisableButtons(2, GameManager::kLockSeconds), "DisableButtons");
  }
}

engine::Routine ScurrierBot::Jump() {
  GameManager* game = manager();
  if (!canJump || !game) co_return;
  if (game->Player_2Ball) game->Player_2Ball->setAnimation(1, "blue_jump_ver", false);
  co_await engine::waitSeconds(kJumpDelay);
  // Fetched again after each wait, as the manager may have gone while the routine was suspended.
  game = manager();
  if (!game) co_return;
  if (!game->isTimeup) game->MoveRunner(2, nullptr);
  // This turn's delay is waited out a second time after the landing, and StartBehavior then adds a
  // new one: at easy 1.4 to 1.6 s lie between a landing and the next press.
  const float delay = Delay;
  co_await engine::waitSeconds(delay);
  game = manager();
  if (game) StartBehavior(game->GameDifficulty);
}

}  // namespace jollivo::scurrier
