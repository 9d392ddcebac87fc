// The board game's daily rewards against the stand-in's calendars, headless in virtual time:
// the panel's cells and body by what the calendar says, the claims its Close and Claim make,
// the flights of what a day grants, the offline alert, and the hand-over of claims kept only
// on the device, one at a time.
#include <algorithm>
#include <chrono>

#include "base/texts/MessageTexts.h"
#include "engine/Collider.h"
#include "devserver/ServerClock.h"
#include "devserver/api/CalendarRewardService.h"
#include "devserver/api/Rewards.h"
#include "framework/LocalStorage.h"
#include "games/board/menu/DQ_DailyRewardScript.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "games/board/shell/BonusScript.h"
#include "games/board/shell/GameConfig.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/tests/whole_game.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::dicequest {
namespace {

using testing::kDaily;
using testing::kMenu;
using Calendar = DQ_CalenderRewardManager;
constexpr int64_t kDay = 86400;

class DailyRewards : public testing::WholeGame {
 protected:
  void SetUp() override {
    WholeGame::SetUp();
    api.calendars->SetTime(1'767'225'600);  // a UTC midnight
  }
  void TearDown() override {
    devserver::ServerClock::useSystem();  // a test stopped while the stand-ins' clock was held
    WholeGame::TearDown();
  }
  // The menu with the record registered and the first 1.5 s passed, the panel left as it came.
  void OpenTheMenu() {
    DownloadTheItem();
    quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [](bool) {});
    ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4));
    ASSERT_TRUE(PlayUntil([&] { return Shown("DQ_MainMenu/DailyRewards"); }, 3));
    panel = engine::GameObject::find("DQ_MainMenu/DailyRewards")->getComponent<DQ_DailyRewardScript>();
  }
  // Days `first` to `last` claimed by the calendar manager, one a UTC day, as earlier visits left them.
  void ClaimDays(int first, int last) {
    for (int day = first; day <= last; ++day) {
      api.calendars->AdvanceTime(kDay);
      ASSERT_TRUE(Answer([&](auto done) { Calendar::Instance().GetDailyRewardStatusFromServer(std::move(done)); }));
      ASSERT_TRUE(Answer([&](auto done) {
        Calendar::Instance().ClaimCalenderReward(Calendar::CalenderRewardType::eDaily, day, false, std::move(done));
      })) << "day " << day;
    }
  }
  // The panel's Close, which takes day 1, until the stand-in has granted it.
  void CloseTakingDayOne() {
    // The body shows once the daily fetch answers, which virtual time does not wait for.
    ASSERT_TRUE(Pump([&] { return Shown(kDaily + std::string("Close")); }));
    ui.click(kDaily + std::string("Close"));
    ASSERT_TRUE(Pump([&] { return Calendar::Instance().IsRewardClaimed(1); })) << "day 1 claimed and fetched again";
  }
  bool Answer(const std::function<void(Calendar::RewardDone)>& call) {
    std::optional<bool> answer;
    call([&](bool ok) { answer = ok; });
    EXPECT_TRUE(Pump([&] { return answer.has_value(); }));
    return answer.value_or(false);
  }
  int Gold() { return api.player->RecordOf(me, quenbrook::GameLoader::GameCode())->wallet().at("gold"); }
  static engine::Handle<engine::ui::Sprite> Background(int day) {
    return engine::GameObject::find(kDaily + std::string("Day") + std::to_string(day) + "/Bg")->getComponent<engine::ui::Sprite>();
  }
  static std::pair<int, int> SizeOf(int day) { return {Background(day)->width(), Background(day)->height()}; }
  bool ClaimLive() { return engine::GameObject::find(kDaily + std::string("Claim"))->getComponent<engine::BoxCollider>()->enabled(); }

  engine::Handle<DQ_DailyRewardScript> panel;
  engine::ui::testing::Driver ui{engine};
};

using Size = std::pair<int, int>;

