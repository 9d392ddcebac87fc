// The main scene's home screen on virtual time over the shipped catalogue: what its pooled
// table holds once shown, the feedback tile, and what disabling it closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/MainSceneHome.h"
#include "engine/SourceTree.h"
#include "engine/ui/testing/Driver.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/Etcetera.h"
#include "framework/LocalStorage.h"
#include "framework/ScenePool.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "sdk/android/DesktopPlatform.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/social/DeeplinkManager.h"
#include "sdk/android/ScriptedAndroid.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/HomeTileManager.h"
#include "shell/notifications/InAppNotificationHandler.h"
#include "shell/tests/ShellTest.h"
#include "ui/home/ItemTile.h"
#include "ui/home/QBGameDescPopUp.h"
#include "ui/home/QBOnlineFriendGroup_Row.h"
#include "ui/home/QBSuggestedFriendsRow.h"
#include "base/profile/PlayerProfile.h"
#include "calls/QBAgoraWrapper.h"
#include "platform/chat/QBChatManager.h"
#include "base/util/QBConstants.h"
#include "platform/social/QBFriendManager.h"
#include "social/ProfileDisplay.h"
#include "ui/lists/QBTableCell.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Handle;
using quenbrook::HomeScreenUISection;
using quenbrook::home::QBHomeScreen;
using quenbrook::lists::QBTableCellType;

// Both kinds of report go into one list, so a test can check their order against each other.
// Parameters are dropped; an opened screen is kept as "open", its type and its name, as in "open
// screen home".
struct RecordingTracker : quenbrook::GameAnalyticsEventTracker {
  std::vector<std::string> events;
  void LogEventWithBasicParameters(const std::string&, const std::string& name, const Params&) override {
    events.push_back(name);
  }
  void LogUIOpen(const std::string&, const std::string& uiType, const std::string& uiName,
                 const std::string&) override {
    events.push_back("open " + uiType + " " + uiName);
  }
};

// Friends as the test sets them; refreshes counted by game id.
struct KeptFriends : quenbrook::QBFriendManager {
  quenbrook::core::QBFriendList friends;
  std::vector<std::string> refreshed;
  void Refresh(const std::string& gameId, RefreshDone callback, bool) override {
    refreshed.push_back(gameId);
    // Answers before Refresh returns, so a test needs no extra frames for the reply. Moving the
    // callback uses it up: it can run once.
    std::move(callback).Run(false, gameId, friends);
  }
  quenbrook::core::QBFriendList JollivoFriends() override { return friends; }
};
struct KeptChats : quenbrook::QBChatManager {
  std::vector<std::shared_ptr<quenbrook::QBChatConversation>> visible;
  std::vector<std::shared_ptr<quenbrook::QBChatConversation>> VisibleConversations() override { return visible; }
};

// Counts the request instead of following the link, so the test stays on the home screen.
struct RecordingLinks : quenbrook::DeeplinkManager {
  int groupInvites = 0;
  void GoToGroupInviteCreate() override { ++groupInvites; }
};

