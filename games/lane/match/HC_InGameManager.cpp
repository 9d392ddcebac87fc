/*
 * Runs a match from the loading of its scene to the result screens. Awake resets clock, sides and
 * panels; Start picks the way in, and ToStartGame lets one start routine run, once. The normal
 * routine counts down and starts UpdateGameTimer, whose ticks compare the crowns, open overtime
 * and start GameOverScreen; the first tutorial goes through ShowNextFTUE and eFTUEStep instead.
 * Cards leave through CallPlaceCardOnLane and come in through RPC_PlaceCardOnLane, which hands
 * them to one side. The profile's live, bot and tutorial flags steer most branches, and isGameOver
 * stops the clock.
 */
#include "games/lane/match/HC_InGameManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "framework/QBDebug.h"
#include "games/lane/core/Cards.h"
#include "games/lane/core/Config.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PhotonGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/GameOverScreens.h"
#include "games/lane/match/HC_DragDropHandScript.h"
#include "games/lane/match/HC_OverTimePopupScript.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/HC_VsScreen.h"
#include "games/lane/match/HC_WinLosePopupScript.h"
#include "games/lane/match/MatchScreens.h"
#include "games/lane/match/HC_SpawnManagerScript.h"
#include "games/lane/match/HC_SlotScript.h"
#include "games/lane/match/HC_MatchRoom.h"
#include "games/lane/match/HC_PauseScreenScript.h"
#include "games/lane/menu/HC_NoConnectionAlert.h"
#include "games/lane/match/MatchStubs.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::lane {

using engine::GameObject;
using engine::Handle;
using Hornclash::GameConfig;
using Hornclash::PlayerProfile;

namespace {

// Can be null; the match time, the overtime and the spawn wait then count as 0, and the mana boost
// is not announced.
std::shared_ptr<Hornclash::Config> Tuning() { return Hornclash::ConfigManager::GetConfig_1(); }

void Show(const Handle<GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

// A match entered by an invite is played as a normal one, even while the profile is still in
// tutorial mode.
bool TutorialMatch() { return PlayerProfile::isTutorailMode() && !MyGameManager::IsLoadedFromGameInvite(); }

// Blue goes first, and a side that is missing is skipped, so callers need no null tests.
void ForBoth(const Handle<HC_PlayerScript>& blue, const Handle<HC_PlayerScript>& red,
             const std::function<void(HC_PlayerScript&)>& act) {
  if (blue) act(*blue);
  if (red) act(*red);
}

}  // namespace

// Compares exact portrait pixel sizes, so a tall screen of another resolution, or the same one
// turned sideways, does not count.
bool HC_InGameManager::IsTallPhone() {
  const int w = engine::Application::screenWidth(), h = engine::Application::screenHeight();
  return (w == 1125 && h == 2436) || (w == 1242 && h == 2688) || (w == 828 && h == 1792);
}

// A screen half as wide as high gives 1. 720 by 1280 gives (0.5625 - 0.5) * 2.1 + 1, about 1.13;
// 1125 by 2436 gives about 0.92. The height must not be 0.
float HC_InGameManager::PanelScaleFor(int width, int height) {
  return (float(width) / float(height) - 0.5f) * 2.1f + 1;
}

void HC_InGameManager::Awake() {
  RegisterInstance();
  // invokeRepeating and cancelInvoke reach these methods by name, so the registration comes before
  // the first of those calls.
  registerOperation("UpdateGameTimer", &HC_InGameManager::UpdateGameTimer);
  registerOperation("UpdateRootHeight_ZoomIn", &HC_InGameManager::UpdateRootHeight_ZoomIn);
  registerOperation("UpdateRootHeight_ZoomOut", &HC_InGameManager::UpdateRootHeight_ZoomOut);
  const bool invited = MyGameManager::IsLoadedFromGameInvite();
  // An invited player may have too few cards for a match: a deck of seven or fewer, or no deck at
  // all, leads to these eight being given.
  if (invited && PlayerProfile::MyDeck().value_or(PlayerProfile::Names{}).size() <= 7)
    for (const char* id : {"CDID_1", "CDID_2", "CDID_3", "CDID_4", "CDID_6", "CDID_13", "CDID_5", "CDID_7"})
      Hornclash::HC_Util::GiveCardToPlayer(id);
  if (auto host = MyGameManager::Instance()) host->isComeingFromIngame = true;
  // The tower health bars stay hidden until UpdateRootHeight_ZoomOut has reached its final height.
  Show(m_TowerHealthContainer, false);
  Show(m_WinLose_OverLay, false);
  isGameOverScreenShowed = false;

  auto tuning = Tuning();
  iTimerValues = tuning ? tuning->GamePlayTime() : 0;
  isOverTimeActive = false;
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { Show(side.m_2xManaGen, false); });
  // The resting scale has to be taken before the first label update, because the pulse at 00:10 is
  // sized from it.
  if (lbl_GameTimer) timerScale = lbl_GameTimer->gameObject().transform().localScale();
  UpdateGameTimerLable();
  UpdatePlaterSize();

