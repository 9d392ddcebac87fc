// The quiz's menu screens headless in virtual time, against the backend stand-in (purchases,
// tournaments) and the zone-and-room stand-in in process over TLS: the coin shop's list, its
// one purchase at a time and its answers by code; the profile's first use and a later save;
// the settings' toggles and their tap sound; the leaderboard's rows and countdown; the room
// invite pop-up's status, texts and actions.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/clients/QBGameService.h"
#include "devserver/api/ContentService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/Rewards.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/content/GameConfig.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/DeckItem.h"
#include "games/quiz/screens/EditProfileScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/LeaderboardScreen.h"
#include "games/quiz/screens/MenuScreensLayout.h"
#include "games/quiz/screens/SettingsScreen.h"
#include "games/quiz/screens/ShopScreen.h"
#include "games/quiz/screens/UiInvitePopUp.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/screen_support.h"
#include "base/profile/PlayerProfile.h"
#include "devserver/api/SessionCalls.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;

constexpr const char* kSettings = R"({"Version": "t", "AndroidGems": true, "ShopData": [
    {"Title": "Bag of coins", "ID": "coins_50", "IcoName": "bkr_coin", "ContentType": "Coins", "Content": 50, "CostType": "Gems",
     "DisplayCost": "1", "ColorCode": "6CC24A"},
    {"Title": "Reveal pack", "ID": "reveals_3", "IcoName": "bkr_reveal_icon", "ContentType": "Reveal", "Content": 3, "CostType": "Coins",
     "DisplayCost": "100", "Discount": 20, "ColorCode": "nocolour", "Highlight": true},
    {"Title": "Gem pouch", "ID": "gems_2", "IcoName": "bkr_gem", "ContentType": "Gems", "Content": 2, "CostType": "Coins",
     "DisplayCost": "300", "ColorCode": "3BA7F2"}]})";

class ScreensHub : public GameUIManager {
 public:
  void Start() override {}
  void EndJollivoGame(bool, const std::string&, const std::string&) override {}
  void GoToHome(bool, AlertType) override { ++homes; }
  int homes = 0;
};

class MenuScreens : public testing::ConnectorWorld {
 protected:
  void SetUp() override {
    ConnectorWorld::SetUp();
    http.serve("/config/bkrsettings.json", 200, kSettings, "application/json");
    ContentServiceConfig::Configure({.Host = "localhost", .Port = server.port(), .CaPem = server.caCertPem(),
                                     .SettingsUrl = http.url("/config/bkrsettings.json")});
    api.content->SetContent(*zoneContent.content);
    profiles = connector->gameObject().addComponent<ProfileManager>();
    profiles->RoomManager = room;
    game = engine::GameObject::create("Game")->addComponent<Game>();
    content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
    engine::Handle<engine::GameObject> hubObject = engine::GameObject::create("UIManager");
    hubObject->setActive(false);
    hub = hubObject->addComponent<ScreensHub>();
    hub->_HomeScreen = Screen("Home");
    hub->_LoadingGearScreen = Screen("LoadingGear");
    hubObject->setActive(true);
    engine::Handle<engine::GameObject> soundObject = engine::GameObject::create("Sounds");
    sounds = soundObject->addComponent<KR_GameManager>();
    for (int i = 0; i < 3; ++i) sounds->m_AudioSource.push_back(soundObject->addComponent<engine::AudioSource>());
    sounds->ac_Tap = std::make_shared<engine::AudioClip>("tap", 0.2);
    ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(screen.gameObject().name()); });
    logged = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          events.push_back({name, params});
        });
    engine::AudioSource::clearPlayLog();
  }
  void TearDown() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(logged);
    changes.Remove();
    for (engine::Handle<engine::Behaviour> part : {engine::Handle<engine::Behaviour>(game), engine::Handle<engine::Behaviour>(hub),
                                                   engine::Handle<engine::Behaviour>(content), engine::Handle<engine::Behaviour>(sounds)})
      if (part) engine::destroy(part->gameObject());
    engine::AudioSource::clearPlayLog();
    ConnectorWorld::TearDown();
    ContentServiceConfig::Configure({});
    quenbrook::PlayerProfile::SetPlayerName("");
    BKR_AnalyticsEventManager::ResetRunState();
  }

  template <class T = GenericScreen>
  engine::Handle<T> Screen(const std::string& name) {
    return testing::BareScreen<T>(name);
  }
  ButtonScreenMap Key(GenericScreen& on, const std::string& name, engine::Handle<GenericScreen> to) {
    return testing::BareKey(on, name, std::move(to));
  }
  bool Until(const std::function<bool()>& done) {
    return Pump([&] {
      Advance(1.0 / 60);
      return done();
    });
  }
  // Signed in with a record of these balances and its first SET_PLAYER answered.
  void Ready(int coins = 0, int gems = 0, int reveals = 0) {
    devserver::quiz::PlayerGame record;
    record.coins = coins;
    record.gems = gems;
    record.revealCount = reveals;
    quiz->setRecord(me, record);
    SignIn();
    profiles->UpdateMMOProfile(true);
    ASSERT_TRUE(Pump([&] { return profiles->pIsReady && profiles->MyPlayerInfo.has_value(); }));
  }
  const vintor::JsonObjectPtr* Logged(const std::string& name) const {
    for (const auto& [event, params] : events)
      if (event == name) return &params;
    return nullptr;
  }
  static std::string Param(const vintor::JsonObjectPtr& params, const char* key) {
    const vintor::JsonValue* value = params ? params->find(key) : nullptr;
    return value && value->isString() ? value->asString() : value && value->isInteger() ? std::to_string(value->asInteger()) : "";
  }
  size_t Taps() const {
    size_t taps = 0;
    for (const auto& played : engine::AudioSource::playLog()) taps += played.clip == "tap";
    return taps;
  }

  vintor::testing::LocalHttpServer http;
  engine::Handle<ProfileManager> profiles;
  engine::Handle<Game> game;
  engine::Handle<BKRContentComponent> content;
  engine::Handle<ScreensHub> hub;
  engine::Handle<KR_GameManager> sounds;
  common::HubSubscription<GenericScreen&> changes;
  std::vector<std::string> changed;
  std::vector<std::pair<std::string, vintor::JsonObjectPtr>> events;
  decltype(quenbrook::analytics::GameAnalyticEvents::OnLogEvent)::Id logged{};
};

