#pragma once
// One reply of the REST backend: an object with at most an error flag ("error"), a result
// object ("result") and a message ("msg"). Every request callback of the client receives one.
//
// The model shares the reply object; it copies nothing. A reply that is missing or unusable
// (no body, text that is not JSON, JSON that is not an object) is the client's own error
// reply, IsError true with the message "Not connected", so callers meet one shape only.
// Main thread, like the rest of the client.
//
//   APIResponse reply = APIResponse::FromBody(body);
//   if (!reply.IsError() && reply.IsResultValid()) read(reply.Result());
#include <optional>
#include <string>
#include <string_view>

#include "backend/clients/APIResponseValidation.h"
#include "framework/BaseModel.h"

namespace vintor::api {

// It is also the reply that the backend clients' reply checks read.
class APIResponse : public core::BaseModel, public quenbrook::IAPIResponse {
 public:
  // The message of the client's own error reply.
  static constexpr const char* NOT_CONNECTED = "Not connected";

  explicit APIResponse(JsonObjectPtr document) : BaseModel(std::move(document)) {}
  // A new reply object holding "error" and then "msg", without "result".
  APIResponse(bool isError, std::string_view message);

  // The reply to a body: its object when the body is a JSON object, else the
  // "Not connected" error reply.
  static APIResponse FromBody(std::optional<std::string_view> body);

  // False when "error" is absent; true for a value that is not a boolean (a malformed reply).
  bool IsError() const override;
  // None when "result" is absent or not an object.
  JsonObjectPtr Result() const override;
  // None when "msg" is absent or not a text.
  std::optional<std::string> Message() const;
  bool IsResultValid() const { return Result() != nullptr; }

  // [APIResponse: IsError=True, Message=Not connected, Result=, IsResultValid=False]
  std::string ToString() const override;
};

}  // namespace vintor::api
