// The social-login buttons and the service's start, with the social network's client
// scripted by the test: it holds each answer until the test gives it.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/LocalStorage.h"
#include "framework/api/Player.h"
#include "framework/tests/AppFolders.h"
#include "social/SocialFBManager.h"
#include "social/FacebookSDK.h"
#include "ui/onboarding/FacebookConnectScript.h"

namespace quenbrook::ui {
namespace {

using engine::GameObject;
using engine::Handle;
using sdk::social::LoginResult;

// The network's client: init, logins and shares wait for the test's answer.
class ScriptedLogin final : public sdk::social::SocialLogin {
 public:
  // What the test left unanswered ends with it.
  ~ScriptedLogin() override {
    for (auto& done : initWaiting) std::move(done).Abandon();
    // answerLogin takes a login off the queue before running it, so those still here had no
    // answer.
    for (auto& done : logins) std::move(done).Abandon();
    for (auto& done : shares) std::move(done).Abandon();
  }
  bool isInitialized() const override { return initialized; }
  // Once initialized, the callback runs inside this call; before that it waits for finishInit.
  void init(const std::string&, InitDone done) override {
    ++inits;
    if (initialized) return std::move(done).Run();
    initWaiting.push_back(std::move(done));
  }
  void activateApp() override {}
  bool isLoggedIn() const override { return loggedIn; }
  // Asking does not log in: loggedIn changes only when answerLogin(true) runs.
  void login(const std::vector<std::string>& permissions, LoginDone done) override {
    askedPermissions = permissions;
    logins.push_back(std::move(done));
  }
  void logout() override { loggedIn = false; }
  // Unlike logins and shares, this answers within the call, so no test has to release the link.
  void fetchDeferredAppLink(AppLinkDone done) override {
    ++linkFetches;
    std::move(done).Run({.url = "https://link.quenbrook.com/abc", .error = ""});
  }
  void logAppEvent(const std::string&, const sdk::recording::Properties&) override {}
  void logPurchase(double, const std::string&, const sdk::recording::Properties&) override {}
  void shareLink(const sdk::social::ShareContent& content, ShareResultDone done) override {
    shared.push_back(content);
    shares.push_back(std::move(done));
  }

  // The flag is set and the list moved out before any callback runs. A callback that calls init
  // again is then answered at once and cannot grow the list being walked.
  void finishInit() {
    initialized = true;
    auto waiting = std::move(initWaiting);
    for (auto& done : waiting) std::move(done).Run();
  }
  // Answers the oldest login, and needs one to be waiting, as front() on an empty deque is
  // undefined. The entry is popped first, so a callback that logs in again queues a new one, and
  // loggedIn is already true when a successful callback asks.
  void answerLogin(bool ok) {
    auto done = std::move(logins.front());
    logins.pop_front();
    if (ok) loggedIn = true;
    std::move(done).Run(ok ? LoginResult{LoginResult::Outcome::LoggedIn, "1029", "secret-token", "", "Ann Lee"}
            : LoginResult{LoginResult::Outcome::Cancelled, "", "", "", ""});
  }

  bool initialized = false, loggedIn = false;
  int inits = 0, linkFetches = 0;
  std::vector<InitDone> initWaiting;
  std::deque<LoginDone> logins;
  std::vector<std::string> askedPermissions;
  std::vector<sdk::social::ShareContent> shared;
  std::deque<ShareResultDone> shares;
};

// Installs the scripted client for the facade before each test and removes it afterwards. Tests
// act through taps, answers and simulated time, then compare events, where each callback of the
// component leaves one entry in order.
class SocialLogin : public ::testing::Test {
 protected:
  SocialLogin() {
    FacebookSDK::SetClient(client);
  }
  ~SocialLogin() override { FacebookSDK::SetClient(nullptr); }

  // The buttons as the scene builds them, the component woken with its references set.
  void MakeButtons() {
    root = GameObject::create("Facebook");
    root->setActive(false);
    connect = GameObject::create("Connect", *root);
    connect->addComponent<engine::ui::Button>();
    label = GameObject::create("Label", *connect)->addComponent<engine::ui::Label>();
    share = GameObject::create("Share", *root);
    share->addComponent<engine::ui::Button>();
    script = root->addComponent<FacebookConnectScript>();
    script->m_ConnectButton = connect;
    script->m_ConnectLabel = label;
    script->m_ShareButton = share;
    script->OnFbTimedOut = [this] { events.push_back("timed out"); };
    script->OnConnectStarted = [this] { events.push_back("connect started"); };
    script->OnConnectEnded = [this](bool ok) { events.push_back(ok ? "connected" : "not connected"); };
    script->OnLoggedOut = [this] { events.push_back("logged out"); };
    script->OnSharedComplete = [this](bool ok) { events.push_back(ok ? "shared" : "not shared"); };
    root->setActive(true);
  }
  void Tap(const Handle<GameObject>& button) { button->getComponent<engine::ui::Button>()->click(); }
  // Steps of 0.1 s keep a minute cheap: 61 seconds take about 610 frames.
  void RunSeconds(double seconds) { engine.runFor(seconds, 0.1); }
  // The client is marked initialized first so that the login reaches it at once; answerLogin then
  // finds that login in the queue.
  void LogIn() {
    client->initialized = true;
    FacebookSDK::Instance().Login(nullptr);
    client->answerLogin(true);
  }

