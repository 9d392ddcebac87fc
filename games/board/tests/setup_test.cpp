// The online and friends set-up screens, the not-enough-coins alert, the skin picker and the
// settings in the board game's menu, headless in virtual time against the backend stand-in:
// the first showing, the bet stepper against the coins held, the checks before a start and
// what a start writes; the settings' switches, hidden rows and idle loop.
#include <filesystem>
#include <tuple>

#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/SourceTree.h"
#include "engine/anim/SkeletonAnimation.h"
#include "framework/Etcetera.h"
#include "games/board/online/OnlineMatchStart.h"
#include "platform/events/GameActionManager.h"
#include "engine/NetworkActivity.h"
#include "games/board/shell/DQ_InsufficientCoinGem.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/shell/DQ_PurchaseHandler.h"
#include "games/board/shell/DQ_ProfileScreenScript.h"
#include "games/board/shell/DQ_SelectOnlineScript.h"
#include "games/board/shell/DQ_SettingsScreenScript.h"
#include "games/board/shell/DQ_SkinScreenScript.h"
#include "games/board/tests/whole_game.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"

namespace jollivo::dicequest {
namespace {

using testing::kMenu;
using testing::WholeGame;

// The three prefixes end in a slash so that a child's name can be appended directly. They are
// plain character pointers, which is why each use wraps one in std::string before adding to it.
constexpr const char* kOnline = "DQ_MainMenu/SelectOnline/";
constexpr const char* kFriends = "DQ_MainMenu/PlayWithFriend/";
constexpr const char* kAlert = "DQ_MainMenu/InsufficientCoinGem/";

// Fixture for the menu screens: it puts the whole game on a scripted Android device and the
// shipped packs, brings a test to a chosen screen with a chosen number of coins, and reads the
// labels back. Most of what it touches is process-wide (profile fields, platform, reachability,
// singletons), so SetUp and TearDown bracket it, and a test that changes a profile field in
// between sees that change until it writes it again.
class Setup : public WholeGame {
 protected:
  void SetUp() override {
    WholeGame::SetUp();
    // The scripted device takes the platform's place so that native dialogs land in its list,
    // where a test can read them instead of having one open.
    vintor::Etcetera::UsePlatform(device);
    // The shipped packs and their skeletons, which the previews wear.
    const std::filesystem::path shipped(engine::shippedResources());
    // Files already in the test's resources folder win: skip_existing leaves them as they are and
    // only adds what is not there yet.
    std::filesystem::copy(shipped / "R_Dicequest", folders.resources / "R_Dicequest",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    // Cleared after the copy, so that nothing the pack manager held before the shipped files
    // arrived is carried into the test.
    DQ_PackManager::Instance()->Clear();
  }
  void TearDown() override {
    // A fresh desktop platform replaces the scripted one, so later tests in the same process do
    // not write into this fixture's device.
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    // Reachability is a global setting and one test here switches it off; without this line the
    // tests after it would run offline.
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    DQ_PurchaseHandler::DestroyInstance();
    DQ_PackManager::Instance()->Clear();
    WholeGame::TearDown();
  }
  // The menu with `coins` in the record it holds, then the screen of the menu's `button`.
  void Open(const char* button, int coins) {
    EnterTheMenu();
    // The daily reward's claim brings a record of its own: the test's comes after it.
    ASSERT_EQ(engine::NetworkActivity::waitSettled(10000), "");
    // The predicates are constantly false, so neither call ends early on a condition: together
    // they give the answers that have come in, and 0.1 s of play, a chance to run before the coins
    // are overwritten.
    Pump([] { return false; }, std::chrono::milliseconds(0));
    PlayUntil([] { return false; }, 0.1);
    HoldCoins(coins);
    ui.click(std::string(kMenu) + button);
  }
  // The held record's gold, as if the backend had answered it.
  static void HoldCoins(int coins) {
    const DQ_MatchEndAPI::Record& record = DQ_MatchEndAPI::Instance().PlayerGame();
    ASSERT_TRUE(record);
    // The wallet is changed in a local and handed back through the setter, which keeps its other
    // entries as they were.
    auto wallet = record->Wallet();
    wallet["gold"] = coins;
    record->Wallet(wallet);
  }
  // Play or Create at the second bet, which the coins cover: the set-up it writes, the scene.
  void StartAtTheSecondBet(const char* button, const char* screen, const char* start, bool friends) {
    Open(button, 500);
    ui.click(std::string(screen) + "Inc");
    ui.click(std::string(screen) + start);
    EXPECT_TRUE(Shown(std::string(screen) + "Loading"));
    // With the loading sign up the start button can no longer be clicked, and the driver reports
    // that by throwing. This is what keeps a double tap from starting two matches.
    EXPECT_THROW(ui.click(std::string(screen) + start), engine::ui::testing::DriverError) << "no second start";
    EXPECT_EQ(PlayerProfile::iBetAmaount, 100);
    EXPECT_EQ(PlayerProfile::iWinPrice, friends ? 280 : 190);
    EXPECT_EQ(PlayerProfile::IsFriendMode, friends);
    EXPECT_EQ(PlayerProfile::IsCreateRoom, friends);
    EXPECT_TRUE(PlayerProfile::isOnLineMode);
    EXPECT_EQ(PlayerProfile::iPlayerNeedToJoinOnline, friends ? 4 : 2);
    // The profile fields are checked before this wait because the start writes them at the click;
    // the scene follows within three virtual seconds.
    ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMatchScene); }, 3));
    // The room request is built from the profile, so this ties the price written by the set-up
    // screen to the one the match goes out with.
    EXPECT_EQ(OnlineMatchStart::RequestFromProfile().player.winPrice, PlayerProfile::iWinPrice) << "published to the room";
  }
  // Reads a label whether or not it is visible, but the object and its Label must exist, as
  // neither lookup is checked for null. Where visibility matters, pair it with Shown.
  static std::string Text(const std::string& path) {
    return engine::GameObject::find(path)->getComponent<engine::ui::Label>()->text();
  }
  static engine::Handle<DQ_SelectOnlineScript> OnlineScreen() {
    return engine::GameObject::find("DQ_MainMenu/SelectOnline")->getComponent<DQ_SelectOnlineScript>();
  }
  // Shown is tested first and the && stops there, so the text is read only while the message is on
  // screen. The same call thus also proves that no such alert is up.
  static bool AlertSays(const std::string& message) {
    return Shown(std::string(kAlert) + "Message") && Text(std::string(kAlert) + "Message") == message;
  }

  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
  // The driver works on the engine inherited from WholeGame, which exists by now because a base
  // class is constructed before the members of the class derived from it.
  engine::ui::testing::Driver ui{engine};
};

