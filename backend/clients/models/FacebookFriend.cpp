/*
 * Builds friends from parsed JSON objects or from JSON text, and answers questions about the
 * signed-in user through the model environment. The text form parses an array and hands its
 * elements to the list form, which converts them one by one. Missing fields become empty texts, so
 * a partial entry still gives a friend.
 */
#include "backend/clients/models/FacebookFriend.h"

#include "framework/JsonText.h"

namespace quenbrook::core::models {

namespace {
// A missing object, a missing key and a value that is not text all give an empty string.
std::string textAt(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  const auto text = value ? value->stringIf() : std::nullopt;
  return text ? std::string(*text) : std::string();
}

vintor::JsonObjectPtr objectAt(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  return value ? value->object() : nullptr;
}

std::vector<std::string> nameParts() {
  const ModelEnvironment& env = modelEnvironment();
  std::string name = env.FacebookName ? env.FacebookName() : std::string();
  // Starting with one piece keeps front() and back() valid for an empty name. "Ann Lee" gives
  // "Ann" and "Lee"; "Ann" is both first and last; a trailing blank makes the last piece empty.
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == ' ') parts.emplace_back();
    else parts.back().push_back(c);
  }
  return parts;
}
}  // namespace

std::shared_ptr<FacebookFriend> FacebookFriend::GetFriendFromFB(const vintor::JsonObjectPtr& dictionary) {
  auto friendEntry = std::make_shared<FacebookFriend>();
  if (!dictionary) return friendEntry;
  friendEntry->playerId(textAt(dictionary, "id"));
  // objectAt passes a null object on, so a break anywhere in the chain ends as an empty address.
  friendEntry->picUrl(textAt(objectAt(objectAt(dictionary, "picture"), "data"), "url"));
  friendEntry->displayName(textAt(dictionary, "name"));
  return friendEntry;
}

std::vector<std::shared_ptr<FacebookFriend>> FacebookFriend::GetFriendsFromJson(
    const std::vector<vintor::JsonObjectPtr>& list) {
  std::vector<std::shared_ptr<FacebookFriend>> friends;
  // A null entry still adds an empty friend, so the result keeps the list's length and order.
  for (const auto& entry : list) friends.push_back(GetFriendFromFB(entry));
  return friends;
}

std::optional<std::vector<std::shared_ptr<FacebookFriend>>> FacebookFriend::GetFriendsFromJson(std::string_view json) {
  if (json.empty()) return std::nullopt;
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(json);
  vintor::JsonArrayPtr array = parsed ? parsed->array() : nullptr;
  if (!array) return std::nullopt;
  std::vector<vintor::JsonObjectPtr> objects;
  for (const auto& element : *array) objects.push_back(element.object());
  return GetFriendsFromJson(objects);
}

bool FacebookFriend::IsCurrentPlayer() const {
  const ModelEnvironment& env = modelEnvironment();
  // Without a user id provider nobody counts as the current player.
  return env.FacebookUserId && username() == env.FacebookUserId();
}

std::string FacebookFriend::FirstName() const { return nameParts().front(); }

std::string FacebookFriend::LastName() const { return nameParts().back(); }

std::string FacebookFriend::ImageURL() const {
  const ModelEnvironment& env = modelEnvironment();
  // User id "42" gives the host followed by "/42/picture".
  return env.FacebookGraphHost + "/" + (env.FacebookUserId ? env.FacebookUserId() : std::string()) + "/picture";
}

}  // namespace quenbrook::core::models
