// Group creation in a headless stand-in of the main scene on virtual time: the icon catalogue
// read from its document, the participant picker's ticks, strip and buttons, and the naming
// screen's name, icon and creation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChatScreenScene.h"
#include "backend/clients/models/QBFriend.h"
#include "chat/lists/FriendRowSelectView.h"
#include "chat/lists/QBChatGroupFriendSelectScreen.h"
#include "chat/lists/QBGroupIconDetails.h"
#include "chat/lists/QBGroupIconItem.h"
#include "chat/lists/QBNewChatGroupCreateScreen.h"
#include "chat/lists/SelectedFriendsForChatGroup.h"
#include "chat/lists/SelectedPlayerDisplay.h"
#include "engine/Resources.h"
#include "platform/chat/QBChatManager.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/social/QBFriendManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/screens/ChatInputData.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::chat {
namespace {

using core::models::OnlineStatus;
using core::models::QBFriend;
using engine::GameObject;
using engine::Handle;
namespace fs = std::filesystem;

// The user name is the display name plus "_u", so a search can match one without the other:
// Friend("p050", "F050") gets "F050_u". Friends are offline unless a test says otherwise.
std::shared_ptr<QBFriend> Friend(const std::string& id, const std::string& name,
                                 OnlineStatus status = OnlineStatus::Offline) {
  auto made = std::make_shared<QBFriend>();
  made->playerId(id);
  made->displayName(name);
  made->userName(name + "_u");
  made->SetOnlineStatus(status);
  return made;
}

struct Friends : QBFriendManager {
  core::QBFriendList GetJollivoFriendsSortedByOnline_DisplayName() override { return list; }
  // Scans by id alone and ignores the first argument; an unknown id answers null.
  std::shared_ptr<QBFriend> GetFriendDetails(const std::string&, const std::string& id) override {
    // The conditional yields a temporary vector, a copy of the list or an empty one when the list
    // is null, and the range-for keeps it alive for the loop. The returned shared pointer keeps
    // the friend alive after the copy is gone.
    for (const auto& f : list ? *list : std::vector<core::QBFriendPtr>{})
      if (f->playerId() == id) return f;
    return nullptr;
  }
  // Starts as an empty vector, not null, so a test can push friends straight away.
  core::QBFriendList list = std::make_shared<std::vector<core::QBFriendPtr>>();
};

struct Chats : QBChatManager {
  bool IsConnected() override { return connected; }
  // Answers inside the call, before it returns, so a test can check the outcome right after the
  // click without running frames. The request is recorded before the outcome is chosen, so failed
  // creations are counted too.
  void CreateGroupChat(const std::string& name, const std::string&, const std::string& cover,
                       const std::vector<std::string>& ids, const std::string&, const std::string&,
                       ChatDone callback) override {
    asked.push_back(name + " | " + cover + " |");
    // Each id brings its own leading space, giving for example "Picnic | Icons/b | p2 p3 p1", with
    // the ids in the order the screen passed them.
    for (const std::string& id : ids) asked.back() += " " + id;
    if (!succeed) return std::move(callback).Run(false, nullptr);
    auto group = std::make_shared<QBChatConversation>();
    group->Id("group-1");
    std::move(callback).Run(true, group);
  }
  std::vector<std::string> asked;
  // The two flags are independent: connected only answers IsConnected and does not make a creation
  // fail. A test of the alert for a lost connection therefore sets succeed to false as well.
  bool connected = true, succeed = true;
};

// Alerts and loading messages go into one vector, so a test checks their order as well as their
// text. The button callbacks are dropped, so nothing that depends on an alert being answered
// happens here.
struct RecordingPopups : ui::PopupManager {
  void ShowDefaultAlert(const std::string&, const std::string& title, const std::string& message,
                        const std::string& positive, const std::string&, Callback, bool, bool, Dismiss, bool) override {
    shown.push_back(title + " / " + message + " {" + positive + "}");
  }
  void ShowLoading(const std::string& message, bool, bool) override { shown.push_back("loading " + message); }
  void HideLoading() override { shown.push_back("loading hidden"); }
  std::vector<std::string> shown;
};

// A scene with the catalogue's document and pictures in its own resources folder.
class GroupScene : public testing::ChatScreenScene {
 protected:
  GroupScene() {
    UseIconResources();
    // The catalogue is a shared instance and an earlier test may have filled it; dropping it makes
    // the next ask read this scene's document.
    QBGroupIconDetails::DestroyInstance();
    // Both managers are members of this fixture registered by address, so the destructor has to
    // unregister them before the members go.
    QBFriendManager::SetInstance(&friends);
    QBChatManager::SetInstance(&chats);
    // Reachability belongs to a shared instance, so the value found here is kept and put back at
    // the end. Tests start as reachable and may change it freely.
    reachability = QBNetworkStatusManager::Instance().ReachabilityStatus;
    QBNetworkStatusManager::Instance().ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
    popups = GameObject::create("Popups", *rootObject)->addComponent<RecordingPopups>();
    screens = GameObject::create("Screens", *rootObject)->addComponent<screens::ScreenManager>();
  }
  // Runs before the members are destroyed, while friends and chats are still valid objects to
  // unregister.
  ~GroupScene() override {
    QBGroupIconDetails::DestroyInstance();
    QBNetworkStatusManager::Instance().ReachabilityStatus = reachability;
    QBChatManager::SetInstance(nullptr);
    QBFriendManager::SetInstance(nullptr);
  }

