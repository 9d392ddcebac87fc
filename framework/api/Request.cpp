/*
 * Reads a request's JSON object through typed accessors and carries the player's answer to the
 * backend. The accessors look their keys up in Schema::Request at the time of the call, so a
 * change to the shared object shows at once; the push message wrapper is the exception, being
 * built once and kept. RespondToFriendRequest finishes in a reply handler, which updates the
 * friend list before it reports the outcome.
 */
#include "framework/api/Request.h"

#include "framework/BaseCollection.h"
#include "framework/api/API.h"
#include "framework/api/LocalPlayer.h"
#include "framework/api/Schema.h"

namespace vintor::api {

using Fields = Schema::Request;

std::optional<std::string> PushMessage::Title() const { return GetString(Fields::PushMessageFields::Title); }
std::optional<std::string> PushMessage::Text() const { return GetString(Fields::PushMessageFields::Text); }
std::optional<std::string> PushMessage::GroupKey() const { return GetString(Fields::PushMessageFields::GroupKey); }
std::optional<std::string> PushMessage::GroupDescription() const {
  return GetString(Fields::PushMessageFields::GroupDescription);
}

// Type(type) writes into the object passed in, not into a copy, so other holders of that object
// see the type as well.
Request::Request(JsonObjectPtr document, std::string_view type) : BaseModel(std::move(document)) { Type(type); }

std::optional<std::vector<std::shared_ptr<Request>>> Request::GetRequestListFromJsonArray(const JsonArrayPtr& array,
                                                                                         std::string_view type) {
  // No array gives nullopt, while an empty array gives an empty list; callers can tell the two
  // apart.
  if (!array) return std::nullopt;
  core::BaseCollection<Request> requests(
      array, [type](const JsonObjectPtr& request) { return std::make_shared<Request>(request, type); });
  return std::vector<std::shared_ptr<Request>>(requests.begin(), requests.end());
}

std::optional<std::string> Request::Id() const { return GetString(Fields::Id); }
std::optional<std::string> Request::SenderId() const { return GetString(Fields::SenderId); }
std::optional<std::string> Request::SenderName() const { return GetString(Fields::SenderName); }
std::optional<std::string> Request::SenderAvatarURL() const { return GetString(Fields::SenderAvatarURL); }
JsonObjectPtr Request::SenderEquippedDoc() const { return Get<JsonObjectPtr>(Fields::SenderEqupipped); }
std::optional<std::string> Request::ReceiverId() const { return GetString(Fields::ReceiverId); }
std::optional<std::string> Request::Type() const { return GetString(Fields::Type); }
void Request::Type(std::string_view type) { Set(Fields::Type, type); }
std::int32_t Request::ExpiryTimestamp() const { return GetInt(Fields::ExpiryTimestamp); }
JsonObjectPtr Request::DataDoc() const { return Get<JsonObjectPtr>(Fields::Data); }
bool Request::IsPush() const { return GetBool(Fields::IsPush); }
std::optional<std::string> Request::Signature() const { return GetString(Fields::Signature); }

void Request::RespondToFriendRequest(bool accepted, OnceCallback<void(bool)> callback) {
  IsDimissed = true;
  std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
  // Without an installed player the own id is sent as "", and the call still goes out.
  std::string ownId = local ? local->Id().value_or("") : std::string();
  // The reply comes through a callback, when this request may be gone. The copy keeps the sender's
  // fields readable until then, and is made after IsDimissed is set, so it carries the flag too.
  std::shared_ptr<Request> self = std::make_shared<Request>(*this);
  API::UpdateFriendRequest(ownId, Id().value_or(""), accepted,
                           [self, accepted, callback = std::move(callback)](bool confirmed,
                                                                            const std::optional<std::string>&) mutable {
                             // The friend list is fetched when the reply arrives, not when the
                             // answer is sent. With no list at that moment the friend isn't added,
                             // yet the callback still runs.
                             std::shared_ptr<FriendsCollection> friends = API::Friends();
                             if (confirmed && friends && accepted) {
                               friends->AddFriend(self->SenderId().value_or(""), self->SenderName().value_or(""),
                                                  self->SenderAvatarURL().value_or(""), self->SenderEquippedDoc(), false);
                               API::UpdateLocalFriendsCache();  // the new friend is there after a restart too
                             }
                             // Runs for a decline or an unconfirmed answer too, and last, so the
                             // callback already finds the new friend in the list. Running it uses
                             // it up, hence the move and the mutable lambda.
                             std::move(callback).Run(confirmed);
                           });
}

// Here the return type names the class, but inside Request the same name means this method, which
// is why the header writes api::PushMessage.
const PushMessage& Request::PushMessage() const {
  // A "message" object set on the request after the first call isn't picked up, as the wrapper
  // keeps the one it was built over.
  if (!_PushMessage) _PushMessage.emplace(Get<JsonObjectPtr>(Fields::PushMessage));
  return *_PushMessage;
}

}  // namespace vintor::api
