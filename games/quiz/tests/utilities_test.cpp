// The quiz's small shared pieces: nicknames from the seeded source, epoch dates, sizing by one
// side, tinting a subtree, the visible part of a picture, the category catalogue and the data
// folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Sprite.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/CategoryManager.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PathHolder.h"

namespace jollivo::bekora {
namespace {

// Gives each test a fresh engine and its own folders with a small name list and catalogue. The
// code under test is reached through static state, so that is dropped before and after each test.
class Utilities : public ::testing::Test {
 protected:
  Utilities() {
    folders.writeResource("Bekora/NickNames", R"({"Names": ["Sunny", "Pebble", "Maple"]})");
    folders.writeResource("Bekora/categories", R"({"categories": [
        {"id": "nature", "sort": 2, "nm": "Nature", "isv": true},
        {"id": "sky", "sort": 1, "nm": "Sky", "isv": true, "lblPosY": 40},
        {"id": "hidden", "sort": 3, "nm": "Hidden", "isv": false}]})");
    // Drops what an earlier test may have loaded, so that the next read comes from the resources
    // just written.
    KR_Util::DropNickNames();
    CategoryManager::Instance()->Clear();
    PathHolder::Forget();
  }
  ~Utilities() override {
    KR_Util::DropNickNames();
    CategoryManager::Instance()->Clear();
    PathHolder::Forget();
  }

  // Members are built in this order, the engine before the folders, and both before the
  // constructor's body writes into the folders.
  engine::Engine engine{engine::Engine::Mode::Test};
  vintor::testing::AppFolders folders;
};

// Checks form and range over 200 draws, then that the same seed gives the same first name again.
TEST_F(Utilities, ANicknameIsAListedNameFollowedByANumberBelow998FromTheSeededSource) {
  engine::Random::seed(4);
  const std::string first = KR_Util::RandomNickname();
  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) {
    std::smatch parts;
    const std::string name = KR_Util::RandomNickname();
    ASSERT_TRUE(std::regex_match(name, parts, std::regex("(Sunny|Pebble|Maple)([0-9]+)"))) << name;
    EXPECT_LT(std::stoi(parts[2]), 998);
    names.insert(parts[1]);
  }
  // All three listed names must have come up. The seed is fixed, so the outcome does not vary
  // between runs.
  EXPECT_EQ(names.size(), 3u);
  engine::Random::seed(4);
  EXPECT_EQ(KR_Util::RandomNickname(), first) << "the seed, the name";
}

TEST_F(Utilities, AnEpochTimestampIsMillisecondsOrSecondsFromMidnightOfTheFirstOf1970) {
  using namespace std::chrono;
  EXPECT_EQ(KR_Util::GetDateFromEpochTimestamp(1500, true), sys_days{1970y / 1 / 1} + seconds(1) + milliseconds(500));
  // The same 1500 read as seconds: 25 * 60.
  EXPECT_EQ(KR_Util::GetDateFromEpochTimestamp(1500, false), sys_days{1970y / 1 / 1} + minutes(25));
}

TEST_F(Utilities, SizingByOneSideKeepsTheShapeAndTintingReachesTheWholeSubtree) {
  engine::Handle<engine::GameObject> wide = engine::GameObject::create("Wide");
  engine::Handle<engine::ui::Sprite> sprite = wide->addComponent<engine::ui::Sprite>();
  sprite->setSize(200, 100);
  // The wider side gets the 50: 200 x 100 becomes 50 x 25.
  KR_Util::SetObjectBySize(50, *wide);
  EXPECT_EQ(sprite->width(), 50);
  EXPECT_EQ(sprite->height(), 25);
  // A child of Wide, which makes it part of the subtree tinted below.
  engine::Handle<engine::GameObject> square = engine::GameObject::create("Square", *wide);
  engine::Handle<engine::ui::Sprite> inner = square->addComponent<engine::ui::Sprite>();
  inner->setSize(80, 80);
  // With equal sides the height leads, as the aspect lock shows.
  KR_Util::SetObjectBySize(40, *square);
  EXPECT_EQ(inner->aspectLock(), engine::ui::Widget::AspectLock::BasedOnHeight);
  EXPECT_EQ(inner->height(), 40);
  // Here the height is given though the width is the longer side: 30 high at 2:1 is 60 wide.
  KR_Util::SetObjectBySizeHeight(30, *wide);
  EXPECT_EQ(sprite->height(), 30);
  EXPECT_EQ(sprite->width(), 60);

  const engine::Color red{1, 0, 0, 1};
  // Only the parent's sprite is passed in; the child's colour must change with it.
  KR_Util::SetSpriteColor(*sprite, red);
  EXPECT_EQ(sprite->color().r, 1);
  EXPECT_EQ(inner->color().g, 0);
  EXPECT_EQ(inner->color().r, 1);
}

