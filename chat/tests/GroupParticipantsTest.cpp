// The order, search and row count of a group's members on its settings screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "backend/clients/models/ModelEnvironment.h"
#include "base/profile/PlayerProfile.h"
#include "ChatScreenScene.h"
#include "chat/settings/ChatGroupParticipantRow.h"
#include "chat/settings/GroupParticipants.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace quenbrook::chat {
namespace {

using core::models::OnlineStatus;
using core::models::QBUser;
using Ids = std::vector<std::string>;

Ids IdsOf(const GroupMembers& members) {
  Ids ids;
  for (const auto& member : members) ids.push_back(member->playerId().empty() ? "-" + member->displayName() : member->playerId());
  return ids;
}

// Me; a friend and a stranger, each online and offline; one without a player id; the creator
// offline and addable, so every key would put him last.
class GroupParticipantsTest : public testing::ChatScreenScene {
 protected:
  GroupParticipantsTest() {
    PlayerProfile::ResetForTests();
    PlayerProfile::SetId("me");
    models.LocalPlayerId = [] { return PlayerProfile::Id(); };
    core::models::setModelEnvironment(&models);
    QBChatConversation::MemberMap members;
    auto add = [&members](std::string id, std::string name, OnlineStatus status, bool isFriend) {
      auto user = QBUser::GetUser(id, std::move(name), "", 0, status);
      user->IsFriend(isFriend);
      members[id.empty() ? "x" : id] = user;
      return user;
    };
    add("kit", "zoe", OnlineStatus::Offline, false)->ContactName("Boss");
    add("me", "Me", OnlineStatus::Online, false);
    add("fen", "Fen", OnlineStatus::Offline, true);
    add("fay", "fay", OnlineStatus::Online, true);
    auto abel = add("abe", "Abel", OnlineStatus::Offline, false);
    abel->ContactName("Uncle");
    abel->phoneNumber("5550100");
    add("bob", "bob", OnlineStatus::Online, false)->userName("bob_77");
    add("", "Nobody", OnlineStatus::Offline, false);
    members["null"] = nullptr;
    group->Members(members);
    group->CreatorId("kit");
  }
  ~GroupParticipantsTest() override {
    core::models::setModelEnvironment(nullptr);
    PlayerProfile::ResetForTests();
  }

  core::models::ModelEnvironment models;
  std::shared_ptr<QBChatConversation> group = std::make_shared<QBChatConversation>();
};

TEST_F(GroupParticipantsTest, TheCreatorLeadsThenTheUnaddableThenTheAddableEachOnlineFirstThenByNameIgnoringCase) {
  EXPECT_EQ(IdsOf(ParticipantsInDisplayOrder(*group)), (Ids{"kit", "fay", "me", "fen", "-Nobody", "bob", "abe"}));
  group->CreatorId("gone");  // a creator who left moves no one
  EXPECT_EQ(IdsOf(ParticipantsInDisplayOrder(*group)), (Ids{"fay", "me", "fen", "-Nobody", "bob", "abe", "kit"}));
  group->Members({});
  EXPECT_TRUE(ParticipantsInDisplayOrder(*group).empty());
}

TEST_F(GroupParticipantsTest, ASearchMatchesEitherNameWithoutItsPlusSignsAsPlainTextAndSortsOnlineFirst) {
  const GroupMembers all = AllParticipants(*group);
  struct Case {
    const char* text;
    Ids found;
  };
  const Case cases[] = {
      {"+ab", {"abe"}},                                             // display name, plus signs dropped
      {"uncLE", {"abe"}},                                           // phone-book name, any case
      {"_77", {"bob"}},                                             // user name
      {"f", {"fay", "fen"}},                                        // online first
      {"(", {}},                                                    // plain text, not a pattern
      {"", {"bob", "fay", "me", "abe", "fen", "-Nobody", "kit"}},  // everyone; the creator not moved
  };
  for (const Case& c : cases) EXPECT_EQ(IdsOf(SearchParticipants(all, c.text)), c.found) << '"' << c.text << '"';
}

// Each row's buttons as the creator and as another member sees them: "admin" with the badge's
// offsets, "remove", "add".
TEST_F(GroupParticipantsTest, ARowShowsTheBadgeOnTheCreatorRemoveToTheCreatorAndAddFriendOnAddableMembers) {
  using engine::GameObject;
  engine::Handle<GameObject> object = GameObject::create("Row", *rootObject);
  auto row = object->addComponent<ChatGroupParticipantRow>();
  row->RowLabel = GameObject::create("Name", *object)->addComponent<engine::ui::Label>();
  row->DescLabel = GameObject::create("UserName", *object)->addComponent<engine::ui::Label>();
  row->mAdminBtn = GameObject::create("Admin", *object)->addComponent<engine::ui::Sprite>();
  row->mAddAsFriendBtn = GameObject::create("Add", *object);
  row->mRemoveParticipantBtn = GameObject::create("Remove", *object);
  auto buttons = [&](const std::string& id) {
    row->FillParticipantDetails(group->Member(id), group);
    std::string shown;
    if (row->mAdminBtn->gameObject().activeSelf())
      shown += "admin " + std::to_string(row->mAdminBtn->leftAnchor.absolute) + "/" +
               std::to_string(row->mAdminBtn->rightAnchor.absolute) + " ";
    if (row->mRemoveParticipantBtn->activeSelf()) shown += "remove ";
    if (row->mAddAsFriendBtn->activeSelf()) shown += "add";
    return shown;
  };
  struct Case {
    const char* me;
    const char* member;
    std::string shown;
  };
  const Case cases[] = {
      {"kit", "kit", "admin -141/-27 "},  // the creator's own row: he cannot add himself
      {"kit", "bob", "remove add"},
      {"kit", "fay", "remove "},
      {"kit", "me", "remove add"},  // the local player is now kit: "me" is just a member
      {"me", "kit", "admin -176/-62 add"},
      {"me", "bob", "add"},
      {"me", "fay", ""},
      {"me", "me", ""},
  };
  for (const Case& c : cases) {
    PlayerProfile::SetId(c.me);
    EXPECT_EQ(buttons(c.member), c.shown) << c.me << " sees " << c.member;
  }
  PlayerProfile::SetId("me");
  buttons("abe");
  EXPECT_EQ(row->RowLabel->text(), "Abel (Uncle)");
  EXPECT_EQ(row->DescLabel->text(), group->Member("abe")->userName());
}

TEST(GroupParticipantRows, FiveRowsAtMostUntilSeeAllOrASearch) {
  EXPECT_EQ(ParticipantRowsToShow(5, false, false), 5u);
  EXPECT_EQ(ParticipantRowsToShow(6, false, false), 5u);
  EXPECT_EQ(ParticipantRowsToShow(6, false, true), 6u);
  EXPECT_EQ(ParticipantRowsToShow(6, true, false), 6u);
  EXPECT_EQ(ParticipantRowsToShow(0, false, false), 0u);
}

}  // namespace
}  // namespace quenbrook::chat
