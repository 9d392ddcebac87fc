/*
 * Gives typed access to the player's JSON document and saves it. Simple getters read the document
 * on each call, while the wallet, game data, stats, items and avatar parts are built on first read
 * and kept in mutable members. UpdateDoc swaps the document and drops those views so they are
 * rebuilt from the new one. SetAvatarPart keeps the copied parts, the type mapping and the
 * document in step. Save splits the social token from the rest, and FacebookToken looks in both
 * places.
 */
#include "framework/api/Player.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/FileText.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/ToText.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/Schema.h"

namespace vintor::api {

using Fields = Schema::Player;

namespace {

// A key that sits among the part ids in the parts object without being one, so the mapping passes
// over it.
constexpr const char* kIsDefault = "isdefault";

std::string documentText(const JsonObjectPtr& document) { return document ? WriteJson(document) : std::string(); }

// Keeps the order of arrival: adding "a" to [a, b] changes nothing, and adding "c" gives [a, b,
// c].
void addOnce(std::vector<std::string>& list, std::string_view id) {
  for (const std::string& present : list) {
    if (present == id) return;
  }
  list.emplace_back(id);
}

}  // namespace

// The email comes before the name in the parameter list. All four texts have the same type, so
// swapped arguments compile without complaint.
JsonObjectPtr Player::GetPlayerObject(std::string_view id, std::string_view email, std::string_view name,
                                      std::string_view lastName, std::int64_t creationTime, std::int64_t signInTime) {
  auto document = JsonObject::make();
  document->set(Fields::PlayerId, id);
  document->set(Fields::PlayerName, name);
  document->set(Fields::LastName, lastName);
  document->set(Fields::Email, email);
  document->set(Fields::CreationTime, creationTime);
  document->set(Fields::LastSignInTime, signInTime);
  return document;
}

// The base takes the new document first, and each view is rebuilt from it when next read. Callers
// that kept a view pointer still hold the earlier view. The two unlocked lists are not reset here.
void Player::UpdateDoc(JsonObjectPtr document) {
  BaseModel::UpdateDoc(std::move(document));
  // The views stand for sub-objects of the old document: kept, they would show stale values
  // and take writes that are never saved.
  _ItemsOwned.reset();
  _Wallet.reset();
  _GameData.reset();
  _CurrClientStats.reset();
  _Equipped.reset();
  ResetAvatarParts();
}

std::optional<std::string> Player::PlayerId() const { return GetString(Fields::PlayerId); }
std::optional<std::string> Player::DeviceId() const { return GetString(Fields::DeviceId); }
std::optional<std::string> Player::DeviceType() const { return GetString(Fields::DeviceType); }
std::optional<std::string> Player::PlayerName() const { return GetString(Fields::PlayerName); }
void Player::PlayerName(std::string_view name) { Set(Fields::PlayerName, name); }
std::int32_t Player::PlayerNameSuffix() const { return GetInt(Fields::PlayerNameSuffix); }
std::optional<std::string> Player::OneSignalId() const { return GetString(Fields::OneSignalId); }
void Player::OneSignalId(std::string_view id) { Set(Fields::OneSignalId, id); }
std::optional<std::string> Player::FacebookId() const { return GetString(Fields::FacebookId); }
std::optional<std::string> Player::Email() const { return GetString(Fields::Email); }
// A token in the document wins over the one in the file. A read that throws counts as having no
// token, so callers need not handle file errors.
std::optional<std::string> Player::FacebookToken() const {
  if (std::optional<std::string> token = GetString(Fields::FacebookToken)) return token;
  std::filesystem::path kept = SocialTokenPath();
  try {
    return kept.empty() ? std::nullopt : ReadTextFile(kept);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::filesystem::path Player::SocialTokenPath() {
  std::string data = engine::Application::persistentDataPath();
  // Without this check the path would be relative and resolve against the working directory.
  // Callers test for the empty path before touching the disk.
  if (data.empty()) return {};
  return std::filesystem::path(data) / LocalStorage::Settings().platformAppName / "social_token";
}

// Removes the file only; a token in a loaded document stays there. The error_code overload keeps a
// missing file or a failed removal from throwing.
void Player::ForgetSocialToken() {
  std::filesystem::path kept = SocialTokenPath();
  std::error_code ignored;
  if (!kept.empty()) std::filesystem::remove(kept, ignored);
}

void Player::Save(const std::string& key) const {
  // With no document nothing is written, and whatever was saved under the key stays.
  if (!_Record) return;
  // Works on a copy because the token is erased below, and the live document must keep it.
  auto stored = std::make_shared<JsonObject>(*_Record);
  const JsonValue* token = stored->find(Fields::FacebookToken);
  // A document without a text token leaves the file alone, so a token kept by an earlier save is
  // still found by FacebookToken.
  if (token && token->isString()) {
    std::filesystem::path kept = SocialTokenPath();
    if (!kept.empty()) {
      // The folder has to exist before the file can be written into it.
      CreateOwnerOnlyFolders(kept.parent_path());
      WriteTextFileAtomically(kept, token->asString());
    }
  }
  stored->erase(Fields::FacebookToken);
  LocalStorage::Instance()->SetString(key, WriteJson(stored));
}
std::vector<std::string> Player::PhoneNumbers() const { return GetStringList(Fields::PhoneNumbers); }
std::vector<std::string> Player::ItemsUnlocked() const { return GetStringList(Fields::ItemsUnlocked); }
std::optional<std::string> Player::Referrer() const { return GetString(Fields::Referrer); }
void Player::Referrer(std::string_view referrer) { Set(Fields::Referrer, referrer); }
std::optional<std::string> Player::ReferrerJson() const { return GetString(Fields::ReferrerJson); }
void Player::ReferrerJson(std::string_view json) { Set(Fields::ReferrerJson, json); }
std::optional<std::string> Player::CurrentCharacter() const { return GetString(Fields::CurrentCharacter); }
std::optional<std::string> Player::Country() const { return GetString(Fields::Country); }
std::optional<std::string> Player::Flag() const { return GetString(Fields::Flag); }

void Player::CurrentCharacter(const std::optional<std::string>& characterId) {
  // None is passed on as an empty JsonValue instead of being skipped, so the previous id does not
  // remain.
  Set(Fields::CurrentCharacter, characterId ? JsonValue(*characterId) : JsonValue());
}

// The optional tells "not read yet" from "read and empty", so an empty list is not fetched again.
const std::vector<std::string>& Player::UnlockedContent() const {
  if (!_UnlockedContent) _UnlockedContent = GetStringList(Fields::UnlockedContent);
  return *_UnlockedContent;
}

const std::vector<std::string>& Player::GameFeaturesUnlocked() const {
  if (!_GameFeaturesUnlocked) _GameFeaturesUnlocked = GetStringList(Fields::GameFeaturesUnlocked);
  return *_GameFeaturesUnlocked;
}

void Player::AddUnlockedContent(std::string_view contentId) {
  // Called for its side effect: it fills the optional that the next line dereferences.
  // AddGameFeatureUnlocked relies on the same step.
  UnlockedContent();
  addOnce(*_UnlockedContent, contentId);
}

void Player::AddGameFeatureUnlocked(std::string_view featureId) {
  GameFeaturesUnlocked();
  addOnce(*_GameFeaturesUnlocked, featureId);
}

JsonObjectPtr Player::WalletDoc() const { return Get<JsonObjectPtr>(Fields::Wallet); }
JsonObjectPtr Player::GameDataDoc() const { return Get<JsonObjectPtr>(Fields::GameData); }
JsonObjectPtr Player::ItemsEquippedDoc() const { return Get<JsonObjectPtr>(Fields::ItemsEquipped); }
JsonObjectPtr Player::ClientStatDoc() const { return Get<JsonObjectPtr>(Fields::ClientStats); }

std::string Player::FullName() const { return Fields::FormatName(PlayerName().value_or(""), PlayerNameSuffix()); }

std::optional<std::string> Player::AvatarURL() const { return SocialPictureUrl(FacebookId().value_or("")); }

std::shared_ptr<const core::BaseModel> Player::PlayerCharacter() const {
  std::optional<std::string> characterId = CurrentCharacter();
  // Without an id the catalogues are not consulted at all.
  return characterId ? AvatarCatalogues::Installed()->GetCharacterById(*characterId) : nullptr;
}

// Receives the whole document and the field name instead of WalletDoc(), because a missing wallet
// has no object to point at and the first write needs somewhere to put one. GameData is built the
// same way.
std::shared_ptr<api::Wallet> Player::Wallet() const {
  if (!_Wallet) _Wallet = std::make_shared<api::Wallet>(_Record, Fields::Wallet);
  return _Wallet;
}

std::shared_ptr<api::GameData> Player::GameData() const {
  if (!_GameData) _GameData = std::make_shared<api::GameData>(_Record, Fields::GameData);
  return _GameData;
}

// Built over the sub-object found at this moment. ResetClientStats drops the view so the next call
// looks the sub-object up again.
std::shared_ptr<api::ClientStats> Player::CurrClientStats() const {
  if (!_CurrClientStats) _CurrClientStats = std::make_shared<api::ClientStats>(ClientStatDoc());
  return _CurrClientStats;
}

std::shared_ptr<api::ItemsEquipped> Player::ItemsEquipped() const {
  if (!_Equipped) _Equipped = std::make_shared<api::ItemsEquipped>(ItemsEquippedDoc());
  return _Equipped;
}

std::shared_ptr<core::BaseCollection<ItemOwned>> Player::ItemsOwned() const {
  if (!_ItemsOwned) {
    _ItemsOwned = std::make_shared<core::BaseCollection<ItemOwned>>(
        Get<JsonArrayPtr>(Fields::ItemsOwned), [](const JsonObjectPtr& item) { return std::make_shared<ItemOwned>(item); });
  }
  return _ItemsOwned;
}

// A missing object is not remembered, so parts that appear in the document later are picked up.
// Once copied, changes to the copy reach the document only when SetAvatarPart writes them back.
JsonObjectPtr Player::AvatarParts() const {
  if (_AvatarParts) return _AvatarParts;
  JsonObjectPtr parts = Get<JsonObjectPtr>(Fields::AvatarParts);
  if (!parts) return nullptr;
  _AvatarParts = std::make_shared<JsonObject>(*parts);
  return _AvatarParts;
}

const std::map<std::string, AvatarPart>& Player::PlayerAvatarPartMapping() const {
  if (_AvatarPartMapping) return *_AvatarPartMapping;
  // The empty map is put in place before any lookup, so a player without parts also gets a kept
  // result. Ids the catalogue does not know at this time stay absent until the mapping is reset.
  _AvatarPartMapping.emplace();
  if (JsonObjectPtr parts = AvatarParts()) {
    std::shared_ptr<const AvatarCatalogues> catalogues = AvatarCatalogues::Installed();
    for (const auto& [partId, colour] : *parts) {
      if (partId == kIsDefault) continue;
      if (std::optional<AvatarPart> part = catalogues->GetAvatarPart(partId)) {
        (*_AvatarPartMapping)[part->Type] = std::move(*part);
      }
    }
  }
  return *_AvatarPartMapping;
}

void Player::SetAvatarPart(const AvatarPart& newPart, std::string_view colorCode) {
  // Must come first: it loads the parts copy as well as the mapping, and both are edited below.
  const std::map<std::string, AvatarPart>& mapping = PlayerAvatarPartMapping();
  // A document without parts starts its parts with this one.
  if (!_AvatarParts) _AvatarParts = JsonObject::make();
  auto worn = mapping.find(newPart.Type);
  // Drops the part being replaced, and has to run before the mapping entry is overwritten, since
  // worn points into that entry. If type "hat" holds h1, wearing h2 erases h1 and adds h2; wearing
  // h1 again only changes its colour.
  if (worn != mapping.end() && worn->second.Id != newPart.Id) _AvatarParts->erase(worn->second.Id);
  (*_AvatarPartMapping)[newPart.Type] = newPart;
  _AvatarParts->set(newPart.Id, colorCode);
  // Until here only the kept copy has changed; this puts the parts into the document so that a
  // later Save includes them.
  Set(Fields::AvatarParts, _AvatarParts);
}

void Player::UpdateAvatarParts(JsonArrayPtr parts) {
  _AvatarPartMapping.reset();
  Set(Fields::AvatarParts, std::move(parts));
}

void Player::UpdateEquippedAvatar(const std::optional<std::string>& characterId, JsonObjectPtr avatarParts) {
  CurrentCharacter(characterId);
  ItemsEquipped()->AvatarPartsEquipped(std::move(avatarParts));
}

// Both go together because the mapping is derived from the parts; clearing one alone would let
// them disagree.
void Player::ResetAvatarParts() {
  _AvatarParts.reset();
  _AvatarPartMapping.reset();
}

std::string Player::ToString() const {
  std::string out = "[Player: ";
  // The flag lives in the lambda and persists between calls, so the separator goes before each
  // entry except the first, as in "A=1, B=2".
  auto add = [&out, first = true](std::string_view label, const std::string& value) mutable {
    if (!first) out.append(", ");
    first = false;
    out.append(label).append("=").append(value);
  };
  // Straight from the document: printing must not give it the wallet's or game data's objects.
  add("Wallet", documentText(WalletDoc()));
  add("GameData", documentText(GameDataDoc()));
  add("Equipped", ToText(ItemsEquipped()));
  add("PlayerId", ToText(PlayerId()));
  add("DeviceId", ToText(DeviceId()));
  add("DeviceType", ToText(DeviceType()));
  add("PlayerName", ToText(PlayerName()));
  add("Email", ToText(Email()));
  add("FacebookId", ToText(FacebookId()));
  add("PhoneNumbers", GetAsString(Fields::PhoneNumbers));
  add("WalletDoc", documentText(WalletDoc()));
  add("GameDataDoc", documentText(GameDataDoc()));
  add("ItemsOwned", ToText(ItemsOwned()));
  add("ItemsEquipped", documentText(ItemsEquippedDoc()));
  return out + "]";
}

}  // namespace vintor::api
