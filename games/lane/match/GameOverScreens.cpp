/*
 * Plays the end of a match as coroutines: a screen fills its labels, records the outcome in
 * `PlayerProfile`, sends the analytics events and leaves through a button that loads another
 * scene. The local and online screens share templates, run as `LayOut`, `BandsIn`, `PanelsIn` with
 * waits between, because a step starts from the positions the one before it left.
 * `PlayerProfile`'s static fields are the shared state: `round_result` has to be written before
 * `GameOver::LogRoundEnded` and `GameOver::KeepRoundAndStep` read it. The online screen also moves
 * the arena's trophies, and the tutorial screen fills a progress bar.
 */
#include "games/lane/match/GameOverScreens.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Tweener.h"
#include "games/lane/core/Entry.h"
#include "games/lane/core/HC_MatchEndAPI.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/core/MyGameManager.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/Progression.h"
#include "games/lane/match/HC_InGameManager.h"
#include "games/lane/match/HC_UnlockCard.h"
#include "games/lane/match/HC_PlayerScript.h"
#include "games/lane/match/HC_MatchRoom.h"
#include "games/lane/match/MatchStubs.h"
#include "games/lane/match/InGameScene.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"
#include "social/AvatarDisplay.h"

namespace jollivo::lane {

using engine::Handle;
using engine::Vector3;
using Hornclash::PlayerProfile;

namespace {

quenbrook::GameAnalyticsEventTracker& Tracker() { return quenbrook::GameAnalyticsEventTracker::Instance(); }

// Takes a pointer to member instead of a clip, so the clip is read from the manager only once the
// manager is known to exist; with no manager nothing plays.
void Sound(MyGameManager::Clip MyGameManager::*clip) {
  if (auto host = MyGameManager::Instance()) host->PlaySoundFX((*host).*clip, false);
}

// Without a current arena the labels keep the text they had; an arena that lacks a name writes an
// empty one.
void ArenaLabels(const Handle<engine::ui::Label>& index, const Handle<engine::ui::Label>& name) {
  auto arena = PlayerProfile::CurrentAreana();
  if (!arena) return;
  if (index) index->setText(arena->AreanaIndexName().value_or(""));
  if (name) name->setText(arena->Name().value_or(""));
}

// The name comes from the label the side showed during the match, so a side or label that is gone
// gives an empty name.
std::string NameOf(const Handle<HC_PlayerScript>& side) {
  return side && side->lbl_PlayerName ? side->lbl_PlayerName->text() : "";
}

// A move of `seconds` on the toolkit's ease-out curve, in game time.
void Slide(engine::GameObject& object, float seconds, Vector3 to) {
  auto move = engine::ui::PositionTween::begin(object, seconds, to);
  move->method = engine::ease::Method::EaseOut;
  move->ignoreTimeScale = false;
}

void Fade(engine::GameObject& object, float seconds, float alpha) {
  engine::ui::AlphaTween::begin(object, seconds, alpha)->ignoreTimeScale = false;
}

template <class W>
void SetAlpha(const Handle<W>& widget, float alpha) {
  if (!widget) return;
  // The alpha belongs to the `Widget` component on the same object, so a button is faded through
  // its game object. `template` is required because the type of `widget` depends on `W`.
  if (auto look = widget->gameObject().template getComponent<engine::ui::Widget>()) look->setAlpha(alpha);
}

// What the two-panel screens (local and online) share, over their like-named fields.
template <class Screen>
void FitBands(Screen& screen) {
  // Both bands take their width from the top anchor; the bottom anchor only supplies a height, in
  // `LayOut`.
  if (!screen.BgTopAnchor) return;
  for (const auto& band : {screen.BgTop, screen.BgBottom})
    if (band) band->setWidth(screen.BgTopAnchor->width());
}

// The first step: arena, the game counted, both sides' results, the bands faint and out of view,
// the panels at `redAt` and `blueAt` with their scales.
template <class Screen>
void LayOut(Screen& screen, MatchOutcome outcome, Vector3 redScale, Vector3 redAt, Vector3 blueScale, Vector3 blueAt) {
  // Has to run before a caller's first wait: it sets the start places and alphas that `BandsIn`
  // and `PanelsIn` animate away from.
  ArenaLabels(screen.lbl_ArenaIndex, screen.lbl_ArenaName);
  PlayerProfile::iGameCount(PlayerProfile::iGameCount() + 1);
  FitBands(screen);
  for (const auto& band : {screen.BgTop, screen.BgBottom})
    if (band) band->setAlpha(0.2f);
  SetAlpha(screen.m_MainMenuButton, 0);
  // `outcome` is seen from the blue side, so red gets the opposite: blue's Lost is shown beside
  // red's win.
  if (screen.lbl_BluePlayerStatus) screen.lbl_BluePlayerStatus->setText(ResultLabel(outcome));
  if (screen.lbl_RedPlayerStatus) screen.lbl_RedPlayerStatus->setText(ResultLabel(Opposite(outcome)));
  if (screen.BgTop && screen.BgTopAnchor) screen.BgTop->setHeight(screen.BgTopAnchor->height());
  if (screen.BgBottom && screen.BgBottomAnchor) screen.BgBottom->setHeight(screen.BgBottomAnchor->height());
  for (auto [panel, scale, at] : {std::tuple{screen.m_RedPlayerBase, redScale, redAt},
                                  std::tuple{screen.m_BluePlayerBase, blueScale, blueAt}})
    if (panel) {
      panel->transform().setLocalScale(scale);
      panel->transform().setLocalPosition(at);
    }
  // Parked 1000 units above and below their resting place at 0, where `BandsIn` picks them up.
  if (screen.BgTop) screen.BgTop->gameObject().transform().setLocalPosition({0, 1000, 0});
  if (screen.BgBottom) screen.BgBottom->gameObject().transform().setLocalPosition({0, -1000, 0});
}

// The bands slide in and brighten.
template <class Screen>
void BandsIn(Screen& screen) {
  // The bands run 30 units past their resting place, the top one from 1000 to -30; `PanelsIn` then
  // brings them back to 0 in 0.1 s, which gives a small bounce.
  if (screen.BgTop) Slide(screen.BgTop->gameObject(), 0.3f, {0, -30, 0});
  if (screen.BgBottom) Slide(screen.BgBottom->gameObject(), 0.3f, {0, 30, 0});
  for (const auto& band : {screen.BgTop, screen.BgBottom})
    if (band) Fade(band->gameObject(), 0.2f, 1);
}

// The overlay, the bands home, the panels in from the sides and the buttons fading in.
template <class Screen>
void PanelsIn(Screen& screen, std::initializer_list<Handle<engine::ui::Button>> buttons) {
  if (screen.m_OverLayBg) screen.m_OverLayBg->setActive(true);
  for (const auto& band : {screen.BgTop, screen.BgBottom})
    if (band) Slide(band->gameObject(), 0.1f, {0, 0, 0});
  // Only x goes to 0. The y is read back from the panel, so the height chosen in `LayOut`
  // survives: the local screen's red panel travels from (1200, 300) to (0, 300).
  for (const auto& panel : {screen.m_RedPlayerBase, screen.m_BluePlayerBase})
    if (panel) Slide(*panel, 0.5f, {0, panel->transform().localPosition().y, 0});
  for (const auto& button : buttons)
    if (button) Fade(button->gameObject(), 0.3f, 1);
}

// A tie takes the second branch and sounds like a win; a loss starts two clips together.
void ResultSound(MatchOutcome outcome) {
  if (outcome == MatchOutcome::Lost) {
    Sound(&MyGameManager::LossCheers);
    Sound(&MyGameManager::LossSound);
  } else {
    Sound(&MyGameManager::VectorySound);
  }
}

// Both players: the local one's rendered avatar, the opponent's sprite as its side showed it.
template <class Screen>
void ShowBothPlayers(Screen& screen, const Handle<HC_PlayerScript>& mine, const Handle<HC_PlayerScript>& theirs,
                     int height) {
  GameOver::ShowLocalAvatar(screen.texture_BluePlayeriCon, screen.m_BluePlayerIcon, height);
  // The opponent's picture is a named sprite copied from their side of the match, not a rendered
  // avatar. If that side or its icon is gone, the red icon stays as the scene has it.
  if (screen.m_RedPlayerIcon && theirs && theirs->m_PlayerIcon) {
    screen.m_RedPlayerIcon->setAlpha(1);
    if (auto sprite = theirs->m_PlayerIcon->template getComponent<engine::ui::Sprite>())
      screen.m_RedPlayerIcon->setSpriteName(sprite->spriteName());
    Hornclash::HC_Util::SetObjectBySizeHeight(height, screen.m_RedPlayerIcon->gameObject());
  }
  if (screen.lbl_BluePlayerName) screen.lbl_BluePlayerName->setText(NameOf(mine));
  if (screen.lbl_RedPlayerName) screen.lbl_RedPlayerName->setText(NameOf(theirs));
}

// A tie only raises its own counter: `updateLastMatchStatus` is called for a win or a loss, never
// for a tie.
void CountResult(MatchOutcome outcome) {
  if (outcome == MatchOutcome::Tie) {
    PlayerProfile::iTieCount(PlayerProfile::iTieCount() + 1);
  } else if (outcome == MatchOutcome::Lost) {
    PlayerProfile::iLostCount(PlayerProfile::iLostCount() + 1);
    PlayerProfile::updateLastMatchStatus(false);
  } else {
    PlayerProfile::iWinCount(PlayerProfile::iWinCount() + 1);
    PlayerProfile::updateLastMatchStatus(true);
  }
}

}  // namespace

namespace GameOver {

// Builds the event wholly from the profile, so the caller must have stored `round_result` first.
// For example "vs_pvp_bot" counts as both online and bot: one adult, one bot, and `levelFirstPlay`
// false even in tutorial mode.
void LogRoundEnded() {
  const std::string& type = PlayerProfile::round_type;
  const bool pvp = type == "vs_pvp_player" || type == "vs_pvp_bot";
  if (type != "vs_player" && type != "vs_bot" && !pvp) return;
  const bool bot = type == "vs_bot" || type == "vs_pvp_bot";
  quenbrook::GameAnalyticsEventTracker::Round round;
  round.roundId = std::to_string(PlayerProfile::round_Id);
  round.roundMode = type;
  round.roundStartType = PlayerProfile::round_start_type;
  round.adultPlayers = bot ? 1 : 2;
  round.botPlayers = bot ? 1 : 0;
  round.levelFirstPlay = !pvp && PlayerProfile::isTutorailMode();
  round.result = PlayerProfile::round_result;
  round.stars = PlayerProfile::round_star;
  auto arena = PlayerProfile::CurrentAreana();
  // The level is the arena's index name, or empty when there is no current arena.
  round.level = arena ? arena->AreanaIndexName().value_or("") : "";
  round.roundNum = 1;
  Tracker().LogRoundEnded(Hornclash::EventParameterMapping::APP_NAME, round, {});
}

void LogScreenOpen(MatchOutcome outcome) {
  // The type and name stay in the profile after the event, so they go on naming this screen until
  // something else overwrites them.
  PlayerProfile::ui_type = "screen";
  PlayerProfile::ui_name = outcome == MatchOutcome::Tie    ? "scr_game_end_tie"
                           : outcome == MatchOutcome::Lost ? "scr_game_end_defeat"
                                                           : "scr_game_end_victory";
  Tracker().LogUIOpen(Hornclash::EventParameterMapping::APP_NAME, PlayerProfile::ui_type, PlayerProfile::ui_name, "");
}

void ShowLocalAvatar(const Handle<engine::ui::TextureWidget>& picture, const Handle<engine::GameObject>& sprite,
                     int height) {
  // The sprite is hidden before the render is asked for, so it does not show beside the rendered
  // picture.
  if (sprite) sprite->setActive(false);
  if (!picture) return;
  picture->gameObject().setActive(true);
  picture->setAlpha(1);
  // The callback may run after this function has returned, when the reference `picture` could
  // dangle, so it captures its own copy of the handle and tests it again: the widget can be
  // destroyed while the render is on its way.
  Handle<engine::ui::TextureWidget> target = picture;
  quenbrook::AvatarDisplay::FetchAvatarRender(true, [target, height](std::shared_ptr<engine::Texture> rendered) {
    if (!target || !rendered) return;
    // Cropping comes before sizing, so that `height` applies to the trimmed picture and not to one
    // with empty margins.
    target->setTexture(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(rendered));
    Hornclash::HC_Util::SetObjectBySizeHeight(height, target->gameObject());
  });
}

void KeepRoundAndStep() {
  PlayerProfile::last_round_result(PlayerProfile::round_result);
  const int step = PlayerProfile::ftue_step_no;
  // Steps 7 and 10 match neither test, so once the step has moved on, a second call logs no
  // further step.
  if (step == 6 || step == 9) PlayerProfile::LogFTUEStep(step + 1);
}

void MainMenu(bool tapped) {
  KeepRoundAndStep();
  if (tapped) Sound(&MyGameManager::ButtonTapSound);
  // The time scale is global and outlives the scene, so a match that ended slowed or paused would
  // otherwise hand that speed to the menu.
  engine::Time::setTimeScale(1);
  quenbrook::GameLoader::LoadScene(kMainMenuSceneName);
}

}  // namespace GameOver

void HC_BotGameOverScript::Start() {
  if (m_MainMenuButton) m_MainMenuButton->onClick.add([this, alive = alive_.Watch()] {
    // The button keeps this callback and may outlive the screen, so the watch is asked before
    // `this` is touched. The other listeners here follow the same rule.
    if (!alive.Gone()) MainMenuButtonOnTap(true);
  });
}

// The handles are taken by value here and in the other routines: a coroutine goes on after its
// caller has moved on, and a reference parameter could dangle after the first wait.
engine::Routine HC_BotGameOverScript::ShowGameOverScreen(bool isBlueLose, Handle<HC_PlayerScript> PlayerScript,
                                                         bool isDraw) {
  PlayerProfile::iGameCount(PlayerProfile::iGameCount() + 1);
  co_await engine::nextFrame();
  ArenaLabels(lbl_ArenaIndex, lbl_ArenaName);
  const MatchOutcome outcome = OutcomeOf(isBlueLose, isDraw);
  CountResult(outcome);
  // Stored before `LogRoundEnded` below, which reads the result from the profile.
  PlayerProfile::round_result = RoundResult(outcome);
  if (lbl_BluePlayerStatus) lbl_BluePlayerStatus->setText(ResultLabel(outcome));
  // The opening is logged only when the given player is the blue side; a missing player logs
  // nothing.
  if (PlayerScript && PlayerScript->isBlueTeam) GameOver::LogScreenOpen(outcome);
  // Kept as designed: the bot's screen cheers whatever the result.
  Sound(&MyGameManager::VectorySound);
  GameOver::LogRoundEnded();
  GameOver::ShowLocalAvatar(texture_BluePlayeriCon, m_BluePlayerIcon, kAvatarHeight);
  if (lbl_BluePlayerName) lbl_BluePlayerName->setText(NameOf(PlayerScript));
}

void HC_BotGameOverScript::MainMenuButtonOnTap(bool tapped) { GameOver::MainMenu(tapped); }

void HC_GameOverScript::Start() {
  if (m_ContinueButton) m_ContinueButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) ReplayButtonOnTap();
  });
  if (m_MainMenuButton) m_MainMenuButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) MainMenuButtonOnTap(true);
  });
}

