#pragma once
// The card-game scene's first screen: it makes the splash the current screen and shows the
// home button, then, after a short wait, hands over by a fade: in the bluff and funniest-answer
// games to the friends-mode loading panel (which connects and signs in), in the meme game to
// the mode selection.
//
// Guarantees: the hand-over runs once per showing, kBluffWait (0.5 s) or kMemeWait (2 s) of
// scene time after it starts; hidden before then, it does not run. Without a scene controller
// nothing moves.
//
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"

namespace jollivo::cards {

class SplashPanelScript : public engine::Behaviour {
 public:
  static constexpr float kBluffWait = 0.5f, kMemeWait = 2.0f;
  static constexpr const char* kOpen = "OpenModeScreen";

  // --- set by the scene ---
  engine::Handle<engine::ui::Label> connecting_lbl, offline_lbl;
  engine::Handle<engine::GameObject> background;

  void OpenModeScreen();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace jollivo::cards
