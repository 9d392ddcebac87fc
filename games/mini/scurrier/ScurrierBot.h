#pragma once
// Player 2 in a bot match: after a short random delay it picks a colour, right or (by its
// level's chance) random, presses that button of player 2's row with the press animation a
// person's tap shows, and then jumps (0.18 s after the press) or is locked like a person.
//
// Guarantees: its first three presses of a match, and every press toward an arc of its own
// arc's colour, are right. Otherwise a draw a from 0 to 100 below ErrorProbabilty presses a
// colour drawn from 0 to 2, and one at or above it the right one: 25/101, 13/101 and 5/101 of
// presses are random at easy, medium and hard. Delays are drawn from 0.7-0.8, 0.5-0.6 and
// 0.3-0.4 s. A wrong press waits for the lock of player 2's buttons, whose end starts the bot
// again. Draws go through DrawInt and DrawFloat, the engine's random source unless a test
// stubs them. Main thread only.
#include <array>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/mini/scurrier/GameManager.h"

namespace jollivo::scurrier {

class ScurrierBot : public engine::Behaviour {
 public:
  static constexpr float kJumpDelay = 0.18f;
  static constexpr const char* kGenerateNextJumpColor = "GenerateNextJumpColor";

  ScurrierBot();

  float Delay = 0;
  float ErrorProbabilty = 0;
  std::array<engine::Handle<ScurrierJump>, 3> BotJumpButtons;  // red, green, blue
  int NextColor = -1;
  engine::Handle<GameManager> gameManagerRef;  // taken on the first frame
  bool canJump = false;

  // [a, b) and [a, b], as engine::Random.
  std::function<int(int, int)> DrawInt;
  std::function<float(float, float)> DrawFloat;

  void StartBehavior(Difficulty BotDifficulty);
  void GenerateNextJumpColor();
  void SimulateJumpvalue(int colorCode, ScurrierJump& button);
  engine::Routine Jump();

 protected:
  void Start() override;

 private:
  GameManager* manager() const;
  engine::RoutineHandle jump_;
};

}  // namespace jollivo::scurrier
