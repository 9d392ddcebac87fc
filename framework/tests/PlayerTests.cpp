#include <gtest/gtest.h>

#include "AvatarFixtures.h"
#include "engine/Clock.h"
#include "framework/JSONLocalStorage.h"
#include "framework/JsonText.h"
#include "framework/UtilHash.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/Player.h"
#include "framework/api/PlayerInfo.h"

namespace vintor::api {
namespace {

JsonObjectPtr parse(const char* text) { return ParseJson(text).object(); }

TEST(Player, ThePlayerIdIsUnderscoreIdWhileIdIsThePlainKey) {
  Player player(parse(R"({"_id":"p1","nm":"Ann","nms":12})"));
  EXPECT_EQ(player.PlayerId(), "p1");
  EXPECT_EQ(player.Id(), std::nullopt);
  EXPECT_EQ(player.FullName(), "Ann#12");
  const IPlayerInfo& info = player;
  EXPECT_EQ(info.Id(), std::nullopt);
  EXPECT_EQ(info.Name(), "Ann");

  PlayerInfo other(parse(R"({"_id":"p2","id":"x","nm":"Bo"})"));
  EXPECT_EQ(other.Id(), "p2");
  EXPECT_EQ(other.BaseModel::Id(), "x");
}

TEST(Player, AWalletChangeIsSavedAndReadBackByAFreshStore) {
  testing::AppFolders folders;
  {
    Player player(parse(R"({"_id":"p1","wlt":{"jvcash":50}})"));
    EXPECT_EQ(player.Wallet()->JollivoCash(), 50);
    player.Wallet()->JollivoCash(60);
    player.GameData()->TotalScore(900);  // no "gd" yet: the view makes it
    player.Save(Player::PLAYER_OBJECT_KEY);
  }
  LocalStorage::Configure({});  // the next Instance reads the file again
  std::optional<std::string> text = LocalStorage::Instance()->GetString(Player::PLAYER_OBJECT_KEY);
  ASSERT_TRUE(text);
  Player restored(ParseJson(*text).object());
  EXPECT_EQ(restored.Wallet()->JollivoCash(), 60);
  EXPECT_EQ(restored.GameData()->TotalScore(), 900);
  EXPECT_EQ(restored.PlayerId(), "p1");
}

TEST(Player, ReadingTheWalletOrGameDataLeavesTheDocumentAsItWas) {
  for (const char* text : {R"({"_id":"p1"})", R"({"_id":"p1","wlt":null,"gd":null})"}) {
    SCOPED_TRACE(text);
    Player player(parse(text));
    EXPECT_EQ(player.Wallet()->JollivoCash(), 0);
    EXPECT_EQ(player.GameData()->TotalXP(), 0);
    EXPECT_EQ(WriteJson(player.GetRaw()), text);
    // The first write is the one that adds the object, and later writes land in it.
    player.GameData()->TotalXP(5);
    player.GameData()->TotalScore(7);
    EXPECT_EQ(WriteJson(player.GameDataDoc()), R"({"xp":5,"pts":7})");
    EXPECT_EQ(player.WalletDoc(), nullptr);
  }
  // A key of another kind is not replaced by a read or a write.
  Player odd(parse(R"({"wlt":[1]})"));
  odd.Wallet()->JollivoCash(3);
  EXPECT_EQ(WriteJson(odd.GetRaw()), R"({"wlt":[1]})");
}

TEST(Player, TheAccessTokenIsKeptApartFromTheStoredDocumentOwnerOnly) {
  testing::AppFolders folders;
  Player(parse(R"({"_id":"p1","nm":"Ann","fbtk":"SECRET-TOKEN"})")).Save(Player::PLAYER_OBJECT_KEY);
  std::string storeFile = testing::AppFolders::read(folders.data / "Quenbrook" / JSONLocalStorage::FILENAME);
  EXPECT_EQ(Util::ROT47Str(storeFile).find("SECRET"), std::string::npos);
  EXPECT_EQ(testing::AppFolders::read(Player::SocialTokenPath()), "SECRET-TOKEN");

  // Nothing the app wrote is readable by anyone else.
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folders.data)) {
    fs::perms mode = entry.status().permissions();
    EXPECT_EQ(mode, entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write)
        << entry.path();
  }
  EXPECT_EQ(fs::status(folders.data).permissions(), fs::perms::owner_all);

  LocalStorage::Configure({});  // a restart: the document comes back without it, the token still
  Player restored(ParseJson(*LocalStorage::Instance()->GetString(Player::PLAYER_OBJECT_KEY)).object());
  EXPECT_FALSE(restored.HasKey("fbtk"));
  EXPECT_EQ(restored.PlayerName(), "Ann");
  EXPECT_EQ(restored.FacebookToken(), "SECRET-TOKEN");
  Player::ForgetSocialToken();
  EXPECT_EQ(restored.FacebookToken(), std::nullopt);
}