TEST_F(DailyRewards, WithThreeDaysClaimedTheFourthIsActiveTheBodyShowsAndTheNextOfferIsADayOn) {
  OpenTheMenu();
  CloseTakingDayOne();
  ClaimDays(2, 3);
  api.calendars->AdvanceTime(kDay);
  const int before = Gold();
  ui.click(std::string(kMenu) + "DailyReward");
  ASSERT_TRUE(PlayUntil([&] { return Shown(kDaily + std::string("Day1")); }, 2));
  ASSERT_TRUE(Shown(kDaily + std::string("Day1")));
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  for (int day = 1; day <= 3; ++day) {
    EXPECT_EQ(SizeOf(day), Size(140, 180)) << day;
    EXPECT_EQ(Background(day)->spriteName(), "daily_claimed_bg");
    EXPECT_TRUE(Shown(kDaily + std::string("Day") + std::to_string(day) + "/Tick"));
  }
  EXPECT_EQ(SizeOf(4), Size(163, 206));
  EXPECT_EQ(Background(4)->spriteName(), "daily_active_bg");
  EXPECT_EQ(SizeOf(7), Size(500, 180)) << "the seventh, wide, waiting";
  EXPECT_EQ(panel->openDailyItemScript, panel->listRewards[3]);
  EXPECT_TRUE(ClaimLive());
  EXPECT_NEAR(static_cast<double>(PlayerProfile::iNextDailyRewardTime()), static_cast<double>(now + kDay), 5);
  EXPECT_EQ(engine::GameObject::find(kDaily + std::string("Day4/Day"))->getComponent<engine::ui::Label>()->text(), "Day 4");
  EXPECT_EQ(engine::GameObject::find(kDaily + std::string("Day4/Quantity"))->getComponent<engine::ui::Label>()->text(), "+200");

  ui.click(kDaily + std::string("Close"));
  EXPECT_FALSE(Shown(kDaily + std::string("Day1")));
  ASSERT_TRUE(Pump([&] { return Gold() == before + 200; })) << "closing claimed day 4";

  // The seventh, wide cell active, then claimed.
  ClaimDays(5, 6);
  api.calendars->AdvanceTime(kDay);
  ui.click(std::string(kMenu) + "DailyReward");
  ASSERT_TRUE(PlayUntil([&] { return panel->openDailyItemScript == panel->listRewards[6]; }, 2));
  EXPECT_EQ(SizeOf(7), Size(513, 206));
  EXPECT_EQ(Background(7)->spriteName(), "daily_active_bg");
  ui.click(kDaily + std::string("Claim"));
  ASSERT_TRUE(Pump([&] { return panel->isClaimedThisItem; }));
  EXPECT_EQ(SizeOf(7), Size(500, 180));
  EXPECT_EQ(Background(7)->spriteName(), "daily_claimed_bg");
  EXPECT_TRUE(Shown(kDaily + std::string("Day7"))) << "the claimed day shows until Close closes the panel";
}

TEST_F(DailyRewards, ADayNotYetDueKeepsTheBodyHiddenAndTheButtonOpensItGreyWithNoActiveDay) {
  OpenTheMenu();
  CloseTakingDayOne();
  ASSERT_TRUE(Pump([&] { return Gold() == 550; })) << "day 1's 50 gold on the seed's 500";
  // Day 2 is due only tomorrow: the menu's next visit keeps the body hidden.
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMenuScene);
  ASSERT_TRUE(PlayUntil([&] { return Shown("DQ_MainMenu/DailyRewards") && !panel; }, 3));
  panel = engine::GameObject::find("DQ_MainMenu/DailyRewards")->getComponent<DQ_DailyRewardScript>();
  EXPECT_FALSE(Shown(kDaily + std::string("Day1")));

  ui.click(std::string(kMenu) + "DailyReward");
  ASSERT_TRUE(PlayUntil([&] { return Shown(kDaily + std::string("Day1")); }, 2));
  EXPECT_EQ(Background(1)->spriteName(), "daily_claimed_bg");
  for (int day = 2; day <= 6; ++day) EXPECT_EQ(Background(day)->spriteName(), "daily_noramal_bg") << day;
  EXPECT_FALSE(panel->openDailyItemScript);
  EXPECT_FALSE(ClaimLive());
  PlayUntil([] { return false; }, 0.3);
  EXPECT_EQ(engine::GameObject::find(kDaily + std::string("Claim"))->getComponent<engine::ui::Sprite>()->color().r, 0.8f);
}

