// The leaderboard popup, the friends ranking and the mini leaderboards in headless fixture
// scenes on virtual time: what each row shows, and whose names reach the labels as written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "base/profile/PlayerProfile.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Markup.h"
#include "framework/FacebookPictureDownloader.h"
#include "framework/JsonText.h"
#include "framework/UtilDevice.h"
#include "framework/api/LeaderboardManager.h"
#include "framework/tests/AppFolders.h"
#include "platform/events/GameActionManager.h"
#include "platform/social/QBFriendManager.h"
#include "ui/home/GameStandings.h"
#include "ui/home/LeaderBoardScreen.h"
#include "ui/home/LeaderboardItemUI.h"
#include "ui/home/LeaderboardScript.h"
#include "ui/home/MiniLeaderBoard.h"
#include "ui/home/MiniLeaderboardView.h"
#include "ui/screens/HUDTypes.h"
#include "ui/screens/TabBarButton.h"
#include "ui/tests/home_launch_support.h"
#include "ui/tests/lists_support.h"

namespace quenbrook::home {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::ui::Label;
using lists::testing::ListScene;

constexpr double kFrame = 1.0 / 60;

// With markup on, the label reads codes such as [ff0000] as colour instead of printing them.
// Labels that show player names get it in these tests so that a name containing a code would give
// itself away if it were passed on raw.
Handle<Label> MakeLabel(GameObject& parent, const std::string& name, bool markup = false) {
  Handle<Label> label = GameObject::create(name, parent)->addComponent<Label>();
  label->setSupportEncoding(markup);
  return label;
}

Handle<GameObject> Child(GameObject& parent, const std::string& name) { return GameObject::create(name, parent); }

// Gives each test a known local player, Ann with 77 points, and an own set of app folders to write
// the leaderboard document into. The usual path is to write the document, refresh the manager,
// build the popup, show it and run two frames so the grid has rows to read.
class LeaderboardViews : public ListScene {
 protected:
  LeaderboardViews() {
    // The profile is static, so it is cleared before this player is set and again in the
    // destructor; otherwise a name or score would leak between tests.
    PlayerProfile::ResetForTests();
    PlayerProfile::SetPlayerName("Ann");
    PlayerProfile::SetScore(77);
  }
  ~LeaderboardViews() override { PlayerProfile::ResetForTests(); }

  // The popup over a grid of rows with coloured (markup) name labels, hidden as the popup
  // layer keeps it.
  Handle<LeaderboardScript> MakePopup() {
    Handle<GameObject> object = GameObject::create("Leaderboard", *rootObject);
    // Stays inactive while the rows, labels and grid are attached, so the popup has its references
    // by the time ShowLeaderboard wakes it.
    object->setActive(false);
    // Builds the row template and sets the fixture's grid, which the popup takes as its list a few
    // lines below. The call therefore has to come before that assignment.
    Handle<LeaderboardItemUI> row = makeList<LeaderboardItemUI>(400, 50, lists::Movement::Vertical, object.get());
    row->backgroundSprite = row->gameObject().getComponent<engine::ui::Sprite>();
    row->MainTextLabel = MakeLabel(row->gameObject(), "Name", true);
    row->SubTextLabel = MakeLabel(row->gameObject(), "Score");
    row->IndexLabel = MakeLabel(row->gameObject(), "Rank");
    Handle<LeaderboardScript> popup = object->addComponent<LeaderboardScript>();
    popup->TableList = grid;
    popup->LeaderboardHeaderLabel = MakeLabel(*object, "Header");
    popup->GameHeaderLabel = MakeLabel(*object, "Game");
    popup->CloseButton = Child(*object, "Close")->addComponent<engine::ui::EventListener>();
    return popup;
  }
  LeaderboardItemUI& Row(int dataIndex) {
    // The cast holds because the grid's rows are made from the LeaderboardItemUI template of
    // MakePopup. The grid must already have laid out the asked index, as the result is
    // dereferenced unchecked.
    return static_cast<LeaderboardItemUI&>(*grid->GetRowForDataIndex(dataIndex));
  }

