// The empty seat's placeholder in virtual time: the avatar stream and the "Finding" dots.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "games/board/online/DQ_FindingPlayer.h"

namespace jollivo::dicequest {
namespace {

TEST(FindingPlayer, TenAvatarStepsShowEachPictureOnceThenRepeatTheOrderAndTheDotsGrowAndWrap) {
  engine::Engine engine{engine::Engine::Mode::Test};
  auto placeholder = engine::GameObject::create("FindingPlayer")->addComponent<DQ_FindingPlayer>();
  engine.runFrames(1, 0.01);
  EXPECT_EQ(placeholder->lbl_Finging, "Finding");
  engine.runFor(DQ_FindingPlayer::kAvatarStep / 2, 0.01);  // samples fall between the steps
  EXPECT_EQ(placeholder->spr_Avatar, "");

  std::vector<std::string> shown, texts{placeholder->lbl_Finging};
  for (int step = 0; step < 20; ++step) {
    engine.runFor(DQ_FindingPlayer::kAvatarStep, 0.01);
    shown.push_back(placeholder->spr_Avatar);
    if (texts.back() != placeholder->lbl_Finging) texts.push_back(placeholder->lbl_Finging);
  }
  const std::vector<std::string> first(shown.begin(), shown.begin() + 10);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 10U);
  EXPECT_EQ(first, placeholder->listAvatarName);
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 10, shown.end()), first);
  for (const std::string& name : first) EXPECT_TRUE(name.starts_with("UserIcon_")) << name;
  ASSERT_GE(texts.size(), 8U);
  texts.resize(8);
  EXPECT_EQ(texts, (std::vector<std::string>{"Finding", "Finding.", "Finding..", "Finding...", "Finding", "Finding.",
                                             "Finding..", "Finding..."}));
}

}  // namespace
}  // namespace jollivo::dicequest