  void Catalogue(const std::string& text) { IconCatalogue(text); }
  // Plain screens of the types group creation leads to.
  void AddPlainScreens(std::initializer_list<ScreenType> types) {
    for (ScreenType type : types) {
      Handle<GameObject> object = GameObject::create(ScreenTypeName(type), *rootObject);
      // Switched off before the component is added, so the screen is not active until the screen
      // manager shows it.
      object->setActive(false);
      Handle<screens::AbstractGameScreen> screen = object->addComponent<screens::AbstractGameScreen>();
      screen->Screen = type;
      screens->AddScreen(screen);
    }
  }
  // A friend row template with its labels and tick under `parent`, and its list.
  Handle<lists::QBPoolableGrid> FriendList(GameObject& parent, float view) {
    // makeList leaves its results in the fixture's `grid` and `scrollView`, and the next makeList
    // replaces them. A caller that builds two lists must take the first grid before building the
    // second, which is why this method returns it.
    Handle<FriendRowSelectView> row = makeList<FriendRowSelectView>(view, 100, lists::Movement::Vertical, &parent);
    row->mRowHeaderText = GameObject::create("Name", row->gameObject())->addComponent<engine::ui::Label>();
    row->mGroupSelectionCheckMark = GameObject::create("Tick", row->gameObject());
    return grid;
  }
  // Virtual time advances in steps of a sixtieth of a second, so 0.5 s is about 30 frames.
  void Run(double seconds) { engine.runFor(seconds, 1.0 / 60); }

