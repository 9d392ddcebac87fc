// The chat window and its lobby bar on the chat screens' templates, one process on virtual
// time: the conversation, the chat and the lobbies are stand-ins the test scripts, so each
// load, send and answer comes when the test gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ChatScreensRun.h"
#include "shell/screens/ChatInputData.h"
#include "platform/chat/QBChatManager.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "chat/QBGroupInviteLink.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook::testing {
namespace {

using MessagePtr = std::shared_ptr<QBChatMessage>;
using Page = std::optional<std::vector<MessagePtr>>;

// The texts are compared whole with what RecordingPopups writes, "title / message {button}", so
// spacing and the case of "Ok" count.
constexpr const char* kConnecting = "Alert / Connecting to the chat server.Please try again later. {Ok}";
constexpr const char* kGeneric = "Alert / Some problem has occurred. Please try again later. {Ok}";
constexpr const char* kNoInternet = "Error / Please check your internet connection and try again later. {Ok}";
constexpr const char* kMaxInvites =
    "Alert / Maximum number of active game invites have been reached. Please wait till the game ends. {Ok}";

// A conversation whose loads wait until the test answers them.
struct ScriptedConversation : QBChatConversation {
  // Callbacks still held when the conversation goes are given up explicitly. Answer takes a load
  // out of the list before running it, so those left here have not been run.
  ~ScriptedConversation() override {
    for (MessagesDone& load : loads) std::move(load).Abandon();  // the test ended with it unanswered
  }
  void LoadRecentMessages(int, MessagesDone callback) override { Held("recent", std::move(callback)); }
  void LoadPreviousMessages(int, MessagesDone callback) override { Held("previous", std::move(callback)); }
  void RefreshMessages(int, MessagesDone callback) override { Held("refetch", std::move(callback)); }
  // Answered at once, unlike the three loads above, so opening the window waits on nothing but the
  // message load that the test controls.
  void Refresh(Done callback) override { std::move(callback).Run(true); }
  void MarkAsRead() override { ++reads; }
  void StartTyping() override { typing.push_back("start"); }
  void EndTyping() override { typing.push_back("end"); }

  // The two lists grow together but shrink apart: Answer removes from loads, while asked keeps the
  // whole history until a test clears it. Clearing asked therefore does not answer or drop a
  // waiting load.
  void Held(const std::string& what, MessagesDone callback) {
    asked.push_back(what);
    loads.push_back(std::move(callback));
  }
  // Answers the oldest load still waiting.
  void Answer(bool ok, Page messages = std::vector<MessagePtr>{}) {
    // A failed ASSERT leaves this helper, not the test that called it. The load is moved out and
    // erased before it runs, because its callback may start another load, which appends to the
    // same list. Called as Answer(true), it reports success with an empty page; a failure is given
    // as false with nullopt.
    ASSERT_FALSE(loads.empty());
    MessagesDone load = std::move(loads.front());
    loads.erase(loads.begin());
    std::move(load).Run(ok, std::move(messages));
  }

  std::vector<std::string> asked, typing;
  std::vector<MessagesDone> loads;
  int reads = 0;
};

// The chat as connected as the test says; sends and invites wait for the test's answer.
struct ScriptedChat : QBChatManager {
  // Sends and invites are held in separate lists, but their records share sent, so its size counts
  // both kinds. There is no helper like Answer here: a test runs the front callback and then
  // clears the list, so that the next front is a fresh one and a spent callback is not given up
  // here.
  ~ScriptedChat() override {
    for (MessageDone& send : sends) std::move(send).Abandon();  // the test ended with it unanswered
    for (InviteDone& invite : invites) std::move(invite).Abandon();
  }
  bool IsConnected() override { return connected; }
  // Only the conversation put in by the fixture's constructor can be found. A test that later
  // swaps its own conversation pointer does not change this one.
  ConversationPtr GetChatConversation(const std::string& id) override {
    return conversation && conversation->Id() == id ? conversation : nullptr;
  }
  void SendMessage(const std::string& text, const std::string&, const std::string&, ConversationPtr, MessageDone callback) override {
    sent.push_back(text);
    sends.push_back(std::move(callback));
  }
  void SendGameInviteRequest(const std::string& gameId, int32_t, GameMode mode, int32_t, int32_t, ConversationPtr,
                             InviteDone callback) override {
    sent.push_back("invite " + gameId + " mode " + std::to_string(int(mode)));
    invites.push_back(std::move(callback));
  }

