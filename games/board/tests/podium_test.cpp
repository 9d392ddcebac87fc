// The podium screen in virtual time: its rows, the win statistics it keeps, the grants of the
// match end it flies onto the balances, and the rating request after a win.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "framework/tests/AppFolders.h"
#include "games/board/tests/drawn_support.h"
#include "games/board/tests/render_support.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/DQ_LevelManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

constexpr double kFrame = 1.0 / 60;

api::Reward Grant(const char* item, int quantity) {
  api::Reward reward;
  reward.set_itemid(item);
  reward.set_quantity(quantity);
  return reward;
}

class Podium : public ::testing::Test {
 protected:
  Podium() {
    PlayerProfile::ResetStatics();
    DQ_MatchEndAPI::SetInstance(&reports);
    podium = engine::GameObject::create("DQ_LudoInGame")->addComponent<PodiumScreen>();
  }
  ~Podium() override {
    engine::destroyImmediate(podium->gameObject());
    DQ_MatchEndAPI::SetInstance(nullptr);
    PlayerProfile::ResetStatics();
  }
  struct Reports : DQ_MatchEndAPI {
    void ReportStart(int32_t, const quenbrook::QBMatchContext&) override {}
    void ReportEnd(const std::map<std::string, std::any>&) override {}
  };
  // The end's reply as the backend would send it for this player's place.
  void Granted(int place, int gold, int xp, int gems, int betGold = -1) {
    reports.lastRoundStat = "p:" + std::to_string(place);
    quenbrook::QBEarnings earnings{{reports.lastRoundStat, {Grant("gold", gold), Grant("xp", xp)}}};
    if (betGold >= 0) earnings["_token_"] = {Grant("gold", betGold)};
    reports.ExtractValuesFromResponse(quenbrook::QBRewards{Grant("gold", gold), Grant("gem", gems)}, earnings);
  }
  static std::vector<PlayerData> FourWithMeAt(int mine) {
    std::vector<PlayerData> records = {{.sName = "Cy", .sAvatar = "UserIcon_03", .iPos = -1},
                                       {.sName = "Bo", .sAvatar = "UserIcon_02", .iPos = 1},
                                       {.sName = "Di", .iPos = -1},
                                       {.sName = "Al", .sAvatar = "UserIcon_01", .iPos = 0}};
    records[static_cast<size_t>(mine)].isMe = true;
    return records;
  }
  std::vector<std::string> Texts(const char* label) const {
    std::vector<std::string> texts;
    for (int row = 0; row < 4; ++row) {
      // Only what is shown is found.
      auto object = engine::GameObject::find("DQ_LudoInGame/Podium/Table/Row" + std::to_string(row) + "/" + label);
      texts.push_back(object ? object->getComponent<engine::ui::Label>()->text() : "");
    }
    return texts;
  }

  vintor::testing::AppFolders folders;
  Reports reports;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<PodiumScreen> podium;
};

// The local player's row shows the player's rendered avatar, cropped to its figure and 75
// high, in place of the avatar sprite; the others keep theirs, and so does the local row when
// no render comes.
TEST_F(Podium, TheLocalRowShowsTheRenderedAvatarSeventyFiveHighAndTheOthersTheirAvatars) {
  testing::FigureRender renders;
  quenbrook::AvatarRenderer::SetInstance(&renders);
  PlayerProfile::round_type = "vs_computer";
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    renders.answer = answer;
    podium->UpdatePodiumRank(FourWithMeAt(1), 500, 10);
    const auto& mine = podium->m_Rows[1];  // Bo, second
    EXPECT_EQ(mine->txt_Picture->gameObject().activeSelf(), answer);
    EXPECT_EQ(mine->sprt_Avatar->gameObject().activeSelf(), !answer);
    if (answer) {
      ASSERT_TRUE(mine->txt_Picture->texture());
      EXPECT_EQ(mine->txt_Picture->texture()->width(), 19) << "cropped to the figure";
      EXPECT_EQ(mine->txt_Picture->height(), 75);
    }
    for (size_t row : {0U, 2U}) {
      EXPECT_FALSE(podium->m_Rows[row]->txt_Picture->gameObject().activeSelf()) << row;
      EXPECT_TRUE(podium->m_Rows[row]->sprt_Avatar->gameObject().activeSelf()) << row;
    }
  }
  EXPECT_EQ(renders.asked, 2) << "once a podium, for the local row only";
  quenbrook::AvatarRenderer::SetInstance(nullptr);
}

