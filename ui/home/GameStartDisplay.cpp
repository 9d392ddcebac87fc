/*
 * Drives the overlay from opponent choice to countdown to the caller's callback.
 * ShowOpponentScreen moves it between views; a button tap leads to the edit view, where
 * ShowOpponentDisplay calls OnEditDone and so starts CountDown. When PlayerCounter's tween
 * finishes, OnCounterDone reports the choice and closes. The two customising flags hold that last
 * step back, and OnCustomizerClosed starts the count again. Listeners live only between OnEnable
 * and OnDisable, so the overlay must be active to react to anything.
 */
#include "ui/home/GameStartDisplay.h"

#include <utility>

#include "base/profile/PlayerProfile.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Sprite.h"
#include "framework/api/PlayerAvatar.h"
#include "framework/BehaviourExtensions.h"
#include "framework/QBDebug.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"
#include "social/AvatarDisplay.h"
#include "ui/home/OverlayTutorial.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::home {

using vintor::BehaviourExtensions;

void GameStartDisplay::Awake() { RegisterInstance(); }

void GameStartDisplay::OnEnable() {
  taps_.Add(BotButton, [this] { OnBotButtonClick(); });
  taps_.Add(FriendButton, [this] { OnFriendButtonClick(); });
  taps_.Add(EditPlayerAvatarBtn, [this] { OnPlayerAvatarEditTap(); });
  taps_.Add(EditOpponentAvatarBtn, [this] { OnOpponentAvatarEditTap(); });
  // The id is kept so that OnDisable can take off exactly this listener; without that, each time
  // the overlay is enabled again would add another call per finished count.
  if (PlayerCounter) counterDone_ = PlayerCounter->onFinished.add([this] { OnCounterDone(); });
}

void GameStartDisplay::OnDisable() {
  CleanUp();
  // Dropping the callback here covers every way of deactivating the overlay, so one left over from
  // an earlier Show cannot fire later.
  OnGameStartDone = nullptr;
  taps_.Clear();
  if (PlayerCounter && counterDone_) PlayerCounter->onFinished.remove(counterDone_);
  // Zero means not subscribed, which the check above relies on.
  counterDone_ = 0;
}

void GameStartDisplay::Show(bool hasBot, bool allowEdit, Parents parents, ChoiceCallback onGameStartDone) {
  opponentType = PlayerType::Player;
  // Comes before the views are set up, so a countdown or tutorial wait from an earlier Show cannot
  // act on this one.
  stopAllRoutines();
  cancelInvoke();
  canEdit = allowEdit;
  EnableBotButton(false);
  supportsBot = hasBot;
  if (!PlayerCounter) vintor::QBDebug::LogError("[GameStartDisplay] no PlayerCounter: the overlay can never complete");
  if (hasBot) CaptureBotAvatar();

  // Wraps the caller's callback so that the parents are visible and the manager knows the opponent
  // type by the time the caller hears the choice. The parents are copied into the lambda, not
  // moved, because the loop below still needs them.
  OnGameStartDone = [parents, onGameStartDone = std::move(onGameStartDone)](PlayerType choice) {
    for (const auto& parent : parents) BehaviourExtensions::SetActive(parent, true);
    if (engine::Handle<QBGameManager> manager = QBGameManager::Instance()) manager->SetOpponentType(choice);
    if (onGameStartDone) onGameStartDone(choice);
  };
  for (const auto& parent : parents) BehaviourExtensions::SetActive(parent, false);
  // Activating the object runs OnEnable, which must not clear the callback set above. A replay
  // while the overlay is up skips this block, so ScreenLoaded is not called again.
  if (!gameObject().activeInHierarchy()) {
    gameObject().setActive(true);
    ScreenLoaded();
  }
  ShowOpponentScreen(OpponentStartState::OpponentSelection);
  // Without a profile id or name, the display is given empty text.
  if (PlayerDisplay)
    PlayerDisplay->PopulateAvatar(PlayerProfile::Id().value_or(""), PlayerProfile::PlayerName().value_or(""),
                                  core::models::OnlineStatus::Online);
  BehaviourExtensions::SetActive(EditPlayerIcon, canEdit);
}

