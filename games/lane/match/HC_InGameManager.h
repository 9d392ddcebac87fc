#pragma once
// The match scene's manager: it sets a match up from the mode flags the menu left in the
// profile, counts down, runs the clock, decides the end (three crowns, time, overtime,
// draw), reports it once, puts up the result popups and hands over to a game-over screen.
// It also carries the online place-card call, the pausing, the fitting and the zoom.
//
// Guarantees:
// - The clock ticks once a second of game time from the countdown's end, showing mm:ss; at
//   00:10 it turns red at 1.25x with the buzzer; a period's end is decided one tick after it
//   showed 00:00. Three crowns end regular time at once; at its end more crowns win, equal
//   crowns give overtime, in which the first tick with unequal crowns ends the match; equal
//   crowns when overtime runs out give a draw.
// - Every end goes through one game-over routine; only the first passes its guard, so the
//   match is reported once, with one set of popups and one game-over screen.
// - Frame rate 45, re-applied on any frame the engine reports another.
// - A time scale of 0 holds the countdown, the clock, the zoom and the game-over sequence.
// Main thread.
//
//   HC_InGameManager::Instance()->ReduceHealthBarFor(false, 30, 3);
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "framework/SceneSingleton.h"

namespace jollivo::lane {

class HC_PlayerScript;
class HC_VsScreen;
class HC_OverTimePopupScript;
class HC_BotGameOverScript;
class HC_GameOverScript;
class HC_TutorialGameOverScript;
class HC_PvP_GameOverScript;
class HC_RateUsScreen;
namespace Hornclash {
class AvatarNickNameScript;
}
class HC_WinLosePopupScript;
class HC_GameOverScreens;
class HC_MatchRoom;
class HC_NoConnectionAlert;
class HC_SpawnManagerScript;
class HC_DragDropHandScript;
class HC_FTUEPopupScript;
class HC_UnlockCard;

class HC_InGameManager : public engine::Behaviour, public vintor::SceneSingleton<HC_InGameManager> {
 public:
  enum class FTUE { NONE = 0, ONE = 1, SECOND = 2, THIRD = 3, FINISHED = 4 };
  static constexpr int kTargetFrameRate = 45;
  static constexpr float kZoomStep = 8;
  static constexpr float kZoomPeriod = 0.03f;

  engine::Handle<HC_PlayerScript> PlayerScript, OpponentScript;
  int iTimerValues = 0;
  bool isOverTimeActive = false;
  bool isManaBoosterActive = false;
  bool isGameOver = false;
  bool isGameOverScreenShowed = false;
  bool isOppDisconnected = false, isYouDisconnected = false;
  int targetFrameRate = kTargetFrameRate;
  FTUE eFTUEStep = FTUE::NONE;
  engine::Handle<engine::ui::Label> lbl_GameTimer, lbl_CountDown;
  // Hidden; the bot's behaviour id for diagnosis.
  engine::Handle<engine::ui::Label> BOT_lbl_CurrentBotBehavior;
  engine::Handle<engine::GameObject> m_GameTimerBg;
  engine::Handle<engine::ui::Root> uiRoot;
  engine::Handle<engine::GameObject> m_My_Container, m_Opp_Container, m_My_CrownBase, m_Opp_CrownBase;
  // Where a crown row settles across its parent once the match has set it up.
  static constexpr float kCrownRowX = 74;
  engine::Handle<engine::GameObject> m_TowerHealthContainer, m_PauseButton, m_PauseScreen, m_WinLose_OverLay;
  engine::Handle<engine::GameObject> WinLose_Top_Widget, WinLose_Bottom_Widget, WinLose_Center_Widget;
  engine::Handle<HC_OverTimePopupScript> overTimePopup;
  engine::Handle<HC_VsScreen> vsScreen;
  // Which screen closed the match, recorded, and the four screens.
  engine::Handle<HC_GameOverScreens> gameOverScreens;
  engine::Handle<HC_BotGameOverScript> botGameOverScreen;
  engine::Handle<HC_GameOverScript> localGameOverScreen;
  engine::Handle<HC_TutorialGameOverScript> tutorialGameOverScreen;
  engine::Handle<HC_PvP_GameOverScript> onlineGameOverScreen;
  // The name-and-avatar screen, which no flow opens.
  engine::Handle<Hornclash::AvatarNickNameScript> avatarNickNameScreen;
  engine::Handle<HC_MatchRoom> room;
  engine::Handle<HC_NoConnectionAlert> m_NoConnectionAlert;
  engine::Handle<HC_SpawnManagerScript> spawnManager;
  // The result popups put up at the end, in order.
  std::vector<engine::Handle<HC_WinLosePopupScript>> resultPopups;
  // The end-of-match versus marker between two popups.
  engine::Handle<engine::GameObject> GameEnd_VS;
  // The first tutorial's intro panels, lane locks and flags; the tutorial hand and popups.
  engine::Handle<engine::GameObject> m_Tutorial_1, m_Tutorial_2, m_Tutorial_3, m_Tutorial_4;
  engine::Handle<engine::GameObject> m_LaneLock_OverLay_Left, m_LaneLock_OverLay_Right, m_Red_flag, m_Blue_flag;
  engine::Handle<HC_DragDropHandScript> dragDropHandScript;
  engine::Handle<HC_FTUEPopupScript> FTUEPopupScript;
  engine::Handle<HC_UnlockCard> unlockCard;
  // The rate-us screen, hidden; the online game-over screen holds it too. Nothing in the match
  // shows it.
  engine::Handle<HC_RateUsScreen> m_RateUsScreen;
  // The clock label's normal size.
  engine::Vector3 timerScale{1, 1, 1};
  bool isTimerRed = false;