  vintor::testing::AppFolders folders;
};

TEST_F(LeaderboardViews, ThePopupHighlightsTheLocalRowWithItsStoredScoreAndShowsOtherNamesAsWritten) {
  // Ann's 12 points here differ from the 77 in her profile, so the label shows which of the two
  // was used. Al's name starts with a colour code to try the markup label.
  folders.writeResource("Quenbrook/jsons/leaderboards",
                        R"({"leaderboards":[{"id":"weekly","lb":[{"nm":"[ff0000]Al","gd":{"pts":90}},)"
                        R"({"nm":"Ann","gd":{"pts":12}},{"nm":"Bo","gd":{"pts":3}}]}]})");
  // The manager is a shared instance, so it is told to read again after the document changes; what
  // it read for an earlier test would otherwise stand.
  vintor::api::LeaderboardManager::Instance()->Refresh();
  Handle<LeaderboardScript> popup = MakePopup();
  popup->ShowLeaderboard(true, "Dicequest", "Leaderboards");
  engine.runFrames(2, kFrame);
  ASSERT_EQ(popup->LeaderBoardList.size(), 3u);

  struct Expected {
    const char *name, *score, *rank;
    bool highlighted;
  };
  // Ann shows 77 rather than 12, and keeps rank 2 since 77 still lies between 90 and 3.
  const Expected rows[] = {{"[ff0000]Al", "90", "1", false}, {"Ann", "77", "2", true}, {"Bo", "3", "3", false}};
  for (int i = 0; i < 3; ++i) {
    LeaderboardItemUI& row = Row(i);
    EXPECT_EQ(row.MainTextLabel->printedText(), rows[i].name) << i;
    EXPECT_EQ(row.SubTextLabel->text(), rows[i].score) << i;
    EXPECT_EQ(row.IndexLabel->text(), rows[i].rank) << i;
    const engine::Color expected =
        rows[i].highlighted ? vintor::Util::GetColorByCode("AAE814FF") : engine::Color::white();
    EXPECT_EQ(row.backgroundSprite->color(), expected) << i;
    // The pressed colour has to equal the resting one, or touching a row would make it lose its
    // highlight or gain a false one.
    EXPECT_EQ(row.spritePressedColor, expected) << i;
  }
  // Parses the processed text the way a markup label does. If the name's code had been taken as
  // markup, the run holding "Al" would come out red; one line of white runs shows it was kept as
  // plain text.
  const auto runs = engine::ui::markupLines(Row(0).MainTextLabel->processedText(), true);
  ASSERT_EQ(runs.size(), 1u);
  for (const engine::ui::MarkupRun& run : runs[0]) {
    EXPECT_EQ(run.color, engine::Color::white()) << "uncoloured";
  }
}

// A game's standings from the backend fill that game's definition, which then comes first, so
// the popup reads it as the current leaderboard; a game the document does not define has none.
TEST_F(LeaderboardViews, AGamesStandingsFillItsDefinitionWhichThePopupThenReadsAsCurrent) {
  const char* shipped = R"({"leaderboards":[{"game":"jv_a","tournament":"all-time","lb":[]},)"
                        R"({"game":"jv_b","tournament":"all-time","pg":1,"rp":20}]})";
  // Parses the text afresh at each call, so a definition filled by one call cannot show up in the
  // next.
  auto parsed = [&] { return vintor::TryParseJson(shipped)->object(); };
  // The document defines jv_a and jv_b, so standings for jv_c have nowhere to go and the result is
  // null rather than a new definition.
  EXPECT_EQ(GameStandings::Filled(parsed(), "jv_c", {{"Bo", 4}}), nullptr);
  EXPECT_EQ(GameStandings::DefinitionOf(*parsed(), "jv_c"), nullptr);

  // The shipped jv_b has no "lb" list at all, so filling has to create it, not just replace an
  // empty one.
  vintor::JsonObjectPtr filled = GameStandings::Filled(parsed(), "jv_b", {{"Bo", 4}, {"Ann", 3}});
  ASSERT_NE(filled, nullptr);
  // Writes the filled document back as the resource, so the popup reads it by the same way as a
  // shipped one.
  folders.writeResource("Quenbrook/jsons/leaderboards", vintor::WriteJson(vintor::JsonValue(filled)));
  vintor::api::LeaderboardManager::Instance()->Refresh();
  const auto all = vintor::api::LeaderboardManager::AllLeaderboards();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(GameStandings::DefinitionOf(*filled, "jv_a")->at("lb").array()->size(), 0u) << "the others stay as shipped";
  Handle<LeaderboardScript> popup = MakePopup();
  popup->ShowLeaderboard(true, "Bee", "Leaderboards");
  engine.runFrames(2, kFrame);
  // The shipped order puts jv_a first with no rows. Two rows here can come just from jv_b, which
  // shows that filling moved it to the front.
  ASSERT_EQ(popup->LeaderBoardList.size(), 2u) << "jv_b's rows, as the current leaderboard";
  EXPECT_EQ(Row(0).MainTextLabel->printedText(), "Bo");
  EXPECT_EQ(Row(0).SubTextLabel->text(), "4");
  // Ann has no rank in the standings passed in; her 2 comes from being second in the list.
  EXPECT_EQ(Row(1).IndexLabel->text(), "2");
}

TEST_F(LeaderboardViews, ThePopupsHeadersFollowShowAndCloseAndItsEventsFollowEnableAndDisable) {
  folders.writeResource("Quenbrook/jsons/leaderboards", R"({"leaderboards":[]})");
  vintor::api::LeaderboardManager::Instance()->Refresh();
  std::vector<std::string> events;
  using Actions = core::GameActionManager::LeaderboardActions;
  // The returned handles are kept because the events are static and the handlers refer to a local
  // list. They have to be removed before the test returns.
  const auto loaded = Actions::OnLeaderboardLoaded.add([&] { events.push_back("loaded"); });
  const auto closed = Actions::OnLeaderboardClosed.add([&] { events.push_back("closed"); });

  Handle<LeaderboardScript> popup = MakePopup();
  // Showing an inactive popup wakes it, which raises "loaded". An empty game name leaves the game
  // header empty.
  popup->ShowLeaderboard(true, "", "Leaderboards");
  engine.runFrames(1, kFrame);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->GameHeaderLabel->text(), "");
  EXPECT_TRUE(grid->GridItemList.empty()) << "no current leaderboard: an empty grid";

