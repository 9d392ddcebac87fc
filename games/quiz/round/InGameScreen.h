#pragma once
// What the gameplay reads of the in-round screen: the seconds still shown on the answer timer,
// and the reset the screen makes two seconds after it starts a question's timer. The in-round
// screen implements it and registers in its Awake; none is up until then.
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {

struct TimerDisplay {
  int pCurrentTime = 0;  // whole seconds still shown, 0 to 8
};

class InGameScreen : public engine::Behaviour, public vintor::SceneSingleton<InGameScreen> {
 public:
  void Awake() override { RegisterInstance(); }

  TimerDisplay timer;
  // The round's pause button and its loading overlay, which the quit pop-up shows and hides.
  engine::Handle<engine::GameObject> PauseButton;
  engine::Handle<engine::GameObject> LoadingOverlay;

  // Among its resets, the sounds of the question may play again.
  virtual void ResetBoolVariable() { PlayerProfile::ClearSoundFlags(); }
};

}  // namespace jollivo::bekora
