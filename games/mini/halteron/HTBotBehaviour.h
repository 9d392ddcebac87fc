#pragma once
// The bot on player 2's figure. At the start of every countdown phase it draws how late it
// starts (0 to the level's "react_max") and how long it overruns (between "react_min" and
// "react_max"), then taps player 2's button every "tap_delay" seconds through the count and
// past it: ceil((L + start + overrun) / tap_delay) taps, L being the count clip's length.
// Taps that land after the wizard has turned are caught, and the first catch stops it.
//
// Guarantees:
// - Its taps go through HTGameManager::ButtonTap with player 2's button, under a person's
//   rules.
// - A level the bot table lacks (or no table) is logged and the bot makes no taps that phase;
//   so does a level whose "tap_delay" is not above 0 (it would never stop tapping).
// - Looking a level up records the bot's opponent type on the running match.
// Draws come from the engine's one random source. Main thread only.
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "games/mini/halteron/HTConfigManager.h"
#include "games/mini/halteron/HTGameManager.h"

namespace jollivo::halteron {

class HTBotBehaviour : public engine::Behaviour {
 public:
  float StartDelay = 0;
  float EndDelay = 0;
  float TapDelay = 0;
  engine::RoutineHandle BotRoutine;
  float IdealTapDuration = 0;
  bool isBotBehaviourActive = false;

  static const char* LevelKey(Difficulty difficulty);
  // Nullptr (logged) when the table lacks the level.
  const HTBotDetail* GetCurrentSelectedBotDetail(Difficulty difficulty) const;
  void StartBotBehaviour(Difficulty difficulty);
  void StopBotBehaviour();

 private:
  engine::Routine BotBehaviour();
};

}  // namespace jollivo::halteron
