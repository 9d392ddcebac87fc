/*
 * Runs a match in which two figures step forward while the wizard counts and are knocked back when
 * they tap after he has turned. Intro brings the figures in and StartTheGame opens the buttons;
 * from then on two routines alternate, the count ending by starting the look and the look by
 * starting the next count. GameState, which each sets as it begins, decides whether a tap is a
 * step or a catch, for a person and the bot alike. GameFinish, reached over the line or by the
 * clock, stops both routines, and ended_ keeps it from running twice.
 */
#include "games/mini/halteron/HTGameManager.h"

#include <cmath>

#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "framework/LocalStorage.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/common/ToastMessage.h"
#include "games/mini/halteron/HTBotBehaviour.h"
#include "games/mini/halteron/HTConfigManager.h"
#include "games/mini/halteron/HTSoundManager.h"
#include "games/mini/halteron/HTWizardSound.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::halteron {
namespace {

using common::GamesCommonEventHandler;
using common::JVGamePlayMode;
using engine::GameObject;
using engine::Handle;
using engine::anim::SkeletonAnimation;
using engine::anim::TrackEntry;
using engine::ui::Tweener;

constexpr engine::Color kDimmed{0.3f, 0.3f, 0.3f, 1}, kWhite{1, 1, 1, 1}, kClear{1, 1, 1, 0};
constexpr float kHintAlpha = 0.8f, kP1HintSeconds = 0.7f, kP2HintSeconds = 0.8f, kHintOff = 0.1f;
constexpr float kFlashAlpha = 0.35f, kFlashSeconds = 0.1f;
constexpr float kSuddenLookEarliest = 0.5f, kSuddenLookLatest = 1.0f;
// IntroAnimation waits a literal 0.6 s after each walk-in, so a change here needs the same change
// there.
constexpr float kWalkIn = 0.6f;
constexpr const char* kBlank = " ";

// The widget's alpha on game time; 0 s sets it at once. Objects without a widget keep the
// tween's value only.
void Alpha(const Handle<GameObject>& object, float alpha, float seconds, Tweener::Style style = Tweener::Style::Once) {
  if (!object) return;
  Handle<engine::ui::AlphaTween> tween = engine::ui::AlphaTween::begin(*object, seconds, alpha);
  if (!tween || seconds <= 0) return;
  // Ties the fade to the game's time scale, so a scale of 0 holds it still. The style is written
  // on each timed call, so a tween that was looping for a hint does not keep that style when it is
  // used again.
  tween->ignoreTimeScale = false;
  tween->style = style;
}

void Colour(const Handle<GameObject>& object, engine::Color colour) {
  if (!object) return;
  if (Handle<engine::ui::Widget> widget = object->getComponent<engine::ui::Widget>()) widget->setColor(colour);
}

void Show(const Handle<GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

Handle<SkeletonAnimation> Figure(const Handle<GameObject>& object) {
  return object ? object->getComponent<SkeletonAnimation>() : Handle<SkeletonAnimation>{};
}

TrackEntry Play(const Handle<GameObject>& object, const char* animation, bool loop) {
  Handle<SkeletonAnimation> figure = Figure(object);
  return figure ? figure->setAnimation(0, animation, loop) : TrackEntry{};
}

// One pass of `first`, and `then` looping from the moment the pass starts.
void PlayThen(const Handle<GameObject>& object, const char* first, const char* then) {
  Handle<SkeletonAnimation> figure = Figure(object);
  if (!figure) return;
  // The callback keeps the bare pointer `then`, so callers must pass text that outlives the call,
  // as the literals in this file do. The figure is tested again because it may be gone by the time
  // the callback runs.
  figure->setAnimation(0, first, false).onStart([figure, then](TrackEntry) {
    if (figure) figure->setAnimation(0, then, true);
  });
}

void SetText(const Handle<GameObject>& object, const std::string& text) {
  if (!object) return;
  if (Handle<engine::ui::Label> label = object->getComponent<engine::ui::Label>()) label->setText(text);
}

void SetCollider(const Handle<GameObject>& button, bool on) {
  if (!button) return;
  if (Handle<engine::BoxCollider> collider = button->getComponent<engine::BoxCollider>()) collider->setEnabled(on);
}

void PlaceAt(const Handle<GameObject>& figure, float x, float y) {
  if (!figure) return;
  figure->transform().setLocalPosition({x, y, figure->transform().localPosition().z});
}

void Zap(bool play) {
  if (HTSoundManager* sounds = HTSoundManager::instance.get()) {
    if (play)
      sounds->PlayZapSound();
    else
      sounds->StopZapSound();
  }
}

std::shared_ptr<vintor::LocalStorage> Store() { return vintor::LocalStorage::GetLocalStorage(quenbrook::GameLoader::GameName()); }

bool StoredFlag(const char* key) {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  // The first read of an unknown key stores false, so the key exists from then on.
  if (!store->HasKey(key)) store->SetBool(key, false);
  return store->GetBool(key);
}

}  // namespace

// --- lifecycle ---

void HTGameManager::Awake() {
  instance = Handle<HTGameManager>(this);
  // invoke and cancelInvoke refer to the method by this text, so the name must stay the same in
  // all of these places.
  registerOperation("ExtendLookBehaviour", &HTGameManager::ExtendLookBehaviour);
}

void HTGameManager::OnDestroy() {
  // Clears the shared handle only while it still points here, so a newer manager that has already
  // taken it over is left in place.
  if (instance.get() == this) instance = {};
}

void HTGameManager::OnEnable() {
  hub_.Add(*this);
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  // The lambdas hold a bare `this`, so OnDisable has to remove these subscriptions before the
  // object goes away.
  intro_.Add(hub.IntermediateScreenEvent, [this](JVGamePlayMode mode) { Intro(mode); });
  paused_.Add(hub.PauseButtonClickEvent, [this] { OnPause(); });
  resumed_.Add(hub.ResumeGameGoScreenEvent, [this] { OnUnPause(); });
  Show(HalteronSpriteText, false);
  ResetFigures();
  SetButtonsInput(false);
  if (TheHalteron) WizardSoundRef = TheHalteron->getComponent<HTWizardSound>();
  if (NumberofTimesGamePlayed() == 0) LogStep(1, "_first_load_completed");
}

void HTGameManager::OnDisable() {
  hub_.Remove();
  intro_.Remove();
  paused_.Remove();
  resumed_.Remove();
}

void HTGameManager::Start() {
  if (NumberofTimesGamePlayed() == 0) LogStep(2, "_first_mode_selection_screen");
  GamesCommonEventHandler::Instance().TriggerShowOpponentSelectionScreenEvent(true, OverlayCanvas);
  for (const Handle<GameObject>& button : {P1_Button, P2_Button}) {
    if (!button) continue;
    Handle<engine::ui::Button> control = button->getComponent<engine::ui::Button>();
    if (!control) continue;
    control->onClick.add([this, button] {
      if (button) ButtonTap(*button);
    });
  }
  // The getters below read the holder at the moment they are called, so the numbers must be loaded
  // before StartTheGame asks for the session length.
  HTConfigManager::Instance().LoadGameDetailsFromFile();
  if (Handle<common::ToastMessage> toast = getComponent<common::ToastMessage>()) toast->showToastOnUiThread(kToast);
}

// --- stored values and configuration ---

bool HTGameManager::firstTimeMove() const { return StoredFlag(kFirstTimeMovedKey); }
void HTGameManager::setFirstTimeMove(bool value) { Store()->SetBool(kFirstTimeMovedKey, value); }
bool HTGameManager::firstTimeCaught() const { return StoredFlag(kFirstTimeCaughtKey); }
void HTGameManager::setFirstTimeCaught(bool value) { Store()->SetBool(kFirstTimeCaughtKey, value); }

int32_t HTGameManager::GetGameSessionDuration() const {
  return HTConfigManager::Instance().GetGameConfigDetail().SessionTimer;
}
float HTGameManager::GetTapDistance() const { return HTConfigManager::Instance().GetGameConfigDetail().Distance; }
float HTGameManager::GetPenaltyDistance() const {
  return HTConfigManager::Instance().GetGameConfigDetail().PenaltyDistance;
}
int32_t HTGameManager::GetCountdown() const { return HTConfigManager::Instance().GetGameConfigDetail().Countdown; }

std::string HTGameManager::Product() const { return quenbrook::GameLoader::GameName(); }

void HTGameManager::LogStep(int step, const std::string& name) {
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(Product(), step, name, kFtueVersion, nullptr);
}

void HTGameManager::LogStepName(const std::string& name) {
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUEStepName(Product(), name, kFtueVersion);
}

float HTGameManager::X(const Handle<GameObject>& figure) const {
  // A missing figure counts as standing where ResetFigures puts the real ones, so comparisons of
  // position need no null test.
  return figure ? figure->transform().localPosition().x : kOffScreenX;
}

void HTGameManager::SetButtonsInput(bool on) {
  SetCollider(P1_Button, on);
  SetCollider(P2_Button, on);
}

void HTGameManager::ResetFigures() {
  PlaceAt(P1_Object, kOffScreenX, kP1Y);
  PlaceAt(P2_Object, kOffScreenX, kP2Y);
}

void HTGameManager::HideLabels() {
  Show(CountDownText, false);
  SetText(CountDownText, kBlank);
  Show(HalteronSpriteText, false);
}

void HTGameManager::StopBot() {
  if (!isBotMode || !P2_Object) return;
  Handle<HTBotBehaviour> bot = P2_Object->getComponent<HTBotBehaviour>();
  // Several paths call this with the bot already stopped (a look that follows a catch, the end, a
  // restart), hence the test of the active flag.
  if (bot && bot->isBotBehaviourActive) bot->StopBotBehaviour();
}

// --- the intro ---

void HTGameManager::Intro(JVGamePlayMode mode) {
  Show(CountDownText, false);
  SetText(CountDownText, kBlank);
  for (const Handle<GameObject>& object : {IntroText, P1_Button, TheHalteron, P1_Object, P1_ButtonGlow})
    Alpha(object, 0, 0);
  for (const Handle<GameObject>& decoration : {Fire1, Fire2, GemStone}) Play(decoration, "animation", true);
  // Counts the match that is about to begin, so the first one is 1. GameFinish reads the same
  // stored number to choose its steps, which works because the value is raised only here.
  const int32_t played = NumberofTimesGamePlayed() + 1;
  SetNumberofTimesGamePlayed(played);
  Handle<HTBotBehaviour> bot = P2_Object ? P2_Object->getComponent<HTBotBehaviour>() : Handle<HTBotBehaviour>{};
  std::string stepName;
  if (mode == JVGamePlayMode::ePlayerVsBot) {
    isBotMode = true;
    // The button is shrunk but must still exist: ButtonTap recognises player 2 by comparing names
    // with P2_Button, and the bot's taps take that way too.
    if (P2_Button) P2_Button->transform().setLocalScale({0, 0, 0});
    if (bot) bot->setEnabled(true);
    // Compares the number already raised: were kEasyMatches 3, matches 1 and 2 would be easy and
    // the third would be drawn. The draw is cast straight to Difficulty, so the values of that
    // enum must fit the range.
    GameDifficulty = played < kEasyMatches ? Difficulty::eEasy : static_cast<Difficulty>(engine::Random::range(0, 3));
    stepName = "_first_game_start_vs_bot";
  } else if (mode == JVGamePlayMode::ePlayerVsPlayer) {
    for (const Handle<GameObject>& object : {P2_Object, P2_Button, P2_ButtonGlow}) Alpha(object, 0, 0);
    if (P2_Button) P2_Button->transform().setLocalScale({1, 1, 1});
    if (bot) bot->setEnabled(false);
    isBotMode = false;
    OpponentType = common::JVOpponentType::eHuman;
    stepName = "_first_game_start_vs_player";
  }
  // Empty for any other mode, which logs no step though the match is counted. The gaps between 3,
  // 6 and 9 belong to GameFinish: 4 and 5 for the first result, 7 and 8 for the second, 10 and 11
  // for the third.
  if (!stepName.empty()) {
    if (played == 1) LogStep(3, stepName);
    if (played == 2) LogStep(6, "_second_game_start");
    if (played == 3) LogStep(9, "_third_game_start");
  }
  Play(TheHalteron, "look_idle", true);
  Show(ThunderBolt_P1, false);
  Show(ThunderBolt_P2, false);
  startRoutine(IntroAnimation(), "IntroAnimation");
}

// The waits add up to 4.0 s against the bot and 5.4 s between two people, the highlight of player
// 2 adding 0.8 s and 0.6 s. Each wait covers the fade or walk started just before it, so the
// durations have to be changed in pairs.
engine::Routine HTGameManager::IntroAnimation() {
  auto walkIn = [this](const Handle<GameObject>& figure, float y) {
    if (!figure) return;
    Play(figure, "jump", true);
    const float z = figure->transform().localPosition().z;
    // The callback copies the handle: `figure` is a reference parameter and must not be relied on
    // once the walk ends.
    engine::anim::moveLocal(figure->transform(), {kStartLineX, y, z}, kWalkIn).onComplete([figure] {
      Play(figure, "idle", true);
    });
  };
  co_await engine::waitSeconds(0.3);
  Colour(OuterBG, kDimmed);
  co_await engine::waitSeconds(0.3);
  Alpha(IntroText, 1, 0.3f);
  co_await engine::waitSeconds(0.6);
  walkIn(P1_Object, kP1Y);
  Alpha(P1_Button, 1, kWalkIn);
  co_await engine::waitSeconds(0.6);
  Alpha(P1_Object, 1, 0.2f, Tweener::Style::PingPong);
  Alpha(P1_ButtonGlow, 1, 0.2f, Tweener::Style::PingPong);
  co_await engine::waitSeconds(0.8);
  Alpha(P1_Object, 0, 0.1f);
  Alpha(P1_ButtonGlow, 0, 0.1f);
  co_await engine::waitSeconds(0.2);
  walkIn(P2_Object, kP2Y);
  if (!isBotMode) Alpha(P2_Button, 1, kWalkIn);
  co_await engine::waitSeconds(0.6);
  if (!isBotMode) {
    Alpha(P2_Object, 1, 0.4f, Tweener::Style::Loop);
    Alpha(P2_ButtonGlow, 1, 0.4f, Tweener::Style::Loop);
    co_await engine::waitSeconds(0.8);
    Alpha(P2_Object, 0, 0.1f);
    Alpha(P2_ButtonGlow, 0, 0.1f);
    co_await engine::waitSeconds(0.6);
  }
  Alpha(TheHalteron, 1, 0.3f);
  co_await engine::waitSeconds(0.3);
  Alpha(IntroText, 0, 0.3f);
  co_await engine::waitSeconds(0.3);
  Colour(OuterBG, kWhite);
  GamesCommonEventHandler::Instance().TriggerIntermediateGOScreen();
}

// --- the round ---

void HTGameManager::StartTheGame(JVGamePlayMode /*mode*/) {
  // Must be cleared before the timer event. A timer of 0 s ends the match inside that call and
  // sets the flag, and clearing it afterwards would lose that end.
  ended_ = false;
  common::JVSoundManager::Instance().SetBackgroundMusicVolume(kMusicVolume);
  GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(GetGameSessionDuration());
  // A timer of 0 s has ended the match already: no count may open the buttons after its end.
  if (ended_) return;
  for (const Handle<GameObject>& button : {P1_Button, P2_Button}) Colour(button, kWhite);
  SetButtonsInput(true);
  StartCountDown();
}

void HTGameManager::StartCountDown() { CountDown = startRoutine(StartCountDownBehaviour(), "CountDown"); }

void HTGameManager::StartLooking() { Looking = startRoutine(StartLookingBehaviour(), "Looking"); }

engine::Routine HTGameManager::StartCountDownBehaviour() {
  // Each of the two routines stops the other as it begins, so a single one drives GameState at a
  // time.
  stopRoutine(Looking);
  Zap(false);
  // Set before the short wait below, so taps made while the wizard turns back to counting are
  // already steps.
  GameState = HTGameState::eCountDownStart;
  SetButtonsInput(true);
  if (WizardSoundRef) WizardSoundRef->StopSound();
  Play(TheHalteron, "look_to_count", false);
  co_await engine::waitSeconds(0.1);

  Play(TheHalteron, "count_idle", true);
  Play(P1_Object, "idle", true);
  Play(P2_Object, "idle", true);
  // ForwardStep puts the counter back to 0. The first count raises it to 1 and shows nothing; a
  // second count with no step in between makes it 2 and brings the hint. Against the bot, &&
  // leaves player 2's counter alone.
  if (++P1_NoTapCounter > 1) P1_ShowHint();
  if (!isBotMode && ++P2_NoTapCounter > 1) P2_ShowHint();
  float count = 1;
  Show(CountDownText, true);
  if (WizardSoundRef) WizardSoundRef->PlaySound();
  if (isBotMode && P2_Object)
    if (Handle<HTBotBehaviour> bot = P2_Object->getComponent<HTBotBehaviour>()) bot->StartBotBehaviour(GameDifficulty);

  // Without a wizard sound the round is treated as a sudden look, so the numbered branch below can
  // use WizardSoundRef without a test.
  const int group = WizardSoundRef ? WizardSoundRef->soundGroupID : HTWizardSound::kSuddenLook;
  if (group == HTWizardSound::kSuddenLook) {
    // A sudden look shows no numbers: the wizard turns after a random 0.5 to 1.0 s.
    co_await engine::waitSeconds(engine::Random::range(kSuddenLookEarliest, kSuddenLookLatest));
  } else {
    const float length = WizardSoundRef->PickSoundLength();
    Handle<engine::anim::Animator> animator =
        CountDownText ? CountDownText->getComponent<engine::anim::Animator>() : Handle<engine::anim::Animator>{};
    // Keeps the number animation in step with the clip: a clip of 1.5 s gives speed 2 and 0.5 s
    // for each number. The length test avoids a division by zero.
    if (animator && length > 0) animator->speed = 3 / length;
    // The clip is always cut into thirds, while the number of passes comes from the configuration.
    // With a countdown of 3 the count fills the clip; with 5 and a clip of 3 s it lasts 5 s. A
    // countdown of 0 goes straight to the flash.
    while (count <= float(GetCountdown())) {
      if (animator) animator->setTrigger("count");
      SetText(CountDownText, std::to_string(int(count)));
      co_await engine::waitSeconds(length / 3);
      SetText(CountDownText, kBlank);
      count += 1;
    }
  }
  // GameState still says countdown during the flash, so a tap in that 0.1 s is a step; catching
  // begins with StartLooking.
  co_await FlashAnimation();
  StartLooking();
}

engine::Routine HTGameManager::FlashAnimation() {
  Alpha(P1_Object, 0, 0);
  Alpha(P1_ButtonGlow, 0, 0);
  if (!isBotMode) {
    Alpha(P2_Object, 0, 0);
    Alpha(P2_ButtonGlow, 0, 0);
  }
  Alpha(Flash, kFlashAlpha, kFlashSeconds);
  Play(TheHalteron, "count_to_look", false);
  co_await engine::waitSeconds(kFlashSeconds);
  Show(HalteronSpriteText, true);
  Alpha(HalteronSpriteText, 1, 0);
  if (WizardSoundRef) WizardSoundRef->PlayHalteronSound();
  Alpha(Flash, 0, kFlashSeconds);
  Colour(Flash, kClear);
}

engine::Routine HTGameManager::StartLookingBehaviour() {
  stopRoutine(CountDown);
  GameState = HTGameState::eHalteron;
  // Cleared here and not at the end of the look, because CountAgain still needs to know who was
  // caught.
  isPenalized_P1 = isPenalized_P2 = false;
  Show(CountDownText, false);
  SetText(CountDownText, kBlank);
  Play(TheHalteron, "look_idle", true);
  co_await engine::waitSeconds(1);
  Show(HalteronSpriteText, false);
  Alpha(HalteronSpriteText, 0, 0);
  if (WizardSoundRef) WizardSoundRef->StopSound();
  co_await engine::waitSeconds(1);
  co_await engine::waitSeconds(0.5);
  // Comes 2.5 s into a look of 3 s. Closing the buttons stops only a person's taps; the bot calls
  // ButtonTap directly and has to be stopped by itself.
  StopBot();
  Show(ThunderBolt_P1, false);
  Show(ThunderBolt_P2, false);
  SetButtonsInput(false);
  co_await engine::waitSeconds(0.5);
  // When both were caught, ExtendLookBehaviour owns the restart, and counting from here as well
  // would start a second count.
  if (!StopCountdownInit) CountAgain();
}

void HTGameManager::ExtendLookBehaviour() {
  cancelInvoke("ExtendLookBehaviour");
  CountAgain();
  // If this stayed set, the next look would end without starting a count and the match would stand
  // still.
  StopCountdownInit = false;
}

void HTGameManager::CountAgain() {
  StartCountDown();
  // The flags are still those of the look that has just ended. The count puts "idle" on the same
  // track 0.1 s after it begins, which takes over from this animation.
  if (isPenalized_P1) Play(P1_Object, "caught_end", false);
  if (isPenalized_P2) Play(P2_Object, "caught_end", false);
}

// The handle is taken by value because the routine runs on after the call that started it has
// returned.
engine::Routine HTGameManager::ThunderBoltAnimation(Handle<GameObject> bolt, float duration) {
  Show(bolt, true);
  co_await engine::waitSeconds(duration);
  Play(TheHalteron, "look_idle", false);
  Show(bolt, false);
}

// The pulse has no end of its own; the player's next step fades it out.
void HTGameManager::P1_ShowHint() {
  Alpha(P1_Object, kHintAlpha, kP1HintSeconds, Tweener::Style::PingPong);
  Alpha(P1_ButtonGlow, kHintAlpha, kP1HintSeconds, Tweener::Style::PingPong);
}

void HTGameManager::P2_ShowHint() {
  if (isBotMode) return;
  Alpha(P2_Object, kHintAlpha, kP2HintSeconds, Tweener::Style::Loop);
  Alpha(P2_ButtonGlow, kHintAlpha, kP2HintSeconds, Tweener::Style::Loop);
}

// --- taps ---

void HTGameManager::ButtonTap(GameObject& tapped) {
  bool p1;
  // Buttons are told apart by name, not by identity, so the two names must differ: with equal ones
  // each tap would go to player 1.
  if (P1_Button && tapped.name() == P1_Button->name())
    p1 = true;
  else if (P2_Button && tapped.name() == P2_Button->name())
    p1 = false;
  else
    return;
  if (GameState == HTGameState::eCountDownStart) return ForwardStep(p1);
  // One catch per look: once penalized, a player's further taps do nothing until the next count.
  // In any other state a tap is ignored.
  if (GameState == HTGameState::eHalteron && !(p1 ? isPenalized_P1 : isPenalized_P2)) Caught(p1);
}

void HTGameManager::ForwardStep(bool p1) {
  if (p1 && !firstTimeMove()) {
    setFirstTimeMove(true);
    LogStepName("_xx_first_time_move");
  }
  const Handle<GameObject>& figure = p1 ? P1_Object : P2_Object;
  (p1 ? P1_NoTapCounter : P2_NoTapCounter) = 0;
  Alpha(figure, 0, kHintOff);
  Alpha(p1 ? P1_ButtonGlow : P2_ButtonGlow, 0, kHintOff);
  PlayThen(figure, "jump", "idle");
  ++(p1 ? TotalPlayerCorrectTap : TotalOpponentCorrectTap);
  // The target is measured from where the figure is at this moment, not from where an unfinished
  // step would end. With a distance of 10, a second tap at x 4 aims at 14, not at 20.
  if (figure)
    engine::anim::moveLocalX(figure->transform(), X(figure) + GetTapDistance(), p1 ? kP1Step : kP2Step);
  // The move has only just been started, so the test sees the position from before this step. A
  // figure that the step carries over the line is noticed at the next step of either player, or
  // compared by TimesUp.
  CheckForWin();
}

void HTGameManager::Caught(bool p1) {
  (p1 ? isPenalized_P1 : isPenalized_P2) = true;
  // True when this catch makes it both players. Nobody is left to catch, so the rest of the look
  // is dropped and the next count comes after kBothCaughtRestart. The buttons stay open meanwhile,
  // but both flags make ButtonTap ignore them.
  if (p1 ? isPenalized_P2 : isPenalized_P1) {
    StopCountdownInit = true;
    invoke("ExtendLookBehaviour", kBothCaughtRestart);
    // The look routine would have hidden this text, but it is stopped just below.
    Show(HalteronSpriteText, false);
    Alpha(HalteronSpriteText, 0, 0);
    stopRoutine(Looking);
  }
  if (p1 && !firstTimeCaught()) {
    setFirstTimeCaught(true);
    LogStepName("_xx_first_time_caught");
  }
  ++(p1 ? TotalPlayerWrongTap : TotalOpponentWrongTap);
  PlayThen(TheHalteron, "look_to_attack", "attack_loop");
  const Handle<GameObject>& figure = p1 ? P1_Object : P2_Object;
  Play(figure, "jump", false);
  startRoutine(ThunderBoltAnimation(p1 ? ThunderBolt_P1 : ThunderBolt_P2, p1 ? kP1Bolt : kP2Bolt), "ThunderBolt");
  Zap(true);
  if (figure) {
    const float target = X(figure) - GetPenaltyDistance();
    // The start line is the furthest back a catch can send a figure. With the line at 0 and a
    // penalty of 30, a figure at 50 goes to 20, and one at 20 goes to 0 with the duration meant
    // for that case.
    const bool toLine = target < kStartLineX;
    engine::anim::moveLocalX(figure->transform(), toLine ? kStartLineX : target, toLine ? kKnockBackToLine : kKnockBack)
        .onComplete([figure] { Play(figure, "caught_loop", true); });
  }
  if (!p1) StopBot();
}

// --- the end ---

void HTGameManager::CheckForWin() {
  // Standing exactly on kFinishX is not yet a win. Player 1 is tested first and takes the match if
  // both are beyond it.
  if (X(P1_Object) > kFinishX) {
    VictoryType = common::JVVictoryType::eGoalCompletion;
    GameFinish(HTPlayerType::ePlayer1);
  } else if (X(P2_Object) > kFinishX) {
    VictoryType = common::JVVictoryType::eGoalCompletion;
    GameFinish(HTPlayerType::ePlayer2);
  }
}

void HTGameManager::TimesUp() {
  // Without this test a late timer would overwrite the victory type of a match already won at the
  // line.
  if (ended_) return;
  VictoryType = common::JVVictoryType::eTimeout;
  const float p1 = X(P1_Object), p2 = X(P2_Object);
  // Equal positions give eNone, which GameFinish hands on as a draw.
  GameFinish(p1 > p2 ? HTPlayerType::ePlayer1 : p2 > p1 ? HTPlayerType::ePlayer2 : HTPlayerType::eNone);
}

// Judges by the line alone: a match decided on time with both figures short of it gives eNone
// here, though TimesUp named the one ahead.
HTPlayerType HTGameManager::GetWinner() const {
  if (X(P2_Object) > kFinishX) return HTPlayerType::ePlayer2;
  if (X(P1_Object) > kFinishX) return HTPlayerType::ePlayer1;
  return HTPlayerType::eNone;
}

float HTGameManager::GetAnimationLength(const GameObject& object) {
  Handle<engine::anim::Animator> animator = object.getComponent<engine::anim::Animator>();
  return animator ? animator->clipLength("FloatingNumberAnimation") : 1;
}

void HTGameManager::GameFinish(HTPlayerType winner) {
  if (ended_) return;
  ended_ = true;
  Zap(false);
  SetButtonsInput(false);
  if (WizardSoundRef) WizardSoundRef->StopSound();
  // Has to come before the final poses: a knock-back still under way would otherwise finish by
  // playing "caught_loop" over them.
  engine::anim::killAll();
  const int32_t played = NumberofTimesGamePlayed();
  if (winner == HTPlayerType::ePlayer1) {
    if (!firstimeWin) {
      firstimeWin = true;
      LogStepName("_xx_first_time_win");
    }
    Play(P1_Object, "victory_loop", true);
    Play(P2_Object, "loose_loop", true);
    if (played == 1) LogStep(4, "_first_game_won");
    if (played == 2) LogStep(7, "_second_game_won");
    if (played == 3) LogStep(10, "_third_game_won");
  } else if (winner == HTPlayerType::ePlayer2) {
    Play(P1_Object, "loose_loop", true);
    Play(P2_Object, "victory_loop", true);
    if (played == 1) LogStep(5, "_first_game_lost");
    if (played == 2) LogStep(8, "_second_game_lost");
    if (played == 3) LogStep(11, "_third_game_lost");
  }
  HideLabels();
  if (WizardSoundRef) WizardSoundRef->StopSound();
  stopRoutine(CountDown);
  stopRoutine(Looking);
  cancelInvoke("ExtendLookBehaviour");
  // GameState is not changed at the end, so a bot left running could still step or be caught after
  // the result.
  StopBot();
  common::HandOnTheEnd(winner == HTPlayerType::ePlayer1, winner == HTPlayerType::eNone, FillAndGetAnalyticsData());
}

common::GameAnalyticsData HTGameManager::FillAndGetAnalyticsData() {
  common::GameAnalyticsData data = vintor::JsonObject::make();
  // The two distance values are numbers of steps, not positions, and knock-backs are not taken off
  // them.
  data->set("self_distance_travelled", TotalPlayerCorrectTap);
  data->set("self_times_caught", TotalPlayerWrongTap);
  data->set("opp_distance_travelled", TotalOpponentCorrectTap);
  data->set("opp_times_caught", TotalOpponentWrongTap);
  data->set("opponent", static_cast<int32_t>(OpponentType));
  data->set("victory_method", static_cast<int32_t>(VictoryType));
  // Reading empties the counters, so the next match starts from 0 and a second call would report
  // zeros.
  TotalPlayerCorrectTap = TotalPlayerWrongTap = TotalOpponentCorrectTap = TotalOpponentWrongTap = 0;
  return data;
}

// --- pause and replay ---

void HTGameManager::OnPause() {
  SetButtonsInput(false);
  if (WizardSoundRef) WizardSoundRef->OnPause();
}

void HTGameManager::OnUnPause() {
  if (WizardSoundRef) WizardSoundRef->OnUnPause();
  SetButtonsInput(true);
}

void HTGameManager::OnRestartClicked() {
  // Moves are ended before the figures are put back; one still running would pull its figure away
  // from the start again.
  engine::anim::killAll();
  ResetFigures();
  HideLabels();
  if (WizardSoundRef) WizardSoundRef->StopSound();
  SetButtonsInput(false);
  StopBot();
  stopRoutine(CountDown);
  stopRoutine(Looking);
  cancelInvoke("ExtendLookBehaviour");
  // The pending ExtendLookBehaviour that would have cleared this flag was cancelled on the line
  // above.
  StopCountdownInit = false;
  // Goes through the whole intro again, so a replay counts as a further match and may draw a new
  // difficulty.
  Intro(isBotMode ? JVGamePlayMode::ePlayerVsBot : JVGamePlayMode::ePlayerVsPlayer);
}

}  // namespace jollivo::halteron
