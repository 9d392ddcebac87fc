/*
 * Runs a match as a chain of coroutines: a shuffle phase in which cups may be dragged, a half turn
 * of the panel, a guess phase, then the next shuffle. StartTheGame sets up the match and starts
 * the first shuffle, and from there the phases start one another. A second tap cuts the guess
 * short and brings the next round through a routine of its own. The handles shuffle, guess and
 * showtext keep what is running so that it can be stopped, while canDrag and the cups' tap flags
 * decide what fingers may do. Three points or the end of the time lead to ShowWinLose, which hands
 * on the result once.
 */
#include "games/mini/twinpeek/GameManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Actions.h"
#include "engine/math/Quaternion.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/twinpeek/Draggable.h"
#include "games/mini/twinpeek/TwinpeekBot.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::twinpeek {
namespace {

using common::GamesCommonEventHandler;

constexpr engine::Color kGreen{0, 1, 0, 1}, kYellow{1, 0.92f, 0.016f, 1}, kRed{1, 0, 0, 1};

void Show(const engine::Handle<engine::ui::Sprite>& image, bool shown) {
  if (image) image->gameObject().setActive(shown);
}

}  // namespace

void GameManager::Awake() {
  // Set in Awake because the cups read it in their Start.
  instance = engine::Handle<GameManager>(this);
  engine::Time::setTimeScale(1);
  P1_Score = P2_Score = 0;
  // invoke and cancelInvoke name these operations by text, so the strings must stay equal to those
  // in the phases and in HideHints.
  registerOperation("P1HelpShuffle", &GameManager::P1HelpShuffle);
  registerOperation("P2HelpShuffle", &GameManager::P2HelpShuffle);
  registerOperation("P1HelpGuess", &GameManager::P1HelpGuess);
  registerOperation("P2HelpGuess", &GameManager::P2HelpGuess);
}

void GameManager::OnDestroy() {
  // If a newer manager has already registered itself, destroying this one must not clear that
  // entry.
  if (instance.get() == this) instance = {};
}

void GameManager::OnEnable() { hub_.Add(*this); }

void GameManager::OnDisable() { hub_.Remove(); }

void GameManager::Start() {
  GamesCommonEventHandler::Instance().TriggerShowOpponentSelectionScreenEvent(true, OverlayCanvas);
  TPConfigManager::Instance().LoadGameDetailsFromFile();
  winner = -1;
  for (const auto* hint : {&P1_HelpShuffle, &P2_HelpShuffle, &P1_HelpGuess, &P2_HelpGuess}) Show(*hint, false);
  for (bool p1 : {true, false}) {
    for (int i = 0; i < 3; ++i) {
      // The index in the row is the starting slot. Later swaps change only CupID, and the Init
      // copy is what a restart puts the cups back to.
      const engine::Handle<Draggable>& cup = Row(p1)[static_cast<std::size_t>(i)];
      if (!cup) continue;
      (p1 ? P1_CupPos : P2_CupPos)[static_cast<std::size_t>(i)] = cup->Anchored();
      (p1 ? P1_InitCupPos : P2_InitCupPos)[static_cast<std::size_t>(i)] = cup->Anchored();
      cup->CupID = i;
      cup->isP1 = p1;
    }
  }
}

std::string GameManager::Product() const { return quenbrook::GameLoader::GameName(); }

const char* GameManager::LevelKey(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Hard: return "hrd_bot";
    case Difficulty::Medium: return "med_bot";
    default: return "esy_bot";
  }
}

const TPBotDetail* GameManager::GetCurrentSelectedBotDetail() const {
  return TPConfigManager::Instance().GameConfigDetail.Find(LevelKey(GameDifficulty));
}

