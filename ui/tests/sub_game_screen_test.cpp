// The sub-game screen in a headless main-scene fixture on virtual time: the rows it makes of
// a package's games, where a game's tile is, and the way into a game and back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_rows_support.h"
#include "home_launch_support.h"
#include "lists_support.h"
#include "shell/game/GameLoader.h"
#include "ui/home/HomeTileGrid.h"
#include "ui/home/SubGameScreen.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::home::testing {
namespace {

using engine::GameObject;
using engine::Handle;

// Drives the sub-game screen through a real screen manager and a pooled grid, then reads the
// result back from live tiles. The tracker here turns each UI open into text such as "open screen
// jollivo", so a test can compare the log with a plain list. The fixture builds the scene, and
// each showing goes to Home first, then to the sub-games, then lets half a second of virtual time
// pass before rows are read. Launch tests follow a tap into the static loading fields and on to
// the loading scene.
struct UiOpens : RecordingTracker {
  void LogUIOpen(const std::string&, const std::string& type, const std::string& name, const std::string&) override {
    events.push_back("open " + type + " " + name);
  }
};

// A normal game, or a banner.
std::shared_ptr<GameItem> Listed(const std::string& id, bool banner = false) {
  // The id doubles as the title, and isbt is the flag that makes the item a banner: Listed("B1",
  // true) gives {"id":"B1","title":"B1","isbt":true}. The text is joined without escaping, so ids
  // must hold no quotes or backslashes.
  return std::make_shared<GameItem>(
      vintor::ParseJson(R"({"id":")" + id + R"(","title":")" + id + R"(","isbt":)" + (banner ? "true" : "false") + "}")
          .object());
}

// Both screens start inactive and are registered with the manager, which then decides which one is
// active. The tests rely on this when they check that leaving the screen drops its row handler.
class SubGames : public LaunchTest {
 protected:
  SubGames() {
    engine::Application::setScreenSize(720, 1280);
    GameAnalyticsEventTracker::SetInstance(&opens);
    Handle<GameObject> root = GameObject::create("Main");
    screens = GameObject::create("Screens", *root)->addComponent<screens::ScreenManager>();
    Handle<GameObject> homeObject = GameObject::create("Home", *root);
    homeObject->setActive(false);
    home = homeObject->addComponent<screens::AbstractGameScreen>();
    home->Screen = ScreenType::Home;

    Handle<GameObject> object = GameObject::create("SubGame", *root);
    object->setActive(false);
    subGames = object->addComponent<SubGameScreen>();
    subGames->Screen = ScreenType::SubGame;
    Handle<engine::ui::ScrollView> view = lists::testing::clippedScrollView(*object, "List", 720, 1000, true);
    Handle<GameItemRow> row = MakeRow(object.get());
    // Rows are 276 high in a view of 1000, so the longest case here, three rows or 828, fits
    // without scrolling.
    row->ParentWidget->setSize(720, 276);
    // The grid's item is a row of the pooled grid; the game row beside it fills the tiles.
    row->gameObject().addComponent<lists::QBPoolableGridItem>()->ParentWidget = row->ParentWidget;
    row->gameObject().setActive(false);
    Handle<GameObject> gridObject = GameObject::create("Grid", *object);
    gridObject->setActive(false);
    table = gridObject->addComponent<lists::QBPoolableGrid>();
    table->ScrollView = view;
    table->GridItemsParent = engine::handleOf(view->gameObject());
    table->GridItemTemplate = engine::handleOf(row->gameObject());
    subGames->GamesTable = table;
    screens->AddScreen(home);
    screens->AddScreen(subGames);
  }
  // The pool is reached through a static call and so is not owned by the fixture; resetting it
  // keeps one test's pooled objects from reaching the next.
  ~SubGames() override { vintor::ScenePool::ResetPool(); }

  // Going through Home first means a repeated call hides the sub-game screen and opens it afresh,
  // instead of refilling a screen that is already up.
  void Show(std::vector<std::shared_ptr<GameItem>> games) {
    screens->ShowScreen(ScreenType::Home, false, {}, true, false);
    subGames->ShowSubGames("Party pack", std::move(games), nullptr);
    RunFor(0.5);
  }
  // The index counts grid rows, not games, and must name a row the grid has already built, since
  // the result is dereferenced directly.
  GameItemRow& RowAt(int row) { return *table->GetRowForDataIndex(row)->gameObject().getComponent<GameItemRow>(); }
  // A tile counts as empty when it is inactive or holds no item, so a half-filled row reads as
  // {"N3", "-"}.
  static std::string Shown(const Handle<GameTile>& tile) {
    return tile->gameObject().activeSelf() && tile->Item() ? tile->Item()->GetTileId() : "-";
  }

