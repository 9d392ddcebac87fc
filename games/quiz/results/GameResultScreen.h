#pragma once
// A local result before the game over screen: a cheer or a consolation, the points won, the
// stored wins and plays, the runner in a matching pose; its next button hands the win flag to
// the game over screen. Nothing in the game feeds it yet: a caller shows it after Populate.
//
//   result->Populate(true, 5);   // "YOU WON 5 POINTS", one more win stored
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class GameResultScreen : public GenericScreen {
 public:
  static constexpr const char* kWon = "CONGRATULATIONS!", *kLost = "BETTER LUCK NEXT TIME!";
  static constexpr const char* kCharacterName = "GameResultCharacter";

  // Layout settings.
  engine::Handle<engine::GameObject> NextButton;
  engine::Handle<engine::GameObject> CharacterParent;
  engine::Handle<engine::ui::Label> WinStatusLabel, ScoreStatusLabel, WinsLabel, PlaysLabel;
  int CharacterDepth = 0;

  engine::Handle<engine::GameObject> anim;  // the spawned runner
  bool isImWin = false;

  GameResultScreen();
  void Start() override;
  void OnDestroy() override;

  void Populate(bool didWin, int score);
  void LoadCharacter();
  void NextButtonTapped(engine::GameObject& btn);
  // "YOU WON {0} POINT{1}": "S" after any score above 0.
  static std::string ScoreLine(int score);

 private:
  quenbrook::home::OverlayTaps taps_;
};

}  // namespace jollivo::bekora