  bool connected = true;
  ConversationPtr conversation;
  std::vector<std::string> sent;
  std::vector<MessageDone> sends;
  std::vector<InviteDone> invites;
};

// Answers each request before the call returns: success for teams, accepts and declines, leaveOk
// for leaving. It neither changes the roster nor raises a lobby event, so a test that needs those
// does both itself, roster first. A null roster means there is no lobby.
struct ScriptedLobbies : QBGameLobbyManager {
  std::shared_ptr<QBLobbyDetails> CurrentLobbyRoster() override { return roster; }
  void SelectTeamForInvite(std::shared_ptr<QBChatMessage>, int32_t team, std::shared_ptr<QBChatConversation>,
                           Answer callback) override {
    asked.push_back("team " + std::to_string(team));
    std::move(callback).Run(true, "");
  }
  void AcceptGameInvite(std::shared_ptr<QBChatMessage>, std::shared_ptr<QBChatConversation>, Answer callback) override {
    asked.push_back("accept");
    std::move(callback).Run(true, "");
  }
  void DeclineGameInvite(std::shared_ptr<QBChatMessage>, std::shared_ptr<QBChatConversation>, Answer callback) override {
    asked.push_back("decline");
    std::move(callback).Run(true, "");
  }
  void LeaveLobby(OnceCallback<void(bool)> callback) override {
    asked.push_back("leave");
    std::move(callback).Run(leaveOk);
  }
  void TimeOutLobby() override { asked.push_back("time out"); }

  std::shared_ptr<QBLobbyDetails> roster;
  std::vector<std::string> asked;
  bool leaveOk = true;
};

// Notes the id of the conversation asked about but leaves its link empty; a test that wants a
// cached link sets one itself.
struct RecordingLinks : QBGroupInviteLink {
  void GetReferralLinkForGroupInvite(std::shared_ptr<QBChatConversation> conversation) override {
    asked.push_back(conversation->Id());
  }
  std::vector<std::string> asked;
};

// Alerts and the loading overlay go into one list, so a test can check their order, as in the
// overlay shown and then hidden. The answer callbacks are dropped, and a second button is not
// written down.
struct RecordingPopups : ui::PopupManager {
  void ShowDefaultAlert(const std::string&, const std::string& title, const std::string& message,
                        const std::string& positive, const std::string&, Callback, bool, bool, Dismiss, bool) override {
    shown.push_back(title + " / " + message + " {" + positive + "}");
  }
  void ShowCustomPopup(const std::string&, const std::string& title, const std::string& message, const std::string&,
                       const std::string& positive, const std::string&, Callback, bool, bool, Dismiss, bool) override {
    shown.push_back(title + " / " + message + " {" + positive + "}");
  }
  void ShowLoading(const std::string& message, bool, bool) override { shown.push_back("loading " + message); }
  void HideLoading() override { shown.push_back("loading hidden"); }
  std::vector<std::string> shown;
};

class ChatWindow : public ChatScreensRun {
 protected:
  ChatWindow() {
    QBChatManager::SetInstance(&chat);
    QBGameLobbyManager::SetInstance(&lobbies);
    QBGroupInviteLink::SetInstance(&links);
    // The network status belongs to a manager shared by the whole process, and some tests set it
    // to unreachable. The old value is kept here and put back by the destructor, so the next test
    // does not start offline.
    reachability = QBNetworkStatusManager::Instance().ReachabilityStatus;
    QBNetworkStatusManager::Instance().ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
    popups = engine::GameObject::create("Popups")->addComponent<RecordingPopups>();
    conversation->Id("conv-1");
    conversation->Title("Ann");
    conversation->CreatorId("ann");
    chat.conversation = conversation;
    screen = chat::BuildChatScreen(*rootObject, 720, 1280, 5);
  }
  ~ChatWindow() override {
    if (screen) screen->Hide();
    QBNetworkStatusManager::Instance().ReachabilityStatus = reachability;
    QBGroupInviteLink::SetInstance(nullptr);
    QBGameLobbyManager::SetInstance(nullptr);
    QBChatManager::SetInstance(nullptr);
  }

