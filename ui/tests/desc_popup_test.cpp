// The game description popup over the real loader and content system, on virtual time;
// downloads go to the devserver's content host. The end-to-end case, which asks the backend
// stand-in for the game's notices once its scene is up, is launch_notices_test.cpp's.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/Collider.h"
#include "engine/SourceTree.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Grid.h"
#include "engine/ui/TextureWidget.h"
#include "desc_popup_support.h"
#include "home_launch_support.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "framework/UtilHash.h"
#include "framework/tests/AppFolders.h"
#include "platform/downloads/FileDownloader.h"
#include "lists_support.h"
#include "ui/widgets/RoundUITexture.h"
#include "ui/home/QBGameDescCaroselItem.h"
#include "ui/home/GameLaunch.h"
#include "ui/home/QBGameDescPopUp.h"

namespace quenbrook::home::testing {
namespace {

using engine::GameObject;
using engine::Handle;

// A 600-wide auto-scrolling carousel of picture pages and its page dots, as the popup holds them.
void AddCarousel(QBGameDescPopUp& popup) {
  GameObject& root = popup.gameObject();
  Handle<engine::ui::ScrollView> view = lists::testing::clippedScrollView(root, "Pictures", 600, 600, false);
  // The page is only a template: it stays inactive while the list shows copies of it, which is why
  // the tests count active pages.
  Handle<GameObject> page = GameObject::create("Page", root);
  page->setActive(false);
  page->addComponent<engine::ui::Sprite>()->setSize(600, 600);
  // Present so that the tests can see it switched off on each page the popup fills.
  page->addComponent<engine::ui::DragScrollView>();
  Handle<QBGameDescCaroselItem> item = page->addComponent<QBGameDescCaroselItem>();
  item->m_background = page->getComponent<engine::ui::Sprite>();
  item->m_image = GameObject::create("Image", *page)->addComponent<widgets::RoundUITexture>();
  Handle<GameObject> gridObject = GameObject::create("Grid", root);
  // Inactive before the component is added, so the grid is not enabled until its view, parent,
  // template and direction are set.
  gridObject->setActive(false);
  Handle<lists::QBPoolableGrid> grid = gridObject->addComponent<lists::QBPoolableGrid>();
  grid->ScrollView = view;
  grid->GridItemsParent = engine::handleOf(view->gameObject());
  grid->GridItemTemplate = page;
  grid->movement = lists::Movement::Horizontal;
  Handle<GameObject> carousel = GameObject::create("Carousel", root);
  carousel->addComponent<engine::ui::Sprite>()->setSize(600, 600);
  popup.mAutoScrollView = carousel->addComponent<lists::QBAutoScrollCarousel>();
  popup.mAutoScrollView->mScrollView = grid;
  Handle<GameObject> dots = GameObject::create("Dots", root);
  Handle<lists::PageControlScript> control = dots->addComponent<lists::PageControlScript>();
  control->PageControlObjectGrid = GameObject::create("DotGrid", *dots)->addComponent<engine::ui::Grid>();
  control->PageControlTemplate = GameObject::create("Dot", *dots);
  control->PageControlTemplate->setActive(false);
  control->PageControlTemplate->addComponent<engine::ui::Sprite>();
  control->PageControlTemplate->addComponent<lists::PageIndicatorScript>();
  control->isHandlingEvents = false;
  popup.mPageControlScript = control;
  // A grey unlike the banner colour used in the dots test, so a dot left in its default colour
  // cannot pass for the current page's.
  popup.mPageControlDefaultColor = {0.5f, 0.5f, 0.5f, 1};
}

class DescPopup : public LaunchTest {
 protected:
  // Made after the LaunchTest part is constructed, so the popup is built in a scene that is
  // already set up. The carousel is left out; tests that need one call AddCarousel.
  Handle<QBGameDescPopUp> popup = MakePopup();
};

TEST_F(DescPopup, TheModesSetTheHolderScaleAndOffsetsAndThePercentIsTheWholePart) {
  struct Case {
    const char* modes;
    float scale;
    int bottom, top;
  } cases[] = {{"[0]", 1.0f, -87, -31}, {"[0,1]", 0.85f, -87, -31}, {"[0,1,2]", 0.85f, -143, -33}};
  // Only the single mode keeps the holder at full scale; the two longer lists shrink it to 0.85.
  // The offsets stay the same for two modes and change with the third.
  for (const Case& c : cases) {
    popup->InitializeGameDescPopUp(Game(R"("gm_ply_m":)" + std::string(c.modes) + ","));
    RunFor(0.05);
    const engine::ui::Widget& holder = *popup->mGameModesHolder;
    EXPECT_FLOAT_EQ(holder.gameObject().transform().localScale().x, c.scale) << c.modes;
    EXPECT_EQ(holder.bottomAnchor.absolute, c.bottom) << c.modes;
    EXPECT_EQ(holder.topAnchor.absolute, c.top) << c.modes;
    int active = 0;
    // Counts only active entries, since the table may keep entries that the current game does not
    // use.
    for (engine::Transform* entry : popup->mGameModesTable->gameObject().transform().children())
      active += entry->gameObject().activeSelf();
    // The count comes from the text length: "[0]" is 3 / 2 = 1, "[0,1]" is 5 / 2 = 2 and "[0,1,2]"
    // is 7 / 2 = 3. This holds only for one-digit modes written without spaces.
    EXPECT_EQ(active, int(std::string(c.modes).size() / 2)) << c.modes;
  }
  // The three games asked for 1 + 2 + 3 = 6 entries in all, yet the table holds three.
  EXPECT_EQ(popup->mGameModesTable->gameObject().transform().childCount(), 3) << "entries are reused";
  EXPECT_EQ(popup->mPlayBtnLabel->text(), "PLAY");
  // The fraction is cut, not rounded, so 0.379 gives 37%. The float nearest 0.95 lies slightly
  // below it, and the cut must still give 95% and not 94%.
  for (auto [value, text] : {std::pair{0.379f, "37%"}, {0.95f, "95%"}, {1.0f, "100%"}, {0.0f, "0%"}})
    EXPECT_EQ(launch::PercentText(value), text) << value;
}

TEST_F(DescPopup, EachCarouselPictureGetsAPageAndADotInTheBannerColourAndAnEmptyListGetsNeither) {
  AddCarousel(*popup);
  struct Case {
    const char* details;
    int pages;
    engine::Color background;
  } cases[] = {
      {R"({"caro_img":["Desc/dq_1","Desc/dq_2"],"caro_bg_clr":"ff0000"})", 2, {1, 0, 0, 1}},
      {R"({"caro_img":["Desc/dq_1"],"caro_bg_clr":""})", 1, engine::Color::clear()},
      {R"({"caro_img":[]})", 0, {}},
  };
  // One popup takes all the cases in turn, going from two pages to one to none, so pages left from
  // the game before must be put away too.
  for (const Case& c : cases) {
    popup->InitializeGameDescPopUp(Game(R"("bcol":"00ff00","game_desc_dtl":)" + std::string(c.details) + ","));
    RunFor(0.2);
    std::vector<Handle<QBGameDescCaroselItem>> pages;
    for (engine::Transform* child : popup->mAutoScrollView->mScrollView->GridItemsParent->transform().children())
      if (auto page = child->gameObject().getComponent<QBGameDescCaroselItem>(); page && child->gameObject().activeSelf())
        pages.push_back(page);
    ASSERT_EQ(int(pages.size()), c.pages) << c.details;
    for (const auto& page : pages) {
      EXPECT_EQ(page->mTotalPages, c.pages) << c.details;
      EXPECT_EQ(page->m_background->color(), c.background) << c.details;
      EXPECT_FALSE(page->getComponent<engine::ui::DragScrollView>()->enabled()) << "the pages do not drag";
    }
    const lists::PageControlScript& dots = *popup->mPageControlScript;
    EXPECT_EQ(dots.PageControlObjectGrid->gameObject().activeSelf(), c.pages > 0) << c.details;
    // With no pages there is no first dot to look at.
    if (c.pages == 0) continue;
    ASSERT_EQ(int(dots.PageControlObjectList.size()), c.pages) << c.details;
    // The first dot stands for the page being shown, so it takes the game's "bcol" in place of the
    // default grey.
    EXPECT_EQ(dots.PageControlObjectList[0]->getComponent<engine::ui::Sprite>()->color(), popup->mGameDetails->GetBannerColor());
  }
}

TEST_F(DescPopup, ATallPictureTakesThePagesHeightSquareCorneredAndAWideOneFitsThePageRounded) {
  AddCarousel(*popup);
  const fs::path pictures = root / "pictures";
  // One picture is twice as high as it is wide and the other the reverse, so each of the two ways
  // of fitting is used once.
  for (auto [name, width, height] : {std::tuple{"tall", 40, 80}, {"wide", 80, 40}})
    vintor::testing::AppFolders::write(pictures / "Desc" / (std::string(name) + ".png"), engine::Texture(width, height).encodeToPNG());
  // Points resource loading at the test's own folder, where "Desc/tall" is found as the file
  // Desc/tall.png.
  engine::Resources::setRoot(pictures);
  popup->InitializeGameDescPopUp(Game(R"("game_desc_dtl":{"caro_img":["Desc/tall","Desc/wide"]},)"));
  RunFor(0.2);
  // Put back before the first ASSERT below, since a failing one leaves the test at once and would
  // keep the root on the test's folder. The pictures have been loaded by then.
  engine::Resources::setRoot(engine::shippedResources());
  std::map<std::string, std::tuple<int, int, float>> shown;  // picture: width, height, corner radius
  for (engine::Transform* child : popup->mAutoScrollView->mScrollView->GridItemsParent->transform().children()) {
    auto page = child->gameObject().getComponent<QBGameDescCaroselItem>();
    if (!page || !child->gameObject().activeSelf()) continue;
    auto* image = dynamic_cast<widgets::RoundUITexture*>(page->m_image.get());
    ASSERT_TRUE(image && image->texture());
    // Keyed by the picture's name, so the result does not depend on the order of the pages in the
    // list.
    shown[image->texture()->name()] = {image->width(), image->height(), image->round()};
  }
  // The tall picture takes the page's height of 600 and a width of 600 * 40 / 80 = 300, with no
  // rounding. The wide one takes the width of 600 and is 300 high, with a corner radius of 24.
  EXPECT_EQ(shown, (std::map<std::string, std::tuple<int, int, float>>{{"tall", {300, 600, 0.0f}}, {"wide", {600, 300, 24.0f}}}));
}

// The catalogue's pictures are web addresses on the content host: each page downloads its own
// and shows it on the page, over its background; one the host does not have leaves its page empty.
TEST_F(DescPopup, APictureOnTheContentHostIsDownloadedAndShownOnItsPage) {
  AddCarousel(*popup);
  const std::string shown = content.host.url("/jollivo/desc/hornclash_1.jpg");
  const std::string missing = content.host.url("/jollivo/desc/no-such-picture.jpg");
  popup->InitializeGameDescPopUp(
      Game(R"("game_desc_dtl":{"caro_img":[")" + shown + R"(",")" + missing + R"("],"caro_bg_clr":"3b0d0d"},)"));
  std::map<int, Handle<QBGameDescCaroselItem>> pages;
  const auto drawn = [&] {
    // Collected afresh on every call, because the wait calls this repeatedly and the set of active
    // pages can change between calls.
    pages.clear();
    for (engine::Transform* child : popup->mAutoScrollView->mScrollView->GridItemsParent->transform().children())
      if (auto page = child->gameObject().getComponent<QBGameDescCaroselItem>(); page && child->gameObject().activeSelf())
        pages[page->_pageIndex] = page;
    // The size is tested first: indexing the map without a page 0 would insert an empty handle,
    // and reading its image would fail.
    return pages.size() == 2 && pages[0]->m_image->texture() != nullptr;
  };
  ASSERT_TRUE(RunUntil(drawn));
  // Waits until the host has been asked for the missing picture, so that the empty page below is
  // the outcome of a request and not of one still to be sent.
  RunUntil([&] { return content.host.requestCount("/jollivo/desc/no-such-picture.jpg") > 0; });
  // The condition is never met, so the whole limit runs out and the host's answer has time to
  // arrive.
  RunUntil([] { return false; }, 30);
  const auto* image = dynamic_cast<widgets::RoundUITexture*>(pages[0]->m_image.get());
  ASSERT_TRUE(image);
  EXPECT_EQ(std::pair(image->texture()->width(), image->texture()->height()), std::pair(600, 600)) << "the drawn picture, square";
  EXPECT_EQ(int(image->texture()->pixel(300, 200).a), 255) << "opaque";
  EXPECT_EQ(image->finalAlpha(), 1.0f) << "shown whole";
  // A square picture fills the page both ways and is rounded like a wide one; only a tall one gets
  // square corners.
  EXPECT_EQ(std::tuple(image->width(), image->height(), image->round()), std::tuple(600, 600, 24.0f)) << "fitted, rounded";
  EXPECT_GT(image->depth(), pages[0]->m_background->depth()) << "over its page";
  EXPECT_EQ(pages[1]->m_image->texture(), nullptr) << "no picture for an address the host lacks";
  EXPECT_EQ(content.host.requestCount("/jollivo/desc/hornclash_1.jpg"), 1u);
  // Downloads are kept under the SHA1 of their address. Left in place, this one would spoil the
  // next test, which loads the same picture and expects exactly one request.
  for (const std::string& url : {shown, missing}) FileDownloader::RemoveDownloadForKey(vintor::Util::SHA1Encode(url));
}

// Opened again for the same game, the popup fills its page again with the picture it shows:
// the page keeps it through the refill, so no frame draws the page bare while the cached copy
// comes back (a capture of the popup taken then showed only the page's colour).
TEST_F(DescPopup, APopupOpenedAgainKeepsItsPicturesOnTheirPagesInEveryFrame) {
  AddCarousel(*popup);
  const std::string shown = content.host.url("/jollivo/desc/hornclash_1.jpg");
  const std::string game = R"("game_desc_dtl":{"caro_img":[")" + shown + R"("]},)";
  popup->InitializeGameDescPopUp(Game(game));
  // Gives the picture of the first active page, or null when no page is active, so a hidden page
  // counts as bare as well.
  const auto picture = [&]() -> std::shared_ptr<engine::Texture> {
    for (engine::Transform* child : popup->mAutoScrollView->mScrollView->GridItemsParent->transform().children())
      if (auto page = child->gameObject().getComponent<QBGameDescCaroselItem>(); page && child->gameObject().activeSelf())
        return page->m_image->texture();
    return nullptr;
  };
  // The first opening has to finish its download, or the second would have no picture to keep.
  ASSERT_TRUE(RunUntil([&] { return picture() != nullptr; }));
  popup->ClosePopUp(nullptr);
  RunFor(0.1);
  popup->InitializeGameDescPopUp(Game(game));
  // Looks at every step and not just at the end, because a page that is bare for one frame and
  // then filled again would pass a single late check.
  for (int frame = 0; frame < 30; ++frame) {
    RunUntil([] { return true; }, 1);
    ASSERT_NE(picture(), nullptr) << "the page bare in frame " << frame << " after the popup opened again";
  }
  // Still one request after two openings: the second one took the picture from the cache.
  EXPECT_EQ(content.host.requestCount("/jollivo/desc/hornclash_1.jpg"), 1u);
  FileDownloader::RemoveDownloadForKey(vintor::Util::SHA1Encode(shown));
}

TEST_F(DescPopup, ACachedGameClimbsToNineTenthsThenJumpsToTheEndAndLoadsWithoutDownloadSteps) {
  // Puts the game's bundle on the device beforehand, so Play goes on without a download and no
  // download event is expected.
  CacheDicequest();
  popup->InitializeGameDescPopUp(Game());
  EXPECT_TRUE(popup->gameObject().activeSelf());
  popup->OnPlayBtnClicked(nullptr);
  // The collider goes off with the first tap, so a second tap cannot start the launch again.
  EXPECT_FALSE(popup->mPlayBtnCollider->enabled());
  std::vector<std::string> shown;
  double start = -1, nineTenths = -1;
  ASSERT_TRUE(RunUntil([&] {
    // The popup goes away with the home scene, so once its handle is empty only the scene name may
    // be read.
    if (!popup) return Scene() == "DQ_Main";
    if (start < 0 && popup->progressJob) start = engine::Time::time();
    const std::string percent = popup->mProgressPercentText->text();
    // A text is noted only when it differs from the last one, so the list holds the steps of the
    // percentage and not one entry for each frame.
    if (shown.empty() || shown.back() != percent) shown.push_back(percent);
    if (start >= 0 && nineTenths < 0 && popup->mProgressBar->value() >= 0.9f) nineTenths = engine::Time::time();
    return Scene() == "DQ_Main";
  }));
  Settle();
  // Reaching 0.9 in 1.8 seconds means the bar climbs by 0.5 a second. The time is counted from the
  // first sight of progressJob, not from the tap.
  EXPECT_NEAR(nineTenths - start, 1.8, 0.05);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.back(), "100%") << "95% then 100% in the frame the scene starts";
  EXPECT_EQ(tracker.events, (std::vector<std::string>{"qb_desc_popup_play", "qb_desc_popup_loading_done",
                                                      "qnbk_gd_04_game_first_launch jollivo dq_ludo",
                                                      "qnbk_game_launch jollivo dq_ludo"}));
  EXPECT_EQ(popups->touch, std::vector<bool>{true});
}

TEST_F(DescPopup, AFirstLaunchWithADownloadLogsTheFunnelInOrderAndALandscapeGameCoversTheSwitch) {
  popup->InitializeGameDescPopUp(Game(R"("o":"l",)"));
  popup->OnPlayBtnClicked(nullptr);
  // Stops in the short stretch where the scene is starting and the popup still exists, which is
  // when closing must be refused.
  ASSERT_TRUE(RunUntil([&] { return !popup || !popup->mCanClosePopup; }));
  EXPECT_TRUE(transition->activeSelf()) << "covered while the scene starts";
  EXPECT_EQ(engine::Application::orientation(), engine::ScreenOrientation::LandscapeLeft);
  popup->ClosePopUp(popup->mFadedBg.get());
  EXPECT_TRUE(popup->gameObject().activeSelf()) << "closing is refused while the scene starts";
  ASSERT_TRUE(RunUntil([&] { return Scene() == "DQ_Main"; }));
  RunFor(0.1);
  EXPECT_FALSE(transition->activeSelf());
  // Unlike the cached launch, this one logs the completed download, and does so before the popup
  // reports that loading is done.
  EXPECT_EQ(tracker.events, (std::vector<std::string>{"qb_desc_popup_play", "qnbk_gd_03_download_complete jollivo dq_ludo",
                                                      "qb_desc_popup_loading_done",
                                                      "qnbk_gd_04_game_first_launch jollivo dq_ludo",
                                                      "qnbk_game_launch jollivo dq_ludo"}));
  EXPECT_EQ(content.host.requestCount("/jollivo/bundles/dicequest.bundle"), 1u);
}

TEST_F(DescPopup, AnUnknownSizeShowsTheErrorForTheConnectionThenCloses) {
  // Both passes use the same popup, so the second also shows that it opens and plays again after
  // closing on an error.
  for (bool reachable : {true, false}) {
    popups->alerts.clear();
    engine::Application::setInternetReachability(reachable ? engine::Reachability::ViaLocalNetwork
                                                           : engine::Reachability::NotReachable);
    popup->InitializeGameDescPopUp(Game("", "Nowhere"));
    popup->OnPlayBtnClicked(nullptr);
    ASSERT_TRUE(RunUntil([&] { return !popup->gameObject().activeSelf(); }, 120)) << reachable;
    EXPECT_EQ(popups->alerts, std::vector<std::string>{reachable ? kGeneric : kOffline});
    EXPECT_TRUE(popup->mPlayBtnCollider->enabled());
  }
}

TEST_F(DescPopup, OfflineBeforeADownloadTheErrorShowsAndThePopupStaysUntilClosed) {
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  popup->InitializeGameDescPopUp(Game());
  popup->OnPlayBtnClicked(nullptr);
  ASSERT_TRUE(RunUntil([&] { return !popups->alerts.empty(); }, 120));
  EXPECT_EQ(popups->alerts, std::vector<std::string>{kOffline});
  // A second passes to show that the popup does not close by itself here, unlike when the size is
  // unknown.
  RunFor(1);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_FALSE(popup->mProgressBarHolder->activeSelf());
  EXPECT_FALSE(popup->mPlayBtnCollider->enabled());
  // Raises the background's own click listener, so the test covers its connection to the popup as
  // well as the closing.
  engine::ui::EventListener::get(*popup->mFadedBg).onClick.raise(*popup->mFadedBg);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(tracker.events, (std::vector<std::string>{"qb_desc_popup_play", "qb_desc_popup_close"}));
}

TEST_F(DescPopup, AGameSceneThatFailsToLoadFreesThePopupAndShowsTheError) {
  // With the bundle already cached the launch gets past the download stage, so the failure comes
  // from the scene itself.
  CacheDicequest("bekora");  // a scene the app has no builder for
  popup->InitializeGameDescPopUp(Game(R"("o":"l",)", "BKR_Main"));
  popup->OnPlayBtnClicked(nullptr);
  ASSERT_TRUE(RunUntil([&] { return !popups->alerts.empty(); }));
  EXPECT_EQ(popups->alerts, std::vector<std::string>{kGeneric});
  // The game asks for landscape, so the cover and the turned screen were both in place when the
  // load failed. Both have to be undone, or the player would be left behind the cover.
  EXPECT_FALSE(transition->activeSelf());
  EXPECT_EQ(engine::Application::orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_TRUE(popup->mCanClosePopup);
  popup->ClosePopUp(popup->mFadedBg.get());
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(DescPopup, ADownloadItsHostRefusesClosesThePopupWithTheError) {
  // Created before Play is clicked, so the refusal is in force when the download begins.
  RefusedBundle refused;
  popup->InitializeGameDescPopUp(Game());
  popup->OnPlayBtnClicked(nullptr);
  ASSERT_TRUE(RunUntil([&] { return !popup->gameObject().activeSelf(); }, 600));
  EXPECT_EQ(popups->alerts, std::vector<std::string>{kGeneric});
  // No load of the game's scene may be counted: after a refused download the launch stops before
  // that point.
  EXPECT_EQ(loads["DQ_Main"], 0);
}

// The game's bundle is held back, so its download stays under way.
class HeldDownload : public DescPopup {
 protected:
  // A member of the fixture, so the bundle is held before the test body can start a download.
  HeldBundle held;
};

TEST_F(HeldDownload, TheFadedBackgroundEndsADownloadAndTheTimeLimitClosesThePopupSilently) {
  for (bool tap : {true, false}) {
    tracker.events.clear();
    // A new game for each pass, kept here so that its download job can still be examined after the
    // popup has closed.
    std::shared_ptr<GameItem> game = Game();
    popup->InitializeGameDescPopUp(game);
    popup->OnPlayBtnClicked(nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->progressJob != nullptr; })) << tap;
    ASSERT_TRUE(game->downloaderJob && game->downloaderJob->IsRunning());
    popup->Download(nullptr);  // a second download while one runs: ignored
    // Still one job in progress, so the second call neither started another download nor replaced
    // the first.
    EXPECT_EQ(AssetDLCManager::DownloadsInProgress().size(), 1u);
    if (tap)
      engine::ui::EventListener::get(*popup->mFadedBg).onClick.raise(*popup->mFadedBg);
    else
      RunFor(AssetDownloaderJob::kTimeLimitSeconds + 0.5);
    // Both ways of ending it must kill the job, not merely hide the popup over a download that
    // goes on.
    EXPECT_TRUE(game->downloaderJob->IsKilled()) << tap;
    EXPECT_FALSE(popup->gameObject().activeSelf()) << tap;
    // Two more seconds give a late result the chance to show itself: a killed download must
    // neither start the game nor raise an alert.
    RunFor(2);
    EXPECT_EQ(loads["DQ_Main"], 0) << tap;
    EXPECT_TRUE(popups->alerts.empty()) << tap;
    // Only the tap logs a close. Running into the time limit leaves the play event alone in the
    // list.
    const std::vector<std::string> logged =
        tap ? std::vector<std::string>{"qb_desc_popup_play", "qb_desc_popup_close"} : std::vector<std::string>{"qb_desc_popup_play"};
    EXPECT_EQ(tracker.events, logged) << tap;
  }
}

}  // namespace
}  // namespace quenbrook::home::testing