  // The popup is already active at this second call, so the headers change but no event is raised.
  popup->ShowLeaderboard(true, "Dicequest", "Weekly");
  EXPECT_EQ(popup->LeaderboardHeaderLabel->text(), "Weekly");
  EXPECT_EQ(popup->GameHeaderLabel->text(), "Dicequest");
  // Raises the click the way a tap would. Closing also puts the headers back to "Leaderboards" and
  // an empty game, so the next show does not start with old texts.
  popup->CloseButton->onClick.raise(popup->CloseButton->gameObject());
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(popup->LeaderboardHeaderLabel->text(), "Leaderboards");
  EXPECT_EQ(popup->GameHeaderLabel->text(), "");
  popup->ShowLeaderboard(true, "Dicequest", "Weekly");
  // Three shows and one close give three entries, since the show made while the popup was already
  // up adds none.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "closed", "loaded"}));
  Actions::OnLeaderboardLoaded.remove(loaded);
  Actions::OnLeaderboardClosed.remove(closed);
}

struct Contacts : QBFriendManager {
  std::vector<std::shared_ptr<core::models::QBFriend>> friends;
  // Answers within the call, so the ranking has its friends as soon as it asks and the test does
  // not wait on a request.
  void GetContactFriends(bool, ContactFriendsDone callback) override { callback(friends, false); }
};