// Repeated each frame so that the bands follow the anchor when the layout changes width; their
// height stays as `LayOut` set it.
void HC_GameOverScript::Update() { FitBands(*this); }

// The waits add up to about 0.7 s: 0.1 before the bands move, 0.3 for their slide, 0.3 while the
// panels come in. The result is stored, sounded and logged after that, one frame later.
engine::Routine HC_GameOverScript::ShowGameOverScreen(bool isBlueLose, Handle<HC_PlayerScript> PlayerScript,
                                                      Handle<HC_PlayerScript> OpponentScript, bool isDraw) {
  const MatchOutcome outcome = OutcomeOf(isBlueLose, isDraw);
  // The second player sits across the phone: their panel reads from the other side.
  LayOut(*this, outcome, {-1.45f, -1.45f, 1}, {1200, 300, 0}, {1.45f, 1.45f, 1}, {-1200, -300, 0});
  // `LayOut` hides only the button that both two-panel screens have; this one is hidden here so
  // that `PanelsIn` can fade it in.
  SetAlpha(m_ContinueButton, 0);
  // A negative y alone mirrors the band top to bottom. The red panel is negative in both x and y,
  // which amounts to a half turn and leaves its text readable from across the phone.
  if (BgBottom) BgBottom->gameObject().transform().setLocalScale({1, -1, 1});
  if (PlayerScript && PlayerScript->isBlueTeam) GameOver::LogScreenOpen(outcome);
  co_await engine::waitSeconds(0.1f);
  BandsIn(*this);
  co_await engine::waitSeconds(0.3f);
  PanelsIn(*this, {m_MainMenuButton, m_ContinueButton});
  co_await engine::waitSeconds(0.3f);
  co_await engine::nextFrame();
  PlayerProfile::round_result = RoundResult(outcome);
  ResultSound(outcome);
  GameOver::LogRoundEnded();
  ShowBothPlayers(*this, PlayerScript, OpponentScript, kAvatarHeight);
}

