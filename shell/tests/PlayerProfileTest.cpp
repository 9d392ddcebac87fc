// The local player profile over the device store, in a fresh data folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <vector>

#include "backend/clients/models/QBPlayerProfile.h"
#include "engine/Application.h"
#include "framework/LocalStorage.h"
#include "framework/MessageBroker.h"
#include "shell/catalogue/GameElement.h"
#include "base/profile/PlayerProfile.h"

namespace quenbrook {
namespace {

using vintor::LocalStorage;

class Profile : public ::testing::Test {
 protected:
  Profile() {
    std::random_device entropy;
    root_ = std::filesystem::temp_directory_path() / ("shell-test-" + std::to_string(entropy()));
    engine::ApplicationSettings settings;
    settings.dataPath = root_ / "data";
    engine::Application::configure(settings);
    LocalStorage::Configure({});
    PlayerProfile::ResetForTests();
    env.CurrentPlayer = [this] { return current; };
    env.RandomNickName = [this] { return "Nick" + std::to_string(++nicks); };
    setPlayerProfileEnvironment(&env);
  }
  ~Profile() override {
    setPlayerProfileEnvironment(nullptr);
    PlayerProfile::ResetForTests();
    LocalStorage::Configure({});
    engine::Application::reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  static LocalStorage& Store() { return *LocalStorage::Instance(); }

  PlayerProfileEnvironment env;
  std::shared_ptr<core::models::QBPlayerProfile> current;
  int nicks = 0;

 private:
  std::filesystem::path root_;
};

TEST_F(Profile, AFreshInstallReadsItsDefaults) {
  EXPECT_FALSE(PlayerProfile::IsRegistered());
  EXPECT_FALSE(PlayerProfile::IsLoggedIn());
  EXPECT_EQ(PlayerProfile::Id(), std::nullopt);
  EXPECT_EQ(PlayerProfile::PlayerName(), "");
  EXPECT_EQ(PlayerProfile::UserName(), std::nullopt);
  EXPECT_TRUE(PlayerProfile::IsGuestUser());
  EXPECT_TRUE(PlayerProfile::IsSoundOn());
  EXPECT_TRUE(PlayerProfile::IsSoundFXOn());
  EXPECT_TRUE(PlayerProfile::IsGraphicsSettingsHigh());
  EXPECT_TRUE(PlayerProfile::IsFirstTime());
  EXPECT_FALSE(Store().HasKey("IsBatterySaverModeOn"));
  EXPECT_FALSE(PlayerProfile::IsBatterySaverModeOn());
  EXPECT_TRUE(Store().HasKey("IsBatterySaverModeOn"));  // written as 0 by the first read
  EXPECT_EQ(Store().GetInt("IsBatterySaverModeOn"), 0);
  EXPECT_FALSE(PlayerProfile::HasSeenOnboarding());
  EXPECT_TRUE(PlayerProfile::IsNotificationSettingsEnabled());
  EXPECT_TRUE(PlayerProfile::HasEnabledPushNotifications());
  EXPECT_EQ(PlayerProfile::Coins(), 0);
  EXPECT_EQ(PlayerProfile::CountryCode(), "__");
  EXPECT_EQ(PlayerProfile::InstalledDate(), 0);
}

TEST_F(Profile, SwitchesThatDefaultToOnAreStoredInverted) {
  PlayerProfile::SetIsSoundOn(false);
  EXPECT_EQ(Store().GetInt("IsSoundOn"), 1);
  EXPECT_FALSE(PlayerProfile::IsSoundOn());
  PlayerProfile::SetIsSoundOn(true);
  EXPECT_EQ(Store().GetInt("IsSoundOn"), 0);
  EXPECT_TRUE(PlayerProfile::IsSoundOn());
  PlayerProfile::SetIsBatterySaverModeOn(true);
  EXPECT_EQ(Store().GetInt("IsBatterySaverModeOn"), 1);
  EXPECT_TRUE(PlayerProfile::IsBatterySaverModeOn());
}

TEST_F(Profile, AStoredObjectWithoutADisplayNameIsNoRegistration) {
  Store().SetString("player_id", "p-old");
  Store().SetString("PlayerObjectKey", R"({"playerId":"p-1","username":"zed"})");
  EXPECT_FALSE(PlayerProfile::IsRegistered());
  EXPECT_EQ(PlayerProfile::Id(), std::nullopt);  // the single key is not read beside an object
  EXPECT_EQ(PlayerProfile::UserName(), std::nullopt);
}

TEST_F(Profile, TheSignedInProfileWinsOverTheStoredObjectAndTheKeys) {
  Store().SetString("PlayerObjectKey", R"({"playerId":"p-1","username":"zed","displayname":"Zed","eq":{"hat":"h1"}})");
  Store().SetString("player_name", "Other");
  EXPECT_TRUE(PlayerProfile::IsRegistered());
  EXPECT_EQ(PlayerProfile::Id(), "p-1");
  EXPECT_EQ(PlayerProfile::PlayerName(), "Zed");
  ASSERT_TRUE(PlayerProfile::LocalItemEquippedDoc());
  EXPECT_EQ(PlayerProfile::ItemsEquipped()->at("hat").asString(), "h1");

  current = core::models::QBPlayerProfile::GetPlayerProfile("p-1", "zee", "Zee", core::models::Gender::Female);
  EXPECT_EQ(PlayerProfile::PlayerName(), "Zee");
  EXPECT_EQ(PlayerProfile::UserName(), "zee");
  EXPECT_TRUE(PlayerProfile::IsLoggedIn());
  EXPECT_TRUE(PlayerProfile::IsGuestUser());  // no phone linked
}

TEST_F(Profile, TextThatIsNotAnObjectCountsAsNoStoredObject) {
  Store().SetString("PlayerObjectKey", "[1,2");
  Store().SetString("player_id", "p-key");
  EXPECT_FALSE(PlayerProfile::IsRegistered());
  EXPECT_EQ(PlayerProfile::Id(), "p-key");
}

TEST_F(Profile, CoinChangesAreAnnouncedWithTheOldAndNewAmount) {
  std::vector<std::pair<int64_t, int64_t>> heard;
  auto id = vintor::MessageBroker::Subscribe("//app/coins_hud_refresh", [&](const std::string&, const vintor::MessageParameters* p) {
    heard.emplace_back(p->at("amount").asInteger(), p->at("oldamount").asInteger());
  });
  PlayerProfile::SetCoins(120);
  PlayerProfile::UpdateCoins(50);
  EXPECT_EQ(Store().GetInt("coins"), 170);
  PlayerProfile::UpdateCoins(-30);
  EXPECT_EQ(heard, (std::vector<std::pair<int64_t, int64_t>>{{170, 120}, {140, 170}}));
  vintor::MessageBroker::UnSubscribe("//app/coins_hud_refresh", id);
}

TEST_F(Profile, CurrenciesAreKeptUnderTheirTypeInTheAppStoreOrAProductsOwn) {
  auto price = vintor::JsonObject::make();
  price->set("c", vintor::JsonValue(std::string("gem")));
  GameElementCurrency gem(price);
  PlayerProfile::SetCurrency(gem, 7);
  EXPECT_EQ(PlayerProfile::GetCurrency("gem"), 7);
  EXPECT_EQ(PlayerProfile::GetCurrency(gem), 7);
  PlayerProfile::SetCurrency("Bekora", "gem", 3);
  EXPECT_EQ(PlayerProfile::GetCurrency("Bekora", "gem"), 3);
  EXPECT_EQ(PlayerProfile::GetCurrency(gem), 7) << "a product's store is its own";

  std::vector<bool> answers;
  PlayerProfile::PurchaseCurrencyInBatch(GameElement(vintor::JsonObject::make()), 10,
                                         [&](bool ok, const std::string&) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(PlayerProfile::GetCurrency(gem), 7);
}

TEST_F(Profile, TheLocalOpponentBotAndGroupAreMadeOnceAndKept) {
  std::string opponent = PlayerProfile::OpponentId();
  EXPECT_TRUE(std::regex_match(opponent, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  EXPECT_EQ(PlayerProfile::OpponentId(), opponent);
  EXPECT_NE(PlayerProfile::BotId(), opponent);
  EXPECT_EQ(PlayerProfile::OpponentName(), "Nick1");
  EXPECT_EQ(PlayerProfile::OpponentName(), "Nick1");
  EXPECT_EQ(PlayerProfile::BotName(), "Nick2");
  int group = PlayerProfile::GroupId();
  EXPECT_GE(group, 0);
  EXPECT_LE(group, 9);
  EXPECT_EQ(PlayerProfile::GroupId(), group);
  PlayerProfile::SetPermissionRequested("camera");
  EXPECT_TRUE(Store().GetBool("permission_popup_keycamera"));
  EXPECT_TRUE(PlayerProfile::HasPermissionRequested("camera"));
}

TEST_F(Profile, ClearingTheStoreReturnsTheDeviceToUnregistered) {
  Store().SetString("PlayerObjectKey", R"({"playerId":"p-1","username":"zed","displayname":"Zed"})");
  PlayerProfile::SetPlayerName("Zed");
  EXPECT_TRUE(PlayerProfile::IsRegistered());
  PlayerProfile::ClearLocalStorage(true);
  EXPECT_FALSE(PlayerProfile::IsRegistered());
  EXPECT_FALSE(Store().HasKey("player_name"));
  EXPECT_TRUE(Store().GetBool("hv_askd_pmsn_fr_apns_on_rgstr"));
  EXPECT_EQ(Store().GetString("badgeData"), "");
}

}  // namespace
}  // namespace quenbrook
