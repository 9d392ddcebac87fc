// The menu screens' fixture's set-up and tear-down, with the stand-in's content service,
// compiled once for every test that uses it.
#include "games/quiz/tests/menu_screens_support.h"

#include <memory>
#include <string>
#include <vector>

#include "devserver/api/ContentStore.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "base/profile/PlayerProfile.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora::testing {

namespace {

using Hub = BKActionManager;

// Builds the scene in which the menu-screen tests run. SetUp serves the settings below and a set
// of decks, creates the managers and a hub as engine objects, and pumps until the content
// component is ready. From then on screen changes are collected in `changed` and analytics events
// in `events`, which Logged and Param read back. A test calls Ready when it needs a signed-in
// player with a given balance. TearDown detaches the listeners, destroys the objects and then
// resets the state that outlives a fixture.
constexpr const char* kSettings = R"({"Version": "t", "AndroidGems": true, "ShopData": [
    {"Title": "Bag of coins", "ID": "coins_50", "IcoName": "bkr_coin", "ContentType": "Coins", "Content": 50, "CostType": "Gems",
     "DisplayCost": "1", "ColorCode": "6CC24A"},
    {"Title": "Reveal pack", "ID": "reveals_3", "IcoName": "bkr_reveal_icon", "ContentType": "Reveal", "Content": 3, "CostType": "Coins",
     "DisplayCost": "100", "Discount": 20, "ColorCode": "nocolour", "Highlight": true},
    {"Title": "Gem pouch", "ID": "gems_2", "IcoName": "bkr_gem", "ContentType": "Gems", "Content": 2, "CostType": "Coins",
     "DisplayCost": "300", "ColorCode": "3BA7F2"}]})";

}  // namespace

MenuScreens::MenuScreens() = default;
MenuScreens::~MenuScreens() = default;

void MenuScreens::SetUp() {
  ScreensWorld::SetUp();
  http.serve("/config/bkrsettings.json", 200, kSettings, "application/json");
  // The address names the route served above, so the route has to be in place before the content
  // component is created and starts to load.
  ContentServiceConfig::Configure({.Host = "localhost", .Port = BackendPort(), .CaPem = BackendCa(),
                                   .SettingsUrl = http.url("/config/bkrsettings.json")});
  api.content->SetContent(*zoneContent.content);
  profiles = connector->gameObject().addComponent<ProfileManager>();
  profiles->RoomManager = room;
  game = engine::GameObject::create("Game")->addComponent<Game>();
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  engine::Handle<engine::GameObject> hubObject = engine::GameObject::create("UIManager");
  // The object stays inactive until both screens are assigned, so the hub never becomes active
  // with those fields unset.
  hubObject->setActive(false);
  hub = hubObject->addComponent<MenuScreensHub>();
  hub->_HomeScreen = Screen("Home");
  hub->_LoadingGearScreen = Screen("LoadingGear");
  hubObject->setActive(true);
  engine::Handle<engine::GameObject> soundObject = engine::GameObject::create("Sounds");
  sounds = soundObject->addComponent<KR_GameManager>();
  for (int i = 0; i < 3; ++i) sounds->m_AudioSource.push_back(soundObject->addComponent<engine::AudioSource>());
  // Taps() finds plays by this clip name; change one and the other must follow.
  sounds->ac_Tap = std::make_shared<engine::AudioClip>("tap", 0.2);
  // A failed assertion leaves SetUp here with the listeners below unattached. The test body is
  // then skipped, but gtest still runs TearDown.
  ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
  changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(screen.gameObject().name()); });
  logged = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        events.push_back({name, params});
      });
  // Drops whatever set-up itself played, so Taps() starts from zero in the test body.
  engine::AudioSource::clearPlayLog();
}

void MenuScreens::TearDown() {
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(logged);
  changes.Remove();
  // Whole game objects are destroyed, not just the components. The profile manager is not in the
  // list because it sits on the connector's object, and empty handles are passed over for a set-up
  // that stopped early.
  for (engine::Handle<engine::Behaviour> part : {engine::Handle<engine::Behaviour>(game), engine::Handle<engine::Behaviour>(hub),
                                                 engine::Handle<engine::Behaviour>(content), engine::Handle<engine::Behaviour>(sounds)})
    if (part) engine::destroy(part->gameObject());
  engine::AudioSource::clearPlayLog();
  ScreensWorld::TearDown();
  ContentServiceConfig::Configure({});
  quenbrook::PlayerProfile::SetPlayerName("");
  BKR_AnalyticsEventManager::ResetRunState();
}

// The record is stored before signing in, so the profile fetched afterwards carries these
// balances: Ready(300, 2, 0) gives a player with 300 coins, 2 gems and no reveals.
void MenuScreens::Ready(int coins, int gems, int reveals) {
  devserver::quiz::PlayerGame record;
  record.coins = coins;
  record.gems = gems;
  record.revealCount = reveals;
  quiz->setRecord(me, record);
  SignIn();
  profiles->UpdateMMOProfile(true);
  ASSERT_TRUE(Pump([&] { return profiles->pIsReady && profiles->MyPlayerInfo.has_value(); }));
}

// Gives the first event of that name, or null if there was none. The pointer leads into `events`,
// so it must not be kept across another logged event or a clear.
const vintor::JsonObjectPtr* MenuScreens::Logged(const std::string& name) const {
  for (const auto& [event, params] : events)
    if (event == name) return &params;
  return nullptr;
}

// Strings come back as they are and integers as decimal text, so 50 reads "50". Null parameters, a
// missing key and a value of another kind share one fallback and cannot be told apart.
std::string MenuScreens::Param(const vintor::JsonObjectPtr& params, const char* key) {
  const vintor::JsonValue* value = params ? params->find(key) : nullptr;
  return value && value->isString() ? std::string(value->asString()) : value && value->isInteger() ? std::to_string(value->asInteger()) : "";
}

size_t MenuScreens::Taps() const {
  size_t taps = 0;
  for (const auto& played : engine::AudioSource::playLog()) taps += played.clip == "tap";
  return taps;
}

}  // namespace jollivo::bekora::testing