void GameManager::StartTheGame(common::JVGamePlayMode gamePlayMode) {
  GamesCommonEventHandler::Instance().TriggerStartTheSessionTimerEvent(kSessionSeconds);
  MasterCupMoved = false;
  gameBegin = true;
  GameState = State::Shuffle;
  isBotMode = gamePlayMode == common::JVGamePlayMode::ePlayerVsBot;
  ended_ = false;
  winner = -1;
  const int32_t played = NumberofTimesGamePlayed();
  // played is the count before this match: 0 and 1 give kFirstMatchesDuration, 2 and above
  // kLaterDuration.
  Duration = played <= 1 ? kFirstMatchesDuration : kLaterDuration;
  if (isBotMode) {
    DisableCups(2);
    // The bot stays easy for the first kEasyMatches matches; after that the level is drawn anew
    // for each match.
    GameDifficulty = played < kEasyMatches ? Difficulty::Easy : static_cast<Difficulty>(engine::Random::range(0, 3));
    if (Bot) Bot->InitializeBot(static_cast<int>(GameDifficulty));
  }
  SetNumberofTimesGamePlayed(played + 1);
  if (RotatingPanel) RotatingPanel->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 0}));
  StartShuffle(static_cast<float>(Duration));
  for (bool p1 : {true, false}) ShowStar(p1, {});
}

void GameManager::StartShuffle(float duration) { shuffle = startRoutine(BeginShuffle(duration), "Shuffle"); }

void GameManager::StartGuess(float duration) { guess = startRoutine(Guess(duration), "Guess"); }

void GameManager::StopPhases() {
  stopRoutine(shuffle);
  stopRoutine(showtext);
  stopRoutine(guess);
}

// BeginShuffle clears the flag again before it starts the bot's next shuffle.
void GameManager::StopBot() {
  StopBotShuffle = true;
  stopRoutine(botShuffle);
}

void GameManager::RotatePanel(float degrees, float seconds) {
  if (RotatingPanel) engine::anim::rotateLocal(RotatingPanel->transform(), {0, 0, degrees}, seconds);
}

engine::Routine GameManager::BeginShuffle(float duration) {
  GameState = State::Shuffle;
  MasterCupMoved = false;
  DisableCups(0);
  stopRoutine(guess);
  // StartTheGame has already set the panel upright, so only later rounds turn it back and wait for
  // that.
  if (gameBegin) {
    gameBegin = false;
  } else {
    RotatePanel(0, kHalfTurn);
    co_await engine::waitSeconds(kAfterTurnBack);
  }
  // The two rows show their hearts side by side with this routine. It waits by the clock, not for
  // their end, so a change to kHeartShow or kHeartSlide also concerns kAfterHearts.
  startRoutine(ShowCups(true), "ShowCups");
  startRoutine(ShowCups(false), "ShowCups");
  co_await engine::waitSeconds(kAfterHearts);
  ShowText("SHUFFLE");
  co_await engine::waitSeconds(kAfterBanner);
  if (isBotMode) {
    StopBotShuffle = false;
    for (const auto& cup : P1_Cups) {
      if (!cup) continue;
      cup->isDragged = false;
      cup->catchesPointer = false;
    }
    if (Bot) botShuffle = startRoutine(Bot->Shuffle(), "BotShuffle");
  }
  invoke("P1HelpShuffle", kHintDelay);
  if (!isBotMode) invoke("P2HelpShuffle", kHintDelay);
  Show(P1_Image, false);
  Show(P2_Image, false);
  FillBar(0.1f);
  co_await engine::waitSeconds(kBeforeDrag);
  // Drags open as the bar starts to drain and stay open through the half turn, until Guess closes
  // them.
  canDrag = true;
  DrainBar(duration);
  co_await engine::waitSeconds(duration);
  disableHelpShuffle(0);
  RotatePanel(180, kHalfTurn);
  co_await engine::waitSeconds(kHalfTurn);
  // CountTap reads a count above 1 as both players having guessed, so each guess phase must start
  // from 0.
  TapCounter = 0;
  stopRoutine(showtext);
  StartGuess(static_cast<float>(Duration));
  GuessStop = false;
}

