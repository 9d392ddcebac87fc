// A group's settings screen and its header in a headless stand-in of the main scene on
// virtual time: the member rows, "See All", the search mode and its note, removing and
// leaving through the alerts, and the header's rename, icon, invite link and "Add
// Participants".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChatScreenScene.h"
#include "backend/clients/models/ModelEnvironment.h"
#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBUser.h"
#include "base/profile/PlayerProfile.h"
#include "chat/QBGroupInviteLink.h"
#include "chat/lists/QBGroupIconDetails.h"
#include "chat/lists/QBGroupIconItem.h"
#include "chat/lists/SelectedFriendsForChatGroup.h"
#include "chat/settings/ChatGroupParticipantRow.h"
#include "chat/settings/QBChatGroupSettingHeader.h"
#include "chat/settings/QBChatGroupSettingScreen.h"
#include "chat/settings/QBGroupChatSettingFooter.h"
#include "engine/Collider.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextureWidget.h"
#include "framework/JsonText.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/chat/QBChatManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/QBFriendManager.h"
#include "shell/FacadeParts.h"
#include "shell/screens/ChatInputData.h"
#include "ui/lists/QBTableCells.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::chat {
namespace {

using core::models::OnlineStatus;
using core::models::QBUser;
using engine::GameObject;
using engine::Handle;
using Names = std::vector<std::string>;

// Every override runs its callback before it returns, so a test can check the outcome on the line
// after a tap without running frames. Requests are recorded in call order in asked, and a test
// that needs a fresh record clears it itself.
struct SettingsChat : QBChatManager {
  // The callback receives the shared conversation itself, not a copy, so changes made to it later
  // are visible on both sides. While group is null the fetch reports failure, which is the state
  // until Members has been called.
  void GetGroupChat(const std::string&, ChatDone callback, bool) override { std::move(callback).Run(group != nullptr, group); }
  void RemoveUserFromGroupChat(ConversationPtr, const std::string& playerId, const std::string&, Done callback) override {
    // The request is recorded whether or not it is granted, and the group's member map is left
    // untouched, so a removed member is still in the group for whoever reads it again.
    asked.push_back("remove " + playerId);
    std::move(callback).Run(removeOk);
  }
  void LeaveGroupChat(ConversationPtr, Done callback) override {
    asked.push_back("leave");
    std::move(callback).Run(true);
  }
  void UpdateGroupChatInfo(ConversationPtr, const std::string& title, const std::string& cover, const std::string&,
                           const std::string& type, Done callback) override {
    // The text is title, cover and type, as in "update Trip | Icons/a | visible"; the unnamed
    // string argument is not recorded.
    asked.push_back("update " + title + " | " + cover + " | " + type);
    // As the channel's update brings them back.
    if (group) {
      // The group takes the new values before the callback runs, so the next rename is compared
      // with what this one sent. The sequence of cases in the rename test depends on that.
      group->Title(title);
      group->DisplayUrl(cover);
    }
    std::move(callback).Run(true);
  }
  std::shared_ptr<QBChatConversation> group;
  std::vector<std::string> asked;
  bool removeOk = true;
};

// The recorded alerts, the loader among them; the last alert answered as the test says.
struct RecordingPopups : testing::RecordingPopups {
  // Loaders go into the same list as the alerts, so one shown after an alert takes its place as
  // shown.back().
  void ShowLoading(const std::string& message, bool, bool) override { shown.push_back("loading " + message); }
  void Answer(bool yes) {
    // The callback is copied out first because answering may raise another alert and so change the
    // list. The entry is not removed, and a null callback is skipped; at least one answer must
    // have been recorded before this is called.
    Callback answer = answers.back();
    if (answer) answer(yes);
  }
};

// A fetch here is counted and fails at once with no list, so the friends a test sees are exactly
// those it puts in list. The list starts as null, which stands for friends not loaded yet.
struct Friends : QBFriendManager {
  core::QBFriendList JollivoFriends() override { return list; }
  void Refresh(const std::string& gameId, RefreshDone callback, bool) override {
    ++refreshes;
    std::move(callback).Run(false, gameId, nullptr);
  }
  core::QBFriendList list;
  int refreshes = 0;
};

// The local player "me" in a stand-in main scene: the screens the settings lead to, the
// popup layer, and the chat, friends and player model the screen reads.
class SettingsScene : public testing::ChatScreenScene {
 protected:
  SettingsScene() {
    engine::Application::setScreenSize(720, 1280);
    // The profile is process-wide, so whatever an earlier test left is dropped before the id is
    // set. LocalPlayerId reads the profile at each call and does not capture the id.
    PlayerProfile::ResetForTests();
    PlayerProfile::SetId("me");
    models.LocalPlayerId = [] { return PlayerProfile::Id(); };
    // The environment and the two managers below are members of this fixture installed as globals
    // by address, so the destructor has to take them out again.
    core::models::setModelEnvironment(&models);
    QBChatManager::SetInstance(&chat);
    QBFriendManager::SetInstance(&friends);
    popups = GameObject::create("Popups", *rootObject)->addComponent<RecordingPopups>();
    screens = GameObject::create("Screens", *rootObject)->addComponent<screens::ScreenManager>();
    for (ScreenType type : {ScreenType::Conversation, ScreenType::ConversationList, ScreenType::GroupParticipantSelectionScreen}) {
      Handle<GameObject> object = GameObject::create(ScreenTypeName(type), *rootObject);
      object->setActive(false);
      Handle<screens::AbstractGameScreen> screen = object->addComponent<screens::AbstractGameScreen>();
      screen->Screen = type;
      screens->AddScreen(screen);
    }
    group->Id("g1");
    group->Title("Picnic");
  }
  ~SettingsScene() override {
    // The destructor's body runs before the members are destroyed, so the globals are cleared
    // while chat, friends and models still exist.
    QBFriendManager::SetInstance(nullptr);
    QBChatManager::SetInstance(nullptr);
    core::models::setModelEnvironment(nullptr);
    PlayerProfile::ResetForTests();
  }
  // The group's members: "me" and then members m1 ... (n − 1 of them), named by letters.
  void Members(int count, const std::string& creator = "me") {
    QBChatConversation::MemberMap members;
    for (int i = 0; i < count; ++i) {
      // The local player takes index 0, so the letters begin at B: m1 is "Bname" and m2 is
      // "Cname". A count of 0 gives an empty map, and the letters last up to 26 members, where m25
      // is "Zname".
      const std::string id = i == 0 ? "me" : "m" + std::to_string(i);
      members[id] = QBUser::GetUser(id, i == 0 ? "Me" : std::string(1, char('A' + i)) + "name", "", 0, OnlineStatus::Online);
    }
    group->Members(members);
    group->CreatorId(creator);
    // This also puts the fixture's own group back in place if a test has swapped another
    // conversation into the chat.
    chat.group = group;
  }
  void Run(double seconds) { engine.runFor(seconds, 1.0 / 60); }
  // Frames until the condition holds, ten seconds at the most.
  bool RunUntil(const std::function<bool()>& holds) {
    // The condition is tested before the first frame, so one that already holds costs no time. It
    // is evaluated once more after the loop, so it must be free of side effects.
    for (int frame = 0; frame < 600 && !holds(); ++frame) Run(1.0 / 60);
    return holds();
  }
  ScreenType Current() const { return screens->CurrentScreenType(); }

