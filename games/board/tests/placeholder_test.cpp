// The empty seat's placeholder in virtual time: the avatar stream, the "Finding" dots and the
// character's poses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SourceTree.h"
#include "framework/tests/AppFolders.h"
#include "games/board/online/DQ_FindingPlayer.h"
#include "games/board/shell/DQ_PackManager.h"

namespace jollivo::dicequest {
namespace {

// Runs twenty avatar steps, which is two full rounds of the ten pictures, and gathers the label's
// texts along the way.
TEST(FindingPlayer, TenAvatarStepsShowEachPictureOnceThenRepeatTheOrderAndTheDotsGrowAndWrap) {
  engine::Engine engine{engine::Engine::Mode::Test};
  auto placeholder = engine::GameObject::create("FindingPlayer")->addComponent<DQ_FindingPlayer>();
  engine.runFrames(1, 0.01);
  EXPECT_EQ(placeholder->lbl_Finging, "Finding");
  // Half a step moves each later sample to the middle of a step, away from the moment the picture
  // changes. It also shows that no avatar appears before the first full step.
  engine.runFor(DQ_FindingPlayer::kAvatarStep / 2, 0.01);  // samples fall between the steps
  EXPECT_EQ(placeholder->spr_Avatar, "");

  // Starts with the text already on show, and the loop adds one only when it differs from the
  // last, so the list holds the sequence of changes and not how long each lasted.
  std::vector<std::string> shown, texts{placeholder->lbl_Finging};
  for (int step = 0; step < 20; ++step) {
    engine.runFor(DQ_FindingPlayer::kAvatarStep, 0.01);
    shown.push_back(placeholder->spr_Avatar);
    if (texts.back() != placeholder->lbl_Finging) texts.push_back(placeholder->lbl_Finging);
  }
  const std::vector<std::string> first(shown.begin(), shown.begin() + 10);
  // A set drops duplicates, so a size of ten means that no picture came twice in the round.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 10U);
  EXPECT_EQ(first, placeholder->listAvatarName);
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 10, shown.end()), first);
  for (const std::string& name : first) EXPECT_TRUE(name.starts_with("UserIcon_")) << name;
  // Without this check the resize below could pad a short list with empty strings. Eight texts are
  // two rounds of four: no dot, then one, two and three.
  ASSERT_GE(texts.size(), 8U);
  texts.resize(8);
  EXPECT_EQ(texts, (std::vector<std::string>{"Finding", "Finding.", "Finding..", "Finding...", "Finding", "Finding.",
                                             "Finding..", "Finding..."}));
}

// A pack of one skin always shows it; the animation is drawn afresh each second.
TEST(FindingPlayer, TheCharacterTakesARandomAnimationEachSecondAndAOneSkinPacksOnlySkin) {
  vintor::testing::AppFolders folders;
  std::filesystem::create_directories(folders.resources / "R_Dicequest");
  // The catalogue is written by the test, but the skeleton it names comes from the shipped
  // resources, so those are copied into the test's folders.
  std::filesystem::copy(engine::shippedResources() / "R_Dicequest/Pack_SkeletonData",
                        folders.resources / "R_Dicequest/Pack_SkeletonData");
  // The pack takes the default ID, under which the placeholder finds it. The temporary stream
  // closes at the end of the statement, so the file is complete before anything reads it.
  std::ofstream(folders.resources / "R_Dicequest/Packs.json")
      << R"({"Packs": [{"ID": ")" << PackItem::kDefaultPackId
      << R"(", "Name": "Heroes", "sort": 1, "isv": true, "SkeletonData": "hero_pack", "Skins": "green",)"
      << R"( "SkinsAnim": "idle_blue,idle_red,idle_green", "SkinIconId": "green", "TauntId": "taunt_hero", "cost": []}]})";
  DQ_PackManager::Instance()->Clear();
  engine::Engine engine{engine::Engine::Mode::Test};
  // A fixed seed makes the draws repeatable. With even chances, eight free draws from three
  // animations would miss at least one in about 12 runs of 100.
  engine::Random::seed(7);
  auto placeholder = engine::GameObject::create("FindingPlayer")->addComponent<DQ_FindingPlayer>();
  // Moves the samples to the middle of each second, away from the moment a new animation is drawn.
  engine.runFor(0.5, 0.01);
  ASSERT_TRUE(placeholder->m_Skeleton->skeletonData());
  std::set<std::string> animations;
  for (int second = 0; second < 8; ++second) {
    EXPECT_EQ(placeholder->m_Skeleton->skinName(), "green") << second;
    animations.insert(placeholder->m_Skeleton->currentAnimationName());
    engine.runFor(1, 0.01);
  }
  EXPECT_EQ(animations, (std::set<std::string>{"idle_blue", "idle_red", "idle_green"})) << "each drawn in eight seconds";
  engine::destroyImmediate(placeholder->gameObject());
  DQ_PackManager::Instance()->Clear();
}

}  // namespace
}  // namespace jollivo::dicequest
