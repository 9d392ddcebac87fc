#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBRequest.h"
#include "backend/clients/models/QBUser.h"
#include "base/chat/ChatModelLookup.h"
#include "base/chat/QBChatMessage.h"
#include "base/profile/PlayerProfile.h"
#include "shell/screens/ChatInputData.h"
#include "platform/chat/QBChatManager.h"
#include "engine/tests/foundation_support.h"
#include "framework/JsonText.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/FacadeParts.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/QBGameManager.h"
#include "shell/notifications/InAppNotificationHandler.h"
#include "shell/tests/ShellTest.h"
#include "shell/social/DeeplinkManager.h"
#include "shell/social/QBDeeplinkData.h"
#include "platform/social/QBFriendManager.h"
#include "platform/social/QBRequestManager.h"
#include "shell/screens/ScreenManager.h"
#include "shell/screens/TutorialService.h"
#include "platform/popups/PopupLayer.h"

namespace quenbrook::testing {
namespace {

using core::QBEventManager;
using core::models::QBPlayerReference;
using core::models::QBUser;
using ConversationPtr = std::shared_ptr<QBChatConversation>;

// The banner: keeps what it was given; leave() is the banner going off the screen.
struct Banners : ui::PopupLayer {
  void Awake() override { RegisterInstance(); }
  void CheckForInsufficientCurrencyPopup(const std::string&, const std::shared_ptr<GameElementCurrency>&,
                                         InsufficientCurrencyCallback, bool) override {}
  void ShowInAppNotificationPopUp(const InAppPopUpDetail& detail, BannerTapped onTapped) override {
    // Details pile up in order while the callback is overwritten, so a tap goes to the banner
    // shown last.
    shown.push_back(detail);
    tap = std::move(onTapped);
  }
  void ShowLoading(const std::string& message, bool, bool) override { overlay.push_back("show " + message); }
  void HideLoading() override { overlay.push_back("hide"); }

  // The handler counts a banner as up until this call, which also brings on the next queued one.
  // Without it, later notifications stay in the queue.
  void leave() { InAppNotificationHandler::Instance().CheckForQuequedNotification(); }
  // Needs at least one banner in `shown`. The callback is kept after the call, so the same banner
  // can be tapped several times.
  void tapLast() { tap(true, shown.back()); }

  std::vector<InAppPopUpDetail> shown;
  BannerTapped tap;
  std::vector<std::string> overlay;
};

struct Tutorial : ui::TutorialService {
  void Awake() override { RegisterInstance(); }
  void LoadTutorial() override {}
  bool HasCompletedTutorial() const override { return done; }
  bool done = true;
};

struct Screens : ScreenManager {
  bool IsUp() const override { return up; }
  ScreenType CurrentScreenType() const override { return current; }
  std::shared_ptr<ScreenInputData> CurrentScreenData() const override { return data; }
  void ShowScreen(ScreenType screen, bool, const DeeplinkData&, bool immediateLoad, bool) override {
    opened.push_back({screen, nullptr});
    // Screens opened without input data are expected to load immediately.
    EXPECT_TRUE(immediateLoad);
  }
  void ShowScreen(ScreenType screen, std::shared_ptr<ScreenInputData> input) override {
    // Input of another type is recorded as null, which a test then sees as a missing conversation.
    opened.push_back({screen, std::dynamic_pointer_cast<ChatInputData>(input)});
  }
  // The conversation screen with that conversation on it.
  void showConversation(ConversationPtr conversation) {
    // Both the screen type and its input are set, since the handler has to know which conversation
    // is open, not just that one is.
    current = ScreenType::Conversation;
    auto input = std::make_shared<ChatInputData>();
    input->Conversation = std::move(conversation);
    data = input;
  }

