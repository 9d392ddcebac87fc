/*
 * Fills a profile's picture, name label and online badge, skipping a widget that is absent. The
 * Populate methods set playerId_ first, then the name and status, then the picture, which comes
 * from a given texture, the avatar cache or a download. The download path reads playerId_ both for
 * its file name and to recognise late answers, so the id must be set before SetDisplayPic is
 * called.
 */
#include "social/ProfileDisplay.h"

#include "base/profile/PlayerProfile.h"
#include "engine/ui/Markup.h"
#include "framework/BehaviourExtensions.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/sdk/TexturePicture.h"
#include "platform/ui/QBColorUtility.h"
#include "social/AvatarDisplay.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

void ProfileDisplay::Populate(const std::string& playerId, const std::string& name, const std::string& pictureUrl,
                              core::models::OnlineStatus onlineStatus, const vintor::JsonObjectPtr& avatarParts,
                              bool shouldRender) {
  playerId_ = playerId;
  ShowName(name);
  ShowStatus(onlineStatus);
  SetDisplayPic(pictureUrl, avatarParts, shouldRender);
}

void ProfileDisplay::Populate(const std::string& playerId, const std::string& name,
                              std::shared_ptr<engine::Texture> texture, core::models::OnlineStatus onlineStatus) {
  playerId_ = playerId;
  ShowName(name);
  ShowStatus(onlineStatus);
  // Passes even a null texture on, unlike SetDisplayTexture, which ignores null. Populating from a
  // user relies on this when no picture is loaded yet.
  if (DisplayPic) DisplayPic->setTexture(std::move(texture));
}

void ProfileDisplay::Populate(const core::models::QBUser& user, core::models::OnlineStatus onlineStatus) {
  // A missing displayPic and one of another class both give null here, and the picture is then
  // downloaded from picUrl.
  const auto* loaded = dynamic_cast<const core::TexturePicture*>(user.displayPic().get());
  Populate(user.playerId(), user.displayName(), loaded ? loaded->Texture() : nullptr, onlineStatus);
  if (!loaded) SetDisplayPic(user.picUrl(), nullptr, false);
}

void ProfileDisplay::PopulateAvatar(const std::string& playerId, core::models::OnlineStatus onlineStatus) {
  // Stays empty for a player who is neither the local one nor found among the friends.
  std::string name;
  if (playerId == PlayerProfile::Id().value_or("")) name = PlayerProfile::PlayerName().value_or("");
  else if (auto known = QBFriendManager::Instance().GetFriendDetails("platform", playerId)) name = known->displayName();
  PopulateAvatar(playerId, name, onlineStatus, nullptr);
}

void ProfileDisplay::PopulateAvatar(const std::string& playerId, const std::string& name,
                                    core::models::OnlineStatus onlineStatus, const vintor::JsonObjectPtr&) {
  playerId_ = playerId;
  ShowName(name);
  ShowStatus(onlineStatus);
  SetDisplayTexture(AvatarDisplay::CachedProfilePicture(playerId));
}

// The parts and the render are the avatar renderer's; a picture is only ever downloaded here.
void ProfileDisplay::SetDisplayPic(const std::string& texUrl, const vintor::JsonObjectPtr& /*avParts*/,
                                   bool /*shouldRender*/) {
  if (texUrl.empty()) return;
  // A display shown for someone else by the time the picture arrives keeps its own.
  auto show = vintor::BehaviourExtensions::VerifyCallback<std::shared_ptr<engine::Texture>>(
      *this, [this, asked = playerId_](std::shared_ptr<engine::Texture> texture) {
        // Only ids are compared, so a display that went from player A to B and back to A accepts
        // either of A's downloads.
        if (playerId_ == asked) SetDisplayTexture(std::move(texture));
      });
  FileDownloader::DownloadFile(
      AvatarDisplay::ProfilePicFileName(playerId_), texUrl, FileType::Image,
      FileDownloader::Callback([show](bool ok, const std::string&, const FileObject& file) {
        // get_if gives null when the file holds something other than a texture; that, a failed
        // download and a null texture all leave the shown picture as it is.
        auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        if (ok && texture && *texture) show(*texture);
      }),
      0, "", AvatarDisplay::ProfilePicRootPath());
}

void ProfileDisplay::SetDisplayTexture(std::shared_ptr<engine::Texture> texture) {
  if (texture && DisplayPic) DisplayPic->setTexture(std::move(texture));
}

void ProfileDisplay::ShowName(const std::string& name) {
  if (NameLabel) engine::ui::SetPlainText(*NameLabel, name);
}

void ProfileDisplay::ShowStatus(core::models::OnlineStatus status) {
  if (OnlineBadge) OnlineBadge->setColor(QBColorUtility::GetColorForOnlineStatus(status));
}

}  // namespace quenbrook