void HC_GameOverScript::ReplayButtonOnTap() {
  GameOver::KeepRoundAndStep();
  // Both fields describe the round about to begin, so they are set before its scene loads;
  // `LogRoundEnded` reads them when that round ends.
  PlayerProfile::round_type = "vs_player";
  PlayerProfile::round_start_type = "continue";
  Sound(&MyGameManager::ButtonTapSound);
  engine::Time::setTimeScale(1);
  HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Local);
  quenbrook::GameLoader::LoadScene(kInGameSceneName);
}

void HC_GameOverScript::MainMenuButtonOnTap(bool tapped) { GameOver::MainMenu(tapped); }

void HC_PvP_GameOverScript::Start() {
  if (m_MainMenuButton) m_MainMenuButton->onClick.add([this, alive = alive_.Watch()] {
    if (!alive.Gone()) MainMenuButtonOnTap(true);
  });
}

void HC_PvP_GameOverScript::Update() { FitBands(*this); }

engine::Routine HC_PvP_GameOverScript::ShowGameOverScreen(bool isBlueLose, Handle<HC_PlayerScript> PlayerScript,
                                                          Handle<HC_PlayerScript> OpponentScript, bool isDraw) {
  const MatchOutcome outcome = OutcomeOf(isBlueLose, isDraw);
  // Both panels keep positive scales here, unlike on the local screen: a single player looks at
  // this phone, so neither side is turned.
  LayOut(*this, outcome, {1.2f, 1.2f, 1}, {1200, 210, 0}, {1.7f, 1.7f, 1}, {-1200, -350, 0});
  // The reward labels stay invisible until `TrophyAnimation` has written their text.
  for (const auto& reward : {lbl_Blue_TrophyRewardCount, lbl_Red_TrophyRewardCount})
    if (reward) reward->setAlpha(0);
  // Counted before the first wait, so leaving while the panels are still moving does not lose the
  // result.
  CountResult(outcome);
  co_await engine::waitSeconds(0.5f);
  BandsIn(*this);
  co_await engine::waitSeconds(0.3f);
  PanelsIn(*this, {m_MainMenuButton});
  co_await engine::waitSeconds(0.3f);
  co_await engine::nextFrame();
  engine::logError("CalculatingPoints");
  // Must come before `TrophyAnimation`, which shows the `iDiff_p` and the new trophy total left by
  // this call.
  CalculatingPoints(isBlueLose, isDraw);
  PlayerProfile::round_result = RoundResult(outcome);
  ResultSound(outcome);
  GameOver::LogRoundEnded();
  ShowBothPlayers(*this, PlayerScript, OpponentScript, kAvatarHeight);
  // Started as a routine of the screen itself and not awaited, so this one ends while the trophies
  // are still moving.
  startRoutine(TrophyAnimation(isDraw, isBlueLose, PlayerScript, OpponentScript), "TrophyAnimation");
}