TEST_F(LeaderboardViews, TheRankingMarksTheFirstThreeWithTrophiesTheRestWithTheirRankAndTheBannerIsYou) {
  Contacts contacts;
  for (const char* name : {"Cy", "Di", "[b]Ed", "Flo"})
    contacts.friends.push_back(core::models::QBFriend::GetContactFriend(name, "98765 43210"));
  // The manager keeps a pointer to this local object. It is cleared again once the rows have been
  // built, well before the object goes out of scope.
  QBFriendManager::SetInstance(&contacts);

  // This is the template the grid copies, so every label and child has to be attached before the
  // ranking screen wakes and fills the grid.
  Handle<RankHolderDetailList> row = makeList<RankHolderDetailList>(400, 50);
  row->mPlayerNameLabel = MakeLabel(row->gameObject(), "Name", true);
  row->mPlayerContactNumberLabel = MakeLabel(row->gameObject(), "Phone");
  row->mPlayerRankLabel = MakeLabel(row->gameObject(), "Rank");
  row->mTrophyRankLabel = MakeLabel(row->gameObject(), "TrophyRank");
  row->mTrophyIndicators = Child(row->gameObject(), "Trophy");
  row->mDecalImages = Child(row->gameObject(), "Decals");
  row->mTrophyImage = row->mTrophyIndicators->addComponent<engine::ui::Sprite>();
  row->mSelfBg = Child(row->gameObject(), "SelfBg");
  row->mFriendBg = Child(row->gameObject(), "FriendBg");
  Handle<GameObject> screen = Child(*rootObject, "Ranking");
  screen->setActive(false);  // its references are set before it wakes, as in a scene
  Handle<LeaderBoardScreen> ranking = screen->addComponent<LeaderBoardScreen>();
  ranking->mRankHoldersPoolableGrid = grid;
  screen->setActive(true);
  engine.runFrames(2, kFrame);
  QBFriendManager::SetInstance(nullptr);

  struct Expected {
    bool trophy, decals;
    const char *trophyText, *rankText;
    engine::Color tint;
  };
  // Ranks 1 to 3 show a bare number on a trophy, each with its own tint, and the first alone has
  // the decals. Rank 4 drops the trophy for the text "#4". The tints are read from the template
  // row, so changing them there needs no change here.
  const Expected rows[] = {{true, true, "1", "", row->mFirstPlaceTrophyClr},
                           {true, false, "2", "", row->mSecondPlaceTrophyClr},
                           {true, false, "3", "", row->mThridPlaceTrophyClr},
                           {false, false, "", "#4", engine::Color::white()}};
  for (int i = 0; i < 4; ++i) {
    auto& shown = static_cast<RankHolderDetailList&>(*grid->GetRowForDataIndex(i));
    // Compares what is printed with the name as stored. "[b]Ed" must come out with its brackets
    // although the label reads markup.
    EXPECT_EQ(shown.mPlayerNameLabel->printedText(), contacts.friends[size_t(i)]->displayName()) << i;
    EXPECT_EQ(shown.mPlayerContactNumberLabel->text(), "98765 43210") << i;
    EXPECT_TRUE(shown.mFriendBg->activeSelf()) << i;
    EXPECT_FALSE(shown.mSelfBg->activeSelf()) << i;
    EXPECT_EQ(shown.mTrophyIndicators->activeSelf(), rows[i].trophy) << i;
    EXPECT_EQ(shown.mPlayerRankLabel->gameObject().activeSelf(), !rows[i].trophy) << i;
    // Row 4 has its trophy hidden, so the trophy's number, tint and decals are left unchecked
    // there and the plain rank label is checked instead.
    if (rows[i].trophy) {
      EXPECT_EQ(shown.mTrophyRankLabel->text(), rows[i].trophyText) << i;
      EXPECT_EQ(shown.mTrophyImage->color(), rows[i].tint) << i;
      EXPECT_EQ(shown.mDecalImages->activeSelf(), rows[i].decals) << i;
    } else {
      EXPECT_EQ(shown.mPlayerRankLabel->text(), rows[i].rankText) << i;
    }
  }

  // The banner is a row of its own in the scene, set up when it wakes.
  Handle<GameObject> bannerObject = Child(*rootObject, "SelfBanner");
  bannerObject->setActive(false);
  Handle<RankHolderDetailList> banner = bannerObject->addComponent<RankHolderDetailList>();
  // Set before the object wakes, because the banner fills itself in at that moment and no list
  // hands it any data.
  banner->mIsSelfRankBanner = true;
  banner->mPlayerNameLabel = MakeLabel(*bannerObject, "Name");
  banner->mTrophyRankLabel = MakeLabel(*bannerObject, "TrophyRank");
  banner->mTrophyIndicators = Child(*bannerObject, "Trophy");
  banner->mSelfBg = Child(*bannerObject, "SelfBg");
  banner->mFriendBg = Child(*bannerObject, "FriendBg");
  bannerObject->setActive(true);
  // The fixture's player is called Ann, yet the banner prints "YOU": it does not show the profile
  // name.
  EXPECT_EQ(banner->mPlayerNameLabel->text(), "YOU");
  EXPECT_EQ(banner->mTrophyRankLabel->text(), "1");
  EXPECT_TRUE(banner->mSelfBg->activeSelf());
  EXPECT_FALSE(banner->mFriendBg->activeSelf());
}

// --- mini leaderboards ---

