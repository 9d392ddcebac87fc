// The game-icon strip against the content host on virtual time: what a tap lights and
// reports, a thumbnail that never comes, and the "See More" entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "framework/UtilDevice.h"
#include "home_launch_support.h"
#include "lists_support.h"
#include "platform/downloads/FileDownloader.h"
#include "ui/home/GamesCoverFlowScroll.h"

namespace quenbrook::home::testing {
namespace {

using engine::GameObject;
using engine::Handle;

// Builds the strip by hand with its pooled grid, scroll view and icon template, and records each
// reported tap as "index title". Loading games into the strip fills the grid's rows, which the
// tests reach through Icon(), and the destructor clears the static downloader and pool so that
// nothing carries over.
class IconStrip : public LaunchTest {
 protected:
  IconStrip() {
    Handle<GameObject> root = GameObject::create("Chat");
    Handle<GameObject> object = GameObject::create("Strip", *root);
    object->setActive(false);  // its references are set before it wakes, as in a scene
    strip = object->addComponent<GamesCoverFlowScroll>();
    Handle<engine::ui::ScrollView> view = lists::testing::clippedScrollView(*object, "View", 720, 200, false);
    Handle<GamesListScrollView> icon = MakeIcon<GamesListScrollView>(*object);
    Handle<GameObject> gridObject = GameObject::create("Grid", *object);
    // The grid is not switched on here even when the strip wakes, so bringing it up is left to the
    // strip.
    gridObject->setActive(false);
    grid = gridObject->addComponent<lists::QBPoolableGrid>();
    grid->ScrollView = view;
    grid->GridItemsParent = engine::handleOf(view->gameObject());
    grid->GridItemTemplate = engine::handleOf(icon->gameObject());
    grid->movement = lists::Movement::Horizontal;
    strip->mGameListPoolableGrid = grid;
    object->setActive(true);
    strip->OnGameIconClickedCallBack.add([this](int index, std::shared_ptr<GameItem> game) {
      // A report without a game is written as "none" so that the handler never follows a null
      // pointer.
      reported.push_back(std::to_string(index) + " " + (game ? game->Title() : "none"));
    });
  }
  ~IconStrip() override {
    for (const char* name : {"missing", "fusecheck"}) FileDownloader::RemoveDownloadForKey(name);
    vintor::ScenePool::ResetPool();
  }

  // An inactive icon template: a 150 x 150 item, a 120-high picture box, the title and the glow.
  template <class Icon>
  static Handle<Icon> MakeIcon(GameObject& parent) {
    Handle<GameObject> object = GameObject::create("Icon", parent);
    object->setActive(false);
    Handle<Icon> icon = object->addComponent<Icon>();
    icon->ParentWidget = object->addComponent<engine::ui::Sprite>();
    icon->ParentWidget->setSize(150, 150);
    icon->mGameTextureParentWid = GameObject::create("Box", *object)->addComponent<engine::ui::Sprite>();
    // The picture box is 30 lower than the item, so a height of 120 in a test can only come from
    // the box.
    icon->mGameTextureParentWid->setSize(150, 120);
    Handle<GameObject> picture = GameObject::create("Picture", icon->mGameTextureParentWid->gameObject());
    icon->mGameTexture = picture->addComponent<widgets::RoundUITexture>();
    icon->mGameName = GameObject::create("Title", *object)->addComponent<engine::ui::Label>();
    icon->mHightlightGlow = GameObject::create("Glow", *object);
    return icon;
  }
  // A game whose small thumbnail is that path of the content host.
  std::shared_ptr<GameItem> Listed(const std::string& title, const std::string& thumb = "/jollivo/tiles/fusecheck_s.png") {
    // The title is pasted into the JSON unescaped and doubles as the id, so titles need to be
    // unique and free of quotes and backslashes.
    return std::make_shared<GameItem>(vintor::ParseJson(R"({"id":")" + title + R"(","title":")" + title +
                                                        R"(","thumb_s":")" + content.host.url(thumb) + R"("})")
                                          .object());
  }
  // The cast is unchecked. It holds because the grid's template is a GamesListScrollView, and the
  // index must belong to an item that has a row.
  GamesListScrollView& Icon(int index) { return static_cast<GamesListScrollView&>(*grid->GetRowForDataIndex(index)); }
  std::vector<bool> Glows() {
    std::vector<bool> lit;
    // Every item is read, so all of them need a row at the same time. Three icons of 150 take 450
    // of the view's 720.
    for (int i = 0; i < grid->maxNumItems; ++i) lit.push_back(Icon(i).mHightlightGlow->activeSelf());
    return lit;
  }

  Handle<GamesCoverFlowScroll> strip;
  Handle<lists::QBPoolableGrid> grid;
  std::vector<std::string> reported;
};