// Applies the result to the arena's trophies. With 95 trophies, a pool of 100 and a win worth 10,
// the count goes to 105, is cut to 100, and `iDiff_p` becomes 5, the gain really received. A loss
// of 5 from 3 gives -2, which is raised to 0. Without an arena nothing changes.
void HC_PvP_GameOverScript::CalculatingPoints(bool isBlueLose, bool isDraw) {
  auto arena = PlayerProfile::CurrentAreana();
  if (!arena) return;
  if (isDraw || !isBlueLose) {
    const int32_t gain = isDraw ? arena->TrophyTie() : arena->TrophyWin();
    // Holds the old count for the moment; the subtraction after the cap turns it into the change.
    iDiff_p = arena->Trophy();
    arena->Trophy(arena->Trophy() + gain);
    if (arena->Trophy() > arena->TrophyPool()) arena->Trophy(arena->TrophyPool());
    iDiff_p = arena->Trophy() - iDiff_p;
    return;
  }
  // A loss does not write `iDiff_p`; the animation shows the arena's `TrophyLose` for it.
  arena->Trophy(arena->Trophy() - arena->TrophyLose());
  if (arena->Trophy() <= 0) arena->Trophy(0);
}

// Shows the counts both sides had in the match, fades in the changes, flies them onto the counts
// and then swaps in the new totals. The waits come to 1.4 s, and the last ones match or outlast
// the tweens they follow.
engine::Routine HC_PvP_GameOverScript::TrophyAnimation(bool isDraw, bool isBlueLose, Handle<HC_PlayerScript> PlayerScript,
                                                       Handle<HC_PlayerScript> OpponentScript) {
  co_await engine::nextFrame();
  auto arena = PlayerProfile::CurrentAreana();
  // Without an arena the three amounts are 0, so the labels still get a valid number.
  const int32_t tie = arena ? arena->TrophyTie() : 0, win = arena ? arena->TrophyWin() : 0,
                lose = arena ? arena->TrophyLose() : 0;
  const int32_t theirs = OpponentScript ? OpponentScript->iTrophyCount : 0;
  for (const auto& reward : {lbl_Blue_TrophyRewardCount, lbl_Red_TrophyRewardCount})
    if (reward) reward->setAlpha(0);
  if (lbl_Blue_TrophyCount) lbl_Blue_TrophyCount->setText(std::to_string(PlayerScript ? PlayerScript->iTrophyCount : 0));
  if (lbl_Red_TrophyCount) lbl_Red_TrophyCount->setText(std::to_string(theirs));
  co_await engine::waitSeconds(0.4f);
  const std::string mine = isDraw ? "+" + std::to_string(iDiff_p) : isBlueLose ? "-" + std::to_string(lose) : "+" + std::to_string(iDiff_p);
  // The opponent's change mirrors the local one: when blue loses, red shows the win amount. With a
  // win of 30 and a loss of 20, a blue defeat reads "-20" beside "+30".
  const std::string other = isDraw ? "+" + std::to_string(tie) : isBlueLose ? "+" + std::to_string(win) : "-" + std::to_string(lose);
  for (auto [reward, text] : {std::pair{lbl_Blue_TrophyRewardCount, mine}, std::pair{lbl_Red_TrophyRewardCount, other}})
    if (reward) {
      reward->setText(text);
      Fade(reward->gameObject(), 0.3f, 1);
    }
  co_await engine::waitSeconds(0.7f);
  // The target is the count's local position, so a reward lands on its count only if both are
  // placed in the same parent's space.
  for (auto [reward, count] : {std::pair{lbl_Blue_TrophyRewardCount, lbl_Blue_TrophyCount},
                               std::pair{lbl_Red_TrophyRewardCount, lbl_Red_TrophyCount}})
    if (reward && count)
      engine::ui::PositionTween::begin(reward->gameObject(), 0.3f, count->gameObject().transform().localPosition())
          ->ignoreTimeScale = false;
  co_await engine::waitSeconds(0.3f);
  for (const auto& reward : {lbl_Blue_TrophyRewardCount, lbl_Red_TrophyRewardCount})
    if (reward) Fade(reward->gameObject(), 0.2f, 0);
  // Blue's new total is read from the profile, which `CalculatingPoints` has already updated;
  // red's is worked out here from the match's count.
  if (lbl_Blue_TrophyCount) lbl_Blue_TrophyCount->setText(std::to_string(PlayerProfile::Trophy()));
  // With 12 trophies and a loss of 20 the opponent ends at 0, not -8.
  const int32_t after = isDraw ? theirs + tie : isBlueLose ? theirs + win : std::max(0, theirs - lose);
  if (lbl_Red_TrophyCount) lbl_Red_TrophyCount->setText(std::to_string(after));
  // On this screen the opening event comes last, once the trophies have settled.
  if (PlayerScript && PlayerScript->isBlueTeam) GameOver::LogScreenOpen(OutcomeOf(isBlueLose, isDraw));
}