  PlayerProfile::round_Id = engine::Random::range(1, 9999);
  const std::string& type = PlayerProfile::round_type;
  const bool pvp = type == "vs_pvp_player" || type == "vs_pvp_bot";
  // Other round types are not logged as started.
  if (type == "vs_player" || type == "vs_bot" || pvp) {
    quenbrook::GameAnalyticsEventTracker::Round round;
    round.roundId = std::to_string(PlayerProfile::round_Id);
    round.roundMode = type;
    round.roundStartType = PlayerProfile::round_start_type;
    const bool bot = type == "vs_bot" || type == "vs_pvp_bot";
    // A bot round counts one adult and one bot, the others two adults and no bot.
    round.adultPlayers = bot ? 1 : 2;
    round.botPlayers = bot ? 1 : 0;
    round.levelFirstPlay = !pvp && PlayerProfile::isTutorailMode();
    // The clock's milliseconds are cut to whole seconds, so the stored moment has to be in seconds
    // of the day as well.
    if (pvp) round.loadingDelay = int(LocalTimeOfDayMillis() / 1000 - PlayerProfile::lTimeNeededStartPVPMatch);
    auto arena = PlayerProfile::CurrentAreana();
    round.level = arena ? arena->AreanaIndexName().value_or("") : "";
    round.roundNum = 1;
    quenbrook::GameAnalyticsEventTracker::Instance().LogRoundStarted(Hornclash::EventParameterMapping::APP_NAME, round, {});
  }
  // The clock stays hidden until CallToStartGame has said GO; an invited match shows it from the
  // start.
  Show(m_GameTimerBg, false);
  if (TutorialMatch()) {
    SetUpTutorial();
  } else {
    if (invited) Show(m_GameTimerBg, true);
    // Against a remote player or a bot, the opponent's crown row gets a half-turn, a new x and a
    // place 20 lower. SetUpTutorial does the same for its matches.
    if ((PlayerProfile::isLiveMode || PlayerProfile::isAIMode) && m_Opp_CrownBase) {
      auto& crowns = m_Opp_CrownBase->transform();
      const engine::Vector3 at = crowns.localPosition();
      crowns.setLocalPosition({kCrownRowX, at.y - 20, at.z});
      crowns.setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
    }
    if (PlayerScript) PlayerScript->isAI = false;
    // The live flag wins: with both flags set, the opponent is a person and not a bot.
    if (OpponentScript) OpponentScript->isAI = !PlayerProfile::isLiveMode && PlayerProfile::isAIMode;
    ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.isDeplayCard = true; });
  }
}


void HC_InGameManager::Start() {
  engine::Application::setTargetFrameRate(targetFrameRate);
  // The empty callback drops the result; what counts here is that the loading of each bull's
  // skeleton is started before cards are played.
  for (const auto& card : CardManager::GetAllBullCards())
    if (card && card->SkeletonData())
      startRoutine(CardManager::GetSkeletonDataFromResourceOrAssetBundle(*card->SkeletonData(), [](const auto&) {}));
  ++PlayerProfile::rounds_in_session;
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  if (auto host = MyGameManager::Instance()) host->StartMenuMusic();
  // The sides' displays stand still until the start routine sets this flag again, shortly before
  // the play begins.
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.isUpdateUI = false; });
  // Named before a start that logs the screen's opening at once.
  PlayerProfile::ui_type = "screen";
  PlayerProfile::ui_name = PlayerProfile::isLiveMode ? "scr_gameplay_online"
                           : PlayerProfile::isAIMode ? "scr_gameplay_computer"
                                                     : "scr_gameplay_friend";
  if (TutorialMatch()) {
    // The first tutorial starts from its own steps; the second goes straight to its countdown.
    if (PlayerProfile::iTutorailIndex() == 0)
      Show(m_PauseButton, true);
    else
      ToStartGame();
  } else if (PlayerProfile::isLiveMode) {
    // A live match takes the wide view at once instead of growing into it, as its countdown begins
    // straight away.
    if (uiRoot) uiRoot->setManualHeight(IsTallPhone() ? 1560 : 1400);
    ToStartGame();
  } else {
    invokeRepeating("UpdateRootHeight_ZoomIn", 1, kZoomPeriod);
    // With a VS screen set, ToStartGame is not called from here; the match waits while the view
    // widens.
    if (vsScreen)
      vsScreen->Show();
    else
      ToStartGame();
  }
}

void HC_InGameManager::Update() {
  // Checked each frame, so a rate changed elsewhere lasts no longer than until the next Update.
  if (engine::Application::targetFrameRate() != targetFrameRate) engine::Application::setTargetFrameRate(targetFrameRate);
  if (PlayerProfile::isLiveMode) ConnectionWatch();
}

// Looks for a room with one player left. If we are still connected and inside it, the opponent has
// gone; otherwise our own link is lost. No room, a second player, a quit through the pause, an
// open alert or the online result screen each end the check early.
void HC_InGameManager::ConnectionWatch() {
  const auto link = HC_MatchRoom::Watched();
  if (!link || link->players > 1 || PlayerProfile::isQuitByGamePause) return;
  if (m_NoConnectionAlert && m_NoConnectionAlert->gameObject().activeInHierarchy()) return;
  if (onlineGameOverScreen && onlineGameOverScreen->gameObject().activeInHierarchy()) return;
  if (link->connected && link->inRoom) {
    // This runs each frame, so the flag keeps the message from coming back once the player has
    // closed it.
    if (isOppDisconnected) return;
    isOppDisconnected = true;
    if (m_NoConnectionAlert)
      m_NoConnectionAlert->SetPopup("Disconnected", "Opponent disconnected from server!", "Ok", false, true, false);
    return;
  }
  ShowYouDisconnected();
}

