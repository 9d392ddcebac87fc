#pragma once
// The match scene's small online panels, following the match controller: the prize panel the
// match is played for (two-player or four-player), the weak-connection sign (red while the ping
// is weak) and the disconnect screen with its reason and an OK that leaves for the menu.
// Offline none of them shows.
//
//   root->addComponent<MatchPanels>();   // beside the LudoInGameScript it follows
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::dicequest {

class MatchPanels : public engine::Behaviour {
 public:
  void DisconnetOkButtonOnTap();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::GameObject> m_DisplayPrice, m_P2, m_P4, m_PlayerDisconnectScreen;
  engine::Handle<engine::ui::Label> p2_lbl_1stWinnerPrice, p4_lbl_1stWinnerPrice, p4_lbl_2ndWinnerPrice;
  engine::Handle<engine::ui::Label> lbl_PlayerDisconnectMsg;
  engine::Handle<engine::ui::Sprite> m_NetworkAlert;
  engine::Handle<engine::ui::Button> m_DisconnetOkButton;
};

}  // namespace jollivo::dicequest