// ----- the coin shop

class Shop : public MenuScreens {
 protected:
  void SetUp() override {
    MenuScreens::SetUp();
    games.emplace(channel, env);
    api.purchases->SetWallet(devserver::quiz::QuizGame::kGameId, quiz);
    api.purchases->SetItem("qb_bekora", "coins_50", "1", {"gems", 1}, {devserver::makeReward("coins", 50)});
    api.purchases->SetItem("qb_bekora", "reveals_3", "1", {"coins", 100}, {devserver::makeReward("reveals", 3)});
    shop = Screen<ShopScreen>("Shop");
    auto entry = std::make_shared<vintor::JsonObject>();
    auto items = std::make_shared<vintor::JsonArray>();
    for (const char* id : {"coins_50", "reveals_3", "missing", "gems_2"}) items->push_back(vintor::JsonValue(id));
    entry->set("items", vintor::JsonValue(items));
    LayOutShop(*shop, 10, Key(*shop, "Back", Screen("Home")), entry, profiles);
    engine.step(0);  // the screen starts
  }
  void TearDown() override {
    api.purchases->SetWallet(devserver::quiz::QuizGame::kGameId, nullptr);
    if (shop) engine::destroy(shop->gameObject());
    games.reset();
    MenuScreens::TearDown();
  }
  void Show() {
    shop->ShowScreen();
    engine.step(0);
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (engine::Transform* child : shop->_Grid->transform().children())
      if (child->gameObject().activeSelf()) names.push_back(child->gameObject().name());
    return names;
  }
  engine::Handle<ShopItem> Item(const std::string& title) const {
    for (engine::Transform* child : shop->_Grid->transform().children())
      if (child->gameObject().name() == title && child->gameObject().activeSelf()) return child->gameObject().getComponent<ShopItem>();
    return nullptr;
  }
  void Buy(const std::string& title) { Item(title)->_Button->getComponent<engine::ui::Button>()->click(); }
  bool Answered() { return Pump([&] { return shop->_PopUpObject->activeSelf() && !shop->IsPurchasing(); }); }

  std::optional<quenbrook::QBGameService::Made> games;
  engine::Handle<ShopScreen> shop;
};

TEST_F(Shop, TwoShowsListEachItemOnceAnUnknownIdIsLeftOutAndGemsOffHidesOnlyWhatGivesGems) {
  Show();
  Show();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bag of coins", "Reveal pack", "Gem pouch"}));
  engine::Handle<ShopItem> reveal = Item("Reveal pack");
  EXPECT_EQ(reveal->_CostLbl->text(), "100");
  EXPECT_EQ(reveal->_CostIcon->spriteName(), "Coins");
  EXPECT_EQ(reveal->_DiscountLbl->text(), "20%\nOFF");
  EXPECT_TRUE(reveal->_HighlightBg->activeSelf()) << "an unreadable colour still leaves the item usable";
  EXPECT_FALSE(Item("Bag of coins")->_DiscountObj->activeSelf());
  EXPECT_TRUE(shop->_GemsHeader->activeSelf());
  content->Settings()->AndroidGems = false;
  Show();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Bag of coins", "Reveal pack"})) << "an item that costs gems stays";
  EXPECT_FALSE(shop->_GemsHeader->activeSelf());
  EXPECT_FLOAT_EQ(shop->_Stats->transform().localPosition().y, 233);
}

