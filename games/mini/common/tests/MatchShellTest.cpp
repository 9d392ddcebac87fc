// The match shell around the probe game, against the backend stand-in: one round from the
// opponent choice to the end overlay with its match report and analytics, replays, the pause
// menu, landscape games, and the loaded game's engine-UI check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/profile/PlayerProfile.h"
#include "engine/Audio.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/common/MatchReporting.h"
#include "games/mini/common/tests/MatchShellFixture.h"
#include "games/mini/common/tests/ProbeGame.h"
#include "ui/tests/game_overlays_support.h"

namespace jollivo::common::testing {
namespace {

using quenbrook::home::testing::LoadGame;

// Puts the probe game into the match shell and gives the tests short steps for entering, choosing
// an opponent and counting matches and sounds.
class Shell : public MatchShell {
 protected:
  // The probe's scene on a loaded game of that orientation, up to the start overlay.
  void Enter(const char* orientation, bool hasBot = true) {
    // The game is loaded before its scene is built, since the loaded orientation decides which
    // overlays are used.
    LoadGame(kCode, orientation);
    game = BuildProbeScene(hasBot);
    shell = game->getComponent<InstructionManager>();
    // One frame for the new scene to start and bring up the start overlay.
    engine.step(kFrame);
  }
  // Picks by the loaded game's orientation, so call it only after Enter; the end overlay follows
  // the same rule.
  quenbrook::home::GameStartDisplay& StartOverlay() {
    return quenbrook::GameLoader::IsLoadedGameLandscape() ? *popups->GameStartScreen_Landscape : *popups->GameStartScreen;
  }
  quenbrook::home::GameEndDisplay& EndOverlay() {
    return quenbrook::GameLoader::IsLoadedGameLandscape() ? *popups->GameEndScreen_Landscape : *popups->GameEndScreen;
  }
  // Picks the opponent and lets the countdown and the GO screen run.
  void Choose(bool bot) {
    Tap(bot ? StartOverlay().BotButton : StartOverlay().FriendButton);
    // 4.2 s covers the countdown and 1.5 s the GO screen. Tests that wait for the GO screen alone,
    // after a replay or a resume, run just the 1.5 s.
    Run(4.2 + 1.5);
  }
  size_t Started() const { return Ledger().size(); }
  size_t Played(const char* clip) const {
    size_t n = 0;
    for (const auto& played : engine::AudioSource::playLog()) n += played.clip.find(clip) != std::string::npos;
    return n;
  }

  Handle<ProbeGame> game;
  Handle<InstructionManager> shell;
};

// Follows a won round from start to report: particles and win sound first, the end overlay about
// three seconds later, then one result at the backend and the analytics in order.
TEST_F(Shell, OneRoundAgainstTheBotIsRegisteredStartedEndedAndLoggedInOrder) {
  Enter("p");
  ASSERT_TRUE(StartOverlay().gameObject().activeSelf()) << "the start overlay is up";
  EXPECT_FALSE(game->canvas->activeSelf()) << "over the game's own overlay objects";
  Choose(/*bot=*/true);
  ASSERT_EQ(game->rounds, std::vector<JVGamePlayMode>{JVGamePlayMode::ePlayerVsBot});
  EXPECT_EQ(shell->State(), JVGameState::eGameInGamePlayScreen);
  EXPECT_TRUE(game->canvas->activeSelf());
  EXPECT_TRUE(Pump([&] { return Started() == 1; })) << "the GO screen starts the backend match";
  EXPECT_TRUE(shell->CanEnableGamePlayControls());

  // The round duration of 10 expected in the analytics comes from this run.
  Run(10);
  game->Finish(true, false);
  // Reports a loss after the win; the overlay, the report and the analytics below must all still
  // say won.
  game->Finish(false, false);  // a second end of the same round (a time-up as the winner is decided)
  EXPECT_TRUE(shell->mWinParticles->gameObject().activeSelf()) << "the winner's particles first";
  EXPECT_EQ(Played("win"), 1u);
  EXPECT_FALSE(EndOverlay().gameObject().activeSelf());
  Run(3.1);
  EXPECT_FALSE(shell->mWinParticles->gameObject().activeSelf());
  ASSERT_TRUE(EndOverlay().gameObject().activeSelf());
  EXPECT_EQ(EndOverlay().CurrGameResult, quenbrook::home::GameResult::Win);

  ASSERT_TRUE(AwaitEnds(1));
  // Leaves time for a second report to arrive, so that the single end checked below means
  // something.
  Run(0.5);
  std::vector<Reported> ledger = Ledger();
  ASSERT_EQ(ledger.size(), 1u);
  ASSERT_EQ(ledger[0].ends.size(), 1u) << "one result per round";
  const api::EndMatchRequest& end = ledger[0].ends[0];
  EXPECT_EQ(end.gameid(), kCode);
  ASSERT_EQ(end.roundstats_size(), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "win"), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "score"), 1);
  EXPECT_EQ(IntStat(end.roundstats(0), "mode"), int(quenbrook::GameMode::Solo));

