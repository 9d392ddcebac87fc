// Pushes the app sends to other players through the backend: the document around the
// notification's texts and deep link, and the buzz.
#include <utility>

#include "framework/Json.h"
#include "framework/JsonText.h"
#include "platform/facade/QBSDKManager.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"

namespace quenbrook::core {

// Title, body, data and sound are set every time, the sound even when empty. Without a deep link,
// data is an explicit null; the tag appears only when there is a group id.
std::string QBSDKManager::PushDocument(const std::string& title, const std::string& body,
                                       const std::optional<DeeplinkData>& deeplinkData, const std::string& groupId,
                                       const std::string& sound) {
  auto document = vintor::JsonObject::make();
  document->set("title", title);
  document->set("body", body);
  if (deeplinkData) {
    auto data = vintor::JsonObject::make();
    // A link entry without a value keeps its key and is written as null, so the receiver can still
    // see that the key was sent.
    for (const auto& [key, value] : *deeplinkData)
      data->set(key, value ? vintor::JsonValue(*value) : vintor::JsonValue(nullptr));
    document->set("data", vintor::JsonValue(data));
  } else {
    document->set("data", nullptr);
  }
  if (!groupId.empty()) document->set("tag", groupId);
  document->set("sound", sound);
  return vintor::WriteJson(vintor::JsonValue(document));
}

// The sender is the local player, or an empty id when there is none. Title, body, link, group and
// sound travel only inside the document, while the template id goes beside it.
void QBSDKManager::SendFCMPushNotification(const std::string& templatedId, const std::string& sound,
                                           const std::string& title, const std::string& body,
                                           const std::vector<std::string>& receiverIds, const std::string& groupId,
                                           const std::optional<DeeplinkData>& deeplinkData, Done<bool> callback) {
  sdk_.SendPush(std::string(QBConstants::platformGameId), PlayerProfile::Id().value_or(""), receiverIds, templatedId,
                PushDocument(title, body, deeplinkData, groupId, sound), std::move(callback));
}

// The receivers are the group's members without the sender. The friend is used only if that leaves
// nobody: with sender a, members a, b and c give b and c, while members a alone and friend d give
// d.
void QBSDKManager::SendBuzzPushNotification(const QBChatConversation* chatGroup, const models::QBUser* friendUser,
                                            Done<bool> callback) {
  const std::string me = PlayerProfile::Id().value_or("");
  std::vector<std::string> receivers;
  // No group and a group without a member list both end up here as no value, which leaves the
  // receivers empty for the friend to fill.
  if (std::optional<std::vector<std::string>> members = chatGroup ? chatGroup->UserIds() : std::nullopt)
    for (const std::string& member : *members)
      if (member != me) receivers.push_back(member);
  if (receivers.empty() && friendUser && !friendUser->playerId().empty()) receivers.push_back(friendUser->playerId());
  // Nobody to nudge: nothing is sent, and the caller still hears that nothing went out.
  if (receivers.empty()) {
    std::move(callback).Run(QBAPIResponse<bool>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE(), false));
    return;
  }
  const std::string name = PlayerProfile::PlayerName().value_or("");
  DeeplinkData data{{"view", "home"}, {"tp", "buzz"}};
  // The item key is present even without a group, with no value, and PushDocument turns that into
  // null.
  data.emplace_back("item", chatGroup ? std::optional<std::string>(chatGroup->Id()) : std::nullopt);
  // The link is read on the receiver's side, where the friend is the one who buzzed, hence the
  // sender's own id. A group chat that is not private leaves the key out.
  if (!chatGroup || chatGroup->IsPrivate()) data.emplace_back("frndid", me);
  data.emplace_back("creatorid", me);
  data.emplace_back("creatorName", name);
  data.emplace_back("creatorurl", PlayerProfile::AvatarUrl());
  // The group id becomes the document's tag; with no group it is empty and PushDocument writes no
  // tag.
  SendFCMPushNotification("REQUEST-MSG", "", name + " buzzed you!", "Head to Jollivo and start playing together",
                          receivers, chatGroup ? chatGroup->Id() : std::string(), data, std::move(callback));
}

}  // namespace quenbrook::core
