#pragma once
// The tick beside an input: shown as right or wrong, or hidden. Marking it shows its object
// first, so a hidden tick marked wrong appears with the wrong icon. Without a sprite it
// still shows and hides. Main thread only.
//
//   tick->SetTickStatus(Util::IsPlayerNameValid(typed));
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::widgets {

class TickStatusUI : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> TickSprite;
  std::string correctIcon = "Tick_Mark-128";
  std::string wrongIcon = "close-128";

  void Show(bool value) { gameObject().setActive(value); }
  void SetTickStatus(bool isCorrect) { isCorrect ? MarkAsCorrect() : MarkAsWrong(); }
  void MarkAsCorrect() { mark(correctIcon); }
  void MarkAsWrong() { mark(wrongIcon); }

 private:
  void mark(const std::string& icon) {
    Show(true);
    if (TickSprite) TickSprite->setSpriteName(icon);
  }
};

}  // namespace quenbrook::widgets