// Much of what the home reads is process-wide: application settings, local storage, catalogues and
// the singleton managers. The constructor points these at a folder of its own and at the recording
// members below, and the destructor puts them back. The engine and the root object come from the
// base class, which is destroyed after this class's members, so the singletons must let go of
// those members in the destructor body, before they die.
class HomeScreen : public engine::ui::testing::UiTest {
 protected:
  HomeScreen() {
    // Two random numbers in the name keep test processes that run side by side out of each other's
    // folder.
    std::random_device entropy;
    folder = fs::temp_directory_path() / ("home-screen-" + std::to_string(entropy()) + std::to_string(entropy()));
    engine::ApplicationSettings settings;
    settings.dataPath = folder / "data";
    settings.cachePath = folder / "cache";
    // Data and cache are private to the test, but the resources are the shipped ones, so the row
    // counts and titles expected below change with the shipped catalogue.
    settings.resourcesPath = engine::shippedResources();
    settings.version = kAppVersion;
    // Done ahead of the resets below and of building the home, so that whatever they look up in
    // these settings is this test's.
    engine::Application::configure(settings);
    engine::Application::setScreenSize(1080, 1920);
    // The tiles' pictures are asked of a loopback port nobody listens on, never of the public host.
    quenbrook::QBConstants::Configure({.CONTENT_HOST = "https://127.0.0.1:1"});
    vintor::LocalStorage::Configure({});
    quenbrook::PlayerProfile::ClearLocalStorage(false);  // no player kept from another test
    quenbrook::testing::ForgetCatalogues();  // the shipped ones, not what another test loaded
    quenbrook::HomeTileManager::Clear();
    // Settings another test read under its own folders (the popup layer's feedback prompt reads
    // them when it wakes) are not this test's shipped ones.
    quenbrook::GameSettingsManager::Instance()->Clear();
    quenbrook::GameAnalyticsEventTracker::SetInstance(&tracker);
    vintor::Etcetera::UsePlatform(device);
    quenbrook::DeeplinkManager::SetInstance(&links);
    quenbrook::QBFriendManager::SetInstance(&friends);
    quenbrook::QBChatManager::SetInstance(&chats);
    // The line is copied into the list because a string_view does not own its text. The sink holds
    // this fixture's address, which is why the destructor has to remove it.
    engine::setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    screens = GameObject::create("Screens", *rootObject)->addComponent<quenbrook::screens::ScreenManager>();
    // Built last, with the recorders already in place, so nothing it does on waking goes to
    // another test's objects. It is not shown yet; a test calls Show() once its own data is set.
    home = addMainHome(*rootObject, *screens);
  }
  ~HomeScreen() override {
    // The pool is static, so cells made by this test would otherwise still be there for the next
    // one.
    vintor::ScenePool::ResetPool();
    quenbrook::InAppNotificationHandler::Destroy();
    engine::setLogSink(nullptr);
    quenbrook::DeeplinkManager::SetInstance(nullptr);
    quenbrook::QBFriendManager::SetInstance(nullptr);
    quenbrook::QBChatManager::SetInstance(nullptr);
    // The platform goes back to a fresh desktop one rather than to null, unlike the managers
    // around it.
    vintor::Etcetera::UsePlatform(std::make_shared<sdk::android::DesktopPlatform>());
    quenbrook::GameAnalyticsEventTracker::SetInstance(nullptr);
    quenbrook::testing::ForgetCatalogues();
    quenbrook::PlayerProfile::ClearLocalStorage(false);
    vintor::LocalStorage::Configure({});
    quenbrook::QBConstants::Configure({});
    // With an error code remove_all reports a failed delete instead of throwing it, and an
    // exception leaving a destructor would end the whole test run. A folder left behind does not
    // fail the test.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Shows Home and lets the populate routine run to its end.
  void Show() {
    screens->ShowScreen(quenbrook::ScreenType::Home, false, {}, true, false);
    // Half a second of virtual time is 30 frames of 1/60 s. The table is filled by a routine that
    // runs over frames, so checking it straight after ShowScreen would be too early.
    engine.runFor(0.5, 1.0 / 60);
  }
  // The live cells of that kind in one table section, by row.
  std::vector<quenbrook::lists::QBTableCell*> Cells(int section, QBTableCellType type) const {
    // Empty places in the table's list are skipped. The pointers are borrowed from the table, so a
    // test asks again after a change that refills it.
    std::vector<quenbrook::lists::QBTableCell*> found;
    for (const auto& cell : home->mTableView->GridItemList)
      if (cell && cell->SectionIndex == section && cell->cellType == type) found.push_back(cell.get());
    return found;
  }
  // Matches any part of a line, so the caller need not know what comes before or after the text.
  bool Logged(const std::string& text) const {
    for (const std::string& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  fs::path folder;
  RecordingTracker tracker;
  RecordingLinks links;
  KeptFriends friends;
  KeptChats chats;
  // Shared, because the platform layer is handed a pointer of its own while the tests read the
  // recorded dialogs through this one.
  std::shared_ptr<sdk::android::ScriptedAndroid> device = std::make_shared<sdk::android::ScriptedAndroid>();
  std::vector<std::string> log;
  Handle<quenbrook::screens::ScreenManager> screens;
  Handle<QBHomeScreen> home;
};

TEST_F(HomeScreen, ShowingItLogsTheOpenAndFillsTheTableFromTheTileGridItKeeps) {
  Show();
  // The whole list is compared, so any second event while the screen opens would fail here.
  EXPECT_EQ(tracker.events, std::vector<std::string>{"open screen home"});
  using S = HomeScreenUISection;
  // The place in this list is the section index used in the tests: 0 online friends, 1 party
  // games, 2 feedback, 3 suggestions, 4 games, 5 the invite banner, 6 single-device games. Once
  // the suggestions are gone, the later ones move up by one.
  const std::vector<S> order = {S::eOnlineFriend, S::ePartyGames,    S::eAppFeedBack,     S::eSuggestedFriends,
                                S::eGamesGame,    S::eWhatsAppInvite, S::eSingleDeviceGame};
  ASSERT_EQ(quenbrook::HomeTileManager::HomeScreenSectionList(), order);
  for (int i = 0; i < int(order.size()); ++i) EXPECT_EQ(home->GetUISectionFor(i), order[size_t(i)]) << i;

  // The table holds the screen's own counts, the suggestions none while none are held.
  ASSERT_EQ(home->mTableView->sections, home->RowsInEachSection());
  const std::vector<int>& rows = *home->RowsInEachSection();
  // An assertion that stops the test, because the lines after it index into the list.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1], quenbrook::home::RowCount(home->GameTileDetails().at(quenbrook::QBGameCategory::ePartyGame)));
  EXPECT_EQ(rows[2], 1);
  EXPECT_EQ(rows[3], 0);
  // 1 package and 7 mini-games are 8 tiles, which fill rows of 3, 3 and 2.
  EXPECT_EQ(rows[6], 3) << "the package and the seven mini-games, three to a row";

  struct Case {
    int section, row;
    QBHomeScreen::Template expected;
  };
  // Within a section row 0 is the header, the content runs from 1 to the row count, and the row
  // after that is the footer, hence rows[1] + 1. Section 3 gets the dummy header because it has no
  // suggestions to title. A negative section or row gives an empty template rather than a failure.
  for (const Case& c : {Case{1, 0, home->mGameTypeHdr}, Case{1, 1, home->mTwoGameTileRow},
                        Case{1, rows[1] + 1, home->mDummyFooter}, Case{2, 1, home->mAppFeedBackRow},
                        Case{3, 0, home->mDummyHeader}, Case{5, 1, home->mWhatsappInviteRow},
                        Case{6, 3, home->mTwoGameTileRow}, Case{-1, 0, {}}, Case{1, -1, {}}})
    EXPECT_EQ(home->GetTemplateForCell(c.section, c.row), c.expected) << c.section << ", " << c.row;

  // The party section as the pool filled it: the titled header, then a footer of height 2.
  std::vector<quenbrook::lists::QBTableCell*> headers = Cells(1, QBTableCellType::Header);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]->RowLabel->text(), "Party Games");
  EXPECT_EQ(headers[0]->DescLabel->text(), "Desi party games like you've never seen before");
  std::vector<quenbrook::lists::QBTableCell*> footers = Cells(1, QBTableCellType::Footer);
  ASSERT_EQ(footers.size(), 1u);
  EXPECT_EQ(footers[0]->Height(), 2);
  EXPECT_TRUE(Logged("screens: Home shown"));
}

std::shared_ptr<quenbrook::core::models::QBFriend> Friend(const std::string& id, bool online) {
  auto made = std::make_shared<quenbrook::core::models::QBFriend>();
  made->playerId(id);
  made->displayName("Friend " + id);
  made->SetIsOnline(online);
  return made;
}

TEST_F(HomeScreen, TheOnlineStripShowsOnlineFriendsThenGroupsUpToItsLimitAndItsFirstFrameRefreshesTheFriends) {
  friends.friends = std::make_shared<std::vector<quenbrook::core::QBFriendPtr>>();
  friends.friends->push_back(Friend("p-on", true));
  friends.friends->push_back(Friend("p-off", false));
  // g-0 is private, which leaves 19 groups for the places after the one online friend, more than
  // the strip takes.
  for (int i = 0; i < 20; ++i) {
    auto group = std::make_shared<quenbrook::QBChatConversation>();
    group->Id("g-" + std::to_string(i));
    group->IsPrivate(i == 0);  // a private chat is no group
    chats.visible.push_back(group);
  }
  Show();
  // One refresh in all, asked for the id "platform" and not for a single game.
  EXPECT_EQ(friends.refreshed, std::vector<std::string>{"platform"});
  std::vector<quenbrook::lists::QBTableCell*> rows = Cells(0, QBTableCellType::Row);
  ASSERT_EQ(rows.size(), 1u);
  // The table hands out cells by their base type; the cast also proves that the section's row is
  // the friends' strip.
  auto* strip = dynamic_cast<quenbrook::home::QBOnlineFriendGroup_Row*>(rows[0]);
  ASSERT_NE(strip, nullptr);
  std::vector<std::string> shown;
  // An entry carries either a friend or a chat group, so the friend is tested first and the group
  // is read only when there is none.
  for (const quenbrook::OnlineItemDisplayDetails& entry : strip->Entries())
    shown.push_back(entry.Friend ? entry.Friend->playerId() : entry.ChatGroup->Id());
  ASSERT_EQ(shown.size(), size_t(QBHomeScreen::kMaxOnlineGroupFriendCountDisplayed));
  EXPECT_EQ(shown.front(), "p-on");
  EXPECT_EQ(shown[1], "g-1");
  // The friend and g-1 to g-14 make 15 entries, so g-15 to g-19 are cut off and the offline friend
  // and the private chat take no place.
  EXPECT_EQ(shown.back(), "g-14");
  Handle<GameObject> cell = GameObject::find("Online p-on");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->getComponent<quenbrook::ProfileDisplay>()->NameLabel->text(), "Friend p-on");
}