TEST_F(Shop, TheGridAndItemsFitTheScreensShape) {
  struct Case {
    float aspect, cell, scale;
  } cases[] = {{0.5f, 118, 0.88f},
               {0.45f, 134 + (110 - 134) * 0.45f / 0.562f, 1 - 0.2f * 0.45f / 0.562f},
               {0.6f, 210, 1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ShopScreen::CellWidth(c.aspect, 210), c.cell) << c.aspect;
    EXPECT_FLOAT_EQ(ShopScreen::ItemScale(c.aspect), c.scale) << c.aspect;
  }
}

TEST_F(Shop, ADoubleTapBuysOnceAndTheSuccessReadsWhatWasAddedThenTheBalancesComeFromTheServer) {
  Ready(250, 1, 1);
  Show();
  EXPECT_EQ(shop->_PlayerCoins->text(), "250");
  Buy("Reveal pack");
  Buy("Reveal pack");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(CallsTo("MakePurchase"), 1u) << "the second tap came while the first purchase was in flight";
  EXPECT_EQ(shop->_PopUpInfoLabel->text(), "3 Reveal added");
  EXPECT_EQ(shop->_OkayLabel->text(), "DONE");
  const vintor::JsonObjectPtr* bought = Logged("qb_bekora_store_purchase");
  ASSERT_TRUE(bought);
  EXPECT_EQ(Param(*bought, "what"), "reveal");
  EXPECT_EQ(Param(*bought, "pack"), "Reveal pack");
  EXPECT_EQ(Param(*bought, "previous_balance"), "1");
  ASSERT_TRUE(Pump([&] { return shop->_PlayerReveal->text() == "4"; }));
  EXPECT_EQ(shop->_PlayerCoins->text(), "150");
  shop->_OkayBtn->click();
  EXPECT_FALSE(shop->_PopUpObject->activeSelf());
  Buy("Reveal pack");  // answered: the next tap buys again
  ASSERT_TRUE(Answered());
  EXPECT_EQ(CallsTo("MakePurchase"), 2u);
}

TEST_F(Shop, ARefusalIsToldByItsCodeAndAnAnswerWithoutStatusShowsTheUnknownPanel) {
  Ready(20, 1, 0);
  Show();
  Buy("Reveal pack");
  ASSERT_TRUE(Answered());
  EXPECT_EQ(shop->_PopUpInfoLabel->text(), "Insufficient Coins");
  EXPECT_EQ(shop->_OkayLabel->text(), "OKAY");
  EXPECT_TRUE(shop->_KnownObject->activeSelf());
  EXPECT_TRUE(Logged("qb_bekora_store_purchase_fail"));
  EXPECT_EQ(quiz->record(me)->coins, 20) << "a refused purchase leaves the wallet";

  Buy("Gem pouch");  // priced nowhere
  ASSERT_TRUE(Answered());
  EXPECT_EQ(shop->_PopUpInfoLabel->text(), "PurchaseMakePurchaseInvalidCost");

  api.purchases->OmitStatus(true);
  Buy("Bag of coins");
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(shop->_UnknownObject->activeSelf());
  EXPECT_FALSE(shop->_KnownObject->activeSelf());
  api.purchases->OmitStatus(false);

  EXPECT_EQ(ShopScreen::CodeName(70101), "PurchaseMakePurchaseInsufficientCurrency");
  EXPECT_EQ(ShopScreen::CodeName(123456), "123456");
}

