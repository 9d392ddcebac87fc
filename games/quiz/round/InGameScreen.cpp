/*
 * Drives the question loop of the in-round screen from events. ShowScreen subscribes, resets the
 * widgets and brings up the intro overlay; HideScreen and OnDestroy unsubscribe. Solo, the end of
 * the intro and each newly loaded question lead to ShowQuestion, and the timer's end shows the
 * trivia and checks for a revive. In a room the room's states drive the trivia and the exits, and
 * OnGameStateUpdated rebuilds the view in the middle of a state. Whether this player answers or
 * watches is read from _PlayModeSet's active flag, so switching that object changes the flow as
 * well as the picture.
 */
#include "games/quiz/round/InGameScreen.h"

#include <cmath>

#include "calls/QBAudioCallUIManager.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/GameConstants.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

// The helpers here skip a null handle, so a screen laid out without some widget still runs.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// Scale 0 hides a widget but leaves its object active. That keeps the play set's active flag free
// to mean "this player answers" and gives the later tween a start to grow from.
void ScaleNow(const engine::Handle<engine::GameObject>& object, float scale) {
  if (object) object->transform().setLocalScale({scale, scale, 1});
}

template <class Component>
void ScaleNow(const engine::Handle<Component>& component, float scale) {
  if (component) ScaleNow(engine::handleOf(component->gameObject()), scale);
}

template <class Component>
void ScaleTo(const engine::Handle<Component>& component, float duration, float scale) {
  if (component) engine::ui::ScaleTween::begin(component->gameObject(), duration, {scale, scale, 1});
}

// The tween starts from the present scale, so callers that want a widget to pop in set it to 0
// with ScaleNow first.
void ScaleTo(const engine::Handle<engine::GameObject>& object, float duration, float scale) {
  if (object) engine::ui::ScaleTween::begin(*object, duration, {scale, scale, 1});
}

// Every "{NUM}", then every "{NUM1}".
std::string ReplaceStringWithNums(std::string text, int num, int num1) {
  // The search resumes where the number was put in. Digits can't contain a placeholder, so the
  // loop ends. "{NUM} of {NUM1}" with 3 and 12 becomes "3 of 12".
  auto replaceAll = [&text](const std::string& placeholder, int value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
      text.replace(at, placeholder.size(), std::to_string(value));
  };
  // "{NUM}" first: it is no part of "{NUM1}", so neither spoils the other.
  replaceAll(GameConstants::NUMBER, num);
  replaceAll(GameConstants::NUMBER1, num1);
  return text;
}

// Splits at every single space and keeps empty words: "a  b" gives "a", "" and "b". Even an empty
// text gives one word, so the result is never empty.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t at = text.find(' '); ; at = text.find(' ', start)) {
    words.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return words;
}

// "A has left the game" and "B has left the game" read "A, B have left".
std::string JoinLikeMessages(const std::string& old, const std::string& msg) {
  // With nothing to join, or a repeat of the same message, the new text stands as it is.
  if (old.empty() || old == msg) return msg;
  const std::vector<std::string> was = Words(old), now = Words(msg);
  // Messages count as alike when their second-last words match, so both need at least three words;
  // "A disconnected." is too short to join.
  if (was.size() <= 2 || now.size() <= 2 || was[was.size() - 2] != now[now.size() - 2]) return msg;
  // The names end at " has" or, failing that, at " joined". "A joined the game" is cut to "A".
  std::size_t at = old.find(" has");
  if (at == std::string::npos) at = old.find(" joined");
  if (at == std::string::npos) return msg;
  // When the second-last word is "the", the verb is the word before it: "A has left the game"
  // gives "left", and with "B has left the game" the result is "A, B have left".
  const std::string& verb = was[was.size() - 2] == "the" ? was[was.size() - 3] : was[was.size() - 2];
  return old.substr(0, at) + ", " + now[0] + " have " + verb;
}

}  // namespace

void InGameScreen::Awake() {
  RegisterInstance();
  // ShowTimer schedules and cancels this operation by its name, so the two strings must stay the
  // same.
  registerOperation("ResetBoolVariable", &InGameScreen::ResetBoolVariable);
}

