// The board game's room-code screen, rules and profile panel, headless in virtual time against
// the backend stand-in: the codes it takes, its character's loop, the rules' scroll, and the
// names the profile panel takes or refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <optional>
#include <tuple>

#include "engine/Application.h"
#include "engine/anim/SkeletonAnimation.h"
#include "framework/Etcetera.h"
#include "framework/UtilTime.h"
#include "games/board/online/OnlineMatchStart.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "games/board/shell/AvatarManager.h"
#include "games/board/shell/AvatarScreenScript.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/DQ_PackManager.h"
#include "games/board/menu/RulesScript.h"
#include "games/board/tests/drawn_support.h"
#include "games/board/tests/menu_support.h"
#include "games/board/tests/whole_game.h"

namespace jollivo::dicequest {
namespace {

using testing::kMenu;
using testing::Menu;

// Drives the menu's screens by clicks and typed values, then reads labels, profile statics and
// recorded dialogs back. RoomCode swaps in a scripted platform that keeps the native dialogs, and
// ProfilePanel builds on it; the rules test needs no dialogs and runs on Menu itself. A test
// enters the menu first, prepares reachability before the click that should meet it, and lets
// virtual time pass for whatever hides, loops or scrolls. The platform and the reachability are
// global state, so the fixture puts both back after each test.
class RoomCode : public Menu {
 protected:
  void SetUp() override {
    Menu::SetUp();
    vintor::Etcetera::UsePlatform(device);
  }
  void TearDown() override {
    // Restored here and not at the end of a test body, because a failed ASSERT leaves the body
    // early and the next test would inherit this device or an offline state.
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    Menu::TearDown();
  }
  // Goes through the friends screen on purpose: that visit sets the bet of 50 which a later join
  // request carries.
  void Open() {
    EnterTheMenu();
    ui.click(std::string(kMenu) + "Friends");
    ui.click("DQ_MainMenu/PlayWithFriend/Join");
  }
  void Play(const std::string& code) {
    engine::GameObject::find(std::string(kCode) + "RoomId")->getComponent<engine::ui::InputField>()->setValue(code);
    ui.click(std::string(kCode) + "Play");
  }
  // Reads as empty when the message is hidden, whatever text its label last held. Testing Shown
  // first also matters because a search by path does not find hidden objects, so there would be no
  // label to read.
  static std::string Message() {
    if (!Shown(std::string(kCode) + "AlertMsg")) return "";
    return engine::GameObject::find(std::string(kCode) + "AlertMsg")->getComponent<engine::ui::Label>()->text();
  }

