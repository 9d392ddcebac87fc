#include "platform/facade/FacadeEnvironments.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "engine/Threads.h"
#include "framework/api/GameCatalogues.h"
#include "framework/api/LocalPlayer.h"
#include "framework/api/SocialLogin.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/HostedGames.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/sdk/TexturePicture.h"
#include "platform/social/AvatarRenderer.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook::core {

namespace {

// The local player as the in-house API's avatar mappings see it.
class FacadeLocalPlayer final : public vintor::api::LocalPlayer {
 public:
  std::optional<std::string> Id() const override { return PlayerProfile::Id(); }
  std::optional<std::string> CurrentCharacter() const override { return PlayerProfile::CurrentCharacter(); }
  void SetCurrentCharacter(const std::optional<std::string>& characterId) override {
    PlayerProfile::SetCurrentCharacter(characterId.value_or(""));
  }
  // A copy of the platform record's parts: the record's own map is not JSON.
  vintor::JsonObjectPtr PlatformAvatarParts() const override {
    std::optional<models::QBPlayerGame::NameMap> parts =
        QBSDKManager::HasInstance() ? QBSDKManager::AvatarParts() : std::nullopt;
    if (!parts) return nullptr;
    auto mapping = vintor::JsonObject::make();
    for (const auto& [part, colour] : *parts) mapping->set(part, colour);
    return mapping;
  }
};

}  // namespace

FacadeEnvironments::FacadeEnvironments(const FacadeParts& parts) : games_(parts.games) {
  engine::assertMainThread("core::FacadeEnvironments");
  models_.LocalPlayerId = [] { return PlayerProfile::Id(); };
  models_.LocalPhoneNumber = [] { return PlayerProfile::PhoneNumber().value_or(""); };
  models_.GetFriendDetails = [](const std::string& gameId, const std::string& friendId) {
    return QBFriendManager::Instance().GetFriendDetails(gameId, friendId);
  };
  models_.OnOnlineStateChange = [](const std::string& friendId, models::OnlineStatus status, int64_t lastSignin) {
    QBEventManager::Instance().OnOnlineStateChange.raise(friendId, status, lastSignin);
  };
  models_.DownloadFile = [](const std::string& name, const std::string& url, const std::string& folder,
                           std::function<void(bool, std::shared_ptr<models::Picture>)> done) {
    FileDownloader::DownloadFile(
        name, url, FileType::Image,
        FileDownloader::Callback([done = std::move(done)](bool ok, const std::string&, const FileObject& file) {
          auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
          std::shared_ptr<models::Picture> picture;
          if (texture && *texture) picture = std::make_shared<TexturePicture>(*texture);
          if (done) done(ok, picture);
        }),
        0, "", folder);
  };
  models_.ProfilePicRootPath = [] { return AvatarRenderer::ProfilePicRootPath(); };
  // The social login installs itself as the REST client's (social/FacebookSDK.h).
  models_.FacebookUserId = [] {
    std::shared_ptr<vintor::api::SocialLogin> login = vintor::api::SocialLogin::Installed();
    return login && login->IsLoggedIn() ? login->UserId() : std::string();
  };
  models_.FacebookName = [] {
    std::shared_ptr<vintor::api::SocialLogin> login = vintor::api::SocialLogin::Installed();
    return login && login->IsLoggedIn() ? login->UserName() : std::string();
  };

  profile_.CurrentPlayer = [] { return QBSDKManager::HasInstance() ? QBSDKManager::CurrentPlayer() : nullptr; };
  models::setModelEnvironment(&models_);
  setPlayerProfileEnvironment(&profile_);
  vintor::api::LocalPlayer::Install(std::make_shared<FacadeLocalPlayer>());
  vintor::api::GameCatalogues::Install(parts.catalogues);
  HostedGames::SetInstance(games_.get());
}

FacadeEnvironments::~FacadeEnvironments() {
  HostedGames::SetInstance(nullptr);
  vintor::api::GameCatalogues::Install(nullptr);
  vintor::api::LocalPlayer::Install(nullptr);
  models::setModelEnvironment(nullptr);
  setPlayerProfileEnvironment(nullptr);
}

}  // namespace quenbrook::core
