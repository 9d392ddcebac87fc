// The quiz's mode-screen fixture's set-up and tear-down, compiled once for every test that uses it.
#include "games/quiz/tests/mode_screens_support.h"

#include <memory>
#include <string>

#include "devserver/api/ContentStore.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/screens/BKRToastMessage.h"

namespace jollivo::bekora::testing {

using Hub = BKActionManager;

// Builds the scene for the tests of the quiz's mode screens and records what happens in it. SetUp
// serves settings with three mode buttons, creates the managers and a hub with a toast, and waits
// until the content is ready. Only then does it attach the listeners that fill `changed`, `alerts`
// and `steps`, so nothing raised while loading is recorded. TearDown undoes this in order:
// listeners, network state, objects, the base world, then the configuration and the local server.
ModeScreens::ModeScreens() = default;
ModeScreens::~ModeScreens() = default;

void ModeScreens::SetUp() {
  ScreensWorld::SetUp();
  http = std::make_unique<vintor::testing::LocalHttpServer>();
  // SelectedLayout and LayoutID must agree, here on "A", for the three buttons to be the chosen
  // layout.
  http->serve("/config/bkrsettings.json", 200,
             R"({"Version": "t", "SelectedLayout": "A", "HomeBtnLayout": [{"LayoutID": "A", "Buttons": [
                  {"Name": "Quick", "Mode": "QuickPlay", "Color": "F2A93B"}, {"Name": "Online", "Mode": "PlayOnline", "Color": "3BA7F2"},
                  {"Name": "Friends", "Mode": "PlayWithFriends", "Color": "6CC24A"}]}]})",
             "application/json");
  ContentServiceConfig::Configure({.Host = "localhost", .Port = BackendPort(), .CaPem = BackendCa(),
                                   .SettingsUrl = http->url("/config/bkrsettings.json")});
  // The content service lists the decks the game server plays.
  api.content->SetContent(*zoneContent.content);
  profiles = connector->gameObject().addComponent<ProfileManager>();
  profiles->RoomManager = room;
  game = engine::GameObject::create("Game")->addComponent<Game>();
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  content->ToastTexts = {{"That room does not exist.", 201}};
  engine::Handle<engine::GameObject> hubObject = engine::GameObject::create("UIManager");
  // Inactive while its parts are put together, so the loading screen and the toast are already
  // assigned when it is switched on.
  hubObject->setActive(false);
  hub = hubObject->addComponent<ScreensHub>();
  hub->_LoadingGearScreen = Screen("LoadingGear");
  engine::Handle<engine::GameObject> toast = engine::GameObject::create("Toast", *hubObject);
  // The toast has its own inactive flag, so switching on its parent further down does not show it.
  toast->setActive(false);
  hub->Toast = toast->addComponent<BKRToastMessage>();
  hub->Toast->Message = toast->addComponent<engine::ui::Label>();
  hubObject->setActive(true);
  // If the content never becomes ready, SetUp ends here and the test body does not run; TearDown
  // still does, with the listeners unattached.
  ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
  changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(screen.gameObject().name()); });
  alerted.Add(Hub::Controls::OnGameAlert, [this](AlertType alert, bool forced) {
    // An alert is kept as its name, with " forced" appended when the flag is set, so one string
    // comparison checks both.
    alerts.push_back(std::string(AlertName(alert)) + (forced ? " forced" : ""));
  });
  funnel = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        // Events may come without parameters, and the listener hears every event, so the step is
        // looked up with a null check and kept only for the funnel's own event and a text value.
        const vintor::JsonValue* step = params ? params->find("funnel_action") : nullptr;
        if (name == "bekora_gamestart_funnel" && step && step->isString()) steps.emplace_back(step->asString());
      });
}

void ModeScreens::TearDown() {
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(funnel);
  changes.Remove();
  alerted.Remove();
  // Reachability belongs to the application rather than to this fixture; without this, a test that
  // went offline would leave the next one offline too.
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  // The toast is a child of the hub's object and goes with it, so it needs no entry of its own.
  for (engine::Handle<engine::Behaviour> part : {engine::Handle<engine::Behaviour>(game), engine::Handle<engine::Behaviour>(hub),
                                                 engine::Handle<engine::Behaviour>(content)})
    if (part) engine::destroy(part->gameObject());
  ScreensWorld::TearDown();
  ContentServiceConfig::Configure({});
  // The server goes last, once the world that could request from it is down and the configuration
  // no longer holds its address.
  http.reset();
  BKR_AnalyticsEventManager::ResetRunState();
}

}  // namespace jollivo::bekora::testing
