#pragma once
// The online match's prize information: its button (shown only online) slides a panel down
// with the prizes of the table, the two-player container for a table of two and the
// four-player one otherwise; it slides back up by itself 5 s later or at a return tap, and a
// return tap while it is going does nothing.
//
//   root->addComponent<ShowInfoScreen>();   // beside the match controller
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/SceneSingleton.h"

namespace jollivo::dicequest {

// The three amounts the panel shows; `shown` false leaves the labels as they were.
struct InfoPrizes {
  bool shown = false;
  bool fourPlayers = false;
  std::string p2First, p4First, p4Second;
};
InfoPrizes InfoPanelPrizes(bool friends, int players, int bet, int winPrice);

class ShowInfoScreen : public engine::Behaviour, public vintor::SceneSingleton<ShowInfoScreen> {
 public:
  static constexpr float kShownFor = 5;

  ShowInfoScreen();
  void ShowInfo();
  void HideInfo();
  void ReturnButtonOnTap();

  engine::Handle<engine::GameObject> m_Slide, m_P2, m_P4, m_InfoButton;
  engine::Handle<engine::ui::Label> lbl_P2First, lbl_P4First, lbl_P4Second;
  bool isTouchEnable = true;

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace jollivo::dicequest