TEST_F(IconStrip, ATapLightsThatIconAloneReportsItAndLeavesEarlierGlowsLit) {
  strip->LoadGamesIntoScroll({Listed("Ada"), Listed("Bea"), Listed("Cal")}, false);
  RunFor(0.1);
  EXPECT_EQ(Icon(1).mGameName->text(), "Bea");
  EXPECT_EQ(Glows(), (std::vector<bool>{false, false, false}));
  // The handler is called directly with the icon's own object, so no pointer input is needed.
  Icon(2).HandleItemClick(Icon(2).gameObject());
  EXPECT_EQ(Glows(), (std::vector<bool>{false, false, true}));
  Icon(0).HandleItemClick(Icon(0).gameObject());
  EXPECT_EQ(Glows(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(reported, (std::vector<std::string>{"2 Cal", "0 Ada"}));

  // The flag is true here, but an empty list is ignored as a whole: neither the icons nor their
  // titles change.
  strip->LoadGamesIntoScroll({}, true);
  RunFor(0.1);
  EXPECT_EQ(grid->maxNumItems, 3) << "an empty list leaves the icons";
  EXPECT_EQ(Icon(2).mGameName->text(), "Cal");
  strip->LoadGamesIntoScroll({Listed("Dan")}, true);
  RunFor(0.1);
  // The single entry shows that the grid has shrunk to one item. Its glow comes from the flag,
  // which was false in the first load, where all three icons were dark.
  EXPECT_EQ(Glows(), (std::vector<bool>{true})) << "the strip's default glow";
}

TEST_F(IconStrip, AThumbnailThatArrivesIsFittedToItsBoxAndOneThatNeverDoesIsAskedAgainLessAndLessOften) {
  strip->LoadGamesIntoScroll({Listed("Ada"), Listed("Bea", "/jollivo/tiles/missing_s.png")}, false);
  ASSERT_TRUE(RunUntil([&] { return Icon(0).mGameTexture->mainTexture() != nullptr; }));
  RunFor(0.1);
  EXPECT_EQ(Icon(0).mGameTexture->height(), 120) << "the height of its box";

  // Each failure is answered on virtual time; the next ask starts 0.5, 1 and 2 s after the
  // failure before it (RetryBackoff, up to its cap), so the failures are at least that far apart.
  std::vector<double> failed;
  const auto id = FileDownloader::OnFileDownloaded().add(
      [&](bool success, std::string, FileObject) {
        // Only failures are timed, since other downloads report through the same event. One that
        // came before this handler was added does no harm: the waits grow, so later gaps are still
        // at least as long as the bounds below.
        if (!success) failed.push_back(engine::Time::time());
      });
  const bool fourFailures = RunUntil([&] { return failed.size() == 4; });
  // The handler captures locals and is removed before the assertion, which would otherwise return
  // early and leave it on the static event.
  FileDownloader::OnFileDownloaded().remove(id);
  ASSERT_TRUE(fourFailures) << failed.size() << " failures by " << engine::Time::time();
  EXPECT_FALSE(Icon(1).mGameTexture->mainTexture());
  EXPECT_EQ(Icon(1).mGameName->text(), "Bea") << "the title shows all the same";
  constexpr double kRounding = 1e-6;  // frame times summed
  EXPECT_GE(failed[1] - failed[0], 0.5 - kRounding);
  EXPECT_GE(failed[2] - failed[1], 1.0 - kRounding);
  EXPECT_GE(failed[3] - failed[2], 2.0 - kRounding);
}

TEST_F(IconStrip, SeeMoreShowsTheMoreOptionsPictureInItsColourOrWhite) {
  Handle<SmallGameTile> tile = MakeIcon<SmallGameTile>(*GameObject::create("Picker"));
  tile->mMoreOptionIcon = GameObject::create("More", tile->gameObject());
  tile->mMoreOptionIcon->setActive(false);
  // Twice as wide as high, so in the 150 x 120 box the width is the limit: 150 across gives 75
  // high.
  tile->mMoreOptionsBgImage = std::make_shared<engine::Texture>(60, 30);
  tile->gameObject().setActive(true);
  // The second text is no hex colour, so the picture falls back to white.
  for (const auto& [colour, tint] : {std::pair{"FF0000", engine::Color{1, 0, 0, 1}}, std::pair{"nope", engine::Color::white()}}) {
    // A null game is what makes this the "See More" entry.
    tile->FillGameDetailsIntoGameItem(nullptr, false, colour, false);
    EXPECT_EQ(tile->mGameName->text(), "See More");
    EXPECT_TRUE(tile->mMoreOptionIcon->activeSelf());
    RunFor(0.05);
    EXPECT_EQ(tile->mGameTexture->mainTexture(), tile->mMoreOptionsBgImage) << colour;
    EXPECT_EQ(tile->mGameTexture->color(), tint) << colour;
    EXPECT_EQ(tile->mGameTexture->width(), 150) << "fitted into its box";
    EXPECT_EQ(tile->mGameTexture->height(), 75) << "its aspect kept";
  }
  // The same tile is filled again, now with a game, so the picture of the earlier entry has to be
  // hidden. The second argument, false before, now lights the glow.
  tile->FillGameDetailsIntoGameItem(Listed("Ada"), true, "FF0000", false);
  EXPECT_EQ(tile->mGameName->text(), "Ada");
  EXPECT_FALSE(tile->mMoreOptionIcon->activeSelf());
  EXPECT_TRUE(tile->mHightlightGlow->activeSelf());
}

}  // namespace
}  // namespace quenbrook::home::testing