  UiOpens opens;
  Handle<screens::ScreenManager> screens;
  Handle<screens::AbstractGameScreen> home;
  Handle<SubGameScreen> subGames;
  Handle<lists::QBPoolableGrid> table;
};

TEST_F(SubGames, GamesPairUpTwoARowWithBannersAloneAndThePaddingUnderTheLastRow) {
  struct Case {
    std::vector<std::shared_ptr<GameItem>> games;
    std::vector<std::vector<std::string>> rows;  // the first and the second tile of each row
  };
  // The cases run one after another on the same screen, so each also checks that the rows of the
  // case before are gone. In the second, the banner cuts N1 off from N2: N1 stays alone, B1 takes
  // its own row, and N2 pairs with N3.
  const Case cases[] = {
      {{Listed("N1"), Listed("N2"), Listed("N3")}, {{"N1", "N2"}, {"N3", "-"}}},
      {{Listed("N1"), Listed("B1", true), Listed("N2"), Listed("N3")}, {{"N1", "-"}, {"B1", "-"}, {"N2", "N3"}}},
      {{Listed("B1", true), Listed("B2", true)}, {{"B1", "-"}, {"B2", "-"}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    Show(c.games);
    const std::string where = std::to_string(c.games.size()) + " games";
    ASSERT_EQ(int(subGames->indexDict.size()), int(c.rows.size())) << where;
    for (int i = 0; i < int(c.rows.size()); ++i) {
      GameItemRow& row = RowAt(i);
      EXPECT_EQ((std::vector<std::string>{Shown(row.FirstColTile), Shown(row.SecondColTile)}), c.rows[size_t(i)]) << where;
      EXPECT_EQ(row.Padding->activeSelf(), i + 1 == int(c.rows.size())) << where << " row " << i;
    }
  }
  // The pairing is also checked without a scene: flags per game go in, and a map from row to game
  // indices comes out, with game 1, the banner, alone in row 1.
  EXPECT_EQ(PairRows({false, true, false, false}), (std::map<int, std::vector<int>>{{0, {0}}, {1, {1}}, {2, {2, 3}}}));
}

TEST_F(SubGames, EachShowingLogsTheOpenAndHoldsOneRowHandlerOnly) {
  // Counted relative to whatever already listens to the grid, so the test depends only on the
  // handler the screen adds and removes.
  const size_t before = table->OnRowUpdate.size();
  Show({Listed("N1")});
  EXPECT_EQ(table->OnRowUpdate.size(), before + 1);
  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  EXPECT_EQ(table->OnRowUpdate.size(), before) << "hidden, it hears no row updates";
  Show({Listed("N1")});
  EXPECT_EQ(table->OnRowUpdate.size(), before + 1) << "shown again, still one";
  std::vector<std::string> ui;
  for (const std::string& event : opens.events)
    if (event.starts_with("open ")) ui.push_back(event);
  EXPECT_EQ(ui, (std::vector<std::string>{"open screen jollivo", "open screen jollivo"}));
}

TEST_F(SubGames, ASelectedGameReportsItsTileAndItsTapGoesToTheLoadingSceneOnce) {
  Show({Listed("N1"), Game()});
  std::vector<std::string> found;
  subGames->SelectGame("nobody", [&](auto, float, float, auto) { found.push_back("nobody"); });
  subGames->SelectGame("", [&](auto, float, float, auto) { found.push_back("empty"); });
  EXPECT_TRUE(found.empty());

  std::function<void()> tapIt;
  engine::Vector3 where;
  float width = 0, height = 0;
  // The callback receives the tile's position and size plus a function that acts as a tap on it.
  // It runs before SelectGame returns, which is why the results can be read straight away.
  subGames->SelectGame("QB-002", [&](engine::Vector3 position, float w, float h, std::function<void()> tap) {
    where = position;
    width = w;
    height = h;
    tapIt = std::move(tap);
  });
  ASSERT_TRUE(tapIt);
  const GameTile& second = *RowAt(0).SecondColTile;
  EXPECT_EQ(where, second.transform().position());
  EXPECT_EQ(width, float(second.Width()));
  EXPECT_EQ(height, float(second.Height()));
  // Both tiles share a row, so this shows that the position belongs to the tile and not to its
  // row.
  EXPECT_NE(where, RowAt(0).FirstColTile->transform().position());

  tapIt();
  EXPECT_TRUE(subGames->isGameClicked);
  EXPECT_EQ(GameLoading::ViaScreen, "jollivo");
  ASSERT_TRUE(GameLoading::Item);
  EXPECT_EQ(GameLoading::Item->GameCode(), "dq_ludo");
  // Emptied by hand so that a second launch would show up as a fresh item; without this the old
  // item would hide the difference.
  GameLoading::Item = nullptr;
  tapIt();
  EXPECT_EQ(GameLoading::Item, nullptr) << "a second tap while launching does nothing";
  RunFor(0.1);
  EXPECT_EQ(Scene(), GameLoading::kSceneName);
}

TEST_F(SubGames, BackClearsTheLaunchForgetsTheLoadedGameAndShowsHomeAtOnce) {
  Show({Listed("N1")});
  // Set directly, as if a launch had begun, so that the clearing can be seen. No time runs after
  // the back call, so Home must already be current when it returns.
  subGames->isGameClicked = true;
  GameLoader::SetLoadedItem(Game());
  subGames->HandleBackButton();
  EXPECT_FALSE(subGames->isGameClicked);
  EXPECT_EQ(GameLoader::LoadedItem(), nullptr);
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::Home);
  EXPECT_FALSE(subGames->gameObject().activeSelf());
}

}  // namespace
}  // namespace quenbrook::home::testing
