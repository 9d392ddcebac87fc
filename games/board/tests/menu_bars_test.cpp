// The board game's menu, headless in virtual time against the backend stand-in: the alert, the
// top bar and the tab bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <optional>
#include <tuple>

#include "engine/Application.h"
#include "engine/Time.h"
#include "games/board/menu/DQ_BottomHudScript.h"
#include "games/board/shell/DQ_HerosScreenScript.h"
#include "games/board/menu/MenuDialogs.h"
#include "games/board/shell/DQ_LevelManager.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/menu/DQ_TopHudScript.h"
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "games/board/tests/drawn_support.h"
#include "games/board/tests/menu_support.h"
#include "games/board/tests/whole_game.h"
#include "engine/ui/TextureWidget.h"
#include "platform/tests/FigureRenders.h"

namespace jollivo::dicequest {
namespace {

using testing::kColours;
using testing::kMenu;
using testing::Menu;

TEST_F(Menu, TheAlertKeepsItsTextsAfterOkAndTheExitConfirmationsNoHidesIt) {
  EnterTheMenu();
  engine::Transform& top = engine::GameObject::find("DQ_MainMenu")->transform();
  auto alert = top.find("AlertPopup")->gameObject().getComponent<DQ_AlertPopup>();
  alert->ShowAlert("Coins", "Not enough coins", "Okay");
  // The test shows the popup itself after setting its texts; the click on Okay then has to hide it
  // without clearing them.
  alert->gameObject().setActive(true);
  ui.click("DQ_MainMenu/AlertPopup/Okay");
  EXPECT_FALSE(Shown("DQ_MainMenu/AlertPopup"));
  EXPECT_EQ(alert->lbl_Msg->text(), "Not enough coins");
  EXPECT_EQ(alert->lbl_ButtonText->text(), "Okay");
  EXPECT_FALSE(Shown("DQ_MainMenu/ExitScreen")) << "nothing opens it";
  top.find("ExitScreen")->gameObject().setActive(true);
  ui.click("DQ_MainMenu/ExitScreen/No");
  EXPECT_FALSE(Shown("DQ_MainMenu/ExitScreen"));
  // No must only close the confirmation, never begin quitting the app.
  EXPECT_FALSE(engine::Application::isQuitting());
}

// The top bar shows the record's level and its progress through it, and follows a new record.
TEST_F(Menu, TheTopBarShowsTheRecordsLevelAndItsProgressThroughIt) {
  // Two adjoining levels make the edges testable. The fill counts both ends of a level's range,
  // (xp - MinXp + 1) / (MaxXp - MinXp + 1): 175 gives 76 / 150, 0 gives 1 / 100 and 99 fills level
  // 1 completely.
  folders.writeResource("R_Dicequest/Levels", R"({"Levels": [
      {"LevelNumber": 1, "MinXp": 0, "MaxXp": 99}, {"LevelNumber": 2, "MinXp": 100, "MaxXp": 249}]})");
  // The level manager is shared between tests, so it is cleared before the menu opens, to work
  // from the levels written above, and again at the end so that they do not stay behind.
  DQ_LevelManager::Instance()->Clear();
  EnterTheMenu();
  auto hud = DQ_TopHudScript::Instance();
  ASSERT_TRUE(hud);
  struct Case {
    int xp;
    const char* level;
    float fill;
  };
  // The zero case comes first because it checks the bar as the menu opened it, before any record
  // is posted. Going from 175 down to 99 then shows that the bar can also fall back a level.
  for (const Case& c : {Case{0, "level : 1", 1.0f / 100}, Case{175, "level : 2", 76.0f / 150}, Case{99, "level : 1", 1.0f}}) {
    SCOPED_TRACE(c.xp);
    if (c.xp > 0) {
      auto proto = std::make_shared<api::PlayerGame>();
      (*proto->mutable_stats())["xp"].set_intvalue(c.xp);
      DQ_MatchEndAPI::Instance().PlayerGame(std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(proto));
      // The record has to be in place before this call, which brings the new xp to the label and
      // the bar.
      hud->UpdateLevelCoinGemDetail();
    }
    EXPECT_EQ(hud->lbl_LevelNumber->text(), c.level);
    EXPECT_FLOAT_EQ(hud->XpBar->fillAmount(), c.fill);
    auto back = engine::GameObject::find(std::string(testing::kMenu) + "TopHud/XpBarBack");
    ASSERT_TRUE(back);
    // Measures how far the drawn bar reaches across its background, since a correct fillAmount
    // alone would not show that it grows from the left.
    EXPECT_NEAR(testing::BarReachFromLeft(*hud->XpBar, *back->getComponent<engine::ui::Sprite>()), c.fill, 0.01f)
        << "the bar grows from its left end";
  }
  DQ_LevelManager::Instance()->Clear();
}