  core::models::ModelEnvironment models;
  SettingsChat chat;
  Friends friends;
  Handle<RecordingPopups> popups;
  Handle<screens::ScreenManager> screens;
  std::shared_ptr<QBChatConversation> group = std::make_shared<QBChatConversation>();
};

// --- the screen ---

class GroupSettings : public SettingsScene {
 protected:
  GroupSettings() {
    makeView(1000);
    Handle<lists::QBTableCell> headerCell = makeTemplate<lists::QBTableCell>("Header", 100);
    headerCell->cellType = lists::QBTableCellType::Header;
    headerCell->gameObject().addComponent<QBChatGroupSettingHeader>();
    Handle<ChatGroupParticipantRow> rowCell = makeTemplate<ChatGroupParticipantRow>("Row", 50);
    rowCell->cellType = lists::QBTableCellType::Row;
    rowCell->RowLabel = GameObject::create("Name", rowCell->gameObject())->addComponent<engine::ui::Label>();
    rowCell->mAddAsFriendBtn = GameObject::create("AddFriend", rowCell->gameObject());
    // Tap raises the click through this listener, so each button that a test presses is given one
    // here.
    rowCell->mAddAsFriendBtn->addComponent<engine::ui::EventListener>();
    rowCell->mRemoveParticipantBtn = GameObject::create("Remove", rowCell->gameObject());
    rowCell->mRemoveParticipantBtn->addComponent<engine::ui::EventListener>();
    Handle<lists::QBTableFooter> footerCell = makeTemplate<lists::QBTableFooter>("Footer", 50);
    footerCell->cellType = lists::QBTableCellType::Footer;
    footerCell->RowLabel = GameObject::create("SeeAll", footerCell->gameObject())->addComponent<engine::ui::Label>();
    Handle<QBGroupChatSettingFooter> footer = footerCell->gameObject().addComponent<QBGroupChatSettingFooter>();
    // The footer object carries two components: the table cell with the "See All" label, and the
    // settings footer, which refers to that cell and owns the holder of the exit and report
    // actions.
    footer->mSeeAllFooter = footerCell;
    footer->mNegativeOptionsHolder = GameObject::create("Actions", footerCell->gameObject());
    table = GameObject::create("Table", *rootObject)->addComponent<lists::QBTableView>();
    table->ScrollView = scrollView;
    table->GridItemsParent = engine::handleOf(panel->gameObject());
    table->SetTableViewTemplates(engine::handleOf(headerCell->gameObject()), engine::handleOf(rowCell->gameObject()),
                                 engine::handleOf(footerCell->gameObject()));

    Handle<GameObject> object = GameObject::create("ChatGroupSetting", *rootObject);
    // The screen stays off until its table and note are wired; ShowScreen in Open is what turns it
    // on.
    object->setActive(false);
    screen = object->addComponent<QBChatGroupSettingScreen>();
    screen->mTableView = table;
    screen->mNoResultFoundBg = GameObject::create("NoResults", *object);
    // The label is a child of the note's background, so hiding the background hides the text too,
    // and NoteShown needs to look at the background alone.
    screen->mNoResultFoundLabel = GameObject::create("Label", *screen->mNoResultFoundBg)->addComponent<engine::ui::Label>();
    screens->AddScreen(screen);
  }
  // Members has to be called first: it gives the group its people and makes the chat able to
  // answer the fetch.
  void Open() {
    auto input = std::make_shared<ChatInputData>();
    input->Conversation = group;
    screens->ShowScreen(ScreenType::ChatGroupSettingScreen, input);
    // The two delays add up to 0.3 s, which leaves 0.1 s to spare. If either delay grows, the rows
    // may be missing when the test looks.
    Run(0.4);  // the table at 0.1 s, the members 0.2 s later
  }
  // The names of the member rows in table order.
  Names Shown() const {
    Names names;
    // The list can hold empty places, headers, footers and switched-off cells. The cast yields
    // null for an empty place or another cell type, and the active check drops the rest.
    for (const lists::QBTableView::Cell& cell : table->GridItemList)
      if (auto* row = dynamic_cast<ChatGroupParticipantRow*>(cell.get()); row && row->gameObject().activeSelf())
        names.push_back(row->Participant()->displayName());
    return names;
  }
  // Only activeSelf is checked here, so a cell hidden by a zero scale is still found; the search
  // test relies on that for the group header.
  lists::QBTableCell* Cell(lists::QBTableCellType type) const {
    for (const lists::QBTableView::Cell& cell : table->GridItemList)
      if (cell && cell->cellType == type && cell->gameObject().activeSelf()) return cell.get();
    return nullptr;
  }
  std::string FooterText() const {
    lists::QBTableCell* footer = Cell(lists::QBTableCellType::Footer);
    // The two kinds of nothing are kept apart: an empty string means that a footer stands there
    // with a blank label, "(no footer)" that the table has no active footer cell.
    return footer ? footer->RowLabel->text() : "(no footer)";
  }
  ChatGroupParticipantRow& RowOf(const std::string& name) const {
    for (const lists::QBTableView::Cell& cell : table->GridItemList)
      if (auto* row = dynamic_cast<ChatGroupParticipantRow*>(cell.get());
          row && row->gameObject().activeSelf() && row->Participant()->displayName() == name)
        return *row;
    // Throwing ends the test with the missing name in the report, where a null would have to be
    // checked at each use. Of two members with the same name, the first row is returned.
    throw std::runtime_error("no row of " + name);
  }
  // The click is raised directly, with no test of whether the button is visible, so a test that
  // cares about visibility must check activeSelf as well.
  static void Tap(const Handle<GameObject>& button) { engine::ui::EventListener::get(*button).onClick.raise(*button); }
  bool NoteShown() const { return screen->mNoResultFoundBg->activeSelf(); }