TEST_F(Setup, TheOnlineScreenOpensAtTheFirstBetOnBlueWithTwoSeatsAndFourSeatsWinMore) {
  Open("Online", 500);
  EXPECT_EQ(Text(std::string(kOnline) + "EntryValue"), "50");
  EXPECT_EQ(Text(std::string(kOnline) + "WinPrice"), "WIN\n95");
  EXPECT_EQ(PlayerProfile::sColor, "blue");
  EXPECT_EQ(PlayerProfile::iPlayerNeedToJoinOnline, 2);
  EXPECT_EQ(PlayerProfile::ui_name, "play_online_prep");
  // Checks all four colours, not just blue, so that two ticks at once would fail as well.
  for (const char* colour : {"Red", "Green", "Blue", "Yellow"})
    EXPECT_EQ(Shown(std::string(kOnline) + colour + "/Selected"), std::string(colour) == "Blue") << colour;
  EXPECT_TRUE(Shown(std::string(kOnline) + "Bot1/Selected"));
  EXPECT_FALSE(Shown(std::string(kOnline) + "Bot3/Selected"));
  // The first bet is the lowest, so there is nothing to step down to and the button is hidden
  // rather than refusing a click.
  EXPECT_FALSE(Shown(std::string(kOnline) + "Dec"));
  EXPECT_TRUE(Shown(std::string(kOnline) + "Inc"));

  ui.click(std::string(kOnline) + "Bot3");
  ui.click(std::string(kOnline) + "Yellow");
  // The price is worked out again when the seats change, with the bet still at 50: from 95 at two
  // seats to 140 at four.
  EXPECT_EQ(Text(std::string(kOnline) + "WinPrice"), "WIN\n140");
  EXPECT_EQ(PlayerProfile::iPlayerNeedToJoinOnline, 4);
  EXPECT_EQ(PlayerProfile::sColor, "yellow");
  EXPECT_TRUE(Shown(std::string(kOnline) + "Yellow/Selected"));
  EXPECT_FALSE(Shown(std::string(kOnline) + "Blue/Selected"));

  // Bet, seats and colour are all away from their defaults when the screen closes, so the checks
  // after reopening would catch a choice carried over.
  ui.click(std::string(kOnline) + "Inc");
  ui.click(std::string(kOnline) + "Close");
  ui.click(std::string(kMenu) + "Online");
  EXPECT_EQ(Text(std::string(kOnline) + "EntryValue"), "50") << "every showing starts again";
  EXPECT_EQ(Text(std::string(kOnline) + "WinPrice"), "WIN\n95");
  EXPECT_EQ(PlayerProfile::sColor, "blue");
}

