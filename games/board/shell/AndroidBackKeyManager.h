#pragma once
// The board game's own back-key stack, read each frame by the board's scene component. A press
// drops every top entry whose control or parent is gone or whose parent is hidden, then presses
// the top live entry's control as a tap would (leaving it on the stack); with none left it does
// nothing: the board game offers no quit prompt. The board's screens register their close
// controls with the platform's stack (quenbrook::screens::BackKeyButtonHandler), which the
// board's scenes carry a manager of too; nothing in the app pushes onto this one.
// Destroying a manager empties the shared stack.
//
//   AndroidBackKeyManager::AddState(std::make_shared<BackKeyStackItem>(BackKeyStackItem{close, screen}));
// Main thread only.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"

namespace jollivo::dicequest {

struct BackKeyStackItem {
  engine::Handle<engine::GameObject> button;
  engine::Handle<engine::GameObject> Parent;
};

class AndroidBackKeyManager : public engine::Behaviour {
 public:
  // None until the first push.
  static const std::vector<std::shared_ptr<BackKeyStackItem>>* BackKeyStack() { return stack_ ? &*stack_ : nullptr; }
  // Pushes the item unless the very same item is on the stack already.
  static void AddState(std::shared_ptr<BackKeyStackItem> item);
  static void BackKeyPressed();
  static void ShowQuit() {}

  // One dump of the stack at the first frame.
  bool logStack = true;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static inline std::unique_ptr<std::vector<std::shared_ptr<BackKeyStackItem>>> stack_;
};

// The platform's manager, which the board's screens register with, and the board's own, on the
// menu and match scenes' roots: they go with the scene.
void AddBackKeyManagers(engine::GameObject& sceneRoot);
// A back press taps the screen's close control while the screen shows (the platform's handler).
void CloseOnBack(engine::GameObject& screen, const engine::Handle<engine::ui::Button>& close);

}  // namespace jollivo::dicequest
