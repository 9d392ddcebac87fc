#pragma once
// The app-wide events that the REST client and its models raise.
//
// They are events of the app's event bus (its profile actions), which lives above the
// framework; the framework cannot raise the bus's own lists, so the events are defined here
// and the bus hands out these same objects, and both sides meet in one handler list.
// Multicast as every engine event: handlers run in the order added, raising with no handler
// does nothing. Main thread.
//
//   auto id = ProfileActions::OnAvatarSet().add([](auto charId, auto playerId, bool own, auto map, auto& done) {...});
//   ProfileActions::OnAvatarSet().remove(id);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "framework/Json.h"
#include "framework/OnceCallback.h"
#include "framework/api/Request.h"

namespace engine {
// The engine's picture type; the avatar renderer makes one and the framework only passes
// the completion that receives it.
class Texture;
}  // namespace engine

namespace vintor::api {

// Receives the rendered avatar picture, or none when nothing could be drawn.
using AvatarImageDone = OnceCallback<void(std::shared_ptr<engine::Texture>)>;

struct ProfileActions {
  // (character id or none, player id as given, the player is the local one, the avatar
  // part mapping, the image completion, perhaps empty): an avatar mapping has been stored; the
  // avatar renderer takes the completion (moves it out), draws the mapping and hands it the
  // picture. One completion, however many handlers: the first to take it answers it.
  using AvatarSetEvent = engine::Event<std::optional<std::string>, std::string, bool, JsonObjectPtr, AvatarImageDone&>;
  static AvatarSetEvent& OnAvatarSet();
};

// The backend events of the bus (its SDK actions) that the REST client raises.
struct SDKActions {
  // The session id, each time a non-empty one is stored.
  static engine::Event<const std::string&>& OnSessionReceived();
  // The cached player model has been replaced or updated.
  static engine::Event<>& OnPlayerUpdated();
  static engine::Event<const std::string&>& OnPlayerCountryUpdated();  // country code
  static engine::Event<const std::string&>& OnPlayerFlagUpdated();     // flag text
  static engine::Event<JsonArrayPtr>& OnMatchEndEscowUpdated();        // the escrows
  static engine::Event<bool>& OnUpdateFriendRequest();                 // accepted
  static engine::Event<std::shared_ptr<Request>>& OnRequestDismissed();
  // (the request, it was answered from a notification)
  static engine::Event<std::shared_ptr<Request>, bool>& OnRequestAnswered();
  static engine::Event<>& OnRequestUpdated();
};

// The in-game spending event of the game stats: (currency, amount), after a purchase.
struct GameStatEvents {
  static engine::Event<const std::string&, std::int32_t>& OnInGameCurrSpent();
};

// The analytics user-id event, which sets the id on every analytics provider; the
// analytics manager's SetUserId raises it too.
struct AnalyticsEvents {
  static engine::Event<const std::string&>& OnUserIdSet();
};

}  // namespace vintor::api