TEST(SetupWin, TheWinIsNinetyPercentOfThePotLessTheBetAtFourSeats) {
  // The expected values take 95% of the whole pot, and at four seats the player's own bet comes
  // off as well. At 50: two seats give 100 * 0.95 = 95, four give 200 * 0.95 - 50 = 140. At 10000
  // with four seats: 38000 - 10000 = 28000.
  for (auto [bet, seats, win] : {std::tuple{50, 2, 95}, {50, 4, 140}, {5000, 2, 9500}, {5000, 4, 14000}, {10000, 4, 28000}})
    EXPECT_EQ(MatchSetupScript::WinAmount(bet, seats), win) << bet << " at " << seats;
}

// Steps up as far as the coins allow: where the stepper stops, what it shows there.
TEST_F(Setup, TheStepperClimbsAsFarAsTheCoinsGoAndStopsAtTheLastBet) {
  // Enters the menu just once; the cases below then set their own coins and open their screen from
  // the same menu.
  Open("Online", 0);
  ui.click(std::string(kOnline) + "Close");
  // steps counts clicks on the increase button, including one that is refused. second is the text
  // under the bet, which is the win on the online screen and the entry on the friends screen.
  struct Case {
    const char* button;
    const char* screen;
    int coins, steps;
    const char* entry;
    const char* second;
    bool increaseShown, refused;
  };
  // With 300 coins the first click reaches 100 and the second is refused, so the bet stays and the
  // alert shows, yet the increase button remains. At the last bet, 5000 or 10,000, that button
  // disappears instead. With 1500 coins the seventh click lands exactly on 1,500 without an alert:
  // a bet equal to the coins held is allowed.
  for (const Case& c : {
           Case{"Online", kOnline, 300, 2, "100", "WIN\n190", true, true},
           Case{"Online", kOnline, 100000, 4, "5000", "WIN\n9500", false, false},
           Case{"Friends", kFriends, 100000, 24, "10,000", "Entry\n10,000", false, false},
           Case{"Friends", kFriends, 1500, 7, "1,500", "Entry\n1,500", true, false},
       }) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins));
    HoldCoins(c.coins);
    ui.click(std::string(kMenu) + c.button);
    for (int i = 0; i < c.steps; ++i) ui.click(std::string(c.screen) + "Inc");
    EXPECT_EQ(Text(std::string(c.screen) + "EntryValue"), c.entry);
    EXPECT_EQ(Text(std::string(c.screen) + "WinPrice"), c.second);
    EXPECT_EQ(Shown(std::string(c.screen) + "Inc"), c.increaseShown);
    EXPECT_TRUE(Shown(std::string(c.screen) + "Dec"));
    EXPECT_EQ(AlertSays("You do not have enough Coins?"), c.refused);
    if (c.refused) {
      EXPECT_EQ(Text(std::string(kAlert) + "Title"), "Alert");
      EXPECT_EQ(Text(std::string(kAlert) + "Okay/Label"), "OKAY");
      EXPECT_EQ(Text(std::string(kAlert) + "Get/Label"), "GET COINS");
      // The alert is put away before the step down and before the next case, whose AlertSays would
      // otherwise still find it.
      ui.click(std::string(kAlert) + "Okay");
      EXPECT_FALSE(Shown(std::string(kAlert) + "Okay"));
    }
    ui.click(std::string(c.screen) + "Dec");
    EXPECT_NE(Text(std::string(c.screen) + "EntryValue"), c.entry) << "a step down";
    ui.click(std::string(c.screen) + "Close");
  }
}