// A tab that keeps the selected-sprite shape it was given.
struct ShapeTab : screens::TextTabButton {
  // Starts as Top, a shape none of the tests expect, so a tab that was never given one stands out.
  screens::DisplayDirection shape = screens::DisplayDirection::Top;
  void SetTextTab(const std::string& text, engine::Color a, engine::Color b, engine::Color c, engine::Color d,
                  screens::DisplayDirection dir) override {
    // Notes the shape and then lets the real tab do its work, so text and colours are still set as
    // in the game.
    shape = dir;
    TextTabButton::SetTextTab(text, a, b, c, d, dir);
  }
};

// Builds the widgets by hand from a template, as a scene would hold them. Template makes the
// inactive original, Widget makes a live copy of it, and the paged and scrolling builders are
// handed the template itself to copy from.
class MiniLeaderboards : public engine::ui::testing::UiTest {
 protected:
  Handle<LeaderboardEntryView> Place(GameObject& parent, const std::string& name) {
    Handle<GameObject> object = Child(parent, name);
    Handle<LeaderboardEntryView> place = object->addComponent<LeaderboardEntryView>();
    place->m_displayNameLabel = MakeLabel(*object, "Display");
    place->m_userNameLabel = MakeLabel(*object, "User");
    place->m_posLabel = MakeLabel(*object, "Pos");
    place->m_scoreLabel = MakeLabel(*object, "Score");
    place->m_highlightSprite = Child(*object, "Highlight")->addComponent<engine::ui::Sprite>();
    place->m_profilePic = object->addComponent<ProfileDisplay>();
    return place;
  }
  // A widget template (inactive) with a header, three places and a bar of ShapeTabs.
  Handle<GameObject> Template() {
    Handle<GameObject> object = Child(*rootObject, "MiniTemplate");
    // Kept inactive so that the original does not wake and show itself; copies are switched on
    // after they are made.
    object->setActive(false);
    object->addComponent<engine::ui::Sprite>()->setSize(500, 300);
    Handle<MiniLeaderboardView> view = object->addComponent<MiniLeaderboardView>();
    view->m_headerLabel = MakeLabel(*object, "Header");
    view->m_firstPlaceView = Place(*object, "First");
    view->m_secondPlaceView = Place(*object, "Second");
    view->m_thirdPlaceView = Place(*object, "Third");
    Handle<GameObject> barObject = Child(*object, "Tabs");
    view->tabBar = barObject->addComponent<screens::TabBarView>();
    view->tabBar->TabContainer = barObject->addComponent<engine::ui::Sprite>();
    view->tabBar->TabContainer->setSize(400, 60);
    view->tabBar->TabGrid = Child(*barObject, "Grid")->addComponent<engine::ui::Grid>();
    Handle<GameObject> tab = Child(*object, "Tab");
    // The bar copies this tab for each filter, so the original stays hidden and Shapes skips any
    // button that is not active.
    tab->setActive(false);
    Handle<engine::ui::Sprite> widget = tab->addComponent<engine::ui::Sprite>();
    tab->addComponent<engine::ui::Toggle>()->group = 3;
    tab->addComponent<engine::ui::EventListener>();
    MakeLabel(*tab, "Label");
    tab->addComponent<ShapeTab>()->ParentWidget = widget;
    view->tabBar->TabButtonTemplate = tab;
    return object;
  }
  Handle<MiniLeaderboardView> Widget() {
    // The copy has its own places, labels and tab bar, so filling one widget leaves the template
    // and other widgets as they were.
    Handle<GameObject> made = engine::instantiate(*Template(), &rootObject->transform());
    made->setActive(true);
    return made->getComponent<MiniLeaderboardView>();
  }
  // Lists the shapes in button order, leaving out null and inactive buttons. The cast relies on
  // the template's tab having a ShapeTab.
  static std::vector<screens::DisplayDirection> Shapes(MiniLeaderboardView& view) {
    std::vector<screens::DisplayDirection> shapes;
    for (const auto& button : view.tabBar->GetTabBarButtonList())
      if (button && button->gameObject().activeSelf()) shapes.push_back(static_cast<ShapeTab&>(*button).shape);
    return shapes;
  }
};