// Freezes the match at time scale 0. While the alert is up, ConnectionWatch returns early and does
// not call this again.
void HC_InGameManager::ShowYouDisconnected() {
  isYouDisconnected = true;
  engine::Time::setTimeScale(0);
  if (m_NoConnectionAlert) m_NoConnectionAlert->SetPopup("Disconnected", "Disconnected from server!", "Ok", true, true, true);
}

void HC_InGameManager::ToStartGame() {
  // Several paths lead here; the first one wins, so a match cannot get two countdowns and two
  // clocks.
  if (started_) return;
  started_ = true;
  if (TutorialMatch() && PlayerProfile::iTutorailIndex() == 0)
    startRoutine(CallToStartFirstTutorial(), "CallToStartGame");
  else
    startRoutine(CallToStartGame(), "CallToStartGame");
}

// Starts the label eight times too large and transparent, then brings it to full view at normal
// size in 0.7 s. That fits inside the one-second step between numbers, so each is at rest before
// the next replaces it.
void HC_InGameManager::ReSetCountDown() {
  if (!lbl_CountDown) return;
  GameObject& label = lbl_CountDown->gameObject();
  label.transform().setLocalScale({8, 8, 1});
  lbl_CountDown->setAlpha(0);
  auto grow = engine::ui::ScaleTween::begin(label, 0.7f, {1, 1, 1});
  grow->method = engine::ease::Method::EaseIn;
  grow->ignoreTimeScale = false;
  engine::ui::AlphaTween::begin(label, 0.7f, 1)->ignoreTimeScale = false;
}

// The waits add up: 0.3 s, three numbers of 1 s, then 0.9 s and 0.5 s, so the clock's first tick
// comes about 4.7 s after the start. Mana already begins at GO, after 3.3 s.
engine::Routine HC_InGameManager::CallToStartGame() {
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME,
                                                             PlayerProfile::ui_type, PlayerProfile::ui_name, "");
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.InitAndStart(); });
  co_await engine::waitSeconds(0.3f);
  for (const char* count : {"3", "2", "1"}) {
    if (lbl_CountDown) {
      lbl_CountDown->gameObject().setActive(true);
      lbl_CountDown->setText(count);
    }
    ReSetCountDown();
    // The start sound sets in with the 1, a second ahead of GO.
    if (std::string(count) == "1")
      if (auto host = MyGameManager::Instance()) host->PlaySoundFX(host->StartTheGameSound, false);
    co_await engine::waitSeconds(1);
  }
  if (lbl_CountDown) lbl_CountDown->setText("GO!");
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.IncDefalutMana(); });
  ReSetCountDown();
  // The widening may still be running in a match against a bot or a friend. Left on, it would add
  // height while the zoom-out takes it away.
  cancelInvoke("UpdateRootHeight_ZoomIn");
  invokeRepeating("UpdateRootHeight_ZoomOut", 0, kZoomPeriod);
  co_await engine::waitSeconds(0.9f);
  if (lbl_CountDown) lbl_CountDown->gameObject().setActive(false);
  // A player still at tutorial index 0 comes through here by an invite; Awake has shown the clock
  // for that match already.
  if (!(PlayerProfile::isTutorailMode() && PlayerProfile::iTutorailIndex() == 0)) Show(m_GameTimerBg, true);
  co_await engine::waitSeconds(0.5f);
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.isUpdateUI = true; });
  countdownDone_ = true;
  StartTimer();
  if (TutorialMatch() && dragDropHandScript) {
    // The hand was built inactive and its routine runs on the hand itself, so it is switched on
    // first. The hint plays once, after a second's delay.
    dragDropHandScript->gameObject().setActive(true);
    dragDropHandScript->startRoutine(dragDropHandScript->PlayDragAndDropAnim(true, 1, false, -1), "PlayDragAndDropAnim");
  }
  // The pickups run on the match clock, so their schedule starts with it.
  if (spawnManager) spawnManager->StartSchedule();
}

