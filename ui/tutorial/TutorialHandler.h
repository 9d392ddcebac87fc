#pragma once
// The main scene's answer to the tutorial's requests: on a screen ready, a tutorial trigger or
// a step done, it asks the manager to show the step (TutorialManager::ShowTutorial) and, when
// the manager names the step's item, looks the item up among the registered ones and hands its
// place, size and tap action to the manager's selector.
//
// Guarantees: "game" names the first registered game tile; an item that is not registered
// leaves the step waiting; a game already played (or any other item), with the step's
// conditions met, completes the step without showing anything. Events that arrive while no
// manager exists are ignored.
// Main thread only; a scene component.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "ui/tutorial/ActionItemHandler.h"
#include "ui/tutorial/TutorialManager.h"

namespace quenbrook::ui {

class TutorialHandler : public engine::Behaviour {
 public:
  void SelectItem(const std::string& itemId, const TutorialManager::Selector& onSelected);
  void TriggerItemSelectedCallback(const std::shared_ptr<ActionableItem>& item,
                                   const TutorialManager::Selector& onSelected);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void show(const std::string& screen);

  engine::Event<std::string>::Id ready_ = 0, trigger_ = 0, done_ = 0, inactive_ = 0;
};

}  // namespace quenbrook::ui
