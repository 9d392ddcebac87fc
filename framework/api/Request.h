#pragma once
// A friend or match request of the REST backend (or the request an inbox message carries):
// a model over the request's object, shared, with the answer the player chose held in memory.
// Passed by shared pointer, since the request events hand the same request around.
// Main thread.
//
//   auto requests = Request::GetRequestListFromJsonArray(array, Request::FRIEND_REQUEST);
//   requests->front()->IsAccepted = true;
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/BaseModel.h"
#include "framework/OnceCallback.h"

namespace vintor::api {

// The notification text a request carries ("message").
class PushMessage : public core::BaseModel {
 public:
  explicit PushMessage(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  std::optional<std::string> Title() const;
  std::optional<std::string> Text() const;
  std::optional<std::string> GroupKey() const;
  std::optional<std::string> GroupDescription() const;
};

class Request : public core::BaseModel {
 public:
  // The request types the client gives friend and match requests.
  static constexpr const char* FRIEND_REQUEST = "frnd_req";
  static constexpr const char* MATCH_REQUEST = "game_req";

  explicit Request(JsonObjectPtr document) : BaseModel(std::move(document)) {}
  // Writes the type under "type" (nothing without an object).
  Request(JsonObjectPtr document, std::string_view type);

  // One request per element, in order, each given the type; none for no array. An element
  // that is neither an object nor null raises InvalidCastError.
  static std::optional<std::vector<std::shared_ptr<Request>>> GetRequestListFromJsonArray(const JsonArrayPtr& array,
                                                                                          std::string_view type);

  // "_id" here, where a plain model's id is "id".
  std::optional<std::string> Id() const;
  std::optional<std::string> SenderId() const;
  std::optional<std::string> SenderName() const;
  std::optional<std::string> SenderAvatarURL() const;
  JsonObjectPtr SenderEquippedDoc() const;
  std::optional<std::string> ReceiverId() const;
  std::optional<std::string> Type() const;
  void Type(std::string_view type);
  std::int32_t ExpiryTimestamp() const;
  JsonObjectPtr DataDoc() const;
  bool IsPush() const;
  // Built once; over no object when the request has none, never none itself.
  const api::PushMessage& PushMessage() const;
  // The GUID text the sender made.
  std::optional<std::string> Signature() const;

  // Answers the request (taken from the inbox) as the own player; an accepted one that the
  // backend confirms adds the sender to the friend list. The callback gets the outcome.
  void RespondToFriendRequest(bool accepted, OnceCallback<void(bool)> callback);

  bool IsDimissed = false;
  bool IsAccepted = false;

 private:
  mutable std::optional<api::PushMessage> _PushMessage;
};

}  // namespace vintor::api
