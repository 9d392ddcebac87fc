// The row of a group a player picks from: its member line and the full-group notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/lists/QBChatGroupRow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace quenbrook::chat {
namespace {

using core::models::QBUser;

// A group of `count` members named A, B, C, ... (ids keep the map in that order).
std::shared_ptr<QBChatConversation> Group(int count) {
  auto group = std::make_shared<QBChatConversation>();
  group->Title("Crew");
  QBChatConversation::MemberMap members;
  for (int i = 0; i < count; ++i) {
    const std::string id = "p" + std::string(3 - std::to_string(i).size(), '0') + std::to_string(i);
    const std::string name = i < 26 ? std::string(1, char('A' + i)) : "P" + std::to_string(i);
    members[id] = QBUser::GetUser(id, name, "", 0, core::models::OnlineStatus::Offline);
  }
  group->Members(std::move(members));
  return group;
}

TEST(ChatGroupRow, SummarisesTheMembersAndSaysWhenTheGroupIsFull) {
  engine::Engine engine(engine::Engine::Mode::Test);
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Row");
  engine::Handle<QBChatGroupRow> row = object->addComponent<QBChatGroupRow>();
  row->m_GroupNameLabel = engine::GameObject::create("Name", *object)->addComponent<engine::ui::Label>();
  row->m_GroupMemberLabel = engine::GameObject::create("Members", *object)->addComponent<engine::ui::Label>();
  row->m_GroupStatusLabel = engine::GameObject::create("Status", *object)->addComponent<engine::ui::Label>();
  struct Case {
    int members;
    std::string summary, status;
  };
  const std::string full = "This group is full, you can't add more members";
  for (const Case& c : {Case{0, "", ""}, Case{1, "A", ""}, Case{2, "A, B", ""}, Case{3, "A, B and 1 other", ""},
                        Case{4, "A, B and 2 others", ""}, Case{99, "A, B and 97 others", ""},
                        Case{100, "A, B and 98 others", full}}) {
    row->Populate(Group(c.members));
    EXPECT_EQ(row->m_GroupNameLabel->text(), "Crew");
    EXPECT_EQ(row->m_GroupMemberLabel->text(), c.summary) << c.members;
    EXPECT_EQ(row->m_GroupStatusLabel->text(), c.status) << c.members;
  }
  row->m_GroupStatusLabel = {};
  row->Populate(Group(100));  // a row laid out without a notice label fills the rest
  EXPECT_EQ(row->m_GroupMemberLabel->text(), "A, B and 98 others");
}

}  // namespace
}  // namespace quenbrook::chat
