#pragma once
// A member picture strip as the tests build it: its table with the counter holder last, and
// an inactive picture template beside it. Main thread only.
#include "chat/settings/QBChatMemberDisplay.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "social/ProfileDisplay.h"

namespace quenbrook::chat::testing {

inline engine::Handle<QBChatMemberDisplay> MakeMemberStrip(engine::GameObject& parent, engine::GameObject& templates) {
  using engine::GameObject;
  engine::Handle<QBChatMemberDisplay> strip = GameObject::create("Strip", parent)->addComponent<QBChatMemberDisplay>();
  strip->m_MemberTable = GameObject::create("Table", strip->gameObject())->addComponent<engine::ui::Table>();
  engine::Handle<GameObject> holder = GameObject::create("Counter", strip->m_MemberTable->gameObject());
  strip->m_RemainingMemberLabel = GameObject::create("Label", *holder)->addComponent<engine::ui::Label>();
  engine::Handle<GameObject> cell = GameObject::create("Member", templates);
  cell->setActive(false);
  strip->m_MemberTemplate = cell->addComponent<ProfileDisplay>();
  return strip;
}

}  // namespace quenbrook::chat::testing
