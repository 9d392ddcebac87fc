// The track themes the quiz's rounds are drawn in: which one a new game takes, how an id selects
// one, and what an id the document lacks does.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Random.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/tests/quiz_support.h"

namespace jollivo::bekora {
namespace {

class Themes : public ::testing::Test {
 protected:
  Themes() { write(3); }
  ~Themes() override {
    ThemeManager::DestroyInstance();
    ThemeCatalogue::Instance()->Clear();
  }
  void write(int count) {
    std::string themes;
    for (int i = 1; i <= count; ++i)
      themes += std::string(i > 1 ? ", " : "") + R"({"id": "t)" + std::to_string(i) + R"(", "moveid": "track", "o": ["o)" +
                std::to_string(i) + R"(a", "o)" + std::to_string(i) + R"(b"]})";
    folders.writeResource("Bekora/gamethemes", R"({"gamethemes": [)" + themes + "]}");
    ThemeManager::DestroyInstance();
    ThemeCatalogue::Instance()->Clear();
  }
  std::string drawn() {
    ThemeManager::DestroyInstance();
    return ThemeManager::Instance().SelectedTheme.ID;
  }

  vintor::testing::AppFolders folders;
  testing::LoggedErrors logged;
};

TEST_F(Themes, OfTwoADrawAboveFourTakesTheSecondOfThreeEachIsEquallyLikely) {
  write(2);
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::seed(seed);
    const std::string expected = engine::Random::range(0, 10) > 4 ? "t2" : "t1";
    engine::Random::seed(seed);
    EXPECT_EQ(drawn(), expected) << seed;
  }
  write(3);
  engine::Random::seed(4);
  std::array<int, 3> picks{};
  for (int i = 0; i < 3000; ++i) ++picks[static_cast<std::size_t>(drawn()[1] - '1')];
  for (int n : picks) EXPECT_NEAR(n, 1000, 100);
}

TEST_F(Themes, TheDrawnThemeStaysAnIdSelectsItsThemeWithItsObstaclesAndAnUnknownOneIsLoggedAndDrawsAgain) {
  const std::string first = ThemeManager::Instance().SelectedTheme.ID;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ThemeManager::Instance().SelectedTheme.ID, first) << "kept for every game of the scene";
  ThemeManager::Instance().SetTheme("t2");
  EXPECT_EQ(ThemeManager::Instance().SelectedTheme.ID, "t2");
  EXPECT_EQ(ThemeManager::Instance().SelectedTheme.Obstacles, (std::vector<std::string>{"o2a", "o2b"}));
  EXPECT_TRUE(logged.lines.empty());
  ThemeManager::Instance().SetTheme("desert");
  EXPECT_EQ(logged.lines, std::vector<std::string>{"selected theme is not present : desert"});
  const std::string again = ThemeManager::Instance().SelectedTheme.ID;
  EXPECT_TRUE(again == "t1" || again == "t2" || again == "t3") << again;
}

}  // namespace
}  // namespace jollivo::bekora
