// The quiz's room invite pop-up headless in virtual time, against the backend stand-in and the
// zone-and-room stand-in in process over TLS: its status, texts and actions.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "devserver/ServerClock.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/MenuScreensLayout.h"
#include "games/quiz/screens/UiInvitePopUp.h"
#include "games/quiz/tests/menu_screens_support.h"
#include "base/profile/PlayerProfile.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::MenuScreens;


// ----- the room invite pop-up

class InvitePopUp : public MenuScreens {
 protected:
  void SetUp() override {
    MenuScreens::SetUp();
    engine::Handle<engine::GameObject> object = engine::GameObject::create("InvitePopUp");
    // Kept inactive while the component is added and laid out. Open() activates it once its labels
    // and texts are in place.
    object->setActive(false);
    popUp = object->addComponent<UiInvitePopUp>();
    auto entry = std::make_shared<vintor::JsonObject>();
    auto messages = std::make_shared<vintor::JsonArray>();
    // One text for each status, with the label of its action button. The {player} in a text is
    // filled from the link's key of the same spelling, braces included.
    for (auto [status, message, action] : {std::tuple{"Waiting", "{player} waits", "Join"}, std::tuple{"GameStarted", "{player} started", "Topics"},
                                           std::tuple{"GameEnded", "{player} ended", "Party"}}) {
      auto one = std::make_shared<vintor::JsonObject>();
      one->set("status", vintor::JsonValue(status));
      one->set("message", vintor::JsonValue(message));
      one->set("action", vintor::JsonValue(action));
      messages->push_back(vintor::JsonValue(one));
    }
    entry->set("messages", vintor::JsonValue(messages));
    LayOutInvitePopUp(*popUp, 40, entry, profiles);
    // A returning player is the default here. With a waiting room that means joining at once, so a
    // test that wants to see the waiting pop-up has to set this back to true.
    PlayerProfile::SetIsFirstTime(false);
    // Virtual time starts at the real time in whole seconds, so Now() loses nothing when it
    // divides the milliseconds by 1000.
    clock.setUtcMillis(devserver::ServerClock::unixSeconds() * 1000);
  }
  void TearDown() override {
    // Destroyed before the base class takes down the scene around it. The check covers a SetUp
    // that ended before the pop-up was made.
    if (popUp) engine::destroy(popUp->gameObject());
    MenuScreens::TearDown();
  }
  // The link's data: its "game_deeplink" with the inviter and, when given, "InviteTime".
  static vintor::JsonObjectPtr Link(const std::string& inviter, std::optional<vintor::JsonValue> made = std::nullopt) {
    auto link = std::make_shared<vintor::JsonObject>();
    link->set("InviteType", vintor::JsonValue("PWF_INVITE"));
    // An empty inviter leaves the key out altogether, which stands for a link that names nobody.
    if (!inviter.empty()) link->set("{playerId}", vintor::JsonValue(inviter));
    link->set("{player}", vintor::JsonValue("Ana [b]"));
    // Takes a JSON value and not a number, because the time may come as text or as a number and
    // the tests need both.
    if (made) link->set("InviteTime", *made);
    auto data = std::make_shared<vintor::JsonObject>();
    data->set("room", vintor::JsonValue("KQ7Z"));
    data->set("game_deeplink", vintor::JsonValue(link));
    return data;
  }
  long long Now() const { return clock.utcMillis() / 1000; }
  // A room as ROOM_INFO tells it: a waiting one has no start time.
  sdk::zoneroom::Payload Room(bool started, const std::string& by, long long secondsAgo = 0) const {
    sdk::zoneroom::Payload room;
    // `by` is written for a waiting room too, so a test can give it a starter who isn't the
    // inviter.
    room.putInt("state", started ? 102 : 100).putBool("isStarted", started).putUtfString("startedBy", by);
    // The room tells its start in milliseconds while Now() counts seconds. With secondsAgo 30 this
    // is (Now() - 30) * 1000, and a waiting room has 0.
    room.putLong("startedAt", started ? (Now() - secondsAgo) * 1000 : 0);
    return room;
  }
  void Open(const vintor::JsonObjectPtr& data, bool ok, const sdk::zoneroom::Payload* room) {
    // Activated first, because Init may decide to close the pop-up again. An inactive object after
    // Open() is therefore Init's doing. `room` may be null, as when the answer failed.
    popUp->gameObject().setActive(true);
    popUp->Init("KQ7Z", data, ok, room, true);
  }
  // The text as drawn, not as set, so markup swallowed by the label would be missing from it. The
  // "[b]" in the inviter's name has to survive as plain characters.
  std::string Message() const { return popUp->_MessageLabel->printedText(); }

  engine::Handle<UiInvitePopUp> popUp;
};

TEST_F(InvitePopUp, TheShortFormOfAnElapsedTime) {
  // The largest unit that fits, rounded down: 7800 s is 2 h 10 min and gives "2h". A negative
  // time, as from clocks that disagree, reads by its size, so -30 gives "30s".
  for (auto [seconds, form] : {std::pair{7800LL, "2h"}, {300LL, "5m"}, {2700LL, "45m"}, {7LL, "7s"}, {0LL, "0s"}, {-30LL, "30s"}})
    EXPECT_EQ(UiInvitePopUp::ShortTime(seconds), form) << seconds;
}

