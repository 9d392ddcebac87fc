/*
 * Turns a player id into an Owner, then loads, changes or writes back that player's JSON mapping.
 * Reads by id meet in mappingOf, which tries the platform's record, then the store, then a random
 * default that it saves at once, so a mere read can write to the store. The id overloads load a
 * mapping and the mapping overloads interpret it, with AvatarCatalogues turning part ids into
 * typed parts. Two results are held between calls in kept() until Reset drops them. The catalogues
 * have to be installed before a default is made or a part is looked up.
 */
#include "framework/api/PlayerAvatar.h"

#include "engine/Log.h"
#include "engine/Threads.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/api/API.h"
#include "framework/api/LocalPlayer.h"
#include "framework/QBDebug.h"

namespace vintor::api {

namespace {

constexpr const char* kCharacterId = "charId";
constexpr const char* kIsDefault = "isdefault";
constexpr const char* kAvatarId = "id";

// Whose mapping a call is about, and where it is stored.
struct Owner {
  std::string playerId;
  std::string key;
  // Opens the platform's record to the read and lets a change of look move the current character.
  bool own = false;
};

// Null or nullopt means not built yet. The optional lets an empty part map count as built, which
// the map alone could not tell.
struct Kept {
  JsonObjectPtr localMapping;
  std::optional<PlayerAvatar::PartColorMapping> partMapping;
};

Kept& kept() {
  static Kept values;
  return values;
}

std::optional<std::string> ownId() {
  std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
  return local ? local->Id() : std::nullopt;
}

// The empty id is the own player even with no local player installed. A non-empty id needs a
// match, so "p1" is another player, stored under "avatar_p1", as long as the local player is
// absent or has no id.
bool isOwn(std::string_view playerId) {
  if (playerId.empty()) return true;
  std::optional<std::string> own = ownId();
  return own && *own == playerId;
}

// Key and own flag both come from isOwn, so within one call they agree on whose mapping is meant.
Owner ownerOf(std::string_view playerId) {
  return {std::string(playerId), PlayerAvatar::StorageKey(playerId), isOwn(playerId)};
}

void setCurrentCharacter(const std::optional<std::string>& characterId) {
  if (std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed()) local->SetCurrentCharacter(characterId);
}

// Writes the whole mapping over the old text. Control characters are escaped because JSON allows
// none raw inside a string, and mappingOf has to parse this text again.
void store(const Owner& owner, const JsonObjectPtr& mapping) {
  LocalStorage::Instance()->SetString(owner.key, WriteJson(mapping, ControlChars::Escaped));
}

std::optional<std::string> maleCharacterId() {
  std::shared_ptr<const core::BaseModel> male = AvatarCatalogues::Installed()->MaleCharacter();
  return male ? male->Id() : std::nullopt;
}

// The text under the key, or none when the mapping holds another kind there.
std::optional<std::string> textOf(const JsonObjectPtr& mapping, const char* key) {
  const JsonValue* value = mapping->find(key);
  const auto text = value ? value->stringIf() : std::nullopt;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

JsonObjectPtr defaultMapping(const Owner& owner, bool shouldSave) {
  JsonObjectPtr avatar = AvatarCatalogues::Installed()->RandomAvatar();
  if (!avatar) {
    vintor::QBDebug::LogWarning("no default avatar to give player \"" + owner.playerId + "\"");
    return nullptr;
  }
  // A copy: marking it, and every later part change, must not reach the catalogue's entry.
  auto mapping = std::make_shared<JsonObject>(*avatar);
  mapping->set(kIsDefault, true);
  // Happens whether or not the mapping is saved. A "charId" that is not a text passes none on as
  // the current character.
  if (owner.own && mapping->contains(kCharacterId)) setCurrentCharacter(textOf(mapping, kCharacterId));
  if (shouldSave) store(owner, mapping);
  return mapping;
}

JsonObjectPtr mappingOf(const Owner& owner) {
  // The empty id skips the platform's record and goes straight to the store, though it also means
  // the own player.
  if (owner.own && !owner.playerId.empty()) {
    std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
    JsonObjectPtr platform = local ? local->PlatformAvatarParts() : nullptr;
    if (platform && !platform->empty()) return platform;
  }
  std::optional<std::string> text = LocalStorage::Instance()->GetString(owner.key);
  // An empty text counts as nothing stored and gets a default without a warning. Saving that
  // default makes the next read find the same look instead of drawing another random one.
  if (!text || text->empty()) return defaultMapping(owner, true);
  std::optional<JsonValue> stored = TryParseJson(*text);
  if (stored && stored->isObject()) return stored->object();
  vintor::QBDebug::LogWarning("the stored avatar of player \"" + owner.playerId + "\" is not a mapping; a default replaces it");
  return defaultMapping(owner, true);
}

}  // namespace

std::string PlayerAvatar::StorageKey(std::string_view playerId) {
  return isOwn(playerId) ? std::string(PlayerAvatarKey) : OtherPlayerKeyPrefix + std::string(playerId);
}

JsonObjectPtr PlayerAvatar::GetAvatarPartMapping(std::string_view playerId, bool /*shouldSave*/) {
  engine::assertMainThread("PlayerAvatar::GetAvatarPartMapping");
  return mappingOf(ownerOf(playerId));
}

JsonObjectPtr PlayerAvatar::GetDefaultAvatarPartMapping(std::string_view playerId, bool shouldSave) {
  engine::assertMainThread("PlayerAvatar::GetDefaultAvatarPartMapping");
  return defaultMapping(ownerOf(playerId), shouldSave);
}

JsonObjectPtr PlayerAvatar::GetDefaultAvatarPartMappingForGender(AvatarGender gender) {
  engine::assertMainThread("PlayerAvatar::GetDefaultAvatarPartMappingForGender");
  return AvatarCatalogues::Installed()->GetRandomAvatarForGender(gender);
}

void PlayerAvatar::SetAvatarMapping(std::string_view playerId, const JsonObjectPtr& mapping,
                                    AvatarImageDone onImage) {
  engine::assertMainThread("PlayerAvatar::SetAvatarMapping");
  // No mapping: nothing is stored or drawn, and nobody is called back.
  if (!mapping) return std::move(onImage).Abandon();
  Owner owner = ownerOf(playerId);
  std::optional<std::string> characterId;
  if (mapping->contains(kCharacterId)) {
    characterId = textOf(mapping, kCharacterId);
    // Comes before the size check below, so a mapping of just {"charId": "c1"} still switches the
    // character.
    if (owner.own) setCurrentCharacter(characterId);
  }
  // A mapping that names only a character has no look to store or draw, and no picture comes.
  if (mapping->size() == (mapping->contains(kCharacterId) ? 1u : 0u)) return std::move(onImage).Abandon();
  // Stored before the event is raised, so a handler that reads the store finds the new look.
  store(owner, mapping);
  ProfileActions::OnAvatarSet().raise(characterId, owner.playerId, owner.own, mapping, onImage);
  std::move(onImage).Run(nullptr);  // no renderer took it: nothing was drawn
}

void PlayerAvatar::SetAvatarPart(std::string_view playerId, const std::optional<std::string>& characterId,
                                 const AvatarPart& newPart, std::string_view colorCode, bool saveImmediately) {
  engine::assertMainThread("PlayerAvatar::SetAvatarPart");
  Owner owner = ownerOf(playerId);
  // Read before the mapping is fetched. If the player had nothing stored, this call makes and
  // stores the default, and the mappingOf below then reads that same default back.
  PartColorMapping worn = GetPlayerAvPartColorMapping(playerId, characterId);
  JsonObjectPtr mapping = mappingOf(owner);
  // Without any default avatar there is no mapping yet: the part starts one.
  if (!mapping) mapping = JsonObject::make();
  auto same = worn.find(newPart.Type);
  // Mappings are keyed by part id, not by type, so the old part of the type has to be erased by
  // hand or both would stay. With "hat1" worn and "hat2" new, "hat1" goes; with "hat1" again, the
  // set below just changes its colour.
  if (same != worn.end() && same->second.part.Id != newPart.Id) mapping->erase(same->second.part.Id);
  mapping->set(newPart.Id, colorCode);
  if (saveImmediately) store(owner, mapping);
}

JsonObjectPtr PlayerAvatar::SaveCurrentAvatar(std::string_view playerId, const std::optional<std::string>& characterId,
                                              const PartColorMapping& parts) {
  engine::assertMainThread("PlayerAvatar::SaveCurrentAvatar");
  auto mapping = JsonObject::make();
  if (parts.empty()) return mapping;
  for (const auto& [type, worn] : parts) mapping->set(worn.part.Id, worn.colorCode);
  // No character is written as null instead of leaving the key out: GetCharacterId then answers
  // none for this mapping, where a missing key would give the male character's id.
  mapping->set(kCharacterId, characterId ? JsonValue(*characterId) : JsonValue());
  Owner owner = ownerOf(playerId);
  if (owner.own) setCurrentCharacter(characterId);
  store(owner, mapping);
  return mapping;
}

PlayerAvatar::PartColorMapping PlayerAvatar::GetPlayerAvPartColorMapping(
    std::string_view playerId, const std::optional<std::string>& characterId) {
  engine::assertMainThread("PlayerAvatar::GetPlayerAvPartColorMapping");
  JsonObjectPtr mapping = mappingOf(ownerOf(playerId));
  if (!mapping || mapping->empty()) return {};
  // A missing "charId" counts as the empty text, so asking for "" matches such a mapping while
  // asking for none does not. A "charId" that is not a text counts as none.
  std::optional<std::string> stored =
      mapping->contains(kCharacterId) ? textOf(mapping, kCharacterId) : std::optional<std::string>("");
  if (characterId != stored) {
    // Any id other than the male character's gets a female look, unknown ids included. Just the
    // local pointer is replaced: the player's stored mapping stays, and the catalogue's object is
    // only read.
    bool male = maleCharacterId() == characterId;
    mapping = GetDefaultAvatarPartMappingForGender(male ? AvatarGender::Male : AvatarGender::Female);
  }
  return GetPlayerAvPartColorMapping(mapping);
}

PlayerAvatar::PartColorMapping PlayerAvatar::GetPlayerAvPartColorMapping(const JsonObjectPtr& mapping) {
  engine::assertMainThread("PlayerAvatar::GetPlayerAvPartColorMapping");
  PartColorMapping colours;
  if (!mapping) return colours;
  std::shared_ptr<const AvatarCatalogues> catalogues = AvatarCatalogues::Installed();
  for (const auto& [partId, value] : *mapping) {
    const auto colorCode = value.stringIf();
    // "charId" and "id" usually hold texts and so pass this test; they drop out below when the
    // catalogue knows no part by that name.
    if (partId == kIsDefault || !colorCode) continue;
    if (std::optional<AvatarPart> part = catalogues->GetAvatarPart(partId)) {
      // Copied first, because the part is moved from in the next statement.
      std::string type = part->Type;
      colours[type] = AvatarPartColorMap::GetColorMap(std::move(*part), std::string(*colorCode), catalogues->GetColorIdForCode(*colorCode));
    }
  }
  return colours;
}

std::optional<std::string> PlayerAvatar::GetCharacterId(std::string_view playerId) {
  return GetCharacterId(GetAvatarPartMapping(playerId, true));
}

std::optional<std::string> PlayerAvatar::GetCharacterId(const JsonObjectPtr& mapping) {
  engine::assertMainThread("PlayerAvatar::GetCharacterId");
  // The fallback is the catalogue's male character, so the answer is still none when it has no
  // such character.
  if (!mapping || !mapping->contains(kCharacterId)) return maleCharacterId();
  return textOf(mapping, kCharacterId);
}

std::optional<std::string> PlayerAvatar::GetAvatarId(std::string_view playerId) {
  JsonObjectPtr mapping = GetAvatarPartMapping(playerId, true);
  if (!mapping || !mapping->contains(kAvatarId)) return std::string(DefaultAvatarId);
  return textOf(mapping, kAvatarId);
}

bool PlayerAvatar::HasSelectedMale(std::string_view playerId) {
  std::optional<std::string> characterId = GetCharacterId(playerId);
  // Comparing with the constant alone would not do: none comes from a "charId" that is not a text
  // or from a catalogue without a male character, and both count as male here.
  return !characterId || characterId->empty() || *characterId == AvatarCatalogues::MaleCharacterId;
}

// Without a local id this falls back to the empty id, which still means the own player and reads
// "myavatar".
std::optional<std::string> PlayerAvatar::CurrentCharacterId() { return GetCharacterId(ownId().value_or("")); }

JsonObjectPtr PlayerAvatar::AvatarParts() {
  if (std::shared_ptr<Player> player = API::Player()) {
    // Just a null pointer falls through to the store; an empty parts object is returned as it is.
    if (JsonObjectPtr parts = player->AvatarParts()) return parts;
  }
  return AvatarPartsFromLocalStorage();
}

JsonObjectPtr PlayerAvatar::AvatarPartsFromLocalStorage() {
  engine::assertMainThread("PlayerAvatar::AvatarPartsFromLocalStorage");
  // Read as if the key were the id of a player that is not the local one, as it always was:
  // no platform map, and a default made here does not change the current character.
  if (!kept().localMapping) kept().localMapping = mappingOf({PlayerAvatarKey, PlayerAvatarKey, false});
  return kept().localMapping;
}

// The reference points into kept(), so it must not be held across Reset, which destroys the map.
// Later changes of look or character do not rebuild it.
const PlayerAvatar::PartColorMapping& PlayerAvatar::PlayerAvatarPartMapping() {
  engine::assertMainThread("PlayerAvatar::PlayerAvatarPartMapping");
  if (!kept().partMapping) {
    std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
    kept().partMapping =
        GetPlayerAvPartColorMapping(ownId().value_or(""), local ? local->CurrentCharacter() : std::nullopt);
  }
  return *kept().partMapping;
}

void PlayerAvatar::Reset() {
  engine::assertMainThread("PlayerAvatar::Reset");
  kept() = Kept{};
}

}  // namespace vintor::api
