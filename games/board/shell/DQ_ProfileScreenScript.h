#pragma once
// The board game's profile popup: the player's name (an edit field), avatar (its tap opens the
// avatar screen), board-game id,
// level and match statistics. Each showing logs the screen and reads everything afresh. A
// submitted name shorter than 3 characters (or empty) gives back the name the popup opened
// with; another name is saved for the app as the menu's profile panel saves it (shown once the
// backend took it). The win rate is wins / rounds as a whole percentage, truncated; no wins, or
// no rounds, read 0%.
//
//   screen->addComponent<DQ_ProfileScreenScript>();   // its widgets set first
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/board/shell/AvatarScreenScript.h"

namespace jollivo::dicequest {

class DQ_ProfileScreenScript : public engine::Behaviour {
 public:
  static constexpr int kShortestName = 3;
  // "n%" for the stored wins and rounds.
  static std::string WinRate(int wins, int rounds);

  engine::Handle<engine::ui::Label> lbl_PlayerName, lbl_PlayerID, lbl_LevelNumber, lbl_TotalRoundsCount, lbl_WinsCount,
      lbl_WinRate, lbl_OnlineWinsCount, lbl_ComputerWinsCount, lbl_FriendsWinsCount, lbl_WinStreak;
  engine::Handle<engine::ui::InputField> EditNameInput;
  engine::Handle<engine::ui::Sprite> sprt_Avatar;
  engine::Handle<engine::ui::Button> m_CloseButton, m_AvatarButton;
  engine::Handle<AvatarScreenScript> avatarScreen;
  std::string sLastPlayerName;

  void UpdateThisSCreen();
  // The name the submit keeps: the field's, or the opening one when it is too short.
  std::string OnSubmit();
  void CloseButtonOnTap();
  // Opens the avatar screen, whose close shows the chosen avatar here.
  void AvatarOnTap();
  void UpdateAvatar(bool);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