engine::Routine GameManager::ShowCups(bool isP1) {
  engine::Handle<Draggable> heartCup;
  for (const auto& cup : Row(isP1)) {
    if (!cup) continue;
    // The heart starts each round in slot 1, under whichever cup the swaps of the last round left
    // there.
    cup->isMasterCup = cup->CupID == 1;
    if (cup->isMasterCup) heartCup = cup;
  }
  (isP1 ? P1_MasterCup : P2_MasterCup) = heartCup;
  if (!heartCup) co_return;
  ShowHeartAt(isP1, *heartCup);
  // The height is read before the slide so that the cup can return to it. The handle is tested
  // again after the wait, as the cup may have been destroyed meanwhile.
  const float y = heartCup->Anchored().y;
  engine::anim::moveLocalY(heartCup->transform(), y - kLift, kHeartSlide);
  co_await engine::waitSeconds(kHeartShow);
  if (heartCup) engine::anim::moveLocalY(heartCup->transform(), y, kHeartSlide);
}

engine::Routine GameManager::Guess(float duration) {
  if (isBotMode) {
    StopBot();
    for (const auto& cup : P1_Cups)
      if (cup) cup->catchesPointer = true;
  }
  stopRoutine(shuffle);
  // A drag cut off by the end of the shuffle can leave a cup between slots. Once canDrag is off
  // OnDragEnd returns early, so the cup is sent home from here.
  for (bool p1 : {true, false})
    for (const auto& cup : Row(p1))
      if (cup && !cup->AtSlot()) cup->GlideToSlot(kGlideBeforeGuess);
  canDrag = false;
  GameState = State::Guess;
  ShowText("GUESS");
  FillBar(0.5f);
  co_await engine::waitSeconds(kGuessAfterBanner);
  invoke("P1HelpGuess", kHintDelay);
  if (isBotMode) {
    if (Bot) Bot->Guess();
  } else {
    invoke("P2HelpGuess", kHintDelay);
  }
  // In a bot match only row 1 takes taps from fingers; the bot's own guess was started just above.
  EnableCups(isBotMode ? 1 : 0);
  DrainBar(duration);
  // The two waits add up to duration. With 10 s and an early close of 1 s, taps would end at 9 s
  // and the round at 10 s.
  co_await engine::waitSeconds(duration - kTapsCloseEarly);
  DisableCups(0);
  disableHelpGuess(0);
  co_await engine::waitSeconds(kTapsCloseEarly);
  // Reached when fewer than two taps came. The second tap stops this routine and schedules the
  // next round itself.
  if (!GuessStop) {
    StartShuffle(static_cast<float>(Duration));
    stopRoutine(showtext);
  }
}

// 1 or 2 picks that player's row and 0 both: with 2, the pass for row 1 matches the test and is
// skipped. EnableCups reads its ID the same way.
void GameManager::DisableCups(int ID) {
  for (bool p1 : {true, false}) {
    if (ID == (p1 ? 2 : 1)) continue;
    for (const auto& cup : Row(p1)) {
      if (!cup) continue;
      cup->SetTapsEnabled(false);
      if (cup->TopImage) cup->TopImage->gameObject().setActive(false);
    }
  }
}

void GameManager::EnableCups(int ID) {
  for (bool p1 : {true, false}) {
    if (ID == (p1 ? 2 : 1)) continue;
    for (const auto& cup : Row(p1)) {
      if (!cup) continue;
      cup->SetTapsEnabled(true);
      // The question mark shows only if GameState is already Guess, so the state has to be set
      // before the cups are enabled.
      cup->SetTopImage(GameState);
      if (!p1 && !cup->AtSlot()) cup->GlideToSlot(kGlideBeforeGuess);
    }
  }
}

// Returns false and changes nothing once a side has three points or the time is up; the cup then
// skips its reveal. A tap that wins the match still returns true, so its reveal plays.
bool GameManager::CountTap(Draggable& cup, int PlayerID) {
  if (P1_Score > 2 || P2_Score > 2 || isTimeup) return false;
  const bool p1 = PlayerID == 1;
  ++TapCounter;
  // Locks the tapping player's row, which leaves each player one guess a round.
  DisableCups(PlayerID);
  cup.SetSize(kHeldSize);
  disableHelpGuess(PlayerID);
  // As a row locks after its tap, a second tap means both have guessed. The guess routine is
  // stopped so that it does not start a shuffle beside the one scheduled here.
  if (TapCounter > 1 && !isTimeup) {
    GuessStop = true;
    EmptyBar();
    stopRoutine(guess);
    stopRoutine(showtext);
    BannersOut();
    ScheduleNextRound(cup);
  }
  if (cup.isMasterCup) {
    PlaySound(Sound::CorrectTap);
    int32_t& score = p1 ? P1_Score : P2_Score;
    ++score;
    ShowHeartAt(p1, cup);
    ++(p1 ? TotalPlayerCorrectTap : TotalOpponentCorrectTap);
    // A player on 2 points who finds the heart reaches 3; both rows lock and the winner is set at
    // once.
    if (score > 2) {
      DisableCups(0);
      CheckForWin();
    }
  } else {
    PlaySound(Sound::WrongTap);
    ++(p1 ? TotalPlayerWrongTap : TotalOpponentWrongTap);
  }
  return true;
}

