#pragma once
// The content service's records that the gameplay reads: a deck, the async challenge being
// played and its challenger, and the onboarding round's content. Main thread only.
#include <string>
#include <vector>

#include "games/quiz/content/DeckData.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/rooms/UserData.h"

namespace jollivo::bekora {

// The challenger as the challenge service keeps them (differs from the challenge played).
struct ChallengerInfo {
  std::string _Name;
  std::string _Id;
  int _Score = 0;
};

// The async challenge being played: the challenger as their link names them, the deck, the
// score the round is to beat, the challenger's correct answers and the challenge's code.
struct ChallengerData {
  UserProfileData Profile;
  DeckData Deck;
  int ScoreToBeat = 0;
  int CorrectAnswered = 0;
  std::string ChallengeCode;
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
