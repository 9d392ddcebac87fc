// The shipped jollivo, a player signed up by phone, hands out a new group's invite link: the
// home screen's group-invite row opens the invite screen, the new-group panel makes the group
// at the chat stand-in, and the link screen's copy puts the link on the device's clipboard
// behind the "Link Copied" toast. The stand-in's link service resolves the link's code to the
// group's own data. A link to the invite screen opens it over the screen the player was on,
// and its back returns there; so does the Friends tab's WhatsApp-group banner. In a one-to-one chat's settings the player sees the other
// player, no block button, and reports them only after "Yes".
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/api/LinkService.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/GroupInviteSteps.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"
#include "devserver/tests/LoopbackClient.h"
#include "framework/JsonText.h"

namespace devserver::testing {
namespace {

namespace wire = jollivo::chat;

constexpr const char* kPanel = "QBMain/GroupInviteCreate/NewGroupSection/Panel/";

TEST(GroupInviteParty, ANewGroupsLinkIsCopiedBehindTheToastAndResolvesToTheGroup) {
  Party party(88, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& a = party.player(0);
  const std::string aId = signUpToChat(party, 0, {.digits = "9876500088", .userName = "ana_links", .displayName = "Ana Links"});
  ASSERT_FALSE(aId.empty());

  openGroupInvite(party, 0);
  // The other option, taken while the new-group section is still opening, and back.
  party.act(0, R"({"cmd":"tap","path":"QBMain/GroupInviteCreate/ExistingGroup"})");
  party.act(0, until(R"("visible":"QBMain/GroupInviteCreate/ExistingGroupSection/Picker/Search")"));
  party.stepAll(60);
  party.act(0, R"({"cmd":"tap","path":"QBMain/GroupInviteCreate/NewGroup"})");
  party.act(0, until(R"("visible":")" + std::string(kPanel) + R"(Create")"));
  party.stepAll(60);  // opened
  const std::string link = createInviteGroup(party, 0, "Picnic crew");
  ASSERT_FALSE(link.empty());
  EXPECT_EQ(TextOf(a, "QBMain/GroupInviteLink/Name"), "Picnic crew");

  party.act(0, R"({"cmd":"tap","path":"QBMain/GroupInviteLink/Copy"})");
  party.act(0, until(R"("visible":"PopupManager/LinkCopied/Card")", 120));
  EXPECT_EQ(TextOf(a, "PopupManager/LinkCopied/Card/Message"), "Link Copied");
  int copies = 0;
  const vintor::JsonObjectPtr recorded = a.command(R"({"cmd":"recorded","sdk":"android"})");
  for (const vintor::JsonValue& record : *recorded->at("records").array()) {
    const std::string text(record.asString());
    if (text.find("copyToClipboard") != std::string::npos) {
      ++copies;
      EXPECT_NE(text.find(link), std::string::npos) << text;
    }
  }
  EXPECT_EQ(copies, 1) << vintor::WriteJson(vintor::JsonValue(recorded));

  // The group A made, public at the stand-in, is what the link's code resolves to.
  wire::Request list;
  list.mutable_list()->set_includeempty(true);
  std::string groupUrl;
  const wire::Reply listed = party.api().chat->act(aId, list);
  for (const wire::Channel& channel : listed.channels())
    if (channel.name() == "Picnic crew") {
      groupUrl = channel.url();
      EXPECT_TRUE(channel.ispublic());
      EXPECT_EQ(channel.coverurl(), "Atlases/GroupIcons/group_icon_1") << "the first preset icon, none being chosen";
    }
  ASSERT_FALSE(groupUrl.empty());
  const std::optional<sdk::links::LinkParameters> resolved = party.api().links->Resolve(link.substr(std::string(kInviteLinkPrefix).size()));
  ASSERT_TRUE(resolved.has_value()) << link;
  const vintor::JsonObjectPtr custom = vintor::ParseJson(resolved->at("custom")).object();
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->at("tp").asString(), "grp_invite");
  EXPECT_EQ(custom->at("view").asString(), "chat");
  EXPECT_EQ(custom->at("item").asString(), groupUrl);
  EXPECT_EQ(custom->at("creatorid").asString(), aId);
  EXPECT_EQ(resolved->at("view"), "grp_invite");
  EXPECT_EQ(resolved->at("creatorName"), "Ana Links");
}

TEST(GroupInviteParty, TheOneToOneSettingsShowTheOtherPlayerWithNoBlockButtonAndReportOnlyOnYes) {
  constexpr const char* kSettings = "QBMain/OneVOneChatSetting/";
  constexpr const char* kAlert = "PopupManager/DefaultPopupAlert/";
  Party party(89, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& a = party.player(0);
  const std::string aId = signUpToChat(party, 0, {.digits = "9876500089", .userName = "ana_reports", .displayName = "Ana Reports"});
  ASSERT_FALSE(aId.empty());
  const DevicePlayer b = registerDevicePlayer(trustingChannel(party.backend()), "device-b", "");
  party.api().social->MakeFriends(aId, b.id);

  party.act(0, R"({"cmd":"openChat","with":")" + b.id + R"("})");
  party.act(0, until(R"("log":"chat window: open )" + b.id + R"(")"));
  party.act(0, until(R"("visible":"QBMain/Conversation/Typing/ChatInput/Input")"));
  party.act(0, R"({"cmd":"tap","path":"QBMain/HUD/TitleBar/Next"})");
  party.act(0, until(R"("log":"screens: OneVOneChatSettingScreen shown")"));
  party.act(0, until(R"("visible":")" + std::string(kSettings) + R"(Report")"));
  EXPECT_FALSE(a.command(R"({"cmd":"visible","path":")" + std::string(kSettings) + R"(Block"})")->at("visible").asBool());

  const auto report = [&](const char* answer) {
    party.act(0, R"({"cmd":"tap","path":")" + std::string(kSettings) + R"(Report"})");
    party.act(0, until(R"("visible":")" + std::string(kAlert) + answer + R"(")", 120));
    EXPECT_EQ(TextOf(a, std::string(kAlert) + "Body"), "Do you want to report this user?");
    party.act(0, R"({"cmd":"tap","path":")" + std::string(kAlert) + answer + R"("})");
  };
  report("Negative");
  party.stepAll(60);
  EXPECT_TRUE(party.api().chat->reports().empty()) << "\"No\" sends nothing";
  report("Positive");
  ASSERT_TRUE(party.runUntil([&] { return !party.api().chat->reports().empty(); }, 600));
  EXPECT_EQ(party.api().chat->reports().size(), 1u);
  EXPECT_EQ(party.api().chat->reports()[0].userId, b.id);
  party.act(0, until(R"("log":"[Alert] Alert / This user has been reported. {OK}")", 600));
}

// A link to the invite screen, opened on the Chat tab, leads back there.
TEST(GroupInviteParty, AnInviteScreensLinkOpensItAndItsBackReturnsToTheScreenItCameFrom) {
  Party party(87, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  ASSERT_FALSE(signUpToChat(party, 0, {.digits = "9876500087", .userName = "ana_opens", .displayName = "Ana Opens"}).empty());
  party.act(0, R"({"cmd":"tap","path":"QBMain/HUD/TabBar/Grid/Chat"})");
  party.act(0, until(R"("log":"screens: ConversationList shown")"));

  const std::string code = party.api().links->Create({{"view", "grp_invite_create"}});
  party.act(0, R"({"cmd":"openLink","url":")" + std::string(kInviteLinkPrefix) + code + R"("})");
  party.act(0, until(R"("log":"screens: GroupInviteCreateScreen shown")"));
  party.act(0, until(R"("visible":"QBMain/GroupInviteCreate/NewGroupSection/Panel/Create")"));
  EXPECT_FALSE(party.player(0).command(R"({"cmd":"visible","path":"QBMain/ConversationList"})")->at("visible").asBool());
  party.act(0, R"({"cmd":"tap","path":"QBMain/HUD/TitleBar/Back"})");
  party.act(0, until(R"("visible":"QBMain/ConversationList")"));
}

// The Friends tab's banner opens the invite screen over the Friends screen, which its back
// returns to.
TEST(GroupInviteParty, TheFriendsTabsBannerOpensTheInviteScreenWhoseBackReturnsToTheFriendsScreen) {
  constexpr const char* kBanner = "QBMain/Friends/Banner/";
  Party party(86, {.players = 1, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& a = party.player(0);
  ASSERT_FALSE(signUpToChat(party, 0, {.digits = "9876500086", .userName = "ana_banner", .displayName = "Ana Banner"}).empty());
  party.act(0, tap("QBMain/HUD/TabBar/Grid/Friends"));
  party.act(0, untilLog("screens: Contacts shown"));
  party.act(0, untilVisible(std::string(kBanner) + "Invite"));
  EXPECT_EQ(TextOf(a, std::string(kBanner) + "Title"), "Invite your WhatsApp Group");
  EXPECT_EQ(TextOf(a, "QBMain/HUD/TitleBar/Title"), "Friends");

  party.act(0, tap(std::string(kBanner) + "Invite"));
  party.act(0, untilLog("screens: GroupInviteCreateScreen shown"));
  party.act(0, untilVisible("QBMain/GroupInviteCreate/NewGroupSection/Panel/Create"));
  EXPECT_FALSE(Visible(a, "QBMain/Friends"));
  int taps = 0;
  const vintor::JsonObjectPtr recorded = a.command(R"({"cmd":"recorded","sdk":"analytics:Amplitude"})");
  for (const vintor::JsonValue& record : *recorded->at("records").array()) {
    const std::string text(record.asString());
    if (text.find("WA_Group_Invite_Tapped") == std::string::npos) continue;
    ++taps;
    EXPECT_NE(text.find("friends"), std::string::npos) << text;
  }
  EXPECT_EQ(taps, 1);

  party.act(0, tap("QBMain/HUD/TitleBar/Back"));
  party.act(0, untilVisible(std::string(kBanner) + "Invite"));
  EXPECT_FALSE(Visible(a, "QBMain/GroupInviteCreate"));
  EXPECT_TRUE(Visible(a, "QBMain/HUD/TabBar/Grid/Friends/Selected")) << "the bar is back on the Friends tab";
}

}  // namespace
}  // namespace devserver::testing