// The two set pixels are opposite corners of the visible part: columns 1 to 3 and rows 1 to 2 make
// it 3 x 2, and (3, 2) moves to (2, 1). Leaving out the last column or row would lose that pixel.
TEST_F(Utilities, TheVisiblePartOfAPictureKeepsItsLastColumnAndRowAndABlankPictureGivesNone) {
  auto picture = std::make_shared<engine::Texture>(5, 4);
  const engine::Color32 a{10, 20, 30, 255}, b{40, 50, 60, 128};
  picture->setPixel(1, 1, a);
  picture->setPixel(3, 2, b);
  std::shared_ptr<engine::Texture> trimmed = KR_Util::EmptySpacesRemovalFromTexture(picture);
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->width(), 3);
  EXPECT_EQ(trimmed->height(), 2);
  EXPECT_EQ(trimmed->pixel(0, 0), a);
  EXPECT_EQ(trimmed->pixel(2, 1), b);
  // An unset pixel inside the visible part stays fully transparent.
  EXPECT_EQ(trimmed->pixel(1, 0), (engine::Color32{255, 255, 255, 0}));
  EXPECT_FALSE(KR_Util::EmptySpacesRemovalFromTexture(std::make_shared<engine::Texture>(4, 4)));
  EXPECT_FALSE(KR_Util::EmptySpacesRemovalFromTexture(nullptr));
}

TEST_F(Utilities, CategoriesAreSortedVisibleOnesFilteredAndAnUnknownIdFindsNone) {
  std::vector<std::string> ids;
  for (const auto& category : CategoryManager::AllCategorys()) ids.push_back(category->ID());
  // Ordered by "sort", not by place in the file, where nature comes first.
  EXPECT_EQ(ids, (std::vector<std::string>{"sky", "nature", "hidden"}));
  ids.clear();
  for (const auto& category : CategoryManager::GetVisiableCategorys()) ids.push_back(category->ID());
  EXPECT_EQ(ids, (std::vector<std::string>{"sky", "nature"}));
  ASSERT_TRUE(CategoryManager::GetCategoryById("sky"));
  EXPECT_EQ(CategoryManager::GetCategoryById("sky")->LablePosY(), 40);
  // Ids are compared with their case.
  EXPECT_FALSE(CategoryManager::GetCategoryById("Sky"));
  EXPECT_FALSE(CategoryManager::GetCategoryById("moon"));
}

TEST_F(Utilities, TheDataFoldersAreTheAppsOwnAndTheMainAppIsToldByItsIdentifier) {
  // The expected path is resolved first, because a temporary folder may be reached through a
  // symbolic link.
  EXPECT_EQ(std::filesystem::path(PathHolder::SavePath()), std::filesystem::weakly_canonical(folders.data));
  EXPECT_EQ(PathHolder::androidExternalDirPath(), PathHolder::androidLocalDirPath());
  EXPECT_FALSE(KR_Util::IsQuenbrookPlatform());
  engine::ApplicationSettings inside;
  inside.dataPath = folders.data;
  inside.cachePath = folders.cache;
  inside.resourcesPath = folders.resources;
  inside.identifier = KR_Util::kPlatformIdentifier;
  // The folders stay the same, so the identifier is what turns the answer to true.
  engine::Application::configure(inside);
  EXPECT_TRUE(KR_Util::IsQuenbrookPlatform());
}

}  // namespace
}  // namespace jollivo::bekora