TEST_F(Podium, PlacesThenTheUnfinishedInListOrderThreeWinnersAndOneLoserAndTheComputersWinIsCounted) {
  PlayerProfile::round_type = "vs_computer";
  PlayerProfile::CurrWinStreak(4);
  PlayerProfile::WinStreak(4);
  Granted(1, 30, 0, 0);
  podium->UpdatePodiumRank(FourWithMeAt(3), 500, 10);
  EXPECT_EQ(Texts("Name"), (std::vector<std::string>{"You", "Bo", "Cy", "Di"}));
  EXPECT_EQ(Texts("Status"), (std::vector<std::string>{"WINNER", "WINNER", "WINNER", "LOSER"}));
  EXPECT_EQ(Texts("CoinAmount"), (std::vector<std::string>{"", "", "", ""}));
  // Each row shows its seat's picture; a seat that had none shows none.
  std::vector<std::string> pictures;
  for (const auto& row : podium->m_Rows)
    pictures.push_back(row->sprt_Avatar->gameObject().activeSelf() ? row->sprt_Avatar->spriteName() : "");
  EXPECT_EQ(pictures, (std::vector<std::string>{"UserIcon_01", "UserIcon_02", "UserIcon_03", ""}));
  EXPECT_EQ(podium->m_Rows[0]->lbl_Status->color().toColor32(), (engine::Color32{247, 206, 36, 255}));
  EXPECT_EQ(podium->m_Rows[3]->lbl_Status->color().toColor32(), (engine::Color32{252, 56, 56, 255}));
  EXPECT_EQ(PlayerProfile::round_result, "won");
  EXPECT_EQ(PlayerProfile::TotalRounds(), 1);
  EXPECT_EQ(PlayerProfile::TotalWins(), 1);
  EXPECT_EQ(PlayerProfile::TotalComputerWins(), 1);
  EXPECT_EQ(PlayerProfile::CurrWinStreak(), 5);
  EXPECT_EQ(PlayerProfile::WinStreak(), 5);
  EXPECT_EQ(podium->lbl_RewardCoins->text(), "30");
  EXPECT_TRUE(podium->m_ReplayButton->gameObject().activeSelf());
  EXPECT_FALSE(podium->m_OnlineHomeButton->gameObject().activeSelf());

  // Offline the granted coins fly from the reward icon: ten, and no gems.
  engine.runFrames(60 * 4, kFrame);
  EXPECT_EQ(podium->coinsFlown, 10);
  EXPECT_EQ(podium->gemsFlown, 0);
}

TEST_F(Podium, PassAndPlayKeepsNoStatisticsAndALoserEndsTheStreak) {
  PlayerProfile::round_type = "pass_n_play";
  podium->UpdatePodiumRank(FourWithMeAt(3), 0, 0);
  EXPECT_EQ(PlayerProfile::TotalRounds(), 0);
  EXPECT_EQ(PlayerProfile::TotalWins(), 0);
  EXPECT_EQ(PlayerProfile::round_result, "won");

  PlayerProfile::round_type = "vs_computer";
  PlayerProfile::CurrWinStreak(3);
  podium->UpdatePodiumRank(FourWithMeAt(2), 0, 0);  // the last row
  EXPECT_EQ(PlayerProfile::round_result, "lost");
  EXPECT_EQ(PlayerProfile::CurrWinStreak(), 0);
  EXPECT_EQ(PlayerProfile::TotalWins(), 0);
  EXPECT_EQ(PlayerProfile::TotalRounds(), 1);
}

TEST_F(Podium, OnlineRowsShowThePrizesByPlayTypeAndCount) {
  struct Case {
    bool friends;
    int players, bet;
    std::vector<std::string> amounts;
  };
  // Nothing publishes the strangers' first prize yet, so it reads as none.
  for (const Case& c : {Case{true, 3, 500, {"1000", "500", "", ""}}, Case{true, 4, 500, {"1500", "500", "", ""}},
                        Case{false, 4, 100, {"", "100", "", ""}}, Case{false, 2, 100, {"", "", "", ""}}}) {
    PlayerProfile::isOnLineMode = true;
    PlayerProfile::IsFriendMode = c.friends;
    PlayerProfile::iPlayerJoinInVsFriend = PlayerProfile::iPlayerNeedToJoinOnline = c.players;
    PlayerProfile::PlayerBetAmounts = PlayerProfile::iBetAmaount = c.bet;
    podium->UpdatePodiumRank(FourWithMeAt(1), 1000, 0);
    EXPECT_EQ(Texts("CoinAmount"), c.amounts) << c.friends << " " << c.players;
    EXPECT_EQ(Texts("Status"), (std::vector<std::string>{"", "", "", ""}));
  }
  EXPECT_FALSE(podium->m_ReplayButton->gameObject().activeSelf());
  EXPECT_TRUE(podium->m_OnlineHomeButton->gameObject().activeSelf());
}

