// The Chat tab's conversation list in a headless main-scene stand-in on virtual time: what it
// lists and in which order, how it follows the chat's events and loads, what its rows show
// and where a tap leads, a guest's create tap included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChatScreenScene.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "base/chat/QBChatConstants.h"
#include "base/texts/MessageTexts.h"
#include "chat/ChatCoreManager.h"
#include "shell/screens/ChatInputData.h"
#include "chat/lists/QBConversationRowView.h"
#include "chat/lists/QBConversationWindow.h"
#include "framework/UtilTime.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/FacadeParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/ScreenManager.h"
#include "ui/startup/QBUIManager.h"

namespace quenbrook::chat {
namespace {

using engine::GameObject;
using engine::Handle;
using ConversationPtr = QBChatManager::ConversationPtr;

// The real cache and its ordering, with loads the test answers.
struct ScriptedChat : ChatCoreManager {
  // Answers inside the call itself, so no load is left in flight when it returns. The list passed
  // back is null, so what the window then lists comes from conversations put in the cache
  // beforehand. loadsSucceed is read at each call, so a test can change it between two loads.
  void LoadRecentConversations(bool, ListDone callback) override {
    ++recentLoads;
    std::move(callback).Run(loadsSucceed, nullptr);
  }
  // Parks the callback instead of answering, which keeps the load in flight for as long as a test
  // wants. The test ends it by running the parked callback itself.
  void LoadOlderConversation(ListDone callback) override {
    ++olderLoads;
    pendingOlder.push_back(std::move(callback));
  }
  bool HasConversationsToLoad() override { return toLoad; }
  // As the hosted client answers before any older page is asked for.
  bool IsLoadingConversation() override { return true; }

  // These count requests, not answers: olderLoads goes up while its callback is still waiting.
  int recentLoads = 0, olderLoads = 0;
  bool loadsSucceed = true, toLoad = false;
  // Entries are not removed once run, so after a first answer the front entry is spent and the
  // next load's callback is at the back.
  std::vector<ListDone> pendingOlder;
};

// Builds the window by hand, with its table, labels and empty-state views, among bare screens that
// serve only as navigation targets. The window and the tests share one scripted chat through the
// manager's global instance.
class ConversationList : public testing::ChatScreenScene {
 protected:
  ConversationList() {
    engine::Application::setScreenSize(720, 1280);
    // The manager is handed a pointer to a member of this fixture, set before the window exists
    // and cleared again in the destructor while the member is still alive.
    QBChatManager::SetInstance(&chat);
    screens = GameObject::create("Screens", *rootObject)->addComponent<screens::ScreenManager>();
    conversation = standIn(ScreenType::Conversation);
    friendSelect = standIn(ScreenType::FriendSelect);
    standIn(ScreenType::Home);

    Handle<GameObject> object = GameObject::create("ConversationList", *rootObject);
    // The object stays inactive while the component is added and its fields are filled in. The
    // window comes up only when Show() asks the screen manager for it.
    object->setActive(false);
    window = object->addComponent<QBConversationWindow>();
    window->Screen = ScreenType::ConversationList;
    Handle<QBConversationRowView> rowCell = makeTable<QBConversationRowView>(600, 100);
    rowCell->RowLabel = GameObject::create("Title", rowCell->gameObject())->addComponent<engine::ui::Label>();
    rowCell->DescLabel = GameObject::create("Desc", rowCell->gameObject())->addComponent<engine::ui::Label>();
    Handle<GameObject> badge = GameObject::create("Badge", rowCell->gameObject());
    // The count label sits under the badge object, so the badge is reached as the label's parent
    // when a test asks whether it is visible.
    rowCell->m_readCountLabel = GameObject::create("Count", *badge)->addComponent<engine::ui::Label>();
    rowCell->m_timeLabel = GameObject::create("Time", rowCell->gameObject())->addComponent<engine::ui::Label>();
    rowCell->m_seperator = GameObject::create("Line", rowCell->gameObject());
    window->ChatGrid = table;
    window->mMainHeader = header;
    window->mDummyHeader = header;
    window->m_NoChatView = GameObject::create("NoChats", *object);
    window->m_NoChatView->setActive(false);  // as the scene builds it
    window->mNoResultFoundBg = GameObject::create("NoResults", *object);
    window->mNoResultFoundLabel = GameObject::create("Label", *window->mNoResultFoundBg)->addComponent<engine::ui::Label>();
    window->mNoResultFoundBg->setActive(false);
    screens->AddScreen(window);
  }
  ~ConversationList() override { QBChatManager::SetInstance(nullptr); }