  bool up = true;
  ScreenType current = ScreenType::Home;
  std::shared_ptr<ScreenInputData> data;
  struct Opened {
    ScreenType screen;
    std::shared_ptr<ChatInputData> input;
  };
  std::vector<Opened> opened;
};

struct Chats : QBChatManager {
  ConversationPtr GetChatConversation(const std::string& id) override {
    auto it = held.find(id);
    return it == held.end() ? nullptr : it->second;
  }
  void GetGroupChat(const std::string& id, ChatDone callback, bool) override {
    ConversationPtr group = GetChatConversation(id);
    // Answers inside the call, with false and null for an id not in `held`, so tests need not run
    // frames to get the result.
    std::move(callback).Run(group != nullptr, group);
  }
  // Looks the chat up by the second argument. For a chat with a friend this is the player's id, so
  // a test decides whether creation succeeds by holding a conversation under that id or not.
  void CreatePrivateChat(const std::string&, const std::string& id, const std::string&, ChatDone callback,
                         bool) override {
    ConversationPtr chat = GetChatConversation(id);
    std::move(callback).Run(chat != nullptr, chat);
  }
  std::map<std::string, ConversationPtr> held;
};

// The catalogue the invites' game comes from.
struct Catalogue : ChatModelLookup {
  // Knows one game, enough to turn the id in an invite into the title "Bekora".
  std::shared_ptr<GameItem> GetGame(const std::string& id) override { return id == "g-bek" ? game : nullptr; }
  std::string GameTitle(const GameItem& item) override { return item.Title(); }
  std::shared_ptr<GameItem> game = std::make_shared<GameItem>(vintor::ParseJson(R"({"id":"g-bek","title":"Bekora"})").object());
};

struct Requests : QBRequestManager {
  bool IsFriendRequestAlreadySentTo(const std::string& id) override { return id == sentTo; }
  QBPlayerReference GetSenderDetailsFor(const std::string& id) override {
    auto it = senders.find(id);
    // An unknown sender comes back as an empty reference, not an error. The handler is expected to
    // drop a request whose sender has no player id.
    return it == senders.end() ? QBPlayerReference() : it->second;
  }
  void GetRequestAcceptedDetailsFor(const std::string& id,
                                    std::function<void(const QBPlayerReference&)> callback) override {
    // at() throws for an id without an entry, so `senders` must be filled before an accepted
    // request is raised.
    callback(senders.at(id));
  }
  std::string sentTo;
  std::map<std::string, QBPlayerReference> senders;
};

struct Friends : QBFriendManager {
  std::shared_ptr<core::models::QBFriend> GetFriendDetails(const std::string&, const std::string& id) override {
    auto it = known.find(id);
    // Null stands for a player without any friend record, which is different from a record whose
    // IsFriend is false.
    return it == known.end() ? nullptr : it->second;
  }
  std::map<std::string, std::shared_ptr<core::models::QBFriend>> known;
};

struct Links : DeeplinkManager {
  void HandleDeeplinkData(const std::map<std::string, std::string>& data) override { handled.push_back(data); }
  std::vector<std::map<std::string, std::string>> handled;
};

class Notifications : public ShellTest {
 protected:
  Notifications() {
    ScreenManager::SetInstance(&screens);
    QBChatManager::SetInstance(&chats);
    ChatModelLookup::SetInstance(&catalogue);
    QBRequestManager::SetInstance(&requests);
    QBFriendManager::SetInstance(&friends);
    DeeplinkManager::SetInstance(&links);
    PlayerProfile::SetId("me");
    // A fixed backend time makes request ages exact: a request 120 seconds old is stamped 999880.
    core::QBSDKManager::SetServerTimestamp(1'000'000);
    QBGameManager::ChangeGameState(core::QBGameState::Home);
    InAppNotificationHandler::Instance();
  }
  ~Notifications() override {
    // The handler goes first, while the managers it hooked onto are still installed. It is static,
    // so keeping it would carry its queue into the next test.
    InAppNotificationHandler::Destroy();
    QBGameManager::ChangeGameState(core::QBGameState::Splash);
    PlayerProfile::ResetForTests();
    ScreenManager::SetInstance(nullptr);
    QBChatManager::SetInstance(nullptr);
    ChatModelLookup::SetInstance(nullptr);
    QBRequestManager::SetInstance(nullptr);
    QBFriendManager::SetInstance(nullptr);
    DeeplinkManager::SetInstance(nullptr);
  }