  Handle<lists::QBTableView> table;
  Handle<QBChatGroupSettingScreen> screen;
};

TEST_F(GroupSettings, FiveMembersAllShowSixShowFiveAndSeeAllWhichShowsTheSixthAndGoes) {
  struct Case {
    int members;
    size_t rows;
    const char* footer;
  };
  // Five and six members stand on either side of the limit of five rows. One member checks that a
  // short list gets a blank footer too.
  for (const Case& c : {Case{5, 5, ""}, Case{6, 5, "See All"}, Case{1, 1, ""}}) {
    SCOPED_TRACE(c.members);
    Members(c.members);
    Open();
    EXPECT_EQ(Shown().size(), c.rows);
    EXPECT_EQ(Shown().front(), "Me") << "the creator first";
    EXPECT_EQ(FooterText(), c.footer);
    // Leaving for another screen lets the next Open show the settings afresh, as a player coming
    // back would.
    screens->ShowScreen(ScreenType::Conversation, std::make_shared<ChatInputData>());
  }
  Members(6);
  Open();
  // The index counts cells in the section: the header is 0, the five shown rows are 1 to 5, and
  // the footer is 6.
  screen->OnFooterClick(0, 6);
  EXPECT_EQ(Shown().size(), 6u);
  EXPECT_EQ(FooterText(), "");
}

TEST_F(GroupSettings, AnEmptyMemberMapLeavesTheGroupHeaderAlone) {
  Members(0);
  Open();
  EXPECT_TRUE(Shown().empty());
  EXPECT_NE(Cell(lists::QBTableCellType::Header), nullptr);
  EXPECT_EQ(Cell(lists::QBTableCellType::Footer), nullptr) << "the table gives an empty section no footer";
}

TEST_F(GroupSettings, APlusSearchFindsTheMemberRemovingTheLastResultShowsTheNoteAndClosingRestoresFiveWithSeeAll) {
  Members(6);
  // The two names tell the matching rules apart: m1 matches by display name, while m2 matches
  // through "Abby" yet is still listed under its display name, "Cname".
  group->Member("m1")->displayName("Abel");
  group->Member("m2")->ContactName("Abby");
  Open();
  screen->OnFooterClick(0, 6);
  screen->OnSearchBarEnabled(true);
  Run(0.3);
  EXPECT_EQ(Shown().size(), 6u) << "search mode shows everyone";
  // The header is flattened to zero height and stays active, which is why Cell still returns it.
  EXPECT_EQ(Cell(lists::QBTableCellType::Header)->transform().localScale().y, 0) << "the group header is hidden";
  // With all six rows shown, the footer has moved on to index 7, after the header at 0 and the
  // rows at 1 to 6.
  EXPECT_FALSE(screen->mTableView->GetTableCellFor(0, 7)->getComponent<QBGroupChatSettingFooter>()->mNegativeOptionsHolder->activeSelf())
      << "no exit or report while searching";

  screen->OnSearchForGroupParticipant("+ab");
  EXPECT_EQ(Shown(), (Names{"Abel", "Cname"})) << "the display name or the phone-book name";
  // One more letter separates the two: "abe" begins Abel but is not in Abby. The leading plus sign
  // does not prevent the match, and the note further down quotes the query with it.
  screen->OnSearchForGroupParticipant("+abe");
  ASSERT_EQ(Shown(), Names{"Abel"});
  EXPECT_FALSE(NoteShown());
  Tap(RowOf("Abel").mRemoveParticipantBtn);
  EXPECT_EQ(popups->shown.back(), "Abel / Are you sure you want to remove this participant {Yes, No}");
  popups->Answer(true);
  EXPECT_EQ(chat.asked, Names{"remove m1"});
  // The search stays in force after the removal, so losing its single match leaves an empty
  // result, and the note appears without a new query.
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(NoteShown());
  EXPECT_EQ(screen->mNoResultFoundLabel->text(), "No results found for '+abe'");

  screen->ShowGroupChatConversationScreen();  // back, in search mode, only leaves it
  EXPECT_EQ(Current(), ScreenType::ChatGroupSettingScreen);
  EXPECT_FALSE(screen->isSearchOptionEnabled);
  Run(0.3);
  EXPECT_EQ(Shown().size(), 5u);
  EXPECT_EQ(FooterText(), "See All") << "the See All mark is cleared";
  screen->ShowGroupChatConversationScreen();
  EXPECT_EQ(Current(), ScreenType::Conversation);
}

TEST_F(GroupSettings, ARemovalTheServiceRefusesKeepsTheRowAndShowsTheGenericAlert) {
  Members(3);
  chat.removeOk = false;
  Open();
  Tap(RowOf("Bname").mRemoveParticipantBtn);
  popups->Answer(false);
  EXPECT_TRUE(chat.asked.empty()) << "\"No\" removes nobody";
  // The question has to be asked again, since the first answer closed it without a request.
  Tap(RowOf("Bname").mRemoveParticipantBtn);
  popups->Answer(true);
  EXPECT_EQ(chat.asked, Names{"remove m1"});
  EXPECT_EQ(popups->shown.back(), "Alert / Some problem has occurred. Please try again later. {Ok}");
  EXPECT_EQ(Shown(), (Names{"Me", "Bname", "Cname"}));
}

TEST_F(GroupSettings, TheCreatorSeesRemoveOnEveryOtherRowAndAnyoneElseNone) {
  for (const char* creator : {"me", "m1"}) {
    SCOPED_TRACE(creator);
    Members(3, creator);
    Open();
    // The list includes the player's own row, so this also checks that a creator is not offered
    // their own removal.
    for (const std::string& name : Shown())
      EXPECT_EQ(RowOf(name).mRemoveParticipantBtn->activeSelf(), std::string(creator) == "me" && name != "Me") << name;
    screens->ShowScreen(ScreenType::Conversation, std::make_shared<ChatInputData>());
  }
}

TEST_F(GroupSettings, ABlockedMemberIsOfferedTheUnblockQuestionAndHasNoAddFriendButtonOnceItIsAnswered) {
  ShellFacade facade;
  Members(3);
  // The block is placed before the screen opens, so the rows are built with it already in force.
  facade->AddToBlockList(group->Member("m1"));
  Open();
  // The row is held by reference through both answers, which works as long as the table keeps this
  // cell for the same member.
  ChatGroupParticipantRow& blocked = RowOf("Bname");
  ASSERT_TRUE(blocked.mAddAsFriendBtn->activeSelf());
  Tap(blocked.mAddAsFriendBtn);
  EXPECT_EQ(popups->shown.back(), "Alert / Unblock this user to add as friend? {Yes, No}");
  popups->Answer(false);
  EXPECT_TRUE(blocked.mAddAsFriendBtn->activeSelf()) << "\"No\" only closes the question";
  Tap(blocked.mAddAsFriendBtn);
  popups->Answer(true);
  // With no backend here the unblock fails: the button goes whatever the answer.
  ASSERT_TRUE(RunUntil([&] { return !blocked.mAddAsFriendBtn->activeSelf(); }));
  Tap(RowOf("Cname").mAddAsFriendBtn);
  EXPECT_EQ(popups->shown.back(), "Add Friend / Do you want add Cname as a friend? {Yes, No}") << "not blocked: the request";
}

TEST_F(GroupSettings, AnOnlineStateChangeReachesTheShownMember) {
  Members(2);
  Open();
  // Members made everyone online, so Offline is a real change. No frame runs before the check: the
  // event must reach the member while it is being raised.
  core::QBEventManager::Instance().OnUpdateOnlineState.raise("m1", OnlineStatus::Offline, 0);
  EXPECT_EQ(RowOf("Bname").Participant()->CurrOnlineStatus(), OnlineStatus::Offline);
}

TEST_F(GroupSettings, AMemberAddedToThisGroupFetchesItAgainAndShowsTheNewMember) {
  Members(2);
  Open();
  // The new conversation has the same id but is a separate object, so the last check can tell a
  // fetched group from the old one edited in place.
  auto bigger = std::make_shared<QBChatConversation>();
  bigger->Id("g1");
  bigger->CreatorId("me");
  QBChatConversation::MemberMap members = group->Members();
  members["m9"] = QBUser::GetUser("m9", "Zed", "", 0, OnlineStatus::Online);
  bigger->Members(members);
  chat.group = bigger;
  // The chat already holds the bigger group here, so a fetch made for the wrong group id would
  // show Zed and fail the next check.
  core::QBEventManager::Instance().OnUserAddedToGroup.raise("other", "m9");
  EXPECT_EQ(Shown().size(), 2u) << "another group's news changes nothing";
  core::QBEventManager::Instance().OnUserAddedToGroup.raise("g1", "m9");
  EXPECT_EQ(Shown(), (Names{"Me", "Bname", "Zed"}));
  EXPECT_EQ(screen->Group(), bigger);
}

TEST_F(GroupSettings, ExitingAfterYesLeavesTheGroupForTheConversationList) {
  Members(2);
  Open();
  screen->OnExitGroupBtnClicked();
  EXPECT_EQ(popups->shown.back(), "Exit Group / Do you want to exit this group {Yes, No}");
  popups->Answer(true);
  EXPECT_EQ(chat.asked, Names{"leave"});
  EXPECT_EQ(Current(), ScreenType::ConversationList);
}

// --- the header ---

struct HeardShares : GameAnalyticsEventTracker {
  void LogEventWithBasicParameters(const std::string&, const std::string& event, const Params& parameters) override {
    // An event without parameters is recorded with an empty value; one that has them must contain
    // "how", or at() throws.
    events.push_back(event + " " + (parameters ? vintor::ValueText(parameters->at("how")) : ""));
  }
  void LogPlatformAction(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string& channel, const std::string&, int, const Params&) override {
    events.push_back("action " + channel);
  }
  std::vector<std::string> events;
};

// The header on its own with the parts the screen's header cell gives it, over a catalogue of
// two icons whose pictures are in the scene's resources: id 5 ("Icons/a") and id 0 ("Icons/b").
class GroupHeader : public SettingsScene {
 protected:
  GroupHeader() {
    UseIconResources();
    IconCatalogue(R"({"grp_icn_detail": [{"id": 5, "icn_path": "Icons/a"}, {"id": 0, "icn_path": "Icons/b"}]})");
    // The icon details are a singleton that may have been loaded by an earlier test. Dropping it
    // after the catalogue is replaced makes the next use read these two icons.
    QBGroupIconDetails::DestroyInstance();
    GameAnalyticsEventTracker::SetInstance(&analytics);

    object = GameObject::create("Header", *rootObject);
    // The header stays off while its parts are attached; SetUp turns it on.
    object->setActive(false);
    header = object->addComponent<QBChatGroupSettingHeader>();
    header->mGroupIconAdminView = GameObject::create("Admin", *object);
    header->mGroupIconNonAdminView = GameObject::create("Member", *object);
    Handle<QBGroupIconItem> icon = makeList<QBGroupIconItem>(600, 200, lists::Movement::Horizontal, object.get());
    icon->mGroupIconTexture = GameObject::create("Picture", icon->gameObject())->addComponent<engine::ui::TextureWidget>();
    header->mGroupIconsScroll = grid;
    header->mGroupIconsCentre = scrollView->gameObject().addComponent<engine::ui::CenterOnChild>();
    Handle<GameObject> name = GameObject::create("Name", *object);
    name->addComponent<engine::BoxCollider>();
    header->mGroupNameInputField = name->addComponent<engine::ui::InputField>();
    header->mGroupNameLabel = GameObject::create("NameLabel", *object)->addComponent<engine::ui::Label>();
    header->mGroupInviteLinkText = GameObject::create("Link", *object)->addComponent<engine::ui::Label>();
    header->mPreferencesHolder = GameObject::create("Preferences", *object);
    header->mGroupInviteHolder = GameObject::create("Invite", *object);
    header->mCopyGroupInviteBtn = GameObject::create("Copy", *object);
    header->mCopyGroupInviteBtn->addComponent<engine::ui::EventListener>();
    header->mWhatsAppGroupInviteBtn = GameObject::create("WhatsApp", *object);
    header->mWhatsAppGroupInviteBtn->addComponent<engine::ui::EventListener>();
    // The local player is the creator by default, so tests start in the editing view unless they
    // call Members again with another creator.
    Members(2);
  }
  ~GroupHeader() override {
    GameAnalyticsEventTracker::SetInstance(nullptr);
    QBGroupIconDetails::DestroyInstance();
  }
  // This takes a cover and is separate from the test framework's SetUp without arguments, which
  // still runs by itself. It can be called repeatedly, and tests switch the object off between
  // calls.
  void SetUp(const std::string& cover) {
    group->DisplayUrl(cover);
    object->setActive(true);
    header->SetUpHeader(group, nullptr, nullptr);
    Run(0.5);  // the pictures, then the centring 0.2 s after set-up
  }
  std::string Centred() const {
    engine::GameObject* centred = header->mGroupIconsCentre->centeredObject();
    auto item = centred ? centred->getComponent<QBGroupIconItem>() : nullptr;
    // "none" covers three cases: nothing is centred, the centred object is not an icon item, or
    // the item has no details yet.
    return item && item->GetCurrentGroupIconDetails() ? item->GetCurrentGroupIconDetails()->IconPath : "none";
  }
  // The index is the row in the picker, not the icon's id: 0 is "Icons/a" with id 5, and 1 is
  // "Icons/b" with id 0.
  void Centre(int index) { header->mGroupIconsCentre->centerOn(header->mGroupIconsScroll->GetRow(index)->gameObject()); }
  // A part can be hidden by switching it off or by scaling it to zero height, so both are checked.
  static bool Shown(const Handle<GameObject>& part) { return part->activeSelf() && part->transform().localScale().y > 0; }

