// The two buses' multicast rules and the facade's own listener.
#include <gtest/gtest.h>

#include <regex>

#include "backend/clients/models/QBUser.h"
#include "framework/api/ApiEvents.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventListener.h"
#include "platform/events/QBEventManager.h"

namespace quenbrook::core {
namespace {

using Heard = std::vector<std::string>;
// A reference to the one shared list, so a handler left on it would be heard by later tests too.
auto& RoundStarted = GameActionManager::InGameActions::OnRoundStarted;

TEST(EventBuses, HandlersRunInAddOrderDuplicatesTwiceAndARemovalTakesOne) {
  Heard heard;
  RoundStarted.raise("Quenbrook", "jollivo", 1);  // nobody listens: nothing happens
  auto note = [&](const char* who) {
    // who is captured by value because the outer lambda's parameter is gone when the handler runs;
    // heard is captured by reference and has to outlive the registration.
    return [&heard, who](const std::string&, const std::string& code, int32_t round) {
      heard.push_back(std::string(who) + " " + code + " " + std::to_string(round));
    };
  };
  auto a = RoundStarted.add(note("a"));
  auto b = RoundStarted.add(note("b"));
  auto a2 = RoundStarted.add(note("a"));
  RoundStarted.raise("Quenbrook", "jollivo", 1);
  EXPECT_EQ(heard, (Heard{"a jollivo 1", "b jollivo 1", "a jollivo 1"}));

  heard.clear();
  // Removal goes by id, not by what the handler does: a2 takes away the later of the two equal
  // handlers, and a stays first in the order.
  EXPECT_TRUE(RoundStarted.remove(a2));
  EXPECT_FALSE(RoundStarted.remove(a2));  // never twice; an unknown id changes nothing
  RoundStarted.raise("Quenbrook", "jollivo", 2);
  EXPECT_EQ(heard, (Heard{"a jollivo 2", "b jollivo 2"}));
  RoundStarted.remove(a);
  RoundStarted.remove(b);
  EXPECT_EQ(RoundStarted.size(), 0u);
}

TEST(EventBuses, AChangeDuringARaiseCountsFromTheNextRaise) {
  auto& connected = QBEventManager::Instance().OnServerConnect;
  Heard heard;
  // Declared ahead of the first handler, which captures both by reference. The value 0 means "not
  // added yet" in this test.
  QBEventManager::OnServerConnectDel::Id late = 0, second = 0;
  auto first = connected.add([&](bool, const std::string&) {
    heard.push_back("first");
    // Without the test on late, the second raise would add another copy.
    if (!late) late = connected.add([&](bool, const std::string&) { heard.push_back("late"); });
    // second is removed while its turn is still to come and is called once more all the same,
    // since a raise goes through the handlers it started with. On the next raise the id is unknown
    // and the removal does nothing.
    connected.remove(second);
  });
  second = connected.add([&](bool, const std::string&) { heard.push_back("second"); });
  connected.raise(true, "");
  EXPECT_EQ(heard, (Heard{"first", "second"}));
  heard.clear();
  connected.raise(true, "");
  EXPECT_EQ(heard, (Heard{"first", "late"}));
  connected.remove(first);
  connected.remove(late);
}

// A screen adds its handler when enabled and removes it when disabled.
struct Screen {
  void OnEnable() {
    // Each call overwrites id, so an OnDisable has to come between two calls. Otherwise the
    // earlier handler would stay on the list, holding this, with no id left to remove it by.
    id = GameActionManager::NetworkStatusActions::OnDisconnected.add([this] { ++calls; });
  }
  void OnDisable() { GameActionManager::NetworkStatusActions::OnDisconnected.remove(id); }
  uint64_t id = 0;
  int calls = 0;
};

TEST(EventBuses, AScreenEnabledTwiceIsCalledOncePerRaise) {
  Screen screen;
  screen.OnEnable();
  screen.OnDisable();
  screen.OnEnable();
  GameActionManager::NetworkStatusActions::OnDisconnected.raise();
  EXPECT_EQ(screen.calls, 1);
  screen.OnDisable();
  GameActionManager::NetworkStatusActions::OnDisconnected.raise();
  EXPECT_EQ(screen.calls, 1);
}

TEST(EventBuses, TheAvatarEventIsOneListWithTheInHouseApis) {
  // The addresses are equal, so a handler added under either name hears what is raised under the
  // other.
  EXPECT_EQ(&GameActionManager::ProfileActions::OnAvatarSet, &vintor::api::ProfileActions::OnAvatarSet());
  EXPECT_EQ(&QBEventManager::Instance(), &QBEventManager::Instance());
}

TEST(EventListener, ASuccessfulConnectLogsInWithANewGuidAndAChatLoginFetchesConversations) {
  Heard logins, fetches;
  {
    // The listener lives in an inner block while the two lists live outside it, so the raise after
    // the block can show that it left the bus when it was destroyed.
    QBEventListener listener([&](const std::string& id) { logins.push_back(id); },
                             [&](const std::string& id) { fetches.push_back(id); });
    listener.Init();
    auto& events = QBEventManager::Instance();
    events.OnServerConnect.raise(false, "");
    events.OnServerConnect.raise(true, "");
    events.OnServerConnect.raise(true, "");
    // Raised to show that OnInit starts neither a login nor a fetch.
    events.OnInit.raise(true, "");

    auto nobody = models::QBUser::GetUser("", "Anon", "", 0, models::OnlineStatus::Online);
    auto zed = models::QBUser::GetUser("p-1", "Zed", "", 0, models::OnlineStatus::Online);
    // An empty id, a missing user and a failed login with a good user must each fetch nothing;
    // only the last raise leaves p-1 in the list.
    events.OnChatLoginEnd.raise(true, "", nobody);
    events.OnChatLoginEnd.raise(true, "", nullptr);
    events.OnChatLoginEnd.raise(false, "refused", zed);
    events.OnChatLoginEnd.raise(true, "", zed);
  }
  // An ASSERT, because the lines below index both entries.
  ASSERT_EQ(logins.size(), 2u);
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(logins[0], guid)) << logins[0];
  EXPECT_NE(logins[0], logins[1]);
  EXPECT_EQ(fetches, (Heard{"p-1"}));
  // A listener that is gone hears nothing more.
  QBEventManager::Instance().OnServerConnect.raise(true, "");
  EXPECT_EQ(logins.size(), 2u);
}

}  // namespace
}  // namespace quenbrook::core