  Friends friends;
  Chats chats;
  Handle<RecordingPopups> popups;
  Handle<screens::ScreenManager> screens;
  engine::Reachability reachability{};
};

// --- the catalogue ---

TEST_F(GroupScene, ACatalogueThatCannotBeReadIsEmptyAndReadAgainAndBadElementsAreSkipped) {
  struct Case {
    std::string document;
    std::vector<std::string> icons;  // "id path"
  };
  // The first four documents yield no list: empty text, no JSON, no such key, and a key holding an
  // object instead of an array. In the last, an id may be a number or a numeric string but must be
  // whole and fit a signed 32-bit integer, so 2147483647 stays and 2147483648 goes. "5a", 1.5, a
  // missing id or path, a path that is a number, a bare 8 and the second id 3 are skipped, and the
  // rest keep document order.
  const std::vector<Case> cases = {
      {"", {}},
      {"not json", {}},
      {R"({"other": []})", {}},
      {R"({"grp_icn_detail": {"id": 1}})", {}},
      {R"({"grp_icn_detail": [{"id": 3, "icn_path": "x"}, {"id": "4", "icn_path": "y"}, {"id": 3, "icn_path": "z"},
          {"id": "5a", "icn_path": "w"}, {"icn_path": "v"}, {"id": 5}, {"id": 6, "icn_path": 7}, 8, {"id": 1.5, "icn_path": "u"},
          {"id": 2147483647, "icn_path": "max"}, {"id": 2147483648, "icn_path": "over"}, {"id": "-2147483648", "icn_path": "min"},
          {"id": -2147483649, "icn_path": "under"}]})",
       {"3 x", "4 y", "2147483647 max", "-2147483648 min"}},
  };
  for (const Case& c : cases) {
    // Without this the instance filled by the previous case would answer for the new document.
    QBGroupIconDetails::DestroyInstance();
    Catalogue(c.document);
    std::vector<std::string> icons;
    for (const auto& icon : QBGroupIconDetails::Instance().GetAvailableGroupIcons())
      icons.push_back(std::to_string(icon->GroupIconId) + " " + icon->IconPath);
    EXPECT_EQ(icons, c.icons) << c.document;
  }
  // The repeated id's first entry is the one its id and path find.
  EXPECT_EQ(QBGroupIconDetails::Instance().GetGroupIconIdForPath("x"), 3);
  // 0 is the answer for an unknown path. "z" went with its repeated id, and "X" shows that paths
  // are compared with regard to case.
  EXPECT_EQ(QBGroupIconDetails::Instance().GetGroupIconIdForPath("z"), 0);
  EXPECT_EQ(QBGroupIconDetails::Instance().GetGroupIconIdForPath("X"), 0);

  // Empty, the catalogue reads its document again at the next ask.
  QBGroupIconDetails::DestroyInstance();
  // With the document gone, a new instance has nothing to read, so both asks below come back
  // empty.
  fs::remove(folder.path / "resources/Quenbrook/jsons/groupChatIconDetail.json");
  EXPECT_TRUE(QBGroupIconDetails::Instance().GetAvailableGroupIcons().empty());
  EXPECT_EQ(QBGroupIconDetails::Instance().GetGroupIconIdForPath("Icons/a"), 0);
  Catalogue(R"({"grp_icn_detail": [{"id": 9, "icn_path": "Icons/a"}]})");
  // This has to come before the list is asked for: asking for the list is what reads the new
  // document, and from then on the same lookup finds 9.
  EXPECT_EQ(QBGroupIconDetails::Instance().GetGroupIconIdForPath("Icons/a"), 0) << "the id lookup reads nothing";
  EXPECT_EQ(QBGroupIconDetails::Instance().GetAvailableGroupIcons().size(), 1u);
  EXPECT_EQ(QBGroupIconDetails::Instance().GetGroupIconIdForPath("Icons/a"), 9);
}

TEST_F(GroupScene, AnIconsPictureIsFetchedOnceAndAMissingOneAnswersNobody) {
  Catalogue(R"({"grp_icn_detail": [{"id": 1, "icn_path": "Icons/a"}, {"id": 2, "icn_path": "Icons/gone"},
                                   {"id": 3, "icn_path": ""}]})");
  QBGroupIconDetails::Catalogue& catalogue = QBGroupIconDetails::Instance();
  ASSERT_EQ(catalogue.GetAvailableGroupIcons().size(), 3u);
  int fetched = 0;
  // Counts finished downloads whether or not they succeeded. The handler holds a reference to the
  // local counter, so it is removed below before the counter goes out of scope.
  const auto id = FileDownloader::OnFileDownloaded().add([&](bool, std::string, FileObject) { ++fetched; });
  std::vector<std::string> heard;
  const auto record = [&](bool ok, const QBGroupIconDetails::Entry& entry) {
    // A failure can come with a null entry, recorded as "none"; the picture is noted only when the
    // entry holds one at the moment of the answer.
    heard.push_back(std::string(ok ? "ok " : "failed ") + (entry ? entry->IconPath : "none") +
                    (entry && entry->IconTexture ? " with picture" : ""));
  };
  // Four asks give three answers. Both for icon 1 succeed, though only the first downloads; the
  // icon whose file is missing is tried but stays silent, leaving "failed none" for the empty
  // path, which starts no download. No frames are run, so the answers have to arrive within these
  // calls.
  catalogue.GetGroupIconTextureFor(1, record);
  catalogue.GetGroupIconTextureFor(1, record);
  catalogue.GetGroupIconTextureFor(2, record);
  catalogue.GetGroupIconTextureFor(3, record);
  FileDownloader::OnFileDownloaded().remove(id);
  EXPECT_EQ(heard, (std::vector<std::string>{"ok Icons/a with picture", "ok Icons/a with picture", "failed none"}));
  EXPECT_EQ(fetched, 2) << "one fetch for the first icon, one for the missing one";
}