void HC_InGameManager::SetUpTutorial() {
  if (m_Opp_CrownBase) {
    auto& crowns = m_Opp_CrownBase->transform();
    const engine::Vector3 at = crowns.localPosition();
    crowns.setLocalPosition({kCrownRowX, at.y - 20, at.z});
    crowns.setLocalRotation(engine::Quaternion::euler({0, 0, 180}));
  }
  if (PlayerScript) PlayerScript->isAI = false;
  if (OpponentScript) OpponentScript->isAI = true;
  // The resting places are noted before a routine moves the panels; the first tutorial starts and
  // ends its slides from these values.
  if (m_My_Container) myPanelRest_ = m_My_Container->transform().localPosition();
  if (m_Opp_Container) oppPanelRest_ = m_Opp_Container->transform().localPosition();
  if (PlayerProfile::iTutorailIndex() != 0) {
    ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.isDeplayCard = true; });
    return;
  }
  // Both sides stay switched off for a second, until ShowNextFTUE brings them back at step ONE.
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.gameObject().setActive(false); });
  startRoutine(ShowTutorialStartText(), "ShowTutorialStartText");
  for (const auto& crowns : {m_My_CrownBase, m_Opp_CrownBase})
    if (crowns) {
      // The crown rows wait at x = 200 and the flags transparent at four times their size; step
      // THIRD moves both into place.
      const engine::Vector3 at = crowns->transform().localPosition();
      crowns->transform().setLocalPosition({200, at.y, at.z});
    }
  for (const auto& flag : {m_Red_flag, m_Blue_flag})
    if (flag) {
      if (auto look = flag->getComponent<engine::ui::Widget>()) look->setAlpha(0);
      flag->transform().setLocalScale({4, 4, 1});
    }
  // ShowNextFTUE reads the step after its one-second wait, so the value at that moment decides
  // what it does.
  eFTUEStep = FTUE::ONE;
  startRoutine(ShowNextFTUE(), "ShowNextFTUE");
  PlayerProfile::LogFTUEStep(1);
  if (PlayerScript) PlayerScript->isDeplayCard = true;
  // The opponent plays no cards yet; HideUnLockLaneAnim lifts this later.
  if (OpponentScript) OpponentScript->isDeplayCard = false;
}

namespace {

void Slide(GameObject& object, float seconds, engine::Vector3 to) {
  auto move = engine::ui::PositionTween::begin(object, seconds, to);
  move->method = engine::ease::Method::EaseOut;
  move->ignoreTimeScale = false;
}

}  // namespace

// Shows four texts one after another. Counted from the start they appear at about 0, 2.3, 5.7 and
// 9.1 s, and the drag hint begins with the fourth. These waits are not tied to eFTUEStep, so a
// change here does not shift the match's own start.
engine::Routine HC_InGameManager::ShowTutorialStartText() {
  co_await engine::nextFrame();
  Show(m_Tutorial_1, true);
  co_await engine::waitSeconds(1.8f);
  Show(m_Tutorial_1, false);
  co_await engine::waitSeconds(0.5f);
  Show(m_Tutorial_2, true);
  co_await engine::waitSeconds(2.3f);
  Show(m_Tutorial_2, false);
  co_await engine::waitSeconds(1.1f);
  // The side was switched off by SetUpTutorial, and its routine is started only if it is active
  // again.
  if (OpponentScript && OpponentScript->gameObject().activeInHierarchy())
    OpponentScript->startRoutine(OpponentScript->ShowHealthOuterBg(), "ShowHealthOuterBg");
  Show(m_Tutorial_3, true);
  co_await engine::waitSeconds(2.3f);
  Show(m_Tutorial_3, false);
  co_await engine::waitSeconds(1.1f);
  Show(m_Tutorial_4, true);
  if (dragDropHandScript) {
    dragDropHandScript->gameObject().setActive(true);
    // Loops, so the hand goes on showing the move after the text has gone.
    dragDropHandScript->StartDragDropAnim(true, true, -1);
  }
  co_await engine::waitSeconds(2.3f);
  Show(m_Tutorial_4, false);
}

// One routine serves two steps. ONE wakes the sides and starts the match; that start routine sets
// THIRD and comes back here through FTUECallBack for the crowns and flags. With another step value
// it waits a second and does nothing.
engine::Routine HC_InGameManager::ShowNextFTUE() {
  co_await engine::waitSeconds(1);
  if (eFTUEStep == FTUE::ONE) {
    ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.gameObject().setActive(true); });
    // The player's panel waits below the screen and rises into its place at the start; the
    // opponent's stands in its usual place until the play starts.
    if (m_My_Container) m_My_Container->transform().setLocalPosition(myPanelRest_ - engine::Vector3{0, kPanelRise, 0});
    if (m_Opp_Container) m_Opp_Container->transform().setLocalPosition(oppPanelRest_);
    ToStartGame();
    PlayerProfile::LogFTUEStep(1);
  } else if (eFTUEStep == FTUE::THIRD) {
    // Brings in what SetUpTutorial had put aside: the crown rows slide to their usual x, and the
    // flags shrink to normal size while fading in.
    for (const auto& crowns : {m_My_CrownBase, m_Opp_CrownBase})
      if (crowns) {
        const engine::Vector3 at = crowns->transform().localPosition();
        Slide(*crowns, 1, {kCrownRowX, at.y, at.z});
      }
    for (const auto& flag : {m_Red_flag, m_Blue_flag})
      if (flag) {
        engine::ui::AlphaTween::begin(*flag, 0.5f, 1)->ignoreTimeScale = false;
        auto grow = engine::ui::ScaleTween::begin(*flag, 0.5f, {1, 1, 1});
        grow->method = engine::ease::Method::EaseOut;
        grow->ignoreTimeScale = false;
      }
    // A further call finds no matching branch, so the reveal plays once.
    eFTUEStep = FTUE::FINISHED;
    PlayerProfile::LogFTUEStep(4);
  }
}

void HC_InGameManager::FTUECallBack(bool) { startRoutine(ShowNextFTUE(), "ShowNextFTUE"); }

engine::Routine HC_InGameManager::ShowUnLockLaneAnim() { co_await engine::nextFrame(); }