  static constexpr const char* kCode = "DQ_MainMenu/EnterRoomId/";
  // Shared with Etcetera, so a test can look into dialogs after the app has called the device.
  // Each test gets a new fixture and so starts with an empty list.
  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
};

TEST_F(RoomCode, ShortCodesShowTheirMessageForTwoSecondsAndChangeNothing) {
  Open();
  EXPECT_EQ(PlayerProfile::iBetAmaount, 50) << "the friends screen's first bet";
  EXPECT_EQ(engine::GameObject::find(std::string(kCode) + "RoomId")->getComponent<engine::ui::InputField>()->defaultText,
            "Tap to enter room code");
  Play("");
  EXPECT_EQ(Message(), "Please enter a Rooom Code!");
  // A condition that is never true simply lets the time run. After 1.5 s the first message still
  // has 0.5 s to go, so the second code is refused while the first one's timer is pending.
  PlayUntil([] { return false; }, 1.5);
  Play("ab12c");
  EXPECT_EQ(Message(), "Room code must be 6 Digits!");
  // Counted from the second Play: the message must be gone within 2.1 s of it, which is 3.6 s
  // after the first.
  EXPECT_TRUE(PlayUntil([] { return Message().empty(); }, 2.1)) << "the new message's own two seconds";
  EXPECT_FALSE(PlayUntil([] { return !Message().empty(); }, 0.5));
  // Neither refused code, empty or five characters long, may leave a trace in the profile that a
  // later join would pick up.
  EXPECT_TRUE(PlayerProfile::RoomCode.empty());
  EXPECT_FALSE(PlayerProfile::isOnLineMode);
}

// While the screen shows, its character stands still for 1 s, plays its animation once from the
// start for 2.3 s and stands still 1.5 s, over and again; each showing starts the loop anew.
TEST_F(RoomCode, TheCharacterStandsStillPlaysOnceAndRestsInTurn) {
  // Has to come before the screen opens, since the character's skeleton is read from this data and
  // valid() below depends on it.
  ShipTheGamesData();
  Open();
  auto view = engine::GameObject::find(std::string(kCode) + "Character")->getComponent<engine::anim::SkeletonAnimation>();
  ASSERT_TRUE(view);
  // Run lengths of the animation's state: a new span opens whenever timeScale changes between zero
  // and positive, and each frame adds its length to the last span.
  std::vector<std::pair<bool, double>> spans;  // playing or not, for how long
  // Ten seconds cover the four expected spans, 1.0 + 2.3 + 2.5 + 2.3 = 8.1 s, so the fourth has
  // ended and its length is final. The span cut off by the end of the loop is not compared.
  for (double t = 0; t < 10; t += testing::kFrame) {
    const bool playing = view->timeScale > 0;
    if (spans.empty() || spans.back().first != playing) {
      if (playing) {
        EXPECT_TRUE(view->valid()) << "in the pack";
        EXPECT_FALSE(view->current().loop()) << "once";
        EXPECT_LT(view->current().trackTime(), 0.01f) << "from its start";
      }
      spans.push_back({playing, 0});
    }
    // Credited before the step, because the step may change the state and the time belongs to the
    // one just seen.
    spans.back().second += testing::kFrame;
    engine.step(testing::kFrame);
  }
  // The third span is 2.5 s because the 1.5 s rest and the next round's 1 s of standing still look
  // the same from outside and merge.
  const std::vector<std::pair<bool, double>> expected = {{false, 1.0}, {true, 2.3}, {false, 2.5}, {true, 2.3}};
  ASSERT_GE(spans.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(spans[k].first, expected[k].first) << "span " << k;
    // The state is sampled once a frame, so either end of a span can be off by a frame.
    EXPECT_NEAR(spans[k].second, expected[k].second, 2 * testing::kFrame) << "span " << k;
  }
  // The manager outlives the test; clearing it keeps the pack loaded here out of later tests.
  DQ_PackManager::Instance()->Clear();
}

TEST_F(RoomCode, ALongerCodeIsTakenUpperCasedAndWithoutTheInternetTheNativeAlertSaysSo) {
  Open();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Play("1234567");
  // The code and the friend mode are stored before the connection is checked, so they are set even
  // though the join stops at the alert.
  EXPECT_EQ(PlayerProfile::RoomCode, "1234567") << "seven digits, as typed";
  EXPECT_TRUE(PlayerProfile::IsFriendMode);
  ASSERT_FALSE(device->dialogs.empty());
  // With a start position of 0, rfind can match nowhere but at the beginning, which makes this a
  // prefix test; whatever the call records after the button's text is left open.
  EXPECT_EQ(device->dialogs.back().rfind("showAlert(No Internet |Kindly check Internet Connectivity.|Ok", 0), 0u)
      << device->dialogs.back();
  EXPECT_FALSE(PlayerProfile::isOnLineMode) << "the screen stays";
  EXPECT_TRUE(Shown(std::string(kCode) + "Play"));

  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  // Six characters is the shortest code taken, and it replaces the seven digits left by the failed
  // attempt.
  Play("abc123");
  EXPECT_EQ(PlayerProfile::RoomCode, "ABC123");
  EXPECT_TRUE(PlayerProfile::isOnLineMode && PlayerProfile::IsFriendMode);
  EXPECT_FALSE(PlayerProfile::IsCreateRoom);
  EXPECT_EQ(PlayerProfile::iPlayerNeedToJoinOnline, 4);
  EXPECT_TRUE(Shown(std::string(kCode) + "Loading"));
  EXPECT_THROW(ui.click(std::string(kCode) + "Play"), engine::ui::testing::DriverError) << "no second join";
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMatchScene); }, 3));
  // Built from the profile's statics, so this checks that what the screen stored survives the
  // change of scene. The bet was never set in this test: it is the friends screen's 50.
  const OnlineRequest request = OnlineMatchStart::RequestFromProfile();
  EXPECT_TRUE(request.friends);
  EXPECT_FALSE(request.createRoom);
  EXPECT_EQ(request.roomCode, "ABC123");
  EXPECT_EQ(request.bet, 50);
}