  ConversationPtr Conversation(const std::string& id, const std::string& title, bool isPrivate,
                               const std::string& creator = "someone") {
    auto conversation = std::make_shared<QBChatConversation>();
    conversation->Id(id), conversation->Title(title), conversation->IsPrivate(isPrivate);
    conversation->CreatorId(creator);
    conversation->CustomType("visible");
    // The conversation is held under its id from here on; the handler finds it through the chat
    // manager when a message names that id.
    chats.held[id] = conversation;
    return conversation;
  }
  static std::shared_ptr<QBChatMessage> Message(const std::string& text, const std::string& from,
                                                const std::string& customType = "") {
    auto message = std::make_shared<QBChatMessage>();
    message->Message(text), message->CustomType(customType), message->SenderId(from);
    // Every sender other than "p-ann" is called Bo, whatever the id.
    message->Sender(QBUser::GetUser(from, from == "p-ann" ? "Ann" : "Bo", "", 0, core::OnlineStatus::Online));
    message->SenderImgUrl("https://pics.test/" + from);
    return message;
  }
  void Say(const std::string& convId, const std::string& text, const std::string& from = "p-ann",
           const std::string& customType = "") {
    // Handlers run inside raise(), so the banner or the queue can be checked on the next line.
    QBEventManager::Instance().OnPrivateMessage.raise(true, convId, Message(text, from, customType));
  }
  // A friend request sent `age` seconds before the backend's now.
  void FriendRequest(const std::string& from, int64_t age) {
    api::RequestData wire;
    wire.set_senderid(from);
    wire.set_receiverid("me");
    // Age is turned into a send time: 500 seconds before 1000000 gives 999500.
    wire.set_timestamp(core::QBSDKManager::ServerTimestamp() - age);
    auto request = std::make_shared<core::models::QBRequest>();
    request->data = std::make_shared<core::models::QBProtoRequestData>(std::make_shared<api::RequestData>(wire));
    requests.OnNewRequestReceived.raise(request);
  }
  std::vector<std::string> FirstLines() const {
    std::vector<std::string> lines;
    for (const InAppPopUpDetail& detail : banners->shown) lines.push_back(detail.Desc1);
    return lines;
  }
  std::vector<InAppNotificationType> QueuedKinds() const {
    std::vector<InAppNotificationType> kinds;
    // The banner on the screen has already left the queue and is not listed here.
    for (const InAppPopUpDetail& detail : InAppNotificationHandler::Instance().QueuedNotifications())
      kinds.push_back(detail.NotificationType);
    return kinds;
  }

  engine::testing::ManualClockScope clock;
  ShellFacade facade;
  Screens screens;
  Chats chats;
  Catalogue catalogue;
  Requests requests;
  Friends friends;
  Links links;
  engine::Handle<Banners> banners = engine::GameObject::create("Banners")->addComponent<Banners>();
  engine::Handle<Tutorial> tutorial = engine::GameObject::create("Tutorial")->addComponent<Tutorial>();
};

TEST_F(Notifications, BannersShowOneAtATimeOldestFirst) {
  Conversation("c-1", "Ann", true);
  Say("c-1", "first");
  Say("c-1", "second");
  Say("c-1", "third");
  ASSERT_EQ(banners->shown.size(), 1u);  // the first at once, the rest wait for it to leave
  EXPECT_EQ(banners->shown[0].Desc2, "first");
  // The three calls bring on "second", then "third", then nothing. The last one is needed to free
  // the place, otherwise "fourth" would be queued.
  banners->leave();
  banners->leave();
  banners->leave();  // the queue ran dry: the next message shows at once again
  Say("c-1", "fourth");
  std::vector<std::string> texts;
  for (const InAppPopUpDetail& detail : banners->shown) texts.push_back(detail.Desc2);
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "third", "fourth"}));
  EXPECT_EQ(banners->shown[0].Desc1, "[b]Ann[/b]");
  EXPECT_EQ(banners->shown[0].PlayerId, "p-ann");
  EXPECT_TRUE(banners->shown[0].ShouldAutoSlideOut);
}

