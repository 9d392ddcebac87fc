// The menu's small screens, headless: settings (the switches, their tap sounds and music, the
// share of the screen, the store pages and credits), the leaderboard (its placeholder rows per
// tab and the tournament countdown through the clock face), and the rate-us and exit screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "framework/Etcetera.h"
#include "games/lane/core/StorePages.h"
#include "games/lane/menu/HC_BottomHudScript.h"
#include "games/lane/menu/HC_LeaderboardScreenScript.h"
#include "games/lane/menu/HC_MainMenuScript.h"
#include "games/lane/menu/HC_MenuPopups.h"
#include "games/lane/menu/HC_SettingsScript.h"
#include "games/lane/tests/match_support.h"
#include "games/mini/common/DailyTournamentClock.h"
#include "sdk/android/DesktopPlatform.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::lane::testing {
namespace {

// The two addresses differ so that a test can tell which page a button opened.
constexpr const char* kStore = "https://store.example/apps/hornclash";
constexpr const char* kDeveloper = "https://store.example/developer/quenbrook";

// The quiz's tournament as a test sets it.
class TournamentDouble : public common::DailyTournamentClock {
 public:
  // The time left is a plain field, so a test moves the countdown by assigning to it instead of
  // waiting.
  double seconds = 0;
  int fetches = 0;
  double SecondsLeft() const override { return seconds; }
  // Fetching is counted but does not refill `seconds`. The time stays at 0 afterwards, which lets
  // a test see whether the countdown asks twice.
  void FetchTournament() override { ++fetches; }

 protected:
  // The leaderboard is never handed this clock; it is reached through the registered instance. A
  // test therefore creates the clock before it shows the board.
  void Awake() override { RegisterInstance(); }
};

// Each test starts from a freshly loaded main menu, with a desktop platform that records shares
// and with known store addresses.
class MenuScreens : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    platform = std::make_shared<sdk::android::DesktopPlatform>();
    // The platform and the addresses are set before the scene loads, so they are in place when the
    // menu's parts wake.
    vintor::Etcetera::UsePlatform(platform);
    Hornclash::StorePages::Configure({.GameStoreUrl = kStore, .DeveloperPageUrl = kDeveloper});
    engine::SceneManager::registerScene("Empty", [] {});
    engine::SceneManager::loadScene(kMainMenuSceneName);
    Frames(1);
    auto top = engine::GameObject::find(kMainMenuSceneName);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no body runs without the
    // scene's top object or, below, the host.
    ASSERT_TRUE(top);
    menu = top->getComponent<HC_MainMenuScript>();
    host = MyGameManager::Instance();
    ASSERT_TRUE(host) << "the menu's scene brings the host";
  }
  void TearDown() override {
    // The addresses and the platform are static and would outlast the fixture, so both are reset
    // before the base class tears down.
    Hornclash::StorePages::Configure({});
    vintor::Etcetera::UsePlatform(nullptr);
    MatchTest::TearDown();
  }
  // How often the clip has started since the log was cleared.
  static int Plays(const MyGameManager::Clip& clip) {
    int plays = 0;
    // Starts are matched by clip name, each adding 0 or 1. The `clip &&` keeps an empty clip from
    // being dereferenced and makes it count 0.
    for (const auto& played : engine::AudioSource::playLog()) plays += clip && played.clip == clip->name();
    return plays;
  }
  Handle<HC_SettingsScript> OpenSettings() {
    menu->m_SettingsButton->click();
    // The frames after the click give the screen time to open and its knobs time to come to rest
    // before a test reads them.
    Frames(0.2);
    return menu->m_SettingsScreen;
  }
  // Shows a screen by activating its object instead of clicking a button. It returns the same
  // handle, so a click can be chained to it, and it can be used again after the screen has closed
  // itself.
  template <class Screen>
  Handle<Screen> Show(const Handle<Screen>& screen) {
    screen->gameObject().setActive(true);
    Frames(0.1);
    return screen;
  }

  // Shared with Etcetera, so a test can read here what the menu sent to be shared.
  std::shared_ptr<sdk::android::DesktopPlatform> platform;
  Handle<HC_MainMenuScript> menu;
  Handle<MyGameManager> host;
};