  // Opens whatever conversation points to at the time, so a test changes chats by replacing the
  // pointer and opening again. The frame afterwards is needed before typed text reaches the
  // window.
  void Open() {
    auto input = std::make_shared<ChatInputData>();
    input->Conversation = conversation;
    screen->Show(true, input);
    ui.runFrames(1);  // the input hears from its first start on
  }
  // The first `online` of the members are online and the rest offline: Members(5, 2) makes p0 and
  // p1 online. The local player is not among them, and a total of 0 leaves the map empty.
  void Members(int total, int online) {
    QBChatConversation::MemberMap members;
    for (int i = 0; i < total; ++i) {
      const std::string id = "p" + std::to_string(i);
      members[id] = QBUser::GetUser(id, "P" + std::to_string(i), "", 0, i < online ? OnlineStatus::Online : OnlineStatus::Offline);
    }
    conversation->Members(members);
  }
  // A live invite of that sender with an id of its own.
  MessagePtr LiveInvite(const std::string& id, const std::string& senderId, int mode = 4) {
    // The sender is the one accepted entry and the status is 0. Invite gives its messages the same
    // id, "invite-1", so the id is replaced below; otherwise several invites in one conversation
    // could not be told apart.
    MessagePtr invite = Invite(senderId, mode, R"({"invstatus":0,"accepted":")" + senderId + R"(^0","rejected":"none"})");
    invite->Id(id);
    return invite;
  }
  // Read from the placeholder view, so it means that messages are showing, not that a load has
  // ended: a successful load of an empty page leaves it false.
  bool Loaded() const { return !screen->m_noChatView->activeSelf(); }
  bool InputEnabled() const { return screen->ChatInput->IsInputEnabled(); }
  // Raises the click on the button's listener without a pointer, so it works whatever covers the
  // button. The game strip's test uses a real click instead.
  static void Tap(const engine::Handle<engine::GameObject>& button) { engine::ui::EventListener::get(*button).onClick.raise(*button); }

