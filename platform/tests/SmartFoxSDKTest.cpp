/*
 * Runs the buddy, message and connection calls of a QBSmartFoxSDK against a zone-and-room server
 * started by the test itself. The fixture hooks the platform event bus and turns each event into a
 * line of text, so a test acts on the SDK and then compares lines. The usual order is Init, a
 * settings file on disk, Connect, Login and then buddy calls. What the server answers surfaces
 * only while ProcessEvents is called, which is why the waits pump the SDK, and bob's client where
 * he takes part. The lines pile up over a test, so a repeated one has to be counted or the list
 * cleared first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backend/clients/models/QBFriend.h"
#include "base/chat/QBChatMessage.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "platform/backends/QBSmartFoxSDK.h"
#include "platform/backends/QBSmartFoxUtility.h"
#include "platform/events/QBEventManager.h"
#include "platform/tests/PlatformFixture.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace quenbrook::core {
namespace {

using sdk::zoneroom::EventType;
using sdk::zoneroom::Payload;

// The SDK of this process against the zone-and-room stand-in, with "bob" as a second
// player on a client of his own. Every QBEventManager event the SDK can raise is noted in
// `heard` as "<event> <arguments>".
class SmartFoxSDKs : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    zone.addZone("Jollivo", std::make_shared<devserver::GuestZone>());
    ASSERT_EQ(zone.start(), "");
    auto& bus = QBEventManager::Instance();
    // The facade's listener takes any successful connection for the live SDK's chat sign-in,
    // which the live SDK refuses by throwing; here the alternative SDK runs on its own.
    bus.OnServerConnect.clear();
    auto note = [this](std::string line) { heard.push_back(std::move(line)); };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    // Each entry of ids undoes one subscription. The handler is added while the closure is being
    // built, in its capture list, and the closure keeps the returned id for the removal, so
    // TearDown needs no list of events.
    ids.push_back([&bus, id = bus.OnInit.add([=](bool ok, const std::string& m) { note("OnInit " + flag(ok) + " " + m); })] { bus.OnInit.remove(id); });
    ids.push_back([&bus, id = bus.OnServerConnect.add([=](bool ok, const std::string& m) { note("OnServerConnect " + flag(ok) + " " + m); })] { bus.OnServerConnect.remove(id); });
    // The word user is added only when the event brings one, so the line "OnChatLoginEnd 1 "
    // stands for success with no message and no user.
    ids.push_back([&bus, id = bus.OnChatLoginEnd.add([=](bool ok, const std::string& m, QBUserPtr u) { note("OnChatLoginEnd " + flag(ok) + " " + m + (u ? " user" : "")); })] { bus.OnChatLoginEnd.remove(id); });
    ids.push_back([&bus, id = bus.OnFriendListInit.add([=](bool ok, const std::vector<models::FriendState>& list, const std::string& m) {
                     std::string names;
                     // A visible, unblocked bob in state 1 with the status busy reads
                     // "bob(101busy)"; an empty list leaves just the brackets.
                     for (const auto& f : list) names += f.friendId + "(" + flag(f.isVisible) + flag(f.isBlocked) + std::to_string(int(f.onlineState())) + f.statusMsg + ")";
                     note("OnFriendListInit " + flag(ok) + " [" + names + "] " + m);
                   })] { bus.OnFriendListInit.remove(id); });
    // Shared by the three events with the same arguments. The blank before the message stays when
    // the message is empty, so a success for bob reads "OnAddFriend bob 1 " and expected lines
    // need that last blank.
    auto friendEvent = [=](const char* name) {
      return [=](const std::string& who, bool ok, const std::string& m) { note(std::string(name) + " " + who + " " + flag(ok) + " " + m); };
    };
    ids.push_back([&bus, id = bus.OnAddFriend.add(friendEvent("OnAddFriend"))] { bus.OnAddFriend.remove(id); });
    ids.push_back([&bus, id = bus.OnRemoveFriend.add(friendEvent("OnRemoveFriend"))] { bus.OnRemoveFriend.remove(id); });
    ids.push_back([&bus, id = bus.OnBlockFriend.add(friendEvent("OnBlockFriend"))] { bus.OnBlockFriend.remove(id); });
    ids.push_back([&bus, id = bus.OnUpdateOnlineState.add([=](const std::string& who, OnlineStatus s, int64_t at) {
                     // The time itself differs from run to run, so it is cut down to whether one
                     // was given: above 0 reads as now, otherwise never.
                     note("OnUpdateOnlineState " + who + " " + std::to_string(int(s)) + (at > 0 ? " now" : " never"));
                   })] { bus.OnUpdateOnlineState.remove(id); });
    ids.push_back([&bus, id = bus.OnUpdateStatus.add([=](const std::string& who, const std::string& s) { note("OnUpdateStatus " + who + " " + s); })] { bus.OnUpdateStatus.remove(id); });
    ids.push_back([&bus, id = bus.OnPrivateMessage.add([=, this](bool ok, const std::string& conv, QBEventManager::MessagePtr m) {
                     note("OnPrivateMessage " + flag(ok) + " " + conv);
                     // Stored even when null, so messages[i] belongs to the i-th OnPrivateMessage
                     // line.
                     messages.push_back(m);
                   })] { bus.OnPrivateMessage.remove(id); });
  }
  void TearDown() override {
    // The handlers write into this fixture while the bus is shared by the process, so they must
    // come off before the fixture is destroyed.
    for (auto& remove : ids) remove();
    // A static member, which would otherwise carry over into the next test.
    QBSmartFoxSDK::userManager.reset();
  }

  // The server must have started, since its port is read here. The stream is a temporary, so the
  // file is closed and complete when the call returns.
  void WriteConfig(const std::string& extra = "") {
    std::ofstream(engine::Application::persistentDataPath() + "/config.xml")
        << "<zoneRoom><host>127.0.0.1</host><port>" << zone.port() << "</port><zone>Jollivo</zone>" << extra << "</zoneRoom>";
  }
  // Frames, with both clients pumped, until `line` has been heard.
  bool Hear(QBSmartFoxSDK& sdk, const std::string& line) {
    // Looks for the whole line in everything heard so far, so a line from earlier in the test
    // matches at once. Waiting for a repeat takes a count or a cleared list.
    return RunUntil([&] {
      sdk.ProcessEvents();
      bob.processEvents();
      return std::find(heard.begin(), heard.end(), line) != heard.end();
    });
  }
  // Initialised, and connected with the settings file of the data folder.
  void ConnectSdk(QBSmartFoxSDK& sdk) {
    // The settings file has to be in place before Connect, which loads it.
    sdk.Init(nullptr, nullptr);
    WriteConfig();
    sdk.Connect(false, nullptr);
    ASSERT_TRUE(Hear(sdk, "OnServerConnect 1 "));
  }
  void SignInBob() {
    bob.connect([&] {
      sdk::zoneroom::ConnectionSettings s;
      s.port = zone.port();
      s.zone = "Jollivo";
      return s;
    }());
    ASSERT_TRUE(RunUntil([&] { bob.processEvents(); return bob.isConnected(); }));
    // The buddy list is asked for right behind the login, without waiting in between; the wait
    // below is for the list alone.
    bob.login("bob", "", "", {});
    bob.initBuddyList();
    ASSERT_TRUE(RunUntil([&] { bob.processEvents(); return bob.isBuddyListInited(); }));
  }

  // Declared before bob, so his client is destroyed while the server object still exists.
  devserver::ZoneRoomServer zone;
  sdk::zoneroom::TcpZoneRoomClient bob;
  std::vector<std::string> heard;
  std::vector<QBEventManager::MessagePtr> messages;
  std::vector<std::function<void()>> ids;
};

TEST_F(SmartFoxSDKs, HandlersAreRegisteredInOrderAndTakenOffAgain) {
  using E = EventType;
  const std::vector<E> plain = {E::ConfigLoadSuccess, E::ConfigLoadFailure, E::Connection, E::ConnectionLost,
                                E::Login, E::LoginError, E::RoomJoin, E::RoomJoinError, E::BuddyListInit,
                                E::BuddyError, E::BuddyOnlineStateUpdate, E::BuddyVariablesUpdate, E::BuddyAdd,
                                E::BuddyRemove, E::BuddyBlock, E::BuddyMessage};
  std::vector<E> encrypted = plain;
  // Position 7 puts the handshake event between RoomJoin and RoomJoinError, making 17 events
  // instead of 16. The order counts, as the lists are compared element by element.
  encrypted.insert(encrypted.begin() + 7, E::CryptoInit);
  for (bool useEncryption : {false, true}) {
    auto client = std::make_shared<sdk::zoneroom::TcpZoneRoomClient>();
    {
      // The manager is the process-wide instance only for this scope, which is why the instance
      // check after the brace expects none.
      QBSFS2XDKEventManager::Made events(client, useEncryption);
      EXPECT_EQ(&QBSFS2XDKEventManager::Instance(), &*events);
      EXPECT_EQ(events->RegisteredEvents(), useEncryption ? encrypted : plain);
    }
    EXPECT_FALSE(QBSFS2XDKEventManager::HasInstance());
    // Gone with it: a configuration event now reaches nobody.
    client->loadConfig("/nonexistent/config.xml", false);
    client->processEvents();
  }
  EXPECT_TRUE(heard.empty());
  // Without an event the code is -1 and the message is empty, even though "Failed" is passed
  // along.
  EXPECT_EQ(QBSFS2XDKEventManager::GetErrorCode(nullptr), -1);
  EXPECT_EQ(QBSFS2XDKEventManager::GetErrorMessage(nullptr, "Failed"), "");
}

TEST_F(SmartFoxSDKs, BuddyOperationsTravelToTheServerAndComeBackAsPlatformEvents) {
  SignInBob();
  QBSmartFoxSDK sdk(facade->Sessions());
  // An ASSERT inside a helper ends only the helper; this wrapper ends the test too, so nothing
  // runs on an unconnected SDK.
  ASSERT_NO_FATAL_FAILURE(ConnectSdk(sdk));
  EXPECT_EQ(&QBSFS2XDKEventManager::Instance(), sdk.EventManager());
  EXPECT_EQ(&QBUserManager::Instance(), &**QBSmartFoxSDK::userManager);
  EXPECT_EQ(heard.front(), "OnInit 1 ");

  // The player id differs from the login name on purpose: buddies are addressed as ann, while her
  // own messages must come back with p-ann as sender.
  PlayerProfile::SetId("p-ann");
  sdk.Login("ann");
  ASSERT_TRUE(Hear(sdk, "OnFriendListInit 1 [] "));
  EXPECT_NE(std::find(heard.begin(), heard.end(), "OnChatLoginEnd 1 "), heard.end());
  auto friendBob = std::make_shared<models::QBFriend>();
  friendBob->playerId("bob");
  sdk.AddFriend(friendBob);
  ASSERT_TRUE(Hear(sdk, "OnAddFriend bob 1 "));
  // Bob needs ann in his own list, because the next checks read her state and variables from
  // there.
  bob.addBuddy("ann");
  ASSERT_TRUE(RunUntil([&] { bob.processEvents(); return bob.buddyByName("ann") != nullptr; }));

  // Ann's presence and status reach bob's buddy list.
  sdk.UpdateStatus("busy");
  sdk.UpdateOnlineState(OnlineStatus::InGame);
  // The status was sent before the state, so once InGame has arrived the status can be read as
  // well.
  ASSERT_TRUE(RunUntil([&] {
    bob.processEvents();
    auto ann = bob.buddyByName("ann");
    return ann && ann->state() == "InGame";
  }));
  EXPECT_EQ(bob.buddyByName("ann")->variables.getUtfString(QBSmartFoxUtility::BUDDYVAR_STATE), "busy");

  // Bob's come back to ann.
  bob.setBuddyVariables(Payload().putUtfString(sdk::zoneroom::Buddy::kStateVariable, "Lobby"));
  ASSERT_TRUE(Hear(sdk, "OnUpdateStatus bob Lobby"));
  bob.goOnline(false);
  ASSERT_TRUE(Hear(sdk, "OnUpdateOnlineState bob 1 now"));

  // A message each way: ann's own comes back as hers, bob's carries its conversation.
  sdk.SendPrivateMessage("p-ann", "bob", "hi");
  // Ann's own message comes back without a conversation id, so its line ends after the flag; bob's
  // below ends in c9.
  ASSERT_TRUE(Hear(sdk, "OnPrivateMessage 1 "));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0]->IsMine());
  EXPECT_EQ(messages[0]->SenderId(), "p-ann");
  EXPECT_EQ(messages[0]->SenderName(), "p-ann");
  EXPECT_EQ(messages[0]->RecipientId, "bob");
  EXPECT_EQ(messages[0]->Message(), "hi");
  bob.sendBuddyMessage("yo", "ann", Payload().putUtfString("convId", "c9").putUtfString("att", "pic.png")
                                           .putUtfString("atttyp", "image").putUtfString("atturl", "https://x/pic.png"));
  ASSERT_TRUE(Hear(sdk, "OnPrivateMessage 1 c9"));
  EXPECT_FALSE(messages[1]->IsMine());
  EXPECT_EQ(messages[1]->SenderId(), "bob");
  EXPECT_EQ(messages[1]->Message(), "yo");
  EXPECT_EQ(messages[1]->Attachment, "pic.png");
  EXPECT_EQ(messages[1]->AttachmentType, "image");
  EXPECT_EQ(messages[1]->AttachmentUrl, "https://x/pic.png");
  EXPECT_FALSE(messages[1]->ReadParticipants);

  // BlockFriend flips the flag the buddy has; MuteFriend always blocks.
  sdk.BlockFriend("bob");
  ASSERT_TRUE(Hear(sdk, "OnBlockFriend bob 1 "));
  sdk.BlockFriend("bob");
  ASSERT_TRUE(Hear(sdk, "OnBlockFriend bob 0 "));
  sdk.MuteFriend("bob");
  // The first block left the same line in heard, so Hear would return at once. Counting to two
  // waits for the event of the mute itself.
  ASSERT_TRUE(RunUntil([&] { sdk.ProcessEvents(); return std::count(heard.begin(), heard.end(), "OnBlockFriend bob 1 ") == 2; }));

  sdk.RemoveFriend("bob", "platform");
  ASSERT_TRUE(Hear(sdk, "OnRemoveFriend bob 1 "));
  sdk.Disconnect();
  ASSERT_TRUE(Hear(sdk, "OnServerConnect 0 "));
}

TEST_F(SmartFoxSDKs, ANameOutsideTheBuddyListFailsAtOnceAndSendsNothing) {
  QBSmartFoxSDK sdk(facade->Sessions());
  ASSERT_NO_FATAL_FAILURE(ConnectSdk(sdk));
  sdk.Login("ann");
  ASSERT_TRUE(Hear(sdk, "OnFriendListInit 1 [] "));
  // Drops the connect and sign-in lines, so the exact comparison below sees just the two failures.
  heard.clear();
  sdk.BlockFriend("carl");
  sdk.SendPrivateMessage("p-ann", "carl", "hello?");
  // Compared before any frame runs, which shows that both events were raised inside the calls.
  EXPECT_EQ(heard, (std::vector<std::string>{"OnBlockFriend carl 0 \"carl\" is not in the buddy list", "OnPrivateMessage 0 "}));
  // A failed send still raises its event, with a null message in place of the text.
  EXPECT_EQ(messages, (std::vector<QBEventManager::MessagePtr>{nullptr}));
  RunFor(0.2);
  sdk.ProcessEvents();
  EXPECT_EQ(heard.size(), 2u);  // the server heard nothing to answer
}

TEST_F(SmartFoxSDKs, BuddyErrorsRaiseTheEventTheirCodeNames) {
  QBSmartFoxSDK sdk(facade->Sessions());
  ASSERT_NO_FATAL_FAILURE(ConnectSdk(sdk));
  // The rows share one SDK and depend on their order: the first must run before the sign-in, the
  // second signs in and gets the buddy list, and the third fails because that list is already
  // there.
  struct Case {
    std::function<void()> act;
    // The double blanks are exact. These events leave the friend's name empty, and the error text
    // itself starts with a blank, so the player shows up only inside the text.
    const char* heard;
  } cases[] = {
      {[&] { sdk.GoOnline(true); }, "OnServerConnect 0  sign in first"},  // code 7
      {[&] { sdk.Login("ann"); }, "OnFriendListInit 1 [] "},
      {[&] { sdk.Client()->initBuddyList(); }, "OnFriendListInit 0 []  the buddy list is already initialised"},  // 36
      {[&] {
         auto self = std::make_shared<models::QBFriend>();
         self->playerId("ann");
         sdk.AddFriend(self);
       },
       "OnAddFriend  0  \"ann\" cannot be a buddy"},                                // 37
      {[&] { sdk.MuteFriend("carl"); }, "OnBlockFriend  0  \"carl\" is not a buddy"},  // 38
      {[&] { sdk.RemoveFriend("carl", "platform"); }, "OnChatLoginEnd 0  \"carl\" is not a buddy"},  // any other
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_TRUE(Hear(sdk, c.heard)) << c.heard << "\nheard: " << heard.back();
  }
}

TEST_F(SmartFoxSDKs, ConnectionFaultsReachOnInitAndOnServerConnectWithTheirReason) {
  struct Case {
    std::function<void()> prepare;
    std::vector<std::string> heard;  // prefixes, in order
  } cases[] = {
      {[] {}, {"OnInit 0 Failed to load server details! cannot read "}},
      {[&] { WriteConfig(); zone.stop(); }, {"OnInit 1 ", "OnServerConnect 0 Failed to connect to server! 127.0.0.1:"}},
  };
  // The first row needs a data folder without a settings file, so it runs before the second writes
  // one. The second reads the port before it stops the server, and so points at a port where
  // nobody answers.
  for (Case& c : cases) {
    heard.clear();
    c.prepare();
    QBSmartFoxSDK sdk(facade->Sessions());
    sdk.Init(nullptr, nullptr);
    sdk.Connect(false, nullptr);
    ASSERT_TRUE(RunUntil([&] { sdk.ProcessEvents(); return heard.size() >= c.heard.size(); }));
    // The wait accepts more lines than expected; this check does not, and it keeps the index below
    // within both lists.
    ASSERT_EQ(heard.size(), c.heard.size());
    // A search that finds the prefix at position 0 means the line starts with it. What follows,
    // such as the port, varies.
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].rfind(c.heard[i], 0), 0u) << heard[i];
  }
}

TEST_F(SmartFoxSDKs, AnEncryptedConnectionReportsItsHandshake) {
  devserver::ZoneRoomServerOptions options;
  options.encrypted = true;
  // The stranger is there only for its authority certificate; in both rounds the client connects
  // to secure.
  devserver::ZoneRoomServer secure(options), stranger(options);
  secure.addZone("Jollivo", std::make_shared<devserver::GuestZone>());
  ASSERT_EQ(secure.start(), "");
  ASSERT_EQ(stranger.start(), "");
  for (const auto* authority : {&secure, &stranger}) {
    heard.clear();
    // Each round replaces the authority the client trusts: first the one behind the server's
    // certificate, then a foreign one.
    std::ofstream(engine::Application::persistentDataPath() + "/ca.pem", std::ios::trunc) << authority->caCertPem();
    std::ofstream(engine::Application::persistentDataPath() + "/config.xml", std::ios::trunc)
        << "<zoneRoom><host>127.0.0.1</host><port>" << secure.port()
        << "</port><zone>Jollivo</zone><useEncryption>true</useEncryption><caFile>ca.pem</caFile></zoneRoom>";
    QBSmartFoxSDK sdk(facade->Sessions());
    // Encryption is turned on both here and in the settings file.
    sdk.useEncryption = true;
    sdk.Init(nullptr, nullptr);
    sdk.Connect(false, nullptr);
    ASSERT_TRUE(RunUntil([&] { sdk.ProcessEvents(); return heard.size() >= 3; }));
    EXPECT_EQ(heard[0], "OnInit 1 ");
    // The socket opens in both rounds, because trust is decided only in the handshake that
    // follows.
    EXPECT_EQ(heard[1], "OnServerConnect 1 ");  // the socket
    if (authority == &secure) {
      EXPECT_EQ(heard[2], "OnServerConnect 1 ");  // the handshake
      sdk.Login("ann");
      ASSERT_TRUE(Hear(sdk, "OnChatLoginEnd 1 "));
    } else {
      EXPECT_EQ(heard[2].rfind("OnServerConnect 0 the server's certificate is not trusted", 0), 0u) << heard[2];
      // A refused handshake is reported twice, first as such and then as a failed connection, and
      // the second line may need more frames.
      ASSERT_TRUE(RunUntil([&] { sdk.ProcessEvents(); return heard.size() >= 4; }));
      EXPECT_EQ(heard[3].rfind("OnServerConnect 0 Failed to connect to server! the server's certificate", 0), 0u) << heard[3];
    }
  }
}

}  // namespace
}  // namespace quenbrook::core
