#pragma once
// The board game's main menu ("DQ_MainMenu"), made afresh each time the scene loads: it asks
// for the player's server record under a loading overlay, resets the match set-up fields,
// offers the four ways to play (against the computer, pass-and-play, online, friends), the
// daily rewards (switched on 1.5 s after the scene loads, and by their button) and Home back
// to the app. The record's answer fetches the daily, then the hourly calendar. Opened from a game invite it goes straight into the invited match.
// A record answer of none that no alert has answered shows "Error" with the generic text;
// its OK leaves the game, as the no-internet alert's does.
//
// MenuManagerScript, on the scene's root, shows the menu and hides the set-up screens when the
// scene starts.
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/WeakReceiver.h"
#include "games/board/menu/DQ_DailyRewardScript.h"

namespace jollivo::dicequest {

class MainMenuScript : public engine::Behaviour {
 public:
  static constexpr float kDailyRewardsDelay = 1.5f;
  MainMenuScript();

  engine::Handle<engine::GameObject> m_LoadingScreen, m_DailyRewardsScreen;
  engine::Handle<DQ_DailyRewardScript> dailyRewardScript;
  engine::Handle<engine::ui::Button> m_HomeButton, m_DailyRewardButton;
  engine::Handle<engine::ui::Button> m_PlayWithComp, m_PlayWithLocalMul, m_OnLineButton, m_PlayWithFriendButton;
  // The set-up screens the play buttons show.
  engine::Handle<engine::GameObject> selectYourColorScreen, gameModeScreen, selectOnlineScreen, m_PlayWithFriendScreen;

  void HomeButtonOnTap();
  void DailyRewardButtonOnTap();
  void m_PlayWithCompOnTap();
  void PlayWithLocalMulOnTap();
  void OnLineButtonTap();
  void PlayWithFriendButtonOnTap();
  // The invited match: bet 50, four seats, online with friends.
  static void GoToPvPDirectly();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void RecordAnswered(bool held);
  void LogFirstModeSelected();
  void ShowDailyRewards();

  vintor::WeakReceiver alive_;
};

class MenuManagerScript : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> mainMenu, gameModeScreen, selectYourColorScreen, exitScreen;

 protected:
  void Start() override;
};

}  // namespace jollivo::dicequest