  ScriptedChat chat;
  ScriptedLobbies lobbies;
  RecordingLinks links;
  engine::Reachability reachability{};
  std::shared_ptr<ScriptedConversation> conversation = std::make_shared<ScriptedConversation>();
  engine::Handle<RecordingPopups> popups;
  engine::Handle<QBChatScreen> screen;
};

// Being offline has two outcomes. With cached messages the list and the input work at once and the
// status names the network; with none the placeholder stays, the input is off and the status still
// says it is updating. Neither asks for a load.
TEST_F(ChatWindow, OfflineCachedMessagesShowAtOnceWithoutALoadAndWithoutAnyTheInputStaysDisabled) {
  chat.connected = false;
  conversation->AddNewMessages({Text("m1", "hello"), Text("m2", "there")});
  Open();
  EXPECT_TRUE(Loaded());
  EXPECT_TRUE(InputEnabled());
  EXPECT_EQ(screen->ShownStatus(), "Waiting for network...");
  EXPECT_TRUE(conversation->asked.empty()) << "no load starts offline";
  EXPECT_EQ(screen->_poolableGrid->GetRowForDataIndex(1)->DataIndex, 1) << "the newest row is bound";

  screen->Hide();
  auto empty = std::make_shared<ScriptedConversation>();
  empty->Id("conv-2");
  conversation = empty;
  Open();
  EXPECT_FALSE(Loaded()) << "the no-chat view stays";
  EXPECT_FALSE(InputEnabled());
  EXPECT_EQ(screen->ShownStatus(), "Updating...");
  EXPECT_TRUE(empty->asked.empty());
}

// The steps of 4.9 s and 0.2 s enclose the 5 s delay: nothing at 4.9, the second load by 5.1. The
// third failure leaves a retry pending when the screen is hidden, and 20 s is room enough for
// several to show up if leaving did not cancel it.
TEST_F(ChatWindow, AFailingLoadIsRetriedEveryFiveSecondsUntilTheScreenIsLeft) {
  Open();
  ASSERT_EQ(conversation->asked, std::vector<std::string>{"recent"});
  conversation->Answer(false, std::nullopt);
  ui.runFor(4.9);
  EXPECT_EQ(conversation->asked.size(), 1u);
  ui.runFor(0.2);
  ASSERT_EQ(conversation->asked.size(), 2u) << "again after 5 s";
  conversation->Answer(false, std::nullopt);
  ui.runFor(5.1);
  ASSERT_EQ(conversation->asked.size(), 3u) << "and again";
  conversation->Answer(false, std::nullopt);
  screen->Hide();
  ui.runFor(20);
  EXPECT_EQ(conversation->asked.size(), 3u) << "leaving the screen stops the retries";
  EXPECT_EQ(screen->HandlerCount(), 0) << "and removes every handler";

  Open();
  conversation->AddNewMessages({Text("m1", "hello")});
  conversation->Answer(true, conversation->Messages());
  EXPECT_TRUE(Loaded());
  EXPECT_TRUE(InputEnabled());
}

// An empty member map still reads "1/1". The later steps set up a ranking: with Ann still typing,
// losing the chat connection makes the status show the network text instead.
TEST_F(ChatWindow, TheStatusLineCountsOnlineMembersAndShowsWhoIsTyping) {
  struct Case {
    int total, online;
    std::string line;
  };
  for (const Case& c : {Case{5, 2, "Online : 2/5"}, Case{0, 0, "Online : 1/1"}, Case{2, 2, "Online : 2/2"}}) {
    SCOPED_TRACE(c.line);
    Members(c.total, c.online);
    // Hiding first makes the following Open a new showing, with a new load for Answer to take.
    screen->Hide();
    Open();
    conversation->Answer(true);
    EXPECT_EQ(screen->ShownStatus(), c.line);
  }
  conversation->TypingUsers({QBUser::GetUser("ann", "Ann", "", 0, OnlineStatus::Online)});
  core::QBEventManager::Instance().OnTypingStatusUpdated.raise(conversation);
  EXPECT_EQ(screen->ShownStatus(), "Ann is typing...");
  chat.connected = false;
  // The event only makes the window work out its status again. What changes the text is the
  // connected flag cleared just before.
  core::QBEventManager::Instance().OnUpdateOnlineState.raise("ann", OnlineStatus::Online, 0);
  EXPECT_EQ(screen->ShownStatus(), "Waiting for network...");
}

// Walks one input through an empty tap, a good send, two failed sends and two submits by keyboard.
// The input is emptied as soon as a text is sent, before the answer comes, which is why a failure
// has to put the text back.
TEST_F(ChatWindow, SendingTypesAndTheErrorAlertByCause) {
  Open();
  conversation->Answer(true);
  QBChatInput& input = *screen->ChatInput;
  Tap(screen->m_SendButton);
  EXPECT_TRUE(chat.sent.empty()) << "an empty input sends nothing";

  input.SetValue("hi");
  EXPECT_EQ(conversation->typing, std::vector<std::string>{"start"});
  Tap(screen->m_SendButton);
  EXPECT_EQ(chat.sent, std::vector<std::string>{"hi"});
  EXPECT_EQ(input.Value(), "");
  MessagePtr mine = Text("m1", "hi", "me", "Me");
  // The scripted chat does not store what it sends, so the message is added to the conversation
  // before the send is answered.
  conversation->AddNewMessage(mine);
  std::move(chat.sends.front()).Run(true, mine);
  chat.sends.clear();
  EXPECT_TRUE(Loaded()) << "the sent message shows";
  EXPECT_TRUE(popups->shown.empty());

  // A failed send gives the text back and says why; a text typed since is kept.
  input.SetValue("second");
  Tap(screen->m_SendButton);
  std::move(chat.sends.front()).Run(false, nullptr);
  chat.sends.clear();
  EXPECT_EQ(input.Value(), "second");
  input.SetValue("third");
  Tap(screen->m_SendButton);
  // Typed while "third" is still unanswered. The failure that follows must not write "third" over
  // it.
  input.SetValue("typed anew");
  std::move(chat.sends.front()).Run(false, nullptr);
  chat.sends.clear();
  EXPECT_EQ(input.Value(), "typed anew");
  // One alert for each failed send and none for the successful one before them.
  EXPECT_EQ(popups->shown, (std::vector<std::string>{kGeneric, kGeneric}));

  // The keyboard's submit of nothing while chat is not connected shows the connecting alert.
  popups->shown.clear();
  chat.connected = false;
  // Goes to the text field itself, so that submit acts as the keyboard would and not as the send
  // button does.
  input.TextInput->setValue("");
  input.TextInput->submit();
  EXPECT_EQ(popups->shown, std::vector<std::string>{kConnecting});
  // The chat is still disconnected here too, so this shows that a missing internet connection is
  // named ahead of a missing chat connection.
  QBNetworkStatusManager::Instance().ReachabilityStatus = engine::Reachability::NotReachable;
  input.TextInput->setValue("offline");
  input.TextInput->submit();
  EXPECT_EQ(popups->shown.back(), kNoInternet);
  // The three are "hi", "second" and "third"; neither submit added to them.
  EXPECT_EQ(chat.sent.size(), 3u) << "nothing goes without the internet";
  EXPECT_EQ(conversation->typing.back(), "end");
}

// There are two limits: one live invite of the local player, or three from others. The refusals
// are checked by the alert and by the count of sent requests, which stays at 1.
TEST_F(ChatWindow, AGameTapPostsOneInviteAtATimeUnlessTooManyAreLive) {
  Open();
  conversation->Answer(true);
  // The invite names the game by its catalogue id, not by its code.
  const std::shared_ptr<GameItem> game = InviteGames::Game(R"(,"id":"QB-T09")");
  screen->OnGameIconInScrollClicked(0, game);
  EXPECT_EQ(chat.sent, std::vector<std::string>{"invite QB-T09 mode 4"});
  EXPECT_EQ(popups->shown, std::vector<std::string>{"loading Creating Invite..."});
  // The first invite's callback is still held, which is what makes the window ignore this tap.
  screen->OnGameIconInScrollClicked(0, game);
  EXPECT_EQ(chat.sent.size(), 1u) << "a second tap while creating is ignored";
  MessagePtr invite = LiveInvite("invite-1", "me");
  conversation->AddNewMessage(invite);
  std::move(chat.invites.front()).Run(true, invite);
  chat.invites.clear();
  EXPECT_EQ(popups->shown.back(), "loading hidden");
  EXPECT_TRUE(Loaded());

  popups->shown.clear();
  screen->OnGameIconInScrollClicked(0, game);
  EXPECT_EQ(popups->shown, std::vector<std::string>{kMaxInvites}) << "one live invite of mine";

  // It has the same conversation id as before, but three invites by three senders and none by
  // "me", so the first limit cannot be what refuses the tap. Its load is left unanswered: the
  // invites it already holds are enough.
  auto others = std::make_shared<ScriptedConversation>();
  others->Id("conv-1");
  others->AddNewMessages({LiveInvite("i1", "ann"), LiveInvite("i2", "bob"), LiveInvite("i3", "cat")});
  conversation = others;
  screen->Hide();
  Open();
  popups->shown.clear();
  screen->OnGameIconInScrollClicked(0, game);
  EXPECT_EQ(popups->shown, std::vector<std::string>{kMaxInvites}) << "three live invites of others";
  EXPECT_EQ(chat.sent.size(), 1u);
}

// Covers what the direct calls above skip: the tile is laid out, found under the pointer and
// passes its own game on. The frames before the click give the strip time to place its tiles.
TEST_F(ChatWindow, AFingerOnAGameOfTheStripPostsItsInvite) {
  Open();
  conversation->Answer(true);
  const std::shared_ptr<GameItem> game = InviteGames::Game(R"(,"id":"QB-T09")");
  screen->mGamesListScroll->LoadGamesIntoScroll({game}, true);
  ui.runFrames(2);
  engine::Transform* tile = screen->mGamesListScroll->mGameListPoolableGrid->GridItemsParent->transform().child(0);
  // Stops the test here if the strip made no tile, as the next line dereferences it.
  ASSERT_NE(tile, nullptr);
  ui.click(engine::handleOf(tile->gameObject()));
  EXPECT_EQ(chat.sent, std::vector<std::string>{"invite QB-T09 mode 4"});
}

// Accepting a one-on-one invite (mode 2) asks for team 1 and a team invite (mode 3) for team 0,
// while a group invite (mode 4) is accepted without a team. Declining makes the same request in
// both modes tried.
TEST_F(ChatWindow, AnInviteIsAnsweredByItsMode) {
  struct Case {
    int mode;
    const char* action;
    std::string asked;
    bool isAccept;
  };
  const Case cases[] = {{2, "accept", "team 1", true},
                        {3, "accept", "team 0", true},
                        {4, "accept", "accept", true},
                        {2, "reject", "decline", false},
                        {4, "reject", "decline", false}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.action);
    lobbies.asked.clear();
    // Empty until the callback runs, so a callback that is not called fails the check just as a
    // wrong answer does. The scripted lobbies answer at once, so no frame has to pass.
    std::optional<std::pair<bool, bool>> done;
    screen->OnActionSelected(c.action, LiveInvite("i", "ann", c.mode),
                             [&](bool success, bool isAccept) { done = {success, isAccept}; });
    EXPECT_EQ(lobbies.asked, std::vector<std::string>{c.asked});
    EXPECT_EQ(done, std::make_optional(std::pair{true, c.isAccept}));
  }
}