TEST_F(Shop, AnIconByAddressIsDownloadedAndAFailingOneIsTriedFourMoreTimesHalfASecondApartThenLeftOut) {
  auto texture = std::make_shared<engine::Texture>(2, 2);
  http.serve("/coin.png", 200, texture->encodeToPNG(), "image/png");
  http.serve("/missing.png", 404, "gone", "text/plain");
  ShopData item = *content->Settings()->GetShopData("coins_50");
  engine::Handle<engine::GameObject> copy = engine::instantiate(shop->_ShopItemTemplate->gameObject(), nullptr);
  copy->setActive(true);
  engine::Handle<ShopItem> good = copy->getComponent<ShopItem>();
  item.IcoName = http.url("/coin.png");
  good->SetItem(item, nullptr);
  EXPECT_FALSE(good->_IconSprite->gameObject().activeSelf());
  ASSERT_TRUE(Until([&] { return good->_Icon->gameObject().activeSelf(); }));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(DeckItem::IconRoot()) / DeckItem::IconFileName(item.IcoName)));

  auto tries = [&] {
    size_t count = 0;
    for (const auto& seen : http.seen()) count += seen.path == "/missing.png";
    return count;
  };
  engine::Handle<ShopItem> bad = engine::instantiate(shop->_ShopItemTemplate->gameObject(), nullptr)->getComponent<ShopItem>();
  bad->gameObject().setActive(true);
  item.IcoName = http.url("/missing.png");
  bad->SetItem(item, nullptr);
  std::vector<double> at;  // the game time each try reached the server
  ASSERT_TRUE(Until([&] {
    while (at.size() < tries()) at.push_back(engine::Time::time());
    return tries() >= 5;
  }));
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.5 - 1e-6) << "try " << i + 1 << " came too soon";
  Advance(3);
  Pump([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(tries(), 5u) << "no sixth try";
  EXPECT_FALSE(bad->_Icon->gameObject().activeSelf());
  engine::destroy(*copy);
  engine::destroy(bad->gameObject());
}

// ----- the profile

class EditProfile : public MenuScreens {
 protected:
  void SetUp() override {
    MenuScreens::SetUp();
    profile = Screen<UIEditProfile>("Profile");
    LayOutEditProfile(*profile, 10, Key(*profile, "Back", Screen("Home")), Key(*profile, "Save", nullptr), profiles);
    engine.step(0);
  }
  void TearDown() override {
    if (profile) engine::destroy(profile->gameObject());
    MenuScreens::TearDown();
  }
  void Type(const std::string& text) {
    profile->_NameInput->setValue(text);
    profile->_NameInput->onChange.raise(profile->_NameInput->value());
  }
  bool BackShown() const { return profile->_BackKey.Button->gameObject().activeSelf(); }

  engine::Handle<UIEditProfile> profile;
};

TEST_F(EditProfile, FirstUseShowsAnEmptyFocusedNameNoBackAndSaveDisabledUntilANameIsTyped) {
  profile->ShowScreen();
  EXPECT_EQ(profile->_NameInput->value(), "");
  EXPECT_TRUE(profile->_NameInput->isSelected());
  EXPECT_FALSE(BackShown());
  EXPECT_FALSE(profile->_SaveBtn->isEnabled());
  Type("Robin");
  EXPECT_TRUE(profile->_SaveBtn->isEnabled());
  Type("");
  EXPECT_EQ(profile->_NameInput->value(), "") << "the last name, none yet, comes back";
}

TEST_F(EditProfile, ASaveAfterTheFirstSetPlayerAnswersWithItsOwnReplyAndTheNameBecomesTheRecords) {
  quenbrook::PlayerProfile::SetPlayerName("Alex");
  Ready();
  profile->ShowScreen();
  EXPECT_EQ(profile->_NameInput->value(), "Alex");
  EXPECT_TRUE(BackShown());
  Type("Alex");
  EXPECT_FALSE(profile->_SaveBtn->isEnabled()) << "the name as saved";
  Type("Robin");
  ASSERT_TRUE(profile->_SaveBtn->isEnabled());
  profile->_SaveBtn->click();
  EXPECT_FALSE(profile->_SaveBtn->isEnabled());
  EXPECT_FALSE(BackShown());
  ASSERT_TRUE(Pump([&] { return !changed.empty(); })) << "the save's own answer never came";
  EXPECT_EQ(changed, std::vector<std::string>{"Home"});
  EXPECT_EQ(quenbrook::PlayerProfile::PlayerName().value_or(""), "Robin");
  EXPECT_EQ(profiles->MyProfileData.Name.value_or(""), "Robin");
  std::string record;
  auto lastProfile = [&] {
    for (const devserver::WireEntry& sent : Received("extension"))
      if (sent.params.getUtfString("cmd") == "SET_PLAYER" && sent.params.getObject("params"))
        record = sent.params.getObject("params")->getUtfString("PROFILE").value_or("");
    return record;
  };
  EXPECT_TRUE(Pump([&] { return lastProfile().find(R"("Name":"Robin")") != std::string::npos; })) << "the last SET_PLAYER: " << record;
  profile->ShowScreen();
  EXPECT_TRUE(BackShown()) << "Back is not hidden for good";
  EXPECT_FALSE(profile->_SaveBtn->isEnabled());
  EXPECT_EQ(profile->_NameInput->value(), "Robin");
}

TEST(PlaceholderInput, TheLabelShowsTypedCharactersAndTheFirstEmptyPlaceInWhite) {
  EXPECT_EQ(UIInputWhiteWBlank::Placeholders("", 4), "[ffffff]_[-]___");
  EXPECT_EQ(UIInputWhiteWBlank::Placeholders("ab", 4), "[ffffff]ab_[-]_");
  EXPECT_EQ(UIInputWhiteWBlank::Placeholders("abcd", 4), "[ffffff]abcd");
  EXPECT_EQ(UIInputWhiteWBlank::Placeholders("", 0), "");
}

// ----- settings

TEST_F(MenuScreens, SwitchingSoundEffectsOnPlaysNoTapAndOffPlaysOneWhileMusicOnlyFlips) {
  engine::Handle<SettingsScreenScript> settings = Screen<SettingsScreenScript>("Settings");
  settings->gameObject().setActive(false);
  LayOutSettings(*settings, 10, Key(*settings, "Back", Screen("Home")));
  PlayerProfile::SetSoundFX(false);
  settings->gameObject().setActive(true);
  engine.step(0);
  EXPECT_EQ(settings->m_Sound_FX_BG->spriteName(), SettingsScreenScript::kOffSprite);
  EXPECT_TRUE(settings->m_SoundFX_Line->activeSelf());
  settings->m_SoundFXButton->getComponent<engine::ui::Button>()->click();
  EXPECT_TRUE(PlayerProfile::SoundFX());
  EXPECT_EQ(Taps(), 0u) << "the tap sounded under the setting as it was: off";
  EXPECT_EQ(settings->m_Sound_FX_BG->spriteName(), SettingsScreenScript::kOnSprite);
  EXPECT_EQ(settings->m_Sound_FX_BG->transform().localPosition(), (engine::Vector3{30, 5, 0}));
  EXPECT_FALSE(settings->m_SoundFX_Line->activeSelf());
  settings->m_SoundFXButton->getComponent<engine::ui::Button>()->click();
  EXPECT_FALSE(PlayerProfile::SoundFX());
  EXPECT_EQ(Taps(), 1u);
  const bool music = PlayerProfile::Music();
  settings->m_MusicButton->getComponent<engine::ui::Button>()->click();
  EXPECT_NE(PlayerProfile::Music(), music);
  PlayerProfile::SetSoundFX(true);
  PlayerProfile::SetMusic(true);
  engine::destroy(settings->gameObject());
}

// The banner comes with the settings until the player has rated: it stands low, rises to its
// frame's size a second later, and either key lowers it, yes opening the quiz's store page.
TEST_F(MenuScreens, TheRateUsBannerRisesASecondAfterTheSettingsShowAndEitherKeyLowersIt) {
  GameConfigIds ids;
  ids.AppStoreUrl = "https://store.example/app";
  ids.GameStoreUrl = "https://store.example/quiz";
  GameConfig::Configure(ids);
  engine::Handle<SettingsScreenScript> settings = Screen<SettingsScreenScript>("Settings");
  settings->gameObject().setActive(false);
  LayOutSettings(*settings, 10, Key(*settings, "Back", Screen("Home")));
  engine::Handle<RateUsScreenScript> banner = settings->_RateUsBanner;
  ASSERT_TRUE(banner && banner->m_RateUsBg && banner->m_UIWidget);
  const engine::Transform& place = banner->m_RateUsBg->transform();
  const std::size_t opened = engine::Application::openedURLs().size();
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    settings->gameObject().setActive(true);
    engine.step(0);
    ASSERT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(place.localPosition(), RateUsScreenScript::kBannerLow);
    Advance(RateUsScreenScript::kBannerDelay - 0.05);
    EXPECT_EQ(place.localPosition(), RateUsScreenScript::kBannerLow) << "it waits its second";
    Advance(0.1);
    EXPECT_EQ(banner->m_RateUsBg->width(), banner->m_UIWidget->width());
    EXPECT_EQ(banner->m_RateUsBg->height(), banner->m_UIWidget->height());
    Advance(RateUsScreenScript::kBannerRise);
    EXPECT_EQ(place.localPosition(), (engine::Vector3{0, 0, 0}));
    const std::size_t taps = Taps();
    (yes ? banner->m_YevoButton : banner->m_QuibButton)->getComponent<engine::ui::Button>()->click();
    EXPECT_EQ(Taps(), taps + 1);
    Advance(RateUsScreenScript::kBannerFall + 0.05);
    EXPECT_EQ(place.localPosition(), RateUsScreenScript::kBannerLow);
    settings->gameObject().setActive(false);
  }
  ASSERT_EQ(engine::Application::openedURLs().size(), opened + 1) << "only yes opens a page";
  EXPECT_EQ(engine::Application::openedURLs().back(), "https://store.example/quiz");
  // Rated, the settings come without it.
  PlayerProfile::SetDidRate(true);
  settings->gameObject().setActive(true);
  engine.step(0);
  EXPECT_FALSE(banner->gameObject().activeSelf());
  PlayerProfile::SetDidRate(false);
  GameConfig::Configure({});
  engine::destroy(settings->gameObject());
}