TEST_F(Notifications, NothingShowsDuringAGameOrBeforeTheTutorialAndAllShowInOrderAfterwards) {
  Conversation("c-1", "Ann", true);
  // An unfinished tutorial holds the message back but does not discard it.
  tutorial->done = false;
  Say("c-1", "before the tutorial");
  screens.up = false;  // a game's scene replaced the main one
  QBGameManager::ChangeGameState(core::QBGameState::InGame);
  // With the tutorial done, the running game alone keeps the next notifications waiting.
  tutorial->done = true;
  Say("c-1", "in the game");
  FriendRequest("p-bo", 500);  // too old for the home screen, kept for after the game
  // Asking for the next banner during a game must leave the queue as it is.
  InAppNotificationHandler::Instance().CheckForQuequedNotification();
  EXPECT_TRUE(banners->shown.empty());
  EXPECT_EQ(InAppNotificationHandler::Instance().QueuedNotifications().size(), 2u);  // the request's sender is not described

  // The sender can be described from now on, so the same request that was dropped above is kept
  // this time.
  requests.senders["p-bo"] = QBPlayerReference{};
  requests.senders["p-bo"].PlayerId = "p-bo", requests.senders["p-bo"].DisplayName = "Bo";
  // At 500 seconds it is far past the 120-second limit of the home screen, but the limit is not
  // applied to requests arriving during a game.
  FriendRequest("p-bo", 500);
  QBGameManager::ChangeGameState(core::QBGameState::Home);
  screens.up = true;
  // Nothing is shown by the state change itself; this call starts the queue, and each leave() then
  // brings on one more.
  InAppNotificationHandler::Instance().CheckForQuequedNotification();  // the home screen is back
  banners->leave();
  banners->leave();
  ASSERT_EQ(FirstLines(), (std::vector<std::string>{"[b]Ann[/b]", "[b]Ann[/b]", "[b]Bo[/b] has sent you a friend request"}));
  EXPECT_EQ(banners->shown[1].Desc2, "in the game");

  // Outside the main scene and outside a game (the splash, the loading scene) nothing is kept.
  screens.up = false;
  banners->leave();
  // The main scene is down just as it was during the game, but the state is Home and not InGame,
  // so the message is dropped instead of queued.
  Say("c-1", "while loading");
  EXPECT_EQ(banners->shown.size(), 3u);
  EXPECT_TRUE(InAppNotificationHandler::Instance().QueuedNotifications().empty());
}

TEST_F(Notifications, AFriendRequestIsAnnouncedUntilItIs120SecondsOld) {
  requests.senders["p-bo"].PlayerId = "p-bo";
  requests.senders["p-bo"].DisplayName = "Bo";
  requests.senders["me"].PlayerId = "me";
  // Present in the map but without an id, so it is treated like an unknown sender.
  requests.senders["p-x"] = QBPlayerReference{};  // described without a player id
  struct Case {
    const char* from;
    int64_t age;
    ScreenType screen;
    bool announced;
  };
  // The age limit is exclusive: 119 seconds is announced, 120 is not. The contacts and friend
  // request screens suppress even a fresh request, the conversation list does not, and the
  // player's own request is never a banner.
  const Case cases[] = {
      {"p-bo", 119, ScreenType::Home, true},
      {"p-bo", 120, ScreenType::Home, false},
      {"p-bo", 0, ScreenType::Contacts, false},
      {"p-bo", 0, ScreenType::FriendRequestScreen, false},
      {"p-bo", 0, ScreenType::ConversationList, true},
      {"me", 0, ScreenType::Home, false},
      {"p-x", 0, ScreenType::Home, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.age) + "s on screen " + std::to_string(int(c.screen)));
    banners->shown.clear();
    screens.current = c.screen;
    FriendRequest(c.from, c.age);
    EXPECT_EQ(banners->shown.size(), c.announced ? 1u : 0u);
    // Frees the place for the next row. With a banner still up, a later request would be queued
    // and the count would be zero for the wrong reason.
    if (!banners->shown.empty()) banners->leave();
  }

  // An accepted request is announced on any screen.
  banners->shown.clear();
  screens.current = ScreenType::Contacts;
  auto answered = std::make_shared<core::models::QBRequest>();
  api::RequestData wire;
  // The player who accepted is the receiver of the original request, so the name comes from the
  // receiver's id.
  wire.set_receiverid("p-bo");
  answered->data = std::make_shared<core::models::QBProtoRequestData>(std::make_shared<api::RequestData>(wire));
  // The flag is the answer: a refusal makes no banner, and the acceptance after it makes the
  // single expected one.
  requests.OnRequestResponseReceived.raise(answered, false);
  requests.OnRequestResponseReceived.raise(answered, true);
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"[b]Bo[/b] accepted your friend request"}));
}

