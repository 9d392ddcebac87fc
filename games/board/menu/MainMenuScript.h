#pragma once
// The board game's main menu ("DQ_MainMenu"), made afresh each time the scene loads: it asks
// for the player's server record under a loading overlay, resets the match set-up fields,
// offers the four ways to play (against the computer, pass-and-play, online, friends), the
// daily rewards (switched on 1.5 s after the scene loads, and by their button) and Home back
// to the app. The record's answer fetches the daily, then the hourly calendar. Opened from a game invite it goes straight into the invited match.
// While the menu shows, its showcase loops: after 1 s frozen, the views' groups (1 and 2, 3 and
// 4, 6 and 7, then 5) each play their animation once from its start for 2.16 s, with 1 s of
// every view frozen between groups.
// A record answer of none that no alert has answered shows "Error" with the generic text;
// its OK leaves the game, as the no-internet alert's does.
//
// MenuManagerScript, on the scene's root, shows the menu and hides the set-up screens when the
// scene starts.
// Main thread only.
#include <array>
#include <initializer_list>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/WeakReceiver.h"
#include "games/board/menu/DQ_DailyRewardScript.h"

namespace jollivo::dicequest {

class MainMenuScript : public engine::Behaviour {
 public:
  static constexpr float kDailyRewardsDelay = 1.5f;
  static constexpr float kShowcaseHeld = 1.0f, kShowcasePlayed = 2.16f;
  MainMenuScript();

  engine::Handle<engine::GameObject> m_LoadingScreen, m_DailyRewardsScreen;
  engine::Handle<DQ_DailyRewardScript> dailyRewardScript;
  engine::Handle<engine::ui::Button> m_HomeButton, m_DailyRewardButton;
  engine::Handle<engine::ui::Button> m_PlayWithComp, m_PlayWithLocalMul, m_OnLineButton, m_PlayWithFriendButton;
  // The set-up screens the play buttons show.
  engine::Handle<engine::GameObject> selectYourColorScreen, gameModeScreen, selectOnlineScreen, m_PlayWithFriendScreen;
  // The showcase's views 1 to 7, dressed in the current pack when the menu shows or the record
  // arrives, whichever is later.
  std::array<engine::Handle<engine::anim::SkeletonAnimation>, 7> showcaseViews;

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
  engine::Routine Showcase();
  // The views in the record's pack, all frozen.
  engine::Routine DressShowcase();
  // Views by number (1 to 7) at speed 1, their animation from its start, once; the others at 0.
  void PlayShowcaseGroup(std::initializer_list<int> views);

  vintor::WeakReceiver alive_;
};

class MenuManagerScript : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> mainMenu, gameModeScreen, selectYourColorScreen, exitScreen;

 protected:
  void Start() override;
};

}  // namespace jollivo::dicequest