TEST_F(DailyRewards, ACoinDayFliesSevenIconsApartAGemDayFiveAfterAPauseAndOtherItemsNone) {
  std::array<api::Reward, 7> days;
  for (auto& day : days) day = devserver::makeReward("gold", 10);
  days[1] = devserver::makeReward("gem", 25);
  days[2] = devserver::makeReward("char", 1);
  api.calendars->SetRewards(days, devserver::makeReward("gold", 20));
  OpenTheMenu();
  EXPECT_EQ(Calendar::Instance().GetRewardTypeFor(1), "coin");
  ui.click(kDaily + std::string("Claim"));
  ASSERT_TRUE(Pump([&] { return panel->isClaimedThisItem; }));
  PlayUntil([] { return false; }, 0.14 * 3 + 0.05);
  EXPECT_EQ(panel->iconsFlown, 3) << "one every 0.14 s";
  PlayUntil([] { return false; }, 1);
  EXPECT_EQ(panel->iconsFlown, 7);

  for (int day = 2; day <= 3; ++day) {
    api.calendars->AdvanceTime(kDay);
    panel->iconsFlown = 0;
    ui.click(kDaily + std::string("Close"));
    ui.click(std::string(kMenu) + "DailyReward");
    ASSERT_TRUE(PlayUntil([&] { return panel->openDailyItemScript == panel->listRewards[size_t(day - 1)]; }, 2));
    ui.click(kDaily + std::string("Claim"));
    ASSERT_TRUE(Pump([&] { return panel->isClaimedThisItem; }));
    if (day == 2) {
      EXPECT_EQ(Calendar::Instance().GetRewardTypeFor(2), "gem");
      PlayUntil([] { return false; }, 0.6);
      EXPECT_EQ(panel->iconsFlown, 0) << "the gems wait 0.5 s, then 0.18 s each";
      PlayUntil([] { return false; }, 1.5);
      EXPECT_EQ(panel->iconsFlown, 5);
    } else {
      EXPECT_EQ(Calendar::Instance().GetRewardTypeFor(3), "");
      PlayUntil([] { return false; }, 2);
      EXPECT_EQ(panel->iconsFlown, 0);
    }
  }
}

TEST_F(DailyRewards, OfflineAFetchShowsTheNoInternetErrorAndAnswersFalseAfterItsOk) {
  auto holder = engine::GameObject::create("Popups");
  auto popups = holder->addComponent<testing::RecordedAlert>();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  std::optional<bool> answer;
  Calendar::Instance().GetDailyRewardStatusFromServer([&](bool ok) { answer = ok; });
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  EXPECT_EQ(popups->shown, "Error / " + quenbrook::ErrorMessages::NO_INTERNET() + " / OK");
  EXPECT_FALSE(answer);
  popups->ok(true);
  EXPECT_EQ(answer, std::optional<bool>(false));
  engine::destroyImmediate(*holder);
}

TEST_F(DailyRewards, BeforeTheFirstHourlyFetchTheGiftReadsNotDueAndWorthNothing) {
  EXPECT_FALSE(Calendar::Instance().IsHourlyRewardAvaiable());
  EXPECT_EQ(Calendar::Instance().NextHourlyRewardAvaiableTime(), 0);
  EXPECT_EQ(Calendar::Instance().GetRemainingTimeForNextHourlyReward(), 0);
  EXPECT_EQ(Calendar::Instance().GetHourlyCoinRewardCount(), 0);
  EXPECT_FALSE(Answer([&](auto done) {
    Calendar::Instance().ClaimCalenderReward(Calendar::CalenderRewardType::eHourly, 0, false, std::move(done));
  }));
}

