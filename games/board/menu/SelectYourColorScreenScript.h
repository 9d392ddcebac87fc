#pragma once
// The colour screen of a match against the computer: the player's colour (the board turns so
// it shows at the human's seat, which is always "BluePlayer") and one or three bots, into the
// profile's set-up fields. Shown, it starts on blue with one bot; Play reports the match as
// solo and loads the match scene. Its four characters (blue, red, green, yellow) wear the
// current pack, each in its colour's skin looping its colour's idle, as the match dresses a
// colour's tokens; the skins button opens the skin picker, whose pick dresses them again.
//
//   colours->BlueButtonOnTap(false);   // what showing the screen does, without a sound
// Main thread only.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "games/board/shell/DQ_SkinScreenScript.h"

namespace jollivo::dicequest {

class SelectYourColorScreenScript : public engine::Behaviour {
 public:
  // The seats in play for a colour index (0 blue, 1 red, 2 green, 3 yellow) and a bot count.
  static std::vector<std::string> SeatsFor(int colour, int bots);

  engine::Handle<engine::GameObject> m_LoadingScreen;
  // Blue, red, green, yellow.
  std::array<engine::Handle<engine::ui::Button>, 4> m_ColourButtons;
  std::array<engine::Handle<engine::GameObject>, 4> m_ColourSelected;
  engine::Handle<engine::ui::Button> m_Bot1Button, m_Bot3Button, m_PlayButton, m_CloseButton;
  engine::Handle<engine::GameObject> m_Bot1Selected, m_Bot2Selected, m_Bot3Selected;
  engine::Handle<engine::ui::Label> lbl_2Player, lbl_4Player;
  // Blue, red, green, yellow.
  Previews characters;
  engine::Handle<engine::ui::Button> m_SkinsButton;
  engine::Handle<DQ_SkinScreenScript> skinScreenScript;

  // Dresses the characters again (a routine of the screen's).
  void UpdateSpineAnim();
  void ColourButtonOnTap(int colour, bool tapped);
  void Bot1ButtonOnTap(bool tapped);
  void Bot3ButtonOnTap();
  void PlayButtonOnTap();
  void CloseButtonOnTap();
  void SkinsButtonOnTap();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ReapplyColour();
  void SelectBots(int bots, bool tapped);
};

}  // namespace jollivo::dicequest