void InGameScreen::Start() {
  ShowHUD(false, false);
  // The default for solo rounds; in a room QUESTION_START replaces it with the room's question
  // duration.
  NumSecsToAnswer = 8;
  if (Timer) Timer->HideTimer();
}

void InGameScreen::OnDestroy() {
  // The listeners capture this screen, so they must go before it does, even when HideScreen was
  // not called. A second removal finds the tap list empty.
  RemoveListeners();
  UnregisterInstance();
}

void InGameScreen::ResetDisplay() {
  if (Timer) Timer->HideTimer();
}

bool InGameScreen::Solo() const {
  engine::Handle<Game> game = Game::Instance();
  return !game || game->pIsSinglePlayer;
}

RoundMode InGameScreen::Mode() const {
  engine::Handle<Game> game = Game::Instance();
  return game ? game->pCurrentRoundMode : RoundMode::None;
}

// Reads the set's own flag and not its visibility in the hierarchy: the HUD above it is off
// between questions, and a player must not turn into a spectator then.
bool InGameScreen::Playing() const { return _PlayModeSet && _PlayModeSet->activeSelf(); }

// The HUD brings the board with it. (true, false) shows both, (false, true) leaves the board alone
// for the trivia, and (false, false) hides both.
void InGameScreen::ShowHUD(bool value, bool showBoard) {
  SetShown(HUDParent, value);
  if (QuestionDisplay) QuestionDisplay->gameObject().setActive(showBoard || value);
}

void InGameScreen::StartView(engine::Routine routine, const char* name) {
  // The board's routines run on the screen: they stop with it, not with the board's object,
  // which the HUD switch hides between questions.
  startRoutine(std::move(routine), name);
}

void InGameScreen::AddListeners() {
  scoreUpdate_.Add(Hub::Game::OnScoreUpdate, [this](int increment, int score) { UpdateScore(increment, score); });
  timerDone_.Add(Hub::TimerActions::OnTimerDone, [this] { HandleTimerDone(); });
  mmoTimerDone_.Add(Hub::TimerActions::OnMMOTimerDone, [this] { OnMMOTimerDone(); });
  timerAlmostDone_.Add(Hub::TimerActions::OnTimerAlmostDone, [this] { HandleTimerAlmostDone(); });
  questionLoaded_.Add(Hub::Game::OnQuestionLoaded, [this](const QuestionPtr& question) { HandleQuestionLoaded(question); });
  goComplete_.Add(Hub::Game::OnGoAnimationComplete, [this] { OnGoAnimationComplete(); });
  questionOver_.Add(Hub::Game::QuestionOver, [](int number, bool isOver, bool) {
    vintor::QBDebug::Log("Quiz question " + std::to_string(number) + (isOver ? " over: lost" : " over: survived"));
  });
  gameState_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  gameStateUpdated_.Add(RoomDataManager::OnGameStateUpdated, [this](const CreatedRoom& room) { OnGameStateUpdated(room); });
  // This is a single callback slot and not a list of listeners: setting it replaces the holder
  // before, and RemoveListeners empties it.
  if (engine::Handle<GameCharacterManager> runners = GameCharacterManager::Instance())
    runners->OnCharacterUpdateToast = [this](GameCharacter& character, const std::string& msg) { OnCharacterUpdateToast(&character, msg); };
  // The profile side's event goes with it: a screen that outlives it removes nothing.
  if (_ProfileManager)
    userVariable_.Add(_ProfileManager->OnUserVariableUpdated,
                      [this](const UserDataPtr& user, const std::vector<std::string>& names) { OnUserVariableUpdated(user, names); },
                      _ProfileManager->eventsAlive.Watch());
  revealUsed_.Add(ProfileManager::OnRevealUsed, [this](bool isMe, const std::string& player) { OnRevealUsed(isMe, player); });
  reviveUsed_.Add(ProfileManager::OnReviveUsed, [this](bool isMe, const std::string& player) { OnReviveUsed(isMe, player); });
  // Ties a tap to a member handler and keeps the button with its listener id for removal.
  // AcceptsTaps is asked at the moment of the tap, so a button can stay on view while the screen
  // refuses input.
  auto listen = [this](engine::Handle<engine::ui::Button> button, void (InGameScreen::*handler)(engine::GameObject&)) {
    if (!button) return;
    engine::Handle<engine::GameObject> object = engine::handleOf(button->gameObject());
    taps_.emplace_back(button, button->onClick.add([this, object, handler] {
      if (object && AcceptsTaps()) (this->*handler)(*object);
    }));
  };
  auto buttonOf = [](const auto& owner) {
    return owner ? owner->gameObject().template getComponent<engine::ui::Button>() : engine::Handle<engine::ui::Button>();
  };
  // Both answers share one handler; the object passed along tells it which was tapped.
  listen(buttonOf(YesButton), &InGameScreen::HandleYevoQuibBtn);
  listen(buttonOf(NoButton), &InGameScreen::HandleYevoQuibBtn);
  listen(PauseButton ? PauseButton->getComponent<engine::ui::Button>() : nullptr, &InGameScreen::HandleInput);
  for (const auto& button : {_RevealButton, _RevealDisabledButton, _ReviveBuyBtn, _ReviveCloseBtn}) listen(button, &InGameScreen::HandleInput);
}