  HeardShares analytics;
  Handle<GameObject> object;
  Handle<QBChatGroupSettingHeader> header;
};

TEST_F(GroupHeader, TheCreatorEditsOnThePickerCentredOnTheCoversIconOthersSeeTheCoverAndTheNameOnly) {
  struct Case {
    std::string cover, centred;
  };
  // A cover that names no icon counts as id 0.
  for (const Case& c : {Case{"Icons/b", "Icons/b"}, Case{"Elsewhere/x", "Icons/b"}, Case{"Icons/a", "Icons/a"}}) {
    SCOPED_TRACE(c.cover);
    SetUp(c.cover);
    // The fallback icon is the second in the picker, so "Elsewhere/x" landing on "Icons/b" shows a
    // choice by id and not simply the first picture.
    EXPECT_EQ(Centred(), c.centred);
    object->setActive(false);
  }
  SetUp("Icons/a");
  EXPECT_TRUE(header->mGroupIconAdminView->activeSelf());
  EXPECT_FALSE(header->mGroupIconNonAdminView->activeSelf());
  EXPECT_EQ(header->mGroupNameInputField->value(), "Picnic");
  EXPECT_FALSE(header->IsNameTappable()) << "until the edit button";
  header->OnEditTapped();
  EXPECT_TRUE(header->IsNameTappable());
  EXPECT_TRUE(Shown(header->mPreferencesHolder));
  EXPECT_TRUE(Shown(header->mGroupInviteHolder));
  EXPECT_EQ(header->mGroupInviteLinkText->text(), "Loading...");
  object->setActive(false);

  Members(2, "m1");
  SetUp("Icons/a");
  EXPECT_FALSE(header->mGroupIconAdminView->activeSelf());
  EXPECT_TRUE(header->mGroupIconNonAdminView->activeSelf());
  EXPECT_EQ(header->mGroupNameLabel->text(), "Picnic");
  EXPECT_FALSE(Shown(header->mPreferencesHolder));
  EXPECT_FALSE(Shown(header->mGroupInviteHolder));
}

TEST_F(GroupHeader, ARenameSendsOnlyAChangeKeepsTheOldNameWhenEmptyAndIsSentWhenTheHeaderGoesUnsubmitted) {
  SetUp("Icons/a");
  struct Case {
    std::string typed;
    int centred;
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases = {
      {"Picnic", 0, {}},                                        // the same name and icon
      {"", 1, {"update Picnic | Icons/b | visible"}},           // empty keeps the name; the icon alone changed
      {"", 0, {"update Picnic | Icons/a | visible"}},           // and back
      {"[b]Trip[/b]", 0, {"update Trip | Icons/a | visible"}},  // the name loses its tags
  };
  // The cases build on one another, because the chat writes each update back to the group. The
  // second leaves "Icons/b" as the cover, so the third, back on the first icon, is a change again;
  // reordering them changes what is sent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    chat.asked.clear();
    Centre(c.centred);
    // The picker needs time to settle on the new icon before the name is submitted, since the
    // submit sends the icon along with the name.
    Run(0.5);
    header->mGroupNameInputField->setValue(c.typed);
    header->mGroupNameInputField->submit();
    EXPECT_EQ(chat.asked, c.sent);
  }
  chat.asked.clear();
  header->mGroupNameInputField->setValue("Beach");
  // Nothing was submitted, so switching the header off is the sole trigger here. The group is
  // called "Trip" by now, which makes "Beach" a change.
  object->setActive(false);
  EXPECT_EQ(chat.asked, std::vector<std::string>{"update Beach | Icons/a | visible"}) << "leaving sends the edit";

  for (const bool privateChat : {false, true}) {
    chat.asked.clear();
    // Each pass breaks one condition only: first a group chat created by m1, then a private chat
    // created by the local player. Either one alone must be enough to stop the rename.
    Members(2, privateChat ? "me" : "m1");
    group->IsPrivate(privateChat);
    SetUp("Icons/a");
    header->mGroupNameInputField->setValue("Elsewhere");
    object->setActive(false);
    EXPECT_TRUE(chat.asked.empty()) << (privateChat ? "a one-to-one chat has no name to change" : "only the creator renames");
  }
}

TEST_F(GroupHeader, CopyAndWhatsAppDoNothingWithoutALinkAndLogTheirShareWithOne) {
  SetUp("Icons/a");
  const auto tapBoth = [&] {
    // Copy is tapped before WhatsApp, and the expected list below follows that order, with two
    // records for each tap: the event, then the platform action.
    for (const Handle<GameObject>& button : {header->mCopyGroupInviteBtn, header->mWhatsAppGroupInviteBtn})
      engine::ui::EventListener::get(*button).onClick.raise(*button);
  };
  tapBoth();
  EXPECT_TRUE(analytics.events.empty());
  // The link is stored on the group as well as announced by the event, so both sources agree by
  // the time the label and the buttons are checked.
  group->GroupInviteLink = "https://link.example/abc";
  QBGroupInviteLink::Instance().OnGroupInviteLinkFetched.raise("https://link.example/abc");
  EXPECT_EQ(header->mGroupInviteLinkText->text(), "https://link.example/abc");
  tapBoth();
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"WA_Group_Link_Shared copy", "action copy",
                                                        "WA_Group_Link_Shared whatsapp", "action whatsapp"}));
}

