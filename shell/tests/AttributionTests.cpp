// The attribution components against the recording attribution SDK, with links resolved by
// the link client against the stand-in's link service.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "platform/events/GameActionManager.h"
#include "sdk/attribution/RecordingAttribution.h"
#include "sdk/links/LinkClient.h"
#include "shell/analytics/AdjustManager.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/analytics/AnalyticsSDKs.h"
#include "shell/analytics/SingularManager.h"
#include "shell/analytics/TestAdjust.h"
#include "shell/tests/ShellTest.h"

namespace quenbrook {
namespace {

using core::AdjustManager;
using core::SingularManager;
using sdk::recording::toText;

// The installed SDK set and the tracking instance are process-wide, so the fixture claims them for
// one test and gives them back while its members still exist. Tests read the effects from the
// recorded SDK calls or from `tracking`.
class Attribution : public testing::ShellTest {
 protected:
  Attribution() {
    vintor::analytics::AnalyticsSDKs::Install({.attribution = sdk});
    AnalyticsParameterTracking::SetInstance(&tracking);
  }
  ~Attribution() override {
    AnalyticsParameterTracking::SetInstance(nullptr);
    vintor::analytics::AnalyticsSDKs::Install({});
  }

  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const auto& record : sdk->recorded()) calls.push_back(toText(record));
    return calls;
  }

  std::shared_ptr<sdk::attribution::RecordingAttribution> sdk = std::make_shared<sdk::attribution::RecordingAttribution>();
  AnalyticsParameterTracking tracking;
};

TEST_F(Attribution, TheSecondServicesWrapperHoldsAHandlerOnceAndItsAdvertisingIdAFrameLater) {
  // std::function cannot be compared, so handlers are shared pointers and the pointer is what
  // identifies one. The same `heard` given to AddListeners and again to Init is held once, and the
  // null arguments add nothing.
  auto heard = std::make_shared<const std::function<void(const vintor::JsonObjectPtr&)>>([](const auto&) {});
  AdjustManager::AddListeners(heard, nullptr, nullptr);
  AdjustManager::Init(heard, nullptr, nullptr);
  auto manager = AdjustManager::Instance();
  EXPECT_EQ(manager->OnAdjustAttrChanged.size(), 1u);
  EXPECT_TRUE(manager->OnAdjustEvtLogged.empty());
  EXPECT_TRUE(manager->IsInitialized);
  AdjustManager::RemoveListeners(heard, nullptr, nullptr);
  EXPECT_TRUE(manager->OnAdjustAttrChanged.empty());

  EXPECT_EQ(manager->gameObject().name(), "AdjustManager");
  // The id is fetched asynchronously, so a reader must allow for it being absent at first.
  EXPECT_EQ(manager->AdvertisingId, std::nullopt);
  engine.runFrames(2);
  ASSERT_TRUE(manager->AdvertisingId);
  EXPECT_EQ(manager->AdvertisingId->size(), 36u);

  engine::SceneManager::registerScene("Other", [] {});
  engine::SceneManager::loadScene("Other");
  engine.runFrames(1);
  // Compared with the pointer taken before the load, so a new manager made for the new scene would
  // fail here.
  EXPECT_EQ(AdjustManager::Instance(), manager) << "kept across scene loads";
  // Event names get the "jollivo_" prefix: "install" becomes "jollivo_install".
  EXPECT_EQ(AdjustManager::AdjParameter("install"), "jollivo_install");
}

TEST_F(Attribution, APushTokenBeforeAnyInitSetsTheSdkUpFirstAndAnEmptyOneNeverReachesIt) {
  // Even an empty token sets the manager and the SDK up; only the token itself is held back.
  SingularManager::RegisterToken("");
  EXPECT_EQ(Calls(), (std::vector<std::string>{R"(start("set", true, true))"}));
  EXPECT_EQ(SingularManager::Instance()->gameObject().name(), "SingularSDKObject");

  // Nobody calls the manager here: it subscribed to this event when it was set up. The record
  // shows "set" and not the token's text.
  core::GameActionManager::SDKActions::OnPushTokenReceived.raise("fcm-token-1");
  // The SDK is already started, so Init() adds no second start to the record.
  SingularManager::Init();
  SingularManager::LogEvent("jollivo_session_start", sdk::attribution::Properties{{"age", std::int64_t(3)}});
  EXPECT_EQ(Calls(), (std::vector<std::string>{R"(start("set", true, true))", R"(setPushToken("set"))",
                                               R"(event("jollivo_session_start", {age: 3}))"}));

  auto manager = SingularManager::Instance();
  // Destroyed at once rather than at the end of a frame, so the subscription is gone before the
  // next token is raised. The record stays at its three calls: start, push token and event.
  engine::destroyImmediate(manager->gameObject());
  core::GameActionManager::SDKActions::OnPushTokenReceived.raise("fcm-token-2");
  EXPECT_EQ(sdk->recorded().size(), 3u) << "a destroyed manager no longer listens";
}