// ----- the room invite pop-up

class InvitePopUp : public MenuScreens {
 protected:
  void SetUp() override {
    MenuScreens::SetUp();
    engine::Handle<engine::GameObject> object = engine::GameObject::create("InvitePopUp");
    object->setActive(false);
    popUp = object->addComponent<UiInvitePopUp>();
    auto entry = std::make_shared<vintor::JsonObject>();
    auto messages = std::make_shared<vintor::JsonArray>();
    for (auto [status, message, action] : {std::tuple{"Waiting", "{player} waits", "Join"}, std::tuple{"GameStarted", "{player} started", "Topics"},
                                           std::tuple{"GameEnded", "{player} ended", "Party"}}) {
      auto one = std::make_shared<vintor::JsonObject>();
      one->set("status", vintor::JsonValue(status));
      one->set("message", vintor::JsonValue(message));
      one->set("action", vintor::JsonValue(action));
      messages->push_back(vintor::JsonValue(one));
    }
    entry->set("messages", vintor::JsonValue(messages));
    LayOutInvitePopUp(*popUp, 40, entry, profiles);
    PlayerProfile::SetIsFirstTime(false);
    clock.setUtcMillis(devserver::serverUnixSeconds() * 1000);
  }
  void TearDown() override {
    if (popUp) engine::destroy(popUp->gameObject());
    MenuScreens::TearDown();
  }
  // The link's data: its "game_deeplink" with the inviter and, when given, "InviteTime".
  static vintor::JsonObjectPtr Link(const std::string& inviter, std::optional<vintor::JsonValue> made = std::nullopt) {
    auto link = std::make_shared<vintor::JsonObject>();
    link->set("InviteType", vintor::JsonValue("PWF_INVITE"));
    if (!inviter.empty()) link->set("{playerId}", vintor::JsonValue(inviter));
    link->set("{player}", vintor::JsonValue("Ana [b]"));
    if (made) link->set("InviteTime", *made);
    auto data = std::make_shared<vintor::JsonObject>();
    data->set("room", vintor::JsonValue("KQ7Z"));
    data->set("game_deeplink", vintor::JsonValue(link));
    return data;
  }
  long long Now() const { return clock.utcMillis() / 1000; }
  // A room as ROOM_INFO tells it: a waiting one has no start time.
  sdk::zoneroom::Payload Room(bool started, const std::string& by, long long secondsAgo = 0) const {
    sdk::zoneroom::Payload room;
    room.putInt("state", started ? 102 : 100).putBool("isStarted", started).putUtfString("startedBy", by);
    room.putLong("startedAt", started ? (Now() - secondsAgo) * 1000 : 0);
    return room;
  }
  void Open(const vintor::JsonObjectPtr& data, bool ok, const sdk::zoneroom::Payload* room) {
    popUp->gameObject().setActive(true);
    popUp->Init("KQ7Z", data, ok, room, true);
  }
  std::string Message() const { return popUp->_MessageLabel->printedText(); }

