// The facade's avatar operations: saves that keep the chat service and the cached picture in
// step, the default avatar a new player is given, and the cached pictures of players.
#include <filesystem>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "platform/chat/QBChatManager.h"
#include "framework/FileText.h"
#include "framework/QBDebug.h"
#include "framework/UtilHash.h"
#include "framework/api/PlayerAvatar.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/AvatarRenderer.h"
#include "platform/social/DefaultAvatarManager.h"

namespace quenbrook::core {

using vintor::QBDebug;

namespace {

// The answer SaveAvatar gives when it ends without attempting a save: an error status with a null
// player record.
QBAPIResponse<QBPlayerGamePtr> NoRecord() {
  return QBAPIResponse<QBPlayerGamePtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE(), nullptr);
}

// After a save the backend accepted: the chat service shows the new name and picture, and the
// cached picture is the one just uploaded (the cache would otherwise keep the old one, as a
// file that exists is never fetched again).
Done<QBPlayerGamePtr> AfterAvatarSave(std::shared_ptr<engine::Texture> picture, Done<QBPlayerGamePtr> callback) {
  // The handler owns a share of the texture, which keeps the picture alive until the reply arrives
  // even if the caller lets go of it.
  return [picture = std::move(picture), callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerGamePtr> reply) {
    // The reply may come after the facade is gone, so its presence is checked first. A failed save
    // leaves both the chat service and the cached picture as they were.
    if (reply.IsSuccess() && QBSDKManager::HasInstance()) {
      if (QBPlayerProfilePtr me = QBSDKManager::CurrentPlayer())
        QBChatManager::Instance().UpdateUserInfo(me->displayName(), me->picUrl(), nullptr);
      if (picture) QBSDKManager::Instance().CacheAvatar(PlayerProfile::Id().value_or(""), picture->encodeToPNG());
    }
    // The caller hears last, after the cache write was tried, and hears in every case. A cache
    // write that fails is only logged by CacheAvatar and does not change the reply.
    std::move(*callback).Run(std::move(reply));
  };
}

}  // namespace

void QBSDKManager::UpdatePlayerAvatar(const std::string& characterId, const QBJollivoSDK::AvatarParts& avatarParts,
                                      const std::shared_ptr<engine::Texture>& avatarTex, Done<QBPlayerGamePtr> callback) {
  sdk_.UpdatePlayerAvatar(characterId, avatarParts, avatarTex, AfterAvatarSave(avatarTex, std::move(callback)));
}

void QBSDKManager::UploadAvatar(const std::shared_ptr<engine::Texture>& avatarTex, Done<QBPlayerGamePtr> callback) {
  sdk_.UploadAvatar(avatarTex, AfterAvatarSave(avatarTex, std::move(callback)));
}

// Empty data is ignored, so a picture that yields no bytes cannot replace one already cached.
// Standard exceptions from the file work stop here, because the cache is secondary to the save.
void QBSDKManager::CacheAvatar(const std::string& playerId, const std::string& fileData) {
  if (fileData.empty()) return;
  try {
    vintor::CreateOwnerOnlyFolders(AvatarRenderer::ProfilePicRootPath());
    vintor::WriteTextFileAtomically(AvatarRenderer::GetProfilePicFilePath(playerId), fileData);
  } catch (const std::exception& error) {
    QBDebug::LogError(std::string("avatar cache: the picture could not be written: ") + error.what());
  }
}

// Picks a random default avatar, takes its picture from the entry or downloads it, caches it under
// the given id, and saves it to the backend only when that id is the local player's.
void QBSDKManager::SaveAvatar(const std::string& playerId, Done<QBPlayerGamePtr> callback) {
  std::shared_ptr<DefaultAvatar> avatar = DefaultAvatarManager::Instance().RandomAvatar();
  if (!avatar) {
    QBDebug::LogError("default avatar: the catalogue has none");
    return std::move(callback).Run(NoRecord());
  }
  // Shared by the save step and the download handler below. A call ends in just one of them, so
  // the callback is consumed at most once.
  auto done = Shared(std::move(callback));
  auto save = [playerId, avatar, done](const std::shared_ptr<engine::Texture>& picture) {
    if (!QBSDKManager::HasInstance()) return;
    QBSDKManager& facade = QBSDKManager::Instance();
    // Cached before the id is compared, so another player still gets a local picture although
    // nothing is saved for them and the answer is NoRecord.
    facade.CacheAvatar(playerId, picture->encodeToPNG());
    if (playerId != PlayerProfile::Id().value_or("")) return std::move(*done).Run(NoRecord());
    // Marked on a copy: the catalogue's entry stays as it was read.
    auto mapping = std::make_shared<vintor::JsonObject>(*avatar->GetRaw());
    mapping->set("isdefault", true);
    // When this save succeeds, AfterAvatarSave writes the same picture to the cache again, under
    // the local player's id.
    facade.UpdatePlayerAvatar(avatar->CharacterId(), vintor::api::PlayerAvatar::GetPlayerAvPartColorMapping(mapping),
                              picture, std::move(*done));
  };
  // An entry that already carries its texture needs no download.
  if (avatar->AvatarTex) return save(avatar->AvatarTex);

  const std::string url = avatar->Image();
  if (url.empty()) return std::move(*done).Run(NoRecord());
  // The file is named by the hash of its URL, so the same URL gives the same name.
  FileDownloader::DownloadFile(
      vintor::Util::SHA1Encode(url), url, FileType::Image,
      FileDownloader::Callback([avatar, save, done](bool ok, const std::string&, const FileObject& file) {
        // The result can hold other kinds of file, and the texture pointer inside it can itself be
        // null, so the flag, the type and the pointer are each tested.
        auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (!ok || !texture || !*texture) return std::move(*done).Run(NoRecord());
        // Kept on the entry, so a later call that draws the same entry takes the short path above.
        avatar->AvatarTex = *texture;
        save(*texture);
      }),
      0, "", FileDownloader::ImagesRootPath());
}

// With no player record, or one that already has an avatar resource, only the chat service is
// refreshed. Otherwise a picture is rendered and uploaded, and the chat update follows from
// UploadAvatar's own reply handling.
void QBSDKManager::UpdateMyAvatar() {
  if (!HasInstance()) return;
  QBPlayerProfilePtr me = CurrentPlayer();
  if (!me) return;
  QBPlayerGamePtr game = CurrentPlayerGame();
  if (!game || game->AvatarResource()) {
    QBChatManager::Instance().UpdateUserInfo(me->displayName(), me->picUrl(), nullptr);
    return;
  }
  AvatarRenderer::Instance().FetchAvatarRender(true, [](std::shared_ptr<engine::Texture> picture) {
    // The render may give no picture, and the facade may be gone by the time it finishes; either
    // way nothing is uploaded.
    if (picture && HasInstance()) Instance().UploadAvatar(picture, nullptr);
  });
}

}  // namespace quenbrook::core