// Lets the opponent start playing in the first tutorial. It goes on only while the opponent is
// still held back and both lock overlays are showing; the overlays are read here, not changed. The
// first card turn then comes 2.5 s after the call.
engine::Routine HC_InGameManager::HideUnLockLaneAnim() {
  co_await engine::waitSeconds(1);
  const auto showing = [](const Handle<GameObject>& lock) { return lock && lock->activeInHierarchy(); };
  if (!OpponentScript || OpponentScript->isDeplayCard || !showing(m_LaneLock_OverLay_Left) ||
      !showing(m_LaneLock_OverLay_Right))
    co_return;
  co_await engine::waitSeconds(1.5f);
  // The match can end, or the side can go, during the wait, so both are tested again.
  if (!OpponentScript || isGameOver) co_return;
  OpponentScript->isDeplayCard = true;
  OpponentScript->startRoutine(OpponentScript->PlayAITurn(2), "PlayAITurn");
}

void HC_InGameManager::HideOppHealthOuterBg() {
  if (OpponentScript && OpponentScript->gameObject().activeInHierarchy())
    OpponentScript->startRoutine(OpponentScript->HideHealthOuterBg(), "HideHealthOuterBg");
}

// The first tutorial's start: no countdown and no clock; the player's hand comes up, then the
// opponent's panel, and the steps go on.
engine::Routine HC_InGameManager::CallToStartFirstTutorial() {
  quenbrook::GameAnalyticsEventTracker::Instance().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME,
                                                             PlayerProfile::ui_type, PlayerProfile::ui_name, "");
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.InitAndStart(); });
  co_await engine::waitSeconds(1);
  // Mana starts a second in, together with the panel's rise, without a GO.
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.IncDefalutMana(); });
  if (m_My_Container) Slide(*m_My_Container, 1, myPanelRest_);
  startRoutine(ShowUnLockLaneAnim(), "ShowUnLockLaneAnim");
  invokeRepeating("UpdateRootHeight_ZoomOut", 0, kZoomPeriod);
  co_await engine::waitSeconds(0.9f);
  if (lbl_CountDown) lbl_CountDown->gameObject().setActive(false);
  co_await engine::waitSeconds(0.5f);
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.isUpdateUI = true; });
  // Must be set before FTUECallBack below, or ShowNextFTUE would not bring in the crowns and
  // flags.
  eFTUEStep = FTUE::THIRD;
  if (OpponentScript) {
    OpponentScript->gameObject().setActive(true);
    OpponentScript->startRoutine(OpponentScript->ShowHealthArrow(), "ShowHealthArrow");
    // The panel, turned to face the field, slides out toward the screen's top edge until its
    // background, set field-ward for this tutorial, rests where it rests in every other match:
    // flush with that edge, the avatar clear of the towers below it.
    constexpr float slide = HC_PlayerScript::kOpponentBgYFirstTutorial - HC_PlayerScript::kOpponentBgY;
    if (m_Opp_Container) Slide(*m_Opp_Container, 1, oppPanelRest_ + engine::Vector3{0, slide, 0});
    if (OpponentScript->lbl_HealthCount) OpponentScript->lbl_HealthCount->setText("100%");
  }
  countdownDone_ = true;
  FTUECallBack(true);
}

// The first tick has no delay, so the full time is on show for a second before it drops.
void HC_InGameManager::StartTimer() { invokeRepeating("UpdateGameTimer", 0, 1); }

// Writes the time as minutes and seconds, so 125 reads 02:05, and starts or stops the last
// seconds' alarm.
void HC_InGameManager::UpdateGameTimerLable() {
  if (!lbl_GameTimer) return;
  const int minutes = iTimerValues / 60, seconds = iTimerValues % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  lbl_GameTimer->setText(text);
  GameObject& label = lbl_GameTimer->gameObject();
  // Tests for exactly 10, which a countdown in steps of one meets once, so the pulse and the
  // buzzer start once. The label swings between 1.25 times its size and its resting size.
  if (minutes == 0 && seconds == 10) {
    label.transform().setLocalScale(timerScale * 1.25f);
    lbl_GameTimer->setColor({1, 0, 0, 1});
    isTimerRed = true;
    auto pulse = engine::ui::ScaleTween::begin(label, 0.5f, timerScale);
    pulse->style = engine::ui::Tweener::Style::PingPong;
    pulse->method = engine::ease::Method::EaseOut;
    pulse->ignoreTimeScale = false;
    if (auto host = MyGameManager::Instance()) host->PlayTimerBuzzer();
  }
  if (minutes == 0 && seconds == 0) {
    // The pulse would otherwise go on at 00:00 and leave the label at whatever size it had.
    if (auto pulse = label.getComponent<engine::ui::ScaleTween>()) pulse->setEnabled(false);
    label.transform().setLocalScale(timerScale);
  }
}