// The top bar names the player as the app has it now, and shows the rendered avatar, cropped
// to the figure and 60 high, in the avatar button's place; a tap on it opens the profile popup.
TEST_F(Menu, TheTopBarNamesThePlayerAndShowsTheRenderedAvatarWhoseTapOpensTheProfilePopup) {
  quenbrook::testing::FigureRenders renders;
  // Set before the menu opens, so the label's first text can be checked apart from the later
  // change of name.
  quenbrook::PlayerProfile::SetPlayerName("Ann");
  EnterTheMenu();
  const std::string bar = std::string(kMenu) + "TopHud/PlayerName";
  EXPECT_EQ(engine::GameObject::find(bar)->getComponent<engine::ui::Label>()->text(), "Ann");
  EXPECT_FALSE(Shown(std::string(kMenu) + "ProfileButton")) << "the render takes the button's place";
  ASSERT_TRUE(Shown(std::string(kMenu) + "ProfilePicture"));
  auto picture = engine::GameObject::find(std::string(kMenu) + "ProfilePicture")->getComponent<engine::ui::TextureWidget>();
  EXPECT_EQ(picture->texture()->width(), 29) << "cropped to the figure, less its last column";
  EXPECT_EQ(picture->height(), 60);
  ui.click(std::string(kMenu) + "ProfilePicture");
  EXPECT_TRUE(Shown("DQ_MainMenu/ProfileScreen"));
  quenbrook::PlayerProfile::SetPlayerName("Annie");
  // The condition is never true, so this simply plays two frames. No refresh is called, so the bar
  // has to pick up the new name by itself.
  PlayUntil([] { return false; }, 2 * testing::kFrame);
  EXPECT_EQ(engine::GameObject::find(bar)->getComponent<engine::ui::Label>()->text(), "Annie") << "a name saved meanwhile";
}

TEST_F(Menu, TheTabBarStartsOnPlayGrowsTheChosenTabAndTheHeroesAndSettingsTabsOpenTheirScreens) {
  EnterTheMenu();
  const std::string bar = std::string(kMenu) + "BottomHud/";
  EXPECT_TRUE(Shown(bar + "PlayOn"));
  // One check for three tabs: it fails if any of these marks shows beside PlayOn.
  EXPECT_FALSE(Shown(bar + "PlayOff") || Shown(bar + "HerosOn") || Shown(bar + "SettingsOn"));
  auto tabs = engine::GameObject::find(std::string(kMenu) + "BottomHud")->getComponent<DQ_BottomHudScript>();
  auto settings = engine::GameObject::create("Settings");
  settings->setActive(false);
  // The test puts in a bare object as the settings screen, so only its being switched on is
  // checked. It belongs to the test, which destroys it at the end.
  tabs->m_SettingsScreen = settings;
  ui.click(bar + "HerosOff");
  // Gives the chosen tab time to grow to its 1.2 scale, which is checked next.
  PlayUntil([] { return false; }, 0.1);
  EXPECT_TRUE(Shown(bar + "HerosOn") && Shown(bar + "PlayOff"));
  EXPECT_FLOAT_EQ(engine::GameObject::find(bar + "HerosOn")->transform().localScale().x, 1.2f);
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_TRUE(Shown("DQ_MainMenu/Heroes/Back"));
  // Opened from the tab bar, the heroes screen has nobody waiting for a choice, so its callback
  // must stay empty.
  EXPECT_FALSE(tabs->m_HerosScreen->CallBack) << "no set-up screen to answer";
  ui.click("DQ_MainMenu/Heroes/Back");
  EXPECT_FALSE(Shown("DQ_MainMenu/Heroes/Back"));
  EXPECT_TRUE(Shown(bar + "PlayOn")) << "back marks play again";
  ui.click(bar + "SettingsOff");
  EXPECT_TRUE(settings->activeSelf());
  // Choosing settings must also leave the heroes tab unmarked, after that tab was chosen and left
  // by Back.
  EXPECT_FALSE(Shown(bar + "HerosOn"));
  engine::destroyImmediate(*settings);
}

}  // namespace
}  // namespace jollivo::dicequest