// The sign of y gives the direction: below 0 is past the newest message and refetches, above 1 is
// past the oldest and loads an older page. The older page also needs HasMoreMessages and no first
// load under way.
TEST_F(ChatWindow, ADragPastTheNewestRefetchesOnceAtATimeAndPastTheOldestLoadsOlderWhenThereAreMore) {
  conversation->HasMoreMessages(true);
  Open();
  screen->OnDragFinished(5);
  EXPECT_EQ(conversation->asked, std::vector<std::string>{"recent"}) << "no older page while the newest loads";
  conversation->HasMoreMessages(false);
  conversation->AddNewMessages({Text("m1", "hello")});
  conversation->Answer(true, conversation->Messages());
  conversation->asked.clear();

  // Two drags with the refetch unanswered give one request. Once it is answered, the next drag
  // asks again, so the block is lifted by the answer.
  screen->OnDragFinished(-5);
  screen->OnDragFinished(-5);
  EXPECT_EQ(conversation->asked, std::vector<std::string>{"refetch"}) << "once at a time";
  const int reads = conversation->reads;
  conversation->Answer(true);
  EXPECT_EQ(conversation->reads, reads + 1) << "the refetch marks the chat read";
  screen->OnDragFinished(-5);
  EXPECT_EQ(conversation->asked.size(), 2u);
  conversation->Answer(true);

  conversation->asked.clear();
  // With nothing older to fetch, even 5 does nothing. The same distance loads a page further down,
  // where the one change is HasMoreMessages.
  for (float y : {0.0f, 0.5f, 1.0f, 5.0f}) screen->OnDragFinished(y);
  EXPECT_TRUE(conversation->asked.empty()) << "nothing older to load";
  conversation->HasMoreMessages(true);
  screen->OnDragFinished(1.0f);
  EXPECT_TRUE(conversation->asked.empty()) << "y of 1 is not past the oldest";
  screen->OnDragFinished(5);
  EXPECT_EQ(conversation->asked, std::vector<std::string>{"previous"});
  conversation->Answer(true);
}

