#pragma once
// The signed-in player as the REST backend describes them: one JSON object, shared, read and
// written in place, and saved whole as text under PLAYER_OBJECT_KEY in the app-wide store.
//
// The views over parts of the document (wallet, game data, client stats, equipped and owned
// items) are built on first read over the document's own sub-objects and kept, so a write
// through a view lands in the document and is saved with it. Reading never changes the
// document: the wallet and the game data of a document that has none read as empty, and
// their first write puts their object into the document, so no write is lost.
// Replacing the document (UpdateDoc) drops every view and the avatar caches, so reads follow
// the new document. The unlocked-content lists are a local copy read once: what is added to
// them stays in memory and never reaches the document.
//
// The social access token ("fbtk") is never stored with the document: see Save.
//
// Main thread.
//
//   Player player(reply.Result()->at("player").object());
//   player.Wallet()->JollivoCash(120);
//   player.Save(Player::PLAYER_OBJECT_KEY);
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/BaseCollection.h"
#include "framework/BaseModel.h"
#include "framework/api/AvatarCatalogues.h"
#include "framework/api/PlayerInfo.h"
#include "framework/api/PlayerParts.h"

namespace vintor::api {

class Player : public core::BaseModel, public IPlayerInfo {
 public:
  // The app-wide store key of the saved player document.
  static constexpr const char* PLAYER_OBJECT_KEY = "PlayerObjectKey";

  explicit Player(JsonObjectPtr document) : BaseModel(std::move(document)) {}

  // A new {"_id", "nm", "lnm", "em", "cts", "lts"} object, in that order.
  static JsonObjectPtr GetPlayerObject(std::string_view id, std::string_view email, std::string_view name,
                                       std::string_view lastName, std::int64_t creationTime,
                                       std::int64_t signInTime);

  void UpdateDoc(JsonObjectPtr document) override;

  // The backend's player id ("_id"); Id is the framework's "id".
  std::optional<std::string> PlayerId() const;
  std::optional<std::string> Id() const override { return BaseModel::Id(); }
  std::optional<std::string> DeviceId() const;
  std::optional<std::string> DeviceType() const;
  std::optional<std::string> PlayerName() const;
  void PlayerName(std::string_view name);
  std::optional<std::string> Name() const override { return PlayerName(); }
  std::int32_t PlayerNameSuffix() const;
  std::optional<std::string> OneSignalId() const;
  void OneSignalId(std::string_view id);
  std::optional<std::string> FacebookId() const override;
  std::optional<std::string> Email() const;
  std::optional<std::string> FacebookToken() const;
  std::vector<std::string> PhoneNumbers() const;
  std::vector<std::string> ItemsUnlocked() const;
  const std::vector<std::string>& UnlockedContent() const;
  const std::vector<std::string>& GameFeaturesUnlocked() const;
  std::optional<std::string> Referrer() const;
  void Referrer(std::string_view referrer);
  std::optional<std::string> ReferrerJson() const;
  void ReferrerJson(std::string_view json);
  std::optional<std::string> CurrentCharacter() const;
  void CurrentCharacter(const std::optional<std::string>& characterId);
  std::optional<std::string> Country() const;
  std::optional<std::string> Flag() const;

  JsonObjectPtr WalletDoc() const;
  JsonObjectPtr GameDataDoc() const override;
  JsonObjectPtr ItemsEquippedDoc() const override;
  JsonObjectPtr ClientStatDoc() const;

  // "Ann#7"; the name alone when the suffix is 0.
  std::string FullName() const;
  // The social network's picture of FacebookId, formed even when that is empty.
  std::optional<std::string> AvatarURL() const override;
  // The catalogue's character of CurrentCharacter, looked up on every read; none if unknown.
  std::shared_ptr<const core::BaseModel> PlayerCharacter() const;

  std::shared_ptr<api::Wallet> Wallet() const;
  std::shared_ptr<api::GameData> GameData() const;
  std::shared_ptr<api::ClientStats> CurrClientStats() const;
  std::shared_ptr<api::ItemsEquipped> ItemsEquipped() const;
  std::shared_ptr<core::BaseCollection<ItemOwned>> ItemsOwned() const;

  // A copy of the document's "avparts" object (part id -> colour code), made on first read
  // and kept; none while the document has no such object.
  JsonObjectPtr AvatarParts() const;
  // Part type -> the catalogue's part, from AvatarParts ("isdefault" and unknown ids
  // skipped; a later part of a type replaces an earlier one). Kept once built.
  const std::map<std::string, AvatarPart>& PlayerAvatarPartMapping() const;

  // Adds to the local list once; the document is not changed.
  void AddUnlockedContent(std::string_view contentId);
  void AddGameFeatureUnlocked(std::string_view featureId);
  // Wears the part in that colour in place of the part of its type, and writes the parts
  // into the document (not saved here).
  void SetAvatarPart(const AvatarPart& newPart, std::string_view colorCode);
  // Stores the array under "avparts" and drops the part mapping; the kept copy stays.
  void UpdateAvatarParts(JsonArrayPtr parts);
  // Sets the current character, then the equipped avatar parts.
  void UpdateEquippedAvatar(const std::optional<std::string>& characterId, JsonObjectPtr avatarParts);

  void ResetClientStats() { _CurrClientStats.reset(); }
  void ResetEquippedItems() { _Equipped.reset(); }
  void ResetAvatarParts();

  // "[Player: Wallet=..., ..., ItemsEquipped=...]"; the social access token is left out.
  std::string ToString() const override;

  // The document without its social access token goes into the store; the token, the one
  // secret of the document, goes into a file of its own that only the owner may read
  // (SocialTokenPath), which FacebookToken reads when the document has none.
  void Save(const std::string& key) const override;
  // "<data folder>/<app product>/social_token"; empty before the app has a data folder.
  static std::filesystem::path SocialTokenPath();
  // Removes the kept token (sign-out).
  static void ForgetSocialToken();

 private:
  mutable std::shared_ptr<core::BaseCollection<ItemOwned>> _ItemsOwned;
  mutable std::shared_ptr<api::Wallet> _Wallet;
  mutable std::shared_ptr<api::GameData> _GameData;
  mutable std::shared_ptr<api::ClientStats> _CurrClientStats;
  mutable std::shared_ptr<api::ItemsEquipped> _Equipped;
  mutable std::optional<std::vector<std::string>> _UnlockedContent;
  mutable std::optional<std::vector<std::string>> _GameFeaturesUnlocked;
  mutable JsonObjectPtr _AvatarParts;
  mutable std::optional<std::map<std::string, AvatarPart>> _AvatarPartMapping;
};

}  // namespace vintor::api