TEST(Player, ViewsFollowANewDocument) {
  Player player(parse(R"({"eq":{"avparts":{"hair-1":"#111"}},"wlt":{"jvcash":1},"io":[{"id":"a"}]})"));
  ASSERT_TRUE(player.ItemsEquipped()->IsPartEquipped("hair-1"));
  EXPECT_EQ(player.ItemsOwned()->Count(), 1);
  EXPECT_EQ(player.Wallet()->JollivoCash(), 1);

  player.UpdateDoc(parse(R"({"eq":{"avparts":{"top-1":"#222"}},"wlt":{"jvcash":9},"io":[]})"));
  EXPECT_FALSE(player.ItemsEquipped()->IsPartEquipped("hair-1"));
  EXPECT_TRUE(player.ItemsEquipped()->IsPartEquipped("top-1"));
  EXPECT_EQ(player.ItemsOwned()->Count(), 0);
  EXPECT_EQ(player.Wallet()->JollivoCash(), 9);

  // A write through a view lands in the document that is saved.
  player.UpdateEquippedAvatar("IGC-002", parse(R"({"hair-2":"#111"})"));
  EXPECT_EQ(WriteJson(player.ItemsEquippedDoc()), R"({"avparts":{"hair-2":"#111"}})");
  EXPECT_EQ(player.CurrentCharacter(), "IGC-002");
}

TEST(Player, UnlockedContentAddsLocallyOnceAndLeavesTheDocument) {
  Player player(parse(R"({"uc":["c1"]})"));
  player.AddUnlockedContent("c2");
  player.AddUnlockedContent("c2");
  player.AddGameFeatureUnlocked("f1");
  EXPECT_EQ(player.UnlockedContent(), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_EQ(player.GameFeaturesUnlocked(), (std::vector<std::string>{"f1"}));
  EXPECT_EQ(player.GetAsString("uc"), R"(["c1"])");
  EXPECT_FALSE(player.HasKey("fu"));
}

TEST(Player, AnOwnedItemExpiresOnlyOnceItsSecondHasPassed) {
  engine::ManualClock clock;
  engine::setClock(&clock);
  std::int32_t now = static_cast<std::int32_t>(engine::utcSeconds());
  struct Case {
    std::int32_t expiry;
    bool expired;
  } cases[] = {{0, false}, {-5, false}, {now - 1, true}, {now, false}, {now + 60, false}};
  for (const Case& c : cases) EXPECT_EQ(ItemOwned("ge-1", "skin", c.expiry).IsExpired(), c.expired) << c.expiry;
  engine::setClock(nullptr);
  EXPECT_EQ(WriteJson(ItemOwned::GetItemOwnedDoc("ge-1", "skin", 5)), R"({"id":"ge-1","tp":"skin","ets":5})");
  EXPECT_EQ(WriteJson(GameData::GetDefaultObject()), R"({"pts":0,"xp":0})");
}

TEST(Player, AvatarPartsMapByTypeAndAPartReplacesTheOneOfItsType) {
  testing::AvatarWorld world;
  Player player(parse(R"({"avparts":{"isdefault":true,"hair-1":"#111","hair-2":"#222","nope":"#111","top-1":"#111"}})"));
  const auto& mapping = player.PlayerAvatarPartMapping();
  ASSERT_EQ(mapping.size(), 2u);
  EXPECT_EQ(mapping.at("hair").Id, "hair-2");
  EXPECT_EQ(mapping.at("top").Id, "top-1");

  player.SetAvatarPart({"hair-1", "hair"}, "#222");
  JsonObjectPtr parts = player.Get<JsonObjectPtr>("avparts");
  EXPECT_FALSE(parts->contains("hair-2"));
  EXPECT_EQ(parts->at("hair-1"), JsonValue("#222"));
  EXPECT_EQ(player.PlayerAvatarPartMapping().at("hair").Id, "hair-1");

  Player bare(parse(R"({"avparts":[1]})"));
  EXPECT_EQ(bare.AvatarParts(), nullptr);
  EXPECT_TRUE(bare.PlayerAvatarPartMapping().empty());
}

TEST(Player, PicturesComeFromTheGivenAddressElseTheSocialNetwork) {
  ApiSettings::Configure({.socialPictureHost = "https://pictures.test"});
  EXPECT_EQ(PlayerInfo(parse(R"({"av":"","fbid":"123"})")).AvatarURL(), "https://pictures.test/123/picture");
  EXPECT_EQ(PlayerInfo(parse(R"({"av":"https://cdn/a.png","fbid":"123"})")).AvatarURL(), "https://cdn/a.png");
  EXPECT_EQ(PlayerInfo(parse(R"({"av":""})")).AvatarURL(), "");
  EXPECT_EQ(Player(parse("{}")).AvatarURL(), "https://pictures.test//picture");
  // An id from outside stays one segment of the path.
  EXPECT_EQ(Player(parse(R"({"fbid":"../x?y"})")).AvatarURL(), "https://pictures.test/%2E%2E%2Fx%3Fy/picture");
  ApiSettings::Configure({});
}

TEST(Player, ItsTextLeavesTheAccessTokenOut) {
  Player player(parse(R"({"_id":"p1","nm":"Ann","fbtk":"SECRET-TOKEN","ph":["+1"],"wlt":{"jvcash":5}})"));
  std::string text = player.ToString();
  EXPECT_EQ(text.rfind("[Player: Wallet={\"jvcash\":5}, GameData=, Equipped=null, PlayerId=p1,", 0), 0u) << text;
  EXPECT_NE(text.find("PhoneNumbers=[\"+1\"]"), std::string::npos) << text;
  EXPECT_EQ(text.find("SECRET-TOKEN"), std::string::npos) << text;
  EXPECT_FALSE(player.HasKey("gd"));  // printing adds nothing to the document
}

}  // namespace
}  // namespace vintor::api
