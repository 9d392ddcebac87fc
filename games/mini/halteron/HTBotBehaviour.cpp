/*
 * Plays the opponent by tapping the second player's button at a fixed pace for a limited time. A
 * start stops the previous run, looks up the level's settings, draws random delays and leaves the
 * results in member fields. A coroutine then works from those fields and taps through the game
 * manager, so they have to be set before it starts. Without usable settings nothing starts and an
 * error is logged.
 */
#include "games/mini/halteron/HTBotBehaviour.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "games/mini/halteron/HTGameConstants.h"
#include "games/mini/halteron/HTWizardSound.h"
#include "framework/QBDebug.h"

namespace jollivo::halteron {

const char* HTBotBehaviour::LevelKey(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::eMedium: return HTGameConstants::sMediumBot;
    case Difficulty::eHard: return HTGameConstants::sHardBot;
    default: return HTGameConstants::sEasyBot;
  }
}

// Although const, this also records the opponent's type in the game manager, even when the level
// turns out to be missing and null is returned.
const HTBotDetail* HTBotBehaviour::GetCurrentSelectedBotDetail(Difficulty difficulty) const {
  if (HTGameManager* manager = HTGameManager::instance.get()) {
    switch (difficulty) {
      case Difficulty::eEasy: manager->OpponentType = common::JVOpponentType::eEasyBot; break;
      case Difficulty::eMedium: manager->OpponentType = common::JVOpponentType::eMediumBot; break;
      case Difficulty::eHard: manager->OpponentType = common::JVOpponentType::eHardBot; break;
    }
  }
  const HTBotDetail* detail = HTConfigManager::Instance().GetGameConfigDetail().Find(LevelKey(difficulty));
  if (!detail)
    vintor::QBDebug::LogError(std::string("Halteron: the bot table has no level \"") + LevelKey(difficulty) +
                     "\"; the bot makes no taps");
  return detail;
}

void HTBotBehaviour::StartBotBehaviour(Difficulty difficulty) {
  StopBotBehaviour();
  const HTBotDetail* detail = GetCurrentSelectedBotDetail(difficulty);
  if (!detail) return;
  // The routine runs down its time by this pause; at zero or less the time would never run out and
  // the taps would never end.
  if (detail->TapDelay <= 0) {
    vintor::QBDebug::LogError(std::string("Halteron: the bot level \"") + LevelKey(difficulty) +
                     "\" has no pause between taps; the bot makes no taps");
    return;
  }
  HTGameManager* manager = HTGameManager::instance.get();
  const float length = manager && manager->WizardSoundRef ? manager->WizardSoundRef->PickSoundLength() : 0;
  StartDelay = engine::Random::range(0.0f, detail->ReactionTime_Max);
  EndDelay = engine::Random::range(detail->ReactionTime_Min, detail->ReactionTime_Max);
  // With a sound of 3 s and delays of 0.5 and 0.7 s this is 4.2 s. A pause of 1 s then gives five
  // taps, with 4.2, 3.2, 2.2, 1.2 and 0.2 s left.
  IdealTapDuration = length + StartDelay + EndDelay;
  TapDelay = detail->TapDelay;
  BotRoutine = startRoutine(BotBehaviour(), "BotBehaviour");
  isBotBehaviourActive = true;
}

void HTBotBehaviour::StopBotBehaviour() {
  isBotBehaviourActive = false;
  stopRoutine(BotRoutine);
}

engine::Routine HTBotBehaviour::BotBehaviour() {
  co_await engine::waitSeconds(StartDelay);
  while (IdealTapDuration > 0) {
    HTGameManager* manager = HTGameManager::instance.get();
    // Looked up again for each tap, since the manager or its button may have gone during the wait;
    // the time still runs down.
    if (manager && manager->P2_Button) manager->ButtonTap(*manager->P2_Button);
    co_await engine::waitSeconds(TapDelay);
    IdealTapDuration -= TapDelay;
  }
  isBotBehaviourActive = false;
}

}  // namespace jollivo::halteron
