#pragma once
// The app-wide events that the REST client's models raise.
//
// They are events of the app's event bus (its profile actions), which lives above the
// framework; the framework cannot raise the bus's own lists, so the events are defined here
// and the bus hands out these same objects, and both sides meet in one handler list.
// Multicast as every engine event: handlers run in the order added, raising with no handler
// does nothing. Main thread.
//
//   auto id = ProfileActions::OnAvatarSet().add([](auto charId, auto playerId, bool own, auto map, auto done) {...});
//   ProfileActions::OnAvatarSet().remove(id);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "framework/Json.h"

namespace engine {
// The engine's picture type; the avatar renderer makes one and the framework only passes
// the callback that receives it.
class Texture;
}  // namespace engine

namespace vintor::api {

// Receives the rendered avatar picture, or none when nothing could be drawn.
using AvatarImageCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

struct ProfileActions {
  // (character id or none, player id as given, the player is the local one, the avatar
  // part mapping, the image callback or none): an avatar mapping has been stored; the avatar
  // renderer draws it and hands the picture to the callback.
  using AvatarSetEvent = engine::Event<std::optional<std::string>, std::string, bool, JsonObjectPtr, AvatarImageCallback>;
  static AvatarSetEvent& OnAvatarSet();
};

}  // namespace vintor::api