  engine::Handle<UiInvitePopUp> popUp;
};

TEST_F(InvitePopUp, TheShortFormOfAnElapsedTime) {
  for (auto [seconds, form] : {std::pair{7800LL, "2h"}, {300LL, "5m"}, {2700LL, "45m"}, {7LL, "7s"}, {0LL, "0s"}, {-30LL, "30s"}})
    EXPECT_EQ(UiInvitePopUp::ShortTime(seconds), form) << seconds;
}

TEST_F(InvitePopUp, TheStatusFollowsTheRoomTheStarterAndTheInviteTime) {
  const sdk::zoneroom::Payload started = Room(true, "inviter", 30), waitingByAnother = Room(false, "someone else");
  struct Case {
    const char* what;
    vintor::JsonObjectPtr data;
    bool ok;
    const sdk::zoneroom::Payload* room;
    InviteStatus status;
    std::string message;
  } cases[] = {
      {"started 30 s ago", Link("inviter"), true, &started, InviteStatus::GameStarted, "Ana [b] started (30s ago)"},
      {"a starter who is not the inviter", Link("inviter"), true, &waitingByAnother, InviteStatus::GameEnded, "Ana [b] ended"},
      {"no inviter named", Link(""), true, &started, InviteStatus::GameEnded, "Ana [b] ended (30s ago)"},
      {"a failed answer, invited 5 h ago as text", Link("inviter", vintor::JsonValue(std::to_string(Now() - 5 * 3600))),
       false, nullptr, InviteStatus::GameEnded, "Ana [b] ended (5h ago)"},
      {"invited 7 h ago", Link("inviter", vintor::JsonValue(Now() - 7 * 3600)), false, nullptr,
       InviteStatus::GameEnded, "Ana [b] ended"},
  };
  for (const Case& c : cases) {
    Open(c.data, c.ok, c.room);
    EXPECT_EQ(popUp->_CurrentStatus, c.status) << c.what;
    EXPECT_EQ(Message(), c.message) << c.what;
    EXPECT_TRUE(popUp->gameObject().activeSelf()) << c.what << ": the pop-up stays over home";
    popUp->gameObject().setActive(false);
  }
  EXPECT_EQ(hub->homes, 5);
}

