#pragma once
// The content service's records that the gameplay reads: a deck, the async challenge being
// played, and the onboarding round's content. Main thread only.
#include <string>
#include <vector>

#include "games/quiz/content/DeckData.h"
#include "games/quiz/gameplay/Question.h"

namespace jollivo::bekora {

// The async challenge being played; its content comes with the challenge screens.
// A challenge taken up: the score the challenger made, which the round is to beat.
struct ChallengerData {
  int ScoreToBeat = 0;
};

struct OnBoardingQuestion {
  QuestionPtr Question;
  int BotsToKill = 1;
};

struct OnBoardingBot {
  std::string AvatarParts;  // JSON object text of avatar part ids to values, the avatar id under "charId"
};

struct OnBoardingData {
  std::string ThemeID;
  std::vector<OnBoardingQuestion> Questions;
  MinMax SwitchBotsTime;  // seconds
  std::vector<OnBoardingBot> OnBoardingBots;
  std::string HelpTextPositive, HelpTextNegative;
};

}  // namespace jollivo::bekora