// --- the participant picker ---

class GroupPicker : public GroupScene {
 protected:
  GroupPicker() {
    AddPlainScreens({ScreenType::FriendSelect, ScreenType::NewGroupCreateScreen, ScreenType::ChatGroupSettingScreen});
    Handle<GameObject> object = GameObject::create("GroupParticipantSelection", *rootObject);
    // Stays off while the fields below are wired up, so the picker first becomes active with its
    // widgets in place, when Open shows it.
    object->setActive(false);
    picker = object->addComponent<QBChatGroupFriendSelectScreen>();
    picker->Screen = ScreenType::GroupParticipantSelectionScreen;
    // Taken from FriendList's result now, because the strip's makeList below replaces `grid`.
    picker->mAllFriendsScrollView = FriendList(*GameObject::create("Friends", *object), 1000);
    picker->mAllFriendsScrollView->mMaxScrollViewHeight = -5000;
    Handle<GameObject> stripObject = GameObject::create("Strip", *object);
    Handle<QBSelectedFriendForGroupItem> cell =
        makeList<QBSelectedFriendForGroupItem>(600, 100, lists::Movement::Horizontal, stripObject.get());
    cell->mPlayerName = GameObject::create("Name", cell->gameObject())->addComponent<engine::ui::Label>();
    cell->mDeleteContactBtn = GameObject::create("Remove", cell->gameObject())->addComponent<engine::ui::EventListener>();
    picker->mSelectedPlayerDisplay = stripObject->addComponent<SelectedPlayerDisplay>();
    // `grid` now means the strip's list and keeps that meaning for the tests, which read strip
    // cells through it.
    picker->mSelectedPlayerDisplay->mSelectedPlayerScrollView = grid;
    picker->mSelectedPlayerDisplay->mSelectedPlayerDisplayHolder = GameObject::create("Holder", *stripObject);
    // The screen switches the holder on and off, while the click is raised on the button inside
    // it; tests check the one and press the other. The add button is built the same way.
    picker->mCreateGroupBtnHolder = GameObject::create("CreateHolder", *object);
    picker->mCreateGroupBtn =
        GameObject::create("Create", *picker->mCreateGroupBtnHolder)->addComponent<engine::ui::EventListener>();
    picker->mAddParticipantBtnHolder = GameObject::create("AddHolder", *object);
    picker->mAddParticipantBtn =
        GameObject::create("Add", *picker->mAddParticipantBtnHolder)->addComponent<engine::ui::EventListener>();
    picker->mNoResultFoundLabel = GameObject::create("NoResults", *object)->addComponent<engine::ui::Label>();
    screens->AddScreen(picker);
  }

