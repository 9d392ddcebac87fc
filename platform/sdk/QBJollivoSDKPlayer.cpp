// The signed-in player's profile and avatar edits of the live SDK, and its config and
// analytics forwards.
#include <utility>

#include "backend/clients/models/QBProtoPlayerProfile.h"
#include "platform/sdk/QBJollivoSDK.h"
#include "platform/sdk/QBJollivoSDKGuard.h"
#include "platform/sdk/TexturePicture.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"

namespace quenbrook::core {

namespace {

// Equips the item in the slot unless the slot already holds it.
void EquipIfChanged(models::QBPlayerGame& record, const std::string& slot, const std::string& itemId) {
  const api::EquippedItem* worn = record.GetEquippedItemWithSlot(slot);
  if (!worn || worn->itemid() != itemId) record.AddOrUpdateEquippedItem(itemId, slot);
}

}  // namespace

void QBJollivoSDK::UpdatePlayer(const std::string& displayName, const std::string& userName, models::Gender gender,
                                Done<QBPlayerProfilePtr> callback) {
  // Nothing to write the edit into: the caller hears it, and nothing is sent.
  if (!CurrPlayerProfile) {
    std::move(callback).Run(Refused<QBPlayerProfilePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
    return;
  }
  // The edit goes out on a copy: a refused name never becomes the profile the app holds
  // (and sends again with the next push token); the accepted one comes back and is stored.
  auto wire = std::dynamic_pointer_cast<models::QBProtoPlayerProfile>(CurrPlayerProfile);
  if (!wire || !wire->CurrPlayerProto) return UpdatePlayer(CurrPlayerProfile, std::move(callback));
  auto edited = std::make_shared<models::QBProtoPlayerProfile>(std::make_shared<api::PlayerProfile>(*wire->CurrPlayerProto));
  edited->UpdatePlayer(displayName, userName, gender, "", 0);
  UpdatePlayer(QBPlayerProfilePtr(edited), std::move(callback));
}

void QBJollivoSDK::UpdatePlayerAvatar(const std::string& characterId, const AvatarParts& avatarParts,
                                      const std::shared_ptr<engine::Texture>& avatarTexture,
                                      Done<QBPlayerGamePtr> callback) {
  if (!HasWrappers(callback)) return;
  if (!CurrPlayerGame) {
    std::move(callback).Run(Refused<QBPlayerGamePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
    return;
  }
  models::QBPlayerGame& record = *CurrPlayerGame;
  record.AddOrUpdateEquippedItem(characterId, "character");
  for (const auto& [slot, choice] : avatarParts) {
    EquipIfChanged(record, slot, choice.part.Id);
    // A colour the colour catalogue does not know has no id to wear.
    if (choice.colorId && !choice.colorId->empty()) EquipIfChanged(record, slot + "_color", *choice.colorId);
  }
  if (avatarTexture) record.UpdateAvatarTexture(TexturePicture(avatarTexture));
  UpdatePlayerGame(PlayerProfile::Id().value_or(""), std::string(QBConstants::platformGameId), CurrPlayerGame,
                   std::move(callback));
}

void QBJollivoSDK::UploadAvatar(const std::shared_ptr<engine::Texture>& avatarTexture, Done<QBPlayerGamePtr> callback) {
  if (!HasWrappers(callback)) return;
  if (!CurrPlayerGame || !avatarTexture) {
    std::move(callback).Run(Refused<QBPlayerGamePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
    return;
  }
  CurrPlayerGame->UpdateAvatarTexture(TexturePicture(avatarTexture));
  UpdatePlayerGame(PlayerProfile::Id().value_or(""), std::string(QBConstants::platformGameId), CurrPlayerGame,
                   std::move(callback));
}

void QBJollivoSDK::SyncGameConfigs(const std::string& directoryRootPath, std::optional<ConfigTable> versionDictionary,
                                   ConfigCallback callback, SyncDone onSyncDone) {
  if (!services_) return std::move(onSyncDone).Run(false);
  services_->configService->SyncGameConfigs(directoryRootPath, std::move(versionDictionary), std::move(callback),
                                            std::move(onSyncDone));
}

void QBJollivoSDK::FetchConfig(const std::string& name, const std::string& label, Done<std::string> callback) {
  if (!HasWrappers(callback)) return;
  services_->configService->FetchConfig(name, label, std::move(callback));
}

void QBJollivoSDK::PublishEvents(const std::string& gameId, const std::string& playerId, const std::string& eventType,
                                 const std::string& dataAsJson, Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  services_->analyticsClient->PublishEvents(gameId, playerId, eventType, dataAsJson, std::move(callback));
}

}  // namespace quenbrook::core