TEST_F(MiniLeaderboards, ThePlaceholdersFillTheThreePlacesWithoutNamesOrHighlight) {
  Handle<MiniLeaderboardView> view = Widget();
  view->Populate({"Friends", "Global"}, "DAILY", MiniLeaderboardView::PlaceholderEntries(), [](int) {});
  EXPECT_EQ(view->m_headerLabel->text(), "DAILY");
  // The placeholder scores in order of place, so place i shows "# " followed by i + 1 and the i-th
  // score.
  const int scores[] = {50, 20, 5};
  int i = 0;
  for (LeaderboardEntryView* place : {view->m_firstPlaceView.get(), view->m_secondPlaceView.get(), view->m_thirdPlaceView.get()}) {
    EXPECT_TRUE(place->gameObject().activeSelf()) << i;
    EXPECT_EQ(place->m_posLabel->text(), "# " + std::to_string(i + 1));
    EXPECT_EQ(place->m_scoreLabel->text(), std::to_string(scores[i]));
    EXPECT_EQ(place->m_displayNameLabel->text(), "");
    EXPECT_EQ(place->m_userNameLabel->text(), "");
    EXPECT_FALSE(place->m_highlightSprite->gameObject().activeSelf()) << i;
    // The made-up names do reach the picture as its player id, while both name labels stay empty.
    EXPECT_EQ(place->m_profilePic->PlayerId(), std::vector<std::string>({"Avery", "Blake", "Casey"})[size_t(i)]);
    ++i;
  }
}

TEST_F(MiniLeaderboards, PlacesShowByTheNumberOfEntriesAndAnEntryGoesToItsOwnPositionOnly) {
  using core::models::QBLeaderboardEntry;
  using core::models::QBPlayerGame;
  // Makes an entry for a game player without any names, so a place can be told by its friendId
  // alone.
  auto entry = [](const char* player, int position, int score) {
    return QBLeaderboardEntry::GetLeaderboardEntry(QBPlayerGame::GetPlayerGame("platform", player, {}, {}), position, score);
  };
  Handle<MiniLeaderboardView> view = Widget();
  // One entry shows one place: the number of entries decides how many places are visible, not the
  // positions they hold.
  view->Populate({"Friends"}, "DAILY", {entry("p1", 1, 9)}, nullptr);
  EXPECT_TRUE(view->m_firstPlaceView->gameObject().activeSelf());
  EXPECT_FALSE(view->m_secondPlaceView->gameObject().activeSelf());
  EXPECT_FALSE(view->m_thirdPlaceView->gameObject().activeSelf());
  EXPECT_EQ(view->m_firstPlaceView->m_scoreLabel->text(), "9");

  // Fills the same widget again with three entries, so all three places are visible. Each entry
  // goes to the place of its position, not of its index: p3 comes last in the list and lands
  // third, while p4 at position 4 finds no place.
  view->Populate({"Friends"}, "DAILY", {entry("p2", 2, 8), entry("p4", 4, 1), entry("p3", 3, 7)}, nullptr);
  EXPECT_TRUE(view->m_thirdPlaceView->gameObject().activeSelf());
  EXPECT_EQ(view->m_secondPlaceView->friendId, "p2");
  EXPECT_EQ(view->m_thirdPlaceView->friendId, "p3");
  EXPECT_EQ(view->m_firstPlaceView->friendId, "p1") << "position 4 shows nowhere; place 1 keeps its last entry";
}

TEST_F(MiniLeaderboards, TabsGetTheFilterTextsAndTheirPositionShapes) {
  using D = screens::DisplayDirection;
  struct Case {
    std::vector<std::string> filters;
    std::vector<D> shapes;
  };
  // Two tabs get a left and a right end; a third gets the centre shape between them. Each case
  // uses a new widget, so tabs of the case before cannot be counted.
  for (const Case& c : {Case{{"Friends", "Global"}, {D::Left, D::Right}}, Case{{"A", "B", "C"}, {D::Left, D::Center, D::Right}}}) {
    Handle<MiniLeaderboardView> view = Widget();
    std::vector<int> selected;
    view->Populate(c.filters, "DAILY", {}, [&](int tab) { selected.push_back(tab); });
    // Gives the bar time to build and lay out its buttons before they are read.
    engine.runFor(0.3, kFrame);
    EXPECT_EQ(Shapes(*view), c.shapes) << c.filters.size();
    EXPECT_EQ(view->tabBar->SelectedIndex(), 0);
    // The last button is looked up by the number of filters, so its text matches the last filter
    // if the buttons follow the order given.
    auto& last = static_cast<ShapeTab&>(*view->tabBar->GetTabBarButtonList()[c.filters.size() - 1]);
    EXPECT_EQ(last.gameObject().getComponentInChildren<Label>()->text(), c.filters.back());
  }
}

