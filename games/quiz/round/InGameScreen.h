#pragma once
// The in-round screen: the question board, the yes and no buttons beside the 8-bar answer
// timer, the reveal button, the revive pop-up, the challenge line, toasts about other players
// and the pause button, over the runner track. It presents each question, turns taps into
// Controls.OnButtonTap, offers reveal and revive, and follows the round: the game logic's
// events solo, the room's game states in a room. The gameplay reads the seconds still shown
// (TimerSeconds) and the reset made two seconds after a question's timer starts.
//
// Guarantees:
// - Handlers are held only while the screen is shown; room states and reconnects count only
//   while it is fully visible, loaded questions while it is not invisible.
// - Solo, the first question comes after the intro's "go", each later one 4 s after the
//   loader's event (3 s, the trivia's exit, 1 s); its timer about 2.75 s later (2.45 s in a
//   room, whose questions come with QUESTION_START).
// - A tap counts only while the timer holds a second, and in onboarding only before the
//   almost-done point, where an unanswered question is answered right on the player's behalf.
// - Other players' names and the server's toast texts reach no markup: toasts show plain text.
// - With no player info yet, reveal and revive read unavailable.
// Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/rooms/UserData.h"
#include "games/quiz/round/QuestionBoard.h"
#include "games/quiz/round/QuestionView.h"
#include "games/quiz/round/TimerDisplay.h"
#include "games/quiz/screens/GenericScreen.h"

namespace jollivo::bekora {

class BKRToastMessage;
class GameCharacter;
class PauseMenuScreen;
class ProfileManager;

class InGameScreen : public GenericScreen, public vintor::SceneSingleton<InGameScreen> {
 public:
  static constexpr float kQuestionDelay = 0.5f;
  static constexpr double kNextQuestionWait = 3, kAfterExitWait = 1, kSoundResetDelay = 2, kReviveCheckWait = 1;
  static constexpr float kToastStay = 1.5f;
  static constexpr int kBoardToastGap = 70, kChallengeToastGap = 35, kToastStep = 30;

  // Scene links.
  engine::Handle<TimerDisplay> Timer;
  engine::Handle<QuestionButton> YesButton, NoButton;
  engine::Handle<QuestionView> QuestionDisplay;
  engine::Handle<engine::GameObject> HUDParent;
  // The round's intro overlay (InGameLoadingScript) and pause button, which the quit pop-up
  // also shows and hides.
  engine::Handle<engine::GameObject> LoadingOverlay, PauseButton;
  engine::Handle<GenericScreen> _RoundEndScreen;
  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<engine::GameObject> _RevealSet, _RevealCostObject, _RevealCostDisclaim;
  engine::Handle<engine::ui::Button> _RevealButton, _RevealDisabledButton;
  engine::Handle<engine::ui::Label> _RevealCostLabel;
  engine::Handle<engine::GameObject> _RevivePopupObj;
  engine::Handle<engine::ui::Button> _ReviveCloseBtn, _ReviveBuyBtn;
  engine::Handle<engine::ui::Sprite> _ReviveTimerFill;
  engine::Handle<engine::ui::Label> _ReviveInfoLabel;
  engine::Handle<engine::GameObject> _PlayModeSet, _SpectateModeSet, _ChallengeInfo;
  engine::Handle<engine::ui::Label> _ScoreToBeatLabel;
  engine::Handle<PauseMenuScreen> _InGameQuitScreen;

  // Settings.
  int NumSecsToAnswer = 8;
  std::string _RevealDisabledText = "You can use reveal only once in a game";
  std::string _RevealNotAvailableText = "You don't have enough coins to buy reveal";
  std::string _ReviveNotEnoughGemsText = "you don't have enough gems to revive yourself. buy some at the store";
  float _ReviveTime = 5;
  float _ReviveTimeLocal = 4.2f;
  std::string _ScoreToBeatText = "Score to beat {NUM}. Your score {NUM1}";

