#pragma once
// The menu's rules panel: it takes the main menu's place, starts at the top and, 1.5 s after
// opening, scrolls itself one unit every 0.01 s (the first step a second later) until the text
// has moved 3215 units or the player first drags it, whichever comes first; Close stops it and
// brings the main menu back.
//
//   rules->ShowRulesScreen();   // the main menu's Rules button
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace jollivo::dicequest {

class RulesScript : public engine::Behaviour {
 public:
  static constexpr float kScrollEnd = 3215;
  static constexpr float kStartDelay = 1.5f, kFirstStep = 1, kStep = 0.01f;

  RulesScript();
  void ShowRulesScreen();
  void CloseButtonOnTap();

  engine::Handle<engine::ui::ScrollView> m_ScrollView;
  engine::Handle<engine::GameObject> m_MainMenu, m_Panel;
  engine::Handle<engine::ui::Button> m_CloseButton;

 protected:
  void Start() override;

 private:
  void StartScroll();
  void ScrollStep();
};

}  // namespace jollivo::dicequest
