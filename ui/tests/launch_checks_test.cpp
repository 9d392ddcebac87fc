// The checks a tap on a game tile runs on the home and the sub-game screen, over the real
// popup manager, analytics funnel and platform layer.
#include <gtest/gtest.h>

#include "base/profile/PlayerProfile.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Application.h"
#include "framework/Etcetera.h"
#include "framework/UtilTime.h"
#include "home_launch_support.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "platform/ui/PopupScript.h"
#include "sdk/android/DesktopPlatform.h"
#include "sdk/android/ScriptedAndroid.h"
#include "ui/home/GameLaunchChecks.h"

namespace quenbrook::home::testing {
namespace {

using engine::GameObject;
using engine::Handle;
using launch::LaunchScreen;

// The header-less alert as "message {button}", its answer kept.
struct RecordingAlert : PopupScript {
  std::vector<std::string> shown;
  Callback answer;
  void Show(const std::string&, const std::string&, const std::string& body, const std::string&,
            const std::string& positive, const std::string&, Callback callback, bool, bool, Dismiss, bool,
            bool) override {
    // A body of "Coming Soon" with the button "OK" is kept as "Coming Soon {OK}", the form the
    // expected outcomes are written in.
    shown.push_back(body + " {" + positive + "}");
    answer = std::move(callback);
  }
};

// Popups that also keep the last alert's answer, so a test can tap its buttons.
struct AnsweringPopups : RecordingPopups {
  Callback answer;
  void ShowCustomPopup(const std::string& icon, const std::string& title, const std::string& message,
                       const std::string& sub, const std::string& positive, const std::string& negative,
                       Callback callback, bool autoClose, bool swap, Dismiss dismiss, bool close) override {
    // The base records the alert's text but is handed a null callback, because a callback can be
    // moved to one owner and the test needs it. Each new popup replaces the answer kept from the
    // last.
    RecordingPopups::ShowCustomPopup(icon, title, message, sub, positive, negative, nullptr, autoClose, swap, dismiss,
                                     close);
    answer = std::move(callback);
  }
};

// A live lobby the local player is in; leaving it is recorded.
struct LiveLobby : QBGameLobbyManager {
  int left = 0;
  // The id has to match the "p-me" in the accepted list of the roster below, or the local player
  // would not be found in the lobby. It is stored in the static profile.
  LiveLobby() { PlayerProfile::SetId("p-me"); }
  std::shared_ptr<QBChatConversation> CurrentGameLobby() override { return std::make_shared<QBChatConversation>(); }
  std::shared_ptr<QBLobbyDetails> CurrentLobbyRoster() override {
    // The expiry is worked out at each call as 600 past the current timestamp, so the lobby does
    // not run out during the test.
    return QBLobbyDetails::FromJson(R"({"invstatus":"0","accepted":"p-me^0","expiry":")" +
                                    std::to_string(vintor::Util::CurrentUTCTimestamp() + 600) + R"("})");
  }
  // Reports success before returning, so a launch that waits for the lobby to be left goes on
  // within the same call and the test needs no frames in between.
  void LeaveLobby(OnceCallback<void(bool)> callback) override {
    ++left;
    std::move(callback).Run(true);
  }
};

class LaunchChecks : public LaunchTest {
 protected:
  LaunchChecks() {
    // The popups made by the base fixture are destroyed at once, before the answering ones are
    // added, so the two do not exist side by side.
    engine::destroyImmediate(popups->gameObject());
    Handle<GameObject> layer = GameObject::create("Layer");
    answering = layer->addComponent<AnsweringPopups>();
    alert = GameObject::create("HeaderLess", *layer)->addComponent<RecordingAlert>();
    // Header-less alerts go to a popup of their own, which is why Tap has to watch two lists.
    answering->HeaderLessAlert = alert;
    vintor::Etcetera::UsePlatform(device);
  }
  // Everything put back here is process-wide. A lobby is a local of its test body, so its pointer
  // must be cleared before another test runs, and the network goes back to online for tests that
  // never set it.
  ~LaunchChecks() override {
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    QBGameLobbyManager::SetInstance(nullptr);
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    QBNetworkStatusManager::Instance().ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
  }

  // Reachability is held in two places, the application and the status manager's copy. Both are
  // set together so that the code under test gets the same answer whichever it reads.
  void SetOnline(bool online) {
    const auto reachability = online ? engine::Reachability::ViaLocalNetwork : engine::Reachability::NotReachable;
    engine::Application::setInternetReachability(reachability);
    QBNetworkStatusManager::Instance().ReachabilityStatus = reachability;
  }

  // The tap's outcome: "popup <code>", "alert <message {button}>", "error <alert>", "browser <url>",
  // "web view" or "nothing".
  std::string Tap(LaunchScreen screen, const std::shared_ptr<GameItem>& game) {
    // Notes the length of each record before the tap and reports the first one that grew. It sees
    // what happens during the call itself, not what a later frame brings. A launch is looked at
    // first, so an alert raised along with one would not show in the result.
    std::string outcome;
    const size_t alerts = answering->alerts.size(), headerless = alert->shown.size();
    const size_t opened = engine::Application::openedURLs().size(), dialogs = device->dialogs.size();
    launch::CheckAndLaunch(screen, [game] { return game; }, [&](auto tapped) { outcome = "popup " + tapped->GameCode(); });
    if (!outcome.empty()) return outcome;
    if (answering->alerts.size() > alerts) return "error " + answering->alerts.back();
    if (alert->shown.size() > headerless) return "alert " + alert->shown.back();
    if (engine::Application::openedURLs().size() > opened) return "browser " + engine::Application::openedURLs().back();
    // The device records other calls in the same list, so growth alone is not enough and the last
    // entry's name is checked too.
    if (device->dialogs.size() > dialogs && device->dialogs.back().starts_with("showWebView")) return "web view";
    return "nothing";
  }