TEST_F(MenuScreens, ASwitchStoresAtOnceAndItsTapSoundsUnderTheSettingItLeaves) {
  auto settings = OpenSettings();
  ASSERT_TRUE(settings->gameObject().activeSelf());
  EXPECT_EQ(Text(settings->lbl_Sound), "ON");
  EXPECT_FLOAT_EQ(settings->SoundFXiCon->transform().localPosition().x, float(settings->iButtonPosXMoveBy));
  // With a distance of 0 the on and off positions would be the same and the knob checks would
  // prove nothing.
  ASSERT_GT(settings->iButtonPosXMoveBy, 0);

  // Cleared so that the tap that opened the settings is not counted.
  engine::AudioSource::clearPlayLog();
  settings->m_SoundFXButton->click();
  // The store, the label and the bar are checked with no frame run, so they must change within the
  // click. The knob alone is given time to slide.
  EXPECT_FALSE(PlayerProfile::SoundFX());
  EXPECT_EQ(Plays(host->ButtonTapSound), 1) << "the tap that turns effects off still sounds";
  EXPECT_EQ(Text(settings->lbl_Sound), "OFF");
  EXPECT_EQ(settings->m_SoundFXButton->getComponent<engine::ui::Sprite>()->spriteName(), "Setting_Red_Bar");
  Frames(0.2);
  EXPECT_FLOAT_EQ(settings->SoundFXiCon->transform().localPosition().x, -float(settings->iButtonPosXMoveBy));

  settings->m_SoundFXButton->click();
  EXPECT_TRUE(PlayerProfile::SoundFX());
  // The log was not cleared between the two taps, so a count still at 1 means the second added
  // nothing. Each tap sounds under the setting from before it: on for the first, off for the
  // second.
  EXPECT_EQ(Plays(host->ButtonTapSound), 1) << "the tap that turns them on is silent";
  // Two quick taps: the knob ends on the side the store holds.
  settings->m_SoundFXButton->click();
  // The second tap comes after 0.04 instead of the 0.2 given to a slide elsewhere, so it can
  // arrive while the knob is moving. The setting goes from on to off and back, and the knob must
  // end at the positive side.
  Frames(0.04);
  settings->m_SoundFXButton->click();
  Frames(0.2);
  EXPECT_TRUE(PlayerProfile::SoundFX());
  EXPECT_FLOAT_EQ(settings->SoundFXiCon->transform().localPosition().x, float(settings->iButtonPosXMoveBy));

  // The menu's music plays; off stops it, on starts one copy again.
  ASSERT_TRUE(host->m_bIsMenuMusicPlaying);
  // From here the count covers three calls: off starts nothing, on starts one copy, and the direct
  // StartMenuMusic adds none, which leaves 1.
  engine::AudioSource::clearPlayLog();
  settings->m_MusicButton->click();
  EXPECT_FALSE(PlayerProfile::Music());
  EXPECT_FALSE(host->m_bIsMenuMusicPlaying);
  EXPECT_EQ(Text(settings->lbl_Music), "OFF");
  settings->m_MusicButton->click();
  EXPECT_TRUE(host->m_bIsMenuMusicPlaying);
  host->StartMenuMusic();
  EXPECT_EQ(Plays(host->MenuSound), 1) << "switching music on while it plays starts no second copy";

  settings->m_ClosedButton->click();
  EXPECT_FALSE(settings->gameObject().activeSelf());
  // Drawn again from the store when the screen is made anew.
  PlayerProfile::Music(false);
  // The music setting was changed without touching the switch, so the label can read OFF only if
  // the new screen takes it from the store.
  engine::SceneManager::loadScene(kMainMenuSceneName);
  Frames(1);
  // The old handle belongs to the scene just replaced, so the menu is looked up again before
  // OpenSettings uses it.
  menu = engine::GameObject::find(kMainMenuSceneName)->getComponent<HC_MainMenuScript>();
  EXPECT_EQ(Text(OpenSettings()->lbl_Music), "OFF");
}