TEST_F(Setup, CreateNeedsTheBetsCoinsJoinLooksAtNothingAndOfflinePlayWritesNothing) {
  // One coin short of the first bet of 50, the closest case that must be refused. The bet still
  // reading 0 afterwards shows that the check comes before anything is written to the profile.
  Open("Friends", 49);
  ui.click(std::string(kFriends) + "Create");
  EXPECT_TRUE(AlertSays("Not enough coins to play in this room!"));
  EXPECT_FALSE(PlayerProfile::isOnLineMode);
  EXPECT_EQ(PlayerProfile::iBetAmaount, 0);
  ui.click(std::string(kAlert) + "Okay");

  // No coins and no internet together, so that either check, if Join made it, would keep the room
  // screen from opening. Join does write the bet of 50 even with nothing in the wallet.
  HoldCoins(0);
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  ui.click(std::string(kFriends) + "Join");
  EXPECT_TRUE(Shown("DQ_MainMenu/EnterRoomId/Play")) << "neither coins nor the internet are looked at";
  EXPECT_FALSE(Shown(std::string(kFriends) + "Join"));
  EXPECT_EQ(PlayerProfile::iBetAmaount, 50);
  EXPECT_FALSE(PlayerProfile::IsCreateRoom);
  ui.click("DQ_MainMenu/EnterRoomId/Close");

  // Join has just left 50 in the profile, so the bet goes back to 0 to make a write by Play
  // visible. The 500 coins cover the bet, which leaves the missing internet, still switched off
  // from above, as the only reason to refuse.
  PlayerProfile::iBetAmaount = 0;
  HoldCoins(500);
  ui.click(std::string(kMenu) + "Online");
  ui.click(std::string(kOnline) + "Play");
  ASSERT_FALSE(device->dialogs.empty());
  // rfind with position 0 matches only at the very start of the string, so this is a prefix test;
  // whatever the device logs after the Ok button is left open.
  EXPECT_EQ(device->dialogs.back().rfind("showAlert(No Internet |Kindly check Internet Connectivity.|Ok", 0), 0u)
      << device->dialogs.back();
  EXPECT_FALSE(PlayerProfile::isOnLineMode);
  EXPECT_EQ(PlayerProfile::iBetAmaount, 0);
  EXPECT_FALSE(Shown(std::string(kOnline) + "Loading"));
}

TEST_F(Setup, PlayWritesTheMatchOnceAndLoadsItsScene) { StartAtTheSecondBet("Online", kOnline, "Play", false); }

TEST_F(Setup, CreateWritesAFriendsRoomOnceAndLoadsItsScene) { StartAtTheSecondBet("Friends", kFriends, "Create", true); }