  void ToStartGame();
  void UpdateGameTimer();
  void UpdateGameTimerLable();
  // Starts the game-over routine (GameOverScreen).
  void StartGameOver(bool isBlueLose, bool isDraw);
  void CallPlaceCardOnLane(const std::string& sCardId, int iLaneId);
  void RPC_PlaceCardOnLane(int64_t lTimeStamp, int sPID, const std::string& sCardId, int iLaneId, float dragEndPositionY);
  void PauseButtonOnTap(bool withSound);
  // Each frame online: a room left alone shows the opponent gone (play goes on), a lost link
  // stops the match behind the alert whose OK leads to the main menu.
  void ConnectionWatch();
  void ReduceHealthBarFor(bool isForBlue, float fBy, int iLaneId);
  void UpdatePlaterSize();
  void UpdateRootHeight_ZoomIn();
  void UpdateRootHeight_ZoomOut();
  void ReSetCountDown();
  // The running match has ended (none running: not).
  static bool IsMatchOver() {
    auto manager = Instance();
    return manager && manager->isGameOver;
  }
  // The screens on which the fitting and zoom use their own numbers.
  static bool IsTallPhone();
  static float PanelScaleFor(int width, int height);
  bool IsCountdownDone() const { return countdownDone_; }
  // The tutorial flow's steps, each a routine the manager runs on itself.
  engine::Routine ShowTutorialStartText();
  engine::Routine ShowNextFTUE();
  void FTUECallBack(bool bValue);
  engine::Routine ShowUnLockLaneAnim();
  // Lets the first tutorial's bot play once the player has placed a card.
  engine::Routine HideUnLockLaneAnim();
  void HideOppHealthOuterBg();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ShowYouDisconnected();
  engine::Routine CallToStartGame();
  engine::Routine CallToStartFirstTutorial();
  void SetUpTutorial();
  engine::Routine GameOverScreen(bool isBlueLose, bool isDraw);
  void StartTimer();
  void StartOvertime();
  void PutUpPopup(bool isBlue, int code, const engine::Handle<engine::GameObject>& anchor);

  // How far below its place the player's panel waits in the first tutorial.
  static constexpr float kPanelRise = 385;
  engine::Vector3 myPanelRest_{}, oppPanelRest_{};
  bool countdownDone_ = false;
  bool started_ = false;
};

}  // namespace jollivo::lane
