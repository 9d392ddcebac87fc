// Two shipped jollivo processes signed up by phone and friends share a group A made: each
// opens its settings from the group's chat. A, its creator, sees B's row with a remove button
// and none on his own, and "Add Participants" leads him to the picker adding to the group; B
// sees no remove button at all. A removes B: A's chat says so, and the
// chat stand-in refuses B's next message to the group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/chat/ChatHub.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {
namespace {

namespace wire = jollivo::chat;

constexpr const char* kSettings = "QBMain/ChatGroupSetting/List/";
constexpr const char* kRow = "QBMain/ConversationList/List/ConversationRow(Clone)";
constexpr const char* kAlert = "PopupManager/DefaultPopupAlert/";

// A label under `prefix` on the player's screen reads `text`.
bool Says(Party& party, int index, const std::string& prefix, const std::string& text) {
  for (const std::string& line : party.dump(index))
    if (line.starts_with(prefix) && line.find(" label ") != std::string::npos && line.find('"' + text + '"') != std::string::npos)
      return true;
  return false;
}
std::string RowOf(const std::string& playerId) { return kSettings + std::string("ParticipantRow_") + playerId; }

// The player opens the group's chat from the Chat tab, then its settings.
void OpenSettings(Party& party, int index, const std::string& group) {
  party.act(index, until(R"("visible":"QBMain/HUD/TabBar/Grid/Chat")"));
  party.act(index, tap("QBMain/HUD/TabBar/Grid/Chat"));
  party.act(index, until(R"("text":")" + std::string(kRow) + R"(/Title","equals":")" + group + '"'));
  party.act(index, tap(kRow));
  party.act(index, until(R"("visible":"QBMain/Conversation/Typing/ChatInput/Input")"));
  party.act(index, tap("QBMain/HUD/TitleBar/Next"));
  party.act(index, until(R"("log":"screens: ChatGroupSettingScreen shown")"));
}

TEST(GroupSettingsParty, TheCreatorAloneRemovesAMemberWhoseNextMessageTheServiceRefuses) {
  Party party(91, {.players = 2, .prepare = drawDefaultOnboarding, .content = true});
  const std::vector<std::string> ids =
      signUpFriendsForChat(party, {{.digits = "9876500091", .userName = "ana_rules", .displayName = "Ana Rules"},
                                   {.digits = "9876500092", .userName = "bo_member", .displayName = "Bo Member"}});
  AppProcess& a = party.player(0);
  AppProcess& b = party.player(1);

  const std::string url = createGroupChat(party, ids[0], ids[1], {.name = "Garden club", .isPublic = false});

  OpenSettings(party, 0, "Garden club");
  party.act(0, until(R"("visible":")" + RowOf(ids[1]) + R"(/RemoveContact")"));
  EXPECT_FALSE(Visible(a, RowOf(ids[0]) + "/RemoveContact")) << "never on the creator's own row";
  EXPECT_TRUE(Visible(a, RowOf(ids[0]) + "/Positive")) << "the admin badge";
  EXPECT_FALSE(Visible(a, RowOf(ids[1]) + "/Positive"));

  // "Add Participants" opens the participant picker adding to this group: its back returns here.
  const std::string addParticipants = std::string(kSettings) + "GroupHeader(Clone)/Preferences/List/Item_0";
  party.act(0, until(R"("text":")" + addParticipants + R"(/Label","equals":"Add Participants")"));
  party.act(0, tap(addParticipants));
  party.act(0, until(R"("log":"screens: GroupParticipantSelectionScreen shown")"));
  party.act(0, tap("QBMain/HUD/TitleBar/Back"));
  party.act(0, until(R"("log":"screens: ChatGroupSettingScreen shown")"));
  party.act(0, until(R"("visible":")" + RowOf(ids[1]) + R"(/RemoveContact")"));

  OpenSettings(party, 1, "Garden club");
  party.act(1, until(R"("visible":")" + RowOf(ids[0]) + R"(/Name")"));
  party.act(1, until(R"("visible":")" + RowOf(ids[1]) + R"(/Name")"));
  for (const std::string& id : ids) EXPECT_FALSE(Visible(b, RowOf(id) + "/RemoveContact")) << id;

  // A modified client of a member who is no operator removes nobody: the service refuses it.
  wire::Request ban;
  ban.mutable_ban()->set_url(url);
  ban.mutable_ban()->set_userid(ids[0]);
  EXPECT_NE(party.api().chat->act(ids[1], ban).code(), wire::OK);

  party.act(0, tap(RowOf(ids[1]) + "/RemoveContact"));
  party.act(0, until(R"("visible":")" + std::string(kAlert) + R"(Positive")", 120));
  party.act(0, tap(std::string(kAlert) + "Positive"));
  ASSERT_TRUE(party.runUntil([&] { return !Visible(a, RowOf(ids[1])); }, 600)) << "B's row goes";

  party.act(0, tap("QBMain/HUD/TitleBar/Back"));
  party.act(0, until(R"("log":"screens: Conversation shown")"));
  EXPECT_TRUE(party.runUntil([&] { return Says(party, 0, "QBMain/Conversation/", "Ana Rules removed Bo Member"); }, 600));

  wire::Request send;
  send.mutable_send()->set_url(url);
  send.mutable_send()->set_text("still here?");
  EXPECT_NE(party.api().chat->act(ids[1], send).code(), wire::OK);
}

}  // namespace
}  // namespace devserver::testing