// The previews wear the current pack in the four colours; the picker ticks the current skin,
// stores a pick and calls back, and its close stores nothing; the skins button opens the heroes
// screen with the set-up screen's callback.
TEST_F(Setup, ThePreviewsWearThePackAndThePickerStoresAPickAndCallsBack) {
  // Stored before the screen opens. The value must differ from the pick made further down, or
  // storing that pick would prove nothing.
  PlayerProfile::CurrentSkinId(3);
  Open("Online", 500);
  // The skeletons may take a few frames to load, so the skin and animation names are read only
  // after a preview reports itself valid.
  ASSERT_TRUE(PlayUntil([] { return engine::GameObject::find(std::string(kOnline) + "RedPreview")
                                        ->getComponent<engine::anim::SkeletonAnimation>()->valid(); }, 1));
  for (auto [name, skin, idle] : {std::tuple{"BluePreview", "blue", "idle_blue"}, {"RedPreview", "red", "idle_red"},
                                  {"GreenPreview", "green", "idle_green"}, {"YellowPreview", "yellow", "idle_yellow"}}) {
    auto figure = engine::GameObject::find(std::string(kOnline) + name)->getComponent<engine::anim::SkeletonAnimation>();
    EXPECT_EQ(figure->skinName(), skin) << name;
    EXPECT_EQ(figure->current(0).animationName(), idle) << name;
    EXPECT_TRUE(figure->current(0).loop()) << name;
  }
  // Fetched through its parent's transform and switched on by hand, so the picker is tested alone,
  // without a button that leads to it.
  auto picker = engine::GameObject::find("DQ_MainMenu")->transform().find("SkinScreen")->gameObject().getComponent<DQ_SkinScreenScript>();
  picker->gameObject().setActive(true);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(Shown("DQ_MainMenu/SkinScreen/Skin" + std::to_string(n) + "/Tick"), n == 3) << n;
  ui.click("DQ_MainMenu/SkinScreen/Close");
  EXPECT_EQ(PlayerProfile::CurrentSkinId(), 3);
  EXPECT_FALSE(Shown("DQ_MainMenu/SkinScreen/Close"));
  // Collects the answers of both the picker and the heroes screen; each callback adds one entry,
  // so its length shows that neither was called twice.
  std::vector<bool> heard;
  picker->CallBack = [&](bool picked) { heard.push_back(picked); };
  picker->gameObject().setActive(true);
  ui.click("DQ_MainMenu/SkinScreen/Skin2");
  EXPECT_EQ(PlayerProfile::CurrentSkinId(), 2);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_FALSE(Shown("DQ_MainMenu/SkinScreen/Close"));

  // The skins button opens the heroes screen, which answers the set-up screen on its back.
  auto heroes = OnlineScreen()->herosScreenScript;
  ASSERT_TRUE(heroes->CallBack) << "the set-up screen's";
  ui.click(std::string(kOnline) + "Skins");
  EXPECT_TRUE(Shown("DQ_MainMenu/Heroes/Back"));
  // Replaces the set-up screen's callback with the test's own, so that the back button's answer
  // can be recorded.
  heroes->CallBack = [&](bool closed) { heard.push_back(closed); };
  ui.click("DQ_MainMenu/Heroes/Back");
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
  EXPECT_FALSE(Shown("DQ_MainMenu/Heroes/Back"));
  ui.click(std::string(kOnline) + "Close");
  // Closing clears whatever callback is there, including the one this test put in.
  EXPECT_FALSE(heroes->CallBack) << "a hidden set-up screen hears nothing";
}

// Filled without a second text, one button shows, in the middle; the go-home flag's first
// button leaves the game's room for the main menu, without it the button only closes.
TEST_F(Setup, TheAlertCentresALoneButtonAndGoesHomeOnlyWithItsFlag) {
  Open("Online", 500);
  auto alert = OnlineScreen()->insufficientCoinGem;
  alert->gameObject().setActive(true);
  alert->ShowAlert("Alert", "Gems", "OK", "", false, false);
  EXPECT_FALSE(Shown(std::string(kAlert) + "Get"));
  // The button's own position is checked, since hiding the second button alone would leave the
  // first one off centre.
  EXPECT_EQ(alert->m_OkayButton->gameObject().transform().localPosition().x, 0);
  EXPECT_EQ(alert->m_OkayButton->gameObject().transform().localPosition().y, -130);
  // The count is taken before the click and compared after 0.2 s of play, enough to catch a scene
  // load that does not start within the click itself.
  const size_t loads = sceneNames.size();
  ui.click(std::string(kAlert) + "Okay");
  EXPECT_FALSE(Shown(std::string(kAlert) + "Okay"));
  PlayUntil([] { return false; }, 0.2);
  EXPECT_EQ(sceneNames.size(), loads) << "no scene loads";

  std::vector<bool> ended;
  auto& onEnded = quenbrook::core::GameActionManager::InGameActions::OnGameEnded;
  // The event is static and the lambda holds a reference to a local vector, hence the removal
  // below once the scene has changed.
  const auto heard = onEnded.add([&](const auto&, bool over) { ended.push_back(over); });
  alert->gameObject().setActive(true);
  alert->ShowAlert("Alert", "Left", "OK", "", true, true);
  ui.click(std::string(kAlert) + "Okay");
  ASSERT_TRUE(PlayUntil([&] { return sceneNames.size() > loads; }, 2));
  onEnded.remove(heard);
  EXPECT_EQ(sceneNames.back(), DQ_GameManager::kMenuScene);
  // Comparing the whole vector checks two things: the event fired exactly once, and its flag was
  // false.
  EXPECT_EQ(ended, std::vector<bool>{false}) << "the hosted game ended, not completed";
}