// The rules take the menu's place and scroll themselves from 2.5 s, a unit a step, to 3215 and
// no further; opened again they start at the top, and the first drag stops them for
// good; Close brings the menu back.
TEST_F(Menu, TheRulesScrollThemselvesTo3215OrUntilTheFirstDragAndCloseBringsTheMenuBack) {
  EnterTheMenu();
  // Looks the view up on each call, so it needs the rules to be showing.
  const auto y = [] { return engine::GameObject::find("DQ_MainMenu/Rules/View")->transform().localPosition().y; };
  const auto rules = engine::GameObject::find("DQ_MainMenu")->getComponent<RulesScript>();
  ui.click(std::string(kMenu) + "RulesButton");
  EXPECT_FALSE(Shown(std::string(kMenu) + "VsComputer"));
  ASSERT_TRUE(Shown("DQ_MainMenu/Rules/View"));
  PlayUntil([] { return false; }, 2.45);
  EXPECT_FLOAT_EQ(y(), 0) << "still before the first step";
  PlayUntil([] { return false; }, 1.0);
  // A unit a step, every 0.01 s: at 60 frames a second, one a frame.
  EXPECT_GE(y(), 55);
  EXPECT_LE(y(), 101);
  // At a unit a frame the remaining 3158 or so units take about 53 s, so 60 s reaches the end with
  // time to spare.
  PlayUntil([] { return false; }, 60);
  EXPECT_FLOAT_EQ(y(), RulesScript::kScrollEnd);
  const engine::Vector3 at = engine::GameObject::find("DQ_MainMenu/Rules/View")->transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, 0) << "straight up";
  EXPECT_FLOAT_EQ(at.z, 0);
  EXPECT_FALSE(rules->isInvoking("ScrollStep")) << "stopped there";

  ui.click("DQ_MainMenu/Rules/Close");
  EXPECT_TRUE(Shown(std::string(kMenu) + "VsComputer"));
  ui.click(std::string(kMenu) + "RulesButton");
  EXPECT_FLOAT_EQ(y(), 0) << "from the top again";
  PlayUntil([] { return false; }, 3);
  // Makes sure the scroll is running, or the check after the drag would pass without the drag
  // having done anything.
  ASSERT_TRUE(rules->isInvoking("ScrollStep"));
  ui.drag("DQ_MainMenu/Rules/View", {0, 40});
  PlayUntil([] { return false; }, 0.1);
  EXPECT_FALSE(rules->isInvoking("ScrollStep")) << "the first drag ends it";
  // Let go after the check, so it is the drag itself and not its release that is seen to stop the
  // scroll.
  ui.release();
  ui.click("DQ_MainMenu/Rules/Close");
  EXPECT_TRUE(Shown(std::string(kMenu) + "VsComputer"));
}

// The menu's profile panel: a name the checks refuse brings its native alert and keeps the
// name, and one the backend does not take leaves the old name (the binary run saves one).
class ProfilePanel : public RoomCode {
 protected:
  // The input shows during editing and the label otherwise, so call this after Edit and Name()
  // once editing has ended.
  engine::Handle<engine::ui::InputField> Input() const {
    return engine::GameObject::find(std::string(kProfile) + "Name/Input")->getComponent<engine::ui::InputField>();
  }
  static std::string Name() {
    return engine::GameObject::find(std::string(kProfile) + "Name/Label")->getComponent<engine::ui::Label>()->text();
  }
  static constexpr const char* kProfile = "DQ_MainMenu/MainMenu/Profile/";
};