TEST_F(InvitePopUp, AReturningPlayerJoinsAWaitingRoomAtOnceAndAMissingLinkGoesHome) {
  const sdk::zoneroom::Payload waiting = Room(false, "inviter");
  Open(Link("inviter"), true, &waiting);
  EXPECT_FALSE(popUp->gameObject().activeSelf()) << "no choice to make";
  const vintor::JsonObjectPtr* lobby = Logged("qb_bekora_game_invite_lobby");
  ASSERT_TRUE(lobby);
  EXPECT_EQ(Param(*lobby, "accept_invite_path"), "no");
  EXPECT_EQ(Param(*lobby, "deck"), "not selected");
  const vintor::JsonObjectPtr* entry = Logged("qb_bekora_game_invite_entry");
  ASSERT_TRUE(entry);
  EXPECT_EQ(Param(*entry, "message"), "lobby");

  Open(std::make_shared<vintor::JsonObject>(), true, &waiting);
  EXPECT_FALSE(popUp->gameObject().activeSelf()) << "a link without its game link aborts";
}

TEST_F(InvitePopUp, AFirstTimePlayerSeesAWaitingRoomWhichIsAskedAboutAgainEveryFiveSeconds) {
  SignIn();
  PlayerProfile::SetIsFirstTime(true);
  const sdk::zoneroom::Payload waiting = Room(false, "inviter");
  Open(Link("inviter"), true, &waiting);
  EXPECT_EQ(popUp->_CurrentStatus, InviteStatus::Waiting);
  EXPECT_EQ(popUp->_ActionLabel->text(), "Join");
  auto asked = [&] {
    size_t count = 0;
    for (const devserver::WireEntry& sent : Received("extension")) count += sent.params.getUtfString("cmd") == "ROOM_INFO";
    return count;
  };
  Advance(4.9);
  EXPECT_EQ(asked(), 0u);
  ASSERT_TRUE(Until([&] { return popUp->_CurrentStatus != InviteStatus::Waiting; })) << "no re-check";
  EXPECT_EQ(popUp->_CurrentStatus, InviteStatus::GameEnded) << "the stand-in has no room KQ7Z";
  EXPECT_EQ(asked(), 1u);
  Advance(6);
  EXPECT_EQ(asked(), 1u) << "an ended room is not asked about again";
  Hub::Controls::OnScreenChange.raise(*hub->_HomeScreen);
  EXPECT_TRUE(popUp->gameObject().activeSelf()) << "home keeps it";
  Hub::Controls::OnScreenChange.raise(*Screen("Shop"));
  EXPECT_FALSE(popUp->gameObject().activeSelf()) << "any other screen closes it";
}

// ----- the daily leaderboard

TEST(LeaderboardRows, ThePlayersPlaceDecidesTheTopRowsTheEllipsisAndTheStandings) {
  auto entries = [](int count, int mine) {
    std::vector<PlayerData> rows;
    rows.resize(size_t(count));
    for (int i = 0; i < count; ++i) rows[size_t(i)]._Id = i + 1 == mine ? "me" : "p" + std::to_string(i);
    return rows;
  };
  struct Case {
    const char* what;
    int count, mine, rows;
    bool ellipsis, standings;
  } cases[] = {{"5th of 20", 20, 5, 8, true, false},  {"5th of 6", 6, 5, 6, false, false},
               {"8th of 8", 8, 8, 8, false, false},   {"12th of 20", 20, 12, 3, true, true},
               {"absent of 3", 3, 0, 3, false, true}, {"absent of none", 0, 0, 0, false, true}};
  for (const Case& c : cases) {
    const LeaderboardScreen::Plan plan = LeaderboardScreen::PlanRows(entries(c.count, c.mine), "me");
    EXPECT_EQ(plan.rows, c.rows) << c.what;
    EXPECT_EQ(plan.ellipsis, c.ellipsis) << c.what;
    EXPECT_EQ(plan.standings, c.standings) << c.what;
  }
  EXPECT_EQ(LeaderboardScreen::ResetText("Resets in {NUM}: {NUM1}: {NUM2}", 3725.9), "Resets in 01: 02: 05");
  EXPECT_EQ(LeaderboardScreen::ResetText("Resets in {NUM}: {NUM1}: {NUM2}", 360000), "Resets in 100: 00: 00");
}

