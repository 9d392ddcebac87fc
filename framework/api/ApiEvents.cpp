/*
 * Gives the events their storage: an accessor returns a reference to a static inside it, so the
 * code that adds a handler and the code that raises the event reach the same object from any
 * source file. Construction waits for the first call, so handlers can be added during static
 * initialisation without depending on the order in which source files are initialised.
 */
#include "framework/api/ApiEvents.h"

namespace vintor::api {

// Each event is its own function-local object, made on first use.
ProfileActions::AvatarSetEvent& ProfileActions::OnAvatarSet() {
  // Handlers share the completion by reference, so one that runs later can find it already moved
  // out and must test it before calling.
  static AvatarSetEvent event;
  return event;
}

engine::Event<const std::string&>& SDKActions::OnSessionReceived() {
  static engine::Event<const std::string&> event;
  return event;
}

engine::Event<>& SDKActions::OnPlayerUpdated() {
  static engine::Event<> event;
  return event;
}

engine::Event<const std::string&>& SDKActions::OnPlayerCountryUpdated() {
  static engine::Event<const std::string&> event;
  return event;
}

engine::Event<const std::string&>& SDKActions::OnPlayerFlagUpdated() {
  static engine::Event<const std::string&> event;
  return event;
}

engine::Event<JsonArrayPtr>& SDKActions::OnMatchEndEscowUpdated() {
  static engine::Event<JsonArrayPtr> event;
  return event;
}

engine::Event<bool>& SDKActions::OnUpdateFriendRequest() {
  static engine::Event<bool> event;
  return event;
}

engine::Event<std::shared_ptr<Request>>& SDKActions::OnRequestDismissed() {
  // Copying the shared pointer lets a handler keep the request after the raise has ended.
  static engine::Event<std::shared_ptr<Request>> event;
  return event;
}

engine::Event<std::shared_ptr<Request>, bool>& SDKActions::OnRequestAnswered() {
  static engine::Event<std::shared_ptr<Request>, bool> event;
  return event;
}

engine::Event<>& SDKActions::OnRequestUpdated() {
  static engine::Event<> event;
  return event;
}

engine::Event<const std::string&, std::int32_t>& GameStatEvents::OnInGameCurrSpent() {
  static engine::Event<const std::string&, std::int32_t> event;
  return event;
}

engine::Event<const std::string&>& AnalyticsEvents::OnUserIdSet() {
  static engine::Event<const std::string&> event;
  return event;
}

}  // namespace vintor::api