// One tick a second, judged by the crowns: B is blue's count and R is red's. Ticks at 0 and above
// play normal time or overtime, and the tick at -1 decides. With 3 s on the clock, the ticks see
// 3, 2, 1, 0 and then -1, so 00:00 stays up for a second.
void HC_InGameManager::UpdateGameTimer() {
  if (isGameOver) {
    cancelInvoke("UpdateGameTimer");
    return;
  }
  const int B = PlayerScript ? PlayerScript->iCrownCollectCount : 0;
  const int R = OpponentScript ? OpponentScript->iCrownCollectCount : 0;
  if (iTimerValues >= 0) {
    UpdateGameTimerLable();
    if (!isOverTimeActive) {
      // Three crowns between the sides end normal time early; 3 is odd, so one side is ahead. With
      // 2 for red and 1 for blue, blue loses.
      if (B + R == 3) StartGameOver(R > B, false);
      auto tuning = Tuning();
      // The test is for this time or less, so the flag is what keeps the message to a single
      // showing.
      if (!isManaBoosterActive && tuning && iTimerValues <= tuning->BoosterManaTime()) {
        ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.ShowBoosterManaMsg(); });
        isManaBoosterActive = true;
      }
    } else if (B != R) {
      // In overtime the first lead ends the match at once.
      StartGameOver(R > B, false);
    }
  } else if (B == R) {
    // The old repeat is cancelled before StartOvertime sets up its own; otherwise two would run
    // and the clock would lose two seconds at a time.
    cancelInvoke("UpdateGameTimer");
    if (!isOverTimeActive)
      StartOvertime();
    else
      StartGameOver(false, true);
  } else {
    StartGameOver(R > B, false);
  }
  // Also runs on the tick that opened overtime. If that set 60 and showed 01:00, the value is now
  // 59, and the next tick a second later shows 00:59.
  --iTimerValues;
}

// Reloads the clock for a second period, in which isOverTimeActive makes UpdateGameTimer end on
// any lead, and on a draw if the time runs out again.
void HC_InGameManager::StartOvertime() {
  isOverTimeActive = true;
  isManaBoosterActive = false;
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.ShowTimeOverManaMsg(); });
  auto tuning = Tuning();
  iTimerValues = tuning ? tuning->OverTime() : 0;
  UpdateGameTimerLable();
  if (overTimePopup) overTimePopup->startRoutine(overTimePopup->Show(), "Show");
  if (lbl_GameTimer) {
    // Normal time leaves the label red, so it goes back to white and to its resting size for the
    // new count.
    if (auto pulse = lbl_GameTimer->gameObject().getComponent<engine::ui::ScaleTween>()) pulse->setEnabled(false);
    lbl_GameTimer->gameObject().transform().setLocalScale(timerScale);
    lbl_GameTimer->setColor(engine::Color::white());
    isTimerRed = false;
  }
  // Starts a second later because the full overtime was just written to the label.
  invokeRepeating("UpdateGameTimer", 1, 1);
}

void HC_InGameManager::StartGameOver(bool isBlueLose, bool isDraw) {
  startRoutine(GameOverScreen(isBlueLose, isDraw), "GameOverScreen");
}

// Puts a popup at the given anchor, or on the manager's own object when there is none, with the
// result as seen by one side.
void HC_InGameManager::PutUpPopup(bool isBlue, int code, const Handle<GameObject>& anchor) {
  Handle<HC_WinLosePopupScript> popup = BuildWinLosePopup(anchor ? *anchor : gameObject());
  popup->SetPopup(isBlue ? PlayerScript : OpponentScript, code, -1);
  resultPopups.push_back(popup);
}