void InGameScreen::RemoveListeners() {
  scoreUpdate_.Remove();
  timerDone_.Remove();
  mmoTimerDone_.Remove();
  timerAlmostDone_.Remove();
  questionLoaded_.Remove();
  goComplete_.Remove();
  questionOver_.Remove();
  gameState_.Remove();
  gameStateUpdated_.Remove();
  userVariable_.Remove();
  revealUsed_.Remove();
  reviveUsed_.Remove();
  if (engine::Handle<GameCharacterManager> runners = GameCharacterManager::Instance()) runners->OnCharacterUpdateToast = nullptr;
  // A button may be gone before the screen lets go of it, so each handle is tested first.
  for (auto& [button, id] : taps_)
    if (button) button->onClick.remove(id);
  taps_.clear();
}

void InGameScreen::ShowScreen() {
  // Subscribing comes first because steps below raise events or start the intro that will, and
  // this screen has to hear them.
  AddListeners();
  ScaleNow(YesButton, 0);
  ScaleNow(NoButton, 0);
  ScaleNow(_RevealSet, 0);
  engine::Handle<Game> game = Game::Instance();
  if (game && game->pCurrentChallenge) {
    SetShown(_ChallengeInfo, true);
    if (_ScoreToBeatLabel) _ScoreToBeatLabel->setText(ReplaceStringWithNums(_ScoreToBeatText, game->pCurrentChallenge->ScoreToBeat, 0));
  } else {
    SetShown(_ChallengeInfo, false);
  }
  ShowHUD(false, false);
  if (Timer) Timer->HideTimer();
  SetShown(PauseButton, true);
  mShowRoundEnd = false;
  mElapsedReviveTime = 0;
  if (Solo()) {
    _ReviveTime = _ReviveTimeLocal;
  } else if (_RoomManager) {
    // A state with no entry counts as 0 s. The offer lasts through the question's end and its
    // scores, less 2 s: with 6 s and 4 s it stays 8 s.
    auto seconds = [this](SFSGameState state) {
      auto found = _RoomManager->pTransitionTime.find(state);
      return found == _RoomManager->pTransitionTime.end() ? 0.f : found->second;
    };
    _ReviveTime = seconds(SFSGameState::QUESTION_END) + seconds(SFSGameState::QUESTION_SCORES) - 2;
  }
  SetShown(_RevivePopupObj, false);
  if (QuestionDisplay && QuestionDisplay->_QuestionBoard) QuestionDisplay->_QuestionBoard->SetStart();
  // Everyone enters as a player; a room update or a user variable makes this player a spectator
  // later.
  SetShown(_PlayModeSet, true);
  SetShown(_SpectateModeSet, false);
  SetupRevealButton();
  // Until a round-loading screen starts the solo round, the screen does as it would: the game
  // logic builds the round on OnGameStarted.
  if (game && game->pIsSinglePlayer && game->CurrentGameState != GameState::Start) Hub::Game::OnGameStarted.raise();
  // The intro runs from the overlay's OnEnable and reports back through OnGoAnimationComplete, so
  // this follows the resets above.
  SetShown(LoadingOverlay, true);
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->StartMenuMusic();
  // The board takes the call button's usual corner.
  if (auto calls = quenbrook::QBAudioCallUIManager::Instance()) calls->PlaceCallButtonForGameScreen("InGame");
  GenericScreen::ShowScreen();
}

