#pragma once
// The two set-up screens of an online match: DQ_SelectOnlineScript (strangers, two or four
// seats) and DQ_PlayWithFriendScript (a private room of four, made here or joined by its code).
// Both pick a colour and an entry bet, preview the current pack in the four colours, and check
// the player's coins before anything starts. Each showing starts again at the first bet, on
// blue (online with two seats). A step up to a bet the coins do not cover shows the
// not-enough-coins alert and keeps the bet; starting without the coins for the bet shows it
// too, and without the internet the native alert says so; either way nothing is written and
// no scene loads. A start that passed its checks writes the match set-up into the profile,
// switches off the tapped button for good and loads the match scene under the loading screen.
//
//   screen->addComponent<DQ_SelectOnlineScript>()->insufficientCoinGem = alert;   // its widgets set first
// Main thread only.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "games/board/shell/DQ_InsufficientCoinGem.h"
#include "games/board/shell/DQ_HerosScreenScript.h"
#include "games/board/shell/DQ_SkinScreenScript.h"

namespace jollivo::dicequest {

// What the shared screen holds; the two screens differ in their bets, labels and starts.
class MatchSetupScript : public engine::Behaviour {
 public:
  // The colours in the profile's order: "red", "green", "blue", "yellow".
  static constexpr int kRed = 0, kGreen = 1, kBlue = 2, kYellow = 3;
  // What a winner takes for bet b at n seats, in 32-bit integers, each division truncating.
  static int WinAmount(int bet, int seats);

  std::vector<int> listBets;
  int iBetIndex = 0;
  int iBetValues = 0;
  engine::Handle<engine::ui::Label> lbl_EntryValue, lbl_WinPrice;
  engine::Handle<engine::ui::Button> m_DecButton, m_IncButton, m_SkinsButton, m_CloseButton;
  // Red, green, blue, yellow, as `kRed`… index them.
  std::array<engine::Handle<engine::ui::Button>, 4> m_ColourButtons;
  // Blue, red, green and yellow characters, in the pack's skin order.
  std::array<engine::Handle<engine::anim::SkeletonAnimation>, 4> previews;
  engine::Handle<engine::GameObject> m_LoadingScreen;
  engine::Handle<DQ_InsufficientCoinGem> insufficientCoinGem;
  // The heroes screen the skins button opens; its close dresses the previews again.
  engine::Handle<DQ_HerosScreenScript> herosScreenScript;

  virtual void ColourButtonOnTap(int colour, bool tapped);
  void DecButtonOnTap();
  void IncButtonOnTap();
  void UpdateIncDecButton();
  void SkinsButtonOnTap();
  void CloseButtonOnTap(bool tapped = true);
  void PackUpdateCallBack(bool);

 protected:
  void Start() override;
  void OnDisable() override;
  // The bet and the second label as the screen writes them.
  virtual void RedrawBetLabels() = 0;
  // The first showing's set-up: the first bet, the pick's callback.
  void ShowFirstBet(const char* uiName);
  void StartPreviews();
  // Coins, then the internet; when both hold, the profile's match set-up and the match scene.
  void StartMatch(engine::ui::Button& tapped, bool friendMode, int seats);
  void ShowNotEnoughCoins(const std::string& message);
};

class DQ_SelectOnlineScript : public MatchSetupScript {
 public:
  DQ_SelectOnlineScript();

  std::array<engine::Handle<engine::GameObject>, 4> m_ColourSelected;
  engine::Handle<engine::ui::Button> m_Bot1Button, m_Bot3Button, m_PlayButton;
  engine::Handle<engine::GameObject> m_Bot1Selected, m_Bot3Selected;
  engine::Handle<engine::ui::Label> lbl_2Player, lbl_4Player;

  void ColourButtonOnTap(int colour, bool tapped) override;
  void Bot1ButtonOnTap(bool tapped);
  void Bot3ButtonOnTap();
  void PlayButtonOnTap();
  void SetWinAmountLabel();

 protected:
  void OnEnable() override;
  void Start() override;
  void RedrawBetLabels() override;

 private:
  void SelectSeats(int seats);
};

class DQ_PlayWithFriendScript : public MatchSetupScript {
 public:
  DQ_PlayWithFriendScript();

  engine::Handle<engine::ui::Button> m_CreatRoomButton, m_JoinRoomButton;
  engine::Handle<engine::GameObject> m_EnterRoomIdScreen;

  void CreatRoomButtonOnTap();
  void JoinRoomButtonOnTap();

 protected:
  void OnEnable() override;
  void Start() override;
  void RedrawBetLabels() override;
};

}  // namespace jollivo::dicequest
