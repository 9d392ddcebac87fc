#pragma once
// The overlay a hosted game shows before its first round: the local player's avatar, the two
// opponent buttons (a second player on this device, or the bot), then the opponent's avatar
// and a countdown, after which the caller hears the choice. While it is up the game's own
// overlay objects (`parents`) are hidden; they are shown again just before the caller is told.
//
// Guarantees:
// - Every Show starts again from the opponent buttons with the opponent a Player, also while
//   the overlay is up (a replay), and stops whatever it was timing.
// - The overlay completes only through PlayerCounter's finished tween: the choice is stored
//   as the app's opponent type, the parents shown, the caller told, then it closes. A layout
//   without PlayerCounter can never complete, which Show logs as an error.
// - A second player on a portrait game faces the other way: the opponent's avatar turns 180°.
// - Deactivated any other way (HideGameStart when the game is left) it tells nobody and
//   leaves the parents hidden.
// - Avatar editing (only when allowEdit): a tap on the player's avatar, or on a second
//   player's once chosen, stops the counters and opens the popup layer's in-game customiser;
//   the countdown waits while it is up and starts again from the top when it closes, the
//   display taking the new picture. Without a customiser to open, the tap does nothing.
// - With the bot offered, its look is rendered into the bot's profile picture, which the
//   opponent display shows.
// - The tutorial's "GameStart" step is asked for 0.2 s after the opponent buttons show, when
//   the bot is offered; its item "bot" is the bot button, whose action chooses the bot.
// Every scene reference may be absent; a step that needs one skips it.
//
//   start->Show(true, false, {hud}, [](PlayerType opponent) { begin(opponent); });
//
// Main thread only; a scene component.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "framework/SceneSingleton.h"
#include "social/ProfileDisplay.h"
#include "ui/home/OverlayTaps.h"
#include "ui/screens/AbstractGameScreen.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/widgets/ValueTweeners.h"

namespace quenbrook {
enum class PlayerType : int32_t;
}

namespace quenbrook::home {

// The app's one opponent type (Player 0, AI 1), as the overlay reports it.
using PlayerType = quenbrook::PlayerType;

enum class OpponentStartState { OpponentSelection = 0, OpponentSearch = 1, OpponentEditView = 2 };

class GameStartDisplay : public screens::AbstractGameScreen, public vintor::SceneSingleton<GameStartDisplay> {
 public:
  using Parents = std::vector<engine::Handle<engine::GameObject>>;
  // The opponent the player chose; heard at most once, and never when the overlay closes or is
  // shown again first: a plain callback, not a completion.
  using ChoiceCallback = std::function<void(PlayerType)>;

  GameStartDisplay() { Screen = ScreenType::GameStart; }

  // Instance(): the one that woke first, until it is destroyed.

  engine::Handle<engine::GameObject> ButtonParent, BotButton, FriendButton, BotDisabledBtn;
  engine::Handle<engine::GameObject> SearchView;
  engine::Handle<engine::ui::Label> SearchLabel;
  engine::Handle<widgets::TweenLabelCounter> PlayerCounter, OpponentCounter;
  engine::Handle<ProfileDisplay> PlayerDisplay, OpponentDisplay;
  engine::Handle<engine::GameObject> EditPlayerAvatarBtn, EditOpponentAvatarBtn, EditPlayerIcon, EditOpponentIcon;

  int CountDownStart = 3;
  int StartDelaySecs = 3;
  int MatchMakeDurationSecs = 2;

  void Show(bool hasBot, bool allowEdit, Parents parents, ChoiceCallback OnGameStartDone);
  void Close();
  // The tutorial's hook: only "bot" is answered.
  void SelectItem(const std::string& item, const ui::TutorialManager::Selector& onSelected);

  PlayerType Opponent() const { return opponentType; }
  OpponentStartState View() const { return opponentStartState; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnBotButtonClick();
  void OnFriendButtonClick();
  void OnPlayerAvatarEditTap();
  void OnOpponentAvatarEditTap();
  void Customize(bool isMyPlayer);
  void OnCustomizerClosed(bool isMyPlayer, std::shared_ptr<engine::Texture> picture);
  void CaptureBotAvatar();
  void OnCounterDone();
  void OnEditDone();
  void EnableBotButton(bool value);
  void ShowOpponentScreen(OpponentStartState state);
  void ShowOpponentDisplay();
  void StopCounters();
  void StartCounter(widgets::TweenLabelCounter& counter);
  static engine::Routine CountDown(GameStartDisplay* self);
  static engine::Routine SearchDwell(GameStartDisplay* self);
  static engine::Routine TutorialWait(GameStartDisplay* self);

  bool canEdit = false;
  bool supportsBot = false;
  PlayerType opponentType{};
  bool isCustomizingPlayer = false, isCustomizingOpponent = false;
  OpponentStartState opponentStartState = OpponentStartState::OpponentSelection;
  ChoiceCallback OnGameStartDone;
  engine::RoutineHandle countDown_, tutorialWait_;
  OverlayTaps taps_;
  engine::Event<>::Id counterDone_ = 0;
};

}  // namespace quenbrook::home