// The hourly gift of a new player is due at once: a tap claims it at the stand-in, "+20" rises
// from the box, seven coins fly from it 0.15 s apart, the next free prize is stored four hours
// on, and about 2.8 s after the answer the box is closed again, counting down to the next hour.
TEST_F(DailyRewards, TheOpenGiftClaimsTheHourlyCoinsFliesSevenAndClosesAgainToCountDown) {
  OpenTheMenu();
  CloseTakingDayOne();
  const std::string gift = std::string(kMenu) + "TopHud/Gift/";
  ASSERT_TRUE(Pump([&] { return Calendar::Instance().IsHourlyRewardAvaiable(); }));
  auto bonus = engine::GameObject::find(std::string(kMenu) + "TopHud/Gift")->getComponent<BonusScript>();
  auto hud = DQ_TopHudScript::Instance();
  ASSERT_TRUE(PlayUntil([&] { return bonus->isGifReady; }, 1.5));
  EXPECT_TRUE(Shown(gift + "Box/Free"));
  EXPECT_FALSE(Shown(std::string(kMenu) + "TopHud/GiftTimer"));
  const int gold = Gold();
  ui.click(gift + "Box");
  ASSERT_TRUE(Pump([&] { return Shown(gift + "Reward"); }));
  EXPECT_EQ(bonus->lbl_Reward->text(), "+20");
  EXPECT_EQ(Gold(), gold + 20) << "the claim reached the stand-in";
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  ui.click(gift + "Box");  // rewarded: nothing more is claimed
  // The shower: 0.3 s after the label, then 0.2 s, then a coin each 0.15 s.
  EXPECT_FALSE(PlayUntil([&] { return hud->coinsFlown == 1; }, 0.6));
  EXPECT_TRUE(PlayUntil([&] { return hud->coinsFlown == 1; }, 0.1));
  EXPECT_FALSE(PlayUntil([&] { return hud->coinsFlown == 2; }, 0.13));
  EXPECT_TRUE(PlayUntil([&] { return hud->coinsFlown == 7; }, 1.0));
  EXPECT_NEAR(static_cast<double>(PlayerProfile::nextFreePrize()), static_cast<double>(now + 14400), 5);
  EXPECT_EQ(hud->lbl_Coins->text(), DQ_Util::DisplayIndianFormet(Gold()));
  ASSERT_TRUE(PlayUntil([&] { return !Shown(gift + "Reward"); }, 2.0)) << "closed 2.8 s after the answer";
  EXPECT_TRUE(Shown(std::string(kMenu) + "TopHud/GiftTimer"));
  EXPECT_FALSE(bonus->isGifReady);
  ASSERT_TRUE(Pump([&] { return !Calendar::Instance().IsHourlyRewardAvaiable(); })) << "fetched again after the claim";
  // Counting again, in hours, minutes and seconds (to the stand-in's slot, by this run's clock).
  const auto counting = [&] {
    const std::string text = bonus->lbl_RemainingTimer->text();
    return text.size() >= 8 && text[text.size() - 3] == ':' && text[text.size() - 6] == ':';
  };
  ASSERT_TRUE(PlayUntil(counting, 1.5)) << bonus->lbl_RemainingTimer->text();
  EXPECT_EQ(Gold(), gold + 20);
}

TEST(BonusCountdown, EachPartHasTwoDigitsAndHoursOfTenOrMoreStandAsTheyAre) {
  for (auto [seconds, text] : {std::pair{3724, "01:02:04"}, {35999, "09:59:59"}, {36000, "10:00:00"}, {1, "00:00:01"},
                               {360000, "100:00:00"}})
    EXPECT_EQ(BonusScript::Countdown(seconds), text) << seconds;
}