  void Friends(int count) {
    for (int i = 0; i < count; ++i) {
      // Padding to three digits keeps names in numeric order and makes prefix searches countable:
      // 7 becomes "p007" and "F007", 50 becomes "p050" and "F050". This holds for counts up to
      // 1000.
      const std::string number = (i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
      friends.list->push_back(Friend("p" + number, "F" + number));
    }
  }
  // The default argument is evaluated at every call, so each plain Open passes a new, empty input
  // without a conversation, which is what puts the picker in create mode. The half second lets the
  // opening settle before rows are read.
  void Open(std::shared_ptr<SelectedFriendsForChatGroup> input = std::make_shared<SelectedFriendsForChatGroup>()) {
    screens->ShowScreen(ScreenType::GroupParticipantSelectionScreen, std::move(input));
    Run(0.5);
  }
  // The index counts in the list as currently filtered, not in the friend list: after a search for
  // "F050" that friend is row 0. The row is looked up anew each time, so keep no reference across
  // a search.
  FriendRowSelectView& Row(int index) const {
    return static_cast<FriendRowSelectView&>(*picker->mAllFriendsScrollView->GetRowForDataIndex(index));
  }
  void TapRow(int index) { Row(index).HandleItemClick(Row(index).gameObject()); }
  // The strip opens by its vertical scale: 0 is closed, 1 fully open.
  float StripScale() const { return picker->mSelectedPlayerDisplay->mSelectedPlayerDisplayHolder->transform().localScale().y; }
  // The list's lower edge, cut to a whole number so it can be compared with the screen's constant.
  int Bound() const { return int(picker->mAllFriendsScrollView->ScrollView->getComponent<engine::ui::Panel>()->bottomAnchor.absolute); }

  Handle<QBChatGroupFriendSelectScreen> picker;
};

TEST_F(GroupPicker, TheFirstTickOpensTheStripAndShowsTheButtonAndTheLastUntickReversesIt) {
  Friends(20);
  Open();
  EXPECT_EQ(picker->mSelectedCountLabel, "0 of 100 Selected");
  EXPECT_FALSE(picker->mCreateGroupBtnHolder->activeSelf());
  const int ownBound = Bound();
  // If the list's own bound already equalled the constant, the later checks could not tell whether
  // it had moved.
  ASSERT_LT(ownBound, QBChatGroupFriendSelectScreen::kMaxScrollHeightWhenPartcipantSelected);

  TapRow(1);
  EXPECT_TRUE(Row(1).GetIsFriendAlreadySelectedForGroup());
  EXPECT_TRUE(picker->mCreateGroupBtnHolder->activeSelf());
  EXPECT_FALSE(picker->mAddParticipantBtnHolder->activeSelf());
  EXPECT_EQ(picker->mSelectedCountLabel, "1 of 100 Selected");
  // Nine frames, about half of the 0.3 s opening, so the scale must lie strictly between its ends.
  // The wide limits leave room for easing.
  Run(0.15);
  EXPECT_GT(StripScale(), 0.05f);
  EXPECT_LT(StripScale(), 0.95f) << "the strip opens over 0.3 s";
  // The bound does not move while the strip is still opening; it changes once the opening is over.
  EXPECT_EQ(Bound(), ownBound);
  Run(0.3);
  EXPECT_FLOAT_EQ(StripScale(), 1);
  EXPECT_EQ(Bound(), QBChatGroupFriendSelectScreen::kMaxScrollHeightWhenPartcipantSelected);

  // A second tick and its removal change only the count and the strip's content; one friend
  // remains, so the strip stays open.
  TapRow(3);
  Run(0.5);
  EXPECT_EQ(picker->mSelectedCountLabel, "2 of 100 Selected");
  TapRow(3);
  // The strip's remove mark unticks the row on screen.
  ASSERT_EQ(picker->mSelectedPlayerDisplay->mCurrentPlayerList.size(), 1u);
  auto& cell = static_cast<QBSelectedFriendForGroupItem&>(*grid->GetRowForDataIndex(0));
  EXPECT_EQ(cell.mPlayerName->text(), "F001");
  // The strip's click has to reach the row, the button and the count at once; no frame runs before
  // the checks.
  cell.mDeleteContactBtn->onClick.raise(cell.mDeleteContactBtn->gameObject());
  EXPECT_FALSE(Row(1).GetIsFriendAlreadySelectedForGroup());
  EXPECT_FALSE(picker->mCreateGroupBtnHolder->activeSelf());
  EXPECT_EQ(picker->mSelectedCountLabel, "0 of 100 Selected");
  Run(0.5);
  EXPECT_FLOAT_EQ(StripScale(), 0);
  EXPECT_EQ(Bound(), ownBound);
}

TEST_F(GroupPicker, SearchesFindByDisplayAndUserNameWithoutPlusAndTicksCountPastTheMaximum) {
  // One more than the 100 in the label, to go past the maximum.
  Friends(101);
  Open();
  struct Case {
    std::string text;
    size_t shown;
  };
  // Plus signs are dropped before matching, so "+" is an empty search that lists all 101 and
  // "+F1+00" finds F100. "F05" finds F050 to F059, "f050_U" matches a user name regardless of
  // case, and "(" is taken literally and finds nobody.
  for (const Case& c : {Case{"+", 101}, Case{"F05", 10}, Case{"f050_U", 1}, Case{"+F1+00", 1}, Case{"(", 0}, Case{"", 101}}) {
    picker->OnSearch(c.text);
    EXPECT_EQ(picker->mFilteredFriendsAfterSearch.size(), c.shown) << c.text;
    EXPECT_EQ(picker->mNoResultFoundLabel->gameObject().activeSelf(), c.shown == 0) << c.text;
  }
  // The message quotes the text as typed, plus sign included, not the stripped text used for
  // matching.
  picker->OnSearch("zz+");
  EXPECT_EQ(picker->mNoResultFoundLabel->text(), "No results found for 'zz+'");

  for (const auto& f : *friends.list) {
    // Each full name leaves one row, so row 0 is the wanted friend and no scrolling is needed to
    // tick all 101.
    picker->OnSearch(f->displayName());
    TapRow(0);
  }
  EXPECT_EQ(picker->mSelectedCountLabel, "101 of 100 Selected");
  // Lists F000 to F009; row 0 is F000, ticked at the start of the loop and filtered out many times
  // since.
  picker->OnSearch("F00");
  EXPECT_TRUE(Row(0).GetIsFriendAlreadySelectedForGroup()) << "ticks survive searching";

  // The create button hands the ticked friends to the naming screen; back from there, the
  // picker keeps them.
  picker->mCreateGroupBtn->onClick.raise(picker->mCreateGroupBtn->gameObject());
  ASSERT_EQ(screens->CurrentScreenType(), ScreenType::NewGroupCreateScreen);
  auto handed = std::dynamic_pointer_cast<SelectedFriendsForChatGroup>(screens->CurrentScreenData());
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->SelectedFriends.size(), 101u);
  screens->GoToPreviousScreen(ScreenType::GroupParticipantSelectionScreen, false);
  Run(0.5);
  EXPECT_EQ(picker->mSelectedFriendsForGroup.size(), 101u);
  EXPECT_TRUE(Row(0).GetIsFriendAlreadySelectedForGroup());
  EXPECT_TRUE(picker->mCreateGroupBtnHolder->activeSelf());
  // Shown again with a new input, in contrast to going back, which kept all 101.
  Open();
  EXPECT_TRUE(picker->mSelectedFriendsForGroup.empty()) << "a new input starts with nobody ticked";
}

