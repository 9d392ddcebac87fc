// The friend picker in a headless main-scene stand-in on virtual time: whom it lists, how its
// search finds them, which row carries the curve, and where a row's chat button leads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChatScreenScene.h"
#include "backend/clients/models/QBFriend.h"
#include "shell/screens/ChatInputData.h"
#include "platform/chat/QBChatManager.h"
#include "chat/lists/FriendRowSelectView.h"
#include "chat/lists/FriendsSelectScreen.h"
#include "platform/social/QBFriendManager.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::chat {
namespace {

using core::models::QBFriend;
using engine::GameObject;
using engine::Handle;

// The names are kept apart because the search treats them differently. A friend made without a
// contact name has an empty one.
std::shared_ptr<QBFriend> Friend(const std::string& id, const std::string& name, const std::string& user,
                                 const std::string& contact = "") {
  auto made = std::make_shared<QBFriend>();
  made->playerId(id);
  made->displayName(name);
  made->userName(user);
  made->ContactName(contact);
  return made;
}

// Hands out whatever list the test set, in the order it was set, so the expected order in a test
// is simply the order of its friends.
struct Friends : QBFriendManager {
  core::QBFriendList GetJollivoFriendsSortedByOnline_DisplayName() override { return list; }
  // Reports success inside the call even when no list was set, so the picker gets an empty answer
  // rather than a failure.
  void Refresh(const std::string&, RefreshDone callback, bool) override {
    ++refreshes;
    std::move(callback).Run(true, "platform", list);
  }
  core::QBFriendList list;
  int refreshes = 0;
};

// One private chat per player, made on first ask.
struct Chats : QBChatManager {
  void CreatePrivateChat(const std::string& name, const std::string& id, const std::string&, ChatDone callback,
                         bool) override {
    // Looking up a new id adds a null entry, and the reference lets the assignment below fill that
    // entry in place. A second request for id "2" finds "chat-2" there and returns the same
    // pointer, whatever name it passes.
    ConversationPtr& chat = made[id];
    if (!chat) {
      chat = std::make_shared<QBChatConversation>();
      chat->Id("chat-" + id);
      chat->Title(name);
    }
    std::move(callback).Run(true, chat);
  }
  std::map<std::string, ConversationPtr> made;
};

// Sets up the real picker with hand-made rows, over scripted friends and chats. Both managers'
// global instances point at members of this fixture for its whole life.
class FriendPicker : public testing::ChatScreenScene {
 protected:
  FriendPicker() {
    QBFriendManager::SetInstance(&friends);
    QBChatManager::SetInstance(&chats);
    screens = GameObject::create("Screens", *rootObject)->addComponent<screens::ScreenManager>();
    for (ScreenType type : {ScreenType::ConversationList, ScreenType::Conversation}) {
      Handle<GameObject> object = GameObject::create(ScreenTypeName(type), *rootObject);
      object->setActive(false);
      Handle<screens::AbstractGameScreen> screen = object->addComponent<screens::AbstractGameScreen>();
      screen->Screen = type;
      screens->AddScreen(screen);
    }
    Handle<GameObject> object = GameObject::create("FriendSelect", *rootObject);
    // Inactive until Show(), so the picker is not up before its list, labels and state views are
    // in place.
    object->setActive(false);
    picker = object->addComponent<FriendsSelectScreen>();
    picker->Screen = ScreenType::FriendSelect;
    Handle<FriendRowSelectView> row = makeList<FriendRowSelectView>(600, 100, lists::Movement::Vertical, object.get());
    row->mRowHeaderText = GameObject::create("Name", row->gameObject())->addComponent<engine::ui::Label>();
    row->mRowDescText = GameObject::create("User", row->gameObject())->addComponent<engine::ui::Label>();
    row->mChatButton = GameObject::create("Chat", row->gameObject())->addComponent<engine::ui::EventListener>();
    row->mRowLastItemCurvedBg = GameObject::create("Curve", row->gameObject());
    GameObject::create("Lower", *row->mRowLastItemCurvedBg);
    picker->mScrollView = grid;
    picker->mNoFriendsState = GameObject::create("NoFriends", *object);
    picker->mNewChatOrGroupState = GameObject::create("Friends", *object);
    picker->mNoResultFoundLabel = GameObject::create("NoResults", *object)->addComponent<engine::ui::Label>();
    screens->AddScreen(picker);
  }
  // Clears both instances in the destructor body, before the members they point at are destroyed.
  ~FriendPicker() override {
    QBChatManager::SetInstance(nullptr);
    QBFriendManager::SetInstance(nullptr);
  }