void GameManager::ScheduleNextRound(Draggable& cup) {
  startRoutine(LoadNextAfter(engine::Handle<Draggable>(&cup)), "LoadNext");
}

engine::Routine GameManager::LoadNextAfter(engine::Handle<Draggable>) {
  // Leaves time for the reveal before the panel turns.
  co_await engine::waitSeconds(kNextRoundDelay);
  TapCounter = 0;
  disableHelpGuess(0);
  EmptyBar();
  RotatePanel(0, kHalfTurn);
  co_await engine::waitSeconds(kHalfTurn);
  // Only this shuffle gets the special length; the guess after it runs for Duration again. The
  // panel is already back at 0, so the turn in BeginShuffle has nothing left to move.
  StartShuffle(kAfterTwoTapsDuration);
}

void GameManager::TimesUp() {
  isTimeup = true;
  DisableCups(0);
  StopPhases();
  CheckForWin();
}

// winner is -1 while open, 0 for a draw, else the player's number. On time, 2 to 1 gives 1 and 1
// to 1 gives 0. Several branches may call ShowWinLose in one pass, and its ended_ check lets only
// the first through.
void GameManager::CheckForWin() {
  if (isTimeup) {
    winner = P1_Score > P2_Score ? 1 : P1_Score < P2_Score ? 2 : 0;
    ShowWinLose();
  }
  if (P1_Score > 2) {
    winner = 1;
    ShowWinLose();
  }
  if (P2_Score > 2) {
    winner = 2;
    ShowWinLose();
  }
}

void GameManager::ShowWinLose() {
  if (ended_) return;
  ended_ = true;
  StopPhases();
  if (isBotMode) StopBot();
  if (TimerBar) {
    // Ends the drain and colour tweens first, which would otherwise keep working on the same bar.
    engine::anim::killByTarget(TimerBar->gameObject());
    engine::anim::scale(TimerBar->transform(), engine::Vector3{0, 1, 1}, 0.1f).setTarget(TimerBar->gameObject());
  }
  common::HandOnTheEnd(winner == 1, winner == 0, FillAndGetAnalyticsData());
}

common::GameAnalyticsData GameManager::FillAndGetAnalyticsData() {
  return common::TakeTapCounts(TotalPlayerCorrectTap, TotalPlayerWrongTap, TotalOpponentCorrectTap,
                               TotalOpponentWrongTap);
}

void GameManager::OnRestartClicked() {
  engine::Time::setTimeScale(1);
  disableHelpGuess(0);
  disableHelpShuffle(0);
  P1_Score = P2_Score = 0;
  isTimeup = false;
  if (RotatingPanel) RotatingPanel->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 0}));
  PutBannersBack();
  if (TimerBar) {
    TimerBar->setColor(kGreen);
    TimerBar->transform().setLocalScale({0, 1, 1});
  }
  StopPhases();
  stopRoutine(botShuffle);
  stopAllRoutines();
  // Must come before the cups are placed: SetAnchored ends only the cup's own glide, while a
  // reveal slide still running would move the cup away again.
  engine::anim::killAll();
  for (bool p1 : {true, false}) {
    for (int i = 0; i < 3; ++i) {
      const engine::Handle<Draggable>& cup = Row(p1)[static_cast<std::size_t>(i)];
      if (!cup) continue;
      cup->SetAnchored((p1 ? P1_InitCupPos : P2_InitCupPos)[static_cast<std::size_t>(i)]);
      if (cup->TopImage) cup->TopImage->gameObject().setActive(false);
      // The index has to go back together with the position, or the next glide would take the cup
      // to its old slot.
      cup->CupID = i;
      cup->isDragged = false;
    }
  }
  winner = -1;
}

