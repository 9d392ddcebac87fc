#pragma once
// An overlay's call on the tutorial: when a tutorial manager exists, it is asked for its
// current step on the overlay's screen, and the overlay's hook answers the step's item for
// as long as the overlay lives.
//
//   AskTutorial("GameEnd", *this, &GameEndDisplay::SetTutorialObject);
//
// Main thread only.
#include <string>

#include "engine/Handle.h"
#include "ui/tutorial/TutorialManager.h"

namespace quenbrook::home {

template <class Overlay>
void AskTutorial(const std::string& screen, Overlay& overlay,
                 void (Overlay::*hook)(const std::string&, const ui::TutorialManager::Selector&)) {
  engine::Handle<ui::TutorialManager> tutorial = ui::TutorialManager::Instance();
  if (!tutorial) return;
  const engine::Handle<Overlay> alive = engine::handleOf(overlay);
  tutorial->ShowTutorial(screen, [alive, hook](const std::string& item, const ui::TutorialManager::Selector& selected) {
    if (Overlay* shown = alive.get()) (shown->*hook)(item, selected);
  });
}

}  // namespace quenbrook::home