// A bare gift: the next update counts one second down, a tap while counting claims nothing, and
// an open box tapped before the hourly status has loaded stays open and tappable.
TEST_F(DailyRewards, TheNextUpdateCountsDownATapWhileCountingOrBeforeTheStatusDoesNothing) {
  auto holder = engine::GameObject::create("Gift");
  auto bonus = holder->addComponent<BonusScript>();
  bonus->lbl_RemainingTimer = holder->addComponent<engine::ui::Label>();
  for (auto [left, text] : {std::pair{3725, "01:02:04"}, {36000, "09:59:59"}, {36001, "10:00:00"}}) {
    bonus->timer = left;
    bonus->UpdateTimer();
    EXPECT_EQ(bonus->lbl_RemainingTimer->text(), text) << left;
  }
  bonus->GiftButtonOnTap();
  EXPECT_FALSE(bonus->isGifReady);
  bonus->timer = 1;
  bonus->UpdateTimer();
  EXPECT_TRUE(bonus->isGifReady) << "open at zero";
  bonus->GiftButtonOnTap();
  PlayUntil([] { return false; }, 0.5);
  EXPECT_TRUE(bonus->isGifReady) << "still open, for a tap once the status is there";
  EXPECT_EQ(Calendar::Instance().NextHourlyRewardAvaiableTime(), 0);
  engine::destroyImmediate(*holder);
}

TEST_F(DailyRewards, ClaimsKeptOnTheDeviceGoOneAtATimeAsSyncClaimsUpToTheFirstDayWithoutAKey) {
  OpenTheMenu();
  CloseTakingDayOne();
  ClaimDays(2, 3);
  ASSERT_TRUE(Pump([&] { return Calendar::Instance().IsRewardClaimed(3); }));
  const int gold = Gold();
  auto store = vintor::LocalStorage::GetLocalStorage(EventParameterMapping::APP_NAME);
  store->SetBool("DRI-01_Claimed", true);
  store->SetBool("DRI-02_Claimed", false);
  store->SetBool("DRI-03_Claimed", true);
  store->SetBool("DRI-05_Claimed", true);  // past the first day without a key
  const auto claimsTaken = [&] {
    const auto paths = calls->Paths();
    return std::count_if(paths.begin(), paths.end(), [](const std::string& path) { return path.ends_with("/CalendarRewardClaim"); });
  };
  const auto before = claimsTaken();
  // The network goes while the stand-in holds day 1's granted claim's reply: a claim sent with
  // it would still go; one sent only after its reply finds no network and stays on the device.
  // The hold keeps a reply that comes at once from taking the next claim out before the
  // network goes.
  const std::string claim = "/api.CalendarReward/CalendarRewardClaim";
  devserver::ServerClock::setManual(0, devserver::ServerClock::unixMillis());
  server.delayReplies(claim, 1);
  Calendar::Instance().GetDailyRewardStatusFromServer(nullptr);
  ASSERT_TRUE(Pump([&] { return server.heldReplies() == 1; })) << "day 1's claim granted, its reply held";
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  server.delayReplies(claim, 0);
  devserver::ServerClock::setManual(2, devserver::ServerClock::unixMillis());  // the reply goes
  devserver::ServerClock::useSystem();
  ASSERT_TRUE(Pump([&] { return !store->HasKey("DRI-01_Claimed"); })) << "day 1's claim succeeded";
  Pump([] { return false; }, std::chrono::milliseconds(200));
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  EXPECT_EQ(claimsTaken(), before + 1);
  EXPECT_TRUE(store->HasKey("DRI-03_Claimed")) << "day 3 waited for day 1's reply";

  // Its next try, with the network, hands day 3 over.
  store->SetBool("DRI-01_Claimed", true);
  Calendar::Instance().GetDailyRewardStatusFromServer(nullptr);
  ASSERT_TRUE(Pump([&] { return !store->HasKey("DRI-01_Claimed") && !store->HasKey("DRI-03_Claimed"); })) << "both claims succeeded";
  EXPECT_TRUE(store->HasKey("DRI-02_Claimed"));
  EXPECT_TRUE(store->HasKey("DRI-05_Claimed")) << "the walk stopped at day 4";
  Pump([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(Gold(), gold) << "a sync claim grants nothing again";
}

}  // namespace
}  // namespace jollivo::dicequest