  // A bare screen with only its type set. It lets a test see where a tap led through
  // CurrentScreenType() without building the real target.
  Handle<screens::AbstractGameScreen> standIn(ScreenType type) {
    Handle<GameObject> object = GameObject::create(ScreenTypeName(type), *rootObject);
    object->setActive(false);
    Handle<screens::AbstractGameScreen> screen = object->addComponent<screens::AbstractGameScreen>();
    screen->Screen = type;
    screens->AddScreen(screen);
    return screen;
  }
  // Puts a conversation through the real cache and returns the same object, so a test can change
  // it later or compare it by pointer with the one a tap opened. The time given is the creation
  // time, which orders conversations without messages: 200 is listed above 100.
  ConversationPtr Cache(const std::string& id, const std::string& title, int64_t at,
                        const std::string& type = QBChatConstants::QBChatGroupTypes::VISIBLE_TYPE) {
    auto made = std::make_shared<QBChatConversation>();
    made->Id(id);
    made->Title(title);
    made->CreationTimeStamp(at);
    made->CustomType(type);
    chat.CacheChatGroup(false, made);
    return made;
  }
  // Only the text and the time vary between calls, so any difference in how the list reacts to two
  // messages comes from these.
  static std::shared_ptr<QBChatMessage> Message(const std::string& text, int64_t at) {
    return QBChatMessage::GetChatMessage("c", "friend", "me", "", "Ann", text, at, std::nullopt, false, "", "", "");
  }
  // When this returns, the first load has been asked for and answered. Tests that count loads
  // start from that point.
  void Show() {
    screens->ShowScreen(ScreenType::ConversationList, true, {}, true, false);
    RunFor(0.3);  // the load waits 0.2 s
  }
  void RunFor(double seconds) { engine.runFor(seconds, 1.0 / 60); }
  // The titles of the live data rows, in table order.
  std::vector<std::string> Titles() const {
    // Cells of another type fail the cast and are skipped, and so are rows that are switched off
    // but still held by the table.
    std::vector<std::string> titles;
    for (const lists::QBTableView::Cell& cell : table->GridItemList)
      if (auto* row = dynamic_cast<QBConversationRowView*>(cell.get()); row && row->gameObject().activeSelf())
        titles.push_back(row->Conversation()->Title());
    return titles;
  }
  // The cast is unchecked, so ask only for rows that hold a conversation. Those start at 1: Row(1)
  // is the first title in Titles().
  QBConversationRowView& Row(int row) const {
    return static_cast<QBConversationRowView&>(*table->GetTableCellFor(0, row));
  }

