/*
 * Turns wire descriptions of a player into plain values, parsing the JSON text for the two types
 * that carry a context. Unparsable text or a missing key leaves a context out or gives empty texts
 * and zeros. The list constructors keep each description either way, so positions match the input.
 */
#include "backend/clients/models/QBPlayerDescriptions.h"

#include "backend/clients/models/QBProtoPlayerGame.h"
#include "framework/JsonText.h"

namespace quenbrook::core::models {

namespace {
std::string textOrEmpty(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  const auto text = value ? value->stringIf() : std::nullopt;
  return text ? std::string(*text) : std::string();
}

int64_t integerOrZero(const vintor::JsonObjectPtr& object, std::string_view key) {
  const vintor::JsonValue* value = object->find(key);
  if (!value) return 0;
  if (const auto* whole = value->getIf<int64_t>()) return *whole;
  if (const auto* real = value->getIf<double>()) return static_cast<int64_t>(*real);
  return 0;
}
}  // namespace

// Copies the record out of the message, so edits to it do not reach the message; copies of this
// reference share that one record.
QBPlayerReference::QBPlayerReference(const api::PlayerReference& message)
    : PlayerId(message.playerid()), DisplayName(message.displayname()), UserName(message.username()),
      AvatarUrl(message.avatarurl()),
      PlayerGame(std::make_shared<QBProtoPlayerGame>(
          message.has_playerforgame() ? std::make_shared<api::PlayerGame>(message.playerforgame()) : nullptr)) {}

QBMutualFriendContext::QBMutualFriendContext(int type, const vintor::JsonObjectPtr& object)
    : UserName(textOrEmpty(object, "un")), DisplayName(textOrEmpty(object, "dn")), PlayerId(textOrEmpty(object, "id")),
      AvatarUrl(textOrEmpty(object, "av")), type_(type) {}

QBPlayerDescription::QBPlayerDescription(const api::PlayerDescription& message)
    : Type(message.type()), JsonData(message.jsondata()) {
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(JsonData);
  vintor::JsonObjectPtr object = parsed ? parsed->object() : nullptr;
  if (!object) return;
  if (Type == MutualFriendsType) {
    const vintor::JsonValue* mutual = object->find("mutual");
    if (!mutual) return;
    // The list is set once "mutual" exists: a value that is not an array gives an empty list, a
    // missing key gives none. An entry that yields a null object still adds a friend, with empty
    // texts.
    MutualFriendList.emplace();
    if (vintor::JsonArrayPtr friends = mutual->array())
      for (const vintor::JsonValue& entry : *friends)
        MutualFriendList->emplace_back(MutualFriendsType, entry.object());
  } else if (Type == GamePlayedType) {
    std::string gameId = textOrEmpty(object, "gid");
    // A game without an id is dropped, but one without "ts" is kept with time 0.
    if (!gameId.empty()) MatchDetails.emplace(GamePlayedType, std::move(gameId), integerOrZero(object, "ts"));
  }
}

QBPlayerDescriptions::QBPlayerDescriptions(const api::PlayerDescriptions& message) : Player(message.player()) {
  for (const auto& description : message.list()) DescriptionList.emplace_back(description);
}

QBPlayerDescriptions::QBPlayerDescriptions(const api::PlayerReference& player,
                                           const std::vector<api::PlayerDescription>& list)
    : Player(player) {
  for (const auto& description : list) DescriptionList.emplace_back(description);
}

}  // namespace quenbrook::core::models
