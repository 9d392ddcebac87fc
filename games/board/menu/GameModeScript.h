#pragma once
// The pass-and-play screen: how many play on one device (2, 3 or 4), which seats, and the four
// colours' names, into the profile's set-up fields. Two players play a pair (red and yellow,
// or green and blue) chosen by the pair buttons; three move their selection by taps on the
// rows (a tap on a selected row moves it to the first free one, a tap on a free row takes the
// first selected one's place); four always play all. Play stores every row's name as its
// colour's, loads the match scene and reports the match as local. Its four characters wear the
// current pack, each in its colour's skin looping its colour's idle (the seats' skin ids are set
// to red 1, green 2, blue 3, yellow 4 as they are dressed); the skins button opens the skin
// picker, whose pick dresses them again.
//
// UserSelectScript is one seat row, its object named after its seat ("RedPlayer" and so on).
// Main thread only.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "games/board/shell/DQ_SkinScreenScript.h"

namespace jollivo::dicequest {

class UserSelectScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Button> CheckBox;
  engine::Handle<engine::GameObject> m_CheckBoxOn;
  engine::Handle<engine::ui::Label> lbl_Name;
  engine::Handle<engine::ui::InputField> EditNameInput;
  bool bStats = false;
  int avatarIndex = 0;

  void SetCheckBox(bool bValue);
  // Whether the box takes taps.
  void SetCheckBoxTappable(bool tappable);
};

class GameModeScript : public engine::Behaviour {
 public:
  // Red, yellow, green, blue.
  std::array<engine::Handle<UserSelectScript>, 4> arrUserSelect;
  int iMin = 2, iMax = 2;
  engine::Handle<engine::GameObject> m_LoadingScreen;
  // 2, 3 and 4 players.
  std::array<engine::Handle<engine::ui::Button>, 3> m_PlayerCountButtons;
  std::array<engine::Handle<engine::GameObject>, 3> m_SelectedBgs;
  std::array<engine::Handle<engine::ui::Label>, 3> lbl_Players;
  engine::Handle<engine::ui::Button> PlayerBgButton1, PlayerBgButton2, m_PlayButton, m_BackButton;
  std::array<engine::Handle<engine::ui::Button>, 4> m_EditNameButtons;
  engine::Handle<engine::ui::Label> lbl_EditPlayernameGbject;
  // Blue, red, green, yellow.
  Previews characters;
  engine::Handle<engine::ui::Button> m_SkinsButton;
  engine::Handle<DQ_SkinScreenScript> skinScreenScript;

  // Dresses the characters again (a routine of the screen's).
  void UpdateSpineAnim();
  void SkinsButtonOnTap();
  void PlayerCountOnTap(int players, bool tapped);
  void PairButtonOnTap(int pair);
  void CheckBoxOnTap(int row);
  void EditNameOnTap(int row);
  void NameSubmitted(const std::string& name);
  void PlayButtonOnTap();
  void BackButtonOnTap();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  int Selected() const;
  void ClearRows();
};

}  // namespace jollivo::dicequest
