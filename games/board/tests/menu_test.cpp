// The board game's splash and menu, headless in virtual time against the backend stand-in: the
// splash's timing, the record under the loading overlay and what a missing one shows, the
// set-up fields each visit of the menu resets, and the mode choice's ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <optional>
#include <tuple>

#include "base/texts/MessageTexts.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/tests/drawn_support.h"
#include "games/board/tests/menu_support.h"
#include "games/board/tests/whole_game.h"

namespace jollivo::dicequest {
namespace {

using testing::kColours;
using testing::kMenu;
using testing::Menu;

// Each delay is pinned from both sides: a wait that must run out, then a short one that must
// succeed. The menu has to open later than 2.0 s and no later than 2.3 s after the splash's load
// is reported done, which brackets the 2.1 s.
TEST_F(Menu, TheSplashKeepsTheScreenOnAndOpensTheMenuAfterTwoPointOneSecondsWhoseRecordLiftsTheOverlay) {
  DownloadTheItem();
  bool entered = false;
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [&](bool ok) { entered = ok; });
  ASSERT_TRUE(Pump([&] { return entered; }));
  EXPECT_EQ(engine::Application::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_FALSE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 2.0)) << "not before 2.1 s";
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 0.3));
  EXPECT_TRUE(Shown(std::string(kMenu) + "Loading")) << "the overlay waits for the record";
  const auto daily = [] { return Shown("DQ_MainMenu/DailyRewards"); };
  // Counted from the moment the menu was seen: absent through 1.45 s, then present within 0.1 s
  // more, so the panel appears between 1.45 and 1.55 s.
  EXPECT_FALSE(PlayUntil(daily, 1.45)) << "the daily panel waits 1.5 s";
  EXPECT_TRUE(PlayUntil(daily, 0.1));
  ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10));
  ASSERT_TRUE(DQ_MatchEndAPI::Instance().PlayerGame()) << "the record answered is held";
  const auto& calendars = DQ_CalenderRewardManager::Instance();
  // The calendars may still be on their way when the overlay lifts, so this waits until both hold
  // data: seven daily entries and an hourly time above zero.
  EXPECT_TRUE(Pump([&] { return calendars.GetDailyRewardDetails().size() == 7 && calendars.NextHourlyRewardAvaiableTime() > 0; }))
      << "the record's answer fetched both calendars";
  EXPECT_EQ(PlayerProfile::Coins(), 500) << "registered from the profile's seed";
  // The backend's own copy is compared too. The same 500 on both sides shows that the registration
  // reached the server and is not just a local value.
  const auto stored = api.player->RecordOf(me, quenbrook::GameLoader::GameCode());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->wallet().at("gold"), 500);
  EXPECT_TRUE(popups->alerts.empty());
}

TEST_F(Menu, ARecordAnswerOfNoneThatNoAlertAnsweredShowsTheGenericErrorWhoseOkLeavesTheGame) {
  // Stands in for the record request: it answers with an error and a null record and raises no
  // alert itself, which leaves the menu to tell the player.
  env.GetPlayerGame = [](const std::string&, const std::string&, quenbrook::Done<quenbrook::QBPlayerGamePtr> done,
                         const api::PlayerGame*) {
    // The callback is moved into a shared holder so that the posted lambda can be copied even if
    // the callback cannot. Run consumes it, so it answers once.
    auto shared = std::make_shared<decltype(done)>(std::move(done));
    engine::mainThreadQueue().post([shared] {
      std::move(*shared).Run(quenbrook::QBAPIResponse<quenbrook::QBPlayerGamePtr>(api::UNKNOWN_ERROR, "", nullptr));
    });
  };
  // The managers are remade after the hook is replaced, so the new ones are created with it
  // already in place.
  RemakeMatchManagers();
  DownloadTheItem();
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [](bool) {});
  ASSERT_TRUE(PlayUntil([&] { return !popups->alerts.empty(); }, 5));
  EXPECT_TRUE(Shown(std::string(kMenu) + "Loading"));
  EXPECT_EQ(popups->alerts[0].title, "Error");
  EXPECT_EQ(popups->alerts[0].message, quenbrook::ErrorMessages::GENERIC_ERROR_MESSAGE());
  // Calling back with true plays the part of the player's OK.
  popups->alerts[0].callback(true);
  ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 5));
  EXPECT_FALSE(DQ_GameManager::Instance());
  EXPECT_EQ(popups->alerts.size(), 1u);
}