void HC_PvP_GameOverScript::MainMenuButtonOnTap(bool tapped) {
  // The room is left before the scene changes; with no manager or no room the way to the menu is
  // the same.
  if (auto manager = HC_InGameManager::Instance(); manager && manager->room) manager->room->LeaveRoom();
  GameOver::MainMenu(tapped);
}

engine::Routine HC_TutorialGameOverScript::ShowGameOverScreen(Handle<HC_PlayerScript> PlayerScript) {
  if (m_VsBotButton && !wired_) {
    // The listener is added when the screen is shown, not in a `Start`, so the flag keeps a second
    // showing from adding another and running `MainMenu` twice for one tap.
    wired_ = true;
    // Kept as designed: the tutorial's one button leads home.
    m_VsBotButton->onClick.add([this, alive = alive_.Watch()] {
      if (!alive.Gone()) MainMenuButtonOnTap(true);
    });
  }
  ArenaLabels(lbl_ArenaIndex, lbl_ArenaName);
  // Counted before `UpdateTutorialProg`, which derives the bar's goal from this number.
  PlayerProfile::iGameCount(PlayerProfile::iGameCount() + 1);
  if (lbl_ButtonText && PlayerProfile::iGameCount() >= 2) lbl_ButtonText->setText("Home");
  if (m_TutorialCompleted) m_TutorialCompleted->setActive(false);
  UpdateTutorialProg();
  co_await engine::nextFrame();
  for (int i = 0; i < 2; ++i)
    engine::logInfo("lane battle tutorial over: tutorial mode " + std::to_string(PlayerProfile::isTutorailMode()) +
                    ", completed tutorial " + std::to_string(PlayerProfile::iTutorailIndex()));
  // The routine is given no outcome: a tutorial match is recorded and logged as a win.
  PlayerProfile::round_result = RoundResult(MatchOutcome::Won);
  Sound(&MyGameManager::VectorySound);
  GameOver::LogRoundEnded();
  GameOver::LogScreenOpen(MatchOutcome::Won);
  GameOver::ShowLocalAvatar(texture_BluePlayeriCon, m_BluePlayerIcon, kAvatarHeight);
  if (lbl_BluePlayerName) lbl_BluePlayerName->setText(NameOf(PlayerScript));
  if (unlockCard) {
    // The card is switched on first and then runs the popup as its own routine, not as one of this
    // screen.
    unlockCard->gameObject().setActive(true);
    unlockCard->startRoutine(unlockCard->showUnlockCard(iPlayedTutorial), "showUnlockCard");
  }
}

