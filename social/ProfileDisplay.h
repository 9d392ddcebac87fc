#pragma once
// A player's round picture with the name and the online badge. The picture comes from its
// address, downloaded through FileDownloader into the profile-picture folder under the
// player's file name (AvatarDisplay::ProfilePicFileName, so a download is cached once), or
// from that folder's copy. The name is another player's text: on a label that reads markup
// it is escaped first. Any widget reference may be absent; then that part is skipped.
//
//   display->Populate(friend->playerId(), friend->displayName(), friend->picUrl(), status, parts, false);
//
// Main thread only.
#include <memory>
#include <string>

#include "backend/clients/models/FriendState.h"
#include "backend/clients/models/QBUser.h"
#include "engine/Behaviour.h"
#include "engine/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"

namespace quenbrook {

class ProfileDisplay : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::TextureWidget> DisplayPic;
  engine::Handle<engine::ui::Label> NameLabel;
  engine::Handle<engine::ui::Sprite> OnlineBadge;

  void Populate(const std::string& playerId, const std::string& name, const std::string& pictureUrl,
                core::models::OnlineStatus onlineStatus, const vintor::JsonObjectPtr& avatarParts, bool shouldRender);
  // The name, the badge and the given picture; none empties the picture widget, so what
  // shows is the placeholder behind it.
  void Populate(const std::string& playerId, const std::string& name, std::shared_ptr<engine::Texture> texture,
                core::models::OnlineStatus onlineStatus);
  // The user's loaded picture, else the one at its address, else the placeholder: a display
  // shown for one player after another never keeps the former's picture.
  void Populate(const core::models::QBUser& user, core::models::OnlineStatus onlineStatus);
  // The name and the picture this device keeps for the player.
  void PopulateAvatar(const std::string& playerId, core::models::OnlineStatus onlineStatus);
  // The given name, the badge and the picture this device keeps for the player; the parts are
  // the avatar renderer's, as in SetDisplayPic (none for a bot's or a same-device
  // opponent's, whom no list knows).
  void PopulateAvatar(const std::string& playerId, const std::string& name, core::models::OnlineStatus onlineStatus,
                      const vintor::JsonObjectPtr& avatarParts = nullptr);
  void SetOnlineBadge(core::models::OnlineStatus status) { ShowStatus(status); }
  void SetDisplayPic(const std::string& texUrl, const vintor::JsonObjectPtr& avParts, bool shouldRender);
  void SetDisplayTexture(std::shared_ptr<engine::Texture> texture);

  const std::string& PlayerId() const { return playerId_; }

 private:
  void ShowName(const std::string& name);
  void ShowStatus(core::models::OnlineStatus status);

  std::string playerId_;
};

}  // namespace quenbrook
