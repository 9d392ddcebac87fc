// The run's popup layer holds the match overlays: for a loaded game of either orientation the
// popup manager opens that orientation's layout, whose buttons a finger reaches through the
// layer's own camera, and the overlay answers as it would over a mini-game.
#include "app/LoggedPopups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/ui/testing/Driver.h"
#include "framework/api/LeaderboardManager.h"
#include "ui/home/LeaderboardScript.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/tests/AppFolders.h"
#include "ui/tests/game_overlays_support.h"

namespace app {
namespace {

using quenbrook::PlayerType;
using quenbrook::home::GameResult;
using quenbrook::ui::PopupManager;

class MatchOverlays : public engine::ui::testing::UiTest {
 protected:
  MatchOverlays() {
    quenbrook::PlayerProfile::SetId("me-1");
    quenbrook::PlayerProfile::SetBotId("bot-1");
    popups = addLoggedPopupLayer(AppSettings::PopupAnswer::None);
    hud = engine::GameObject::create("Hud", *rootObject);
  }
  ~MatchOverlays() override {
    engine::destroyImmediate(popups->gameObject());
    quenbrook::GameLoader::Reset();
  }
  template <class Overlay>
  static bool Active(const engine::Handle<Overlay>& overlay) {
    return overlay->gameObject().activeInHierarchy();
  }

  vintor::testing::AppFolders folders;
  engine::Handle<PopupManager> popups;
  engine::Handle<engine::GameObject> hud;
  engine::ui::testing::Driver finger{engine};
};

TEST_F(MatchOverlays, EachOrientationOpensItsOwnLayoutsWhoseButtonsAFingerTaps) {
  for (const char* orientation : {"p", "l"}) {
    const bool landscape = std::string(orientation) == "l";
    SCOPED_TRACE(orientation);
    const std::string start = landscape ? "Popups/GameStart_Landscape" : "Popups/GameStart";
    const std::string end = landscape ? "Popups/GameEnd_Landscape" : "Popups/GameEnd";
    const auto& startOverlay = landscape ? popups->GameStartScreen_Landscape : popups->GameStartScreen;
    const auto& otherOverlay = landscape ? popups->GameStartScreen : popups->GameStartScreen_Landscape;
    const auto& endOverlay = landscape ? popups->GameEndScreen_Landscape : popups->GameEndScreen;
    quenbrook::home::testing::LoadGame("jv_probe", orientation);
    ASSERT_FALSE(Active(startOverlay)) << "hidden until a game asks";

    std::vector<PlayerType> chosen;
    PopupManager::ShowGameStart(true, {hud}, [&](PlayerType choice) { chosen.push_back(choice); }, false);
    ASSERT_TRUE(Active(startOverlay));
    EXPECT_FALSE(Active(otherOverlay));
    finger.runFrames(2);
    finger.click(start + "/Buttons/Bot");
    finger.runFor(4.2);
    EXPECT_EQ(chosen, std::vector<PlayerType>{PlayerType::AI});
    EXPECT_FALSE(Active(startOverlay));
    EXPECT_TRUE(hud->activeSelf());

    std::vector<std::string> heard;
    PopupManager::ShowGameEnd(GameResult::Lose, {hud}, [&] { heard.push_back("home"); },
                              [&] { heard.push_back("replay"); });
    finger.runFor(1.2);
    finger.click(end + "/Buttons/Replay");
    EXPECT_EQ(heard, std::vector<std::string>{"replay"});
    EXPECT_FALSE(Active(endOverlay));
  }
}

// The leaderboard popup on the same layer lists the current leaderboard's rows in their
// places, and its close button, tapped by a finger, hides it with its headers reset.
TEST_F(MatchOverlays, TheLeaderboardPopupListsTheCurrentLeaderboardAndItsCloseHidesIt) {
  folders.writeResource("Quenbrook/jsons/leaderboards",
                        R"({"leaderboards":[{"id":"weekly","lb":[{"nm":"Ann","gd":{"pts":40}},{"nm":"Bo","gd":{"pts":7}}]}]})");
  vintor::api::LeaderboardManager::Instance()->Refresh();
  popups->ShowLeaderboard(true, "Dicequest", "Leaderboards");
  finger.runFrames(2);
  ASSERT_TRUE(Active(popups->LeaderboardScreen));
  EXPECT_EQ(finger.text("Popups/Leaderboard/Game"), "Dicequest");
  const std::string rows[][3] = {{"1", "Ann", "40"}, {"2", "Bo", "7"}};
  for (int place = 0; place < 2; ++place) {
    const std::string row = "Popups/Leaderboard/List/Item_" + std::to_string(place) + "/";
    EXPECT_EQ(finger.text(row + "Rank"), rows[place][0]);
    EXPECT_EQ(finger.text(row + "Name"), rows[place][1]);
    EXPECT_EQ(finger.text(row + "Score"), rows[place][2]);
  }
  finger.click("Popups/Leaderboard/Close");
  EXPECT_FALSE(Active(popups->LeaderboardScreen));
  EXPECT_EQ(popups->LeaderboardScreen->GameHeaderLabel->text(), "");
}

}  // namespace
}  // namespace app
