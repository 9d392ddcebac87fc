#include "ui/home/GameStartDisplay.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "engine/math/Quaternion.h"
#include "framework/BehaviourExtensions.h"
#include "framework/QBDebug.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"

namespace quenbrook::home {

using vintor::BehaviourExtensions;

namespace {

GameStartDisplay* instance = nullptr;

}  // namespace

GameStartDisplay* GameStartDisplay::Instance() { return instance; }

void GameStartDisplay::Awake() { instance = this; }

void GameStartDisplay::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameStartDisplay::OnEnable() {
  taps_.Add(BotButton, [this] { OnBotButtonClick(); });
  taps_.Add(FriendButton, [this] { OnFriendButtonClick(); });
  if (PlayerCounter) counterDone_ = PlayerCounter->onFinished.add([this] { OnCounterDone(); });
}

void GameStartDisplay::OnDisable() {
  CleanUp();
  OnGameStartDone = nullptr;
  taps_.Clear();
  if (PlayerCounter && counterDone_) PlayerCounter->onFinished.remove(counterDone_);
  counterDone_ = 0;
}

void GameStartDisplay::Show(bool hasBot, bool allowEdit, Parents parents, Done onGameStartDone) {
  opponentType = PlayerType::Player;
  stopAllRoutines();
  cancelInvoke();
  canEdit = allowEdit;
  EnableBotButton(false);
  supportsBot = hasBot;
  if (!PlayerCounter) vintor::QBDebug::LogError("[GameStartDisplay] no PlayerCounter: the overlay can never complete");
  // The bot's picture is captured by the popup layer's avatar capture, which comes with the
  // avatar screens; until then the bot shows the picture this device keeps for it.

  OnGameStartDone = [parents, onGameStartDone = std::move(onGameStartDone)](PlayerType choice) {
    for (const auto& parent : parents) BehaviourExtensions::SetActive(parent, true);
    if (engine::Handle<QBGameManager> manager = QBGameManager::Instance()) manager->SetOpponentType(choice);
    if (onGameStartDone) onGameStartDone(choice);
  };
  for (const auto& parent : parents) BehaviourExtensions::SetActive(parent, false);
  if (!gameObject().activeInHierarchy()) {
    gameObject().setActive(true);
    ScreenLoaded();
  }
  ShowOpponentScreen(OpponentStartState::OpponentSelection);
  if (PlayerDisplay)
    PlayerDisplay->PopulateAvatar(PlayerProfile::Id().value_or(""), PlayerProfile::PlayerName().value_or(""),
                                  core::models::OnlineStatus::Online);
  BehaviourExtensions::SetActive(EditPlayerIcon, canEdit);
}

void GameStartDisplay::EnableBotButton(bool value) {
  if (!BotButton) return;
  if (engine::Handle<engine::ui::Button> button = BotButton->getComponent<engine::ui::Button>())
    button->setIsEnabled(value);
  BehaviourExtensions::SetActive(BotDisabledBtn, !value);
}

void GameStartDisplay::StopCounters() {
  for (const auto& counter : {PlayerCounter, OpponentCounter}) {
    if (!counter) continue;
    counter->setEnabled(false);
    counter->gameObject().setActive(false);
  }
}

void GameStartDisplay::ShowOpponentScreen(OpponentStartState state) {
  StopCounters();
  opponentStartState = state;
  const char* screenName = nullptr;
  switch (state) {
    case OpponentStartState::OpponentSelection:
      BehaviourExtensions::SetActive(ButtonParent, true);
      EnableBotButton(supportsBot);
      BehaviourExtensions::SetActive(SearchView, false);
      BehaviourExtensions::SetActive(EditOpponentIcon, false);
      if (OpponentDisplay) OpponentDisplay->gameObject().setActive(false);
      screenName = GameAnalyticsEventTracker::play_mode_selection_screen;
      break;
    case OpponentStartState::OpponentEditView:
      BehaviourExtensions::SetActive(ButtonParent, false);
      BehaviourExtensions::SetActive(SearchView, false);
      BehaviourExtensions::SetActive(EditOpponentIcon, false);
      ShowOpponentDisplay();
      if (opponentType == PlayerType::Player) screenName = GameAnalyticsEventTracker::preaction_vs_player;
      break;
    case OpponentStartState::OpponentSearch:
      BehaviourExtensions::SetActive(ButtonParent, false);
      if (OpponentDisplay) OpponentDisplay->gameObject().setActive(false);
      BehaviourExtensions::SetActive(SearchView, true);
      startRoutine(SearchDwell(this));
      screenName = GameAnalyticsEventTracker::preaction_vs_bot;
      break;
  }
  if (screenName)
    GameAnalyticsEventTracker::Instance().LogUIOpen(GameLoader::GameName(), GameAnalyticsEventTracker::screen,
                                                    screenName, "");
}

engine::Routine GameStartDisplay::SearchDwell(GameStartDisplay* self) {
  co_await engine::waitUnscaledSeconds(self->MatchMakeDurationSecs);
  self->ShowOpponentScreen(OpponentStartState::OpponentEditView);
}

void GameStartDisplay::OnBotButtonClick() {
  opponentType = PlayerType::AI;
  ShowOpponentScreen(OpponentStartState::OpponentEditView);
}

void GameStartDisplay::OnFriendButtonClick() {
  opponentType = PlayerType::Player;
  ShowOpponentScreen(OpponentStartState::OpponentEditView);
}

void GameStartDisplay::ShowOpponentDisplay() {
  if (!OpponentDisplay) return;
  engine::GameObject& display = OpponentDisplay->gameObject();
  display.setActive(true);
  if (!display.activeInHierarchy()) return;
  const bool bot = opponentType == PlayerType::AI;
  // Two players on a portrait phone sit face to face: the opponent reads from the far side.
  display.transform().setLocalRotation(bot || GameLoader::IsLoadedGameLandscape() ? engine::Quaternion::identity()
                                                                      : engine::Quaternion::euler({0, 0, 180}));
  OpponentDisplay->PopulateAvatar(bot ? PlayerProfile::BotId() : PlayerProfile::OpponentId(),
                                  bot ? PlayerProfile::BotName() : PlayerProfile::OpponentName(),
                                  core::models::OnlineStatus::Online);
  BehaviourExtensions::SetActive(EditOpponentIcon, canEdit && !bot);
  OnEditDone();
}

void GameStartDisplay::OnEditDone() {
  if (countDown_.running()) stopRoutine(countDown_);
  countDown_ = startRoutine(CountDown(this));
}

void GameStartDisplay::StartCounter(widgets::TweenLabelCounter& counter) {
  counter.from = CountDownStart + 1;
  counter.to = 1;
  counter.duration = float(CountDownStart + 1);
  counter.gameObject().setActive(true);
  counter.resetToBeginning();
  counter.setValue(counter.from);  // the count shows its first number before the tween moves
  counter.playForward();
}

// Unscaled: the overlay stands over a game whose time scale may be 0.
engine::Routine GameStartDisplay::CountDown(GameStartDisplay* self) {
  if (!self->isCustomizingPlayer && !self->isCustomizingOpponent &&
      self->opponentStartState == OpponentStartState::OpponentEditView) {
    if (self->PlayerCounter) self->StartCounter(*self->PlayerCounter);
    if (self->OpponentCounter && self->opponentType != PlayerType::AI) self->StartCounter(*self->OpponentCounter);
    co_return;
  }
  co_await engine::waitUnscaledSeconds(self->StartDelaySecs);
  self->OnCounterDone();
}

void GameStartDisplay::OnCounterDone() {
  if (isCustomizingPlayer || isCustomizingOpponent || opponentStartState != OpponentStartState::OpponentEditView)
    return;
  // Close clears the callback: it is taken first.
  Done done = std::exchange(OnGameStartDone, nullptr);
  if (done) done(opponentType);
  Close();
}

void GameStartDisplay::Close() { gameObject().setActive(false); }

}  // namespace quenbrook::home