  EXPECT_EQ(Logged("_ui_open", "ui_name"),
            (std::vector<std::string>{"play_mode_selection_screen", "action_phase", "round_end"}));
  EXPECT_EQ(Logged("_round_starting", "round_start_type"), std::vector<std::string>{"new"});
  EXPECT_EQ(Logged("_round_starting", "round_mode"), std::vector<std::string>{"vs_bot"});
  EXPECT_EQ(Logged("_round_end", "round_result"), std::vector<std::string>{"won"});
  EXPECT_EQ(Logged("_round_end", InstructionManager::kRoundDurationKey), std::vector<std::string>{"10"});
  EXPECT_EQ(Logged("_round_end", "probe_moves"), std::vector<std::string>{"3"}) << "the game's own values travel on";
  EXPECT_EQ(Logged("cohortProbePlayed", "round_mode").size(), 1u) << "the game's cohort, after the round end";
  // The result is also kept as a stored parameter, apart from the logged event.
  EXPECT_EQ(JVAnalyticsEventManager::GetParameterValue("Probe", "last_round_result").asString(), "won");
}

// Plays a tie and then a lost replay, and compares the two reports: each round has its own match
// entry and its own round id.
TEST_F(Shell, TwoPlayersTieWithoutParticlesAndAReplayStartsAContinuedRoundUnderAFreshRound) {
  Enter("p");
  Choose(/*bot=*/false);
  ASSERT_EQ(game->rounds, std::vector<JVGamePlayMode>{JVGamePlayMode::ePlayerVsPlayer});
  // Both flags are set on purpose, to show that the tie flag is the one that decides.
  game->Finish(/*won=*/true, /*tie=*/true);
  EXPECT_FALSE(shell->mWinParticles->gameObject().activeSelf());
  EXPECT_EQ(Played("win"), 0u);
  ASSERT_TRUE(EndOverlay().gameObject().activeSelf()) << "a tie shows the end overlay at once";
  EXPECT_EQ(EndOverlay().CurrGameResult, quenbrook::home::GameResult::Tie);
  Run(1.2);
  Tap(EndOverlay().mReplayBtnWinLose);
  EXPECT_EQ(game->replays, 1);
  // No countdown on a replay, so the GO screen's time is enough.
  Run(1.5);
  ASSERT_EQ(game->rounds.size(), 2u) << "the GO screen of the replay starts the next round";
  game->Finish(false, false);
  ASSERT_TRUE(AwaitEnds(2));

  // Keep this copy alive: tie, loss and id below are references into it.
  std::vector<Reported> ledger = Ledger();
  ASSERT_EQ(ledger.size(), 2u);
  const api::RoundStats& tie = ledger[0].ends.at(0).roundstats(0);
  const api::RoundStats& loss = ledger[1].ends.at(0).roundstats(0);
  EXPECT_EQ(IntStat(tie, "tie"), 1) << "a tie whatever the win flag says";
  // IntStat gives -1 for a key that is absent, so the tied round carries no win entry at all.
  EXPECT_EQ(IntStat(tie, "win"), -1);
  EXPECT_EQ(IntStat(tie, "score"), 1);
  EXPECT_EQ(IntStat(tie, "mode"), int(quenbrook::GameMode::Local));
  EXPECT_EQ(IntStat(loss, "loss"), 1);
  const std::string& id = tie.roundid();  // a GUID in lower-case hex: 8-4-4-4-12
  // 32 hex digits and 4 dashes make 36. The count of four together with the four positions rules
  // out a dash anywhere else.
  EXPECT_TRUE(id.size() == 36 && id.find_first_not_of("0123456789abcdef-") == std::string::npos &&
              std::ranges::count(id, '-') == 4 && id[8] == '-' && id[13] == '-' && id[18] == '-' && id[23] == '-')
      << id;
  EXPECT_NE(tie.roundid(), loss.roundid());
  EXPECT_EQ(Logged("_round_starting", "round_start_type"), (std::vector<std::string>{"new", "continue"}));
  // Against a friend the second screen has another name than the action_phase logged against the
  // bot.
  EXPECT_EQ(Logged("_ui_open", "ui_name").at(1), "preaction_vs_player");
}

