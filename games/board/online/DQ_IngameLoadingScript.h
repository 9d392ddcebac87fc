#pragma once
// The match's loading screen: "LOADING" with a growing row of dots (one more every 0.5 s, back
// to none after five) and the game mode's icon and rule.
//
//   loading->addComponent<DQ_IngameLoadingScript>();   // its widgets set before it shows
// Main thread only.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace jollivo::dicequest {

class DQ_IngameLoadingScript : public engine::Behaviour {
 public:
  static constexpr float kFirstStep = 0.2f, kStep = 0.5f;
  static constexpr std::array<const char*, 6> listMatching = {"", ".", "..", "...", "....", "....."};

  DQ_IngameLoadingScript();
  // The game mode's icon (the pre-match screen shows it too); empty for no mode.
  static std::string ModeIcon(int mode);

  engine::Handle<engine::ui::Label> lbl_Loading, lbl_Mode;
  engine::Handle<engine::ui::Sprite> sprt_ModeIcon;
  int index = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Step();
};

}  // namespace jollivo::dicequest