// The empty first page leaves the placeholder up, so Loaded turning true can only come from the
// message raised later.
TEST_F(ChatWindow, ANewMessageOfThisConversationIsShownAndReadAndOneOfAnotherChangesNothing) {
  Open();
  conversation->Answer(true);
  ASSERT_FALSE(Loaded());
  const int reads = conversation->reads;
  MessagePtr elsewhere = Text("x1", "elsewhere");
  core::QBEventManager::Instance().OnPrivateMessage.raise(true, "conv-9", elsewhere);
  EXPECT_FALSE(Loaded());
  EXPECT_EQ(conversation->reads, reads);

  MessagePtr here = Text("m1", "here");
  // Set offline on purpose, so that the online state checked below must come from the arrival of
  // the message.
  here->Sender()->SetIsOnline(false);
  // The event only announces a message; the window shows what the conversation holds, so the
  // message is stored before the event is raised.
  conversation->AddNewMessage(here);
  core::QBEventManager::Instance().OnPrivateMessage.raise(true, "conv-1", here);
  EXPECT_TRUE(Loaded());
  EXPECT_EQ(conversation->reads, reads + 1);
  EXPECT_TRUE(here->Sender()->IsOnline()) << "its sender is online";
  EXPECT_EQ(screen->_poolableGrid->GetRowForDataIndex(0)->DataIndex, 0);

  // Data that is not the chat's hides the window and keeps its conversation.
  screen->Show(false, std::make_shared<ScreenInputData>());
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_EQ(screen->GetCurrentChatForWindow(), conversation);
}

// The link is asked for when the local player made the group, no link is cached and the chat is
// not private. The last part reaches the private case with the link already emptied by the back
// button, so a cached link cannot explain the missing request.
TEST_F(ChatWindow, TheCreatorsGroupAsksForItsInviteLinkAndBackForgetsIt) {
  conversation->CreatorId("me");
  Open();
  EXPECT_EQ(links.asked, std::vector<std::string>{"conv-1"});
  conversation->GroupInviteLink = "https://link";
  screen->Hide();
  Open();
  EXPECT_EQ(links.asked.size(), 1u) << "a cached link is not asked again";
  screen->OnBackButtonTap();
  EXPECT_EQ(conversation->GroupInviteLink, "");
  conversation->IsPrivate(true);
  screen->Hide();
  Open();
  EXPECT_EQ(links.asked.size(), 1u) << "a one-to-one chat has no link";
}

// The lobby bar of the window, over the lobby manager's record of the one lobby.
class LobbyBar : public ChatWindow {
 protected:
  LobbyBar() {
    bar = screen->m_lobbyUI;
    games.cached = conversation;
  }
  // The record of a lobby of mode 4 (min 2) that "me" or "ann" made, with these entries.
  void Lobby(const std::string& creator, int status, const std::string& accepted, int64_t expiresIn = 60) {
    // One record feeds both places where the lobby is kept: the invite message in the chat and the
    // manager's roster. The first call adds the message; later ones replace only its data, so its
    // sender stays the first creator. No event is raised, so a bar already showing keeps its state
    // until the test raises one.
    const std::string json = R"({"gameId":"QB-T01","mode":4,"invstatus":)" + std::to_string(status) + R"(,"accepted":")" +
                             accepted + R"(","rejected":"none","min":2,"max":8,"creator":")" + creator +
                             R"(","expiry":)" + std::to_string(Now() + expiresIn) +
                             R"(,"inviteid":"invite-1","origconvid":"conv-1"})";
    if (!conversation->GetMessage("invite-1")) conversation->AddNewMessage(Invite(creator, 4, json));
    else conversation->GetMessage("invite-1")->CustomData(json);
    lobbies.roster = std::make_shared<QBLobbyDetails>(json);
  }
  // "S" for Start, "C" for Cancel, "F" for Confirm, "B" for the banner, as shown.
  std::string Shown() const {
    // Letters are added in the fixed order B, S, C, F whatever the layout, so expected strings
    // must follow it: "BSC", not "BCS". An empty string means that the bar shows nothing.
    std::string shown;
    if (bar->m_inviteBanner->gameObject().activeSelf()) shown += "B";
    if (bar->m_startButton->activeSelf()) shown += "S";
    if (bar->m_cancelButton->activeSelf()) shown += "C";
    if (bar->m_confirmButton->activeSelf()) shown += "F";
    return shown;
  }
  engine::Handle<QBLobbyUI> bar;
};