// Takes the match from the last crown or tick to the results in timed steps: report the result,
// put up the popups, then open the end screen that fits the mode. isBlueLose tells nothing in a
// draw, so the draw is tested first wherever a tie can be shown.
engine::Routine HC_InGameManager::GameOverScreen(bool isBlueLose, bool isDraw) {
  // Read before the waits, so a profile that moves on meanwhile does not change which popup and
  // screen this match gets.
  const bool tutorial = PlayerProfile::isTutorailMode();
  const int tutorialIndex = PlayerProfile::iTutorailIndex();
  Show(m_PauseButton, false);
  co_await engine::waitSeconds(0.7f);
  auto host = MyGameManager::Instance();
  if (host) host->StopeTimerBuzzer();
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.HidePlayerInfo(); });
  // isGameOver is set 1.7 s into this routine, so the clock can start it again one second in. The
  // later run finds the flag set at 0.7 s and stops here, which keeps the result from being
  // reported twice.
  if (isGameOverScreenShowed) {
    ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.HideInMatchObjects(); });
    co_return;
  }
  isGameOverScreenShowed = true;
  HC_MatchEndAPI::Instance().SendMatchEndResults(isBlueLose, isDraw, false, [](bool) {
    // Nothing of the match waits on the backend's answer.
  });
  if (host) host->StopAllSoundFX();
  co_await engine::waitSeconds(1);
  // A pause screen or an alert can still be open at the end and would lie over the results.
  Show(m_PauseScreen, false);
  if (auto pause = m_PauseScreen ? m_PauseScreen->getComponent<HC_PauseScreenScript>() : Handle<HC_PauseScreenScript>();
      pause && pause->pvpPauseScreen)
    pause->pvpPauseScreen->gameObject().setActive(false);
  if (m_NoConnectionAlert) m_NoConnectionAlert->gameObject().setActive(false);
  Show(m_WinLose_OverLay, true);
  // From here the next tick cancels the clock, and returning to the app no longer opens the pause
  // screen.
  isGameOver = true;
  const bool invited = MyGameManager::IsLoadedFromGameInvite();
  // True after a draw on time, because the deciding tick at -1 has also counted down once more.
  const bool timeUp = iTimerValues <= 0;
  if (tutorial && tutorialIndex <= 1 && !invited) {
    // The first tutorial shows a win whatever the result; the second shows what really happened.
    const int code = tutorialIndex == 0 ? GameConfig::WIN
                     : isDraw           ? GameConfig::TIE
                     : isBlueLose       ? GameConfig::LOSE
                                        : GameConfig::WIN;
    PutUpPopup(true, code, WinLose_Center_Widget);
  } else if (PlayerProfile::isAIMode && !PlayerProfile::isLiveMode) {
    // Against a bot there is one popup, in the centre and from blue's view.
    PutUpPopup(true, timeUp && isDraw ? GameConfig::TIE : isBlueLose ? GameConfig::LOSE : GameConfig::WIN,
               WinLose_Center_Widget);
  } else if (timeUp && isDraw) {
    // Otherwise each side gets its own, blue's at the bottom and red's at the top, with opposite
    // codes unless it is a tie.
    PutUpPopup(true, GameConfig::TIE, WinLose_Bottom_Widget);
    PutUpPopup(false, GameConfig::TIE, WinLose_Top_Widget);
  } else {
    PutUpPopup(true, isBlueLose ? GameConfig::LOSE : GameConfig::WIN, WinLose_Bottom_Widget);
    PutUpPopup(false, isBlueLose ? GameConfig::WIN : GameConfig::LOSE, WinLose_Top_Widget);
  }
  co_await engine::waitSeconds(1);
  // The order of these tests matters, since the flags can be set together: live comes before
  // tutorial, and tutorial before bot. The tutorial's screen also covers index 2, although the
  // popup above treats that match as a normal one.
  if (gameOverScreens) {
    if (PlayerProfile::isLiveMode) {
      Show(m_WinLose_OverLay, false);
      gameOverScreens->ShowGameOverScreen("HC_PvP_GameOverScript", isBlueLose, isDraw);
      if (onlineGameOverScreen) {
        onlineGameOverScreen->gameObject().setActive(true);
        startRoutine(onlineGameOverScreen->ShowGameOverScreen(isBlueLose, PlayerScript, OpponentScript, isDraw),
                     "ShowGameOverScreen");
      }
    } else if (tutorial && tutorialIndex <= 2 && !invited) {
      gameOverScreens->ShowGameOverScreen("HC_TutorialGameOverScript", isBlueLose, isDraw);
      if (tutorialGameOverScreen) {
        // The index kept from the start of the routine, which names the match just played.
        tutorialGameOverScreen->iPlayedTutorial = tutorialIndex;
        tutorialGameOverScreen->gameObject().setActive(true);
        startRoutine(tutorialGameOverScreen->ShowGameOverScreen(PlayerScript), "ShowGameOverScreen");
      }
    } else if (PlayerProfile::isAIMode) {
      gameOverScreens->ShowGameOverScreen("HC_BotGameOverScript", isBlueLose, isDraw);
      if (botGameOverScreen) {
        botGameOverScreen->gameObject().setActive(true);
        startRoutine(botGameOverScreen->ShowGameOverScreen(isBlueLose, PlayerScript, isDraw), "ShowGameOverScreen");
      }
    } else {
      gameOverScreens->ShowGameOverScreen("HC_GameOverScript", isBlueLose, isDraw);
      if (localGameOverScreen) {
        localGameOverScreen->gameObject().setActive(true);
        startRoutine(localGameOverScreen->ShowGameOverScreen(isBlueLose, PlayerScript, OpponentScript, isDraw),
                     "ShowGameOverScreen");
      }
    }
  }
  // The field is cleared last, once an end screen has been started above it.
  ForBoth(PlayerScript, OpponentScript, [](HC_PlayerScript& side) { side.HideInMatchObjects(); });
}

// Sends the card to the room instead of placing it. Our own card too reaches the field through
// RPC_PlaceCardOnLane, so without a room nothing happens.
void HC_InGameManager::CallPlaceCardOnLane(const std::string& sCardId, int iLaneId) {
  auto tuning = Tuning();
  // The moment to set off lies a short wait ahead, to leave the message time to arrive, and wraps
  // at midnight: a card played 500 ms before it with a wait of 1 s gets the stamp 500.
  const int64_t stamp =
      (LocalTimeOfDayMillis() + int64_t((tuning ? tuning->WaitingTimeToSpawnBull() : 0) * 1000)) % kDayMillis;
  if (room)
    room->RPC({"RPC_PlaceCardOnLane", stamp, room->localPlayerId, sCardId, iLaneId,
               PlayerScript ? PlayerScript->m_dragEndPositionY : 0});
}