// A friends room's winner: its gold comes under the bet token, ten coins fly from its row and
// the five gems of the level it reached follow; the win counts as a friends win; the rating is
// asked for 4.5 s after the podium opens.
TEST_F(Podium, AFriendsWinFliesTenCoinsAndFiveGemsCountsAFriendsWinAndAsksForARatingAt4Point5s) {
  PlayerProfile::isOnLineMode = PlayerProfile::IsFriendMode = true;
  PlayerProfile::DQ_GameMode = quenbrook::GameMode::Multi_Group;
  PlayerProfile::iPlayerJoinInVsFriend = 3;
  PlayerProfile::PlayerBetAmounts = PlayerProfile::iBetAmaount = 500;
  Granted(1, 0, 40, 3, /*betGold=*/1000);
  EXPECT_EQ(reports.GetGoldToBeRewarded(), 1000);
  EXPECT_EQ(reports.GetXpToBeRewarded(), 40);
  EXPECT_EQ(reports.GetGemToBeRewarded(), 3);
  podium->UpdatePodiumRank(FourWithMeAt(3), 2500, 10);
  EXPECT_EQ(podium->lbl_Coins->text(), "2,000") << "the balance less the bet";
  EXPECT_EQ(PlayerProfile::TotalFriendsWins(), 1);
  EXPECT_EQ(PlayerProfile::TotalOnlineWins(), 0);
  EXPECT_EQ(PlayerProfile::TotalComputerWins(), 0);
  engine.runFrames(int(4.4 / kFrame), kFrame);
  EXPECT_EQ(podium->rateUsAsked, 0);
  EXPECT_EQ(podium->lbl_Xp->text(), "XP 40");
  engine.runFrames(int(0.2 / kFrame), kFrame);
  EXPECT_EQ(podium->rateUsAsked, 1);
  engine.runFrames(60 * 4, kFrame);
  EXPECT_EQ(podium->coinsFlown, 10);
  EXPECT_EQ(podium->gemsFlown, 5);
  EXPECT_EQ(podium->rateUsAsked, 1);
}

// Online the XP bar starts empty under a hidden label, names the XP at 0.5 s, and 1.1 s in fills
// to the level's progress; gems granted fill it whole first, then again from empty while the
// level's gems fly.
TEST_F(Podium, TheXpBarFillsToTheLevelsProgressAndOnlyAGemGrantFillsItWholeFirstAndFliesTheGems) {
  folders.writeResource("R_Dicequest/Levels", R"({"Levels": [{"LevelNumber": 1, "MinXp": 0, "MaxXp": 99},
                                                              {"LevelNumber": 2, "MinXp": 100, "MaxXp": 249}]})");
  DQ_LevelManager::Instance()->Clear();
  const float progress = 0.01f;  // no record: 0 XP, level 1 of 0 to 99
  for (const int gems : {0, 5}) {
    engine::destroyImmediate(podium->gameObject());
    podium = engine::GameObject::create("DQ_LudoInGame")->addComponent<PodiumScreen>();
    PlayerProfile::isOnLineMode = true;
    PlayerProfile::iPlayerNeedToJoinOnline = 4;
    Granted(2, 0, 30, gems);
    podium->UpdatePodiumRank(FourWithMeAt(1), 1000, 0);
    EXPECT_EQ(podium->XpBar->fillAmount(), 0) << gems;
    EXPECT_EQ(podium->lbl_Xp->alpha(), 0) << gems;
    engine.runFrames(int(0.55 / kFrame), kFrame);
    EXPECT_EQ(podium->lbl_Xp->text(), "XP 30") << gems;
    std::vector<float> fills;
    for (int frame = 0; frame < int(3.0 / kFrame); ++frame) {
      engine.step(kFrame);
      if (fills.empty() || fills.back() != podium->XpBar->fillAmount()) fills.push_back(podium->XpBar->fillAmount());
    }
    EXPECT_EQ(podium->lbl_Xp->alpha(), 1) << gems;
    EXPECT_FLOAT_EQ(fills.back(), progress) << gems;
    auto back = engine::GameObject::find("DQ_LudoInGame/Podium/XpContainer/XpBarBack");
    ASSERT_TRUE(back);
    EXPECT_NEAR(testing::BarReachFromLeft(*podium->XpBar, *back->getComponent<engine::ui::Sprite>()), progress, 0.01f)
        << gems << ": the bar grows from its left end";
    // Filled whole, it starts again from empty in the same frame.
    const auto top = std::max_element(fills.begin(), fills.end());
    EXPECT_EQ(*top > 0.9f, gems > 0) << gems << " " << ::testing::PrintToString(fills);
    EXPECT_EQ(std::find(top, fills.end(), 0.0f) != fills.end(), gems > 0) << gems;
    EXPECT_EQ(podium->m_LevelUpGems->activeSelf(), gems > 0) << gems;
    if (gems > 0) {
      EXPECT_EQ(podium->lbl_LevelUpGems->text(), "+5");
    }
    engine.runFrames(int(2.0 / kFrame), kFrame);
    EXPECT_EQ(podium->gemsFlown, gems) << gems;
  }
  DQ_LevelManager::Instance()->Clear();
}