TEST_F(HomeScreen, ShowingItSwitchesVoiceChatByTheAudioSettingForARegisteredPlayerOnly) {
  ASSERT_TRUE(quenbrook::GameSettingsManager::Settings()->EnableAudioChat()) << "the shipped settings turn it on";
  // The app's wrapper, as the wiring puts it up (with no voice engine here).
  Handle<quenbrook::QBAgoraWrapper> voice = GameObject::create("QBAgoraWrapper", *rootObject)->addComponent<quenbrook::QBAgoraWrapper>();
  Show();
  // The constructor cleared the kept player, so there is nobody registered at this point although
  // the setting is on.
  EXPECT_FALSE(voice->IsAudioChatEnabled) << "a guest-to-be has no voice";
  home->gameObject().setActive(false);
  // Written while the home is inactive, so the switch has to come from enabling it again. No frame
  // runs between that and the check, which means the voice setting is applied during the
  // activation itself.
  vintor::LocalStorage::Instance()->SetString("PlayerObjectKey",
                                              R"({"playerId":"p-me","username":"me","displayname":"Me"})");
  home->gameObject().setActive(true);
  EXPECT_TRUE(voice->IsAudioChatEnabled);
  EXPECT_TRUE(Logged("voice: chat enabled"));
}

TEST_F(HomeScreen, TheFeedbackTileLogsTheTapAndOpensTheSurveyPageInTheWebView) {
  Show();
  // Read from the settings rather than written out here, so the test follows a changed survey
  // address. The check on its start makes sure the later search is not for an empty text, which
  // would be found in any dialog.
  const std::string shipped = quenbrook::GameSettingsManager::Settings()->SurveyUrl();
  ASSERT_TRUE(shipped.starts_with("https://"));
  home->FeedbackTileClicked();
  ASSERT_FALSE(device->dialogs.empty());
  EXPECT_EQ(device->dialogs.back().find("showWebView"), 0u);
  EXPECT_NE(device->dialogs.back().find(shipped), std::string::npos);
  // The last event is checked and not the whole list, since showing the screen has already logged
  // its own.
  EXPECT_EQ(tracker.events.back(), QBHomeScreen::kFeedbackTileTap);
}

