// The board game's server record and match reports against the backend stand-in over gRPC with
// TLS: the first record registered from the device's seed, a match reported with its place and
// tracker code, the stand-in's board rules paid and read back, and a refused end that changes
// nothing.
#include <string>
#include <utility>

#include "devserver/api/MatchService.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/tests/whole_game.h"
#include "games/board/tests/players_support.h"

namespace jollivo::dicequest {
namespace {

using testing::WholeGame;
using testing::Player;

class Reporting : public WholeGame {
 protected:
  void HoldTheRecord() {
    DownloadTheItem();
    bool fetched = false;
    DQ_MatchEndAPI::Instance().DQ_RegisterOrRestorePlayerGame([&](const DQ_MatchEndAPI::Record& record) { fetched = record != nullptr; });
    ASSERT_TRUE(Pump([&] { return fetched; }));
  }
  // A match against three bots on the fast rules, the device's player at `place` (from 0).
  void PlayAt(int place, bool refused = false) {
    const size_t startsBefore = api.matches->MatchesOf(me).size();
    PlayerProfile::iGameMode = PlayerProfile::FAST_ONE;
    PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
    DQ_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Solo);
    ASSERT_TRUE(Pump([&] { return api.matches->MatchesOf(me).size() > startsBefore && !quenbrook::QBGameMatchManager::Instance().MatchId().empty(); }));
    api.matches->OmitStatus(refused);
    PlayerProfile::listPlayerData.clear();
    for (int seat = 0; seat < 4; ++seat)
      PlayerProfile::listPlayerData.push_back(Player(seat == place, std::to_string(seat), seat));
    DQ_MatchEndAPI::Instance().SendMatchEndResults();
    EXPECT_EQ(engine::NetworkActivity::waitSettled(10000), "");
    Pump([] { return false; }, std::chrono::milliseconds(0));
    api.matches->OmitStatus(false);
  }
  api::PlayerGame Stored() { return *api.player->RecordOf(me, "dq_ludo"); }
};

TEST_F(Reporting, AFirstStartRegistersTheSeedAndAMatchEndPaysThePlaceWhichTheRecordReadsBack) {
  int alerts = 0;
  env.ShowDefaultAlert = [&alerts](quenbrook::DefaultAlert) { ++alerts; };
  RemakeMatchManagers();
  auto popupHolder = engine::GameObject::create("Popups");
  auto popups = popupHolder->addComponent<testing::RecordedAlert>();
  HoldTheRecord();
  EXPECT_EQ(Stored().wallet().at("gold"), 500) << "registered from the device's seed";
  EXPECT_EQ(Stored().wallet().at("gem"), 10);
  EXPECT_EQ(PlayerProfile::Coins(), 500);
  EXPECT_EQ(PlayerProfile::Gems(), 10);
  EXPECT_EQ(PlayerProfile::XP(), 0);
  EXPECT_EQ(PlayerProfile::CurrentPackId(), std::optional<std::string>(PackItem::kDefaultPackId));

  PlayAt(0);
  const auto ends = api.matches->EndsOf(api.matches->MatchesOf(me).back());
  ASSERT_EQ(ends.size(), 1u);
  const auto& stats = ends[0].roundstats(0).stats();
  EXPECT_EQ(stats.at("p:1").intvalue(), 1);
  EXPECT_EQ(stats.at("mode").intvalue(), 14) << "solo, fast, four local players";
  EXPECT_FALSE(stats.contains("players")) << "offline: the place alone";
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetGoldToBeRewarded(), devserver::BoardGameRules::kPlaceGold[0]);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetXpToBeRewarded(), devserver::BoardGameRules::kPlaceXp[0]);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetGemToBeRewarded(), devserver::BoardGameRules::kWinGems);
  ASSERT_TRUE(Pump([] { return PlayerProfile::XP() == devserver::BoardGameRules::kPlaceXp[0]; }))
      << "the record fetched after the end: XP " << PlayerProfile::XP();
  EXPECT_EQ(PlayerProfile::Coins(), 500 + devserver::BoardGameRules::kPlaceGold[0]);
  EXPECT_EQ(PlayerProfile::Gems(), 10 + devserver::BoardGameRules::kWinGems);

  // A refused end keeps the grants of the last one and the record, and shows nothing.
  const auto held = DQ_MatchEndAPI::Instance().PlayerGame();
  PlayAt(2, true);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().lastRoundStat, "p:3");
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetGoldToBeRewarded(), devserver::BoardGameRules::kPlaceGold[0]);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetXpToBeRewarded(), devserver::BoardGameRules::kPlaceXp[0]);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().GetGemToBeRewarded(), devserver::BoardGameRules::kWinGems);
  EXPECT_EQ(DQ_MatchEndAPI::Instance().PlayerGame(), held);
  EXPECT_EQ(alerts, 0) << "nothing shown";
  EXPECT_EQ(popups->shown, "");
  engine::destroyImmediate(*popupHolder);
}

}  // namespace
}  // namespace jollivo::dicequest
