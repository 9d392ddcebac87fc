#pragma once
// The card game's tutorial marks (not ui/tutorial's service): one flag per key in the
// variant's store (AnalyticsEvents::APP_NAME), telling whether a tutorial or a hint has been
// completed on this device. Reading a key not yet stored stores false; nothing clears a mark.
//
//   if (auto marks = TutorialManager::Instance(); marks && !marks->IsTutorialComplete(TutorialManager::kOnBoarding)) ...
//
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"
#include "games/cards/net/Constant.h"

namespace jollivo::cards {

class TutorialManager : public engine::Behaviour, public vintor::SceneSingleton<TutorialManager> {
 public:
  // The marks this variant keeps, of the game's table of keys.
  static constexpr const char* kOnBoarding = Constant::TutorialKeys::RivaRuvov_OnBoarding;
  static constexpr const char* kInGameAnswerTap = Constant::TutorialKeys::RivaRuvov_InGameAnswerTap;
  static constexpr const char* kInGameVotingTap = Constant::TutorialKeys::RivaRuvov_InGameVotingTap;

  bool IsTutorialComplete(const std::string& Key);
  void SetTutorialComplete(const std::string& Key);

 protected:
  void Awake() override { RegisterInstance(); }
};

}  // namespace jollivo::cards
