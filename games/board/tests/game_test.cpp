// The whole board game, headless and in virtual time against the backend stand-in and the
// content host: the catalogue item goes through the loader into the splash and the menu, whose
// colour screen plays red against three bots; a player's taps on the drawn dice and tokens carry
// the bottom-left seat to the podium, the match's start and end reach the stand-in's ledger, and
// the podium's and then the menu's Home lead to the main scene again.
#include <algorithm>
#include <set>

#include "devserver/api/MatchService.h"
#include "engine/Random.h"
#include "games/board/online/DQ_PauseScreenScript.h"
#include "games/board/tests/whole_game.h"

namespace jollivo::dicequest {
namespace {

using testing::WholeGame;

TEST_F(WholeGame, TheMenuPlaysRedAgainstThreeBotsByTapsToThePodiumReportsItOnceAndGoesHome) {
  // The developer paths: the same match rules in a few moves a token.
  PlayerProfile::isCheatOn = true;
  engine::Random::seed(110);
  EnterTheMenu();
  AgainstTheComputer("Red", 3, "Classic");
  EXPECT_EQ(gamesLoaded, 1);
  EXPECT_EQ(PlayerProfile::iRotationIndex, 1) << "red, as the colour screen leaves it";
  EXPECT_EQ(PlayerProfile::iAiCounrt, 3);
  EXPECT_EQ(quenbrook::QBGameMatchManager::Instance().GameMode(), 34) << "solo, classic, four seats";

  const auto trace = TapToThePodium();
  EXPECT_GT(trace.size(), 20u);
  std::set<int> places;
  for (const PlayerData& record : PlayerProfile::listPlayerData) places.insert(record.iPos);
  EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3}));
  ASSERT_TRUE(Pump([&] { return !Ledger().empty() && !Ledger()[0].ends.empty(); })) << "the end reached the stand-in";
  const auto ledger = Ledger();
  ASSERT_EQ(ledger.size(), 1u) << "one match started";
  ASSERT_EQ(ledger[0].ends.size(), 1u) << "and ended once";
  ASSERT_EQ(ledger[0].ends[0].roundstats_size(), 1);
  const auto& stats = ledger[0].ends[0].roundstats(0).stats();
  int mine = -1;
  for (const PlayerData& record : PlayerProfile::listPlayerData)
    if (record.isMe) mine = record.iPos;
  const std::string place = "p:" + std::to_string(mine + 1);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().lastRoundStat, place);
  EXPECT_TRUE(stats.contains(place)) << "the player's place, counted from 1";
  // The stand-in's board rules pay the place; the record fetched after the end carries it.
  const int xp = devserver::BoardGameRules::kPlaceXp[std::min(mine, 3)];
  ASSERT_TRUE(Pump([&] { return PlayerProfile::XP() == xp; })) << "XP " << PlayerProfile::XP();
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetXpToBeRewarded(), xp);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetGemToBeRewarded(), mine == 0 ? devserver::BoardGameRules::kWinGems : 0);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetGoldToBeRewarded(), devserver::BoardGameRules::kPlaceGold[std::min(mine, 3)]);

  HomeFromThePodium();
  EXPECT_FALSE(DQ_GameManager::Instance());

  // The same seed, the same match, tap for tap.
  engine::Random::seed(110);
  EnterTheMenu();
  AgainstTheComputer("Red", 3, "Classic");
  EXPECT_EQ(TapToThePodium(), trace);
}

TEST_F(WholeGame, PassAndPlayOfThreeSeatsStartsAsALocalMatchOfThreeAndEveryTapPlaysItsOwnSeat) {
  engine::Random::seed(1033);
  DownloadTheItem();
  // As the colour screen leaves them for three players on one device.
  PlayerProfile::IsAiMode = false;
  PlayerProfile::iGameMode = PlayerProfile::CLASSIC;
  PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer"};
  PlayerProfile::round_type = "pass_n_play";
  PlayerProfile::isCheatOn = true;
  DQ_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Local);
  EXPECT_EQ(quenbrook::QBGameMatchManager::Instance().GameMode(), 1033) << "local, classic, three seats";
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
  ASSERT_TRUE(PlayUntil([] { return LudoInGameScript::Instance().get() != nullptr; }, 2));
  const auto trace = TapToThePodium();
  std::set<int> seats, places;
  for (const auto& [seat, number, token, iPos] : trace) seats.insert(seat);
  EXPECT_EQ(seats.size(), 3u) << "each seat rolled by a tap on its own dice";
  for (const PlayerData& record : PlayerProfile::listPlayerData) {
    places.insert(record.iPos);
    EXPECT_FALSE(record.isMe) << "no seat is the device's own player";
  }
  EXPECT_EQ(places, (std::set<int>{0, 1, 2}));
  ASSERT_TRUE(Pump([&] { return !Ledger().empty() && !Ledger()[0].ends.empty(); }));
  EXPECT_EQ(Ledger()[0].ends.size(), 1u);
  EXPECT_TRUE(Ledger()[0].ends[0].roundstats(0).stats().contains("p:2")) << "no place of the player's own reads second, and still ends";

  // Replay: the same kind of match again, reported as a restart.
  engine::ui::testing::Driver(engine).click("DQ_LudoInGame/Podium/Replay");
  EXPECT_EQ(PlayerProfile::round_start_type, "restart");
  EXPECT_EQ(quenbrook::QBGameMatchManager::Instance().GameMode(), 1033) << "local again";
  EXPECT_THROW(engine::ui::testing::Driver(engine).click("DQ_LudoInGame/Podium/Home"), engine::ui::testing::DriverError)
      << "the podium's buttons take no second tap";
  ASSERT_TRUE(PlayUntil(
      [] {
        auto podium = PodiumScreen::Instance();
        return LudoInGameScript::Instance() && podium && podium->shown == 0;
      },
      3))
      << "the new match's scene";
  ASSERT_TRUE(Pump([&] { return Ledger().size() == 2; })) << "a second match started";
}