TEST_F(HomeScreen, ARowTapOnTheGroupInviteBannerLogsItAndOpensTheInviteCreationAndOtherRowsDoNothing) {
  Show();
  ASSERT_FALSE(home->mTableView->GridItemList.empty());
  // The handler needs some cell to be passed. The same one goes with each call, so the different
  // outcomes below come from the section and row.
  quenbrook::lists::QBTableCell& anyCell = *home->mTableView->GridItemList.front();
  tracker.events.clear();
  // This value is static and may be left over from an earlier tap; blanked here, the "home" found
  // below must come from this one.
  quenbrook::EventParameterMapping::ViaScreen = "";
  home->HandleRowClickedEvent(1, 1, anyCell);  // a game row: its tiles report their own taps
  home->HandleRowClickedEvent(0, 1, anyCell);
  EXPECT_TRUE(tracker.events.empty());
  home->HandleRowClickedEvent(5, 1, anyCell);
  EXPECT_EQ(tracker.events, std::vector<std::string>{QBHomeScreen::kGroupInviteTap});
  EXPECT_EQ(links.groupInvites, 1);
  EXPECT_EQ(quenbrook::EventParameterMapping::ViaScreen, "home");
  // Section 2 is the feedback tile, so a tap on its row reports the same event as the tile itself.
  home->HandleRowClickedEvent(2, 1, anyCell);
  EXPECT_EQ(tracker.events.back(), QBHomeScreen::kFeedbackTileTap);
}