TEST_F(GroupPicker, AddModeListsTheGivenFriendsOnlineFirstAndAFailedAddKeepsTheTicks) {
  // Known to the friend manager but not part of the input, so it must not show up in the list
  // below.
  friends.list->push_back(Friend("p9", "Other"));
  auto input = std::make_shared<SelectedFriendsForChatGroup>();
  input->SelectedFriends = {Friend("p1", "abe", OnlineStatus::Online), Friend("p2", "Amy"), Friend("p3", "Bea", OnlineStatus::Lobby)};
  // A conversation in the input turns the picker to adding: the given friends are the candidates,
  // not ones already ticked.
  input->Conversation = std::make_shared<QBChatConversation>();
  Open(input);
  std::vector<std::string> shown;
  for (const auto& f : picker->mFilteredFriendsAfterSearch) shown.push_back(f->displayName());
  // Online and Lobby both rank ahead of offline, and names decide within each group, so Bea comes
  // before Amy.
  EXPECT_EQ(shown, (std::vector<std::string>{"abe", "Bea", "Amy"}));
  // Row 2 is Amy, after the sorting above.
  TapRow(2);
  EXPECT_TRUE(picker->mAddParticipantBtnHolder->activeSelf());
  EXPECT_FALSE(picker->mCreateGroupBtnHolder->activeSelf());
  // The add fails either way; being disconnected selects which alert explains it.
  chats.connected = false;
  picker->mAddParticipantBtn->onClick.raise(picker->mAddParticipantBtn->gameObject());  // the default manager fails
  EXPECT_EQ(popups->shown, (std::vector<std::string>{"Alert / Connecting to the chat server.Please try again later. {Ok}"}));
  EXPECT_EQ(picker->mSelectedFriendsForGroup.size(), 1u);
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::GroupParticipantSelectionScreen);
}

