// The quiz's party-mode screen headless in virtual time, against the zone-and-room stand-in
// and the content service in process: the party code, the refusals and the keys' return.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/PartyModeScreen.h"
#include "games/quiz/tests/mode_screens_support.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::ModeScreens;

// The base fixture supplies the room manager, the sign-in and the recorders of changes, alerts and
// steps. The party screen is already shown when a test body begins, so a test that needs other
// conditions sets them and shows it again.
class PartyMode : public ModeScreens {
 protected:
  void SetUp() override {
    ModeScreens::SetUp();
    // The party screen gets a parent of its own because Toasts() looks among that parent's
    // children, beside the screen and not inside it.
    screens = engine::GameObject::create("Screens");
    party = Screen<PartyModeScreen>("PartyMode");
    party->transform().setParent(&screens->transform());
    party->_RoomManager = room;
    party->_BackKey = Key(*party, "Back", Screen("Home"));
    party->_JoinKey = Key(*party, "Join", Screen("FriendsLobby"));
    party->_CreateKey = Key(*party, "Create", Screen("FriendsLobby"));
    party->_WrongCode = engine::GameObject::create("WrongCode", party->gameObject())->addComponent<engine::ui::Label>();
    party->HeaderTitle = engine::GameObject::create("Title", party->gameObject());
    // The toast is placed relative to the header, so a known height of 470 lets a test compute the
    // expected y exactly.
    party->HeaderTitle->transform().setLocalPosition({0, 470, 0});
    party->_CodeInput = engine::GameObject::create("Code", party->gameObject())->addComponent<engine::ui::InputField>();
    // The step comes after the wiring and before the show, so the screen meets its keys, labels
    // and input already assigned.
    engine.step(0);
    party->ShowScreen();
  }
  // The order is Create, Join, Back; the expected lists in the tests follow it.
  std::vector<bool> KeysEnabled() const {
    return {party->_CreateKey.Button->isEnabled(), party->_JoinKey.Button->isEnabled(), party->_BackKey.Button->isEnabled()};
  }
  // Direct children of the parent are searched, and those without a toast component are skipped,
  // so the party screen itself does not count.
  std::vector<engine::Handle<BKRToastMessage>> Toasts() const {
    std::vector<engine::Handle<BKRToastMessage>> shown;
    for (engine::Transform* child : screens->transform().children())
      if (auto toast = child->gameObject().getComponent<BKRToastMessage>()) shown.push_back(toast);
    return shown;
  }

  engine::Handle<engine::GameObject> screens;
  engine::Handle<PartyModeScreen> party;
};

TEST_F(PartyMode, JoinIsEnabledOnceTheCodeIsWholeAndStaysSo) {
  // The order of the rows matters. "123" reads false before "1234" was typed and true after it, so
  // the enabled state is kept from the moment four characters were reached. Five characters typed
  // before that moment do not enable the key.
  const std::vector<std::pair<const char*, bool>> typed = {{"", false}, {"123", false}, {"12345", false}, {"1234", true}, {"123", true}};
  for (auto [code, enabled] : typed) {
    party->_CodeInput->setValue(code);
    EXPECT_EQ(party->_JoinKey.Button->isEnabled(), enabled) << code;
  }
  party->ShowScreen();
  EXPECT_FALSE(party->_JoinKey.Button->isEnabled()) << "a new show starts over";
  EXPECT_EQ(party->_CodeInput->value(), "");
}

TEST_F(PartyMode, AnUnknownCodeShowsTheServersToastUnderTheHeaderAndTheKeysComeBackLater) {
  SignIn();
  party->_CodeInput->setValue("9999");
  party->_JoinKey.Button->click();
  // The three keys go off within the click itself, before any reply, so a second tap cannot send
  // another request.
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{false, false, false}));
  // The refusal arrives from the server, so the test runs on until a toast exists and then asserts
  // that it is the only one.
  ASSERT_TRUE(Until([&] { return !Toasts().empty(); }));
  ASSERT_EQ(Toasts().size(), 1u);
  EXPECT_EQ(Toasts()[0]->Message->text(), "That room does not exist.");
  // With the title at 470, the expected height is 470 plus the screen's own offset constant.
  EXPECT_EQ(Toasts()[0]->transform().localPosition().y, 470 + PartyModeScreen::kToastBelowHeader);
  EXPECT_EQ(std::ranges::count(Commands(), "JOIN_ROOM"), 1);
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(alerts.empty());
  // The two advances bracket the delay: 0.1 seconds short of kRetrySeconds the keys are still off,
  // and 0.1 seconds past it they are back on.
  Advance(PartyModeScreen::kRetrySeconds - 0.1);
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{false, false, false}));
  Advance(0.2);
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(steps, std::vector<std::string>{"join_02_play_with_friends_join_tapped"});
}

TEST_F(PartyMode, ACodeHandedInIsTypedAndJoinedOnShow) {
  SignIn();
  // The game manager is made after the fixture's show, so that first show had no code to take. The
  // second show below is the one that finds "4321".
  engine::Handle<KR_GameManager> sounds = engine::GameObject::create("Sounds")->addComponent<KR_GameManager>();
  sounds->pGameCode = "4321";
  party->ShowScreen();
  EXPECT_EQ(party->_CodeInput->value(), "4321");
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{false, false, false})) << "the join is under way";
  ASSERT_TRUE(Pump([&] { return std::ranges::count(Commands(), "JOIN_ROOM") == 1; }));
  std::string code;
  // The code is read from what the server received and not from the input field. A request lacking
  // the code would give an empty string and fail the comparison.
  for (const devserver::WireEntry& entry : Received("extension"))
    if (entry.params.getUtfString("cmd") == "JOIN_ROOM" && entry.params.getObject("params"))
      code = entry.params.getObject("params")->getUtfString("roomCode").value_or("");
  EXPECT_EQ(code, "4321");
  engine::destroy(sounds->gameObject());
}

TEST_F(PartyMode, ARefusalWithoutANamedCodeShowsNoToastAndAServerNotReadyAlertsUnforced) {
  // This test does not sign in first, so Create meets a game server that is not ready and ends in
  // an alert instead of a request.
  party->_CreateKey.Button->click();
  EXPECT_TRUE(Commands().empty()) << "nothing is sent without a ready game server";
  EXPECT_EQ(alerts, std::vector<std::string>{"Internet"});
  EXPECT_FALSE(GearUp());
  // The reply is handed to the screen directly, with no server involved. A failure with code 299
  // gives neither a toast nor a second alert, but the keys still return after the delay.
  party->OnJoinRoom(false, "299");
  Advance(0.1);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_EQ(alerts.size(), 1u);
  Advance(PartyModeScreen::kRetrySeconds);
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{true, true, true}));
  // The one step comes from the Create click; the refused join passed in by hand records none.
  EXPECT_EQ(steps, std::vector<std::string>{"start_03_play_with_friends_start_tapped"});
}

}  // namespace
}  // namespace jollivo::bekora