void InGameScreen::HideScreen() {
  RemoveListeners();
  // GetToast hangs toasts beside the screen when the screen has a parent, so hiding the screen
  // alone would leave them on view.
  for (auto& [slot, toast] : mBKRToasts)
    if (toast) engine::destroy(toast->gameObject());
  mBKRToasts.clear();
  // The sets go back to the state ShowScreen starts from: playing, not watching, with the intro
  // over the round.
  SetShown(_PlayModeSet, true);
  SetShown(_SpectateModeSet, false);
  SetShown(LoadingOverlay, true);
  ShowHUD(false, false);
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->StopMenuMusic();
  if (Timer) Timer->HideTimerBars();
  if (auto calls = quenbrook::QBAudioCallUIManager::Instance()) calls->PlaceCallButtonForGameScreen("");
}

// Only logs; OnGameStateUpdated does the work of bringing the widgets up to date.
void InGameScreen::UpdateMMOScreen(const CreatedRoom& createdRoomInfo) {
  vintor::QBDebug::Log("Quiz in-round screen back in the room, " + std::to_string(createdRoomInfo.ElapsedTime) + " s into its state");
}

void InGameScreen::RoundEndConfettiAnimation() {
  SetShown(PauseButton, false);
  if (QuestionDisplay) StartView(QuestionDisplay->Exitrivia(), "exitTrivia");
  // Switches the HUD object directly, because ShowHUD would switch the board on with it.
  SetShown(HUDParent, true);
  if (YesButton) YesButton->PlayAnim("confetti_green", false);
  if (NoButton) NoButton->PlayAnim("confetti_red", false);
}

// In a room only the overlay goes: the question there begins from HandleQuestionLoaded.
void InGameScreen::OnGoAnimationComplete() {
  if (Solo()) {
    ShowHUD(true, false);
    StartView(ShowQuestion(kQuestionDelay), "question");
  }
  SetShown(LoadingOverlay, false);
}

void InGameScreen::HandleQuestionLoaded(const QuestionPtr& /*question*/) {
  // A question that loads while the screen is fully transparent is not shown.
  if (pUIWidget().alpha() == 0) return;
  if (Solo()) {
    StartView(HandleQuestionLoadRoutine(), "nextQuestion");
    return;
  }
  StartView(ShowQuestion(kQuestionDelay), "question");
  ShowHUD(true, false);
}

// Solo, the last question's trivia is still up when the next one loads, so this leaves time to
// read it. The exit runs as a routine of its own; the second wait, not the exit's end, decides
// when the next question begins.
engine::Routine InGameScreen::HandleQuestionLoadRoutine() {
  co_await engine::waitSeconds(kNextQuestionWait);
  if (QuestionDisplay) StartView(QuestionDisplay->Exitrivia(), "exitTrivia");
  co_await engine::waitSeconds(kAfterExitWait);
  StartView(ShowQuestion(kQuestionDelay), "question");
  ShowHUD(true, false);
}

// Option 0 belongs to the yes button and option 1 to the no button; a question with fewer than two
// leaves both as they were. A rebuild passes false so that the idle animations don't start over.
void InGameScreen::BindOptions(bool animate) {
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  QuestionPtr question = loader ? loader->CurrentQuestion() : nullptr;
  if (!question || question->Options.size() < 2) return;
  const bool prompt = IsToPrompt();
  if (YesButton) YesButton->InitOption(question->Options[0], prompt);
  if (NoButton) NoButton->InitOption(question->Options[1], prompt);
  if (!animate) return;
  if (YesButton) YesButton->PlayAnim("yevo_idle", true);
  if (NoButton) NoButton->PlayAnim("quib_idle", true);
}