class Leaderboard : public MenuScreens {
 protected:
  void SetUp() override {
    MenuScreens::SetUp();
    PlayerProfile::SetPlayerId(me);
    board = Screen<LeaderboardScreen>("Leaderboard");
    board->gameObject().setActive(false);
    engine::Handle<engine::ui::Label> reset = engine::GameObject::create("Reset", board->gameObject())->addComponent<engine::ui::Label>();
    LayOutLeaderboard(*board, 10, Key(*board, "Home", hub->_HomeScreen), Key(*board, "Replay", Screen("OnlineLobby")), reset, profiles,
                      room);
    board->gameObject().setActive(true);
    engine.step(0);
  }
  void TearDown() override {
    if (board) engine::destroy(board->gameObject());
    MenuScreens::TearDown();
  }
  engine::Handle<LeaderboardItem> Row(const PlayerData& entry, engine::Color colour, bool trophy) {
    engine::Handle<engine::GameObject> copy = engine::instantiate(board->_LeaderboardTemplate->gameObject(), nullptr);
    copy->setActive(true);
    engine::Handle<LeaderboardItem> row = copy->getComponent<LeaderboardItem>();
    row->Init(entry, profiles, colour, 0, trophy);
    return row;
  }
  static PlayerData Entry(const std::string& name, const std::string& id, int rank, int score, int wins) {
    PlayerData entry;
    entry._DisplayName = name;
    entry._Id = id;
    entry._Rank = rank;
    entry._Score = score;
    entry._Wins = wins;
    return entry;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    for (engine::Transform* child : board->_Table->transform().children())
      if (engine::Handle<LeaderboardItem> row = child->gameObject().getComponent<LeaderboardItem>())
        names.push_back(row->_Profile->_NameLbl->text());
    return names;
  }

  engine::Handle<LeaderboardScreen> board;
};

TEST_F(Leaderboard, ARowReadsDashesForMissingValuesNAForNoRankAndAWhiteColourHidesItsBackground) {
  engine::Handle<LeaderboardItem> other = Row(Entry("Ana", "ana", 0, -1, 3), {1, 0, 0, 1}, true);
  EXPECT_EQ(other->_Profile->_NameLbl->text(), "Ana");
  EXPECT_EQ(other->_ScoreLabel->text(), "--");
  EXPECT_EQ(other->_WinLabel->text(), "3");
  EXPECT_EQ(other->_RankLabel->text(), "NA");
  EXPECT_TRUE(other->_Trophy->gameObject().activeSelf());
  EXPECT_EQ(other->_Bg->color(), (engine::Color{1, 0, 0, 1}));
  engine::Handle<LeaderboardItem> mine = Row(Entry("Me", me, 4, 120, -1), engine::Color::white(), false);
  EXPECT_EQ(mine->_Profile->_NameLbl->text(), "YOU");
  EXPECT_EQ(mine->_ScoreLabel->text(), "120");
  EXPECT_EQ(mine->_ScoreLabel->effect, engine::ui::Label::Effect::Shadow);
  EXPECT_EQ(mine->_RankLabel->text(), "4");
  EXPECT_FALSE(mine->_Trophy->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(mine->_Bg->color().a, 0) << "white hides the background, the player's own row too";
}

TEST_F(Leaderboard, TheCountdownChangesOnlyWithItsValueHidesAtZeroAndAFailedFetchLeavesOneYouRow) {
  board->_ResetTimeLabel->setText("as placed");
  content->Tournament().pTournamentTotalSeconds = 0;
  board->ShowScreen();
  EXPECT_EQ(board->_ResetTimeLabel->text(), "as placed") << "0 is the value last written";
  ASSERT_TRUE(Until([&] { return Rows().size() == 1; })) << "the fetch fails at once without services";
  EXPECT_EQ(Rows(), std::vector<std::string>{"YOU"});
  content->Tournament().pTournamentTotalSeconds = 3725.9;
  engine.step(0);
  EXPECT_EQ(board->_ResetTimeLabel->text(), "Resets in 01: 02: 05");
  content->Tournament().pTournamentTotalSeconds = 0;
  engine.step(0);
  EXPECT_FALSE(board->_ResetTimeLabel->gameObject().activeSelf());
  board->HideScreen();
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace jollivo::bekora