TEST(ProfileWinRate, AWholePercentTruncatedAndNoneWithoutWinsOrRounds) {
  // Truncated, not rounded: 2 of 3 is 66.67 and shows as 66%. The pair of 1 win in 0 rounds must
  // give 0% without dividing by zero.
  for (auto [wins, rounds, rate] : {std::tuple{0, 5, "0%"}, {1, 3, "33%"}, {2, 3, "66%"}, {3, 3, "100%"}, {1, 0, "0%"}})
    EXPECT_EQ(DQ_ProfileScreenScript::WinRate(wins, rounds), rate) << wins << " in " << rounds;
}

// The top bar's avatar opens the statistics as stored; a name of two letters gives back the
// name the popup opened with, and nothing is saved.
TEST_F(Setup, TheProfilePopupShowsTheStoredStatisticsAndAShortNameGivesBackTheOpeningOne) {
  // Name and statistics are stored before the popup opens, so they are in place when it fills its
  // rows.
  quenbrook::PlayerProfile::SetPlayerName("Ana");
  PlayerProfile::TotalRounds(3);
  PlayerProfile::TotalWins(2);
  PlayerProfile::TotalOnlineWins(1);
  PlayerProfile::WinStreak(2);
  Open("ProfileButton", 500);
  const std::string at = "DQ_MainMenu/ProfileScreen/";
  EXPECT_EQ(Text(at + "Win rate/Value"), "66%");
  EXPECT_EQ(Text(at + "Rounds/Value"), "3");
  EXPECT_EQ(Text(at + "Online wins/Value"), "1");
  // Reads 0 although 2 wins and 1 online win are stored: this row is not worked out as the
  // difference between the two.
  EXPECT_EQ(Text(at + "Computer wins/Value"), "0");
  EXPECT_EQ(Text(at + "Best streak/Value"), "2");
  EXPECT_EQ(Text(at + "PlayerID"), PlayerProfile::PlayerID());
  EXPECT_EQ(PlayerProfile::ui_name, "profile");
  auto profile = engine::GameObject::find("DQ_MainMenu/ProfileScreen")->getComponent<DQ_ProfileScreenScript>();
  // The text goes straight into the input and OnSubmit is called by hand, so its return value can
  // be checked along with the field and the stored name.
  profile->EditNameInput->setValue("Bo");
  EXPECT_EQ(profile->OnSubmit(), "Ana");
  EXPECT_EQ(profile->EditNameInput->value(), "Ana");
  EXPECT_EQ(quenbrook::PlayerProfile::PlayerName(), std::optional<std::string>("Ana"));
  ui.click(at + "Close");
  EXPECT_FALSE(Shown(at + "Close"));
}

// Adds the way into the settings to the set-up fixture. It enters the menu without Open, so the
// coins stay as the menu brought them.
class Settings : public Setup {
 protected:
  void OpenSettings() {
    EnterTheMenu();
    ui.click(std::string(kMenu) + "BottomHud/SettingsOff");
    ASSERT_TRUE(Shown(std::string(kSettings) + "Close"));
  }
  static constexpr const char* kSettings = "DQ_MainMenu/Settings/";
};