TEST_F(HomeScreen, ATapOnAMiniGameTileScrolledIntoViewOpensItsDescriptionPopup) {
  Show();
  engine::ui::testing::Driver ui(engine);
  const std::string tile = std::string(quenbrook::home::GameTile::kObjectNamePrefix) + "QB-012";
  // The single-device section is below the fold: the player scrolls down to it, until the
  // tile's middle, where the tap goes, is in the screen's middle half, clear of the title and
  // tab bars (screen points count up from the bottom edge).
  const auto middleShown = [&] {
    const engine::Handle<engine::GameObject> shown = engine::GameObject::find(tile);
    // 0 means the tile has no object yet or is out of view. The loop treats that like a tile too
    // low on the screen and scrolls further down.
    if (!shown || !ui.visible(tile)) return 0;
    const float y = ui.screenPoint(*shown).y, height = static_cast<float>(engine::Application::screenHeight());
    // At a height of 1920 the middle half runs from 480 to 1440: -1 is below it, 1 above it and 2
    // inside.
    return y < height / 4 ? -1 : y > height * 3 / 4 ? 1 : 2;
  };
  // The limit of 20 drags ends the search if the tile never arrives, and the assertion after the
  // loop then reports it.
  for (int i = 0; i < 20 && middleShown() != 2; ++i) {
    // Points count upwards, so a drag of +150 pushes the content up and brings in what lies below.
    // Only a tile that has gone too high is pulled back, with -150.
    ui.drag("UI Root/Home/List", {0, middleShown() == 1 ? -150.0f : 150.0f});
    ui.release({0, 0});  // no coasting: a list on the move drops taps
    engine.runFor(1.0, 1.0 / 60);
  }
  ASSERT_EQ(middleShown(), 2);
  ui.click(tile);
  engine.runFor(0.5, 1.0 / 60);
  quenbrook::home::QBGameDescPopUp& popup = *home->mGameDescPopUp;
  ASSERT_TRUE(popup.gameObject().activeSelf()) << "the app's version meets what the game asks";
  EXPECT_TRUE(ui.visible("UI Root/Home/GameDescPopUp/PlayBtn"));
}

// Fills in the id and the name alone, the two values that the suggestion tests look at.
quenbrook::core::models::QBPlayerDescriptions Suggested(const std::string& id, const std::string& name) {
  quenbrook::core::models::QBPlayerDescriptions suggestion;
  suggestion.Player.PlayerId = id;
  suggestion.Player.DisplayName = name;
  return suggestion;
}