  // Also used to come back to the picker after a chat was opened. The half second of virtual time
  // lets the screen settle and its rows be filled.
  void Show() {
    screens->ShowScreen(ScreenType::FriendSelect, std::make_shared<ScreenInputData>());
    engine.runFor(0.5, 1.0 / 60);
  }
  // Reads the filtered data rather than the drawn rows, so the result does not depend on which
  // rows are in view.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const auto& f : picker->mFilteredFriendsAfterSearch) names.push_back(f->displayName());
    return names;
  }
  // Indexes count from 0 here and follow the data: Row(0) is the first friend. The cast is
  // unchecked, so the index must have a row.
  FriendRowSelectView& Row(int index) const {
    return static_cast<FriendRowSelectView&>(*grid->GetRowForDataIndex(index));
  }

  Friends friends;
  Chats chats;
  Handle<screens::ScreenManager> screens;
  Handle<FriendsSelectScreen> picker;
};

TEST_F(FriendPicker, SearchesLookForTheContactNameAsTypedAndForDisplayAndUserNamesWithoutPlusSigns) {
  // Only Zed has a contact name, and its plus sign tells the two ways of searching apart.
  friends.list = std::make_shared<std::vector<core::QBFriendPtr>>(std::vector<core::QBFriendPtr>{
      Friend("1", "Zed", "zed_12", "Mom +1"), Friend("2", "Ann (work)", "annie"), Friend("3", "Bo", "bobo")});
  Show();
  ASSERT_EQ(Shown(), (std::vector<std::string>{"Zed", "Ann (work)", "Bo"}));
  EXPECT_EQ(Row(1).mRowHeaderText->text(), "Ann (work)");
  EXPECT_EQ(Row(0).mRowDescText->text(), "zed_12");
  struct Case {
    std::string text;
    std::vector<std::string> shown;
  };
  // "+12" is not in "Mom +1", but without the plus it is found in "zed_12". "mom +1" matches only
  // the contact name as typed, since "mom 1" appears in no name. "BOBO" finds Bo by user name,
  // ignoring case, and a lone "+" leaves nothing to search for, so everyone stays.
  for (const Case& c : {Case{"+12", {"Zed"}}, Case{"mom +1", {"Zed"}}, Case{"(", {"Ann (work)"}}, Case{"BOBO", {"Bo"}},
                        Case{"+", {"Zed", "Ann (work)", "Bo"}}, Case{"zz+", {}}, Case{"", {"Zed", "Ann (work)", "Bo"}}}) {
    // Each search filters the whole list again, not the previous result, or the empty text after
    // "zz+" would show nobody.
    picker->OnSearch(c.text);
    EXPECT_EQ(Shown(), c.shown) << c.text;
    EXPECT_EQ(picker->mNoResultFoundLabel->gameObject().activeSelf(), c.shown.empty()) << c.text;
  }
  // Searched again because the last case cleared the text and with it the message.
  picker->OnSearch("zz+");
  EXPECT_EQ(picker->mNoResultFoundLabel->text(), "No results found for 'zz+'");
}

// With two friends the last index is 1, so Row(0) stands for every row that must go without the
// curve.
TEST_F(FriendPicker, EveryRowHasAChatButtonOnlyTheLastHasTheCurveAndTheSameFriendGivesTheSameChat) {
  friends.list = std::make_shared<std::vector<core::QBFriendPtr>>(
      std::vector<core::QBFriendPtr>{Friend("1", "Zed", "zed"), Friend("2", "Ann", "ann")});
  Show();
  EXPECT_TRUE(Row(0).mChatButton->gameObject().activeSelf());
  EXPECT_FALSE(Row(0).mRowLastItemCurvedBg->activeSelf());
  EXPECT_TRUE(Row(1).mRowLastItemCurvedBg->activeSelf());

  std::vector<std::shared_ptr<QBChatConversation>> opened;
  for (int i = 0; i < 2; ++i) {
    // Raises the click as the button would, with its own object as the argument.
    Row(1).mChatButton->onClick.raise(Row(1).mChatButton->gameObject());
    ASSERT_EQ(screens->CurrentScreenType(), ScreenType::Conversation);
    opened.push_back(std::dynamic_pointer_cast<ChatInputData>(screens->CurrentScreenData())->Conversation);
    // Returns to the picker so that the second press goes through a freshly shown screen.
    Show();
  }
  // Without this, two missing chats would compare equal below.
  ASSERT_TRUE(opened[0]);
  EXPECT_EQ(opened[0]->Id(), "chat-2");
  EXPECT_EQ(opened[1], opened[0]) << "the second time, the same chat";
}

// No list is set, so the refresh succeeds but brings no friends.
TEST_F(FriendPicker, WithNoFriendsItShowsTheEmptyStateAndAsksForTheListOnce) {
  Show();
  EXPECT_TRUE(picker->mNoFriendsState->activeSelf());
  EXPECT_FALSE(picker->mNewChatOrGroupState->activeSelf());
  EXPECT_EQ(friends.refreshes, 1);
  // Two more seconds on screen would reveal a picker that asks again whenever it finds its list
  // empty.
  engine.runFor(2, 1.0 / 60);
  EXPECT_EQ(friends.refreshes, 1) << "an empty answer is not asked again";
}

}  // namespace
}  // namespace quenbrook::chat
