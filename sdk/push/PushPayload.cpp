/*
 * Checks the JSON text of a push and copies the members it knows into a PushPayload.
 * parsePushPayload fills a local payload and returns at the first error, so the caller's object
 * changes on success alone.
 */
#include "sdk/push/PushPayload.h"

#include <simdjson.h>

namespace sdk::push {

namespace {

// An empty name or a leading dot is refused, so ".." fails on its first character and "a/b" on the
// slash, while "hit_1.wav" passes.
bool isPlainName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

std::string parsePushPayload(std::string_view json, PushPayload& out) {
  if (json.size() > kMaxPayloadBytes) return "payload: larger than " + std::to_string(kMaxPayloadBytes) + " bytes";
  // The elements and string views below point into memory the parser owns, so it has to outlive
  // them.
  simdjson::dom::parser parser;
  simdjson::dom::element document;
  if (parser.parse(json.data(), json.size()).get(document)) return "payload: not JSON";
  simdjson::dom::object object;
  if (document.get_object().get(object)) return "payload: not a JSON object";

  PushPayload payload;
  struct TextField {
    const char* name;
    std::string* into;
    size_t cap;
  };
  for (const TextField& field : {TextField{"title", &payload.title, kMaxTitleBytes},
                                 TextField{"body", &payload.body, kMaxBodyBytes},
                                 TextField{"tag", &payload.tag, kMaxNameBytes},
                                 TextField{"sound", &payload.sound, kMaxNameBytes}}) {
    simdjson::dom::element value;
    if (object.at_key(field.name).get(value)) continue;  // absent
    std::string_view text;
    if (value.get_string().get(text)) return std::string(field.name) + ": not a string";
    // The cap counts bytes of unescaped UTF-8, not characters or the escapes in the JSON.
    if (text.size() > field.cap) return std::string(field.name) + ": longer than " + std::to_string(field.cap) + " bytes";
    *field.into = text;
  }
  if (!payload.sound.empty() && !isPlainName(payload.sound)) return "sound: not a plain sound name";
  if (!payload.tag.empty() && !isPlainName(payload.tag)) return "tag: not a plain name";

  simdjson::dom::element data;
  // The error code is zero on success, so this branch runs when data is present; otherwise
  // dataJson keeps its "{}".
  if (!object.at_key("data").get(data)) {
    if (!data.is_object()) return "data: not a JSON object";
    payload.dataJson = simdjson::minify(data);
  }
  out = std::move(payload);
  return {};
}

}  // namespace sdk::push