TEST_F(HomeScreen, SuggestionsShowUnderTheirHeaderAndDismissingThemAllDropsTheSectionWhileLaterOnesKeepTheirs) {
  using S = HomeScreenUISection;
  using quenbrook::home::QBSuggestedFriendsRow;
  Show();
  home->OnSuggestedFriendsReceived(std::vector{Suggested("p-ann", "Ann"), Suggested("p-bob", "Bob")});
  engine.runFor(0.5, 1.0 / 60);
  ASSERT_EQ(home->RowsInEachSection()->size(), 7u);
  // Both suggestions share a single row, so the count is 1 and not 2. With something to show, the
  // dummy header gives way to the titled one.
  EXPECT_EQ((*home->RowsInEachSection())[3], 1);
  EXPECT_EQ(home->GetTemplateForCell(3, 0), home->mGameTypeHdr);
  EXPECT_EQ(home->GetTemplateForCell(3, 1), home->mSuggestedFriendRow);
  std::vector<quenbrook::lists::QBTableCell*> headers = Cells(3, QBTableCellType::Header);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]->RowLabel->text(), "Suggested Friends");
  std::vector<quenbrook::lists::QBTableCell*> rows = Cells(3, QBTableCellType::Row);
  ASSERT_EQ(rows.size(), 1u);
  auto* row = dynamic_cast<QBSuggestedFriendsRow*>(rows[0]);
  ASSERT_NE(row, nullptr);
  // Compares the pointers and not the contents. Dismissing relies on this sharing: the row removes
  // the entry and the screen's list is shorter at once, before any frame has run.
  EXPECT_EQ(row->SuggestionList(), home->SuggestedFriends()) << "the screen's own list, not a copy";
  for (const char* id : {"p-ann", "p-bob"}) {
    Handle<GameObject> cell = GameObject::find(std::string(QBSuggestedFriendsRow::kCellNamePrefix) + id);
    ASSERT_TRUE(cell) << id;
    EXPECT_TRUE(cell->transform().find(QBSuggestedFriendsRow::kDismissButton)) << id;
  }
  EXPECT_EQ(GameObject::find("Suggestion p-ann")->getComponent<quenbrook::ProfileDisplay>()->NameLabel->text(), "Ann");

  // One dismissed: the entry leaves the shared list and the row refills 0.2 s later.
  row->Dismiss("p-ann");
  ASSERT_EQ(home->SuggestedFriends()->size(), 1u);
  // 0.3 s takes the clock past the 0.2 s delay, so the refill has happened by the time the objects
  // are looked up.
  engine.runFor(0.3, 1.0 / 60);
  EXPECT_FALSE(GameObject::find("Suggestion p-ann"));
  EXPECT_TRUE(GameObject::find("Suggestion p-bob"));

  // The last dismissed: the row takes its section out, and every later index shows the next
  // listed section with its own header, rows and footer.
  row->Dismiss("p-bob");
  engine.runFor(0.3, 1.0 / 60);
  // An empty list and no list are two states here: after dismissing everyone the list is still
  // held, while hiding the screen drops it, as the last check shows.
  ASSERT_TRUE(home->SuggestedFriends());
  EXPECT_TRUE(home->SuggestedFriends()->empty());
  ASSERT_EQ(home->mTableView->sections, home->RowsInEachSection());
  ASSERT_EQ(home->RowsInEachSection()->size(), 6u);
  const std::vector<S> shown = {S::eOnlineFriend, S::ePartyGames, S::eAppFeedBack, S::eGamesGame, S::eWhatsAppInvite,
                                S::eSingleDeviceGame};
  // The games section moves from 4 to 3, the invite from 5 to 4 and the single-device games from 6
  // to 5.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(home->GetUISectionFor(i), shown[size_t(i)]) << i;
  EXPECT_EQ(home->GetTemplateForCell(3, 0), home->mGameTypeHdr);
  EXPECT_EQ(home->GetTemplateForCell(3, 1), home->mTwoGameTileRow);
  EXPECT_EQ(home->GetTemplateForCell(4, 1), home->mWhatsappInviteRow);
  headers = Cells(3, QBTableCellType::Header);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]->RowLabel->text(), "Games Games");
  std::vector<quenbrook::lists::QBTableCell*> footers = Cells(5, QBTableCellType::Footer);
  ASSERT_EQ(footers.size(), 1u);
  // The last section keeps its own footer of 200 at its new index 5, where the party section's is
  // 2 high.
  EXPECT_EQ(footers[0]->Height(), 200);

  home->gameObject().setActive(false);
  EXPECT_FALSE(home->SuggestedFriends()) << "a hidden screen holds no suggestions";
}

// The decision is a static function of the sender, the player's own id and the held list, so it is
// tested without a screen.
TEST(HomeSuggestions, AFriendRequestFetchesThemAgainOnlyFromAnotherPlayerNotKnownToBeOutsideThem) {
  auto held = std::make_shared<std::vector<quenbrook::core::models::QBPlayerDescriptions>>(
      std::vector{Suggested("p-ann", "Ann")});
  struct Case {
    std::string sender;
    QBHomeScreen::Suggestions held;
    bool fetches;
  };
  // A sender among the held suggestions calls for new ones, and one known not to be among them
  // does not. With no list held nothing is known, so p-cy does fetch. An empty sender and the
  // player's own id do not fetch, even with no list.
  for (const Case& c : {Case{"p-ann", held, true}, Case{"p-cy", held, false}, Case{"p-cy", nullptr, true},
                        Case{"", nullptr, false}, Case{"p-me", nullptr, false}})
    EXPECT_EQ(QBHomeScreen::AsksForNewSuggestions(c.sender, "p-me", c.held), c.fetches)
        << c.sender << (c.held ? " held" : " none held");
}

TEST_F(HomeScreen, DisablingItClosesTheDescriptionPopupUnlessAGameIsStartingFromIt) {
  Show();
  quenbrook::home::QBGameDescPopUp& popup = *home->mGameDescPopUp;
  // With false the popup may close and goes inactive along with the home; with true it may not,
  // and stays active.
  for (bool starting : {false, true}) {
    popup.gameObject().setActive(true);
    popup.mCanClosePopup = !starting;
    home->gameObject().setActive(false);
    EXPECT_EQ(popup.gameObject().activeSelf(), starting) << "starting " << starting;
    home->gameObject().setActive(true);
    // Lets the table fill again, so the second pass starts from a home shown as fully as the
    // first.
    engine.runFor(0.5, 1.0 / 60);
  }
}

}  // namespace
}  // namespace app

