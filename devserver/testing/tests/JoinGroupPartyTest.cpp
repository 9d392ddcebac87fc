// Two phone players of the shipped jollivo: A makes a group on the invite screen and copies its
// link; B opens the link, whose code the stand-in's link service resolves, and joins the group
// through the backend: B is greeted by the joined pop-up naming A with A first in its strip,
// and A's conversation list shows the line B's join posted naming A's invite.
#include <gtest/gtest.h>

#include <string>

#include "devserver/chat/ChatHub.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/GroupInviteSteps.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

namespace wire = jollivo::chat;

constexpr const char* kPopup = "QBMain/JoinedGroup/Card/";

TEST(JoinGroupParty, APlayerWhoOpensAGroupsLinkJoinsIsGreetedByThePopupAndTheCreatorsChatShowsTheJoin) {
  Party party(90, {.players = 2, .prepare = drawDefaultOnboarding, .content = true});
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);
  const std::string aId = signUpToChat(party, 0, {.digits = "9876500090", .userName = "ana_join", .displayName = "Ana Join"});
  const std::string bId = signUpToChat(party, 1, {.digits = "9876500091", .userName = "bo_join", .displayName = "Bo Join"});
  ASSERT_FALSE(aId.empty());
  ASSERT_FALSE(bId.empty());

  openGroupInvite(party, 0);
  party.stepAll(60);  // the panel opened
  const std::string link = createInviteGroup(party, 0, "Picnic crew");
  ASSERT_FALSE(link.empty());
  party.act(0, R"({"cmd":"tap","path":"QBMain/GroupInviteLink/Copy"})");
  party.act(0, until(R"("visible":"PopupManager/LinkCopied/Card")", 120));

  party.act(1, R"({"cmd":"openLink","url":")" + link + R"("})");
  party.act(1, until(R"("log":"deep link: joined the group")"));
  party.act(1, until(R"("visible":")" + std::string(kPopup) + R"(OpenGroup")"));
  EXPECT_EQ(TextOf(b, std::string(kPopup) + "Header"), "You've joined Ana Join's group");
  EXPECT_EQ(TextOf(b, std::string(kPopup) + "GroupName"), "Picnic crew");
  EXPECT_EQ(TextOf(b, std::string(kPopup) + "Desc"), "Let Ana Join know that you are online");
  EXPECT_EQ(TextOf(b, std::string(kPopup) + "Members/Table/Member(Clone)/Name"), "Ana Join") << "the creator first";

  // B is in the group at the stand-in: the join went through the backend as B.
  bool joinedThroughTheBackend = false;
  for (const SeenCall& call : party.api().chat->backendCalls()) joinedThroughTheBackend |= call.method == "/api.Chat/JoinChannel";
  EXPECT_TRUE(joinedThroughTheBackend);
  wire::Request list;
  list.mutable_list()->set_includeempty(true);
  std::string listed;
  const wire::Reply listedForB = party.api().chat->act(bId, list);
  for (const wire::Channel& channel : listedForB.channels()) listed += channel.name() + ";";
  EXPECT_EQ(listed, "Picnic crew;");

  party.act(0, R"({"cmd":"tap","path":"QBMain/HUD/TabBar/Grid/Chat"})");
  party.act(0, until(R"("log":"screens: ConversationList shown")"));
  party.act(0, until(R"("visible":"QBMain/ConversationList/List/ConversationRow(Clone)/Description")"));
  // The line as written, whatever the row's width wraps.
  const auto lastLine = [&] {
    std::string text = TextOf(a, "QBMain/ConversationList/List/ConversationRow(Clone)/Description");
    for (char& c : text) c = c == '\n' ? ' ' : c;
    return text;
  };
  EXPECT_TRUE(party.runUntil([&] { return lastLine() == R"(Bo Join joined "Picnic crew" with Ana Join's invite)"; }, 1200))
      << lastLine();

  // The pop-up's button leads into the group's chat.
  party.act(1, R"({"cmd":"tap","path":")" + std::string(kPopup) + R"(OpenGroup"})");
  party.act(1, until(R"("log":"screens: Conversation shown")"));
  EXPECT_FALSE(b.command(R"({"cmd":"visible","path":")" + std::string(kPopup) + R"(OpenGroup"})")->at("visible").asBool());
}

}  // namespace
}  // namespace devserver::testing
