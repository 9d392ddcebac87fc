// The home screen's game tiles: where a category's tiles go, how a row lays out one banner
// or two or three tiles, and a tile's thumbnail against the content host on virtual time.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/Texture.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "game_rows_support.h"
#include "home_launch_support.h"
#include "platform/downloads/FileDownloader.h"
#include "ui/home/GameItemButton.h"
#include "ui/home/HomeTileGrid.h"
#include "ui/home/ItemRow.h"

namespace quenbrook::home::testing {
namespace {

using engine::GameObject;
using engine::Handle;

// The table gives the placing rules by example: two columns for party games, three for
// single-device games, and a banner that both closes the row before it and fills its own. In the
// third case A sits alone at row 0, banner B takes row 1, and C starts row 2 although A's row
// still had a free column.
TEST(HomeTileGridTest, TilesFillRowsOfTheirCategoryAndABannerTakesARowOfItsOwn) {
  using Tiles = std::vector<std::pair<bool, std::string>>;
  using Placed = std::vector<QBGameTileDetail>;
  const auto party = QBGameCategory::ePartyGame, single = QBGameCategory::eSingleDeviceGame;
  // The column count checked below for this category is 0, yet its three tiles still share row 0.
  // Placement therefore cannot take that 0 as its row length or divide by it.
  const auto unknown = QBGameCategory(7);
  const std::vector<std::tuple<QBGameCategory, Tiles, Placed>> cases = {
      {party,
       {{false, "A"}, {false, "B"}, {false, "C"}, {false, "D"}, {false, "E"}},
       {{0, 0, "A"}, {0, 1, "B"}, {1, 0, "C"}, {1, 1, "D"}, {2, 0, "E"}}},
      {single, {{false, "A"}, {false, "B"}, {false, "C"}, {false, "D"}}, {{0, 0, "A"}, {0, 1, "B"}, {0, 2, "C"}, {1, 0, "D"}}},
      {party, {{false, "A"}, {true, "B"}, {false, "C"}}, {{0, 0, "A"}, {1, 0, "B"}, {2, 0, "C"}}},
      {party, {{true, "A"}, {false, "B"}}, {{0, 0, "A"}, {1, 0, "B"}}},
      {unknown, {{false, "A"}, {false, "B"}, {false, "C"}}, {{0, 0, "A"}, {0, 1, "B"}, {0, 2, "C"}}},
  };
  for (const auto& [category, tiles, expected] : cases) {
    const Placed placed = PlaceGameTiles(category, tiles);
    // The category is cast to int so that a failure names the case by its number, together with
    // the tile count.
    EXPECT_EQ(placed, expected) << int(category) << " with " << tiles.size() << " tiles";
  }
  // Five party tiles end at row index 2, so the count is the last row index plus one, and an empty
  // placement counts 0 rows.
  EXPECT_EQ(RowCount(PlaceGameTiles(party, std::get<1>(cases[0]))), 3);
  EXPECT_EQ(RowCount({}), 0);
  EXPECT_EQ(GetNumberOfColumnsFor(single), 3);
  EXPECT_EQ(GetNumberOfColumnsFor(unknown), 0);
  EXPECT_FLOAT_EQ(TileWidthFactorFor(QBGameCategory::eCommonGame), 0.48f);
  // Three tiles at 0.33 take 0.99 of the width, which agrees with the three across that the
  // unknown category gets above, not with its column count of 0.
  EXPECT_FLOAT_EQ(TileWidthFactorFor(unknown), 0.33f);
}

TEST(HomeTileGridTest, SectionsCountTheirRowsAndShiftPastTheSuggestionsOnceAllAreDismissed) {
  using S = HomeScreenUISection;
  const std::vector<S> sections = {S::eOnlineFriend, S::ePartyGames, S::eAppFeedBack, S::eSuggestedFriends,
                                   S::eGamesGame,    S::eWhatsAppInvite, S::eSingleDeviceGame};
  std::map<QBGameCategory, std::vector<QBGameTileDetail>> grid;
  // Three party tiles at two per row make 2 rows, and the lone single-device tile makes 1. These
  // are the second and last counts expected below.
  grid[QBGameCategory::ePartyGame] = PlaceGameTiles(QBGameCategory::ePartyGame, {{false, "A"}, {false, "B"}, {false, "C"}});
  grid[QBGameCategory::eSingleDeviceGame] = PlaceGameTiles(QBGameCategory::eSingleDeviceGame, {{false, "D"}});
  // The counts come back in the order of the sections passed in. The games section counts 0
  // because the grid holds only party and single-device tiles.
  EXPECT_EQ(RowsInEachSection(sections, grid, false, -1), (std::vector<int>{0, 2, 1, 0, 0, 1, 1}));
  EXPECT_EQ(RowsInEachSection(sections, grid, true, 2), (std::vector<int>{1, 2, 1, 1, 0, 1, 1}));
  // The last argument drives the suggestions row: 2 suggestions gave one row in the call above,
  // and 0 gives none even with the flag still true.
  EXPECT_EQ(RowsInEachSection(sections, grid, true, 0)[3], 0);

  std::vector<S> shown, dismissed;
  for (int i = 0; i < 7; ++i) {
    shown.push_back(UISectionFor(sections, i, false));
    // With the suggestions dismissed, an index from their place onwards reads one section further
    // on, so index 3 gives the games section.
    dismissed.push_back(UISectionFor(sections, i, true));
  }
  EXPECT_EQ(shown, sections);
  // Index 6 would shift to 7, past the end, so the last section is repeated instead of being read
  // out of range.
  EXPECT_EQ(dismissed, (std::vector<S>{S::eOnlineFriend, S::ePartyGames, S::eAppFeedBack, S::eGamesGame,
                                       S::eWhatsAppInvite, S::eSingleDeviceGame, S::eSingleDeviceGame}));
  // An index beyond the list that no shift explains falls back to this section, so a caller gets a
  // value rather than a read past the vector.
  EXPECT_EQ(UISectionFor(sections, 7, false), S::eWhatsNew);
  EXPECT_EQ(FooterHeightFor(S::eSingleDeviceGame), 200);
  EXPECT_EQ(FooterHeightFor(S::ePartyGames), 2);
}

// Adds nothing to LaunchTest but a suite name for the tests that need its running scene and
// content host.
class HomeTiles : public LaunchTest {};

TEST_F(HomeTiles, TheShippedTilesPutThePackageAndTheSevenMiniGamesInThreeSingleDeviceRows) {
  // The tile manager is reached through static calls, so what it holds outlives a test. It is
  // cleared here to start from the shipped tiles and again at the end to leave nothing for the
  // next test.
  HomeTileManager::Clear();
  const auto grid = PlaceGameTiles(HomeTileManager::GetAllGamesShowInHomeScreen());
  const std::vector<QBGameTileDetail>& single = grid.at(QBGameCategory::eSingleDeviceGame);
  // Asserted, not just expected, because front() and back() on an empty vector are undefined.
  // Eight tiles in three columns fill rows of 3, 3 and 2, which puts the last at row 2, column 1.
  ASSERT_EQ(single.size(), 8u);
  EXPECT_EQ(single.front(), (QBGameTileDetail{0, 0, "QB-010"}));
  EXPECT_EQ(single.back(), (QBGameTileDetail{2, 1, "QB-017"}));
  // Two ordinary party tiles would share one row, so a count of 2 shows that each takes a row of
  // its own.
  EXPECT_EQ(RowCount(grid.at(QBGameCategory::ePartyGame)), 2) << "two banners";
  HomeTileManager::Clear();
}

TEST_F(HomeTiles, ARowShowsABannerAloneAtFullWidthAndCentresTwoOrThreeTiles) {
  struct Case {
    bool banner;
    // Data indexes of the second and third tiles, where -1 means the row has no such tile.
    int second, third;
    float width;
    // The grid starts left of centre by half a tile for each further column: two tiles of 230 give
    // -115, three of 150 give -150. A banner stays at 0.
    float gridX;
    bool secondShown, thirdShown;
  };
  // The banner case passes real indexes 1 and 2, yet both tiles must stay hidden. The last case
  // has a single tile and still expects -115, so it keeps the left column of a two-tile row and is
  // not centred.
  for (const Case& c : {Case{true, 1, 2, 230, 0, false, false}, Case{false, 1, -1, 230, -115, true, false},
                        Case{false, 1, 2, 150, -150, true, true}, Case{false, -1, -1, 230, -115, false, false}}) {
    // A new row for each case keeps the sizes and hidden tiles of one layout from carrying over
    // into the next.
    Handle<GameItemRow> row = MakeRow();
    row->SetRowLayout(c.banner, 0, c.second, c.third, c.width, 720, 256, nullptr, nullptr);
    const std::string where = "banner " + std::to_string(c.banner) + " second " + std::to_string(c.second);
    // A banner takes the full 720 and ignores the tile width passed beside it.
    EXPECT_EQ(row->FirstColTile->ItemWidget->width(), c.banner ? 720 : int(c.width)) << where;
    EXPECT_EQ(row->FirstColTile->ItemWidget->height(), 256) << where;
    EXPECT_FLOAT_EQ(row->grid->gameObject().transform().localPosition().x, c.gridX) << where;
    EXPECT_EQ(row->SecondColTile->gameObject().activeSelf(), c.secondShown) << where;
    EXPECT_EQ(row->ThirdColTile->gameObject().activeSelf(), c.thirdShown) << where;
  }
}

TEST_F(HomeTiles, TheRowFollowsItsFirstPicturesHeightAndATapReportsTheTileIndex) {
  Handle<GameItemRow> row = MakeRow();
  std::vector<int> taps;
  // The indexes 4 and 9 differ from the column numbers 0 and 1, so the tap below can tell a tile's
  // data index from its place in the row.
  row->SetRowLayout(false, 4, 9, -1, 230, 720, 256, [&](int index) { taps.push_back(index); }, nullptr);
  row->FirstColTile->SetTexture(std::make_shared<engine::Texture>(300, 200));
  // The tile takes the picture's own height of 200. Scaling 300 x 200 to the tile's width of 230
  // would give about 153.
  EXPECT_EQ(row->FirstColTile->Height(), 200);
  // The row adds 20 to the first tile's 200, and the second tile is stretched to the same 220
  // although it has no picture yet.
  EXPECT_EQ(row->ParentWidget->height(), 220);
  EXPECT_EQ(row->SecondColTile->ItemWidget->height(), 220);
  row->SecondColTile->HandleItemClick(row->SecondColTile->gameObject());
  EXPECT_EQ(taps, std::vector<int>{9});
}

// A tile whose pictures are at fixed paths of the content host.
struct FixedTile : IGameTileDetails {
  // The test fills in the addresses it needs. The animation address stays empty in the test below,
  // so only the thumbnail and the fallback are requested there.
  std::string thumb, fallback, anim;
  std::string GetTileId() override { return "T1"; }
  int GetSort() override { return 0; }
  bool ShouldShowAsBanner() override { return false; }
  bool IsTileHighlighted() override { return false; }
  bool IsGameContainerPackage() override { return false; }
  std::shared_ptr<GameItem> GetGame() override { return nullptr; }
  std::string GetThumbImgUrl() override { return thumb; }
  // The file names, not the addresses, are the keys under which the test removes its downloads at
  // the end.
  std::string GetThumbFileName() override { return "t1_thumb.png"; }
  std::string GetThumbAnimImgUrl() override { return anim; }
  std::string GetThumbAnimFileName() override { return "t1_anim.gif"; }
  std::string GetThumbFallbackImgUrl() override { return fallback; }
  std::string GetTileThumbFallbackFileName() override { return "t1_fallback.png"; }
  engine::Color GetBannerColor() override { return engine::Color::white(); }
  engine::Color GetBGColor() override { return engine::Color::white(); }
  engine::Color GetTileRibbonColor() override { return engine::Color::white(); }
  std::string GetTileRibbonText() override { return ""; }
  std::string GetDesc() override { return ""; }
  std::string GetTitle() override { return "Tile"; }
  std::string GetQuipToDisplay() override { return "Quip"; }
  bool CanShowAnimation() override { return true; }
  std::shared_ptr<AssetDownloaderJob> GetDownloaderJob() override { return nullptr; }
  void StopDownload() override {}
};

TEST_F(HomeTiles, AThumbnailThatAlwaysFailsIsTriedFiveTimesAndTheFallbackShows) {
  const std::string missing = "/jollivo/tiles/missing_s.png", fallback = "/jollivo/tiles/fusecheck_s.png";
  Handle<GameObject> parent = GameObject::create("Parent");
  Handle<GameTile> tile = MakeTile(*parent, "Tile");
  auto item = std::make_shared<FixedTile>();
  item->thumb = content.host.url(missing);
  item->fallback = content.host.url(fallback);
  tile->SetItem(item);
  // Each failure waits 0.5 s before the next attempt: five attempts take at least 2 s.
  ASSERT_TRUE(RunUntil([&] { return tile->numRetries == 5; }));
  EXPECT_GE(engine::Time::time(), 2.0);
  // The condition is never true, so this simply runs the 90 frames and its result is ignored. The
  // 1.5 s is three times the retry wait, long enough for a sixth attempt to show up in the exact
  // count below.
  RunUntil([] { return false; }, 90);  // 1.5 s, each frame giving the sockets real time
  EXPECT_EQ(content.host.requestCount(missing), 5u);
  EXPECT_EQ(content.host.requestCount(fallback), 1u);
  ASSERT_TRUE(tile->TileTex->mainTexture());
  EXPECT_TRUE(tile->TileTex->gameObject().activeSelf());
  EXPECT_EQ(tile->fallbackFileName, "t1_fallback.png");

  // The same item is set again, so the host's total goes from 5 to 10 if the tile starts from
  // zero. A tile that kept its old count would ask no more.
  tile->SetItem(item);  // a new showing counts its attempts afresh
  EXPECT_TRUE(RunUntil([&] { return content.host.requestCount(missing) == 10; }));
  // The downloader is static and would keep these names after the test, so they are removed for
  // whichever test uses them next.
  for (const char* name : {"t1_thumb.png", "t1_fallback.png"}) FileDownloader::RemoveDownloadForKey(name);
}

TEST_F(HomeTiles, AGameButtonDownloadsItsGameWithAProgressBarAndPlaysItThroughTheInterimScene) {
  Handle<GameObject> object = GameObject::create("GameButton");
  Handle<GameItemButton> button = object->addComponent<GameItemButton>();
  button->ItemWidget = object->addComponent<engine::ui::Sprite>();
  Handle<GameObject> bar = GameObject::create("Progress", *object);
  button->ProgressSlider = bar->addComponent<engine::ui::Slider>();
  std::vector<bool> loaded, downloaded;
  // Of the two widths passed, the button takes 230, as checked below, and the last callback
  // collects the load results separately from the download results.
  button->UpdateGameItem(Game(), 230, 480, 256, nullptr, [&](bool ok) { loaded.push_back(ok); });
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(button->ItemWidget->width(), 230);

  bool barShown = false;
  button->Download([&](bool ok, GameItemButton&) { downloaded.push_back(ok); });
  ASSERT_TRUE(RunUntil([&] {
    // The bar is hidden again by the time the download is over, so its appearance has to be noted
    // while the frames run.
    barShown = barShown || bar->activeSelf();
    // Loading and downloading report through separate callbacks, so the wait needs both and
    // assumes no order between them.
    return !downloaded.empty() && !loaded.empty();
  }));
  EXPECT_TRUE(barShown);
  // Comparing the whole vector checks the result and also that the callback came exactly once.
  EXPECT_EQ(downloaded, std::vector<bool>{true});
  EXPECT_EQ(loaded, std::vector<bool>{true});
  EXPECT_FALSE(bar->activeSelf());

  std::vector<bool> played;
  button->PlayGame([&](bool status) { played.push_back(status); });
  ASSERT_TRUE(RunUntil([&] { return !played.empty(); }));
  EXPECT_EQ(played, std::vector<bool>{true});
  EXPECT_EQ(Scene(), "DQ_Main");
  // Ending in the game's scene is not enough: a count of 1 rules out a second load on the way.
  EXPECT_EQ(loads["DQ_Main"], 1);
}

TEST(GameTileTest, AnAnimatedThumbnailPlaysFromTheWebOrAsABareNameInTheShippedFolder) {
  const std::filesystem::path shipped = engine::Application::streamingAssetsPath();
  EXPECT_EQ(GameTile::AnimatedImagePath("https://cdn/x.gif"), "https://cdn/x.gif");
  EXPECT_EQ(GameTile::AnimatedImagePath("x.gif"), (shipped / "x.gif").string());
  // The name starts with "http" but is no web address, so a test of those four letters alone would
  // pass it through unchanged.
  EXPECT_EQ(GameTile::AnimatedImagePath("httpx.gif"), (shipped / "httpx.gif").string());
  // Only a bare file name is joined to the shipped folder. Joining an absolute path with
  // std::filesystem would drop the folder altogether, and "a/b.gif" is refused even though it
  // stays below it.
  for (const char* refused : {"../x.gif", "/etc/passwd", "a/b.gif", "..", ""})
    EXPECT_EQ(GameTile::AnimatedImagePath(refused), "") << refused;
}

}  // namespace
}  // namespace quenbrook::home::testing
