// The Chat tab of the shipped jollivo lists a phone player's groups: a group another player
// made with it and wrote in shows there with its last line and unread count, a game invite's
// hidden lobby group never does, and a tap on a row opens that conversation. From the list's
// create button the friend picker opens the chat with a friend, the same one every time. The
// other player (B) is registered by the test and acts through the chat stand-in's controls.
// Two phone players who are friends make a group: A ticks B in the participant picker, names
// the group, picks an icon and creates it; both lists show it with its created line. Before
// it, A's empty list, once loaded, shows its empty view and stops saying "Updating...".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devserver/api/PlayerStore.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/testing/CallPanelSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/tests/LoopbackClient.h"
#include "framework/JsonText.h"

namespace devserver::testing {
namespace {

namespace wire = jollivo::chat;

const std::string kRow = "QBMain/ConversationList/List/ConversationRow(Clone)";
const std::string kFriendChat = "QBMain/FriendSelect/Friends/List/Item_0/Chat_Btn";

// The lines a command answers ("dump", "log"), one text.
std::string Lines(AppProcess& app, const std::string& command) {
  const vintor::JsonObjectPtr reply = app.command(R"({"cmd":")" + command + R"("})");
  std::string text;
  for (const vintor::JsonValue& line : *reply->at("lines").array())
    text += std::string(line.asString()) + "\n";
  return text;
}

// A channel B makes with A, of the custom type given.
std::string Create(Party& party, const std::string& b, const std::string& a, const std::string& name,
                   const std::string& type) {
  return createGroupChat(party, b, a, {.name = name, .customType = type});
}

// The call button covers nothing the screen under `prefix` and the title bar show: not a row's
// time and unread count at its right end, not a header's search button, not the create button.
void ExpectClearOfTheCallButton(AppProcess& app, const std::string& prefix) {
  const std::vector<std::string> dump = DumpOf(app);
  const std::optional<DrawnItem> call = DrawnAt(dump, kCallButton);
  ASSERT_TRUE(call) << "no call button drawn on " << prefix;
  for (const std::string& line : dump) {
    const std::string path = line.substr(0, line.find(' '));
    if (!path.starts_with(prefix) && path != "QBMain/HUD/TitleBar/Next" && path != "QBMain/HUD/TitleBar/Title") continue;
    const std::optional<DrawnItem> drawn = DrawnAt({line}, path);
    if (!drawn || drawn->w <= 0 || drawn->h <= 0 || (drawn->w >= 1080 && drawn->h >= 1920)) continue;  // the backdrop
    EXPECT_FALSE(drawn->overlaps(*call)) << line << " under the call button at " << call->x << ", " << call->y;
  }
}

TEST(ConversationListParty, TheChatTabListsTheGroupAFriendWroteInWithoutTheLobbyAndThePickerOpensOneChatWithAFriend) {
  Party party(87, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& a = party.player(0);
  signUpByPhone(party, 0, {.digits = "9876500011", .userName = "ana_list", .displayName = "Ana List"});
  passHomeTutorial(a);
  party.act(0, untilLog("chat: signed in"));
  const std::string aId = party.api().player->PlayerWithPhone("+91 9876500011").value_or("");
  ASSERT_FALSE(aId.empty());
  const DevicePlayer b = registerDevicePlayer(trustingChannel(party.backend()), "device-b", "");
  party.api().social->MakeFriends(aId, b.id);

  const std::string group = Create(party, b.id, aId, "Ana and Bo", "visible");
  wire::Request send;
  send.mutable_send()->set_url(group);
  send.mutable_send()->set_text("see you at eight");
  ASSERT_EQ(party.api().chat->act(b.id, send).code(), wire::OK);
  Create(party, b.id, aId, "lobby-87", "hidden");  // newer, and never listed

  party.act(0, R"({"cmd":"tap","path":"QBMain/HUD/TabBar/Grid/Chat"})");
  party.act(0, untilLog("screens: ConversationList shown"));
  party.act(0, untilText(kRow + "/Title", "Ana and Bo"));
  EXPECT_EQ(a.command(R"({"cmd":"text","path":")" + kRow + R"(/Description"})")->at("text").asString(),
            "see you at eight");
  EXPECT_EQ(a.command(R"({"cmd":"text","path":")" + kRow + R"(/UnreadBadge/Count"})")->at("text").asString(),
            "1");
  const std::string shown = Lines(a, "dump");
  EXPECT_NE(shown.find("Ana and Bo"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("lobby-87"), std::string::npos) << shown;

  // From the list's create button to the friend picker and B's chat, twice: one chat.
  const auto channelsOfA = [&] {
    wire::Request list;
    list.mutable_list()->set_includeempty(true);
    return party.api().chat->act(aId, list).channels_size();
  };
  const int before = channelsOfA();
  // The banner that announced the group lies over the title bar until it leaves.
  ASSERT_TRUE(party.runUntil([&] {
    return !a.command(R"({"cmd":"visible","path":"PopupManager/InAppNotification/Card"})")->at("visible").asBool();
  }, 1800));
  a.command(R"({"cmd":"step","n":30})");
  ExpectClearOfTheCallButton(a, "QBMain/ConversationList/");
  for (int time = 0; time < 2; ++time) {
    party.act(0, R"({"cmd":"tap","path":"QBMain/HUD/TitleBar/Next"})");
    party.act(0, untilLog("screens: FriendSelect shown"));
    party.act(0, R"({"cmd":"until","query":{"visible":")" + kFriendChat + R"("},"maxFrames":1200})");
    if (time == 0) {
      a.command(R"({"cmd":"step","n":30})");
      ExpectClearOfTheCallButton(a, "QBMain/FriendSelect/");
    }
    party.act(0, R"({"cmd":"tap","path":")" + kFriendChat + R"("})");
    EXPECT_TRUE(party.runUntil([&] { return channelsOfA() == before + 1; }, 600)) << "time " << time;
    // The chat opens; its back button returns to the list.
    party.act(0, R"({"cmd":"until","query":{"visible":"QBMain/Conversation"},"maxFrames":1200})");
    party.act(0, R"({"cmd":"tap","path":"QBMain/HUD/TitleBar/Back"})");
    party.act(0, R"({"cmd":"until","query":{"visible":"QBMain/ConversationList/List"},"maxFrames":1200})");
  }
  EXPECT_EQ(channelsOfA(), before + 1);

  party.act(0, R"({"cmd":"until","query":{"visible":")" + kRow + R"("},"maxFrames":1200})");
  party.act(0, R"({"cmd":"tap","path":")" + kRow + R"("})");
  // The row opens the conversation's own screen.
  party.act(0, R"({"cmd":"until","query":{"visible":"QBMain/Conversation"},"maxFrames":1200})");
}

TEST(ConversationListParty, AFriendTickedNamedAndGivenAnIconMakesAGroupBothListsShowWithItsCreatedLine) {
  Party party(88, {.players = 2, .prepare = drawDefaultOnboarding, .content = true});
  const std::vector<std::string> ids =
      signUpFriendsForChat(party, {{.digits = "9876500031", .userName = "ana_group", .displayName = "Ana Group"},
                                   {.digits = "9876500032", .userName = "bo_group", .displayName = "Bo Group"}});
  AppProcess& a = party.player(0);

  const std::string picker = "QBMain/GroupParticipantSelection/";
  const std::string naming = "QBMain/NewGroupCreate/";
  party.act(0, tap("QBMain/HUD/TabBar/Grid/Chat"));
  party.act(0, untilLog("screens: ConversationList shown"));
  // No chat yet: once loaded, the list says so and no longer waits.
  party.act(0, untilVisible("QBMain/ConversationList/NoChats/Label"));
  EXPECT_EQ(TextOf(a, "QBMain/ConversationList/NoChats/Label"), "No chats yet. Tap the button above to start one.");
  EXPECT_FALSE(Visible(a, "QBMain/HUD/TitleBar/SubTitle")) << TextOf(a, "QBMain/HUD/TitleBar/SubTitle");
  party.act(0, tap("QBMain/HUD/TitleBar/Next"));
  party.act(0, untilLog("screens: FriendSelect shown"));
  party.act(0, untilVisible("QBMain/FriendSelect/Friends/CreateGroup/Buttons"));
  party.act(0, tap("QBMain/FriendSelect/Friends/CreateGroup/Buttons"));
  party.act(0, untilLog("screens: GroupParticipantSelectionScreen shown"));
  party.act(0, untilText(picker + "Friends/List/Item_0/Name", "Bo Group"));
  EXPECT_EQ(TextOf(a, "QBMain/HUD/TitleBar/SubTitle"), "0 of 100 Selected");
  party.act(0, tap(picker + "Friends/List/Item_0"));
  EXPECT_EQ(TextOf(a, "QBMain/HUD/TitleBar/SubTitle"), "1 of 100 Selected");
  party.act(0, untilText(picker + "Friends/Strip/Holder/List/Item_0/Name", "Bo Grou..."));
  party.act(0, untilVisible(picker + "CreateGroup/GroupNext"));
  party.act(0, tap(picker + "CreateGroup/GroupNext"));
  party.act(0, untilLog("screens: NewGroupCreateScreen shown"));
  party.act(0, untilText(naming + "Header/Header/Label", "Participants: 1"));

  // The second icon, dragged to the middle once the first is.
  party.act(0, untilVisible(naming + "Icons/Item_1/Picture"));
  party.act(0, R"({"cmd":"step","n":30})");
  party.act(0, R"({"cmd":"drag","path":")" + naming + R"(Icons/Item_1","dx":-200,"dy":0,"frames":10})");
  party.act(0, R"({"cmd":"type","path":")" + naming + R"(GroupNameField","text":"Picnic"})");
  party.act(0, tap(naming + "CreateCircle"));
  party.act(0, untilLog("screens: Conversation shown"));

  wire::Request list;
  list.mutable_list()->set_includeempty(true);
  const wire::Reply channels = party.api().chat->act(ids[0], list);
  ASSERT_EQ(channels.channels_size(), 1);
  EXPECT_EQ(channels.channels(0).name(), "Picnic");
  EXPECT_EQ(channels.channels(0).coverurl(), "Atlases/GroupIcons/group_icon_2");
  EXPECT_EQ(channels.channels(0).membercount(), 2);

  const std::string created = R"(Ana Group created group \"Picnic\")";  // as the query's JSON writes it
  party.act(0, tap("QBMain/HUD/TitleBar/Back"));
  party.act(0, untilText(kRow + "/Title", "Picnic"));
  party.act(0, untilText(kRow + "/Description", created));
  party.act(1, tap("QBMain/HUD/TabBar/Grid/Chat"));
  party.act(1, untilLog("screens: ConversationList shown"));
  party.act(1, untilText(kRow + "/Title", "Picnic"));
  party.act(1, untilText(kRow + "/Description", created));
  EXPECT_EQ(TextOf(party.player(1), kRow + "/UnreadBadge/Count"), "1");
}

}  // namespace
}  // namespace devserver::testing