// Brings in one question in a fixed order: controls to 0, board, options, controls growing, then
// the timer. The times after the board scale with delay: at 2 s the buttons grow for 0.5 s and the
// timer starts 1 s after they begin.
engine::Routine InGameScreen::ShowQuestion(float delay) {
  ScaleNow(YesButton, 0);
  ScaleNow(NoButton, 0);
  ScaleNow(_RevealSet, 0);
  mIsRevealUseLogged = false;
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  const int number = loader ? loader->CurrentQuesNumber() : 0;
  PlayerProfile::SetQuestionState("q" + std::to_string(number));
  if (Mode() == RoundMode::OnBoarding) BKR_AnalyticsEventManager::LogOnboardEvent("q" + std::to_string(number) + "_shown", "", "");
  QuestionPtr question = loader ? loader->CurrentQuestion() : nullptr;
  if (question && QuestionDisplay) {
    // A question implies a loader, so the loader needs no test here. The options are bound only
    // after the board has finished its entrance.
    co_await QuestionDisplay->Init(question, number, loader->TotalQuestionInRound(), delay);
    if (Playing()) BindOptions(true);
    co_await engine::waitSeconds(delay);
  } else {
    co_await engine::waitSeconds(delay);
  }
  // Asked again after the wait, since a user variable can turn a player into a spectator in the
  // meantime.
  if (Playing()) {
    ScaleTo(YesButton, delay * 0.25f, 0.5f);
    ScaleTo(NoButton, delay * 0.25f, 0.5f);
    ScaleTo(_RevealSet, delay * 0.25f, 1);
  } else {
    SetShown(_SpectateModeSet, true);
  }
  co_await engine::waitSeconds(delay * 0.5);
  // Outside the branch above, so the timer runs for a spectator too.
  ShowTimer(NumSecsToAnswer);
  vintor::QBDebug::Log("Quiz question " + std::to_string(number) + " shown: " + (question ? question->Text : std::string()));
}

void InGameScreen::ShowTimer(int seconds) {
  mIsTimerAlmostDone = false;
  if (engine::Handle<Game> game = Game::Instance()) game->pIsAutoMovedToCorrectPos = false;
  if (Timer) Timer->StartTimer(seconds);
  // One pending reset at a time.
  cancelInvoke("ResetBoolVariable");
  invoke("ResetBoolVariable", static_cast<float>(kSoundResetDelay));
}

void InGameScreen::HandleTimerDone() {
  // Takes the controls away but keeps the board, which the trivia needs.
  ShowHUD(false, true);
  // In a room the trivia waits for QUESTION_END, so this player's own timer does not run ahead of
  // the room.
  if (!Solo()) return;
  if (QuestionDisplay) StartView(QuestionDisplay->ShowTrivia(0.2f), "trivia");
  StartView(CheckForRevive(), "revive");
}

void InGameScreen::OnGameStateChanged(SFSGameState newState) {
  if (!FullyVisible()) return;
  switch (newState) {
    case SFSGameState::QUESTION_START:
      SetShown(LoadingOverlay, false);
      // Only stored here; ShowTimer uses it when the question's entrance is over.
      if (_RoomManager) NumSecsToAnswer = _RoomManager->pQuestionDuration;
      return;
    case SFSGameState::QUESTION_END:
      if (QuestionDisplay) StartView(QuestionDisplay->ShowTrivia(0.2f), "trivia");
      // Here visibility in the hierarchy counts: with the HUD already off there is nothing to take
      // away, and ShowQuestion sets the scales to 0 again anyway.
      if (_PlayModeSet && _PlayModeSet->activeInHierarchy()) {
        ScaleNow(YesButton, 0);
        ScaleNow(NoButton, 0);
        ScaleNow(_RevealSet, 0);
      }
      return;
    case SFSGameState::MARK_QUESTION_START: {
      // A player marked dead still sees the question's end and trivia, and leaves when the next
      // question is announced. The flag is cleared before the event goes out, so the change is
      // asked for once.
      if (mShowRoundEnd) {
        mShowRoundEnd = false;
        if (_RoundEndScreen) Hub::Controls::OnScreenChange.raise(*_RoundEndScreen);
        return;
      }
      engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
      if (loader && loader->CurrentQuestion() && QuestionDisplay) StartView(QuestionDisplay->Exitrivia(), "exitTrivia");
      return;
    }
    default: return;
  }
}

