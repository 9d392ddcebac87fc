#pragma once
// What the player sees change beyond the screens the screen manager switches: each scene
// loaded, and each popup of the popup layer (its direct children) shown or closed, is a screen
// change (engine/ui/ScreenChanges.h) named "scene <name>", "popup <name>" or
// "popup <name> closed". So it is logged as its text render once it settles and, with
// --capture, written as a picture of the frame that shows it. Popups are compared once a frame,
// after every update has run: one shown and closed within a frame was never seen.
// Main thread only; a component of the popup layer, which outlives the scenes.
//
//   popupLayer().addComponent<app::ShownChanges>();
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Scene.h"

namespace app {

class ShownChanges : public engine::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool Unchanged() const;

  std::vector<std::string> shown_;  // the popups up at the last look, in sibling order
  engine::Event<engine::Scene, engine::LoadSceneMode>::Id loaded_ = 0;
};

}  // namespace app