// Start needs all three: status 0, "me" as the creator, and enough entries. One entry is short of
// the minimum and gives "BC"; two give "BSC"; the same two under Ann's lobby give "BC". The
// opening reads the roster by itself; later changes need an event.
TEST_F(LobbyBar, TheButtonsFollowTheLobbysStatusAndEntries) {
  Lobby("me", 0, "me^0");
  Open();
  EXPECT_EQ(Shown(), "BC") << "the creator alone: Cancel only";
  Lobby("me", 0, "me^0,ann^0");
  QBGameLobbyManager::OnPlayerJoinedLobby.raise("ann");
  EXPECT_EQ(Shown(), "BSC");
  EXPECT_EQ(popups->shown.back(), "loading hidden");
  Lobby("ann", 0, "ann^0,me^0");
  QBGameLobbyManager::OnLobbyUpdated.raise();
  EXPECT_EQ(Shown(), "BC") << "the other player: Cancel only";
  Lobby("me", 1, "me^0,ann^0");
  QBGameLobbyManager::OnLobbyUpdated.raise();
  EXPECT_EQ(Shown(), "B") << "Starting: neither";
  Lobby("me", 2, "me^0,ann^0");
  QBGameLobbyManager::OnLobbyUpdated.raise();
  EXPECT_EQ(Shown(), "BC");
  // The lobby is put back to status 2 before each closing status, so that the bar is showing and
  // its disappearance can be seen.
  for (int status : {4, 3}) {
    Lobby("me", 2, "me^0,ann^0");
    QBGameLobbyManager::OnLobbyUpdated.raise();
    Lobby("me", status, "me^0,ann^0");
    EXPECT_EQ(Shown(), "BC") << "until the next event";
    QBGameLobbyManager::OnLobbyUpdated.raise();
    EXPECT_EQ(Shown(), "") << status;
  }
  lobbies.roster = nullptr;
  QBGameLobbyManager::OnLobbyUpdated.raise();
  EXPECT_EQ(Shown(), "");
}

// A lobby of 2 s run for 3 s has ended either way; the number of accepted players decides. One
// player turns Cancel into Confirm, and confirming hides the bar although the roster is still set.
// Three players keep Start and Cancel, and no time-out is sent.
TEST_F(LobbyBar, ACountdownEndingShortOfPlayersOffersConfirmWhichTimesTheLobbyOut) {
  Lobby("me", 0, "me^0", 2);
  Open();
  ASSERT_EQ(Shown(), "BC");
  ui.runFor(3);
  EXPECT_EQ(Shown(), "BF");
  EXPECT_EQ(bar->m_inviteBanner->m_statusView->m_HeaderLabel->text(), "Not enough players to start the game.");
  Tap(bar->m_confirmButton);
  EXPECT_EQ(lobbies.asked, std::vector<std::string>{"time out"});
  EXPECT_EQ(Shown(), "");

  lobbies.asked.clear();
  // The banner counts against the catalogue's minimum of the mode (3).
  Lobby("me", 0, "me^0,ann^0,bob^0", 2);
  QBGameLobbyManager::OnLobbyUpdated.raise();
  ASSERT_EQ(Shown(), "BSC");
  ui.runFor(3);
  EXPECT_EQ(Shown(), "BSC") << "enough players: the lobby can still start";
  EXPECT_TRUE(lobbies.asked.empty());
}