TEST_F(Notifications, TheOpenConversationAndTheConversationListAreNotAnnouncedAgain) {
  ConversationPtr open = Conversation("c-1", "Ann", true);
  Conversation("c-2", "Bo", true);
  screens.showConversation(open);
  // The open conversation already displays this message, so it makes neither a banner nor a queue
  // entry; otherwise "news" would not be the first one shown.
  Say("c-1", "seen already");
  Say("c-2", "news", "p-bo");
  // No conversation is held under this id, and the message is dropped without a banner.
  Say("c-unknown", "from a conversation nobody holds");
  ASSERT_EQ(banners->shown.size(), 1u);
  EXPECT_EQ(banners->shown[0].Desc2, "news");

  // Another object for the same id is another conversation to the screen.
  auto same = std::make_shared<QBChatConversation>();
  same->Id(open->Id());
  // Same id and same content, yet a different object. The handler compares the pointers, so a
  // message to the held conversation is announced although a copy of it is open.
  same->Clone(*open);
  screens.showConversation(same);
  banners->leave();
  Say("c-1", "shown");
  screens.current = ScreenType::ConversationList;
  // The place must be free here, so that a missing banner is due to the list screen and not to one
  // still showing.
  banners->leave();
  Say("c-2", "hidden by the list", "p-bo");
  ASSERT_EQ(banners->shown.size(), 2u);
  EXPECT_EQ(banners->shown[1].Desc2, "shown");
}

