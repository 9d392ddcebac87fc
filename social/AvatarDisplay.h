#pragma once
// Where profile pictures are cached: the folder "Profile" in the data folder, one
// "<player id>.png" each. A player id comes from the backend, so it becomes a file name
// only as a bare name; any other id is named by its SHA-1, and the file stays in the
// folder. The renderer and the downloads come with the avatar screens; until then
// nothing is rendered.
//
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Texture.h"
#include "framework/QBDebug.h"
#include "framework/Replaceable.h"
#include "framework/UtilHash.h"

namespace quenbrook {

// The avatar renderer: the local player's (true) or the opponent's picture, from the cached
// PNG, a download or a new capture; none when nothing could be produced.
class AvatarRenderer : public vintor::Replaceable<AvatarRenderer> {
 public:
  using RenderDone = std::function<void(std::shared_ptr<engine::Texture>)>;
  virtual ~AvatarRenderer() = default;
  virtual void FetchAvatarRender(bool /*isMyPlayer*/, RenderDone callback) {
    if (callback) callback(nullptr);
  }
  // The local player's picture from their record's avatar address into the profile-picture
  // folder, or a new render when the record has none. The callback may be none.
  virtual void DownloadMyAvatar(RenderDone callback) {
    if (callback) callback(nullptr);
  }
};

struct AvatarDisplay {
  static void FetchAvatarRender(bool isMyPlayer, AvatarRenderer::RenderDone callback) {
    AvatarRenderer::Instance().FetchAvatarRender(isMyPlayer, std::move(callback));
  }
  static void DownloadMyAvatar(AvatarRenderer::RenderDone callback) {
    AvatarRenderer::Instance().DownloadMyAvatar(std::move(callback));
  }

  static std::string ProfilePicRootPath() { return engine::Application::persistentDataPath() + "/Profile"; }
  // Creates the folder when it is missing; a folder that cannot be made is logged.
  static void CheckAndCreateProfileFolder() {
    std::error_code error;
    std::filesystem::create_directories(ProfilePicRootPath(), error);
    if (error) vintor::QBDebug::LogError("cannot create " + ProfilePicRootPath() + ": " + error.message());
  }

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