TEST_F(GroupHeader, AddParticipantsOffersTheFriendsWhoAreNotMembersAndAnEmptyPickerWhileTheListIsFetched) {
  SetUp("Icons/a");
  const auto friendNamed = [](const std::string& id) {
    auto made = std::make_shared<core::models::QBFriend>();
    made->playerId(id);
    return made;
  };
  const auto offered = [&] {
    // Each call clicks the row again, even with the picker already current, and reads the input of
    // that latest showing.
    header->OnPreferencesRowClicked(0);
    EXPECT_EQ(Current(), ScreenType::GroupParticipantSelectionScreen);
    auto input = std::dynamic_pointer_cast<SelectedFriendsForChatGroup>(screens->CurrentScreenData());
    EXPECT_EQ(input->Conversation, group);
    Names ids;
    for (const auto& f : input->SelectedFriends) ids.push_back(f->playerId());
    return ids;
  };
  EXPECT_TRUE(offered().empty());
  EXPECT_EQ(friends.refreshes, 1) << "no friends yet: the list is fetched";
  // The group consists of "me" and m1, so this list is loaded but has nobody left to offer. The
  // result is as empty as before, yet it must not cause a second fetch.
  friends.list = std::make_shared<std::vector<core::QBFriendPtr>>(std::vector<core::QBFriendPtr>{friendNamed("m1")});
  EXPECT_TRUE(offered().empty()) << "every friend is a member";
  friends.list->push_back(friendNamed("z9"));
  EXPECT_EQ(offered(), Names{"z9"});
  EXPECT_EQ(friends.refreshes, 1);
}

}  // namespace
}  // namespace quenbrook::chat
