// The shipped runner catalogues and the player's quiz preferences.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Random.h"
#include "engine/SourceTree.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/MoveConfigManager.h"

namespace jollivo::bekora {
namespace {

// The managers are reached through Instance(), so what one test loads would still be there for the
// next. The destructor's body empties them before the folders member is destroyed.
class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() {
    folders.writeResource("Bekora/avatars", R"({"avatars": [
        {"id": "Runner", "name": "Pip", "prefabPath": "Runners/", "prefabName": "Pip", "moveId": "runner"},
        {"id": "bare", "prefabName": "Bare", "moveId": "none"}]})");
    folders.writeResource("Bekora/moveconfigs", R"({"moveconfigs": [{"id": "runner", "spd": [1.5, 2.5], "imp": [1, 1]}]})");
    Drop();
    // A fixed seed gives each test the same sequence from engine::Random.
    engine::Random::seed(7);
  }
  ~CatalogueTest() override { Drop(); }
  static void Drop() {
    AvatarManager::Instance()->Clear();
    MoveConfigManager::Instance()->Clear();
  }

  vintor::testing::AppFolders folders;
};

TEST_F(CatalogueTest, WithNoStoredAvatarTheFirstIsStoredAndCurrent) {
  std::shared_ptr<CharacterAvatar> current = AvatarManager::CurrentAvatar();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->Name(), "Pip");
  EXPECT_EQ(vintor::LocalStorage::GetLocalStorage("Bekora")->GetStringOrDefault("avatar_id"), "Runner");
  PlayerProfile::SetAvatarId("bare");
  EXPECT_EQ(AvatarManager::CurrentAvatar()->TemplateName(), "Bare");
}

// The avatar "Runner" and the move config "runner" differ in the case of one letter, so a lookup
// that ignored case would find both ids expected to be missing.
TEST_F(CatalogueTest, IdsCompareCaseSensitively) {
  EXPECT_TRUE(AvatarManager::GetAvatarById("Runner"));
  EXPECT_FALSE(AvatarManager::GetAvatarById("runner"));
  EXPECT_TRUE(MoveConfigManager::GetConfig("runner"));
  EXPECT_FALSE(MoveConfigManager::GetConfig("Runner"));
}

// The slash that ends "Runners/" must not be doubled before "Pip", and an avatar without a
// prefabPath gets its name straight after the game folder.
TEST_F(CatalogueTest, TemplatePathsJoinTheGameFolderWithSingleSeparators) {
  EXPECT_EQ(AvatarManager::GetAvatarById("Runner")->TemplateFullPath(), "Bekora/Runners/Pip");
  EXPECT_EQ(AvatarManager::GetAvatarById("bare")->TemplateFullPath(), "Bekora/Bare");
  EXPECT_EQ(AvatarManager::GetAvatarById("bare")->Desc(), "");
}

TEST_F(CatalogueTest, AnAvatarMovesByItsConfigLookedUpByItsMoveId) {
  std::shared_ptr<MoveConfig> config = AvatarManager::GetAvatarById("Runner")->moveConfig();
  ASSERT_TRUE(config);
  // The document gives spd as [1.5, 2.5], and both components come out at the midpoint, (1.5 +
  // 2.5) / 2 = 2.
  EXPECT_FLOAT_EQ(config->Speed().x, 2);
  EXPECT_FLOAT_EQ(config->Speed().y, 2);
  EXPECT_TRUE(config->HasImpulse());
  EXPECT_FALSE(config->HasAcceleration());
  EXPECT_FALSE(config->MinSpeed());
  EXPECT_FLOAT_EQ(config->TimeMultiplier(), 0);
  // The moveId "none" matches no config, which gives a null pointer and no error.
  EXPECT_FALSE(AvatarManager::GetAvatarById("bare")->moveConfig());
}

TEST_F(CatalogueTest, ThePreferencesKeepTheirFirstDrawAndTheirDefaults) {
  const int experiment = PlayerProfile::ExperimentNumber();
  EXPECT_TRUE(experiment == 0 || experiment == 1);
  const std::string skin = PlayerProfile::SkinName();
  // A choice redrawn at each call with even odds would match ten times running about once in 1024.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(PlayerProfile::ExperimentNumber(), experiment);
    EXPECT_EQ(PlayerProfile::SkinName(), skin);
  }
  EXPECT_EQ(PlayerProfile::CurrentThemeId(), "");
  EXPECT_TRUE(PlayerProfile::SoundFX());
  PlayerProfile::SetSoundFX(false);
  EXPECT_FALSE(PlayerProfile::SoundFX());
}

TEST(ShippedCatalogues, EveryAvatarHasAMoveConfig) {
  vintor::testing::AppFolders folders;
  // A recursive copy creates the target folder but not its missing parents.
  std::filesystem::create_directories(folders.resources);
  std::filesystem::copy(engine::shippedResources() / "Bekora", folders.resources / "Bekora",
                        std::filesystem::copy_options::recursive);
  AvatarManager::Instance()->Clear();
  MoveConfigManager::Instance()->Clear();
  // An empty catalogue would let the loop below pass without checking anything.
  ASSERT_FALSE(AvatarManager::AllAvatars().empty());
  for (const auto& avatar : AvatarManager::AllAvatars()) EXPECT_TRUE(avatar->moveConfig()) << *avatar->Id();
  AvatarManager::Instance()->Clear();
  MoveConfigManager::Instance()->Clear();
}

}  // namespace
}  // namespace jollivo::bekora