  // Declared first, so it is built before the engine and destroyed after it, and the log is
  // captured over the whole life of the other members.
  engine::testing::LogCapture log;
  engine::Engine engine{engine::Engine::Mode::Test};
  vintor::testing::AppFolders folders;
  std::shared_ptr<ScriptedLogin> client = std::make_shared<ScriptedLogin>();
  Handle<GameObject> root, connect, share;
  Handle<engine::ui::Label> label;
  Handle<FacebookConnectScript> script;
  std::vector<std::string> events;
};

// The login comes before the buttons are made, so the label must take its text from the state
// found on waking.
TEST_F(SocialLogin, LoggedInAtStartTheButtonReadsLogoutAndATapLogsOutWithNoTimeOut) {
  LogIn();
  EXPECT_EQ(client->askedPermissions, (std::vector<std::string>{"public_profile", "user_friends"}));
  // The id goes to the device store, the token to the owner-only file only.
  EXPECT_EQ(FacebookSDK::Instance().UserId(), "1029");
  EXPECT_EQ(FacebookSDK::Instance().AccessToken(), "secret-token");
  EXPECT_EQ(vintor::LocalStorage::Instance()->GetStringOrDefault(FacebookSDK::kUserIdKey), "1029");
  EXPECT_FALSE(log.contains("secret-token"));
  const auto token = vintor::api::Player::SocialTokenPath();
  // Only the group bits are kept: a mode of 0600 gives none and passes, while 0640 would leave
  // group read and fail.
  EXPECT_EQ(std::filesystem::status(token).permissions() & std::filesystem::perms::group_all, std::filesystem::perms::none);
  EXPECT_EQ(vintor::api::SocialLogin::Installed()->UserName(), "Ann Lee");  // the models' name

  MakeButtons();
  EXPECT_EQ(label->text(), "Logout");
  Tap(connect);
  EXPECT_EQ(label->text(), "Login");
  EXPECT_FALSE(std::filesystem::exists(token));
  EXPECT_EQ(FacebookSDK::Instance().UserId(), "");
  EXPECT_EQ(FacebookSDK::Instance().UserName(), "");
  // One second past the sixty-second limit, so a time-out started by the logout tap would show up
  // in events.
  RunSeconds(61);
  EXPECT_EQ(events, (std::vector<std::string>{"logged out"}));
}

TEST_F(SocialLogin, ALoginThatNeverAnswersEndsAtSixtySecondsWithTheConnectButtonBack) {
  client->initialized = true;
  MakeButtons();
  Tap(connect);
  // 59 seconds is still inside the limit and the next two reach 61, which brackets the time-out
  // without depending on the exact frame.
  RunSeconds(59);
  EXPECT_EQ(events, (std::vector<std::string>{"connect started"}));
  RunSeconds(2);
  EXPECT_EQ(events, (std::vector<std::string>{"connect started", "timed out"}));
  EXPECT_TRUE(connect->activeSelf());
  EXPECT_EQ(label->text(), "Login");
}

TEST_F(SocialLogin, DisablingDuringALoginCancelsTheTimeOutAndAGoneComponentHearsNoAnswer) {
  client->initialized = true;
  MakeButtons();
  Tap(connect);
  root->setActive(false);
  RunSeconds(61);
  EXPECT_EQ(events, (std::vector<std::string>{"connect started"}));
  // The login is still queued in the client, so its answer arrives after the component is
  // destroyed and must not reach the callbacks.
  engine::destroyImmediate(root);
  client->answerLogin(true);
  EXPECT_EQ(events, (std::vector<std::string>{"connect started"}));
}

TEST_F(SocialLogin, OfflineTapsDoNothingAndASuccessfulShareLeavesTheTimeOutRunning) {
  client->initialized = true;
  MakeButtons();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Tap(connect);
  Tap(share);
  // No login in the queue and a share button still showing mean that both taps stopped before the
  // client.
  EXPECT_TRUE(client->logins.empty());
  EXPECT_TRUE(share->activeSelf());
  // Reachability is application-wide state, and the share below needs a network.
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);

  // Not logged in: the share logs in first, then opens the dialog.
  Tap(share);
  EXPECT_FALSE(share->activeSelf());
  // The answer to the login opens the share without another tap. It also reports "connected",
  // though "connect started" never appears because the connect button did nothing.
  client->answerLogin(true);
  ASSERT_EQ(client->shared.size(), 1u);
  EXPECT_EQ(client->shared[0].title, "Jollivo");
  EXPECT_EQ(client->shared[0].link, "https://www.quenbrook.com");
  EXPECT_EQ(client->shared[0].pictureUrl, "");
  std::move(client->shares.front()).Run({.outcome = sdk::social::ShareResult::Outcome::Shared, .error = ""});
  EXPECT_FALSE(share->activeSelf());
  // The share has already succeeded, yet the time-out still fires after sixty seconds, so the
  // events end with "timed out".
  RunSeconds(61);
  EXPECT_EQ(events, (std::vector<std::string>{"connected", "shared", "timed out"}));
}

TEST_F(SocialLogin, TwoCallersDuringTheStartAreEachToldOnceAndTheDeferredLinkComesOnce) {
  std::vector<std::string> told, links;
  SocialFBManager fb;
  // Set before the first Init, since the client hands over the link as soon as it is fetched.
  fb.OnDeferredAppLink = [&](const std::string& url) { links.push_back(url); };
  fb.Init([&] { told.push_back("first"); });
  fb.Init([&] { told.push_back("second"); });
  // The client holds its init answer, so neither caller may be told before finishInit.
  EXPECT_TRUE(told.empty());
  client->finishInit();
  EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
  // After the start, a caller is told inside Init itself, with no further answer from the client.
  fb.Init([&] { told.push_back("later"); });
  EXPECT_EQ(told, (std::vector<std::string>{"first", "second", "later"}));
  // Three Init calls, one fetch: the link belongs to the start and not to each caller.
  EXPECT_EQ(client->linkFetches, 1);
  EXPECT_EQ(links, (std::vector<std::string>{"https://link.quenbrook.com/abc"}));
}

}  // namespace
}  // namespace quenbrook::ui
