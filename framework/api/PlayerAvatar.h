#pragma once
// Avatar part mappings: the one place that reads, makes, changes and stores a player's look.
//
// A mapping is a JSON object of avatar part id -> colour code, with "charId" (the character
// the parts belong to), "isdefault" (made from a default avatar) and "id" (the avatar id);
// other keys are skipped by every reader here. Each player's mapping is stored as JSON text
// in the app-wide store: the local player's under "myavatar" (the own player is the empty id
// or the local player's id), another player's under "avatar_" + their id, so no player id can
// stand for another key of the store. Reading a player who has none makes a random default
// mapping and stores it. A default mapping is a copy of the catalogue's default avatar: the
// catalogue is never changed. A stored text that is not a mapping is replaced the same way.
//
// For the own player the platform's current record, when its map is not empty, wins over the
// stored mapping and is handed out (and changed) itself. Other reads hand out a fresh copy:
// changes reach the store when saved.
//
// The catalogues (AvatarCatalogues) and the local player (LocalPlayer) are what the app
// installed. Main thread (asserted).
//
//   JsonObjectPtr mapping = PlayerAvatar::GetAvatarPartMapping(botId, true);
//   auto character = PlayerAvatar::GetCharacterId(mapping);
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Json.h"
#include "framework/api/ApiEvents.h"
#include "framework/api/AvatarCatalogues.h"

namespace vintor::api {

class PlayerAvatar {
 public:
  // The store key of the local player's mapping.
  static constexpr const char* PlayerAvatarKey = "myavatar";
  // What comes before another player's id in the key of their mapping.
  static constexpr const char* OtherPlayerKeyPrefix = "avatar_";
  // The avatar id of a mapping without one.
  static constexpr const char* DefaultAvatarId = "AV-001";

  // Part type -> the worn part with its colour.
  using PartColorMapping = std::map<std::string, AvatarPartColorMap>;

  // The store key of a player's mapping.
  static std::string StorageKey(std::string_view playerId);

  // The player's mapping (see above); none only when there is none stored and the catalogue
  // has no default avatar. The flag is kept for the callers: a made default is always stored.
  static JsonObjectPtr GetAvatarPartMapping(std::string_view playerId, bool shouldSave);
  // A copy of a random default avatar marked "isdefault"; for the own player its "charId"
  // becomes the current character. Stored when the flag is set. None without default avatars.
  static JsonObjectPtr GetDefaultAvatarPartMapping(std::string_view playerId, bool shouldSave);
  // The catalogue's own object of a random default avatar of that gender; read it, never
  // change it.
  static JsonObjectPtr GetDefaultAvatarPartMappingForGender(AvatarGender gender);

  // Takes "charId" as the own player's current character, then, for a mapping with entries
  // besides "charId", stores it and raises ProfileActions::OnAvatarSet; onImage gets none when
  // no handler took it. Nothing for none, and no answer for a mapping with nothing to draw.
  static void SetAvatarMapping(std::string_view playerId, const JsonObjectPtr& mapping, AvatarImageDone onImage = {});
  // Wears the part in that colour in place of the part of its type, in the player's mapping;
  // stored when the flag is set.
  static void SetAvatarPart(std::string_view playerId, const std::optional<std::string>& characterId,
                            const AvatarPart& newPart, std::string_view colorCode, bool saveImmediately);
  // A new mapping of the parts with "charId", stored (and for the own player, the current
  // character set); an empty object, nothing stored, for no parts.
  static JsonObjectPtr SaveCurrentAvatar(std::string_view playerId, const std::optional<std::string>& characterId,
                                         const PartColorMapping& parts);

  // The player's parts and colours; for another character than the mapping's, a random
  // default look of that character's gender, new on every call.
  static PartColorMapping GetPlayerAvPartColorMapping(std::string_view playerId,
                                                      const std::optional<std::string>& characterId);
  // The parts and colours of a mapping: "isdefault", values that are not texts and unknown
  // part ids skipped; a later part of a type replaces an earlier one.
  static PartColorMapping GetPlayerAvPartColorMapping(const JsonObjectPtr& mapping);

  static std::optional<std::string> GetCharacterId(std::string_view playerId);
  // "charId"; the male character's id without a mapping or "charId"; none when "charId" is
  // not a text.
  static std::optional<std::string> GetCharacterId(const JsonObjectPtr& mapping);
  // "id" of the player's mapping; DefaultAvatarId without one; none when it is not a text.
  static std::optional<std::string> GetAvatarId(std::string_view playerId);
  // The player's character is none, empty or the male character.
  static bool HasSelectedMale(std::string_view playerId);
  static std::optional<std::string> CurrentCharacterId();

  // The cached REST player's parts when there are any, else AvatarPartsFromLocalStorage.
  static JsonObjectPtr AvatarParts();
  // The mapping stored under "myavatar", read once and kept for the run.
  static JsonObjectPtr AvatarPartsFromLocalStorage();
  // The own player's parts and colours for the current character, built once and kept.
  static const PartColorMapping& PlayerAvatarPartMapping();

  // Tests and a new player: forgets the two kept values.
  static void Reset();
};

}  // namespace vintor::api
