#pragma once
// The two screens around a new player's first, guided round. The start screen sets up the
// onboarding round when it is shown, shows the player's runner (one pooled copy at a time)
// and waits for Start (on to the round), Skip (the quit pop-up) or Back; the end screen
// offers more of the quiz, its home, or the app's other games.
//
// Guarantees:
// - A tap while the screen is not shown in full is ignored; every accepted tap plays the tap
//   sound.
// - Start is taken once: it disables Start and Skip until the next show.
// - A second show recycles the first runner before it spawns the next.
// - Other games reports the game as won and ended, then leaves the quiz scene.
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class BKROnboardingScreen : public GenericScreen {
 public:
  static constexpr const char* kRunnerName = "LoadingCharacter";

  ButtonScreenMap _StartKey;  // its screen: where the round begins
  ButtonScreenMap _SkipKey;
  ButtonScreenMap _BackKey;  // its screen: the quit pop-up
  engine::Handle<engine::GameObject> CharacterParent;
  int CharacterDepth = 0;  // the runner figure's widget depth: over the screen's backdrop
  engine::Handle<engine::GameObject> mCharacterAnim;  // the runner shown, or none

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

 protected:
  void Start() override;

 private:
  void LoadCharacter();

  quenbrook::home::OverlayTaps taps_;
};

class BKROnboardingEndScreen : public GenericScreen {
 public:
  ButtonScreenMap _PlatformKey;  // the app's other games
  ButtonScreenMap _PlayMoreKey;
  ButtonScreenMap _HomeKey;

  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);

 protected:
  void Start() override;

 private:
  void LeaveOnboarding();

  quenbrook::home::OverlayTaps taps_;
};

}  // namespace jollivo::bekora
