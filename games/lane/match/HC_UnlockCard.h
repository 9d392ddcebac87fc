#pragma once
// The new-card popup of the tutorial's game-over screen: after the first tutorial it shows the
// card the player is about to get ("CDID_4"), after the second "CDID_5", each with its
// tutorial step logged; it slides in from the left and closes on its button.
// Main thread.
//
//   unlock->startRoutine(unlock->showUnlockCard(PlayerProfile::iTutorailIndex()), "showUnlockCard");
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane {

class HC_CardInfoScreen;

class HC_UnlockCard : public engine::Behaviour {
 public:
  engine::Handle<HC_CardInfoScreen> cardInfoScreen;
  engine::Handle<engine::GameObject> m_Bg_OverLay, m_NewCardBase;
  engine::Handle<engine::ui::Button> m_ClosedButton;

  engine::Routine showUnlockCard(int iTutorailIndex);
  void ClosedOnTap();

 protected:
  void Start() override;

 private:
  vintor::WeakReceiver alive_;
};

// The popup, hidden, under `parent`, drawn from `depth` up.
engine::Handle<HC_UnlockCard> BuildUnlockCard(engine::GameObject& parent, int depth);

}  // namespace jollivo::lane