  // State.
  float mElapsedReviveTime = 0;
  bool mShowRoundEnd = false, mIsTimerAlmostDone = false, mIsRevealUseLogged = false;
  std::map<int, engine::Handle<BKRToastMessage>> mBKRToasts;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ResetDisplay() override;
  void ShowScreen() override;
  void HideScreen() override;
  void UpdateMMOScreen(const CreatedRoom& createdRoomInfo) override;

  int TimerSeconds() const { return Timer ? Timer->pCurrentTime : 0; }
  // Among its resets, the sounds of the question may play again.
  virtual void ResetBoolVariable() { PlayerProfile::ClearSoundFlags(); }

  void ShowHUD(bool value, bool showBoard);
  void RoundEndConfettiAnimation();

  // --- the round (flow) ---
  void OnGoAnimationComplete();
  void HandleQuestionLoaded(const QuestionPtr& question);
  engine::Routine ShowQuestion(float delay);
  void HandleTimerDone();
  void OnGameStateChanged(SFSGameState newState);
  void OnGameStateUpdated(const CreatedRoom& roomInfo);
  void OnUserVariableUpdated(const UserDataPtr& userData, const std::vector<std::string>& updatedVar);
  void UpdateScore(int increment, int score);
  void OnCharacterUpdateToast(GameCharacter* character, std::string msg);
  // A new toast in the first free slot under the board (or the challenge line), and where it
  // starts.
  engine::Handle<BKRToastMessage> GetToast(engine::Vector3& startPos);
  void ShowToast(const std::string& message);

  // --- answers, reveal and revive ---
  void HandleYevoQuibBtn(engine::GameObject& btn);
  void HandleInput(engine::GameObject& btn);
  void HandleTimerAlmostDone();
  void OnMMOTimerDone();
  void OnRevealUsed(bool isMe, const std::string& player);
  // The runner comes back on the server's push (the gameplay hears it); nothing shows here.
  void OnReviveUsed(bool /*isMe*/, const std::string& /*player*/) {}
  void SetupRevealButton();
  bool IsToPrompt() const;
  engine::Routine CheckForRevive();
  void ShowRevivePopup();
  void SetGameOver();
  static std::string ReviveCostText(int cost);
  // The progression parameters of the reveal and revive events, in their order.
  vintor::JsonObjectPtr GetProgressionEventParameters(bool getRevive) const;

 private:
  void AddListeners();
  void RemoveListeners();
  void ShowTimer(int seconds);
  void PauseButtonOnTap();
  void BindOptions(bool animate);
  void StartView(engine::Routine routine, const char* name);
  bool FullyVisible() { return pUIWidget().alpha() == 1.f; }
  bool Solo() const;
  RoundMode Mode() const;
  bool Playing() const;  // the play set is up: a player, not a spectator
  const struct PlayerInfo* MyInfo() const;
  bool IsRevealAvailable() const;
  bool IsRevealCostAvailable() const;
  bool IsReviveCostAvailable() const;
  void LogProgression(const char* event, bool getRevive) const;
  void LogNoCoinsForReveal();
  void CloseRevive();
  engine::Routine HandleQuestionLoadRoutine();

  common::HubSubscription<int, int> scoreUpdate_;
  common::HubSubscription<int, bool, bool> questionOver_;  // logged only
  common::HubSubscription<> timerDone_, mmoTimerDone_, timerAlmostDone_, goComplete_;
  common::HubSubscription<const QuestionPtr&> questionLoaded_;
  common::HubSubscription<SFSGameState> gameState_;
  common::HubSubscription<const CreatedRoom&> gameStateUpdated_;
  common::HubSubscription<const UserDataPtr&, const std::vector<std::string>&> userVariable_;
  common::HubSubscription<bool, const std::string&> revealUsed_, reviveUsed_;
  std::vector<std::pair<engine::Handle<engine::ui::Button>, engine::Event<>::Id>> taps_;
};

}  // namespace jollivo::bekora