void GameManager::UpdateParticpantAvatars() { common::ShowParticipantAvatars(mPlayerAvatar, mOpponentAvatar); }

void GameManager::Restart() { quenbrook::GameLoader::LoadScene(kSceneName); }

void GameManager::LoadScurrierRun() { quenbrook::GameLoader::UnloadGame(nullptr); }

void GameManager::PlaySound(Sound sound) {
  common::JVSoundManager& sounds = common::JVSoundManager::Instance();
  if (sound == Sound::CorrectTap)
    sounds.PlayAudioClip(sounds.mCorrectClip, false);
  else
    sounds.PlayAudioClip(sounds.mWrongClip, true);
}

// The cup's local x and y are copied straight into the heart's local position, which fits only
// while both are placed in the same space.
void GameManager::ShowHeartAt(bool p1, const Draggable& cup) {
  engine::Handle<engine::ui::Sprite> heart = HeartOf(p1);
  if (!heart) return;
  const engine::Vector3 at = heart->transform().localPosition();
  heart->transform().setLocalPosition({cup.Anchored().x, cup.Anchored().y, at.z});
  heart->gameObject().setActive(true);
}

// --- banners ---

void GameManager::ShowText(const std::string& message) { showtext = startRoutine(Banner(message), "ShowText"); }

// The text is taken by value because the coroutine goes on after the caller's string is gone.
engine::Routine GameManager::Banner(std::string message) {
  for (const auto* label : {&P1_Text, &P2_Text}) {
    if (!*label) continue;
    (*label)->setText(message);
    engine::anim::moveLocalX((*label)->transform(), 0, kBannerSlide);
  }
  // The banner outlasts Duration by one second; with a Duration of 8 it would start to leave after
  // 9 s.
  co_await engine::waitSeconds(static_cast<double>(Duration) + 1);
  BannersOut();
  co_await engine::waitSeconds(1);
}

void GameManager::BannersOut() {
  for (bool p1 : {true, false}) {
    engine::Handle<engine::ui::Label> label = p1 ? P1_Text : P2_Text;
    if (!label) continue;
    const float out = p1 ? kBannerAway : -kBannerAway;
    // Once out on one side, the label jumps to the other, so that it enters from the same side
    // each time. Player 1's leaves at kBannerAway and waits at -kBannerAway; player 2's is the
    // mirror of that.
    engine::anim::moveLocalX(label->transform(), out, kBannerSlide).onComplete([label, out] {
      if (!label) return;
      engine::Vector3 at = label->transform().localPosition();
      label->transform().setLocalPosition({-out, at.y, at.z});
    });
  }
}

void GameManager::PutBannersBack() {
  for (bool p1 : {true, false}) {
    engine::Handle<engine::ui::Label> label = p1 ? P1_Text : P2_Text;
    if (!label) continue;
    engine::Vector3 at = label->transform().localPosition();
    label->transform().setLocalPosition({p1 ? -kBannerAway : kBannerAway, at.y, at.z});
  }
}

// --- timer bar ---

void GameManager::FillBar(float seconds) {
  if (!TimerBar) return;
  // The bar's tweens carry its object as target, so this one call ends size and colour changes
  // together before new ones start.
  engine::anim::killByTarget(TimerBar->gameObject());
  TimerBar->setColor(kGreen);
  engine::anim::scale(TimerBar->transform(), engine::Vector3{1, 1, 1}, seconds).setTarget(TimerBar->gameObject());
}