  ScriptedChat chat;
  Handle<screens::ScreenManager> screens;
  Handle<screens::AbstractGameScreen> conversation, friendSelect;
  Handle<QBConversationWindow> window;
};

// The lobby (400) and the call group (500) are newer than both listed entries, so either would
// show up at the top if the type filter let it through.
TEST_F(ConversationList, ListsChatsAndGroupsNewestFirstWithoutLobbiesOrCallGroupsAndRowKOpensEntryKMinusOne) {
  Cache("a", "Ann", 100);
  Cache("lobby", "Lobby", 400, QBChatConstants::QBChatGroupTypes::HIDDEN_TYPE);
  Cache("call", "Call", 500, QBChatConstants::QBChatGroupTypes::AUDIO_TYPE);
  ConversationPtr team = Cache("t", "Team", 200);
  Show();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Team", "Ann"}));
  EXPECT_TRUE(Row(1).m_seperator->activeSelf());
  EXPECT_FALSE(Row(2).m_seperator->activeSelf()) << "the last row has no line";

  // Two conversations fill rows 1 and 2, so 0 and 3 are the rows just outside either end. A tap
  // there must leave the screen as it is.
  for (int row : {0, 3}) {
    window->OnRowClicked(0, row);
    EXPECT_EQ(screens->CurrentScreenType(), ScreenType::ConversationList) << "row " << row;
  }
  window->OnRowClicked(0, 1);
  ASSERT_EQ(screens->CurrentScreenType(), ScreenType::Conversation);
  auto input = std::dynamic_pointer_cast<ChatInputData>(screens->CurrentScreenData());
  ASSERT_TRUE(input);
  // Compares pointers: the opened conversation is the cached object itself, not one with equal
  // fields.
  EXPECT_EQ(input->Conversation, team);
}

TEST_F(ConversationList, WithNothingToListTheEmptyViewShowsAndTheSubtitleSaysUpdatingOnlyWhileThereIsMoreToLoad) {
  struct Case {
    bool toLoad, loaded;
    bool emptyView;
    std::string subtitle;
  };
  // The cases differ in how the load ended and whether more remains. A successful load with
  // nothing found shows the empty view, with the subtitle depending on toLoad. A failed load holds
  // the empty view back and keeps "Updating...", even with toLoad false.
  for (const Case& c : {Case{true, true, true, "Updating..."}, Case{false, true, true, ""},
                        Case{false, false, false, "Updating..."}}) {
    chat.toLoad = c.toLoad;
    chat.loadsSucceed = c.loaded;
    // Leaves the list first, so that each case enters the screen afresh and starts its own load.
    screens->ShowScreen(ScreenType::Home, false, {}, true, false);
    // The second case ends with this view up while the third expects it down. Resetting it here
    // keeps one case's result from leaking into the next.
    window->m_NoChatView->setActive(false);
    Show();
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(window->m_NoChatView->activeSelf(), c.emptyView) << c.toLoad << c.loaded;
    EXPECT_EQ(window->Subtitle(), c.subtitle) << c.toLoad << c.loaded;
  }
  chat.loadsSucceed = true;
  // No time is run after this, so the list has to pick up the new conversation within the caching
  // call.
  Cache("a", "Ann", 100);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Ann"}) << "a new conversation fills the list";
  EXPECT_FALSE(window->m_NoChatView->activeSelf());
}

// The first load runs about 0.2 s into Show(), which lasts 0.3 s. After 9.8 s more the clock is at
// 10.1, just short of the retry due near 10.2; another 0.3 s passes it. The next is due near 20.2,
// inside the following 10 s.
TEST_F(ConversationList, AFailedLoadIsTriedAgainEveryTenSecondsWhileTheScreenIsUp) {
  chat.loadsSucceed = false;
  Show();
  EXPECT_EQ(chat.recentLoads, 1);
  RunFor(9.8);
  EXPECT_EQ(chat.recentLoads, 1);
  RunFor(0.3);
  EXPECT_EQ(chat.recentLoads, 2);
  RunFor(10);
  EXPECT_EQ(chat.recentLoads, 3);
  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  // Long enough for three more tries if the retry outlived the screen.
  RunFor(30);
  EXPECT_EQ(chat.recentLoads, 3) << "left, the screen stops trying";
}

TEST_F(ConversationList, AFreshLastMessageMovesItsConversationUpAnOlderOneRedrawsOnlyItsRow) {
  ConversationPtr ann = Cache("a", "Ann", 100);
  Cache("t", "Team", 200);
  Show();
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Team", "Ann"}));

  // 300 is later than Team's 200, so a plain re-sort would put Ann on top. The message lies far
  // behind the current clock, though, so only the row's text may change.
  ann->LastMessage(Message("old news", 300));
  core::QBEventManager::Instance().OnConversationInfoUpdated.raise(ann);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Team", "Ann"})) << "the list stays as it was";
  EXPECT_EQ(Row(2).DescLabel->text(), "old news");

  ann->LastMessage(Message("hi", vintor::Util::CurrentUTCTimestamp() - 2));
  // Set before the event is raised, so that one update brings the move, the new text and the badge
  // together.
  ann->UnreadMsgCount(3);
  core::QBEventManager::Instance().OnConversationInfoUpdated.raise(ann);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Ann", "Team"}));
  EXPECT_EQ(Row(1).DescLabel->text(), "hi");
  EXPECT_EQ(Row(1).m_readCountLabel->text(), "3");
  EXPECT_TRUE(Row(1).m_readCountLabel->transform().parent()->gameObject().activeSelf());
  EXPECT_FALSE(Row(2).m_readCountLabel->transform().parent()->gameObject().activeSelf()) << "no unread, no badge";
}

TEST_F(ConversationList, SearchesDropPlusSignsLookForTheRestAsPlainTextAndSayWhenNothingMatches) {
  Cache("1", "Team 12", 100);
  Cache("2", "Ann (work)", 200);
  Cache("3", "bob", 300);
  Show();
  struct Case {
    std::string text;
    std::vector<std::string> titles;
  };
  // "+12" is searched as "12", and a lone "+" becomes an empty search that lists everything. "("
  // must match literally, since as a regular expression it would be an unclosed group. "BOB"
  // finding "bob" shows that case is ignored.
  for (const Case& c : {Case{"+12", {"Team 12"}}, Case{"(", {"Ann (work)"}}, Case{"BOB", {"bob"}},
                        Case{"+", {"bob", "Ann (work)", "Team 12"}}, Case{"zz+", {}},
                        Case{"", {"bob", "Ann (work)", "Team 12"}}}) {
    // All cases run on one window, so each search must start from the full list: the empty text
    // after "zz+" has to bring all three back.
    window->OnSearchForAConversation(c.text);
    EXPECT_EQ(Titles(), c.titles) << c.text;
    EXPECT_EQ(window->mNoResultFoundBg->activeSelf(), c.titles.empty()) << c.text;
  }
  window->OnSearchForAConversation("zz+");
  // The message quotes the text as typed, plus sign included, not the stripped form that was
  // searched.
  EXPECT_EQ(window->mNoResultFoundLabel->text(), "No results found for 'zz+'");
}

TEST_F(ConversationList, APullWhileOlderConversationsLoadStartsNoSecondLoad) {
  Cache("a", "Ann", 100);
  Show();
  window->LoadOlderChatGroups();
  RunFor(0.1);
  window->LoadOlderChatGroups();
  RunFor(0.1);
  // Must hold before going on, because the front callback is run below.
  ASSERT_EQ(chat.olderLoads, 1);
  // Bea is both in the cache and in the answered page, yet must be listed once. Her time of 50
  // puts her below Ann's 100.
  Cache("b", "Bea", 50);
  auto page = std::make_shared<QBChatManager::ConversationList>(1, chat.GetChatConversation("b"));
  std::move(chat.pendingOlder.front()).Run(true, page);
  EXPECT_FALSE(window->isRefreshing);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Ann", "Bea"}));
  // IsLoadingConversation() still answers true here, so the pull must be let through on the
  // strength of the answered load, not of that call.
  window->LoadOlderChatGroups();
  RunFor(0.1);
  EXPECT_EQ(chat.olderLoads, 2) << "once answered, the next pull loads again";
  std::move(chat.pendingOlder.back()).Run(false, nullptr);
}

// The alerts the popup layer was asked to show.
struct AlertLog : ui::PopupManager {
  // Records the title and message and drops the rest. The callbacks are never run, so an alert
  // here has no further effect.
  void ShowCustomPopup(const std::string&, const std::string& title, const std::string& message, const std::string&,
                       const std::string&, const std::string&, Callback, bool, bool, Dismiss, bool) override {
    shown.push_back(title + " / " + message);
  }
  std::vector<std::string> shown;
};

TEST_F(ConversationList, AGuestsCreateTapAsksToRegisterAndOpensNoScreenWhereAnyoneElseGetsThePicker) {
  ShellFacade facade;
  Handle<AlertLog> alerts = GameObject::create("Popups", *rootObject)->addComponent<AlertLog>();
  GameObject::create("UIManager", *rootObject)->addComponent<startup::QBUIManager>();
  Show();
  // Signed in with no phone linked: a guest.
  (*facade).SDK().CurrPlayerProfile = std::make_shared<core::models::QBPlayerProfile>();
  // Checks the setup itself: a default profile has to count as a guest, or the expectations below
  // would test the wrong branch.
  ASSERT_TRUE(core::QBSDKManager::IsGuestUser());
  window->OnCreateTapped();
  EXPECT_EQ(alerts->shown, std::vector<std::string>{AlertTitle::Alert() + " / " + ErrorMessages::GUEST_PLAYER_CHAT()});
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::ConversationList);

  (*facade).SDK().CurrPlayerProfile = nullptr;
  ASSERT_FALSE(core::QBSDKManager::IsGuestUser());
  window->OnCreateTapped();
  // The count stays at the one alert from the guest's tap, so this tap raised none.
  EXPECT_EQ(alerts->shown.size(), 1u);
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::FriendSelect);
}

}  // namespace
}  // namespace quenbrook::chat