// Goes through one lobby three times: cancelled offline, cancelled online with a refused leave,
// and cancelled online with success. The roster stays set through the first two, so the bar can
// come back.
TEST_F(LobbyBar, CancelLeavesOnlineBehindTheOverlayAndOnlyHidesOffline) {
  Lobby("ann", 0, "ann^0,me^0");
  Open();
  popups->shown.clear();
  QBNetworkStatusManager::Instance().ReachabilityStatus = engine::Reachability::NotReachable;
  Tap(bar->m_cancelButton);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(lobbies.asked.empty());
  EXPECT_TRUE(popups->shown.empty()) << "no overlay offline";

  QBNetworkStatusManager::Instance().ReachabilityStatus = engine::Reachability::ViaLocalNetwork;
  // The offline cancel hid the bar without leaving the lobby, so loading it again from the same
  // roster brings it back.
  bar->LoadLobby();
  ASSERT_EQ(Shown(), "BC");
  lobbies.leaveOk = false;  // a leave that fails raises no leaving event
  Tap(bar->m_cancelButton);
  EXPECT_EQ(lobbies.asked, std::vector<std::string>{"leave"});
  EXPECT_EQ(popups->shown, (std::vector<std::string>{"loading Leaving game...", "loading hidden"}))
      << "the answer takes the overlay away";
  EXPECT_EQ(Shown(), "BC") << "still in the lobby";
  lobbies.leaveOk = true;
  Tap(bar->m_cancelButton);
  lobbies.roster = nullptr;  // left, as the lobby manager's event says
  QBGameLobbyManager::OnPlayerLeftLobby.raise("me");
  EXPECT_EQ(popups->shown.back(), "loading hidden");
  EXPECT_EQ(Shown(), "");
  EXPECT_GT(bar->HandlerCount(), 0) << "the bar's handlers stay while hidden";
}

TEST_F(LobbyBar, WhileItShowsTheListEndsBelowItAndGetsItsRoomBackWhenItGoes) {
  chat.connected = false;  // the cached messages fill the list at once
  conversation->AddNewMessages({Text("m1", "hello"), Text("m2", "there")});
  // Corners and rows are compared in the window's own space, so the window's place and scale in
  // the scene do not enter the numbers.
  const engine::Transform& space = screen->transform();
  // Lowest and highest y of corners, in the window's space.
  const auto span = [&](const engine::ui::Corners& corners) {
    // Starts inside out, so the first corner replaces both ends.
    std::pair<float, float> ys{1e9f, -1e9f};
    for (const engine::Vector3& corner : corners) {
      const float y = space.inverseTransformPoint(corner).y;
      ys = {std::min(ys.first, y), std::max(ys.second, y)};
    }
    return ys;
  };
  engine::ui::Panel& clip = *screen->_poolableGrid->ScrollView->panel();
  // The index is taken from the message count at the time of the call. It has to be: the lobby's
  // invite joins the two texts as a third message, so the newest row moves from index 1 to index 2
  // during the test.
  const auto newestRow = [&] {
    const engine::Bounds b = engine::ui::calculateBounds(
        space, screen->_poolableGrid->GetRowForDataIndex(int(conversation->Messages().size()) - 1)->transform());
    return std::pair{b.min().y, b.max().y};
  };
  Open();
  ASSERT_EQ(Shown(), "");
  // Measured before the bar appears, as the yardstick for both later checks: the lower edge must
  // not move at all, and the upper edge must return to it.
  const auto full = span(clip.worldCorners());

  Lobby("me", 0, "me^0");
  QBGameLobbyManager::OnLobbyUpdated.raise();
  ASSERT_EQ(Shown(), "BC");
  // The bar's card and its buttons; the list is clipped to its own region, so no row it
  // draws can reach above that region's top.
  const float barBottom =
      std::min(span(bar->m_inviteBanner->m_inviteBG->worldCorners()).first,
               span(bar->m_cancelButton->getComponent<engine::ui::Widget>()->worldCorners()).first);
  const auto list = span(clip.worldCorners());
  // The bar's lower edge is the lower of its card and its Cancel button, so the list has to clear
  // whichever reaches further down.
  EXPECT_LE(list.second, barBottom) << "the list starts below the bar";
  EXPECT_FLOAT_EQ(list.first, full.first) << "and ends where it did";
  // Half a unit of slack on both edges allows for rounding in the scroll position. A list that
  // shrank without scrolling again would leave the newest row outside this range.
  EXPECT_GE(newestRow().first, list.first - 0.5f) << "the newest row stays in sight";
  EXPECT_LE(newestRow().second, list.second + 0.5f);

  lobbies.roster = nullptr;
  QBGameLobbyManager::OnLobbyUpdated.raise();
  ASSERT_EQ(Shown(), "");
  EXPECT_FLOAT_EQ(span(clip.worldCorners()).second, full.second) << "the bar gone, the list has its room back";
  EXPECT_GE(newestRow().first, full.first - 0.5f);
}

}  // namespace
}  // namespace quenbrook::testing