TEST_F(Settings, AFirstStartShowsFourOnKnobsAtThirtyHidesTheDeveloperRowAndClosingMarksThePlayTab) {
  // Switched on before the screen opens, so that the hidden row below cannot be put down to the
  // switch being off.
  PlayerProfile::isCheatOn = true;
  OpenSettings();
  auto settings = engine::GameObject::find("DQ_MainMenu/Settings")->getComponent<DQ_SettingsScreenScript>();
  ASSERT_EQ(settings->switches.size(), 4u);
  for (const char* row : {"Music", "Sound", "Chat", "Taunt"}) {
    const std::string at = std::string(kSettings) + row + "/";
    EXPECT_EQ(Text(at + "State"), "On") << row;
    EXPECT_EQ(engine::GameObject::find(at + "Toggle")->getComponent<engine::ui::Sprite>()->spriteName(), "on_button") << row;
    // A knob stands at 30 when on and at -30 when off, measured on the y axis of its toggle.
    EXPECT_EQ(engine::GameObject::find(at + "Toggle/Knob")->transform().localPosition().y, 30) << row;
  }
  EXPECT_FALSE(Shown(std::string(kSettings) + "Cheat")) << "whatever the developer switch is";
  EXPECT_FALSE(Shown(std::string(kSettings) + "Privacy") || Shown(std::string(kSettings) + "RateUs"));
  // The label is filled even though it is hidden, as the next check shows, so its text is read
  // from the component and not from the screen.
  EXPECT_EQ(settings->lbl_AppVersion->text(), "v1.5.2.0(bv#11)(sv#1.24)");
  EXPECT_FALSE(Shown(std::string(kSettings) + "Version"));
  EXPECT_EQ(PlayerProfile::ui_name, "settings");
  EXPECT_TRUE(Shown(std::string(kMenu) + "BottomHud/SettingsOn"));
  ui.click(std::string(kSettings) + "Close");
  EXPECT_FALSE(Shown(std::string(kSettings) + "Close"));
  EXPECT_TRUE(Shown(std::string(kMenu) + "BottomHud/PlayOn")) << "the play tab marked";
}

TEST_F(Settings, MusicOffStopsTheMenuMusicAtOnceAndOnStartsItAgain) {
  OpenSettings();
  auto host = DQ_GameManager::Instance();
  ASSERT_TRUE(host->m_bIsMenuMusicPlaying) << "the menu's music";
  ui.click(std::string(kSettings) + "Music/Toggle");
  EXPECT_FALSE(host->m_bIsMenuMusicPlaying) << "stopped at once";
  EXPECT_FALSE(PlayerProfile::IsMusic());
  EXPECT_EQ(Text(std::string(kSettings) + "Music/State"), "Off");
  // The switch's state and the music change within the click, while the knob takes time to slide
  // over; only the knob needs a wait, of at most 0.3 s.
  ASSERT_TRUE(PlayUntil([] { return engine::GameObject::find(std::string(kSettings) + "Music/Toggle/Knob")
                                        ->transform().localPosition().y == -30; }, 0.3));
  ui.click(std::string(kSettings) + "Music/Toggle");
  EXPECT_TRUE(host->m_bIsMenuMusicPlaying) << "started again at once";
  // Both flags are checked so that working the music switch is seen to leave the sound effects on.
  EXPECT_TRUE(PlayerProfile::IsMusic() && PlayerProfile::IsSound());
}

// One round lasts 1 + 1.467 + 1.5 = 3.967 s. The character moves from 1.0 s to 2.467 s and stands
// still for the rest, so the next round moves again from 3.967 + 1 = 4.967 s.
TEST_F(Settings, TheIdleLoopHoldsOneSecondPlaysOnePoint467AndHoldsOnePointFive) {
  OpenSettings();
  auto character = engine::GameObject::find(std::string(kSettings) + "Character")->getComponent<engine::anim::SkeletonAnimation>();
  // Each call plays on from where the last one stopped, so the arguments are steps and not
  // absolute times. A time scale of 0 means the character is held and 1 that it is playing.
  const auto scaleAt = [&](double seconds) {
    PlayUntil([] { return false; }, seconds);
    return character->timeScale;
  };
  EXPECT_EQ(scaleAt(0.9), 0);
  EXPECT_EQ(scaleAt(0.2), 1);   // 1.1 s
  EXPECT_EQ(scaleAt(1.25), 1);  // 2.35 s
  EXPECT_EQ(scaleAt(0.25), 0);  // 2.6 s
  EXPECT_EQ(scaleAt(1.25), 0);  // 3.85 s
  EXPECT_EQ(scaleAt(0.25), 0);  // 4.1 s: the next round's hold from 3.967 s
  EXPECT_EQ(scaleAt(1.0), 1);   // 5.1 s: playing again from 4.967 s
  EXPECT_TRUE(character->valid()) << "the current pack's character";
}

}  // namespace
}  // namespace jollivo::dicequest