void GameManager::DrainBar(float seconds) {
  if (!TimerBar) return;
  engine::Handle<engine::ui::Sprite> bar = TimerBar;
  engine::anim::killByTarget(bar->gameObject());
  engine::anim::scale(bar->transform(), engine::Vector3{0, 1, 1}, seconds).setTarget(bar->gameObject());
  // Green turns to yellow in one kColourStep and to red in the next, whatever the length of the
  // drain. The second tween needs the target too, or killByTarget would miss it.
  engine::anim::color(*bar, kYellow, kColourStep).setTarget(bar->gameObject()).onComplete([bar] {
    if (bar) engine::anim::color(*bar, kRed, kColourStep).setTarget(bar->gameObject());
  });
}

void GameManager::EmptyBar() {
  if (!TimerBar) return;
  engine::anim::killByTarget(TimerBar->gameObject());
  TimerBar->transform().setLocalScale({0, 1, 1});
}

// --- stars ---

void GameManager::ShowStar(bool isP1, engine::Vector3 position) {
  const int32_t score = isP1 ? P1_Score : P2_Score;
  const auto& stars = isP1 ? P1_Stars : P2_Stars;
  if (score == 0) {
    for (const auto& star : stars) {
      if (!star) continue;
      star->gameObject().setActive(false);
      star->setSize(0, 0);
    }
    return;
  }
  if (score < 1 || score > 3) return;
  // Score 1 lights star 0 and score 3 star 2; other scores have returned above.
  const std::size_t index = static_cast<std::size_t>(score - 1);
  engine::Handle<engine::ui::Sprite> star = stars[index];
  if (!star) return;
  const engine::Vector2 rest = (isP1 ? P1_Stars_Pos : P2_Stars_Pos)[index];
  star->gameObject().setActive(true);
  star->transform().setPosition(position);
  // The star grows where the heart was found, flies to its resting place and shrinks there. It
  // starts from a world position, but rest is local to its parent.
  engine::anim::size(*star, {float(kStarPop), float(kStarPop)}, kStarGrow).onComplete([star, rest] {
    if (!star) return;
    engine::anim::moveLocal(star->transform(), {rest.x, rest.y, 0}, kStarFly).onComplete([star] {
      if (star) engine::anim::size(*star, {float(kStarRest), float(kStarRest)}, kStarGrow);
    });
  });
}

// --- hints ---

void GameManager::LogStep(int step, const char* name) {
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(Product(), step, name, kFtueVersion, nullptr);
}

void GameManager::ShowHint(const engine::Handle<engine::ui::Sprite>& hint, const char* name) {
  // Drops a call still waiting under the same name, so the hint is not raised a second time.
  cancelInvoke(name);
  Show(hint, true);
}

void GameManager::P1HelpShuffle() {
  ShowHint(P1_HelpShuffle, "P1HelpShuffle");
  LogStep(1, "shuffle_cup_animation_shown");
}

void GameManager::P2HelpShuffle() { ShowHint(P2_HelpShuffle, "P2HelpShuffle"); }

void GameManager::P1HelpGuess() {
  ShowHint(P1_HelpGuess, "P1HelpGuess");
  LogStep(3, "guess_cup_animation_shown");
}

void GameManager::P2HelpGuess() { ShowHint(P2_HelpGuess, "P2HelpGuess"); }

// 0 stands for both players. The waiting call is cancelled as well as the image hidden, or a hint
// put away before its delay ran out would still appear. Only player 1's hints are logged as steps.
void GameManager::HideHints(int PlayerID, bool guessHints) {
  if (PlayerID == 0 || PlayerID == 1) {
    cancelInvoke(guessHints ? "P1HelpGuess" : "P1HelpShuffle");
    Show(guessHints ? P1_HelpGuess : P1_HelpShuffle, false);
    if (guessHints)
      LogStep(4, "guess_cup_animation_dismissed");
    else
      LogStep(2, "shuffle_cup_animation_dismissed");
  }
  if (PlayerID == 0 || PlayerID == 2) {
    cancelInvoke(guessHints ? "P2HelpGuess" : "P2HelpShuffle");
    Show(guessHints ? P2_HelpGuess : P2_HelpShuffle, false);
  }
}

void GameManager::disableHelpShuffle(int PlayerID) { HideHints(PlayerID, false); }

void GameManager::disableHelpGuess(int PlayerID) { HideHints(PlayerID, true); }

}  // namespace jollivo::twinpeek
