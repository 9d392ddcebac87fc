// The whole board game fixture's ways through the game: the item's download, the way into the
// menu, a game against the computer tapped to its podium and the way home, compiled once for
// every test that uses them.
#include "games/board/tests/whole_game.h"

#include <string>
#include <vector>

namespace jollivo::dicequest::testing {

void WholeGame::DownloadTheItem() {
  auto item = quenbrook::GameItemManager::GetGameWithGameCode("dq_ludo");
  ASSERT_TRUE(item) << "the catalogue's board game item";
  quenbrook::GameLoader::SetLoadedItem(item);
  bool downloaded = false;
  // The flag takes the result itself, so a failed download leaves it false and the wait below
  // fails the test.
  quenbrook::GameLoader::Download(item, nullptr, [&](bool ok, quenbrook::GameLoadStatus) { downloaded = ok; });
  ASSERT_TRUE(Pump([&] { return downloaded; })) << "the game's bundle comes from the content host";
}

// A fatal assertion returns only from the function it stands in. If the download fails, this
// function still runs on, and so does a test that calls it, unless they check for the failure.
void WholeGame::EnterTheMenu() {
  DownloadTheItem();
  bool entered = false;
  quenbrook::GameLoader::LoadGameScene(DQ_GameManager::kMainScene, [&](bool ok) { entered = ok; });
  ASSERT_TRUE(Pump([&] { return entered; }));
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4)) << "the splash opens the menu";
  ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10)) << "the record came";
  CloseTheDailyRewards();
}

void WholeGame::CloseTheDailyRewards() {
  ASSERT_TRUE(PlayUntil([&] { return Shown("DQ_MainMenu/DailyRewards"); }, 3)) << "the daily panel came up";
  // The panel can come up without its close control, so the click is made only when that control
  // is shown.
  if (Shown(kDaily + std::string("Close"))) engine::ui::testing::Driver(engine).click(kDaily + std::string("Close"));
}

void WholeGame::AgainstTheComputer(const std::string& colour, int bots, const std::string& mode) {
  engine::ui::testing::Driver ui(engine);
  ui.click(std::string(kMenu) + "VsComputer");
  ui.click(kColours + colour);
  // Only 3 selects Bot3; another count, 2 for example, selects Bot1.
  ui.click(std::string(kColours) + (bots == 3 ? "Bot3" : "Bot1"));
  // A change of bot count selects blue again.
  if (colour != "Blue") ui.click(kColours + colour);
  ui.click(std::string(kColours) + "GameMode/" + mode);
  ui.click(std::string(kColours) + "Play");
  ASSERT_TRUE(PlayUntil([] { return LudoInGameScript::Instance().get() != nullptr; }, 3));
}

// Plays the whole match from inside the wait's condition: after each frame it either rolls for the
// selected seat, taps a ringed token or does nothing. The limit is 3600 seconds of stepped time.
std::vector<LudoInGameScript::TraceEntry> WholeGame::TapToThePodium() {
  engine::ui::testing::Driver ui(engine);
  auto match = LudoInGameScript::Instance();
  std::vector<LudoInGameScript::TraceEntry> trace;
  const bool podium = PlayUntil(
      [&] {
        // The podium is looked for before the match is touched, so no tap is sent once it is up.
        if (auto shown = PodiumScreen::Instance(); shown && shown->shown > 0) return true;
        // The arrow means that a roll is awaited, so it is answered on the tab of the seat whose
        // turn it is; ringed tokens are considered only when no arrow is shown.
        if (match->isArrowShown) {
          ui.click("DQ_LudoInGame/Seats/" + match->Match().Seats()[size_t(match->Match().SelectedPlayer())].name + "/Tab");
        } else if (!match->ringedTokens.empty()) {
          ui.click(TopRingedToken(*match));
        }
        // Copied on each frame without a podium, so the trace returned is the one from the last
        // such frame.
        trace = match->trace;
        return false;
      },
      60 * 60);
  EXPECT_TRUE(podium);
  // The expected total grows by one with each walk, so a second match in the same test must add
  // exactly one more report.
  EXPECT_EQ(DQ_MatchEndAPI::Instance().endReports, ++ends);
  return trace;
}

// Coming back to the menu brings the daily panel up again, so it is closed before Home is clicked.
void WholeGame::HomeFromThePodium() {
  engine::ui::testing::Driver ui(engine);
  ui.click("DQ_LudoInGame/Podium/Home");
  ASSERT_TRUE(PlayUntil([&] { return InScene(DQ_GameManager::kMenuScene); }, 4));
  ASSERT_TRUE(PlayUntil([&] { return !Shown(std::string(kMenu) + "Loading"); }, 10));
  CloseTheDailyRewards();
  ui.click(std::string(kMenu) + "Home");
  ASSERT_TRUE(PlayUntil([&] { return InScene("QBMain"); }, 10));
  // The sizes are unsigned, so with fewer than two names the index below would wrap round to a
  // huge number. With QBInterim and QBMain loaded last, size minus 2 is QBInterim.
  ASSERT_GE(sceneNames.size(), 2u);
  EXPECT_EQ(sceneNames[sceneNames.size() - 2], "QBInterim") << "home through the interim scene";
}

}  // namespace jollivo::dicequest::testing