// --- the naming screen ---

class GroupNaming : public GroupScene {
 protected:
  GroupNaming() {
    AddPlainScreens({ScreenType::Conversation, ScreenType::GroupParticipantSelectionScreen});
    Handle<GameObject> object = GameObject::create("NewGroupCreate", *rootObject);
    object->setActive(false);
    naming = object->addComponent<QBNewChatGroupCreateScreen>();
    naming->Screen = ScreenType::NewGroupCreateScreen;
    // Built before the icon list, because that makeList replaces `grid` and `scrollView`.
    naming->mGroupParticipantsScroll = FriendList(*GameObject::create("Participants", *object), 600);
    Handle<QBGroupIconItem> icon = makeList<QBGroupIconItem>(600, 200, lists::Movement::Horizontal, GameObject::create("Icons", *object).get());
    icon->mGroupIconTexture = GameObject::create("Picture", icon->gameObject())->addComponent<engine::ui::TextureWidget>();
    naming->mGroupIconsScroll = grid;
    // `scrollView` belongs to the icon list made just above, so centring applies to the icons and
    // not to the participants.
    naming->mGroupIconsCentre = scrollView->gameObject().addComponent<engine::ui::CenterOnChild>();
    naming->mGroupNameInputField = GameObject::create("Name", *object)->addComponent<engine::ui::InputField>();
    naming->mCreateGroupBtn = GameObject::create("Create", *object)->addComponent<engine::ui::EventListener>();
    screens->AddScreen(naming);
  }

  void Open() {
    auto input = std::make_shared<SelectedFriendsForChatGroup>();
    // Given out of order on purpose: the screen has to sort them to Amy, who is in a game, then
    // Bea and Zed.
    input->SelectedFriends = {Friend("p1", "Zed"), Friend("p2", "Amy", OnlineStatus::InGame), Friend("p3", "Bea")};
    screens->ShowScreen(ScreenType::NewGroupCreateScreen, input);
    Run(0.5);
  }
  // Raises the click whether or not the button is enabled, so the screen itself has to refuse a
  // disabled create.
  void Create() { naming->mCreateGroupBtn->onClick.raise(naming->mCreateGroupBtn->gameObject()); }

  Handle<QBNewChatGroupCreateScreen> naming;
};

