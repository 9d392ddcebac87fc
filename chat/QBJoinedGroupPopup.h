#pragma once
// The popup that greets the player who joined a group through an invite link, as far as the
// main scene opens it: it keeps each fill it is asked for (the group, may be none, and the
// link's data, may be none), so the caller's part can be checked, and shows nothing until
// the chat screens build it. Main thread only.
//
//   joined->Populate(group, deepLinkData);
#include <memory>
#include <utility>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "engine/Behaviour.h"
#include "framework/Json.h"

namespace quenbrook {

class QBJoinedGroupPopup : public engine::Behaviour {
 public:
  struct PopulateCall {
    std::shared_ptr<QBChatConversation> group;
    vintor::JsonObjectPtr deepLinkData;
  };
  std::vector<PopulateCall> populated;

  void Populate(std::shared_ptr<QBChatConversation> group, vintor::JsonObjectPtr deepLinkData) {
    populated.push_back({std::move(group), std::move(deepLinkData)});
  }
};

}  // namespace quenbrook