// The panel's player button opens the name-and-avatar screen while the profile is not made,
// whose valid confirm makes it; from then on the button opens the profile screen.
TEST_F(ProfilePanel, APlayerButtonOpensTheNameAndAvatarScreenUntilTheProfileIsMade) {
  folders.writeResource("R_Dicequest/Avatar", R"({"avataritems": [{"id": "A1", "img": "UserIcon_01", "isv": true, "sort": 1}]})");
  folders.writeResource("R_Dicequest/NickNames", R"({"Names": ["Tester"]})");
  // Both caches are dropped after the files are written, so the next use reads this test's avatar
  // and nickname and nothing kept from an earlier test.
  AvatarManager::Instance()->Clear();
  DQ_Util::DropNickNames();
  PlayerProfile::isProfileInit(false);
  EnterTheMenu();
  ui.click(std::string(kProfile) + "PlayerIcon");
  ASSERT_TRUE(Shown("DQ_MainMenu/AvatarNickName/Confirm"));
  EXPECT_FALSE(Shown("DQ_MainMenu/PlayerProfile/Close"));
  auto nickname = engine::GameObject::find("DQ_MainMenu/AvatarNickName")->getComponent<AvatarNickNameScript>();
  // Gives the screen a few frames to fill in its name and avatars before they are read.
  PlayUntil([] { return false; }, 0.1);
  EXPECT_FALSE(nickname->m_PlayerInput->value().empty()) << "a random name to start from";
  EXPECT_FALSE(nickname->listAvatars.empty());
  ui.click("DQ_MainMenu/AvatarNickName/Confirm");
  EXPECT_FALSE(Shown("DQ_MainMenu/AvatarNickName/Confirm"));
  EXPECT_TRUE(PlayerProfile::isProfileInit());
  ui.click(std::string(kProfile) + "PlayerIcon");
  EXPECT_TRUE(Shown("DQ_MainMenu/PlayerProfile/Close"));
  EXPECT_FALSE(Shown("DQ_MainMenu/AvatarNickName/Confirm"));
  AvatarManager::Instance()->Clear();
  DQ_Util::DropNickNames();
}

TEST_F(ProfilePanel, RefusedNamesAlertAndKeepTheNameAnUnsavedNameIsNotShownAndFreeCoinsNeedTheInternet) {
  // Set before the menu opens, so the panel starts with it and typing "Ann" again counts as a name
  // already used.
  quenbrook::PlayerProfile::SetPlayerName("Ann");
  EnterTheMenu();
  EXPECT_EQ(Name(), "Ann");
  EXPECT_EQ(engine::GameObject::find(std::string(kProfile) + "Coins")->getComponent<engine::ui::Label>()->text(),
            std::to_string(PlayerProfile::Coins()));
  struct Case {
    std::string typed, alert;
  };
  for (const Case& c : {Case{"", "Please enter a name!"}, Case{"Al", "Name should be greater than 3 characters"},
                        Case{"Ann", "Cannot use previously used name!"}}) {
    // Each refusal returns the panel to showing, so every case has to open the editing again.
    ui.click(std::string(kProfile) + "Edit");
    ASSERT_TRUE(Shown(std::string(kProfile) + "Name/Input"));
    EXPECT_EQ(Input()->value(), "Ann");
    EXPECT_FALSE(Shown(std::string(kProfile) + "Name/Label"));
    Input()->setValue(c.typed);
    Input()->submit();
    ASSERT_FALSE(device->dialogs.empty());
    EXPECT_EQ(device->dialogs.back().rfind("showAlert(|" + c.alert + "|OK", 0), 0u) << device->dialogs.back();
    EXPECT_TRUE(Shown(std::string(kProfile) + "Name/Label")) << "back to showing";
    EXPECT_EQ(Name(), "Ann");
  }
  const size_t alerts = device->dialogs.size();
  ui.click(std::string(kProfile) + "FreeCoin");
  EXPECT_EQ(device->dialogs.size(), alerts) << "online the free coins do nothing";

  // A name the checks take but the backend does not (it is out of reach here) is not shown:
  // the old one stays, as the player's name in the app.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  ui.click(std::string(kProfile) + "Edit");
  Input()->setValue("Bob");
  Input()->submit();
  // Waits for the network work to settle, and Pump then lets the app handle the outcome; checked
  // earlier, the old name would prove nothing about the failed save.
  ASSERT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  Pump([] { return false; }, std::chrono::milliseconds(0));
  EXPECT_EQ(Name(), "Ann");
  EXPECT_EQ(quenbrook::PlayerProfile::PlayerName(), "Ann");

  ui.click(std::string(kProfile) + "FreeCoin");
  // Allows for further dialogs since the count was taken; the last one has to be the free coins'
  // alert.
  ASSERT_GE(device->dialogs.size(), alerts + 1);
  EXPECT_EQ(device->dialogs.back().rfind("showAlert(No Internet |Kindly check Internet Connectivity.|Ok", 0), 0u);
}