TEST_F(MenuScreens, ShareWritesTheWholeScreenAndOpensTheSheetWithTheStoreAddress) {
  std::vector<std::pair<std::string, std::string>> social;
  // The listener keeps a reference to the local `social`; the returned value is what removes it
  // again.
  auto heard = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        // Other events come through here too, so those without both parameters are passed over.
        if (params && params->find("social_action") && params->find("social_channel"))
          social.emplace_back(params->at("social_action").asString(), params->at("social_channel").asString());
        (void)name;
      });
  auto settings = OpenSettings();
  const auto picture = std::filesystem::path(engine::Application::temporaryCachePath()) / "shared img.png";
  // A picture left by an earlier run would pass the checks below even if nothing were written now.
  std::filesystem::remove(picture);
  settings->m_ShareButton->click();
  EXPECT_TRUE(platform->shares.empty()) << "the sheet waits for the frame's end";
  Frames(0.1);
  // Removed before the first ASSERT, which can return from the test at once and would leave the
  // listener with a reference to a dead local.
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard);

  ASSERT_EQ(platform->shares.size(), 1u);
  const auto& share = platform->shares[0];
  EXPECT_EQ(share.package, "") << "the system's share sheet";
  EXPECT_EQ(share.subject, "Install and Play Hornclash");
  EXPECT_EQ(share.text, std::string("Hey! Can you beat my score at Hornclash?\n\nAndroid : ") + kStore);
  EXPECT_EQ(share.filePath, picture.string());
  // A PNG of the whole screen: its header's width and height are the screen's.
  std::ifstream file(picture, std::ios::binary);
  // These 24 bytes reach just past the width and height in a PNG's header. They start as zeros, so
  // a missing or short file fails the comparisons instead of giving stray values.
  unsigned char head[24] = {};
  file.read(reinterpret_cast<char*>(head), sizeof head);
  EXPECT_EQ(std::string(head + 1, head + 4), "PNG");
  // PNG stores numbers with the high byte first: the bytes 0, 0, 5, 0 give 5 * 256 = 1280.
  const auto word = [&head](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(word(16), engine::Application::screenWidth());
  EXPECT_EQ(word(20), engine::Application::screenHeight());
  // The whole list is compared, so a second social event would fail as well as a wrong one.
  EXPECT_EQ(social, (std::vector<std::pair<std::string, std::string>>{{"share", "intent"}}));
  EXPECT_EQ(PlayerProfile::social_action, "share");
}

TEST_F(MenuScreens, RateAndMoreGamesOpenTheirPagesAndCreditsTakesThePopupsPlace) {
  auto settings = OpenSettings();
  // The record of opened pages may already hold entries, so the test counts from its present size.
  const size_t before = engine::Application::openedURLs().size();
  settings->m_RateUsButton->click();
  settings->m_MoreGameButton->click();
  const auto& opened = engine::Application::openedURLs();
  // Fatal, because the next lines index the two new entries.
  ASSERT_EQ(opened.size(), before + 2);
  EXPECT_EQ(opened[before], kStore);
  EXPECT_EQ(opened[before + 1], kDeveloper);

  settings->m_CreditsButton->click();
  EXPECT_FALSE(settings->gameObject().activeSelf());
  ASSERT_TRUE(settings->m_CreditsScreen->activeSelf());
  Frames(0.1);
  auto credits = settings->m_CreditsScreen->getComponent<HC_CreditsScript>();
  credits->m_ClosedButton->click();
  EXPECT_FALSE(credits->gameObject().activeSelf());

  // Without addresses nothing opens.
  Hornclash::StorePages::Configure({});
  // Credits took the place of the settings and closing it did not bring them back, so they are
  // opened again. The count must then stay at `before + 2`.
  settings = OpenSettings();
  settings->m_RateUsButton->click();
  EXPECT_EQ(engine::Application::openedURLs().size(), before + 2);
}