TEST_F(Notifications, GroupMessagesAndStatusMessagesMakeTheirOwnLines) {
  Conversation("g-mine", "Picnic", false, "me");
  Conversation("g-theirs", "Chess [Club]", false, "p-bo");
  Conversation("c-1", "Ann", true);
  struct Case {
    const char* conv;
    const char* customType;
    const char* text;
    const char* line1;  // "" for no banner
    const char* line2;
  };
  // Joining is announced in a group the player created. The "grpcreated" and "useradded" messages
  // make no banner. A "[" in a title or message is written as "[[]" so that it shows as text and
  // not as markup: "Chess [Club]" becomes "Chess [[]Club]", while the handler's own [b] tags stay
  // as they are.
  const Case cases[] = {
      {"g-mine", "grpjoined", "", "[b]Ann[/b] joined Picnic from your invite", ""},
      {"g-mine", "grpcreated", "", "", ""},
      {"g-mine", "useradded", "", "", ""},
      {"g-theirs", "", "hi [b]all[/b]", "[b]Ann in Chess [[]Club][/b]", "hi [[]b]all[[]/b]"},
      {"c-1", "gameinvite", "", "[b]Ann[/b] has invited you to play Bekora", ""},
      {"g-theirs", "gameinvite", "", "[b]Ann[/b] has sent an invite to play Bekora in Chess [[]Club]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.conv) + " " + c.customType);
    banners->shown.clear();
    auto message = Message(c.text, "p-ann", c.customType);
    // The first field of the details is the game id, which the catalogue turns into Bekora. It has
    // to be set before the event is raised, since the line is built during raise().
    if (message->IsGameInvite()) message->UpdateMessageDetails("g-bek|300|2|2|2", R"({"invstatus":0})");
    QBEventManager::Instance().OnPrivateMessage.raise(true, c.conv, message);
    if (*c.line1 == '\0') {
      EXPECT_TRUE(banners->shown.empty());
      // Nothing is up, so there is no banner to send away before the next row.
      continue;
    }
    ASSERT_EQ(banners->shown.size(), 1u);
    EXPECT_EQ(banners->shown[0].Desc1, c.line1);
    EXPECT_EQ(banners->shown[0].Desc2, c.line2);
    banners->leave();
  }
}

TEST_F(Notifications, GroupAddsNewUsersAndBuzzesHaveOneLine) {
  ConversationPtr group = Conversation("g-1", "Picnic", false, "p-bo");
  group->LastMessage(Message("", "p-bo"));
  Conversation("g-audio", "Call", false, "p-bo")->CustomType("audio");
  // It has a last message from Bo just like "g-1", so what sets it apart is that the player
  // created it.
  Conversation("g-mine", "Mine", false, "me")->LastMessage(Message("", "p-bo"));
  QBEventManager& events = QBEventManager::Instance();
  // Of the four adds, the first three make no banner: one is about another user, one is for an
  // audio group and one for the player's own group. Only the last is announced.
  events.OnUserAddedToGroup.raise("g-1", "someone-else");
  events.OnUserAddedToGroup.raise("g-audio", "me");
  events.OnUserAddedToGroup.raise("g-mine", "me");
  events.OnUserAddedToGroup.raise("g-1", "me");
  screens.current = ScreenType::ConversationList;  // group adds, joins and buzzes are not held back by the screen
  banners->leave();
  friends.known["p-new"] = std::make_shared<core::models::QBFriend>();
  // This picture differs from the one in the join event below, to show that the friend record's
  // picture is preferred.
  friends.known["p-new"]->picUrl("https://pics.test/friend-record");
  // The player's own joining is not announced, and neither is that of "p-asked", who has already
  // been sent a friend request. Only "p-new" gets a banner.
  events.OnJoinedQuenbrook.raise(QBUser::GetUser("me", "Me", "", 0, core::OnlineStatus::Online), "");
  requests.sentTo = "p-asked";
  events.OnJoinedQuenbrook.raise(QBUser::GetUser("p-asked", "Asked", "", 0, core::OnlineStatus::Online), "");
  events.OnJoinedQuenbrook.raise(QBUser::GetUser("p-new", "Nia", "https://pics.test/own", 0, core::OnlineStatus::Online), "c-9");
  banners->leave();
  auto buzz = std::make_shared<QBDeeplinkData>();
  buzz->CreatorId = "p-bo", buzz->CreatorName = "Bo", buzz->View = "home", buzz->Type = "buzz";
  core::GameActionManager::SDKActions::OnBuzzNotificationReceived.raise(buzz);

  ASSERT_EQ(FirstLines(), (std::vector<std::string>{"[b]Bo[/b] added you to group Picnic", "[b]Nia[/b] joined Jollivo",
                                                    "[b]Bo[/b] buzzed you"}));
  for (const InAppPopUpDetail& detail : banners->shown) EXPECT_EQ(detail.Desc2, "");
  EXPECT_EQ(banners->shown[0].ConversationDetail, group);
  EXPECT_EQ(banners->shown[1].ProfilePicUrl, "https://pics.test/friend-record");
  EXPECT_EQ(banners->shown[2].NotificationType, InAppNotificationType::eGeneral);

  // A tap on the buzz passes the deeplink on as a map whose keys are spelt exactly like this:
  // CreatorId as "creatorid", CreatorName as "creatorName", View as "view" and Type as "tp".
  banners->tapLast();
  ASSERT_EQ(links.handled.size(), 1u);
  EXPECT_EQ(links.handled[0], (std::map<std::string, std::string>{
                                  {"creatorid", "p-bo"}, {"creatorName", "Bo"}, {"view", "home"}, {"tp", "buzz"}}));
}

TEST_F(Notifications, ATapPurgesTheQueueOfItsKindAndOpensWhatItNames) {
  ConversationPtr chat = Conversation("c-1", "Ann", true);
  requests.senders["p-bo"].PlayerId = "p-bo";
  requests.senders["p-bo"].DisplayName = "Bo";
  // Goes straight onto the screen, so the queue below starts with "two" and holds four entries.
  Say("c-1", "one");
  Say("c-1", "two");
  FriendRequest("p-bo", 0);
  Say("c-1", "three");
  auto buzz = std::make_shared<QBDeeplinkData>();
  buzz->CreatorName = "Cy";
  core::GameActionManager::SDKActions::OnBuzzNotificationReceived.raise(buzz);
  EXPECT_EQ(QueuedKinds(), (std::vector<InAppNotificationType>{InAppNotificationType::eChat, InAppNotificationType::eFriend,
                                                              InAppNotificationType::eChat, InAppNotificationType::eGeneral}));

  // Tapping a chat banner drops "two" and "three" as well, as opening the chat makes them
  // pointless; the friend request and the buzz keep their order.
  banners->tapLast();  // the chat banner "one"
  EXPECT_EQ(QueuedKinds(),
            (std::vector<InAppNotificationType>{InAppNotificationType::eFriend, InAppNotificationType::eGeneral}));
  ASSERT_EQ(screens.opened.size(), 1u);
  EXPECT_EQ(screens.opened[0].screen, ScreenType::Conversation);
  ASSERT_TRUE(screens.opened[0].input);
  EXPECT_EQ(screens.opened[0].input->Conversation, chat);

  // A friend banner of someone who is no friend yet opens the contacts; of a friend, the chat.
  banners->leave();
  // The earlier request is on the screen now, and this one joins the queue behind the buzz. The
  // tap removes it and leaves the buzz alone.
  FriendRequest("p-bo", 0);
  banners->tapLast();
  EXPECT_EQ(QueuedKinds(), (std::vector<InAppNotificationType>{InAppNotificationType::eGeneral}));
  // The friend record is read at the time of the tap, so adding it now changes where the same
  // banner leads.
  auto bo = std::make_shared<core::models::QBFriend>();
  bo->IsFriend(true);
  friends.known["p-bo"] = bo;
  // Held under the player's id, which is what the private chat is looked up by.
  Conversation("p-bo", "Bo", true);
  banners->tapLast();
  chats.held.erase("p-bo");
  banners->tapLast();  // no chat could be made: the conversation list
  ASSERT_EQ(screens.opened.size(), 4u);
  EXPECT_EQ(screens.opened[1].screen, ScreenType::Contacts);
  EXPECT_EQ(screens.opened[2].screen, ScreenType::Conversation);
  EXPECT_EQ(screens.opened[3].screen, ScreenType::ConversationList);
  // The two taps that ask for a private chat each show the loading overlay and hide it again, also
  // when no chat comes back. The other two taps use no overlay.
  EXPECT_EQ(banners->overlay, (std::vector<std::string>{"show Loading...", "hide", "show Loading...", "hide"}));
}

// The queue is kept in a static from its first use, so the managers it hooked onto may go
// first (a test's, or the built-in ones at exit); going, it touches neither them nor the
// managers that came after them, whose handlers may carry the same ids.
TEST(NotificationQueue, OutlivingTheManagersItHookedItLeavesTheirSuccessorsHandlersAlone) {
  engine::Engine engine{engine::Engine::Mode::Test};
  {
    // The inner scope ends the first pair of managers while the queue lives on. The fixture is not
    // used here because it destroys the handler before it takes the managers away.
    Requests first;
    QBRequestManager::SetInstance(&first);
    vintor::Replaceable<QBEventManager>::Made events;
    // First use hooks the handler onto `first` and `events`, both of which are gone at the end of
    // the scope.
    InAppNotificationHandler::Instance();
    QBRequestManager::SetInstance(nullptr);
  }
  Requests second;
  QBRequestManager::SetInstance(&second);
  vintor::Replaceable<QBEventManager>::Made later;
  int messages = 0, requests = 0;
  // The first handler on a new manager, so its id may equal the one the queue still remembers from
  // the old manager.
  later->OnPrivateMessage.add([&](bool, const std::string&, const QBEventManager::MessagePtr&) { ++messages; });
  second.OnNewRequestReceived.add([&](const QBRequestManager::RequestPtr&) { ++requests; });
  // Removing by the remembered ids at this point would take the two counters off the new managers.
  InAppNotificationHandler::Destroy();
  QBRequestManager::SetInstance(nullptr);
  // A null message is fine, as just the counter listens. A count of 0 below would mean that the
  // queue's end removed it.
  later->OnPrivateMessage.raise(true, "c-1", nullptr);
  second.OnNewRequestReceived.raise(nullptr);
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace quenbrook::testing
