// The friends-mode loading panel against the zone-and-room stand-in: connect, sign in, the
// lobby, ready, and the hand-over; the network going and coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "games/cards/net/Constant.h"
#include "games/cards/friends/EventHandler.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/tests/QuickPlayFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::Handle;
using sdk::zoneroom::Payload;

class SignIn : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it is checked here
    // before the rest builds on a broken setup.
    ASSERT_FALSE(HasFatalFailure());
    OpenFriendsMode();
    panel = controller->mFullBCLoader->getComponent<EventHandler>();
    ASSERT_TRUE(panel);
  }

  // Frames until the panel reaches `step`, noting each step it shows on the way.
  bool RunToStep(int step) {
    // Runs as the pump's condition and notes a step only when it differs from the last one noted,
    // so a step that lasts many frames appears once. The target step is noted before the condition
    // ends the pump.
    return Pump([&] {
      if (steps.empty() || steps.back() != panel->LoadingProgress()) steps.push_back(panel->LoadingProgress());
      return panel->LoadingProgress() == step;
    });
  }
  std::string Label() const { return panel->connection_label->text(); }
  // Counts the join requests that reached the server side, not the calls made by the client.
  size_t LobbyJoins() const { return Received("joinRoom").size(); }

  Handle<EventHandler> panel;
  // Grows across calls of RunToStep, so a test that connects again has to clear it first.
  std::vector<int> steps;
};

TEST_F(SignIn, TheBarGoesByItsStepsToReadyAndHandsOverToTheMainScreenWithNoCallbackLeft) {
  // With onboarding off the player is no first-timer, and the hand-over goes straight to the main
  // screen.
  Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
  controller->SwitchToFullBCJoinUI({}, true);
  ASSERT_TRUE(RunToStep(100)) << Label();
  EXPECT_EQ(steps, (std::vector<int>{0, 25, 50, 75, 100}));
  EXPECT_EQ(Commands(1600).size(), 2u) << "the name and the picture, one 1600 each";
  EXPECT_EQ(Label(), "Ready..");
  EXPECT_EQ(Tullimo::ProfileManager::Instance()->Id(), me) << "1801's profile stored";
  // The panel and the lobby controller each declare the player ready on joining the lobby.
  ASSERT_TRUE(Pump([&] { return Commands(600).size() >= 2; }));
  // A copy taken at this moment; its size is checked again because the pump stops at two or more.
  const std::vector<Payload> ready = Commands(600);
  EXPECT_EQ(ready.size(), 2u);
  for (const Payload& sent : ready) EXPECT_EQ(sent, Payload().putUtfString("room", "Lobby"));
  // Asked for as Ready shows; the stand-in takes it when the wire brings it.
  // The main screen, shown before the list came, asks again.
  ASSERT_TRUE(Pump([&] { return Commands(604).size() >= 2; })) << "the decks asked for";
  // Longer than the 0.5 s after which the home button shows, and long enough for a third request
  // for the decks to turn up if one were made.
  Run(0.6);
  EXPECT_EQ(Commands(604).size(), 2u);
  EXPECT_TRUE(controller->main_panel->activeInHierarchy());
  EXPECT_FALSE(controller->mFullBCLoader->activeInHierarchy());
  EXPECT_TRUE(controller->mHomeButton->activeSelf()) << "the bluff game's main screen shows it after 0.5 s";

  // The panel hears nothing more: a room left is not joined again.
  const size_t joins = LobbyJoins();
  connector->leaveRoom("Lobby");
  ASSERT_TRUE(Pump([&] { return Received("leaveRoom").size() == 1; }));
  // Gives a rejoin the time to be sent and received, so an unchanged count means that none was
  // made.
  Run(0.5);
  EXPECT_EQ(LobbyJoins(), joins);
}

