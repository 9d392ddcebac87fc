#pragma once
// The avatar pictures as the layers below the screens reach them: the local player's or the
// opponent's picture, from the cached PNG, a download or a new capture, and where profile
// pictures are kept. The default answers none; the app installs the social library's renderer
// (AvatarDisplay.h draws the figures).
//
// Profile pictures are cached in the folder "Profile" of the data folder, one
// "<player id>.png" each. A player id comes from the backend, so it becomes a file name only
// as a bare name; any other id is named by its SHA-1, and the file stays in the folder.
//
// Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Texture.h"
#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"
#include "framework/UtilHash.h"

namespace quenbrook {

// The avatar renderer: the local player's (true) or the opponent's picture, from the cached
// PNG, a download or a new capture; none when nothing could be produced.
class AvatarRenderer : public vintor::Replaceable<AvatarRenderer> {
 public:
  using RenderDone = vintor::OnceCallback<void(std::shared_ptr<engine::Texture>)>;
  virtual ~AvatarRenderer() = default;
  virtual void FetchAvatarRender(bool /*isMyPlayer*/, RenderDone callback) { std::move(callback).Run(nullptr); }
  // The local player's picture from their record's avatar address into the profile-picture
  // folder, or a new render when the record has none. The callback may be none.
  virtual void DownloadMyAvatar(RenderDone callback) { std::move(callback).Run(nullptr); }

  static std::string ProfilePicRootPath() { return engine::Application::persistentDataPath() + "/Profile"; }
  // "{0}.png" with the player id for {0}.
  static std::string ProfilePicFileName(const std::string& playerId) {
    bool bare = !playerId.empty() && playerId != "." && playerId != ".." &&
                playerId.find_first_of("/\\") == std::string::npos;
    return (bare ? playerId : vintor::Util::SHA1Encode(playerId)) + ".png";
  }
  static std::string GetProfilePicFilePath(const std::string& playerId) {
    return ProfilePicRootPath() + "/" + ProfilePicFileName(playerId);
  }
};

}  // namespace quenbrook