TEST_F(ProfilePanel, TheProfileScreenIgnoresRefusedNamesSilentlyAndStaysInEditing) {
  quenbrook::PlayerProfile::SetPlayerName("Ann");
  EnterTheMenu();
  ui.click(std::string(kProfile) + "PlayerIcon");
  const std::string screen = "DQ_MainMenu/PlayerProfile/";
  ASSERT_TRUE(Shown(screen + "EditName"));
  // The one button both opens and confirms the editing, so its caption tells the mode: "Edit"
  // while showing, "Ok" while editing.
  const auto caption = [&] { return engine::GameObject::find(screen + "EditName/Caption")->getComponent<engine::ui::Label>()->text(); };
  EXPECT_EQ(caption(), "Edit");
  EXPECT_EQ(engine::GameObject::find(screen + "Name/Label")->getComponent<engine::ui::Label>()->text(), "Ann");
  ui.click(screen + "EditName");
  EXPECT_EQ(caption(), "Ok");
  const size_t alerts = device->dialogs.size();
  // No click on Edit between the names, unlike in the panel's test: a refusal here leaves the
  // input open for the next one.
  for (const char* typed : {"", "Al", "Ann"}) {
    engine::GameObject::find(screen + "Name/Input")->getComponent<engine::ui::InputField>()->setValue(typed);
    ui.click(screen + "EditName");
    EXPECT_EQ(caption(), "Ok") << "still editing after \"" << typed << "\"";
    EXPECT_TRUE(Shown(screen + "Name/Input"));
  }
  EXPECT_EQ(device->dialogs.size(), alerts) << "silently";
  // Three letters are taken by the checks; out of reach of the backend the old name stays.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  engine::GameObject::find(screen + "Name/Input")->getComponent<engine::ui::InputField>()->setValue("Bob");
  ui.click(screen + "EditName");
  // Editing ends as soon as the checks take the name, before the outcome of the save is waited
  // for.
  EXPECT_EQ(caption(), "Edit");
  ASSERT_EQ(engine::NetworkActivity::waitSettled(10000), "");
  Pump([] { return false; }, std::chrono::milliseconds(0));
  EXPECT_EQ(engine::GameObject::find(screen + "Name/Label")->getComponent<engine::ui::Label>()->text(), "Ann");
  // The menu's own panel must agree with the profile screen that the name has not changed.
  EXPECT_EQ(Name(), "Ann");
  ui.click(screen + "Close");
  EXPECT_FALSE(Shown(screen + "EditName"));
}


}  // namespace
}  // namespace jollivo::dicequest