TEST_F(SignIn, TheMainScreenShowsTheServersBluffDecksAndAsksNoMoreOnceItHoldsThem) {
  Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
  // Hidden first, so that the hand-over is what shows the main screen.
  controller->main_panel->setActive(false);
  controller->SwitchToFullBCJoinUI({}, true);
  ASSERT_TRUE(RunToStep(100)) << Label();
  Handle<DeckManager> decks = DeckManager::Instance();
  ASSERT_TRUE(Pump([&] {
    // Steps the engine on each check as well, so that the game goes on to handle the reply while
    // the pump waits.
    engine.step(kFrame);
    return !decks->pCurrentDecksInfo.empty();
  }));
  for (const DeckInfo& deck : decks->pCurrentDecksInfo) EXPECT_EQ(deck.type, "BLUFF") << deck.id;
  EXPECT_EQ(decks->mGrid->transform().childCount(), int(decks->pCurrentDecksInfo.size()) + 1) << "and the closing spacer";
  EXPECT_FALSE(decks->mLoading->activeSelf());
  const size_t asked = Commands(604).size();
  // Hiding and showing again repeats what the main screen does when it appears; with a list held,
  // the count of requests must stay where it was.
  controller->main_panel->setActive(false);
  controller->main_panel->setActive(true);
  Run(0.5);
  EXPECT_EQ(Commands(604).size(), asked) << "a list held is shown, not asked for";
}

TEST_F(SignIn, WithTheNetworkOffTheNoticeShowsAndOneAttemptFollowsItsReturn) {
  // Set before the panel opens, so the panel starts in the offline state and its step stays at 0.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  const int port = connector->Port;
  connector->Port = 1;  // nothing listens: the attempt made while offline fails
  int failures = 0;
  connector->AddActionListener("Test", Constant::LOCAL_EVENTS::ON_CONNECTION_FAILED,
                               [&failures](const Connector::Event&) { ++failures; });
  controller->SwitchToFullBCJoinUI({}, true);
  ASSERT_TRUE(Pump([&] { return panel->offline_label->activeSelf(); }));
  EXPECT_EQ(panel->LoadingProgress(), 0);
  EXPECT_EQ(Label(), "");
  // A full second in which a repeated attempt would raise the count above one.
  Run(1);
  EXPECT_EQ(failures, 1) << "one attempt, then none while offline";

  // The port is restored before the network returns, because that return starts the new attempt
  // and it must find the server.
  connector->Port = port;
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  ASSERT_TRUE(RunToStep(100)) << Label();
  EXPECT_FALSE(panel->offline_label->activeSelf());
  // The attempt on port 1 did not reach the server, so the one sign-in counted here belongs to the
  // attempt after the return.
  EXPECT_EQ(Received("login").size(), 1u) << "exactly one new attempt";
}

TEST_F(SignIn, ARefusedSignInSaysSoAndWaitsForTheRetry) {
  // Only the next sign-in is refused, so the retry further down can succeed.
  zones->refuseNextSignIn();
  controller->SwitchToFullBCJoinUI({}, true);
  ASSERT_TRUE(Pump([&] { return Label() == EventHandler::kSignInFailed; }));
  EXPECT_TRUE(panel->offline_label->activeSelf());
  // The connection itself was made, which is why the bar stands at 25 and not at 0.
  EXPECT_EQ(panel->LoadingProgress(), 25);
  Run(2);
  EXPECT_EQ(Received("login").size(), 1u) << "no retry by itself";
  panel->offline_retry->getComponent<engine::ui::Button>()->click();
  ASSERT_TRUE(RunToStep(100)) << Label();
  // The refused request and the one sent by the retry button.
  EXPECT_EQ(Received("login").size(), 2u);
}

TEST_F(SignIn, AFirstTimerSeesTheLastOnboardingPageUnlessInvited) {
  // The first pass clears the onboarding flag and leaves panels showing, so both the flag and the
  // panels are set again at the top of each pass.
  for (const bool invited : {false, true}) {
    SCOPED_TRACE(invited);
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(true);
    controller->pIsInvitedGame = invited;
    controller->mOnBoardingScreen->setActive(false);
    controller->main_panel->setActive(false);
    controller->mFullBCLoader->setActive(false);
    // Closes the connection of the pass before, so the next one has to connect and sign in again.
    connector->disconnect();
    steps.clear();
    controller->SwitchToFullBCJoinUI({}, true);
    ASSERT_TRUE(RunToStep(100)) << Label();
    Run(0.6);
    EXPECT_EQ(controller->mOnBoardingScreen->activeSelf(), !invited);
    // The flag is cleared once the page has been shown. An invited player skips the page and keeps
    // the flag, so the page is still due at a later start.
    EXPECT_EQ(Tullimo::ProfileManager::Instance()->isOnBoardingEnable(), invited);
    EXPECT_TRUE(controller->main_panel->activeSelf());
    EXPECT_FALSE(controller->mFullBCLoader->activeSelf()) << "the panel does not stay over it";
  }
}

}  // namespace
}  // namespace jollivo::cards::testing
