#pragma once
// The match's pause panel and its quit confirmation. The panel's switches flip the stored
// music, sound, quick-chat and taunt flags (the music starts or stops at once); Resume hides
// it and Quit hands over to the confirmation. The confirmation warns online that the entry
// fee is lost (with the bet) and offline only asks; Yes abandons the match: it leaves the room
// and the hosted game and loads the menu. The match goes on behind both.
//
//   root->addComponent<DQ_PauseScreenScript>();   // the match's pause button calls Show()
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/SceneSingleton.h"
#include "games/board/shell/PreferenceSwitches.h"

namespace jollivo::dicequest {

class QuitScreenScript : public engine::Behaviour, public vintor::SceneSingleton<QuitScreenScript> {
 public:
  void Show();
  void YesButtonOnTap();
  void NoButtonOnTap();

  engine::Handle<engine::GameObject> m_Panel, m_CoinIcon;
  engine::Handle<engine::ui::Label> lbl_Warning, lbl_Bet;

 protected:
  void Awake() override;
};

class DQ_PauseScreenScript : public engine::Behaviour, public vintor::SceneSingleton<DQ_PauseScreenScript> {
 public:
  static constexpr const char* sOn = PreferenceSwitch::sOn;
  static constexpr const char* sOff = PreferenceSwitch::sOff;

  void Show();
  void ResumeButtonOnTap();
  void QuitButtonOnTap();

  engine::Handle<engine::GameObject> m_Panel;
  std::vector<PreferenceSwitch> switches;  // music, sound, chat, taunts

 protected:
  void Awake() override;
};

}  // namespace jollivo::dicequest
