#pragma once
// One in-app notification as the queue keeps it and the banner shows it: the two lines
// (UI markup, other players' texts already escaped), the avatar, the conversation or deep
// link a tap opens, the kind a tap purges, and the tap action.
//
// A plain value, copied into the queue and into the banner. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quenbrook {

class QBChatConversation;
class QBDeeplinkData;

enum class InAppNotificationType : int32_t { eChat = 0, eFriend = 1, eGeneral = 2, eNone = 3 };

struct InAppPopUpDetail {
  using Tapped = std::function<void(bool didClick, const InAppPopUpDetail& detail)>;

  InAppPopUpDetail() = default;
  // Every field but the deep link, which stays none.
  InAppPopUpDetail(std::string playerId, std::string desc1, std::string desc2, std::string profilePicUrl,
                   bool shouldAutoSlideOut, std::shared_ptr<QBChatConversation> conversation,
                   InAppNotificationType type, Tapped onTapped)
      : PlayerId(std::move(playerId)),
        Desc1(std::move(desc1)),
        Desc2(std::move(desc2)),
        ProfilePicUrl(std::move(profilePicUrl)),
        ShouldAutoSlideOut(shouldAutoSlideOut),
        ConversationDetail(std::move(conversation)),
        NotificationType(type),
        OnPopUpTapped(std::move(onTapped)) {}

  std::string PlayerId;
  std::string Desc1;
  std::string Desc2;  // empty: no second line
  std::string ProfilePicUrl;
  bool ShouldAutoSlideOut = false;
  std::shared_ptr<QBChatConversation> ConversationDetail;  // may be none
  InAppNotificationType NotificationType = InAppNotificationType::eNone;
  Tapped OnPopUpTapped;
  std::shared_ptr<QBDeeplinkData> DeeplinkData;  // a buzz's link; none otherwise
};

}  // namespace quenbrook
