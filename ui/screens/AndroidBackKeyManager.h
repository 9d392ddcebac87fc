#pragma once
// The phone's back key (the engine's Escape key): it closes what the player opened last.
// Every closable thing registers its close button on one shared stack when it becomes
// visible (BackKeyButtonHandler, or BackObjects for an object that is its own button); a
// press taps the close button of the topmost thing still visible. With nothing left to
// close it offers to quit (on the Game tab, or before registration) or goes back to the
// Game tab.
//
// Guarantees:
// - The loader, while up, takes the press: it hides when it may be dismissed by the back key,
//   and either way nothing under it is pressed. The session popup and the onboarding screen
//   make the press do nothing.
// - Items are removed by their registrars only through RemoveStatesOf: a press first drops
//   every top item whose parent is gone or inactive, then presses the top one and leaves it
//   on the stack.
// - Pushing the very same item twice keeps one; each enabling of a registrar pushes a new one.
// - Destroying the manager empties the stack.
// Main thread only.
//
//   closeButton->addComponent<screens::BackKeyButtonHandler>();   // on the popup's object
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace quenbrook::screens {

struct BackKeyStackItem {
  // The object whose tap a press simulates, and the one whose visibility keeps it live.
  engine::Handle<engine::GameObject> button;
  engine::Handle<engine::GameObject> Parent;
};

class AndroidBackKeyManager : public engine::Behaviour {
 public:
  // None until the first push.
  static const std::vector<std::shared_ptr<BackKeyStackItem>>* BackKeyStack() {
    return stack_ ? &*stack_ : nullptr;
  }
  static void AddState(std::shared_ptr<BackKeyStackItem> item);
  // Takes away every item pressing that button, the others keeping their order: a registrar
  // that moves its button to the top removes it first.
  static void RemoveStatesOf(const engine::GameObject& button);

  static void BackKeyPressed();
  static void ShowQuit();
  // Taps the object as a player's tap on it would reach its handlers.
  static void PressButton(engine::GameObject& button);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static inline std::unique_ptr<std::vector<std::shared_ptr<BackKeyStackItem>>> stack_;
};

// On a closable thing's object: registers closeButton (its own object when unset) with the
// object as the parent each time it is enabled.
class BackKeyButtonHandler : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> closeButton;

 protected:
  void OnEnable() override;
};

// Registers its own object as both button and parent each time it is enabled.
class BackObjects : public engine::Behaviour {
 protected:
  void OnEnable() override;
};

}  // namespace quenbrook::screens