// A link is created and opened through the client, which hands the resolved link to the recording
// SDK. From there SingularManager reads its passthrough and sets the session source on `tracking`.
TEST_F(Attribution, AResolvedLinksPassthroughSetsTheSessionSource) {
  devserver::BackendServer server;
  devserver::BackendApi api = devserver::addBackendApi(server);
  // The service has to be running before the client is built on a channel to it.
  ASSERT_EQ(server.start(), "");
  sdk::links::LinkClient links({.channel = devserver::testing::trustingChannel(server),
                                .linkHost = "links.jollivo.test",
                                .deviceId = "device-a",
                                .dataDir = folders.data / "links",
                                .toAttribution = [this](sdk::attribution::ResolvedLink l) { sdk->resolveLink(l); }});
  // Comes before any link is opened, so the manager is already set up when the first one resolves.
  SingularManager::Init();
  struct Case {
    std::string passthrough, source;
  };
  // The order of the rows matters, as `tracking` is shared by all of them: the last two expect the
  // "game_link" left by the second.
  const Case cases[] = {
      {"grp_refer_game_7", "referral_link"},  // "refer" is looked for first
      {"game_quiz", "game_link"},
      {"campaign_42", "game_link"},           // neither: left as it was
      {"", "game_link"},
  };
  for (const Case& c : cases) {
    std::string url;
    sdk::links::LinkParameters parameters = {{"view", "home"}};
    // An empty passthrough is left out of the link, so the last row covers a missing key and not
    // an empty value.
    if (!c.passthrough.empty()) parameters["passthrough"] = c.passthrough;
    ASSERT_EQ(links.create(parameters, url), "");
    ASSERT_EQ(links.open(url), "");
    engine.runFrames(2);
    EXPECT_EQ(tracking.SessionSrc(), c.source) << c.passthrough;
  }
}

TEST_F(Attribution, TheTestScreenShowsItIsInitialisingUntilAnAttributionArrives) {
  auto screen = engine::GameObject::create("TestAdjust");
  screen->setActive(false);  // as a scene builds it: the fields are set before it wakes
  auto button = engine::GameObject::create("InitButton");
  button->setActive(false);
  auto label = engine::GameObject::create("Status")->addComponent<engine::ui::Label>();
  auto tester = screen->addComponent<core::TestAdjust>();
  tester->InitButton = button;
  tester->StatusText = label;
  // Waking the screen is what shows the button, which started out inactive.
  screen->setActive(true);
  EXPECT_TRUE(button->activeSelf());

  tester->InitButtonTap();
  engine.runFrames(3);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(label->text(), "Initializing adjust");
  EXPECT_TRUE(AdjustManager::Instance()->IsInitialized);

  auto attribution = vintor::JsonObject::make();
  // The handlers are called directly, in the role of an arriving attribution. TestAdjust added its
  // own when the button was tapped.
  for (const auto& handler : AdjustManager::Instance()->OnAdjustAttrChanged) (*handler)(vintor::JsonObject::make());
  EXPECT_EQ(label->text(), "Initializing adjust") << "an empty attribution changes nothing";
  attribution->set("network", "Organic");
  attribution->set("clicks", 2);
  // Each key becomes one line, in the order it was set, and the number 2 is written as text.
  for (const auto& handler : AdjustManager::Instance()->OnAdjustAttrChanged) (*handler)(attribution);
  EXPECT_EQ(label->text(), "Key = network, Value = Organic\nKey = clicks, Value = 2\n");
}

}  // namespace
}  // namespace quenbrook