TEST_F(MenuScreens, TheLeaderboardBuildsFivePlaceholderRowsOncePerTab) {
  auto board = menu->m_bottomHud->leaderboardScreen->getComponent<HC_LeaderboardScreenScript>();
  ASSERT_TRUE(board);
  EXPECT_FALSE(board->gameObject().activeSelf()) << "nothing shows it";
  Show(board);
  ASSERT_EQ(board->listGlobals.size(), 5u);
  // Rows are numbered from 0, so the fourth reads "3", "Name3" and "0".
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Text(board->listGlobals[size_t(i)]->lbl_No), std::to_string(i));
    EXPECT_EQ(Text(board->listGlobals[size_t(i)]->lbl_Name), "Name" + std::to_string(i));
    EXPECT_EQ(Text(board->listGlobals[size_t(i)]->lbl_Trophies), "0");
  }
  EXPECT_TRUE(board->listWeeklys.empty()) << "a tab's rows wait for the tab";
  EXPECT_EQ(board->m_GlobalButton->getComponent<engine::ui::Sprite>()->spriteName(), "blue_button_base");

  board->m_WeeklyButton->click();
  // No frames run after the click, so the tab builds its rows and swaps the scroll views and
  // button colours at once.
  EXPECT_EQ(board->listWeeklys.size(), 5u);
  EXPECT_TRUE(board->weeklyScrollView->gameObject().activeSelf());
  EXPECT_FALSE(board->globalScrollView->gameObject().activeSelf());
  EXPECT_EQ(board->m_WeeklyButton->getComponent<engine::ui::Sprite>()->spriteName(), "blue_button_base");
  EXPECT_EQ(board->m_GlobalButton->getComponent<engine::ui::Sprite>()->spriteName(), "grey_button_base");
  // Going back to the global tab twice is what could build its rows again. The table's children
  // are counted as well as the list, since a refilled list could still hold 5 while the table held
  // 10.
  board->m_GlobalButton->click();
  board->m_FriendButtons->click();
  board->m_GlobalButton->click();
  EXPECT_EQ(board->listGlobals.size(), 5u);
  EXPECT_EQ(board->globalTable->transform().childCount(), 5) << "built once";
  EXPECT_EQ(board->listFriends.size(), 5u);
  // The table stacks its rows downward.
  EXPECT_GT(board->listGlobals[0]->transform().localPosition().y, board->listGlobals[4]->transform().localPosition().y);
}

TEST_F(MenuScreens, TheCountdownFollowsTheTournamentAndAsksForANewOneOnceAtItsEnd) {
  // 3725 seconds are 1 * 3600 + 2 * 60 + 5, each part padded to two digits.
  EXPECT_EQ(HC_LeaderboardScreenScript::ResetText(HC_LeaderboardScreenScript::kResetTimeTxt, 3725),
            "Resets in 01: 02: 05");
  // Hours run past 24 instead of turning into days, and 59.9 seconds are cut to 59, not rounded up
  // to 60.
  EXPECT_EQ(HC_LeaderboardScreenScript::ResetText(HC_LeaderboardScreenScript::kResetTimeTxt, 30 * 3600 + 59.9),
            "Resets in 30: 00: 59");

  auto clock = engine::GameObject::create("Tournament")->addComponent<TournamentDouble>();
  clock->seconds = 3725;
  auto board = Show(menu->m_bottomHud->leaderboardScreen->getComponent<HC_LeaderboardScreenScript>());
  EXPECT_EQ(Text(board->_ResetTimeLabel), "Resets in 01: 02: 05");
  // The fraction is cut here too: 3724.5 shows as 04. The label follows the clock's own reading,
  // not a count kept by the screen.
  clock->seconds = 3724.5;
  Frames(0.05);
  EXPECT_EQ(Text(board->_ResetTimeLabel), "Resets in 01: 02: 04");
  clock->seconds = 0;
  Frames(0.2);
  EXPECT_FALSE(board->_ResetTimeLabel->gameObject().activeSelf());
  EXPECT_EQ(clock->fetches, 1);
  // The clock still reads 0 during these frames, so a countdown still running would ask again and
  // raise the count to 2.
  Frames(0.2);
  EXPECT_EQ(clock->fetches, 1) << "the hidden line stops the countdown";
  engine::destroyImmediate(clock->gameObject());
}

