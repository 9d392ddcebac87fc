#pragma once
// The test panel that forces the bot's behaviour: button 0 lets the arena's ladder choose
// (index -1), buttons 1 to 5 force entries 0 to 4 of the arena's fixed list. Shown, it marks
// the button of the current index; a tap marks the tapped one only. The menu shows it in test
// builds only. Main thread.
//
//   panel->OnTap(3);   // GameConfig::iBotBehaviourIndex == 2
#include <array>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_ChooseBehaviourScript : public engine::Behaviour {
 public:
  static constexpr int kButtons = 6;
  std::array<engine::Handle<engine::ui::Button>, kButtons> m_BB_Button;
  std::array<engine::Handle<engine::GameObject>, kButtons> listSelect;

  void OnTap(int button);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Mark(int button);
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::lane
