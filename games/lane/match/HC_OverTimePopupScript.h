#pragma once
// The overtime banners: the overtime banner slides in and shrinks away, then the banner of
// overtime's mana rate ("x2 mana") does the same; about 3.1 s in all, in game time, so a
// paused match holds it where it is. Main thread.
//
//   manager->startRoutine(banner->Show(), "OverTime");
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace jollivo::lane {

class HC_OverTimePopupScript : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> m_OverTimeCantainer, m_Mana2X;
  engine::Handle<engine::ui::Label> lbl_x2mana1, lbl_x2mana2;

  engine::Routine Show();
  engine::Routine Hide();
  engine::Routine HideMana();
  // "x" and overtime's mana rate in its plain decimal form, then " mana".
  static std::string ManaText();
};

}  // namespace jollivo::lane
