// What an online-list entry shows of its group or friend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "social/OnlineItemDisplayDetails.h"

namespace quenbrook {
namespace {

using core::models::OnlineStatus;
using core::models::QBUser;

// The group is given an id and a title but no picture address, which is why asking for its image
// answers with null.
std::shared_ptr<QBChatConversation> Group(const std::string& title) {
  auto group = std::make_shared<QBChatConversation>();
  group->Id("group_channel_1");
  group->Title(title);
  return group;
}

TEST(OnlineItemDisplayDetails, TheGroupsNameWinsThenTheFriendsAndTheImageIsAskedOfTheSame) {
  const auto friendOf = QBUser::GetUser("p-1", "Fran", "", 0, OnlineStatus::Online);
  struct Case {
    const char* what;
    OnlineItemDisplayDetails entry;
    std::string name;
    int answers;  // neither has a picture address: each asked answers at once with none
  };
  // In the "both" row one answer, not two, shows that the friend is left out once there is a
  // group. In the "neither" row the callback never runs, so a caller must not wait for it.
  const std::vector<Case> cases = {
      {"a group", {Group("Party"), nullptr}, "Party", 1},
      {"a friend", {nullptr, friendOf}, "Fran", 1},
      {"both", {Group("Party"), friendOf}, "Party", 1},
      {"neither", {}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.entry.Name(), c.name);
    int answers = 0;
    // The callback counts into a local of this round, and the count is read straight after the
    // call.
    c.entry.GetImage([&](std::shared_ptr<core::models::Picture> picture) {
      ++answers;
      EXPECT_EQ(picture, nullptr);
    });
    EXPECT_EQ(answers, c.answers);
  }
}

}  // namespace
}  // namespace quenbrook
