// The round configs of the two experiment groups and the entrance steps' records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/LocalStorage.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/ElementAnimation.h"
#include "games/quiz/gameplay/RoundsManager.h"

namespace jollivo::bekora {
namespace {

// The manager is a singleton that keeps the rounds it has read, so each test clears it before and
// after. The experiment number in local storage decides which of the two documents the next read
// takes.
class Rounds : public ::testing::Test {
 protected:
  Rounds() {
    folders.writeResource("Bekora/rounds0", R"({"rounds0": [{"id": "zero", "sort": 1, "rnum": 1, "tqus": 4}]})");
    // The entries are out of order on purpose and mix plain numbers, numbers as text, an
    // unreadable one, absent fields and a repeated id.
    folders.writeResource("Bekora/rounds1", R"({"rounds1": [
        {"id": "third", "sort": 3, "rnum": 3, "tqus": "8", "equs": 2, "mqus": "3", "hqus": 3},
        {"id": "first", "sort": 1, "rnum": 1, "tqus": 6, "equs": 6},
        {"id": "default", "sort": 2, "rnum": 0, "tqus": 6, "equs": "many"},
        {"id": "first", "sort": 4, "rnum": 1, "tqus": 9}]})");
    RoundsManager::Instance()->Clear();
  }
  ~Rounds() override { RoundsManager::Instance()->Clear(); }
  static void group(int number) {
    // Store the number first and clear second: rounds already read would otherwise stay those of
    // the old group.
    vintor::LocalStorage::GetLocalStorage(PlayerProfile::kStoreName)->SetInt(PlayerProfile::kExperimentNumber, number);
    RoundsManager::Instance()->Clear();
  }
  static std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const auto& round : RoundsManager::AllRounds()) out.push_back(round->ID());
    return out;
  }

  vintor::testing::AppFolders folders;
};

TEST_F(Rounds, EachGroupReadsItsOwnDocumentInSortOrderWithNumbersGivenAsTextRead) {
  group(0);
  EXPECT_EQ(ids(), std::vector<std::string>{"zero"});
  group(1);
  // Sorting keeps both entries named "first", at sort 1 and sort 4. A lookup by id takes the
  // earlier one, with 6 questions and not 9.
  EXPECT_EQ(ids(), (std::vector<std::string>{"first", "default", "third", "first"}));
  const auto third = RoundsManager::GetRoundByRoundNum(3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->TotalQusInRound(), 8);
  EXPECT_EQ(third->MediumQusInRound(), 3);
  // The three levels, 2, 3 and 3, add up to the total of 8.
  EXPECT_EQ(third->EasyQusInRound() + third->MediumQusInRound() + third->HardQusInRound(), 8);
  EXPECT_EQ(RoundsManager::GetDefaultRound()->EasyQusInRound(), 0) << "an unreadable number reads 0";
  EXPECT_EQ(RoundsManager::GetRoundById("first")->TotalQusInRound(), 6) << "the lowest sort wins";
}

TEST_F(Rounds, AMissingRoundNumberGivesTheDefaultAndWithoutOneNone) {
  group(1);
  ASSERT_TRUE(RoundsManager::GetRoundByRoundNum(7));
  // Number 7 is in neither document. Group 1 falls back to its entry with number 0, and group 0
  // has no such entry, so the result there is null.
  EXPECT_EQ(RoundsManager::GetRoundByRoundNum(7)->ID(), "default");
  group(0);
  EXPECT_FALSE(RoundsManager::GetRoundByRoundNum(7));
}

TEST(ElementAnimations, AStepTakesHalfASecondAndWaitsAQuarterAndOneWithoutItsElementNeitherAnimatesNorWaits) {
  engine::Engine engine{engine::Engine::Mode::Test};
  ElementAnimation step;
  EXPECT_EQ(step.AnimationStyle, AnimationStyle::SlideLeft);
  EXPECT_FLOAT_EQ(step.AnimationDuration, 0.5f);
  EXPECT_FALSE(step.Animates());
  // Without an element the step is skipped whole, so it must not hold up the steps after it.
  EXPECT_EQ(step.WaitBeforeNext(), 0.f);
  engine::Handle<engine::GameObject> element = engine::GameObject::create("Title");
  step.AnimatedElement = element;
  EXPECT_TRUE(step.Animates());
  // The wait is shorter than the animation, so the next step begins while this one is still
  // moving.
  EXPECT_FLOAT_EQ(step.WaitBeforeNext(), 0.25f);
  step.StartNextWithoutDelay = true;
  // The flag wins even though the element is still set.
  EXPECT_EQ(step.WaitBeforeNext(), 0.f);
}

}  // namespace
}  // namespace jollivo::bekora