TEST_F(MiniLeaderboards, ThePagedBuilderShowsDailyThenAllTimeWithTheRightArrow) {
  Handle<GameObject> object = Child(*rootObject, "Paged");
  object->setActive(false);
  object->addComponent<engine::ui::Sprite>()->setSize(700, 320);
  Handle<MiniLeaderBoard> builder = object->addComponent<MiniLeaderBoard>();
  builder->mMiniLeaderboardViewTemplate = Template();
  builder->mMiniLeaderBoardHolder = Child(*object, "Holder");
  builder->mNextButton = Child(*object, "Next")->addComponent<engine::ui::EventListener>();
  builder->mPreviousButton = Child(*object, "Previous")->addComponent<engine::ui::EventListener>();
  // The builder wakes with its template, holder and both arrows set, and makes its widgets in the
  // frames that follow.
  object->setActive(true);
  engine.runFrames(2, kFrame);
  ASSERT_EQ(builder->mMiniLBSceneObjects.size(), 2u);

  // Collects the headers of the visible widgets. With two pages, exactly one header at a time
  // shows that paging switches widgets on and off.
  auto shown = [&] {
    std::vector<std::string> headers;
    for (const auto& widget : builder->mMiniLBSceneObjects)
      if (widget->gameObject().activeSelf()) headers.push_back(widget->m_headerLabel->text());
    return headers;
  };
  // Gives the previous arrow first and the next arrow second, so (false, true) means the first
  // page and (true, false) the last.
  auto arrows = [&] {
    return std::pair(builder->mPreviousButton->gameObject().activeSelf(), builder->mNextButton->gameObject().activeSelf());
  };
  EXPECT_EQ(shown(), std::vector<std::string>{"DAILY"});
  EXPECT_EQ(arrows(), std::pair(false, true));
  builder->mNextButton->onClick.raise(builder->mNextButton->gameObject());
  EXPECT_EQ(shown(), std::vector<std::string>{"ALL TIME"});
  EXPECT_EQ(arrows(), std::pair(true, false));
  builder->mPreviousButton->onClick.raise(builder->mPreviousButton->gameObject());
  EXPECT_EQ(shown(), std::vector<std::string>{"DAILY"});
  EXPECT_EQ(arrows(), std::pair(false, true));

  // The builder is 700 wide and the widget keeps 70 free on each side, which leaves 560, not the
  // 500 of the template.
  engine::ui::Widget& first = *builder->mMiniLBSceneObjects[0]->gameObject().getComponent<engine::ui::Widget>();
  EXPECT_EQ(first.width(), 700 - 2 * 70) << "anchored inside the builder";
}

// A row the backend ranked names its player wherever it is not the local one; a paged builder
// given a game shows none of the made-up places while no standing has come.
TEST_F(MiniLeaderboards, ABackendRowShowsItsPlayersNamesAndAGamesBuilderNoMadeUpPlaces) {
  // Fills in a message like one the backend sends, with both names, the player's id inside the
  // per-game part and the score as the property "sc".
  auto proto = std::make_shared<api::LeaderboardEntry>();
  proto->set_position(1);
  proto->mutable_player()->set_displayname("Bo Plays");
  proto->mutable_player()->set_username("bo_plays");
  proto->mutable_player()->mutable_playerforgame()->set_playerid("p-bo");
  (*proto->mutable_properties())["sc"].set_intvalue(4);
  Handle<MiniLeaderboardView> view = Widget();
  // Here both name labels are filled, unlike the placeholders, whose names stay blank.
  view->Populate({"Friends"}, "DAILY", {std::make_shared<core::models::QBProtoLeaderboardEntry>(proto)}, nullptr);
  EXPECT_EQ(view->m_firstPlaceView->m_displayNameLabel->text(), "Bo Plays");
  EXPECT_EQ(view->m_firstPlaceView->m_userNameLabel->text(), "bo_plays");
  EXPECT_EQ(view->m_firstPlaceView->m_scoreLabel->text(), "4");
  EXPECT_EQ(view->m_firstPlaceView->friendId, "p-bo");

  Handle<GameObject> object = Child(*rootObject, "Paged");
  object->setActive(false);
  Handle<MiniLeaderBoard> builder = object->addComponent<MiniLeaderBoard>();
  builder->mMiniLeaderboardViewTemplate = Template();
  builder->mMiniLeaderBoardHolder = Child(*object, "Holder");
  // Called while the object is still inactive, so the builder knows it is for a game before it
  // makes its widgets and never fills in the placeholders.
  builder->ShowStandings("jv_twinpeek");  // no backend here: no standing ever comes
  object->setActive(true);
  engine.runFrames(2, kFrame);
  ASSERT_EQ(builder->mMiniLBSceneObjects.size(), 2u);
  // Both widgets exist, but their first place is hidden. The id is checked too, as a hidden place
  // could still hold the made-up first player.
  for (const auto& widget : builder->mMiniLBSceneObjects) {
    EXPECT_FALSE(widget->m_firstPlaceView->gameObject().activeSelf()) << widget->m_headerLabel->text();
    EXPECT_NE(widget->m_firstPlaceView->friendId, "Avery");
  }
}

