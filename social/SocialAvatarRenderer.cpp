#include "social/SocialAvatarRenderer.h"

#include "base/profile/PlayerProfile.h"
#include "platform/downloads/FileDownloader.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/game/QBGameManager.h"

namespace quenbrook {
namespace {

constexpr float kFarAway = -100000;  // no camera looks there

// The record's avatar address of the signed-in player; empty without one.
std::string MyAvatarAddress() {
  if (!core::QBSDKManager::HasInstance()) return {};
  auto game = core::QBSDKManager::CurrentPlayerGame();
  auto resource = game ? game->AvatarResource() : nullptr;
  return resource ? resource->url() : std::string();
}

}  // namespace

SocialAvatarRenderer::~SocialAvatarRenderer() {
  alive_.Revoke();  // tearing the display down may answer its render
  if (capture_) engine::destroy(*capture_);
}

void SocialAvatarRenderer::FetchAvatarRender(bool isMyPlayer, RenderDone callback) {
  if (isMyPlayer) {
    if (auto cached = AvatarDisplay::CachedProfilePicture(PlayerProfile::Id().value_or(""))) {
      std::move(callback).Run(std::move(cached));
      return;
    }
    return DownloadMyAvatar(std::move(callback));
  }
  std::string other = QBGameManager::IsPlayingAgainstBot() ? PlayerProfile::BotId() : PlayerProfile::OpponentId();
  if (auto cached = AvatarDisplay::CachedProfilePicture(other)) {
    std::move(callback).Run(std::move(cached));
    return;
  }
  RenderAndSave({std::move(other), false, std::move(callback)});
}

void SocialAvatarRenderer::DownloadMyAvatar(RenderDone callback) {
  const std::string me = PlayerProfile::Id().value_or("");
  if (me.empty()) return std::move(callback).Run(nullptr);
  const std::string address = MyAvatarAddress();
  if (address.empty()) return RenderAndSave({me, true, std::move(callback)});
  // The downloader keeps copyable callbacks: the completion goes across it shared.
  auto done = std::make_shared<RenderDone>(std::move(callback));
  FileDownloader::DownloadFile(
      AvatarDisplay::ProfilePicFileName(me), address, FileType::Image,
      FileDownloader::Callback([done](bool ok, const std::string&, const FileObject& file) {
        auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&file);
        std::move(*done).Run(ok && texture ? *texture : nullptr);
      }),
      0, "", AvatarDisplay::ProfilePicRootPath());
}

void SocialAvatarRenderer::RenderAndSave(Job job) {
  jobs_.push_back(std::move(job));
  if (!rendering_) RenderNext();
}

void SocialAvatarRenderer::RenderNext() {
  if (jobs_.empty()) return;
  engine::Handle<AvatarDisplay> display = Display();
  rendering_ = true;
  auto finish = [this, alive = alive_.Watch()](Job& job, std::shared_ptr<engine::Texture> picture) {
    if (picture && !job.playerId.empty()) AvatarDisplay::SaveProfilePicture(job.playerId, *picture);
    std::move(job.done).Run(std::move(picture));
    if (alive.Gone()) return;
    rendering_ = false;
    RenderNext();
  };
  Job job = std::move(jobs_.front());
  jobs_.pop_front();
  auto shared = std::make_shared<Job>(std::move(job));
  display->SetCharacter(shared->playerId, shared->isMyPlayer, nullptr, [display, shared, finish] {
    display->Render([shared, finish](std::shared_ptr<engine::Texture> picture) { finish(*shared, std::move(picture)); });
  });
}

engine::Handle<AvatarDisplay> SocialAvatarRenderer::Display() {
  if (!capture_) {
    capture_ = engine::GameObject::create("AvatarCapture");
    capture_->keepAcrossLoads();
    capture_->transform().setPosition({kFarAway, kFarAway, 0});
  }
  engine::Handle<AvatarDisplay> display = capture_->getComponent<AvatarDisplay>();
  return display ? display : capture_->addComponent<AvatarDisplay>();
}

}  // namespace quenbrook