TEST_F(MenuScreens, WithNoTournamentUpTheCountdownStaysHiddenAndAZeroAtTheStartStillFetches) {
  auto board = Show(menu->m_bottomHud->leaderboardScreen->getComponent<HC_LeaderboardScreenScript>());
  EXPECT_FALSE(board->_ResetTimeLabel->gameObject().activeSelf());

  // The board has already been shown once without a clock. Loading the scene again gives a new one
  // whose first showing finds the clock.
  engine::SceneManager::loadScene(kMainMenuSceneName);
  Frames(1);
  menu = engine::GameObject::find(kMainMenuSceneName)->getComponent<HC_MainMenuScript>();
  auto clock = engine::GameObject::create("Tournament")->addComponent<TournamentDouble>();
  board = Show(menu->m_bottomHud->leaderboardScreen->getComponent<HC_LeaderboardScreenScript>());
  EXPECT_FALSE(board->_ResetTimeLabel->gameObject().activeSelf()) << "a first reading of 0 is over";
  // The request does not depend on the countdown having been seen running: a reading of 0 at the
  // first showing is enough.
  EXPECT_EQ(clock->fetches, 1);
  engine::destroyImmediate(clock->gameObject());
}

TEST_F(MenuScreens, RateUsSlidesInLaterPutsItOffAndRateStoresItAndOpensTheStore) {
  // Nothing in the menu shows it: a test builds one.
  auto rate = BuildRateUsScreen(*engine::GameObject::find(kMainMenuSceneName), 130);
  // Activated directly, because Show would run frames and the container would already have left
  // its starting place at -800.
  rate->gameObject().setActive(true);
  EXPECT_FLOAT_EQ(rate->m_RateUsScreenContainer->transform().localPosition().y, -800);
  Frames(0.6);
  EXPECT_FLOAT_EQ(rate->m_RateUsScreenContainer->transform().localPosition().y, 0);

  EXPECT_EQ(PlayerProfile::iRatePopupShowOn(), 6);
  rate->m_LaterButton->click();
  EXPECT_FALSE(rate->gameObject().activeSelf());
  // Later closes the screen, so it is shown again before the next click. The two clicks together
  // move the stored number from 6 to 8, while the show count stands at 0.
  Show(rate)->m_LaterButton->click();
  EXPECT_EQ(PlayerProfile::iRatePopupShowOn(), 8);
  EXPECT_EQ(PlayerProfile::iRatePopupShowCount(), 0);

  const size_t before = engine::Application::openedURLs().size();
  // One click on Rate has three results to check: the stored flag, the opened store page and the
  // closed screen.
  Show(rate)->m_RateButton->click();
  EXPECT_TRUE(PlayerProfile::Store()->GetBool(Hornclash::LocalStorageKeys::IsRatesDone));
  ASSERT_EQ(engine::Application::openedURLs().size(), before + 1);
  EXPECT_EQ(engine::Application::openedURLs().back(), kStore);
  EXPECT_FALSE(rate->gameObject().activeSelf());
}

TEST_F(MenuScreens, TheMenusExitScreenQuitsOnYesAndClosesOnNo) {
  auto exit = Show(menu->m_ExitScreen);
  // No is tried first, because the quitting flag must still be down when it is checked; Yes raises
  // it.
  exit->m_NoButton->click();
  EXPECT_FALSE(exit->gameObject().activeSelf());
  EXPECT_FALSE(engine::Application::isQuitting());
  Show(exit)->m_YesButton->click();
  EXPECT_TRUE(engine::Application::isQuitting());
}

}  // namespace
}  // namespace jollivo::lane::testing
