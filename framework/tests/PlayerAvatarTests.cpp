#include <gtest/gtest.h>

#include "AvatarFixtures.h"
#include "framework/JsonText.h"
#include "framework/api/ApiEvents.h"
#include "framework/api/PlayerAvatar.h"

namespace vintor::api {
namespace {

JsonObjectPtr parse(const std::string& text) { return ParseJson(text).object(); }

class PlayerAvatarTest : public ::testing::Test {
 protected:
  void store(const std::string& key, const std::string& text) { LocalStorage::Instance()->SetString(key, text); }
  testing::AvatarWorld world;
};

TEST_F(PlayerAvatarTest, EachPlayerHasAKeyOfTheirOwnAndNoIdStandsForAnotherKey) {
  EXPECT_EQ(PlayerAvatar::StorageKey(""), "myavatar");
  EXPECT_EQ(PlayerAvatar::StorageKey("me"), "myavatar");
  EXPECT_EQ(PlayerAvatar::StorageKey("p2"), "avatar_p2");
  EXPECT_EQ(PlayerAvatar::StorageKey("ME"), "avatar_ME");
  EXPECT_EQ(PlayerAvatar::StorageKey("PlayerObjectKey"), "avatar_PlayerObjectKey");
  EXPECT_EQ(PlayerAvatar::StorageKey("myavatar"), "avatar_myavatar");
}

TEST_F(PlayerAvatarTest, AnUnknownPlayerGetsAStoredDefaultCopiedFromTheCatalogue) {
  JsonObjectPtr mapping = PlayerAvatar::GetAvatarPartMapping("p9", true);
  ASSERT_TRUE(mapping);
  EXPECT_EQ(mapping->at("isdefault"), JsonValue(true));
  EXPECT_EQ(world.stored("avatar_p9"), WriteJson(mapping));
  EXPECT_EQ(world.stored("curr_char"), std::nullopt);  // not the local player's
  // The catalogue's entry is not the mapping and was not marked.
  EXPECT_NE(mapping, world.catalogues->defaults[0]);
  EXPECT_FALSE(world.catalogues->defaults[0]->contains("isdefault"));
  mapping->set("hair-2", "#111");
  EXPECT_FALSE(world.catalogues->defaults[0]->contains("hair-2"));

  // Read again, it is the stored one, not a new default.
  JsonObjectPtr again = PlayerAvatar::GetAvatarPartMapping("p9", false);
  EXPECT_EQ(WriteJson(again), world.stored("avatar_p9"));
  EXPECT_NE(again, PlayerAvatar::GetAvatarPartMapping("p9", false));  // a fresh copy each time
}

TEST_F(PlayerAvatarTest, TheOwnIdAndTheEmptyIdShareTheLocalMappingAndSetTheCurrentCharacter) {
  world.catalogues->next = 1;  // the female default
  JsonObjectPtr mine = PlayerAvatar::GetAvatarPartMapping("me", true);
  EXPECT_EQ(world.stored("myavatar"), WriteJson(mine));
  EXPECT_EQ(world.stored("curr_char"), "IGC-002");
  EXPECT_EQ(WriteJson(PlayerAvatar::GetAvatarPartMapping("", true)), WriteJson(mine));
  EXPECT_EQ(PlayerAvatar::CurrentCharacterId(), "IGC-002");
  EXPECT_FALSE(PlayerAvatar::HasSelectedMale("me"));
}

TEST_F(PlayerAvatarTest, ThePlatformsMapWinsForTheOwnIdOnly) {
  world.local->platformParts = parse(R"({"charId":"IGC-001","top-1":"#111"})");
  EXPECT_EQ(PlayerAvatar::GetAvatarPartMapping("me", true), world.local->platformParts);
  EXPECT_EQ(world.stored("myavatar"), std::nullopt);  // nothing read or made
  EXPECT_NE(PlayerAvatar::GetAvatarPartMapping("", true), world.local->platformParts);
}

TEST_F(PlayerAvatarTest, AStoredTextThatIsNotAMappingIsReplacedByADefault) {
  for (const char* damaged : {"not json", "[1,2]", "null"}) {
    store("avatar_p3", damaged);
    JsonObjectPtr mapping = PlayerAvatar::GetAvatarPartMapping("p3", true);
    ASSERT_TRUE(mapping) << damaged;
    EXPECT_EQ(world.stored("avatar_p3"), WriteJson(mapping)) << damaged;
  }
}

TEST_F(PlayerAvatarTest, PartsAndColoursSkipWhatTheCataloguesDoNotKnow) {
  auto colours = PlayerAvatar::GetPlayerAvPartColorMapping(
      parse(R"({"charId":"IGC-001","isdefault":true,"hair-1":"#111","hair-2":"#999","top-1":5,"AP-404":"#111","img":"x.png"})"));
  ASSERT_EQ(colours.size(), 1u);
  const AvatarPartColorMap& hair = colours.at("hair");
  EXPECT_EQ(hair.part.Id, "hair-2");  // the later part of the type
  EXPECT_EQ(hair.colorCode, "#999");
  EXPECT_EQ(hair.colorId, std::nullopt);  // an unknown colour code
  EXPECT_TRUE(PlayerAvatar::GetPlayerAvPartColorMapping(nullptr).empty());
}

TEST_F(PlayerAvatarTest, AnotherCharacterThanTheStoredOneGivesADefaultLookOfItsGender) {
  store("avatar_p4", R"({"charId":"IGC-001","top-1":"#111"})");
  auto stored = PlayerAvatar::GetPlayerAvPartColorMapping("p4", "IGC-001");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.at("top").colorId, "CL-1");
  auto other = PlayerAvatar::GetPlayerAvPartColorMapping("p4", "IGC-002");
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other.at("hair").part.Id, "hair-2");  // the female default's part
}

TEST_F(PlayerAvatarTest, CharacterAndAvatarIdsFallBackWhenTheMappingLacksThem) {
  store("avatar_p5", R"({"top-1":"#111"})");
  EXPECT_EQ(PlayerAvatar::GetCharacterId("p5"), "IGC-001");
  EXPECT_TRUE(PlayerAvatar::HasSelectedMale("p5"));
  EXPECT_EQ(PlayerAvatar::GetAvatarId("p5"), "AV-001");
  store("avatar_p6", R"({"charId":7,"id":"AV-009"})");
  EXPECT_EQ(PlayerAvatar::GetCharacterId("p6"), std::nullopt);
  EXPECT_TRUE(PlayerAvatar::HasSelectedMale("p6"));
  EXPECT_EQ(PlayerAvatar::GetAvatarId("p6"), "AV-009");
}

TEST_F(PlayerAvatarTest, SettingAMappingStoresItAndRaisesTheAvatarEvent) {
  struct Raised {
    std::optional<std::string> characterId;
    std::string playerId;
    bool own;
    JsonObjectPtr mapping;
    bool hasCallback;
  };
  std::vector<Raised> raised;
  auto id = ProfileActions::OnAvatarSet().add(
      [&](std::optional<std::string> characterId, std::string playerId, bool own, JsonObjectPtr mapping,
          AvatarImageDone& done) { raised.push_back({characterId, playerId, own, mapping, bool(done)}); });

  PlayerAvatar::SetAvatarMapping("me", parse(R"({"charId":"IGC-002"})"));  // only a character
  EXPECT_EQ(world.stored("curr_char"), "IGC-002");
  EXPECT_EQ(world.stored("myavatar"), std::nullopt);
  EXPECT_TRUE(raised.empty());

  JsonObjectPtr mapping = parse(R"({"charId":"IGC-001","top-1":"#222"})");
  std::vector<bool> pictures;  // the handler here draws nothing and leaves the completion be
  PlayerAvatar::SetAvatarMapping("p7", mapping,
                                 [&](std::shared_ptr<engine::Texture> p) { pictures.push_back(bool(p)); });
  EXPECT_EQ(pictures, std::vector<bool>{false}) << "a completion no handler took answers none";
  EXPECT_EQ(world.stored("avatar_p7"), R"({"charId":"IGC-001","top-1":"#222"})");
  EXPECT_EQ(world.stored("curr_char"), "IGC-002");  // another player's character is theirs
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].characterId, "IGC-001");
  EXPECT_EQ(raised[0].playerId, "p7");
  EXPECT_FALSE(raised[0].own);
  EXPECT_EQ(raised[0].mapping, mapping);
  EXPECT_TRUE(raised[0].hasCallback);

  PlayerAvatar::SetAvatarMapping("", nullptr);
  EXPECT_EQ(raised.size(), 1u);
  ProfileActions::OnAvatarSet().remove(id);
}

TEST_F(PlayerAvatarTest, SavingTheCurrentAvatarWritesItsPartsAndCharacter) {
  PlayerAvatar::PartColorMapping parts = {{"hair", {{"hair-1", "hair"}, "#111", "CL-1"}},
                                          {"top", {{"top-1", "top"}, "#222", "CL-2"}}};
  JsonObjectPtr saved = PlayerAvatar::SaveCurrentAvatar("p8", "IGC-002", parts);
  EXPECT_EQ(WriteJson(saved), R"({"hair-1":"#111","top-1":"#222","charId":"IGC-002"})");
  EXPECT_EQ(world.stored("avatar_p8"), WriteJson(saved));
  EXPECT_EQ(world.stored("curr_char"), std::nullopt);

  PlayerAvatar::SaveCurrentAvatar("me", "IGC-002", parts);
  EXPECT_EQ(world.stored("curr_char"), "IGC-002");

  EXPECT_TRUE(PlayerAvatar::SaveCurrentAvatar("p9", "IGC-001", {})->empty());
  EXPECT_EQ(world.stored("avatar_p9"), std::nullopt);
}

TEST_F(PlayerAvatarTest, APartReplacesTheWornPartOfItsType) {
  store("avatar_p10", R"({"charId":"IGC-001","hair-1":"#111","top-1":"#111"})");
  PlayerAvatar::SetAvatarPart("p10", "IGC-001", {"hair-2", "hair"}, "#222", true);
  EXPECT_EQ(world.stored("avatar_p10"), R"({"charId":"IGC-001","top-1":"#111","hair-2":"#222"})");
  PlayerAvatar::SetAvatarPart("p10", "IGC-001", {"top-1", "top"}, "#222", false);
  EXPECT_EQ(world.stored("avatar_p10"), R"({"charId":"IGC-001","top-1":"#111","hair-2":"#222"})");
}

TEST_F(PlayerAvatarTest, WithoutDefaultAvatarsAPlayerHasNoMappingAndNothingIsStored) {
  world.catalogues->defaults.clear();
  EXPECT_EQ(PlayerAvatar::GetAvatarPartMapping("p11", true), nullptr);
  EXPECT_EQ(world.stored("avatar_p11"), std::nullopt);
  EXPECT_EQ(PlayerAvatar::GetCharacterId("p11"), "IGC-001");
  EXPECT_TRUE(PlayerAvatar::GetPlayerAvPartColorMapping("p11", "IGC-001").empty());
  PlayerAvatar::SetAvatarPart("p11", "IGC-001", {"top-1", "top"}, "#111", true);
  EXPECT_EQ(world.stored("avatar_p11"), R"({"top-1":"#111"})");
}

TEST_F(PlayerAvatarTest, TheLocalMappingAndTheOwnPartMapAreReadOnceForTheRun) {
  store("myavatar", R"({"charId":"IGC-001","top-1":"#111"})");
  store("curr_char", "IGC-001");
  JsonObjectPtr local = PlayerAvatar::AvatarPartsFromLocalStorage();
  EXPECT_EQ(PlayerAvatar::AvatarParts(), local);  // no cached REST player
  const auto& own = PlayerAvatar::PlayerAvatarPartMapping();
  EXPECT_EQ(own.at("top").colorId, "CL-1");

  store("myavatar", R"({"charId":"IGC-001","top-1":"#222"})");
  EXPECT_EQ(PlayerAvatar::AvatarPartsFromLocalStorage(), local);
  EXPECT_EQ(PlayerAvatar::PlayerAvatarPartMapping().at("top").colorId, "CL-1");

  API::Player(std::make_shared<Player>(parse(R"({"avparts":{"hair-1":"#111"}})")));
  EXPECT_EQ(WriteJson(PlayerAvatar::AvatarParts()), R"({"hair-1":"#111"})");
}

}  // namespace
}  // namespace vintor::api
