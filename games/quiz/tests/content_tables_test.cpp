// The content manager's table lookups: the deck-colour cycle across screens, a mode's colour
// theme, an alert's texts and a room error's toast.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/SourceTree.h"
#include "framework/JsonText.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/ContentTables.h"
#include "games/quiz/content/ContentTablesDocument.h"

namespace jollivo::bekora {
namespace {

// Runs the table lookups on small hand-built tables, on a JSON document with broken entries and on
// the shipped file, and checks above all what comes back when nothing matches. That answer differs
// by lookup: white for a deck colour, null for a mask or an alert, the first entry for a mode's
// theme, an empty text for a toast. The checks on the read document go through the same lookups,
// so they rely on those answers too.
constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST(ContentTables, DeckColorsCycleInOrderAndStartAgainOnANewScreen) {
  DeckColorCycle colors({{"r", kRed}, {"g", kGreen}, {"b", kBlue}});
  std::vector<engine::Color> handed;
  for (int i = 0; i < 5; ++i) handed.push_back(colors.Next());
  EXPECT_EQ(handed, (std::vector<engine::Color>{kRed, kGreen, kBlue, kRed, kGreen}));
  colors.Restart();
  EXPECT_EQ(colors.Next(), kRed);

  // With no entries there is nothing to wrap round to; a colour is still handed out, the same
  // white each time.
  DeckColorCycle none;
  EXPECT_EQ(none.Next(), engine::Color::white());
  EXPECT_EQ(none.Next(), engine::Color::white());

  // Both masks share the name "round" and both are handed out, so entries are taken by position
  // and not merged by name. The third call has wrapped to mask_a; without the restart the fourth
  // would give mask_b.
  TableCycle<DeckMask> masks({{"round", "mask_a"}, {"round", "mask_b"}});
  std::vector<std::string> cut;
  for (int i = 0; i < 3; ++i) cut.push_back(masks.Next()->_Mask);
  masks.Restart();
  cut.push_back(masks.Next()->_Mask);
  EXPECT_EQ(cut, (std::vector<std::string>{"mask_a", "mask_b", "mask_a", "mask_a"}));
  // The general cycle hands out a pointer, so its empty case is null and a caller has to check it.
  EXPECT_EQ(TableCycle<DeckMask>().Next(), nullptr);
}

TEST(ContentTables, AModeWithoutAThemeTakesTheFirstAndACodeWithoutAToastTheEmptyText) {
  const std::vector<RoundModeColorTheme> themes = {{RoundMode::QuickPlay, kRed, kRed, kRed},
                                                   {RoundMode::PlayOnline, kBlue, kBlue, kBlue}};
  // PlayOnline is second in the table, so blue shows a real match and not the fallback to the
  // first entry.
  EXPECT_EQ(ModeColorTheme(themes, RoundMode::PlayOnline)->_BGColor, kBlue);
  EXPECT_EQ(ModeColorTheme(themes, RoundMode::PlayWithFriends)->_BGColor, kRed);
  // Null comes only from an empty table; a mode that is merely missing gets the first theme.
  EXPECT_EQ(ModeColorTheme({}, RoundMode::QuickPlay), nullptr);

  const std::vector<ToastMessages> toasts = {{"The room is full", 202}, {"The game has begun", 203}};
  EXPECT_EQ(Toast(toasts, 203), "The game has begun");
  EXPECT_EQ(Toast(toasts, 201), "");

  const std::vector<AlertScreenMessages> alerts = {{"Offline", AlertType::Internet, "Check the network", kRed, kRed},
                                                   {"Left", AlertType::AdminLeft, "The host left", kBlue, kBlue},
                                                   {"Again", AlertType::AdminLeft, "Not this one", kRed, kRed}};
  ASSERT_TRUE(CurrentAlert(alerts, AlertType::AdminLeft));
  EXPECT_EQ(CurrentAlert(alerts, AlertType::AdminLeft)->_Text, "The host left") << "the first of its type";
  EXPECT_EQ(CurrentAlert(alerts, AlertType::TimeOut), nullptr);
}

TEST(ContentTables, TheDocumentsEntriesThatDoNotReadAreLeftOutAndTheRestKeepTheirOrder) {
  const ContentTablesData tables = ReadContentTables(vintor::ParseJson(R"({
      "alerts": [{"header": "Left", "alert": 2, "text": "The host left", "bgColor": "#0000FF", "buttonColor": "#FF0000"},
                 {"header": "Bad", "alert": 1, "text": "x", "bgColor": "blue", "buttonColor": "#FF0000"}, 7],
      "toasts": [{"message": "Full", "errorCode": 202}, {"message": "No code"}],
      "deckColors": [{"name": "r", "color": "#FF0000"}, {"name": "?", "color": "#12"}, {"name": "b", "color": "#0000FF80"}],
      "modeThemes": [{"mode": 3, "bgColor": "#00FF00", "bgCubeColor": "#00FF00", "loadingColor": "#00FF00"}],
      "onboarding": {"themeId": "t1", "switchBotsTime": {"min": 1, "max": 2.5}, "bots": ["{}"],
                     "questions": [{"question": {"id": "o1", "question": "?", "level": 0, "answer": "QUIB"}, "botsToKill": 2},
                                   {"botsToKill": 3}]}})").object());
  // One alert is left of three: the second has a colour that does not read ("blue") and the third
  // is a bare number.
  ASSERT_EQ(tables.Alerts.size(), 1u);
  EXPECT_EQ(tables.Alerts[0]._Alert, AlertType::AdminLeft);
  EXPECT_EQ(tables.Alerts[0]._BGColor, kBlue);
  EXPECT_EQ(Toast(tables.Toasts, 202), "Full");
  EXPECT_EQ(Toast(tables.Toasts, 100), "No code") << "an entry without a code is the unknown error's";
  // "#12" is dropped, so the second colour handed out is b. Its last two digits are the alpha,
  // 0x80 = 128 of 255, while six digits alone give full alpha, as kRed expects.
  DeckColorCycle colors(tables.DeckColors);
  EXPECT_EQ(colors.Next(), kRed);
  EXPECT_EQ(colors.Next().a, 128.0f / 255);
  // The only theme has mode 3. Asking for QuickPlay falls back to it, which shows how the number
  // was read.
  EXPECT_EQ(ModeColorTheme(tables.ModeThemes, RoundMode::QuickPlay)->_Mode, RoundMode::PlayWithFriends);
  // The document has no masks at all, which gives an empty table and does not spoil the others.
  EXPECT_TRUE(tables.DeckMasks.empty());
  EXPECT_EQ(tables.OnBoarding.ThemeID, "t1");
  EXPECT_EQ(tables.OnBoarding.SwitchBotsTime.Max, 2.5f);
  // The second entry has only botsToKill; without a question it is left out.
  ASSERT_EQ(tables.OnBoarding.Questions.size(), 1u);
  EXPECT_EQ(tables.OnBoarding.Questions[0].BotsToKill, 2);
  EXPECT_TRUE(tables.OnBoarding.Questions[0].Question->Options[1].IsAnswer);
  EXPECT_EQ(tables.OnBoarding.OnBoardingBots.size(), 1u);
}

TEST(ContentTables, TheShippedTablesHaveAnAlertForEveryTypeAndAToastForEveryRoomError) {
  // The folders must stand before the resource is written into them, and the resource before
  // LoadContentTables looks for it.
  vintor::testing::AppFolders folders;
  std::ifstream shipped(engine::shippedResources() / "Bekora/contenttables.json");
  folders.writeResource(kContentTablesResource, std::string(std::istreambuf_iterator<char>(shipped), {}));
  const ContentTablesData tables = LoadContentTables();
  // The bound is written by hand: an alert type numbered above 9 is not checked until it is
  // raised.
  for (int type = 0; type <= 9; ++type) EXPECT_TRUE(CurrentAlert(tables.Alerts, AlertType(type))) << type;
  for (int code : {100, 201, 202, 203}) EXPECT_NE(Toast(tables.Toasts, code), "") << code;
  EXPECT_FALSE(tables.DeckColors.empty());
  // The theme's own mode is compared because a missing mode would still get a theme, the first
  // one.
  for (RoundMode mode : {RoundMode::QuickPlay, RoundMode::PlayOnline, RoundMode::PlayWithFriends, RoundMode::OnBoarding})
    EXPECT_EQ(ModeColorTheme(tables.ModeThemes, mode)->_Mode, mode);
  EXPECT_FALSE(tables.OnBoarding.Questions.empty());
}

}  // namespace
}  // namespace jollivo::bekora