TEST_F(Menu, OfflineTheMatchManagersAlertAloneAnswersAndItsOkLeavesTheGame) {
  std::vector<quenbrook::DefaultAlert> shown;
  // Two separate records tell the alerts apart: this one collects those raised through the match
  // environment, while popups->alerts collects those asked of the popup layer.
  env.ShowDefaultAlert = [&](quenbrook::DefaultAlert alert) { shown.push_back(std::move(alert)); };
  env.UnloadGame = [] { quenbrook::GameLoader::UnloadGame(nullptr); };
  RemakeMatchManagers();
  DownloadTheItem();
  // The connection goes only after the item has been downloaded, so the game's scenes can still
  // load and the failure falls on what follows.
  online = false;
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [](bool) {});
  ASSERT_TRUE(PlayUntil([&] { return !shown.empty(); }, 5));
  EXPECT_EQ(shown[0].message, env.Messages.NO_INTERNET);
  shown[0].callback(true);
  ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 5));
  EXPECT_TRUE(popups->alerts.empty()) << "no second alert over the no-internet one";
}

TEST_F(Menu, EachVisitResetsTheMatchSetUpKeepsTheLastResultAndRestoresTheTimeScale) {
  EnterTheMenu();
  ASSERT_TRUE(DQ_GameManager::Instance());
  EXPECT_TRUE(DQ_GameManager::Instance()->m_bIsMenuMusicPlaying);
  // As a match leaves them.
  PlayerProfile::iGameMode = PlayerProfile::FAST_CLASSIC;
  // The values left behind differ from those expected after the visit, such as {4, 2} against {1,
  // 2, 3, 4}, so the checks below cannot pass on leftovers.
  PlayerProfile::listOfSkinIDs = {4, 2};
  PlayerProfile::isOnLineMode = PlayerProfile::IsAiMode = PlayerProfile::IsCreateRoom = true;
  PlayerProfile::round_result = "won";
  engine::Time::setTimeScale(0.5f);
  // The first visit's overlay is already down, so a hidden overlay alone would end the wait at
  // once. Requiring one more scene name than before makes it wait for the new visit.
  const size_t loads = sceneNames.size();
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
  ASSERT_TRUE(PlayUntil([&] { return sceneNames.size() > loads && !Shown(std::string(kMenu) + "Loading"); }, 10));
  EXPECT_EQ(PlayerProfile::iGameMode, PlayerProfile::FAST_ONE);
  EXPECT_EQ(PlayerProfile::listOfSkinIDs, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(PlayerProfile::isOnLineMode || PlayerProfile::IsAiMode || PlayerProfile::IsCreateRoom || PlayerProfile::IsFriendMode);
  EXPECT_EQ(PlayerProfile::last_round_result(), "won");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(gamesLoaded, 1) << "one host across the menu's visits";
}

TEST_F(Menu, TheModeChoiceTicksTheCurrentModeWhenShownAndNoneOutsideTheThree) {
  ShipTheGamesData();
  EnterTheMenu();
  // Cleared after the menu is entered, so that Taps counts from this click on.
  engine::AudioSource::clearPlayLog();
  ui.click(std::string(kMenu) + "VsComputer");
  EXPECT_EQ(Taps(), 1u) << "the menu button's tap alone: showing ticks the mode and picks blue and one bot silently";
  EXPECT_TRUE(Ticked("Fast"));
  EXPECT_FALSE(Ticked("Classic") || Ticked("FastClassic"));
  ui.click(std::string(kColours) + "GameMode/FastClassic");
  EXPECT_EQ(PlayerProfile::iGameMode, PlayerProfile::FAST_CLASSIC);
  EXPECT_FALSE(Ticked("Fast") || Ticked("Classic"));
  EXPECT_TRUE(Ticked("FastClassic"));
  ui.click(std::string(kColours) + "Close");
  ui.click(std::string(kMenu) + "VsComputer");
  EXPECT_TRUE(Ticked("FastClassic")) << "the profile's mode, as the screen opens again";
  ui.click(std::string(kColours) + "Close");
  // The mode is changed while the screen is closed because the ticks are checked as it opens. 7
  // matches none of the three modes, so the earlier FastClassic tick must go as well.
  PlayerProfile::iGameMode = 7;
  ui.click(std::string(kMenu) + "VsComputer");
  EXPECT_FALSE(Ticked("Fast") || Ticked("Classic") || Ticked("FastClassic"));
}

}  // namespace
}  // namespace jollivo::dicequest
