#pragma once
// The board game's settings popup, opened by the bottom bar's settings tab: the four stored
// preferences' switches (music, sound, quick chat, taunts), a developer switch whose row shows
// only while `isCheatButtonShow` (never, as shipped), the version, and a character's idle loop
// while it is open: still for 1 s, playing for 1.467 s, still for 1.5 s, again. Close marks the
// bottom bar's play tab. The privacy and rate buttons and the version hide at every showing.
//
//   settings->bottomHudScript = tabs;   // its widgets set before it first shows
// Main thread only.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/board/menu/DQ_BottomHudScript.h"
#include "games/board/shell/PreferenceSwitches.h"

namespace jollivo::dicequest {

class DQ_SettingsScreenScript : public engine::Behaviour {
 public:
  static constexpr float kHeld = 1.0f, kPlayed = 1.467f, kHeldAgain = 1.5f;
  static inline bool isCheatButtonShow = false;

  engine::Handle<engine::ui::Sprite> sprt_Rect_Bg;
  std::vector<PreferenceSwitch> switches;  // music, sound, chat, taunts
  engine::Handle<engine::GameObject> m_CheatButtonBG;
  engine::Handle<engine::ui::Button> m_CheatCodeOnOffButton, m_CloseButton, m_PrivacyPolictButton, m_RateUsButton;
  engine::Handle<engine::ui::Label> lbl_AppVersion;
  engine::Handle<engine::anim::SkeletonAnimation> m_Character;
  engine::Handle<DQ_BottomHudScript> bottomHudScript;

  void CheatCodeOnOffButtonOnTap();
  void CloseButtonOnTap();
  void PrivacyPolictButtonOnTap();
  void RateUsButtonOnTap();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine IdleLoop();
};

}  // namespace jollivo::dicequest