TEST_F(MiniLeaderboards, TheScrollBuilderMakesSixWidgetsDailyFirst) {
  Handle<GameObject> object = Child(*rootObject, "Scroll");
  // The object is active when the component is added, so the template and holder are set after it
  // wakes. They must be in place before the first frame runs, which is when the widgets are made.
  Handle<MiniLeaderBoardScrollView> builder = object->addComponent<MiniLeaderBoardScrollView>();
  builder->mMiniLeaderboardViewTemplate = Template();
  builder->mMiniLeaderBoardHolder = Child(*object, "Holder");
  engine.runFrames(1, kFrame);
  std::vector<std::string> headers;
  for (const auto& widget : builder->mMiniLBSceneObjects) {
    EXPECT_TRUE(widget->gameObject().activeSelf());
    headers.push_back(widget->m_headerLabel->text());
  }
  // One daily widget comes first and the other five all read "ALL TIME". All six are visible
  // together, as this builder scrolls instead of paging.
  EXPECT_EQ(headers, (std::vector<std::string>{"DAILY", "ALL TIME", "ALL TIME", "ALL TIME", "ALL TIME", "ALL TIME"}));
  EXPECT_EQ(builder->mTotalLeaderBoards, 6);
}

// A recycled row that asks for another picture never shows the one it asked for before.
class LeaderboardPictures : public testing::LaunchTest {};

TEST_F(LeaderboardPictures, ARowShowsOnlyThePictureItAskedForLastSizedEightyByEighty) {
  Handle<GameObject> object = GameObject::create("Row");
  Handle<LeaderboardItemUI> row = object->addComponent<LeaderboardItemUI>();
  row->Image = GameObject::create("Picture", *object)->addComponent<engine::ui::TextureWidget>();
  const std::string first = content.host.url("/jollivo/tiles/fusecheck_s.png");
  const std::string second = content.host.url("/jollivo/tiles/missing_s.png");
  // The two requests follow each other with no frame between them, so the first is out of date
  // before its answer can be handled.
  row->SetDetails(first, "Bo", "3", "1", false);
  row->SetDetails(second, "Cy", "2", "2", false);
  // Waits until the host has been asked for the second picture, so the check below does not pass
  // merely because nothing was sent yet.
  RunUntil([&] { return content.host.requestCount("/jollivo/tiles/missing_s.png") > 0; });
  // The condition is never true, so this runs to its limit on purpose and gives late answers the
  // chance to arrive and be wrongly shown.
  RunUntil([] { return false; }, 60);
  EXPECT_FALSE(row->Image->texture()) << "the first answer was dropped and the second failed";

  // Asks for the first picture again, this time as the latest request. It shows now, so the empty
  // row above was not down to a picture that could not be loaded.
  row->SetDetails(first, "Bo", "3", "1", false);
  ASSERT_TRUE(RunUntil([&] { return row->Image->texture() != nullptr; }));
  // The row gives the picture its size, 80 by 80, once the texture has come.
  EXPECT_EQ(row->Image->width(), 80);
  EXPECT_EQ(row->Image->height(), 80);
  // The downloader keeps its entries by address outside this fixture, so both are removed to keep
  // later tests from meeting them.
  for (const std::string& url : {first, second}) vintor::FacebookPictureDownloader::RemoveDownloadForKey(url);
}

}  // namespace
}  // namespace quenbrook::home