// Puts the screen straight into the room's current state, with the time that is left, instead of
// playing the question's entrance from its start.
void InGameScreen::OnGameStateUpdated(const CreatedRoom& roomInfo) {
  if (!FullyVisible()) return;
  // Rounds up, so a part second still counts: 10 s in all with 3.4 s gone leaves 6.6 and shows 7.
  const int remaining = static_cast<int>(std::ceil(roomInfo.TotalTime - roomInfo.ElapsedTime));
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  // Question number 0 means there is no question to restore yet. The loader is refreshed before it
  // is read; otherwise the old question would be bound to the board.
  if (_RoomManager && _RoomManager->pQuestionNumber != 0 && loader) {
    loader->RefreshMMOQuestion();
    QuestionPtr question = loader->CurrentQuestion();
    if (QuestionDisplay && QuestionDisplay->_QuestionBoard) QuestionDisplay->_QuestionBoard->SetStart();
    if (QuestionDisplay) QuestionDisplay->UpdateQuestionViewText(question, loader->CurrentQuesNumber(), loader->TotalQuestionInRound());
    BindOptions(false);
    // Yes is the left side. No question, or one without options, gives Right.
    const bool yesRight = question && !question->Options.empty() && question->Options[0].IsAnswer;
    Hub::Game::OnQuestionShown.raise(yesRight ? MoveDirection::Left : MoveDirection::Right);
    if (Timer) Timer->UpdateTime(remaining);
  }
  const UserDataPtr me = _ProfileManager ? _ProfileManager->MyUserData : nullptr;
  // In an online round a dead player goes straight to the round's end, and the rest of the update
  // is skipped.
  if (Mode() == RoundMode::PlayOnline && me && me->pIsDead) {
    if (_RoundEndScreen) Hub::Controls::OnScreenChange.raise(*_RoundEndScreen);
    return;
  }
  const bool spectator = me && me->pIsSpectator;
  if (Mode() == RoundMode::PlayWithFriends && spectator) SetShown(_PlayModeSet, false);
  switch (roomInfo.CurrentState) {
    case SFSGameState::QUESTION_END:
    case SFSGameState::QUESTION_SCORES:
      // These states follow the answer time, so the remaining time set above, which belongs to the
      // state, must not stay on the timer.
      if (Timer) Timer->UpdateTime(0);
      if (QuestionDisplay) QuestionDisplay->UpdateTrivia();
      return;
    case SFSGameState::QUESTION_START: {
      ShowHUD(true, false);
      if (QuestionDisplay && QuestionDisplay->_QuestionBoard) QuestionDisplay->_QuestionBoard->PlayAnim(QuestionBoard::AnimType::ENTRANCE);
      SetShown(_PlayModeSet, !spectator);
      SetShown(_SpectateModeSet, spectator);
      if (!spectator) {
        // The end values of ShowQuestion's tweens, set at once because the question is already
        // running.
        ScaleNow(YesButton, 0.5f);
        ScaleNow(NoButton, 0.5f);
        ScaleNow(_RevealSet, 1);
      }
      QuestionPtr question = loader ? loader->CurrentQuestion() : nullptr;
      if (QuestionDisplay && question) {
        // The text may still be trivia in its own colour, so both text and colour go back to the
        // question's.
        QuestionDisplay->UpdateText(question->Text);
        QuestionDisplay->UpdateTextColor(QuestionDisplay->_QuestionColor);
      }
      if (Timer) Timer->StartTimer(remaining);
      return;
    }
    default:
      if (Timer) Timer->UpdateTime(0);
      if (QuestionDisplay) StartView(QuestionDisplay->Exitrivia(), "exitTrivia");
      ShowHUD(false, false);
      return;
  }
}

// Follows changes to this player's own variables; updates of other users, or any that come before
// the own ID is known, are dropped.
void InGameScreen::OnUserVariableUpdated(const UserDataPtr& userData, const std::vector<std::string>& updatedVar) {
  if (!userData || !_ProfileManager || !_ProfileManager->MyProfileData.ID || userData->ID != *_ProfileManager->MyProfileData.ID) return;
  auto updated = [&](const char* name) { return std::find(updatedVar.begin(), updatedVar.end(), name) != updatedVar.end(); };
  if (updated(UserData::IS_SPECTATOR) && Mode() == RoundMode::PlayWithFriends) {
    SetShown(_PlayModeSet, !userData->pIsSpectator);
    // Only the way back to playing touches the marker here. On becoming a spectator the play set
    // goes first, and ShowQuestion shows the marker with the next question.
    if (!userData->pIsSpectator) SetShown(_SpectateModeSet, false);
  }
  // Assigned both ways: a player revived before the next question is announced clears the flag and
  // stays in the round.
  if (updated(UserData::IS_DEAD) && Mode() == RoundMode::PlayOnline) mShowRoundEnd = userData->pIsDead;
}