// The pause panel over a running match: its music switch is heard at once and kept in the
// game's store, Resume leaves the match as it was (as does the back key), and Quit asks before
// Yes abandons the match for the menu.
TEST_F(WholeGame, ThePausePanelsMusicSwitchIsHeardAtOnceAndKeptAndItsQuitAsksBeforeAbandoningTheMatch) {
  engine::Random::seed(7);
  EnterTheMenu();
  AgainstTheComputer("Blue", 1, "Classic");
  ASSERT_TRUE(PlayUntil([] { return !Shown("DQ_LudoInGame/Loading"); }, 6));
  engine::ui::testing::Driver ui(engine);
  auto host = DQ_GameManager::Instance();
  ASSERT_TRUE(host);
  ASSERT_TRUE(host->m_bIsMenuMusicPlaying) << "the menu's music plays on";

  ui.click("DQ_LudoInGame/Pause");
  ASSERT_TRUE(Shown("DQ_LudoInGame/PauseScreen"));
  const std::string music = "DQ_LudoInGame/PauseScreen/Music/";
  auto label = [](const std::string& path) { return engine::GameObject::find(path)->getComponent<engine::ui::Label>()->text(); };
  EXPECT_EQ(label(music + "State"), "On");
  ui.click(music + "Toggle");
  EXPECT_FALSE(PlayerProfile::IsMusic());
  EXPECT_FALSE(host->m_bIsMenuMusicPlaying) << "stopped at once";
  EXPECT_EQ(label(music + "State"), "Off");
  auto pause = DQ_PauseScreenScript::Instance();
  EXPECT_EQ(pause->switches[0].icon->spriteName(), DQ_PauseScreenScript::sOff);
  ASSERT_TRUE(PlayUntil([&] { return pause->switches[0].knob->transform().localPosition().y == -30; }, 0.5)) << "the knob slides down";
  ui.click(music + "Toggle");
  EXPECT_TRUE(PlayerProfile::IsMusic());
  EXPECT_TRUE(host->m_bIsMenuMusicPlaying) << "started again at once";
  EXPECT_TRUE(PlayerProfile::IsSound() && PlayerProfile::IsChat() && PlayerProfile::IsTaunt()) << "the other switches untouched";

  ui.click("DQ_LudoInGame/PauseScreen/Resume");
  EXPECT_FALSE(Shown("DQ_LudoInGame/PauseScreen"));
  ui.click("DQ_LudoInGame/Pause");
  ui.click("DQ_LudoInGame/PauseScreen/Quit");
  EXPECT_FALSE(Shown("DQ_LudoInGame/PauseScreen"));
  ASSERT_TRUE(Shown("DQ_LudoInGame/QuitScreen"));
  EXPECT_EQ(label("DQ_LudoInGame/QuitScreen/Warning"), "Do you want to Quit this Game ?");
  EXPECT_FALSE(Shown("DQ_LudoInGame/QuitScreen/CoinIcon")) << "offline no fee is lost";
  ui.click("DQ_LudoInGame/QuitScreen/No");
  EXPECT_FALSE(Shown("DQ_LudoInGame/QuitScreen"));
  ASSERT_TRUE(LudoInGameScript::Instance()) << "the match goes on";

  // The back key closes the top panel as its own button would, and with none shown does nothing.
  ui.click("DQ_LudoInGame/Pause");
  ui.click("DQ_LudoInGame/PauseScreen/Quit");
  ui.back();
  EXPECT_FALSE(Shown("DQ_LudoInGame/QuitScreen")) << "back is the confirmation's No";
  ui.click("DQ_LudoInGame/Pause");
  ui.back();
  EXPECT_FALSE(Shown("DQ_LudoInGame/PauseScreen")) << "back is the panel's Resume";
  ui.back();
  EXPECT_FALSE(Shown("DQ_LudoInGame/PauseScreen") || Shown("DQ_LudoInGame/QuitScreen"));
  ASSERT_TRUE(LudoInGameScript::Instance() && InScene(DQ_GameManager::kMatchScene)) << "the match goes on";

  // Online the confirmation names the fee.
  PlayerProfile::isOnLineMode = true;
  PlayerProfile::iBetAmaount = 250;
  QuitScreenScript::Instance()->Show();
  EXPECT_EQ(label("DQ_LudoInGame/QuitScreen/Warning"), "Lose your Entry Fee ?");
  EXPECT_EQ(label("DQ_LudoInGame/QuitScreen/CoinIcon/Bet"), "250");
  PlayerProfile::isOnLineMode = false;
  ui.click("DQ_LudoInGame/QuitScreen/Yes");
  EXPECT_EQ(PlayerProfile::round_result, "abandoned");
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4)) << "abandoned for the menu";
}

}  // namespace
}  // namespace jollivo::dicequest
