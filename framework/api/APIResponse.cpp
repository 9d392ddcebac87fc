/*
 * Builds replies from raw bodies and reads their flag, result and message out of the shared
 * document. Whatever cannot be parsed into an object ends in one common error reply, so the
 * accessors below always have a document to look into.
 */
#include "framework/api/APIResponse.h"

#include "framework/JsonText.h"
#include "framework/ToText.h"
#include "framework/api/Schema.h"

namespace vintor::api {

APIResponse::APIResponse(bool isError, std::string_view message) : BaseModel(JsonObject::make()) {
  Set(Schema::APIResponse::Error, isError);
  Set(Schema::APIResponse::Message, message);
}

APIResponse APIResponse::FromBody(std::optional<std::string_view> body) {
  if (body) {
    // Text that does not parse and JSON of another kind, such as an array, both fall through to
    // the error reply.
    if (std::optional<JsonValue> parsed = TryParseJson(*body)) {
      if (JsonObjectPtr reply = parsed->object()) return APIResponse(std::move(reply));
    }
  }
  return APIResponse(true, NOT_CONNECTED);
}

// A flag that is not a boolean is a reply the client cannot trust: an error.
bool APIResponse::IsError() const {
  const JsonValue* flag = find(Schema::APIResponse::Error);
  return flag && (!flag->isBool() || flag->asBool());
}

JsonObjectPtr APIResponse::Result() const { return Get<JsonObjectPtr>(Schema::APIResponse::Result); }

std::optional<std::string> APIResponse::Message() const { return GetString(Schema::APIResponse::Message); }

std::string APIResponse::ToString() const {
  // A missing result is written as empty text, so WriteJson is not handed null.
  JsonObjectPtr result = Result();
  return "[APIResponse: IsError=" + ToText(IsError()) + ", Message=" + Message().value_or("") +
         ", Result=" + (result ? WriteJson(result) : std::string()) + ", IsResultValid=" + ToText(result != nullptr) +
         "]";
}

}  // namespace vintor::api