  Handle<AnsweringPopups> answering;
  Handle<RecordingAlert> alert;
  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
};

// Runs each case on both screens, which part ways in two of them. A newer version with an update
// status asks for the update at home but says "Coming Soon" on the sub-game screen, and a package
// link opens the browser at home but a web view on the sub-game screen.
TEST_F(LaunchChecks, EachGameEndsInThePopupAnAlertOrItsLinkOnBothScreens) {
  const std::string soon = "alert Coming Soon {OK}", update = "alert Update your app to play this game! {OK}";
  struct Case {
    const char* name;
    bool online;
    std::string extra;  // members of the game before its assets
    bool withAssets;
    std::string home, subGame;
    // False just for the game refused offline. The funnel is logged even where the tap ends in an
    // alert or in nothing.
    bool funnelLogged;
  };
  const std::vector<Case> cases = {
      {"offline online-only", false, R"("iso":true,)", true, "error " + kOffline, "error " + kOffline, false},
      {"offline downloadable", false, "", true, "popup dq_ludo", "popup dq_ludo", true},
      {"nothing to play, update asked", true, R"("ver":"999.0","update_status_and":2,)", false, update, soon, true},
      {"nothing to play, no update status", true, R"("ver":"999.0",)", false, soon, soon, true},
      {"package with a link, offline", false, R"("gty":"m","url":"https://play.example/dq",)", false,
       "browser https://play.example/dq", "web view", true},
      {"web game with a script link", true, R"("url":"javascript:void0",)", false, "nothing", "nothing", true},
  };
  for (const Case& c : cases) {
    for (LaunchScreen screen : {LaunchScreen::Home, LaunchScreen::SubGame}) {
      SetOnline(c.online);
      // The tracker belongs to the fixture and gathers across taps, so it is emptied to leave this
      // tap's events alone.
      tracker.events.clear();
      // The extra members carry their own trailing comma, so an empty string and a list of members
      // both leave valid JSON when joined in.
      std::shared_ptr<GameItem> game =
          c.withAssets ? Game(c.extra)
                       : std::make_shared<GameItem>(
                             vintor::ParseJson(R"({"id":"QB-002","code":"dq_ludo",)" + c.extra + R"("nm":"Dicequest"})")
                                 .object());
      const bool home = screen == LaunchScreen::Home;
      EXPECT_EQ(Tap(screen, game), home ? c.home : c.subGame) << c.name << (home ? " (home)" : " (sub-game)");
      // The event says "home" for taps on the sub-game screen as well.
      const std::vector<std::string> funnel = {"qnbk_gd_01_game_tapped home dq_ludo"};
      EXPECT_EQ(tracker.events, c.funnelLogged ? funnel : std::vector<std::string>{}) << c.name;
    }
  }
}

TEST_F(LaunchChecks, InALiveLobbyNoChangesNothingAndYesLeavesAndGoesOn) {
  LiveLobby lobby;
  QBGameLobbyManager::SetInstance(&lobby);
  std::vector<std::string> opened;
  for (LaunchScreen screen : {LaunchScreen::Home, LaunchScreen::SubGame}) {
    for (bool yes : {false, true}) {
      launch::CheckAndLaunch(screen, [] { return Game(); }, [&](auto game) { opened.push_back(game->GameCode()); });
      // Stops the test here if no alert came, since back() on an empty list is undefined.
      ASSERT_FALSE(answering->alerts.empty());
      EXPECT_EQ(answering->alerts.back(),
                "Alert / You are part of a game.Do you want to leave that game? {Yes}");
      const size_t before = opened.size();
      // Takes the callback out before running it, so a popup raised while it runs can store a new
      // answer without overwriting the one in use.
      auto answer = std::move(answering->answer);
      ASSERT_TRUE(answer);
      answer(yes);
      EXPECT_EQ(opened.size(), before + (yes ? 1 : 0)) << "answered " << yes;
    }
  }
  EXPECT_EQ(lobby.left, 2);
  EXPECT_EQ(opened, (std::vector<std::string>{"dq_ludo", "dq_ludo"}));
  // Four taps give two events, one per accepted launch; a tap answered with No adds none.
  EXPECT_EQ(tracker.events.size(), 2u);
}

TEST_F(LaunchChecks, TheSubGameScreenIgnoresTapsWhileLaunchingAndOutsideItsList) {
  std::vector<std::string> loading;
  bool launching = false;
  auto tap = [&](int index) {
    // Launching is passed as a question, not a value, so each tap reads the current state. The
    // first accepted tap sets it, and that is what turns the second tap(0) away.
    launch::CheckSubGame({Game()}, index, [&] { return launching; }, [&](auto game) {
      launching = true;
      loading.push_back(game->GameCode());
    });
  };
  // With a single game in the list, 1 is the first index past its end and -1 lies before its
  // start. Neither may reach the launch callback.
  tap(1);
  tap(-1);
  tap(0);
  tap(0);
  EXPECT_EQ(loading, std::vector<std::string>{"dq_ludo"});
}

}  // namespace
}  // namespace quenbrook::home::testing
