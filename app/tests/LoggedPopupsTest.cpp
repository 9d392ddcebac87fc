// The run's popup layer holds the match overlays: for a loaded game of either orientation the
// popup manager opens that orientation's layout, whose buttons a finger reaches through the
// layer's own camera, and the overlay answers as it would over a mini-game.
#include "app/LoggedPopups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenChanges.h"
#include "engine/ui/testing/Driver.h"
#include "framework/api/LeaderboardManager.h"
#include "shell/notifications/InAppPopUpDetail.h"
#include "ui/home/LeaderboardScript.h"
#include "ui/popups/FeedbackManager.h"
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
    const std::string start = landscape ? "PopupManager/GameStart_Landscape" : "PopupManager/GameStart";
    const std::string end = landscape ? "PopupManager/GameEnd_Landscape" : "PopupManager/GameEnd";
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

// Where the overlays' parts are drawn, in screen pixels, by object path.
std::map<std::string, engine::Rect> drawnRects() {
  std::map<std::string, engine::Rect> rects;
  for (const engine::ui::DrawItem& item : engine::ui::buildDrawList().items)
    if (item.object) rects[engine::ui::testing::Driver::pathOf(*item.object)] = item.rect;
  return rects;
}

TEST_F(MatchOverlays, TheOverlaysButtonsAndBannersAreDrawnInsideTheScreenAtTheirSize) {
  for (const char* orientation : {"p", "l"}) {
    const bool landscape = std::string(orientation) == "l";
    SCOPED_TRACE(orientation);
    // The screen turns with the game, as the display turns it.
    landscape ? engine::Application::setScreenSize(1920, 1080) : engine::Application::setScreenSize(1080, 1920);
    const engine::Rect screen{0, 0, float(engine::Application::screenWidth()),
                              float(engine::Application::screenHeight())};
    const std::string start = landscape ? "PopupManager/GameStart_Landscape" : "PopupManager/GameStart";
    const std::string end = landscape ? "PopupManager/GameEnd_Landscape" : "PopupManager/GameEnd";
    quenbrook::home::testing::LoadGame("jv_probe", orientation);
    PopupManager::ShowGameStart(true, {hud}, [](PlayerType) {}, false);
    finger.runFrames(2);
    auto rects = drawnRects();
    // The buttons, and the player's picture at their end of the screen.
    for (const char* part : {"/Buttons/Bot", "/Buttons/Friend", "/PlayerDisplay/Picture"}) {
      ASSERT_TRUE(rects.contains(start + part)) << part;
      const engine::Rect r = rects[start + part];
      EXPECT_TRUE(r.xMin() >= screen.xMin() && r.xMax() <= screen.xMax() && r.yMin() >= 0 && r.yMax() <= screen.yMax())
          << part << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    finger.click(start + "/Buttons/Bot");
    finger.runFor(4.2);

    PopupManager::ShowGameEnd(GameResult::Win, {hud}, nullptr, nullptr);
    finger.runFor(1.2);
    rects = drawnRects();
    // The popped banners at 600 x 160 UI pixels, measured by the 560-wide button holder beside them.
    ASSERT_TRUE(rects.contains(end + "/Buttons"));
    const float pixels = rects[end + "/Buttons"].width / 560;
    for (const char* banner : {"WinBanner", "LoseBanner"}) {
      const std::string path = end + "/WinLose/Banners/" + banner + "/" + banner;
      ASSERT_TRUE(rects.contains(path)) << path;
      EXPECT_NEAR(rects[path].width, 600 * pixels, 1) << banner;
      EXPECT_NEAR(rects[path].height, 160 * pixels, 1) << banner;
    }
    finger.click(end + "/Buttons/Replay");
  }
}

// A screen change to the end overlay is recorded once the result has slid in: in portrait
// the two halves cover the screen between them whichever side won (a loss turns the screen
// round), with the popped banners over them.
TEST_F(MatchOverlays, TheEndOverlayIsRecordedOnceItsHalvesCoverTheScreen) {
  engine::Application::setScreenSize(1080, 1920);
  quenbrook::home::testing::LoadGame("jv_probe", "p");
  engine::ui::ScreenChanges& changes = engine::ui::ScreenChanges::get();
  std::map<std::string, engine::Rect> settled;
  changes.onSettled.add([&](const engine::ui::ScreenChanges::Settled& screen) {
    settled.clear();
    for (const engine::ui::DrawItem& item : screen.list.items)
      if (item.object) settled[engine::ui::testing::Driver::pathOf(*item.object)] = item.rect;
  });
  const std::string end = "PopupManager/GameEnd/WinLose/";
  for (GameResult result : {GameResult::Lose, GameResult::Win}) {
    SCOPED_TRACE(result == GameResult::Lose ? "lose" : "win");
    settled.clear();
    const int before = changes.settledCount();
    PopupManager::ShowGameEnd(result, {hud}, nullptr, nullptr);
    changes.screenChanged("popup GameEnd");
    for (int frames = 0; changes.settledCount() == before && frames < 600; ++frames) finger.runFrames(1);
    ASSERT_TRUE(settled.contains(end + "WinnerBg/WinnerBg") && settled.contains(end + "LoseBg/LoseBg"));
    const engine::Rect winner = settled[end + "WinnerBg/WinnerBg"], loser = settled[end + "LoseBg/LoseBg"];
    const engine::Rect& low = winner.yMin() < loser.yMin() ? winner : loser;
    const engine::Rect& high = winner.yMin() < loser.yMin() ? loser : winner;
    EXPECT_LE(low.yMin(), 0);
    EXPECT_NEAR(low.yMax(), high.yMin(), 1) << "the halves meet";
    EXPECT_GE(high.yMax(), 1920);
    for (const engine::Rect& half : {low, high}) EXPECT_TRUE(half.xMin() <= 0 && half.xMax() >= 1080);
    EXPECT_EQ(&low == &loser, result == GameResult::Lose) << "a loss shows the losing half at the bottom";
    ASSERT_TRUE(settled.contains(end + "Banners/LoseBanner/LoseBanner"));
    EXPECT_GT(settled[end + "Banners/LoseBanner/LoseBanner"].width, 0) << "popped";
    finger.click("PopupManager/GameEnd/Buttons/Replay");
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
  EXPECT_EQ(finger.text("PopupManager/Leaderboard/Game"), "Dicequest");
  const std::string rows[][3] = {{"1", "Ann", "40"}, {"2", "Bo", "7"}};
  for (int place = 0; place < 2; ++place) {
    const std::string row = "PopupManager/Leaderboard/List/Item_" + std::to_string(place) + "/";
    EXPECT_EQ(finger.text(row + "Rank"), rows[place][0]);
    EXPECT_EQ(finger.text(row + "Name"), rows[place][1]);
    EXPECT_EQ(finger.text(row + "Score"), rows[place][2]);
  }
  finger.click("PopupManager/Leaderboard/Close");
  EXPECT_FALSE(Active(popups->LeaderboardScreen));
  EXPECT_EQ(popups->LeaderboardScreen->GameHeaderLabel->text(), "");
}

TEST_F(MatchOverlays, TheNotificationBannerReadsItsLinesMarkupWithAnEscapedNameAsTyped) {
  const quenbrook::InAppPopUpDetail detail("bo-1", "[b]B[[]o][/b] added you to group Picnic", "[[]hi]", "", true,
                                           nullptr, quenbrook::InAppNotificationType::eChat, nullptr);
  popups->ShowInAppNotificationPopUp(detail, nullptr);
  finger.runFrames(2);
  EXPECT_EQ(finger.text("PopupManager/InAppNotification/Card/Desc1"), "B[o] added you to group Picnic");
  EXPECT_EQ(finger.text("PopupManager/InAppNotification/Card/Desc2"), "[hi]");
}

// An alert shown over a game's start overlay (the feedback prompt a launch brings up, as a
// link opens the game) draws whole over it: no part of the overlay, its buttons and their
// captions neither, comes after the alert's card in the draw list. The prompt's body reads
// its bold word without the markup.
TEST_F(MatchOverlays, AnAlertOverTheStartOverlayDrawsWholeOverItAndReadsItsBoldWord) {
  quenbrook::home::testing::LoadGame("jv_probe", "p");
  PopupManager::ShowGameStart(true, {hud}, [](PlayerType) {}, false);
  quenbrook::ui::FeedbackManager::ShowFeedback(true);
  finger.runFrames(2);
  const engine::ui::DrawList list = engine::ui::buildDrawList();
  std::optional<size_t> card;
  std::optional<size_t> lastOverlay;
  std::string lastOverlayPath;
  for (size_t i = 0; i < list.items.size(); ++i) {
    if (!list.items[i].object) continue;
    const std::string path = engine::ui::testing::Driver::pathOf(*list.items[i].object);
    if (path == "PopupManager/FeedbackAlert" && !card) card = i;
    if (path.starts_with("PopupManager/GameStart/")) lastOverlay = i, lastOverlayPath = path;
  }
  ASSERT_TRUE(card) << "the alert is drawn";
  ASSERT_TRUE(lastOverlay) << "the overlay is drawn";
  EXPECT_LT(*lastOverlay, *card) << lastOverlayPath << " draws over the alert";
  std::string body = finger.text("PopupManager/FeedbackAlert/Body");
  std::replace(body.begin(), body.end(), '\n', ' ');  // as it wraps
  EXPECT_EQ(body, "These are early days for us, so we would love ALL feedback");
}

// An alert's lone button stands under the middle of its card, whichever one it is; two share
// the row, the first (the negative one with swap) on the left.
TEST_F(MatchOverlays, AnAlertsLoneButtonStandsInTheMiddleOfItsCardAndTwoShareTheRow) {
  struct Case {
    const char* positive;
    const char* negative;
    bool swap;
    float positiveX, negativeX;  // from the card's middle, in UI units
  };
  const Case cases[] = {
      {"Yes", "No", false, -150, 150},
      {"OK", "", false, 0, 0},
      {"Yes", "No", true, 150, -150},
      {"", "Cancel", false, 0, 0},
  };
  const std::string alert = "PopupManager/DefaultPopupAlert";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.positive) + "/" + c.negative + (c.swap ? " swapped" : ""));
    popups->DefaultPopupAlert->Show("Alert", "", "A body", "", c.positive, c.negative, nullptr, c.swap, false, nullptr,
                                    true, false);
    finger.runFrames(1);
    std::map<std::string, engine::Rect> rects = drawnRects();
    ASSERT_TRUE(rects.contains(alert));
    const engine::Rect card = rects[alert];
    const float pixels = card.width / 640;
    const auto fromMiddle = [&](const std::string& button) {
      const engine::Rect r = rects[alert + "/" + button];
      return (r.x + r.width / 2 - (card.x + card.width / 2)) / pixels;
    };
    EXPECT_EQ(rects.contains(alert + "/Positive"), *c.positive != '\0');
    EXPECT_EQ(rects.contains(alert + "/Negative"), *c.negative != '\0');
    if (*c.positive) { EXPECT_NEAR(fromMiddle("Positive"), c.positiveX, 1); }
    if (*c.negative) { EXPECT_NEAR(fromMiddle("Negative"), c.negativeX, 1); }
  }
}

}  // namespace
}  // namespace app