// The opponent display reads the bot's kept picture, so the capture lands there.
void GameStartDisplay::CaptureBotAvatar() {
  const std::string botId = PlayerProfile::BotId();
  const vintor::JsonObjectPtr mapping = vintor::api::PlayerAvatar::GetAvatarPartMapping(botId, true);
  // The callback captures only the bot's id and not the overlay, so a picture that arrives after
  // the overlay has closed is still saved.
  ui::PopupManager::CaptureAvatar(vintor::api::PlayerAvatar::GetCharacterId(mapping), botId, false, mapping,
                                  [botId](std::shared_ptr<engine::Texture> picture) {
                                    if (picture) AvatarDisplay::SaveProfilePicture(botId, *picture);
                                  });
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

// The one place that changes opponentStartState. Callers set opponentType first, since the edit
// view reads it.
void GameStartDisplay::ShowOpponentScreen(OpponentStartState state) {
  StopCounters();
  // Set before the switch, because the edit view starts a countdown that checks this state.
  opponentStartState = state;
  // Stays null when there is nothing to log, as in the edit view against the bot.
  const char* screenName = nullptr;
  switch (state) {
    case OpponentStartState::OpponentSelection:
      BehaviourExtensions::SetActive(ButtonParent, true);
      EnableBotButton(supportsBot);
      BehaviourExtensions::SetActive(SearchView, false);
      BehaviourExtensions::SetActive(EditOpponentIcon, false);
      if (OpponentDisplay) OpponentDisplay->gameObject().setActive(false);
      // A wait still running is replaced, so showing the buttons twice in quick succession asks
      // for the tutorial once.
      if (tutorialWait_.running()) stopRoutine(tutorialWait_);
      tutorialWait_ = startRoutine(TutorialWait(this));
      screenName = GameAnalyticsEventTracker::play_mode_selection_screen;
      break;
    case OpponentStartState::OpponentEditView:
      // An opponent chosen within the 0.2 s wait cancels the tutorial request, whose button is
      // about to be hidden.
      if (tutorialWait_.running()) stopRoutine(tutorialWait_);
      BehaviourExtensions::SetActive(ButtonParent, false);
      BehaviourExtensions::SetActive(SearchView, false);
      BehaviourExtensions::SetActive(EditOpponentIcon, false);
      ShowOpponentDisplay();
      if (opponentType == PlayerType::Player) screenName = GameAnalyticsEventTracker::preaction_vs_player;
      break;
    case OpponentStartState::OpponentSearch:
      if (tutorialWait_.running()) stopRoutine(tutorialWait_);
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

// Unscaled, as the countdown.
engine::Routine GameStartDisplay::TutorialWait(GameStartDisplay* self) {
  co_await engine::waitUnscaledSeconds(0.2);
  if (self->supportsBot) AskTutorial("GameStart", *self, &GameStartDisplay::SelectItem);
}

// Answers the tutorial with where the bot button's sprite is, how big it is and what a tap on it
// does. Other items, or a missing button or sprite, get no answer.
void GameStartDisplay::SelectItem(const std::string& item, const ui::TutorialManager::Selector& onSelected) {
  if (item != "bot" || !onSelected || !BotButton) return;
  engine::Handle<engine::ui::Sprite> sprite = BotButton->getComponentInChildren<engine::ui::Sprite>(true);
  if (!sprite) return;
  // The tutorial may keep the action longer than this overlay lives, so it holds a handle to test
  // and not a bare this.
  const engine::Handle<GameStartDisplay> alive = engine::handleOf(*this);
  onSelected(&sprite->transform(), sprite->transform().position(), sprite->width(), sprite->height(), [alive] {
    if (alive) alive->OnBotButtonClick();
  });
}

void GameStartDisplay::OnBotButtonClick() {
  // Set before the view changes: it decides the avatar, its rotation, the edit icon and whether
  // the second counter runs.
  opponentType = PlayerType::AI;
  ShowOpponentScreen(OpponentStartState::OpponentEditView);
}

void GameStartDisplay::OnFriendButtonClick() {
  opponentType = PlayerType::Player;
  ShowOpponentScreen(OpponentStartState::OpponentEditView);
}

void GameStartDisplay::OnPlayerAvatarEditTap() {
  // Also allowed while the opponent buttons are showing, unlike the opponent's edit below.
  if (canEdit) Customize(true);
}

void GameStartDisplay::OnOpponentAvatarEditTap() {
  if (canEdit && opponentStartState == OpponentStartState::OpponentEditView && opponentType == PlayerType::Player)
    Customize(false);
}

void GameStartDisplay::Customize(bool isMyPlayer) {
  StopCounters();
  bool& customizing = isMyPlayer ? isCustomizingPlayer : isCustomizingOpponent;
  // Raised before the customiser opens, so a countdown that ends meanwhile is refused by
  // OnCounterDone.
  customizing = true;
  const engine::Handle<GameStartDisplay> alive = engine::handleOf(*this);
  const bool opened = ui::PopupManager::ShowInGameAvatarCustomizer(
      isMyPlayer, nullptr, [alive, isMyPlayer](std::shared_ptr<engine::Texture> picture) {
        if (alive) alive->OnCustomizerClosed(isMyPlayer, std::move(picture));
      });
  // No customiser would ever close: the countdown must not wait on it.
  if (!opened) OnCustomizerClosed(isMyPlayer, nullptr);
}

void GameStartDisplay::OnCustomizerClosed(bool isMyPlayer, std::shared_ptr<engine::Texture> picture) {
  const engine::Handle<ProfileDisplay>& display = isMyPlayer ? PlayerDisplay : OpponentDisplay;
  // A null picture means no new look, and the avatar stays as it was.
  if (picture && display) display->SetDisplayTexture(std::move(picture));
  (isMyPlayer ? isCustomizingPlayer : isCustomizingOpponent) = false;
  // Closing over the opponent buttons starts no countdown; that waits until an opponent is chosen.
  if (opponentStartState == OpponentStartState::OpponentEditView && gameObject().activeInHierarchy()) OnEditDone();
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
  // Only one CountDown runs at a time.
  if (countDown_.running()) stopRoutine(countDown_);
  countDown_ = startRoutine(CountDown(this));
}

// With CountDownStart at 3, the label runs from 4 down to 1 over 4 seconds. The range is set
// before the reset, so that the tween goes back to the new start and not an old one.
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
  // The usual path: start the tweens and end the routine, leaving completion to PlayerCounter's
  // finished event.
  if (!self->isCustomizingPlayer && !self->isCustomizingOpponent &&
      self->opponentStartState == OpponentStartState::OpponentEditView) {
    if (self->PlayerCounter) self->StartCounter(*self->PlayerCounter);
    // The bot needs no counter of its own; only a second player gets one.
    if (self->OpponentCounter && self->opponentType != PlayerType::AI) self->StartCounter(*self->OpponentCounter);
    co_return;
  }
  // Reached while a customiser is open. Closing it calls OnEditDone, which stops this wait and
  // begins a fresh countdown; if it is still open when the wait ends, OnCounterDone returns
  // without doing anything.
  co_await engine::waitUnscaledSeconds(self->StartDelaySecs);
  self->OnCounterDone();
}

void GameStartDisplay::OnCounterDone() {
  // Checked again here because the state may have changed since the count began.
  if (isCustomizingPlayer || isCustomizingOpponent || opponentStartState != OpponentStartState::OpponentEditView)
    return;
  // Close clears the callback: it is taken first.
  ChoiceCallback done = std::exchange(OnGameStartDone, nullptr);
  if (done) done(opponentType);
  Close();
}

void GameStartDisplay::Close() {
  if (tutorialWait_.running()) stopRoutine(tutorialWait_);
  // Deactivating runs OnDisable, which removes the listeners and drops the callback, so a direct
  // call to Close reports no choice.
  gameObject().setActive(false);
}

}  // namespace quenbrook::home