void HC_InGameManager::RPC_PlaceCardOnLane(int64_t lTimeStamp, int sPID, const std::string& sCardId, int iLaneId,
                                           float dragEndPositionY) {
  // Without a room no card counts as ours, so each goes to the opponent's side.
  const bool own = room && sPID == room->localPlayerId;
  if (PlayerProfile::isLiveMode) {
    // Mirrored values are for the log alone. Adding a day before the remainder keeps the logged
    // time from going negative when the delay is below 0.
    char y[32];
    std::snprintf(y, sizeof y, "%.2f", double(own ? dragEndPositionY : Hornclash::MirrorDragY(dragEndPositionY)));
    vintor::QBDebug::Log(std::string("lane battle: ") + (own ? "our " : "the opponent's ") + sCardId + " comes on lane " +
                    std::to_string(own ? iLaneId : Hornclash::MirrorLane(iLaneId)) + " at y " + y + ", to set off at " +
                    std::to_string(own ? lTimeStamp : (lTimeStamp + PlayerProfile::lTimeDelay + kDayMillis) % kDayMillis));
  }
  if (own) {
    if (PlayerScript) PlayerScript->RPC_Revice_PlaceCardOnLane(lTimeStamp, false, sCardId, iLaneId, dragEndPositionY);
  } else if (OpponentScript) {
    // The opponent's stamp is moved to our clock by the measured delay, while lane and y are
    // passed on as they were sent.
    OpponentScript->RPC_Revice_PlaceCardOnLane(lTimeStamp + PlayerProfile::lTimeDelay, true, sCardId, iLaneId,
                                               dragEndPositionY);
  }
}

// A live match runs on behind the pause screen, since the other player cannot be stopped; the
// others are frozen at time scale 0.
void HC_InGameManager::PauseButtonOnTap(bool withSound) {
  auto host = MyGameManager::Instance();
  if (withSound && host) host->PlaySoundFX(host->ButtonTapSound, false);
  if (PlayerProfile::isLiveMode) {
    Show(m_PauseScreen, true);
    engine::Time::setTimeScale(1);
  } else {
    engine::Time::setTimeScale(0);
    Show(m_PauseScreen, true);
  }
}

// Leaving the app counts as quitting a live match that is not over: the quit is reported first,
// and then the room is left. In other modes nothing happens until the player returns.
void HC_InGameManager::OnApplicationPause(bool paused) {
  if (paused) {
    if (PlayerProfile::isLiveMode && !isGameOver) {
      HC_MatchEndAPI::Instance().SendMatchEndResults(false, false, true, [](bool) {
        // The quit is reported on the way out; nothing waits for its answer.
      });
      if (room) room->LeaveRoom();
    }
    return;
  }
  // No pause screen over the VS screen, after the end or at tutorial index 0.
  if ((vsScreen && vsScreen->gameObject().activeInHierarchy()) || isGameOver || PlayerProfile::iTutorailIndex() == 0)
    return;
  // The room was given up on the way out, so the player learns of the lost match instead of
  // getting a pause screen.
  if (PlayerProfile::isLiveMode) return ShowYouDisconnected();
  PauseButtonOnTap(false);
}

void HC_InGameManager::ReduceHealthBarFor(bool isForBlue, float fBy, int iLaneId) {
  const auto& side = isForBlue ? PlayerScript : OpponentScript;
  if (side) side->ReduceHealthBarBy(fBy, iLaneId);
}

// Fits both side panels to the screen, but only for factors between 0.9 and 1.1. At 720 by 1280
// the factor is about 1.13, so the panels keep their scale.
void HC_InGameManager::UpdatePlaterSize() {
  const float a = PanelScaleFor(engine::Application::screenWidth(), engine::Application::screenHeight());
  for (const auto& panel : {m_My_Container, m_Opp_Container}) {
    if (!panel) continue;
    if (0.9f < a && a < 1.1f) panel->transform().setLocalScale({a, a, 1});
    // Comes second because it overrides the fit: 1125 by 2436 gives 0.92, within the band, yet has
    // to end at 1.
    if (IsTallPhone()) panel->transform().setLocalScale({1, 1, 1});
  }
}

// Raises the root's height by one step per call and cancels itself at the goal. Setting the goal
// exactly takes back an overshoot by the last step.
void HC_InGameManager::UpdateRootHeight_ZoomIn() {
  if (!uiRoot) return cancelInvoke("UpdateRootHeight_ZoomIn");
  const int target = IsTallPhone() ? 1656 : 1400;
  if (uiRoot->manualHeight() >= target) {
    uiRoot->setManualHeight(target);
    cancelInvoke("UpdateRootHeight_ZoomIn");
  } else {
    // The step is cut to a whole number, so kZoomStep must be at least 1 or the height would never
    // move.
    uiRoot->setManualHeight(uiRoot->manualHeight() + int(kZoomStep));
  }
}

// The way back at the start of play, with the same steps downwards. Its goals lie below those of
// the zoom-in and of a live match's fixed height, so it has a way to go in both cases.
void HC_InGameManager::UpdateRootHeight_ZoomOut() {
  if (!uiRoot) return cancelInvoke("UpdateRootHeight_ZoomOut");
  const int target = IsTallPhone() ? 1536 : 1280;
  if (uiRoot->manualHeight() <= target) {
    uiRoot->setManualHeight(target);
    cancelInvoke("UpdateRootHeight_ZoomOut");
    // The health bars hidden by Awake appear only now that the view has stopped changing.
    Show(m_TowerHealthContainer, true);
  } else {
    uiRoot->setManualHeight(uiRoot->manualHeight() - int(kZoomStep));
  }
}

}  // namespace jollivo::lane