void InGameScreen::UpdateScore(int /*increment*/, int score) {
  engine::Handle<Game> game = Game::Instance();
  if (!game || !game->pCurrentChallenge || !_ScoreToBeatLabel) return;
  // Fills the template afresh and not the label's present text, whose placeholders are already
  // replaced.
  _ScoreToBeatLabel->setText(ReplaceStringWithNums(_ScoreToBeatText, game->pCurrentChallenge->ScoreToBeat, score));
}

void InGameScreen::OnCharacterUpdateToast(GameCharacter* character, std::string msg) {
  if (!character) return;
  // An empty message stands for a lost connection. The player's id takes the name's place when
  // there is no profile name.
  if (msg.empty()) {
    const UserDataPtr& user = character->pUserData;
    const std::string name = user && user->ProfileData && user->ProfileData->Name ? *user->ProfileData->Name : character->playerId;
    msg = name + " disconnected.";
  }
  engine::Vector3 startPos;
  engine::Handle<BKRToastMessage> toast = GetToast(startPos);
  if (!toast) return;
  const std::string old = toast->Message ? toast->Message->text() : std::string();
  msg = JoinLikeMessages(old, msg);
  // Names come from other players, so a label that reads markup gets them escaped; one that
  // doesn't gets the plain text, since escapes would show in it.
  toast->Init(toast->Message && toast->Message->supportEncoding() ? engine::ui::EscapeMarkup(msg) : msg, startPos, kToastStay, 0);
}

void InGameScreen::ShowToast(const std::string& message) {
  engine::Vector3 startPos;
  if (engine::Handle<BKRToastMessage> toast = GetToast(startPos)) toast->Init(message, startPos, kToastStay, 0);
}

// Makes a copy of the hub's template, files it under a free slot and reports where it should
// start. Null means there is no hub or no template, so callers test the result.
engine::Handle<BKRToastMessage> InGameScreen::GetToast(engine::Vector3& startPos) {
  startPos = {0, 0, 0};
  // Toasts that have since been destroyed leave null handles. They are dropped first, which frees
  // their slots and keeps the lookup below from reading a dead one.
  for (auto entry = mBKRToasts.begin(); entry != mBKRToasts.end();) entry = entry->second ? std::next(entry) : mBKRToasts.erase(entry);
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (!hub || !hub->ToastWithPanel) return nullptr;
  engine::Transform* parent = gameObject().transform().parent();
  // Hung beside the screen where possible, so the heights taken from the screen's own children are
  // used in the parent's space.
  engine::Handle<engine::GameObject> made = engine::instantiate(hub->ToastWithPanel->gameObject(), parent ? parent : &gameObject().transform());
  made->setName("InGameToast_" + std::to_string(mBKRToasts.size()));
  // The template is kept inactive, and so the copy is switched on here.
  made->setActive(true);
  engine::Handle<BKRToastMessage> toast = made->getComponent<BKRToastMessage>();
  int slot = 0;
  float height = 0;
  if (!mBKRToasts.empty() && mBKRToasts.contains(0)) {
    // Finds the last slot k of the unbroken run from 0. With slots 0, 1 and 3 taken, k is 1 and
    // the new toast gets slot 2.
    int k = 0;
    while (mBKRToasts.contains(k + 1)) ++k;
    slot = k + 1;
    // Slots 0 to k have no gap, so with the map in key order the k-th entry is slot k itself.
    auto kth = std::next(mBKRToasts.begin(), k);
    // Measured from where that toast stands now, so the new one goes one step below it.
    height = kth->second->transform().localPosition().y - kToastStep;
  } else if (_ChallengeInfo && _ChallengeInfo->activeSelf()) {
    height = _ChallengeInfo->transform().localPosition().y - kChallengeToastGap;
  } else {
    // With slot 0 free and no challenge line the board is the anchor, and a missing board counts
    // as height 0.
    height = (QuestionDisplay ? QuestionDisplay->transform().localPosition().y : 0) - kBoardToastGap;
  }
  startPos = {0, height, 0};
  mBKRToasts[slot] = toast;
  return toast;
}

}  // namespace jollivo::bekora
