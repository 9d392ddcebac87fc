#pragma once
// The quiz's host inside the app and the hub of its screens. As the shell's hosted game it
// registers the game once the game server is ready, takes the shell's invite and link
// hand-overs and reports the game's end. Inside the game it alone reacts to
// Controls.OnScreenChange: it hides the current screen and shows the requested one, behind
// the circle fill when the target asks for it. It picks the first screen (invite link,
// challenge, chat-lobby game, first-time mode or home), turns alerts into a notification and
// a return home, and opens the quit pop-up on the back key.
//
// Guarantees:
// - The splash is the first screen; every later change is a raise of OnScreenChange.
// - Only a screen listed in _Screens is shown; a change to another hides the current one and
//   logs an error.
// - An alert stops the room connection; it notifies and goes home unless the home screen is
//   current and the alert is not forced. An alert without a record notifies nothing.
// - A game link that is not a dictionary counts as none (logged).
// - The shell hears one end of the game a frame.
// - A friends room's game end that no screen of the room's state map shows is closed here as
//   the game-end screen would close it: the shell hears the server's rank ("Won" for rank 1),
//   the room is left and the round end's rewards lead home.
//
//   if (auto hub = GameUIManager::Instance()) hub->LeaveJollivoGame(false, false);
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Widget.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/screens/GenericScreen.h"
#include "platform/facade/JollivoGameBehaviour.h"

namespace jollivo::bekora {

class BKRToastMessage;
class NotificationManager;
class PauseMenuScreen;
class RoomDataManager;
struct CreatedRoom;
enum class SFSGameState : int;

// The A/B groups of the app's onboarding test as the quiz reads them.
enum class ABTestVar : int { var_Control = 1, Var_Control_Improved = 2, var_Bkr_Play = 3, Var_Home_Drop = 4 };

// The invite pop-up's answer about the invited room.
enum class InviteStatus : int { None = 0, Waiting = 1, GameStarted = 2, GameEnded = 3 };

// The text of an alert's kind, as logs and analytics name it.
const char* AlertName(AlertType alert);

class GameUIManager : public quenbrook::core::JollivoGameBehaviour, public vintor::SceneSingleton<GameUIManager> {
 public:
  static constexpr const char* kListenerOwner = "UIManager";
  static constexpr const char* kGameName = "Bekora";

  // Screens the hub targets itself; those still to come stand as bare screens.
  engine::Handle<GenericScreen> SplashScreen, ProfileScreen, InGamePanel, _HomeScreen, _OnboardingScreen, _RateUsPopUp,
      PlayOnlineLobbyScreen, PlayFriendsLobbyScreen, PartyModeScreen, _PlayByTopicScreen, _RoundEndScreen,
      _RoundScoreScreen, OverviewScreen, _ChallengedScreen, _ChallengeEndScreen, _LoadingGearScreen, _InvitePopUp,
      _GameResultScreen;
  engine::Handle<PauseMenuScreen> _QuitScreen;
  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<NotificationManager> _NotificationManager;
  std::vector<engine::Handle<GenericScreen>> _Screens;
  std::vector<engine::Handle<engine::GameObject>> _IgnorePauseScreenObjects;
  std::vector<PauseMenuMapping> _PauseMenuMapping;
  engine::Handle<BKRToastMessage> Toast, ToastWithPanel;

  // The circle that covers a screen on the way to the next, its colour and where it starts:
  // a screen's tap sets the last two before it asks for the change.
  engine::Handle<engine::ui::Widget> FillCircle;
  engine::Color _CircleFillColor = engine::Color::white();
  engine::Vector3 _CircleStartPosition;

  std::string mInvitedRoomCode;
  bool pDeepLinkAvailable = false;
  // The round end screen's result, set before the change to it.
  bool pIsRoundWon = false;

  // The screen shown; none before the first change.
  engine::Handle<GenericScreen> pCurrentScreen;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Reports the game's end to the shell: "Won" or "Lost"; the reason, else "GameEnded" for an
  // end, else "GameQuit". A second report in the same frame (the room's stop and its
  // connector's reset both report) is dropped. The scene stays loaded.
  virtual void LeaveJollivoGame(bool isEndGame, bool didWin, const std::string& reason = {});
  // Back to the game's home; with `showError`, through `alert` as a game alert would go.
  virtual void GoToHome(bool showError, AlertType alert);
  void ShowLoadingGear(bool show);
  void HideAllScreensExcept(GenericScreen& screen);
  void StartGame();
  void OnInvitePopup(InviteStatus status, const std::string& roomCode);
  void GoToPWFInvite(const std::string& roomCode);
  void JoinInvitedGame(const std::string& json, const quenbrook::core::QBUserPtr& user) override;

  // Handlers of the quiz's events.
  void OnScreenChange(GenericScreen& target);
  void OnGameAlert(AlertType alert, bool forceShow);
  void OnGameOver(bool didWin);
  void OnDeeplinkInfoUpdated(const vintor::JsonObjectPtr& data);
  void OnRoomGameStateChanged(SFSGameState state);

 private:
  engine::Routine StartUp();
  engine::Routine Initialize();
  // True once the content manager is ready; false, gone home with the Internet alert, when
  // the device is offline first.
  engine::Routine WaitForContent(bool& ready);
  engine::Routine FirstTimeStart();
  void RequestRoomInfo();
  void OnQuickPlay();
  void OnPlayFriends();
  void OnPlayOnline();
  void OnDeepInvite();
  void OnFriendInvite();
  void OnRoomReady(bool ok, const char* failure);
  void AddInviteListeners();
  void RemoveInviteListeners();
  void BackKey();
  RoundMode CurrentMode() const;
  bool IsCurrent(const engine::Handle<GenericScreen>& screen) const { return screen && pCurrentScreen == screen; }
  void HideCurrentScreen();
  void CloseGameWithoutEndScreen();

  common::HubSubscription<bool> gameOver_, roundEnd_;
  common::HubSubscription<GenericScreen&> screenChange_;
  common::HubSubscription<> resultOverview_, loadingBar_;
  common::HubSubscription<AlertType, bool> alert_;
  common::HubSubscription<vintor::JsonObjectPtr> deeplink_;
  common::HubSubscription<SFSGameState> roomState_;
  std::optional<int64_t> mEndReportedFrame;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