void HC_TutorialGameOverScript::MainMenuButtonOnTap(bool tapped) { GameOver::MainMenu(tapped); }

void HC_TutorialGameOverScript::VsBotButtonOnTap() {
  PlayerProfile::isAIMode = true;
  PlayerProfile::round_type = "vs_bot";
  PlayerProfile::round_start_type = "continue";
  Sound(&MyGameManager::ButtonTapSound);
  engine::Time::setTimeScale(1);
  HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo);
  quenbrook::GameLoader::LoadScene(kInGameSceneName);
}

// Empties the bar and sets its goal at half a bar per counted game: 0.5 after one, 1 after two.
// After three the goal is 1.5, but the bar still stops at full.
void HC_TutorialGameOverScript::UpdateTutorialProg() {
  if (spr_ProgressBarFiller) spr_ProgressBarFiller->setFillAmount(0);
  startRoutine(UpdateFillerBar(kFillStep, float(PlayerProfile::iGameCount()) * 0.5f), "UpdateFillerBar");
}

// Adds one step of 0.02 and starts itself again until the goal is reached, so a goal of 0.5 takes
// about 25 steps of 0.02 s, roughly half a second.
engine::Routine HC_TutorialGameOverScript::UpdateFillerBar(float fDelay, float fMaxFill) {
  co_await engine::waitSeconds(fDelay);
  // The bar may have gone during the wait; the chain then ends here.
  if (!spr_ProgressBarFiller) co_return;
  const float fill = spr_ProgressBarFiller->fillAmount() + kFillStep;
  spr_ProgressBarFiller->setFillAmount(fill);
  // Tested before the goal, so a full bar ends the filling even when `fMaxFill` is above 1.
  if (fill >= 1) {
    spr_ProgressBarFiller->setFillAmount(1);
    co_await engine::waitSeconds(1);
    if (m_TutorialProgressionContainer) Slide(*m_TutorialProgressionContainer, 0.5f, {1200, 0, 0});
    // Lasts as long as the slide, so the container is switched off only once it has moved aside.
    co_await engine::waitSeconds(0.5f);
    if (m_TutorialProgressionContainer) m_TutorialProgressionContainer->setActive(false);
    if (m_TutorialCompleted) {
      m_TutorialCompleted->setActive(true);
      // Placed off to the side before its slide begins, so the panel enters from the right.
      m_TutorialCompleted->transform().setLocalPosition({1200, 0, 0});
      Slide(*m_TutorialCompleted, 0.5f, {0, 0, 0});
    }
    co_await engine::waitSeconds(0.5f);
  } else if (fill < fMaxFill) {
    startRoutine(UpdateFillerBar(kFillStep, fMaxFill), "UpdateFillerBar");
  } else {
    // Repeated float additions can land slightly past the goal, so the bar is set to it exactly.
    spr_ProgressBarFiller->setFillAmount(fMaxFill);
  }
}

}  // namespace jollivo::lane