TEST_F(InvitePopUp, TheStatusFollowsTheRoomTheStarterAndTheInviteTime) {
  // Both rooms name a starter. The first matches the inviter in the links below, the second
  // doesn't.
  const sdk::zoneroom::Payload started = Room(true, "inviter", 30), waitingByAnother = Room(false, "someone else");
  struct Case {
    const char* what;
    vintor::JsonObjectPtr data;
    bool ok;
    const sdk::zoneroom::Payload* room;
    InviteStatus status;
    std::string message;
  } cases[] = {
      {"started 30 s ago", Link("inviter"), true, &started, InviteStatus::GameStarted, "Ana [b] started (30s ago)"},
      {"a starter who is not the inviter", Link("inviter"), true, &waitingByAnother, InviteStatus::GameEnded, "Ana [b] ended"},
      {"no inviter named", Link(""), true, &started, InviteStatus::GameEnded, "Ana [b] ended (30s ago)"},
      {"a failed answer, invited 5 h ago as text", Link("inviter", vintor::JsonValue(std::to_string(Now() - 5 * 3600))),
       false, nullptr, InviteStatus::GameEnded, "Ana [b] ended (5h ago)"},
      {"invited 7 h ago", Link("inviter", vintor::JsonValue(Now() - 7 * 3600)), false, nullptr,
       InviteStatus::GameEnded, "Ana [b] ended"},
  };
  for (const Case& c : cases) {
    // GameStarted needs the starter to be the link's inviter, so a link naming nobody gives
    // GameEnded even for a running room. The time in brackets comes from the room's start or,
    // without a room, from InviteTime. It is left out when the room has no start time, and for the
    // 7 hour old invite, though the 5 hour old one still shows it.
    Open(c.data, c.ok, c.room);
    EXPECT_EQ(popUp->_CurrentStatus, c.status) << c.what;
    EXPECT_EQ(Message(), c.message) << c.what;
    EXPECT_TRUE(popUp->gameObject().activeSelf()) << c.what << ": the pop-up stays over home";
    // Put away before the next case, so that each one opens a hidden pop-up.
    popUp->gameObject().setActive(false);
  }
  // One trip home for each of the five cases, whatever its status.
  EXPECT_EQ(hub->homes, 5);
}

TEST_F(InvitePopUp, AReturningPlayerJoinsAWaitingRoomAtOnceAndAMissingLinkGoesHome) {
  const sdk::zoneroom::Payload waiting = Room(false, "inviter");
  Open(Link("inviter"), true, &waiting);
  EXPECT_FALSE(popUp->gameObject().activeSelf()) << "no choice to make";
  const vintor::JsonObjectPtr* lobby = Logged("qb_bekora_game_invite_lobby");
  ASSERT_TRUE(lobby);
  EXPECT_EQ(Param(*lobby, "accept_invite_path"), "no");
  EXPECT_EQ(Param(*lobby, "deck"), "not selected");
  const vintor::JsonObjectPtr* entry = Logged("qb_bekora_game_invite_entry");
  ASSERT_TRUE(entry);
  EXPECT_EQ(Param(*entry, "message"), "lobby");

  // The room is the same waiting one as before, so the missing "game_deeplink" is the one thing
  // that differs.
  Open(std::make_shared<vintor::JsonObject>(), true, &waiting);
  EXPECT_FALSE(popUp->gameObject().activeSelf()) << "a link without its game link aborts";
}

TEST_F(InvitePopUp, AFirstTimePlayerSeesAWaitingRoomWhichIsAskedAboutAgainEveryFiveSeconds) {
  SignIn();
  PlayerProfile::SetIsFirstTime(true);
  const sdk::zoneroom::Payload waiting = Room(false, "inviter");
  Open(Link("inviter"), true, &waiting);
  EXPECT_EQ(popUp->_CurrentStatus, InviteStatus::Waiting);
  EXPECT_EQ(popUp->_ActionLabel->text(), "Join");
  auto asked = [&] {
    size_t count = 0;
    // Adds 1 or 0 per message. Other extension commands, and a message without a "cmd", add
    // nothing.
    for (const devserver::WireEntry& sent : Received("extension")) count += sent.params.getUtfString("cmd") == "ROOM_INFO";
    return count;
  };
  // Stops just short of the 5 seconds, to show that opening the pop-up sends no question of its
  // own.
  Advance(4.9);
  EXPECT_EQ(asked(), 0u);
  ASSERT_TRUE(Until([&] { return popUp->_CurrentStatus != InviteStatus::Waiting; })) << "no re-check";
  EXPECT_EQ(popUp->_CurrentStatus, InviteStatus::GameEnded) << "the stand-in has no room KQ7Z";
  EXPECT_EQ(asked(), 1u);
  // Longer than one whole interval, so a timer still running after the status changed would have
  // asked a second time.
  Advance(6);
  EXPECT_EQ(asked(), 1u) << "an ended room is not asked about again";
  // Home has to come first: the change to the shop closes the pop-up, and after that nothing could
  // show that home leaves it open.
  Hub::Controls::OnScreenChange.raise(*hub->_HomeScreen);
  EXPECT_TRUE(popUp->gameObject().activeSelf()) << "home keeps it";
  Hub::Controls::OnScreenChange.raise(*Screen("Shop"));
  EXPECT_FALSE(popUp->gameObject().activeSelf()) << "any other screen closes it";
}

}  // namespace
}  // namespace jollivo::bekora
