// The content manager's table lookups: the deck-colour cycle across screens, a mode's colour
// theme and a room error's toast.
#include <gtest/gtest.h>

#include <vector>

#include "games/quiz/content/ContentTables.h"

namespace jollivo::bekora {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST(ContentTables, DeckColorsCycleInOrderAndStartAgainOnANewScreen) {
  DeckColorCycle colors({{"r", kRed}, {"g", kGreen}, {"b", kBlue}});
  std::vector<engine::Color> handed;
  for (int i = 0; i < 5; ++i) handed.push_back(colors.Next());
  EXPECT_EQ(handed, (std::vector<engine::Color>{kRed, kGreen, kBlue, kRed, kGreen}));
  colors.Restart();
  EXPECT_EQ(colors.Next(), kRed);

  DeckColorCycle none;
  EXPECT_EQ(none.Next(), engine::Color::white());
  EXPECT_EQ(none.Next(), engine::Color::white());
}

TEST(ContentTables, AModeWithoutAThemeTakesTheFirstAndACodeWithoutAToastTheEmptyText) {
  const std::vector<RoundModeColorTheme> themes = {{RoundMode::QuickPlay, kRed, kRed, kRed},
                                                   {RoundMode::PlayOnline, kBlue, kBlue, kBlue}};
  EXPECT_EQ(ModeColorTheme(themes, RoundMode::PlayOnline)->_BGColor, kBlue);
  EXPECT_EQ(ModeColorTheme(themes, RoundMode::PlayWithFriends)->_BGColor, kRed);
  EXPECT_EQ(ModeColorTheme({}, RoundMode::QuickPlay), nullptr);

  const std::vector<ToastMessages> toasts = {{"The room is full", 202}, {"The game has begun", 203}};
  EXPECT_EQ(Toast(toasts, 203), "The game has begun");
  EXPECT_EQ(Toast(toasts, 201), "");
}

}  // namespace
}  // namespace jollivo::bekora