TEST_F(GroupNaming, ABlankNameKeepsCreateDisabledAndTheGroupIsMadeWithTheStrippedNameAndTheCentredIcon) {
  Catalogue(R"({"grp_icn_detail": [{"id": 1, "icn_path": "Icons/a"}, {"id": 2, "icn_path": "Icons/b"}]})");
  Open();
  EXPECT_FALSE(naming->IsCreateEnabled());
  std::vector<std::string> participants;
  for (const auto& f : naming->mSelectedFriendsForGroup) participants.push_back(f->displayName());
  EXPECT_EQ(participants, (std::vector<std::string>{"Amy", "Bea", "Zed"}));
  for (const char* blank : {"   ", "", " \t"}) {
    naming->OnNameChanged(blank);
    EXPECT_FALSE(naming->IsCreateEnabled()) << "'" << blank << "'";
  }
  // The click is delivered although create is disabled, and no request may leave.
  Create();
  EXPECT_TRUE(chats.asked.empty());

  // The colour tag [ff0000] and its end mark [-] are markup, not part of the name, so the group is
  // called "Picnic".
  naming->OnNameChanged("[ff0000]Pic[-]nic");
  EXPECT_TRUE(naming->IsCreateEnabled());
  auto second = naming->mGroupIconsScroll->GetRow(1);
  ASSERT_TRUE(second);
  // The chosen icon is the centred one; moving to the second row makes the cover "Icons/b".
  naming->mGroupIconsCentre->centerOn(second->gameObject());
  Create();
  // The ids follow the sorted participants, Amy p2, Bea p3, Zed p1, not the order of the input.
  EXPECT_EQ(chats.asked, (std::vector<std::string>{"Picnic | Icons/b | p2 p3 p1"}));
  EXPECT_EQ(popups->shown, (std::vector<std::string>{"loading Creating group...", "loading hidden"}));
  ASSERT_EQ(screens->CurrentScreenType(), ScreenType::Conversation);
  EXPECT_EQ(std::dynamic_pointer_cast<ChatInputData>(screens->CurrentScreenData())->Conversation->Id(), "group-1");
}

TEST_F(GroupNaming, WithoutAnIconPictureTheFirstEntryIsUsedAndAFailedCreationShowsTheAlertByCauseAndStays) {
  Catalogue(R"({"grp_icn_detail": [{"id": 1, "icn_path": "Icons/missing"}, {"id": 2, "icn_path": "Icons/b"}]})");
  Open();
  // Centres the entry whose picture does not exist; its path must still be sent as the cover.
  naming->mGroupIconsCentre->centerOn(naming->mGroupIconsScroll->GetRow(0)->gameObject());
  // Enters the name through submission instead of a change, which must enable create as well.
  naming->OnNameSubmitted("Trip");
  chats.succeed = false;
  struct Case {
    engine::Reachability reach;
    bool connected;
    std::string alert;
  };
  // The cause is picked after the failure. Without a network the internet alert wins even though
  // the chat reports itself connected; with one, the connection decides between the connecting
  // text and the general text.
  for (const Case& c : {Case{engine::Reachability::ViaLocalNetwork, true, "Alert / Some problem has occurred. Please try again later. {Ok}"},
                        Case{engine::Reachability::ViaLocalNetwork, false, "Alert / Connecting to the chat server.Please try again later. {Ok}"},
                        Case{engine::Reachability::NotReachable, true, "Error / Please check your internet connection and try again later. {Ok}"}}) {
    QBNetworkStatusManager::Instance().ReachabilityStatus = c.reach;
    chats.connected = c.connected;
    // Cleared each round so the expected list holds this attempt only; chats.asked is left to grow
    // to three.
    popups->shown.clear();
    Create();
    EXPECT_EQ(popups->shown, (std::vector<std::string>{"loading Creating group...", "loading hidden", c.alert}));
  }
  EXPECT_EQ(chats.asked.back(), "Trip | Icons/missing | p2 p3 p1");
  EXPECT_EQ(chats.asked.size(), 3u);
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::NewGroupCreateScreen);
  // Name and button survive the failures, so the user can try again without typing.
  EXPECT_EQ(naming->mGroupName, "Trip");
  EXPECT_TRUE(naming->IsCreateEnabled());
}

TEST(SelectedFriendForGroupItem, ANameLongerThanSevenCharactersIsCutToSevenAndDots) {
  // Characters are counted, not bytes: "ë" takes two bytes in UTF-8, so a cut after seven bytes
  // would give "Zoë An". Exactly seven characters stay whole, without dots.
  for (auto [name, shown] : std::vector<std::pair<std::string, std::string>>{
           {"Abcdefghi", "Abcdefg..."}, {"Abcdefg", "Abcdefg"}, {"", ""}, {"Zoë Anne-Marie", "Zoë Ann..."}})
    EXPECT_EQ(QBSelectedFriendForGroupItem::GetNameToBeDisplayed(name), shown) << name;
}

}  // namespace
}  // namespace quenbrook::chat