// The rating popup is never shown: the request after a first place leaves it hidden. Its Rate
// stores the flag false, opens the store page and hides, twice alike; its Close stores nothing;
// its character routine does nothing for the index nothing sets.
TEST_F(Podium, TheRatingRequestChangesNothingRateClearsTheFlagAndOpensTheStoreCloseOnlyHides) {
  podium->UpdatePodiumRank(FourWithMeAt(3), 500, 10);
  engine.runFrames(int(4.6 / kFrame), kFrame);
  EXPECT_EQ(podium->rateUsAsked, 1);
  DQ_RateUsScript& rate = *podium->rateUs;
  EXPECT_FALSE(rate.m_RateUsScreenContainer->activeSelf());
  EXPECT_TRUE(PlayerProfile::IsShowRateUS());

  rate.m_RateUsScreenContainer->setActive(true);
  rate.CloseButtonOnTap();
  EXPECT_FALSE(rate.m_RateUsScreenContainer->activeSelf());
  EXPECT_TRUE(PlayerProfile::IsShowRateUS()) << "closing stores nothing";
  const size_t opened = engine::Application::openedURLs().size();
  for (int i = 1; i <= 2; ++i) {
    rate.m_RateUsScreenContainer->setActive(true);
    rate.RateUsButtonOnTap();
    EXPECT_FALSE(rate.m_RateUsScreenContainer->activeSelf());
    EXPECT_FALSE(PlayerProfile::IsShowRateUS());
    ASSERT_EQ(engine::Application::openedURLs().size(), opened + size_t(i));
    EXPECT_EQ(engine::Application::openedURLs().back(), GameConfig::StorePageUrl);
  }
  EXPECT_EQ(rate.iOptionIndex, -1);
  const auto before = rate.Skel_Char->skeletonData();
  rate.startRoutine(rate.UpdateSkelAnim());
  engine.runFrames(2, kFrame);
  EXPECT_EQ(rate.Skel_Char->skeletonData(), before) << "no option, no character";
}

TEST_F(Podium, TheRatingCoinFlightSendsTenCoinsPointEighteenApartWhateverTheAmount) {
  for (int amount : {0, 1, 500}) {
    DQ_RateUsScript& rate = *podium->rateUs;
    rate.coinsFlown = 0;
    rate.m_RateUsScreenContainer->setActive(true);
    rate.startRoutine(rate.PlayCoinAnimation(rate.m_CoinToIcon, amount));
    engine.runFrames(int((0.5 + 0.18 + 0.09) / kFrame), kFrame);
    EXPECT_EQ(rate.coinsFlown, 1) << amount;
    engine.runFrames(int(0.18 * 8 / kFrame), kFrame);
    EXPECT_EQ(rate.coinsFlown, 9) << amount;
    engine.runFrames(int(1.0 / kFrame), kFrame);
    EXPECT_EQ(rate.coinsFlown, 10) << amount;
  }
}

TEST_F(Podium, NoRatingIsAskedForBelowFirstAndAFailedEndLeavesNoGrants) {
  PlayerProfile::round_type = "vs_computer";
  podium->UpdatePodiumRank(FourWithMeAt(1), 0, 0);  // second
  engine.runFrames(60 * 6, kFrame);
  EXPECT_EQ(podium->rateUsAsked, 0);
  // Earnings without this player's place grant nothing.
  reports.lastRoundStat = "p:2";
  reports.ExtractValuesFromResponse(std::nullopt, quenbrook::QBEarnings{{"p:1", {Grant("gold", 50)}}});
  EXPECT_EQ(reports.GetGoldToBeRewarded(), 0);
}

}  // namespace
}  // namespace jollivo::dicequest