// Checks that the pause menu opens once, that time stops under it, and that resuming returns to
// the same round without a new match, round start or avatar refresh.
TEST_F(Shell, ASystemPauseAndResumeOpenTheMenuOnceAndTheResumeGoesOnWithTheOpenMatch) {
  Enter("p");
  Choose(/*bot=*/true);
  ASSERT_TRUE(Pump([&] { return Started() == 1; }));
  int resumed = 0;
  HubSubscription<> resumes;
  resumes.Add(GamesCommonEventHandler::Instance().ResumeGameGoScreenEvent, [&] { ++resumed; });
  int avatars = 0;
  HubSubscription<> refreshes;
  refreshes.Add(GamesCommonEventHandler::Instance().UpdateParticipantAvatars, [&] { ++avatars; });

  // The app is back at once, yet the game must stay paused until the player resumes it.
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  // Run steps unscaled time, so it still moves on while the game's time scale is 0.
  Run(0.3);
  EXPECT_EQ(game->pauses, 1);
  EXPECT_EQ(shell->State(), JVGameState::eGamePaused);
  EXPECT_TRUE(shell->mPauseScreen->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still under the menu";
  shell->OpenPauseMenu();
  EXPECT_EQ(game->pauses, 1) << "nothing while paused";

  shell->ResumeGamePlay();
  Run(1.5);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(shell->State(), JVGameState::eGameInGamePlayScreen);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(avatars, 0) << "no avatar refresh on a resume";
  EXPECT_EQ(game->rounds.size(), 1u);
  Run(0.5);
  EXPECT_EQ(Started(), 1u) << "a resume starts no backend match: the open one goes on";
  EXPECT_EQ(Logged("_ui_open", "ui_name"),
            (std::vector<std::string>{"play_mode_selection_screen", "action_phase", "pause_screen", "action_phase"}));
  EXPECT_EQ(Logged("_round_starting", "round_start_type").size(), 1u);
}

// Uses the pause menu's own buttons, so it covers both the stored settings and the sound that
// follows from them.
TEST_F(Shell, TheMusicSwitchFollowsItsSettingAndWithEffectsOffNoEffectPlays) {
  Enter("p");
  Choose(true);
  ASSERT_EQ(Played("music"), 1u);
  shell->OpenPauseMenu();
  Run(0.3);
  Tap(shell->mSFXSoundButton);
  EXPECT_FALSE(quenbrook::PlayerProfile::IsSoundFXOn());
  EXPECT_TRUE(shell->mSFXDisableIcon->activeSelf());
  // Counted after effects were switched off, so a click from that tap itself does not matter. The
  // two taps that follow must add none.
  const size_t clicks = Played("click");
  Tap(shell->mBgMusicButton);
  EXPECT_FALSE(quenbrook::PlayerProfile::IsSoundOn());
  EXPECT_FALSE(JVSoundManager::Instance().MusicChannel()->isPlaying()) << "music stops with its switch";
  Tap(shell->mSettingBtn);
  EXPECT_EQ(Played("click"), clicks) << "no effect with effects off";
  Tap(shell->mBgMusicButton);
  EXPECT_TRUE(JVSoundManager::Instance().MusicChannel()->isPlaying()) << "and starts again from the beginning";
  // One play from the start of the match and one from switching the music back on.
  EXPECT_EQ(Played("music"), 2u);
}

// In landscape the shell hands over to the game twice: for the intro before the first round, and
// for the next round after a replay.
TEST_F(Shell, ALandscapeGameRunsItsOwnIntroAndGetsNoGoScreenOnReplay) {
  Enter("l");
  Choose(/*bot=*/true);
  EXPECT_EQ(game->intermediates, 1);
  EXPECT_TRUE(game->rounds.empty()) << "the game answers its intro first";
  // The test answers in the game's place; only then does the GO screen run and the round start.
  GamesCommonEventHandler::Instance().TriggerIntermediateGOScreen();
  Run(1.5);
  ASSERT_EQ(game->rounds.size(), 1u);
  game->Finish(false, false);
  Run(3.2);
  ASSERT_TRUE(EndOverlay().gameObject().activeSelf());
  Run(1.2);
  Tap(EndOverlay().mReplayBtnWinLose);
  Run(1.5);
  EXPECT_EQ(game->replays, 1);
  EXPECT_EQ(game->rounds.size(), 1u) << "a landscape game starts its next round itself";
  // The probe starts no round of its own after the replay, so the shell stays where the last round
  // left it.
  EXPECT_EQ(shell->State(), JVGameState::eGameOver);
}

// Needs only an engine and the loader, not the shell fixture. An empty code counts as not listed,
// as does having no game loaded.
TEST(EngineUI, OnlyTheListedGamesCodesAreDrawnWithTheEnginesUI) {
  engine::Engine engine{engine::Engine::Mode::Test};
  // The loader's state is shared by the whole run: it is reset here for the first check, and again
  // at the end so that no game stays loaded for later tests.
  quenbrook::GameLoader::Reset();
  EXPECT_FALSE(InstructionManager::IsGameBasedOnEngineUI()) << "no game loaded";
  for (auto [code, engineUI] : std::vector<std::pair<const char*, bool>>{
           {"jv_slicehaul", false}, {"jv_halteron", false}, {"jv_tobble", true}, {"jv_scurrier", true}, {"", false}}) {
    LoadGame(code, "p");
    EXPECT_EQ(InstructionManager::IsGameBasedOnEngineUI(), engineUI) << code;
  }
  quenbrook::GameLoader::Reset();
}

}  // namespace
}  // namespace jollivo::common::testing
